/*
 * Builds, copies, draws and deletes models, and holds the animations and collision maps loaded
 * beside them. Elements are built from a list of frame descriptions, whether read from a file,
 * passed in or taken from another element, and stay owned here until deleted. Frames wait in a
 * draw list until FlushRendering draws them and empties it. The lists hold plain pointers, so
 * deleting a frame or an element first takes it off them. Buffers, state blocks and element-made
 * textures go back to the graphics object, which must outlive the hierarchy.
 */
#include "qn/hierarchy/QnHierarchy.h"

#include <algorithm>
#include <cstring>

#include "platform/text/Utf8.h"
#include "qn/file/QnResourceFile.h"
#include "qn/formats/AnimationFile.h"
#include "qn/string/QnCodePage.h"

namespace {

// Copies the sixteen floats in the order they are stored, with no transposing; Duplicate does the
// reverse copy, so the two must keep the same layout.
tagQN_4DMATRIX MatrixOf(const std::array<float, 16>& values) {
    tagQN_4DMATRIX m;
    std::memcpy(m.m, values.data(), sizeof m.m);
    return m;
}

}  // namespace

CQnfHierarchy::CQnfHierarchy(CQnGraphics& graphics) : graphics_(graphics) {}

CQnfHierarchy::~CQnfHierarchy() {
    while (!elements_.empty()) DeleteDrawElement(elements_.back().get());
    // Goes last, after the elements and their own blocks are gone.
    graphics_.DeleteStateBlock(defaultBlock_);
}

void CQnfHierarchy::Record(QnHierarchyRecord record) {
    // Records are kept only while the back end has a call log; otherwise the list would grow with
    // every frame drawn.
    if (graphics_.GetDevice()->BackEnd().CallLog()) records_.push_back(std::move(record));
}

void CQnfHierarchy::Link(tagQNF_DRAWELEMENT& element) {
    // Rebuilt from nothing, so Link can be called again once meshes have been added, as Duplicate
    // does.
    element.meshFrames.clear();
    for (tagQNF_FRAME* frame : element.frames) {
        frame->element = &element;
        if (!frame->meshes.empty()) element.meshFrames.push_back(frame);
    }
}

tagQNF_DRAWELEMENT* CQnfHierarchy::Build(const std::u16string& name, const std::vector<QnModelFrame>& frames,
                                         uint32_t flags) {
    // The root is taken from the first frame below, so an empty list makes no element.
    if (frames.empty()) return nullptr;
    auto element = std::make_unique<tagQNF_DRAWELEMENT>();
    element->name = name;
    element->createFlags = flags;
    element->hierarchy = this;
    for (const QnModelFrame& source : frames) {
        // The storage is a deque, so this reference and the pointers taken from it hold while more
        // frames are added.
        tagQNF_FRAME& frame = element->storage.emplace_back();
        frame.name = source.name;
        frame.id = source.id;
        // Every frame of a new element is drawable and registered.
        frame.flags = source.flags | kQnFrameDrawable;
        frame.attributeFlags = source.attributeFlags;
        frame.attributes = source.attributes;
        frame.SetLocal(MatrixOf(source.local));
        frame.boxMin = {source.boxMin[0], source.boxMin[1], source.boxMin[2]};
        frame.boxMax = {source.boxMax[0], source.boxMax[1], source.boxMax[2]};
        frame.boxCentre = (frame.boxMin + frame.boxMax) * 0.5f;
        for (const QnModelMesh& sourceMesh : source.meshes) {
            tagQNF_MESH mesh;
            mesh.flags = sourceMesh.flags;
            mesh.vertexCount = uint32_t(sourceMesh.vertices.size());
            // A mesh whose influences do not match its vertices one to one is built without bones
            // and drawn as a rigid mesh.
            const bool skinned =
                !sourceMesh.bones.empty() && sourceMesh.influences.size() == sourceMesh.vertices.size();
            if (skinned) {
                mesh.bindVertices = sourceMesh.vertices;
                mesh.influences = sourceMesh.influences;
                // The bones' frames are set below, once every frame exists.
                for (const QnModelBone& bone : sourceMesh.bones)
                    mesh.bones.push_back({nullptr, MatrixOf(bone.offset)});
            }
            // Without vertices or indices both buffers stay null, and DrawFrames skips the mesh.
            if (!sourceMesh.vertices.empty() && !sourceMesh.indices.empty()) {
                mesh.vertices = graphics_.CreateVertexBuffer(
                    tagQNF_MESH::kFvf, mesh.vertexCount, sourceMesh.vertices.data(),
                    skinned ? D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY : D3DUSAGE_WRITEONLY, D3DPOOL_MANAGED, 1);
                mesh.indices = graphics_.CreateIndexBuffer(
                    D3DFMT_INDEX16, uint32_t(sourceMesh.indices.size()), sourceMesh.indices.data(),
                    D3DUSAGE_WRITEONLY, D3DPOOL_MANAGED, 1);
            }
            for (const QnModelAttribute& sourceAttribute : sourceMesh.attributes) {
                tagQNF_MESHATTRIBUTE attribute;
                attribute.materialName = sourceAttribute.materialName;
                attribute.material = sourceAttribute.material;
                attribute.materialIndex = sourceAttribute.materialIndex;
                attribute.flagByte = sourceAttribute.flagByte;
                attribute.firstIndex = sourceAttribute.firstIndex;
                attribute.indexCount = sourceAttribute.indexCount;
                for (size_t stage = 0; stage < sourceAttribute.textures.size() && stage < kQnMaxStages;
                     ++stage) {
                    attribute.textures[stage] = graphics_.CreateTexture(
                        QnMultiByteToWide(sourceAttribute.textures[stage]).c_str(), 0, 0, 0);
                    // Marks the stage as the element's own, so ReleaseMesh deletes its texture:
                    // textures made for stages 0 and 2 give 1 + 4 = 5.
                    if (attribute.textures[stage]) attribute.ownedTextures |= 1u << stage;
                }
                mesh.attributes.push_back(attribute);
            }
            frame.meshes.push_back(std::move(mesh));
        }
        element->frames.push_back(&frame);
    }
    // The file lists parents before children: link each to its parent as the last child.
    for (size_t i = 1; i < frames.size(); ++i) {
        // Starts at 1 because frame 0 is the root and its parent index is not read. Every other
        // parent index must be a position in this list.
        tagQNF_FRAME* frame = element->frames[i];
        tagQNF_FRAME* parent = element->frames[size_t(frames[i].parent)];
        frame->parent = parent;
        tagQNF_FRAME** slot = &parent->firstChild;
        while (*slot) slot = &(*slot)->nextSibling;
        *slot = frame;
    }
    for (size_t i = 0; i < frames.size(); ++i) {
        for (size_t m = 0; m < frames[i].meshes.size(); ++m) {
            // Empty for a mesh that was not built as skinned, whatever bones its source lists, so
            // the loop below then does nothing.
            auto& bones = element->frames[i]->meshes[m].bones;
            for (size_t b = 0; b < bones.size(); ++b)
                bones[b].frame = element->frames[frames[i].meshes[m].bones[b].frame];
        }
    }
    element->root = element->frames.front();
    Link(*element);
    // A default matrix is the identity, so the element is placed in its own space. GatherBounds
    // reads the placed spheres and has to come after.
    element->root->Place(tagQN_4DMATRIX{});
    element->GatherBounds();
    for (tagQNF_FRAME* frame : element->frames) registered_.push_back(frame);
    // Recorded before the move below, which leaves the local pointer null.
    Record({.kind = QnHierarchyRecord::Kind::CreateDrawElement,
            .name = name,
            .object = element.get(),
            .flags = flags});
    elements_.push_back(std::move(element));
    // The element is held by pointer, so this address stays good when the list grows.
    return elements_.back().get();
}

tagQNF_DRAWELEMENT* CQnfHierarchy::CreateDrawElement(const char16_t* path, uint32_t flags, uint32_t,
                                                     uint32_t) {
    // A file that cannot be read or parsed, or that holds no frames, gives null. The path becomes
    // the element's name.
    const auto bytes = QnReadResourceFile(QnPathSlot::Object, path);
    const auto frames = bytes ? ReadModelFile(*bytes) : std::nullopt;
    return frames ? Build(path, *frames, flags) : nullptr;
}

tagQNF_DRAWELEMENT* CQnfHierarchy::CreateDrawElement(const std::u16string& name,
                                                     const std::vector<QnModelFrame>& frames,
                                                     uint32_t flags) {
    return Build(name, frames, flags);
}

bool CQnfHierarchy::DeleteDrawElement(tagQNF_DRAWELEMENT* element) {
    // Searches by address without reading through the pointer, so null or an element not held here
    // just answers false.
    const auto it = std::find_if(elements_.begin(), elements_.end(),
                                 [element](const auto& held) { return held.get() == element; });
    if (!element || it == elements_.end()) return false;
    auto gone = [element](const tagQNF_FRAME* frame) { return frame->element == element; };
    // Both lists are cleared while the frames still exist, because the test reads each frame's
    // element. A frame left in the draw list would be read by the next flush after it was freed.
    std::erase_if(registered_, gone);
    std::erase_if(drawList_, gone);
    // Goes over the storage, not the frame list. Frames taken out by DeleteFrame are still in it,
    // but their meshes are already cleared, so nothing is released twice.
    for (tagQNF_FRAME& frame : element->storage) {
        for (tagQNF_MESH& mesh : frame.meshes) ReleaseMesh(mesh);
    }
    for (tagQN_STATEBLOCK* block : element->ownedBlocks) graphics_.DeleteStateBlock(block);
    if (current_ == element) current_ = nullptr;
    Record({.kind = QnHierarchyRecord::Kind::DeleteDrawElement, .name = element->name, .object = element});
    // This frees the element and its frames, so it comes after the last use of them, the record's
    // name included.
    elements_.erase(it);
    return true;
}

tagQNF_MESH CQnfHierarchy::CopyMesh(const tagQNF_MESH& mesh, const tagQNF_DRAWELEMENT& from,
                                    tagQNF_DRAWELEMENT& to) {
    // The plain copy still shares buffers, blocks and textures with the source. What the source
    // element owns is replaced below; otherwise deleting both elements would release the same
    // objects twice. Bones still point to the source's frames, which Duplicate then changes.
    tagQNF_MESH copy = mesh;
    if (mesh.vertices) {
        copy.vertices = graphics_.CreateVertexBuffer(tagQNF_MESH::kFvf, mesh.vertexCount,
                                                     mesh.vertices->buffer->Bytes().data(),
                                                     D3DUSAGE_WRITEONLY, D3DPOOL_MANAGED, 1);
    }
    if (mesh.indices) {
        copy.indices = graphics_.CreateIndexBuffer(D3DFMT_INDEX16, mesh.indices->count,
                                                   mesh.indices->buffer->Bytes().data(), D3DUSAGE_WRITEONLY,
                                                   D3DPOOL_MANAGED, 1);
    }
    for (tagQNF_MESHATTRIBUTE& attribute : copy.attributes) {
        const auto& owned = from.ownedBlocks;
        // Only a block the source element made is created again, from its source, and listed with
        // the new owner. Any other block, such as an assigned one, stays shared.
        if (attribute.stateBlock &&
            std::find(owned.begin(), owned.end(), attribute.stateBlock) != owned.end()) {
            attribute.stateBlock = graphics_.CreateStateBlock(attribute.stateBlock->source.c_str(), 1);
            if (attribute.stateBlock) to.ownedBlocks.push_back(attribute.stateBlock);
        }
        // Textures the element made are made again for the copy; assigned ones stay shared.
        for (uint32_t stage = 0; stage < kQnMaxStages; ++stage) {
            tagQN_TEXTURE*& texture = attribute.textures[stage];
            if (texture && (attribute.ownedTextures & (1u << stage))) {
                texture = graphics_.CreateTexture(texture->name.c_str(), 0, texture->kind, texture->format);
            }
        }
    }
    return copy;
}

tagQNF_FRAME* CQnfHierarchy::DuplicateFrame(tagQNF_FRAME* frame, int32_t withSubtree, tagQNF_FRAME* parent) {
    if (!frame || !frame->element) return nullptr;
    // The copy belongs to the element of its new parent, or to the source's own element when there
    // is no parent or the parent has none.
    tagQNF_DRAWELEMENT& element = parent && parent->element ? *parent->element : *frame->element;
    // Carries over the flags, pose and animation. Adding to the deque does not move frames, so the
    // source stays valid even when it lies in the same storage.
    tagQNF_FRAME& copy = element.storage.emplace_back(*frame);
    copy.element = &element;
    copy.parent = parent;
    copy.firstChild = copy.nextSibling = nullptr;
    // The copied meshes still name the source's buffers; they are dropped without release and made
    // again through CopyMesh.
    copy.meshes.clear();
    for (const tagQNF_MESH& mesh : frame->meshes)
        copy.meshes.push_back(CopyMesh(mesh, *frame->element, element));
    if (parent) {
        tagQNF_FRAME** slot = &parent->firstChild;
        while (*slot) slot = &(*slot)->nextSibling;
        *slot = &copy;
    }
    element.frames.push_back(&copy);
    if (!copy.meshes.empty()) element.meshFrames.push_back(&copy);
    if (copy.Drawable()) registered_.push_back(&copy);
    if (withSubtree) {
        for (tagQNF_FRAME* child = frame->firstChild; child; child = child->nextSibling)
            DuplicateFrame(child, 1, &copy);
    }
    // Comes after the children on purpose. The nested calls placed them under a world matrix still
    // copied from the source; this last call corrects the copy and its whole subtree.
    copy.Place(parent ? parent->world : tagQN_4DMATRIX{});
    return &copy;
}

// Leaves the buffer pointers as they are, so the caller must clear or destroy the mesh afterwards
// and not release it again. Textures without an ownership bit are left to whoever assigned them.
void CQnfHierarchy::ReleaseMesh(tagQNF_MESH& mesh) {
    graphics_.DeleteVertexBuffer(mesh.vertices);
    graphics_.DeleteIndexBuffer(mesh.indices);
    for (tagQNF_MESHATTRIBUTE& attribute : mesh.attributes) {
        for (uint32_t stage = 0; stage < kQnMaxStages; ++stage) {
            if (attribute.ownedTextures & (1u << stage)) graphics_.DeleteTexture(attribute.textures[stage]);
        }
    }
}

// Affects the registered list only; a frame already queued is still drawn at the next flush.
void CQnfHierarchy::UnregisterFrame(const tagQNF_FRAME* frame) { std::erase(registered_, frame); }

void CQnfHierarchy::DeleteFrame(tagQNF_FRAME* frame) {
    if (!frame || !frame->element) return;
    if (frame->parent) {
        // Unlinks the frame from its siblings while its next link is still set; the links are
        // cleared only further down.
        tagQNF_FRAME** slot = &frame->parent->firstChild;
        while (*slot && *slot != frame) slot = &(*slot)->nextSibling;
        if (*slot) *slot = frame->nextSibling;
    }
    tagQNF_DRAWELEMENT& element = *frame->element;
    std::erase(element.frames, frame);
    std::erase(element.meshFrames, frame);
    std::erase(registered_, frame);
    std::erase(drawList_, frame);
    if (element.root == frame) element.root = nullptr;
    for (tagQNF_MESH& mesh : frame->meshes) ReleaseMesh(mesh);
    frame->meshes.clear();
    // The children are not released: they stay in the element's lists, but a walk from the root no
    // longer reaches them.
    frame->parent = frame->firstChild = frame->nextSibling = nullptr;
    // The frame's memory stays in the element's storage until the element is deleted. With no
    // element set, a second DeleteFrame or a RenderFrame on it returns at once.
    frame->element = nullptr;
}

tagQNF_DRAWELEMENT* CQnfHierarchy::Duplicate(const tagQNF_DRAWELEMENT* element) {
    if (!element || !element->root) return nullptr;
    // Rebuilt from the same frames, so the copy owns buffers of its own.
    std::vector<QnModelFrame> frames;
    for (const tagQNF_FRAME* frame : element->frames) {
        QnModelFrame source;
        source.name = frame->name;
        source.id = frame->id;
        source.flags = frame->flags;
        source.attributeFlags = frame->attributeFlags;
        source.attributes = frame->attributes;
        // The loaded transform is copied, not the current pose, so the copy starts in its rest
        // pose.
        std::memcpy(source.local.data(), frame->local.m, sizeof frame->local.m);
        source.boxMin = {frame->boxMin.x, frame->boxMin.y, frame->boxMin.z};
        source.boxMax = {frame->boxMax.x, frame->boxMax.y, frame->boxMax.z};
        const auto parent = std::find(element->frames.begin(), element->frames.end(), frame->parent);
        // Turns the parent pointer into a position in the list: a parent held second gives 1. The
        // root gets -1.
        source.parent = frame->parent ? int32_t(parent - element->frames.begin()) : -1;
        frames.push_back(std::move(source));
    }
    // Built without meshes, which are added below from the live ones, so assigned materials,
    // textures and shaders carry over. Frame i of the copy matches frame i of the source.
    tagQNF_DRAWELEMENT* copy = Build(element->name, frames, element->createFlags);
    if (!copy) return nullptr;
    for (size_t i = 0; i < frames.size(); ++i) {
        for (const tagQNF_MESH& mesh : element->frames[i]->meshes) {
            tagQNF_MESH& made = copy->frames[i]->meshes.emplace_back(CopyMesh(mesh, *element, *copy));
            // The copy's bones are the copy's own frames.
            for (tagQNF_MESH::Bone& bone : made.bones) {
                // The bone's position in the source list picks the same frame in the copy. Without
                // this the copy's skin would follow the source element. A bone whose frame is not
                // in the list keeps its pointer.
                const auto at = std::find(element->frames.begin(), element->frames.end(), bone.frame);
                if (at != element->frames.end())
                    bone.frame = copy->frames[size_t(at - element->frames.begin())];
            }
        }
    }
    // Build linked the frames while they had no meshes, so the list of mesh frames is still empty
    // and has to be made again.
    Link(*copy);
    return copy;
}

// A file that cannot be read or parsed gives null. The hierarchy keeps the animation, and the
// caller gets a plain pointer to it.
tagQNF_ANIMELEMENT* CQnfHierarchy::CreateAnimElement(const char16_t* path, int32_t) {
    const auto bytes = QnReadResourceFile(QnPathSlot::ObjectAnimation, path);
    const auto animation = bytes ? ReadAnimationFile(*bytes) : std::nullopt;
    if (!animation) return nullptr;
    auto element = std::make_unique<tagQNF_ANIMELEMENT>(tagQNF_ANIMELEMENT::FromAnimation(*animation));
    element->name = path;
    animations_.push_back(std::move(element));
    return animations_.back().get();
}

bool CQnfHierarchy::DeleteAnimElement(tagQNF_ANIMELEMENT* animation) {
    const auto it = std::find_if(animations_.begin(), animations_.end(),
                                 [animation](const auto& held) { return held.get() == animation; });
    if (!animation || it == animations_.end()) return false;
    // Frames keep a plain pointer to their animation, and any element may use it, so each is
    // cleared before the animation is freed. Their poses stay as last set.
    for (const auto& element : elements_) {
        for (tagQNF_FRAME& frame : element->storage) {
            if (frame.animation == animation) frame.animation = nullptr;
        }
    }
    animations_.erase(it);
    return true;
}

tagQNF_COLLISIONMAP* CQnfHierarchy::CreateCollisionMap(const char16_t* path) {
    // Collision maps are read through the same path slot as models. A null path, an unreadable
    // file or a failed parse ends in null.
    const auto bytes = path ? QnReadResourceFile(QnPathSlot::Object, path) : std::nullopt;
    std::unique_ptr<tagQNF_COLLISIONMAP> map = bytes ? tagQNF_COLLISIONMAP::FromFile(*bytes) : nullptr;
    if (!map) return nullptr;
    collisionMaps_.push_back(std::move(map));
    return collisionMaps_.back().get();
}

bool CQnfHierarchy::DeleteCollisionMap(tagQNF_COLLISIONMAP* map) {
    const auto it = std::find_if(collisionMaps_.begin(), collisionMaps_.end(),
                                 [map](const auto& held) { return held.get() == map; });
    if (!map || it == collisionMaps_.end()) return false;
    collisionMaps_.erase(it);
    return true;
}

void CQnfHierarchy::Queue(tagQNF_FRAME* frame) {
    // Duplicates are kept: a frame queued twice before a flush is drawn twice.
    if (frame) drawList_.push_back(frame);
}

tagQN_STATEBLOCK* CQnfHierarchy::SetDefaultStateBlock(const char16_t* file) {
    // The old block goes first, even when the new one cannot be made; the default is then null.
    // The returned block stays the hierarchy's, which deletes it at the next call or at its end.
    graphics_.DeleteStateBlock(defaultBlock_);
    defaultBlock_ = file ? graphics_.CreateStateBlock(file, 1) : nullptr;
    return defaultBlock_;
}

void CQnfHierarchy::FlushRendering(uint32_t mask, int32_t, int32_t) {
    // The list is copied into the record before it is emptied. The mask is only recorded and does
    // not filter what is drawn.
    Record({.kind = QnHierarchyRecord::Kind::FlushRendering,
            .flags = mask,
            .frames = std::vector<const tagQNF_FRAME*>(drawList_.begin(), drawList_.end())});
    DrawFrames(drawList_);
    drawList_.clear();
}

void CQnfHierarchy::DrawFrames(std::span<tagQNF_FRAME* const> frames) {
    QnDevice& device = *graphics_.GetDevice();
    for (tagQNF_FRAME* frame : frames) {
        // World matrices here multiply column vectors, with the translation in the last column,
        // while Direct3D 9 expects row vectors, so they are transposed for the device.
        const tagQN_4DMATRIX world = frame->world.Transposed();
        const tagQN_4DMATRIX identity;
        for (const tagQNF_MESH& mesh : frame->meshes) {
            if (!(mesh.flags & 2) || !mesh.vertices || !mesh.indices) continue;
            // Skinned vertices are placed in the world already; a mesh whose lock fails is skipped.
            if (mesh.Skinned() && !mesh.Skin()) continue;
            device.SetTransform(D3DTS_WORLD, mesh.Skinned() ? &identity : &world);
            device.SetFVF(tagQNF_MESH::kFvf);
            device.SetStreamSource(0, mesh.vertices->buffer.get(), 0, mesh.vertices->stride);
            device.SetIndices(mesh.indices->buffer.get());
            for (const tagQNF_MESHATTRIBUTE& attribute : mesh.attributes) {
                // Fewer than three indices make no triangle.
                if (attribute.indexCount < 3) continue;
                tagQN_STATEBLOCK* block = attribute.stateBlock ? attribute.stateBlock : defaultBlock_;
                // The state is captured before the block changes it, so that Restore can put it
                // back after the draw. If either step fails, Restore is not called.
                const bool applied = block && block->Capture() && block->Apply();
                device.SetMaterial(&attribute.material);
                for (uint32_t stage = 0; stage < kQnMaxStages; ++stage) {
                    tagQN_TEXTURE* texture = attribute.textures[stage];
                    // Stage 0 is set even when empty, so the texture of the attribute before does
                    // not show. Later stages end at the first gap: with textures on 0 and 2 but
                    // none on 1, only stage 0 is set.
                    if (!texture && stage > 0) break;
                    // A texture that cannot be loaded is replaced by the default one for this draw
                    // only; the attribute keeps its own, so the next draw tries again.
                    if (texture && !QnCreateTextureFromFile(texture)) texture = graphics_.DefaultTexture();
                    device.SetTexture(stage, texture ? texture->device.get() : nullptr);
                }
                // The count is in triangles, and division drops a remainder: 7 indices draw 2.
                device.DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, mesh.vertexCount, attribute.firstIndex,
                                            attribute.indexCount / 3);
                if (applied) block->Restore();
            }
        }
    }
}
