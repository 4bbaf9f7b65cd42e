/*
 * Builds a template's frame tree once, copies it for each instance and queues the copies in view
 * for drawing. CreateInstance finds or makes the template and clones it into instances_, which
 * owns the copy. SetTransform places a copy and enters it in active_, a map of plain pointers into
 * instances_ on which UpdateAndCullAll and ShiftAll work. An entry must therefore leave active_
 * before its instance is destroyed. CullAndQueueFrame uses no pool state and can be called for a
 * frame from elsewhere.
 */
#include "client/model/pool/ModelInstancePool.h"
#include "client/model/ModelFrames.h"

#include <algorithm>

#include "client/model/pool/ModelNameTable.h"
#include "client/playerdata/OwnPlayerData.h"
#include "client/xm/ObjectTree.h"
#include "client/xm/XmElementAccess.h"
#include "qn/QnGlobal.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/graphics/QnViewport.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnHierarchy.h"

namespace {

constexpr uint32_t kSpaceItemKind = 24;
constexpr uint32_t kPlaceFlags = 33;
constexpr uint32_t kUpdateFlags = 3;

CQnfHierarchy* Hierarchy() { return QN::g_pGlobal->pHierarchy; }

// The frame's local transform becomes the placement, and the tree follows.
void Place(tagQNF_FRAME& frame, const tagQN_3DQST& placement, uint32_t flags) {
    frame.pose = placement;
    frame.UpdateFrame(tagQN_4DMATRIX{}, flags, nullptr);
}

// A frame that is not drawable is skipped but its children are still visited. Parents are queued
// before their children.
void QueueFrameTree(CQnfHierarchy& hierarchy, tagQNF_FRAME* frame) {
    if (frame->flags & kQnFrameDrawable) hierarchy.Queue(frame);
    for (tagQNF_FRAME* child = frame->firstChild; child; child = child->nextSibling)
        QueueFrameTree(hierarchy, child);
}

}  // namespace

// The copied tree goes before the source it was copied from is released. wearSource picks the
// release call that matches how the source was acquired.
ModelInstancePool::PoolEntry::~PoolEntry() {
    DeleteObjectTree(frame);
    if (wearSource)
        XmReleaseWearFrame(&source);
    else
        XmReleaseFrame(&source);
}

// The clone takes the anchor along, so SetTransform needs no template look-up, but not the source,
// which stays with the template. A failed duplication gives null.
std::unique_ptr<ModelInstancePool::PoolEntry> ModelInstancePool::PoolEntry::Clone(uint64_t instance) const {
    auto copy = std::make_unique<PoolEntry>();
    copy->templateId = templateId;
    copy->instanceId = instance;
    copy->anchor = anchor;
    copy->frame = Hierarchy() ? Hierarchy()->DuplicateFrame(frame, 1, nullptr) : nullptr;
    if (!copy->frame) return nullptr;
    ShowFrameTree(copy->frame);
    return copy;
}

tagQNF_FRAME* ModelInstancePool::CreateInstance(uint32_t templateId, uint64_t instanceId, int32_t variant) {
    if (instances_.contains(instanceId)) return nullptr;
    auto found = templates_.find(templateId);
    // Templates are keyed by template id alone, so variant counts only in the call that makes the
    // template; later calls reuse it whatever variant they pass.
    if (found == templates_.end()) {
        std::unique_ptr<PoolEntry> made;
        // The kind is the id without its last four digits: 240017 / 10000 is 24. If the wear data
        // gives no model, the model list is tried next.
        if (templateId / 10000 == kSpaceItemKind) made = BuildTemplateFromWear(templateId);
        if (!made) made = BuildTemplateFromModelList(templateId, variant);
        if (!made) return nullptr;
        found = templates_.emplace(templateId, std::move(made)).first;
    }
    std::unique_ptr<PoolEntry> instance = found->second->Clone(instanceId);
    if (!instance) return nullptr;
    // Done on the copy and not on the template, because the colour is looked up by instance id.
    if (templateId / 10000 == kSpaceItemKind) ApplySpaceItemColour(*instance);
    // Read before the move below leaves instance null.
    tagQNF_FRAME* frame = instance->frame;
    instances_[instanceId] = std::move(instance);
    return frame;
}

std::unique_ptr<ModelInstancePool::PoolEntry> ModelInstancePool::BuildTemplateFromModelList(
    uint32_t templateId, int32_t variant) {
    ModelListEntry entry;
    if (!ModelNameTable::Instance().Lookup(entry, templateId)) return nullptr;
    const std::u16string* path = entry.GetModelPath(variant);
    tagQNF_FRAME* acquired = path ? XmAcquireFrame(path->c_str(), entry.frameName.c_str(), 1, 0, 0) : nullptr;
    tagQNF_FRAME* child = acquired ? FindGeometryChild(acquired) : nullptr;
    CQnfHierarchy* hierarchy = Hierarchy();
    if (!child || !hierarchy) {
        // No entry owns the acquired frame yet, so it is released by hand here. Once it is in
        // made->source, the entry's destructor does that.
        XmReleaseFrame(&acquired);
        return nullptr;
    }
    auto made = std::make_unique<PoolEntry>();
    made->templateId = templateId;
    made->source = acquired;
    made->frame = hierarchy->DuplicateFrame(child, 0, nullptr);
    if (child->firstChild)
        made->frame->SetLastChild(hierarchy->DuplicateFrame(child->firstChild, 1, nullptr));
    // Measured on the whole acquired frame, not on the copied child.
    made->anchor = GroundCentre(acquired);
    return made;
}

std::unique_ptr<ModelInstancePool::PoolEntry> ModelInstancePool::BuildTemplateFromWear(uint32_t templateId) {
    tagQNF_FRAME* tree = XmAcquireWearFrame(templateId, 0);
    // The model is expected two levels down: tree, holder, model.
    tagQNF_FRAME* holder = tree ? tree->firstChild : nullptr;
    tagQNF_FRAME* model = holder ? holder->firstChild : nullptr;
    CQnfHierarchy* hierarchy = Hierarchy();
    if (!model || !hierarchy) {
        // A tree too shallow to hold a model: the model list is asked instead.
        XmReleaseWearFrame(&tree);
        return nullptr;
    }
    auto made = std::make_unique<PoolEntry>();
    made->templateId = templateId;
    made->source = tree;
    made->wearSource = true;
    made->frame = hierarchy->DuplicateFrame(model, 0, nullptr);
    // The copy leaves its holder behind, so the holder's pose is combined into the copy's own.
    made->frame->pose = DecomposeTransform(model->pose.Matrix() * holder->pose.Matrix());
    made->anchor = GroundCentre(tree);
    return made;
}

void ModelInstancePool::ApplySpaceItemColour(PoolEntry& instance) {
    if (!instance.frame) return;
    // If the call leaves value untouched, -1 is passed on as 0xFFFFFFFF.
    int32_t value = -1;
    OwnPlayerData().GetSpaceItemColorValue(instance.instanceId, value);
    ApplyClothParts(instance.frame, uint32_t(value), 0);
}

tagQNF_FRAME* ModelInstancePool::GetFrame(uint64_t instanceId) const {
    const auto found = instances_.find(instanceId);
    return found == instances_.end() ? nullptr : found->second->frame;
}

bool ModelInstancePool::SetTransform(uint64_t instanceId, const tagQN_3DQST* transform) {
    const auto found = instances_.find(instanceId);
    if (found == instances_.end()) return false;
    PoolEntry& instance = *found->second;
    const tagQN_3DQST placement = transform ? *transform : tagQN_3DQST{};
    tagQN_4DMATRIX inverseAnchor;
    // An anchor that cannot be inverted is replaced by the default matrix, the one Place passes as
    // parent. Example without rotation: an anchor at (0, 0, -1) and a placement at (10, 0, 5) put
    // the frame at (10, 0, 6), and so the ground centre at (10, 0, 5).
    if (!Invert4x4Matrix(instance.anchor.Matrix(), inverseAnchor)) inverseAnchor = {};
    // The ground centre first taken back to the origin, then the placement.
    Place(*instance.frame,
          DecomposeTransform(placement.Matrix() * DecomposeTransform(inverseAnchor).Matrix()), kPlaceFlags);
    // emplace leaves an existing entry alone, so placing an instance twice still draws it once. A
    // frame that is never drawn is placed all the same, and the result is true.
    if (!(instance.frame->flags & kQnFrameNeverDrawn)) active_.emplace(instanceId, &instance);
    return true;
}

bool ModelInstancePool::Remove(uint64_t instanceId) {
    // First, because active_ points at the entry that the next line destroys. The template stays
    // for later instances.
    active_.erase(instanceId);
    return instances_.erase(instanceId) > 0;
}

void ModelInstancePool::UpdateAndCullAll() {
    for (const auto& [id, instance] : active_) {
        // Brings the world matrix up to date before CullAndQueueFrame reads it. active_ is not
        // emptied here, so an instance stays in it until ClearActive, ClearAll or its own removal.
        instance->frame->UpdateFrame(tagQN_4DMATRIX{}, kUpdateFlags, nullptr);
        CullAndQueueFrame(instance->frame);
    }
}

void ModelInstancePool::ShiftAll(const tagQN_3DVECTOR& offset) {
    for (const auto& [id, instance] : active_) {
        // Starts from the world matrix, which already has the anchor worked in. Going through
        // SetTransform instead would apply the anchor a second time.
        tagQN_3DQST moved = DecomposeTransform(instance->frame->world);
        moved.translation = moved.translation + offset;
        Place(*instance->frame, moved, kPlaceFlags);
    }
}

void ModelInstancePool::ClearAll() {
    // Pointers first, then the copies, and last the templates, which hold the source frames.
    active_.clear();
    instances_.clear();
    templates_.clear();
}

void CullAndQueueFrame(tagQNF_FRAME* frame) {
    CQnfHierarchy* hierarchy = Hierarchy();
    if (!frame || !hierarchy) return;
    const tagQN_4DMATRIX& world = frame->world;
    tagQN_3DVECTOR low = world.TransformPoint(frame->boxMin), high = low;
    // The bits of corner choose max or min per axis: 5 is binary 101, so max x, min y, max z.
    // Corner 0 is boxMin, already in low and high. All eight are needed because a rotated box can
    // reach its extremes at any corner.
    for (int corner = 1; corner < 8; ++corner) {
        const tagQN_3DVECTOR point = world.TransformPoint({corner & 1 ? frame->boxMax.x : frame->boxMin.x,
                                                           corner & 2 ? frame->boxMax.y : frame->boxMin.y,
                                                           corner & 4 ? frame->boxMax.z : frame->boxMin.z});
        low = {std::min(low.x, point.x), std::min(low.y, point.y), std::min(low.z, point.z)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y), std::max(high.z, point.z)};
    }
    const tagQN_3DBOUNDVOLUME volume{world.TransformPoint(frame->boxCentre), low, high};
    const tagQN_VIEWPORT* viewport = QnGetViewport();
    // A result of 0 means out of view. Without a viewport nothing is culled and the tree is
    // queued. The test uses this frame's own box, so children reaching beyond it are dropped along
    // with it.
    if (viewport && viewport->CullBoundVolume(volume) == 0) return;
    QueueFrameTree(*hierarchy, frame);
}
