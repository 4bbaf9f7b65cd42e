/*
 * Checks the model hierarchy from file bytes to recorded device calls: an in-memory file system
 * holds the files, and a recording back end keeps what would be drawn. The central path writes a
 * model with WriteModelFile, loads it through the hierarchy, updates, animates or renders it, then
 * reads frames, records and calls. World matrices come from an update, so one has to run before
 * placements are read or meshes drawn. The fixture swaps global pointers that the hierarchy
 * depends on and puts them back after each case. The cases without the fixture call the file
 * readers and writers directly.
 */
#include "qn/hierarchy/QnHierarchy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "qn/QnGlobal.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/file/QnPath.h"
#include "qn/formats/AnimationFile.h"
#include "qn/formats/CollisionMapFile.h"

namespace {

using Kind = QnHierarchyRecord::Kind;

// Row-major matrix for column vectors, so x, y and z sit at elements 3, 7 and 11. Device
// transforms use the transposed form, where the same values are elements 12, 13 and 14.
std::array<float, 16> Translation(float x, float y, float z) {
    return {1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z, 0, 0, 0, 1};
}

// A root "mainbody" (identifier (1, 0xFFFF)) with a "chest" 2 up and a "head" 1 above the chest; the chest
// carries a one-triangle mesh.
std::vector<QnModelFrame> Body() {
    // The identifier packs two 16-bit halves: 0x0001FFFF is (1, 0xFFFF) and 0x00020003 is (2, 3).
    // A parent is an index into the returned vector, with -1 for the root.
    QnModelFrame root{
        .name = "mainbody", .id = 0x0001FFFF, .parent = -1, .boxMin = {-1, -1, 0}, .boxMax = {1, 1, 4}};
    QnModelFrame chest{.name = "chest",
                       .id = 0x00020003,
                       .parent = 0,
                       .local = Translation(0, 0, 2),
                       .boxMin = {-1, -1, -1},
                       .boxMax = {1, 1, 1}};
    // One triangle, so three vertices and three indices. The expected sizes in the flush case
    // follow from these counts.
    QnModelMesh mesh;
    mesh.vertices = {{{0, 0, 0}, {0, 0, 1}, 0xFFFF0000, {0, 0}},
                     {{1, 0, 0}, {0, 0, 1}, 0xFF00FF00, {1, 0}},
                     {{0, 1, 0}, {0, 0, 1}, 0xFF0000FF, {0, 1}}};
    mesh.indices = {0, 1, 2};
    QnModelAttribute attribute;
    // Name patterns are matched against this material name later: "HULL*" picks a state block and
    // "*LOF" picks where a texture goes.
    attribute.materialName = "hull_LOF";
    attribute.material.Diffuse = {1, 1, 1, 1};
    attribute.textures = {"hull.dds"};
    // The range must stay inside the mesh's index list; three indices is exactly the whole list.
    attribute.indexCount = 3;
    mesh.attributes = {attribute};
    // The mesh has to be complete here, because it is copied into the frame and later changes to
    // the local would not reach it.
    chest.meshes = {mesh};
    QnModelFrame head{.name = "head", .id = 0x00020004, .parent = 1, .local = Translation(0, 0, 1)};
    // Parents come before their children, since the reader refuses a frame whose parent index is
    // not lower than its own.
    return {root, chest, head};
}

// Builds a graphics object and a hierarchy over in-memory files for each case. The global
// structure is borrowed, so one fixture object at a time may be alive.
class HierarchyTest : public testing::Test {
  protected:
    HierarchyTest() {
        // Taken before the first change to the globals, so the destructor can restore them whole.
        saved_ = *QN::g_pGlobal;
        QN::g_pGlobal->pFileSystem = &files;
        QN::g_pGlobal->pPath = &paths;
        // Bare names are looked up below these folders: u"body.DET" is found as OBJECT/body.DET
        // and u"walk.AET" as ANIM/walk.AET.
        paths.SetPath(QnPathSlot::Object, u"OBJECT", -1);
        paths.SetPath(QnPathSlot::ObjectAnimation, u"ANIM", -1);
        auto backEnd = std::make_unique<QnRecordingBackEnd>();
        // The raw pointer is taken before the move, which leaves backEnd empty. Graphics owns the
        // recorder from then on.
        recorder = backEnd.get();
        graphics = std::make_unique<CQnGraphics>(std::move(backEnd), 800, 600);
        QN::g_pGlobal->pGraphics = graphics.get();
        // The hierarchy is built on a reference to the graphics object, so it is created second
        // and must be destroyed first.
        hierarchy = std::make_unique<CQnfHierarchy>(*graphics);
        // The file only has to exist before a case asks for it by name, so cases can add more
        // files of their own.
        files.AddFile("OBJECT/body.DET", WriteModelFile(Body()));
    }
    ~HierarchyTest() override {
        // Members would otherwise be destroyed after this body, when the globals already point
        // elsewhere. Resetting by hand tears both objects down while the file system, paths and
        // graphics pointers are still in place.
        hierarchy.reset();
        graphics.reset();
        *QN::g_pGlobal = saved_;
    }

    QnMemoryFileSystem files;
    CQnPath paths;
    // Not owned: it points into graphics and is valid only as long as that object lives.
    QnRecordingBackEnd* recorder = nullptr;
    std::unique_ptr<CQnGraphics> graphics;
    std::unique_ptr<CQnfHierarchy> hierarchy;

  private:
    // The whole global structure as it was before the fixture changed it.
    tagQN_GLOBAL saved_;
};

// Follows one model from its file to a linked tree, then looks frames up by name and by
// identifier, and finally checks that deletion takes the frames out of the register.
TEST_F(HierarchyTest, ModelsLoadIntoFrameTreesFoundByNameAndIdentifier) {
    tagQNF_DRAWELEMENT* body = hierarchy->CreateDrawElement(u"body.DET", 1, 0, 1);
    ASSERT_NE(body, nullptr);
    // A file that is not there yields null, and the register count below shows that the failed
    // load leaves no frames behind.
    EXPECT_EQ(hierarchy->CreateDrawElement(u"missing.DET", 1, 0, 1), nullptr);
    ASSERT_EQ(body->frames.size(), 3u);
    EXPECT_EQ(body->root->name, "mainbody");
    EXPECT_EQ(body->root->firstChild->name, "chest");
    EXPECT_EQ(body->root->firstChild->firstChild->parent->name, "chest");
    // Only the chest carries a mesh, so it is the single entry although the element has three
    // frames.
    ASSERT_EQ(body->meshFrames.size(), 1u);
    EXPECT_EQ(body->FindFrame("head")->IdLow(), 4);
    EXPECT_EQ(body->FindFrame("tail"), nullptr);
    // The two arguments are the high and low halves of the identifier: 0x00020003 answers to (2,
    // 3).
    EXPECT_EQ(body->GetFrameObject(2, 3)->name, "chest");
    // -1 cut to 16 bits is 0xFFFF, the low half of the root's identifier.
    EXPECT_EQ(body->GetFrameObject(1, -1), body->root);
    EXPECT_EQ(body->GetFrameObject(2, 9), nullptr);
    // The register spans the hierarchy's elements; with one element loaded it holds that element's
    // three frames.
    EXPECT_EQ(hierarchy->RegisteredFrames().size(), 3u);
    for (const tagQNF_FRAME* frame : body->frames) EXPECT_TRUE(frame->flags & kQnFrameDrawable);

    // A root without (1, 0xFFFF) is still found by (1, -1).
    std::vector<QnModelFrame> other = Body();
    // Identifier 7 is (0, 7), so the lookup below cannot succeed by comparing halves and has to
    // fall back to the root.
    other[0].id = 7;
    // Built straight from frame descriptions, with no file behind the name.
    tagQNF_DRAWELEMENT* plain = hierarchy->CreateDrawElement(u"plain", other, 17);
    EXPECT_EQ(plain->GetFrameObject(1, -1), plain->root);

    // The second call gets a pointer whose element is already gone and must answer false without
    // following it. Null is answered the same way.
    EXPECT_TRUE(hierarchy->DeleteDrawElement(plain));
    EXPECT_FALSE(hierarchy->DeleteDrawElement(plain));
    EXPECT_FALSE(hierarchy->DeleteDrawElement(nullptr));
    // Six frames were registered while both elements lived; the three of the deleted one are gone.
    EXPECT_EQ(hierarchy->RegisteredFrames().size(), 3u);
}

// Places the body by translation and rotation, by matrix, and through a single frame. Each update
// must reach the descendants' world matrices and leave a record of what was passed.
TEST_F(HierarchyTest, UpdatesPlaceEveryFrameAndAreRecorded) {
    tagQNF_DRAWELEMENT* body = hierarchy->CreateDrawElement(u"body.DET", 1, 0, 1);
    tagQN_3DQST placement;
    placement.translation = {10, 0, 0};
    // A quarter turn about z leaves points on the z axis where they are. The chest and head
    // offsets lie on that axis, so only the translation shows in x.
    placement.rotation = tagQN_QUATERNION::FromEuler({0, 0, std::numbers::pi_v<float> / 2});
    body->UpdateDrawElement(placement, 0x21, 0.5f);
    const tagQNF_FRAME* head = body->FindFrame("head");
    EXPECT_NEAR(head->world.m[0][3], 10.0f, 1e-5f);
    EXPECT_NEAR(head->world.m[2][3], 3.0f, 1e-5f) << "2 for the chest and 1 for the head";
    // The chest's box is symmetric about its own origin, so the centre is the origin at z 2. Half
    // extents of 1, 1 and 1 give the radius sqrt(3).
    EXPECT_NEAR(body->FindFrame("chest")->bounds.centre.z, 2.0f, 1e-5f);
    EXPECT_NEAR(body->FindFrame("chest")->bounds.radius, std::sqrt(3.0f), 1e-5f);
    // Only a lower bound is asked for: a sphere around the whole body cannot be smaller than the
    // one around its chest.
    EXPECT_GE(body->bounds.radius, std::sqrt(3.0f));
    // A reference into the record list, used up before the next update can add to that list.
    const QnHierarchyRecord& update = hierarchy->Records().back();
    EXPECT_EQ(update.kind, Kind::UpdateDrawElement);
    EXPECT_EQ(update.flags, 0x21u);
    EXPECT_EQ(update.factor, 0.5f);
    EXPECT_NEAR(update.transform.m[0][3], 10.0f, 1e-6f);

    // Every flag word the callers pass is kept as passed, and each does the whole update.
    for (const uint32_t flags : {0u, 1u, 3u, 32u, 33u, 0x22u, 5u | 4u}) {
        // Using the flag value as the x offset gives each turn its own target, so a placement left
        // over from the previous turn would show: 32 must move the head to x 32, then 33 to x 33.
        body->UpdateDrawElement(tagQN_4DMATRIX::Translation({float(flags), 0, 0}), flags, 0.0f);
        EXPECT_EQ(hierarchy->Records().back().flags, flags);
        EXPECT_NEAR(head->world.m[0][3], float(flags), 1e-5f) << flags;
    }

    // A frame updated on its own takes its subtree along.
    tagQNF_FRAME* chest = body->FindFrame("chest");
    // The matrix stands in for the parent's world matrix, and the chest's own offset is applied on
    // top: the head ends at y 5 and z 2 + 1 = 3.
    chest->UpdateFrame(tagQN_4DMATRIX::Translation({0, 5, 0}), 3, nullptr);
    EXPECT_NEAR(head->world.m[1][3], 5.0f, 1e-5f);
    EXPECT_NEAR(head->world.m[2][3], 3.0f, 1e-5f);
    EXPECT_EQ(hierarchy->Records().back().kind, Kind::UpdateFrame);
    EXPECT_EQ(hierarchy->Records().back().flags, 3u);
}

// Copies a whole element, then single frames inside the copy. Nothing in a copy may point back
// into its source, because the source can be deleted first.
TEST_F(HierarchyTest, DuplicatesHaveFramesOfTheirOwn) {
    tagQNF_DRAWELEMENT* body = hierarchy->CreateDrawElement(u"body.DET", 1, 0, 1);
    tagQNF_DRAWELEMENT* copy = hierarchy->Duplicate(body);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->frames.size(), 3u);
    EXPECT_NE(copy->root, body->root);
    ASSERT_EQ(copy->meshFrames.size(), 1u);
    // Different vertex buffers, not merely different frames; a shared buffer would tie the copy to
    // the life of the original.
    EXPECT_NE(copy->meshFrames[0]->meshes[0].vertices, body->meshFrames[0]->meshes[0].vertices);
    EXPECT_TRUE(hierarchy->DeleteDrawElement(body));
    EXPECT_EQ(copy->meshFrames[0]->meshes[0].vertices->count, 3u) << "the copy keeps its mesh";

    tagQNF_FRAME* chest = copy->FindFrame("chest");
    // With 0 the frame is copied without its children, with 1 the subtree comes along. The last
    // argument is the parent that receives the copy.
    tagQNF_FRAME* alone = hierarchy->DuplicateFrame(chest, 0, copy->root);
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->firstChild, nullptr);
    EXPECT_EQ(alone->parent, copy->root);
    EXPECT_EQ(copy->root->firstChild->nextSibling, alone) << "the last child of the parent";
    tagQNF_FRAME* tree = hierarchy->DuplicateFrame(chest, 1, copy->root);
    ASSERT_NE(tree->firstChild, nullptr);
    EXPECT_EQ(tree->firstChild->name, "head");
    // Copies join the element that owns their new parent: 3 frames, plus 1 for the lone chest,
    // plus 2 for the chest with its head.
    EXPECT_EQ(copy->frames.size(), 6u);
    EXPECT_EQ(hierarchy->DuplicateFrame(nullptr, 1, nullptr), nullptr);
}

// Samples one track at chosen times, with and without looping, then blends it. Animating changes a
// frame's pose, and the next update carries that into the world matrix.
TEST_F(HierarchyTest, AnimationTracksAreEvaluatedAndBlended) {
    QnAnimation walk;
    walk.length = 60;
    QnAnimationTrack track{"head", {}};
    // A key is time, rotation quaternion x y z w, scale and translation. Both keys keep z at 1,
    // the head's own offset, so only y changes.
    track.keys.push_back({0, {0, 0, 0, 1}, {1, 1, 1}, {0, 0, 1}});
    track.keys.push_back({30, {0, 0, 0, 1}, {1, 1, 1}, {0, 4, 1}});
    walk.tracks.push_back(track);
    files.AddFile("ANIM/walk.AET", WriteAnimationFile(walk));
    tagQNF_ANIMELEMENT* animation = hierarchy->CreateAnimElement(u"walk.AET", 1);
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->length, 60.0f);
    EXPECT_EQ(hierarchy->CreateAnimElement(u"none.AET", 1), nullptr);

    tagQNF_DRAWELEMENT* body = hierarchy->CreateDrawElement(u"body.DET", 1, 0, 1);
    tagQNF_FRAME* head = body->FindFrame("head");
    // The track is bound by frame name; a frame without a track gets null.
    EXPECT_NE(animation->GetFrameAnimation("head"), nullptr);
    EXPECT_EQ(animation->GetFrameAnimation("chest"), nullptr);

    // Time 15 lies halfway from key 0 to key 30, so y is 4 * 15 / 30 = 2.
    EXPECT_TRUE(body->Animate(animation, 15, 0));
    EXPECT_NEAR(head->pose.translation.y, 2.0f, 1e-5f) << "halfway between the keys";
    // The last key is at 30 but the length is 60, so 45 is still inside the motion.
    EXPECT_TRUE(body->Animate(animation, 45, 0));
    EXPECT_NEAR(head->pose.translation.y, 4.0f, 1e-5f) << "held after the last key";
    EXPECT_FALSE(body->Animate(animation, 61, 0)) << "the motion ended";
    EXPECT_TRUE(body->Animate(animation, 75, 1)) << "looping: 75 is 15";
    EXPECT_NEAR(head->pose.translation.y, 2.0f, 1e-5f);
    // A default matrix is the identity here. Neither the root nor the chest has a y offset, so the
    // head's world y equals its pose.
    body->UpdateDrawElement(tagQN_4DMATRIX{}, 0, 0.0f);
    EXPECT_NEAR(head->world.m[1][3], 2.0f, 1e-5f);

    // Blended: a quarter of the way from the current pose to the sample.
    head->ResetFrame();
    // The reset brings y back to 0 and the sample at 30 is 4, so a weight of 0.25 gives 0 + 0.25 *
    // 4 = 1.
    head->SetAnimation(animation, 30, 0.25f, 1);
    EXPECT_NEAR(head->pose.translation.y, 1.0f, 1e-5f);
    EXPECT_TRUE(hierarchy->DeleteAnimElement(animation));
    // Deleting the animation also clears the frame's pointer to it, which would dangle otherwise.
    EXPECT_EQ(head->animation, nullptr);
    EXPECT_FALSE(hierarchy->DeleteAnimElement(animation));
}

// Covers both ways of drawing: frames queued until a flush, and a frame drawn at once. The queue
// counts frames, while device draws arise only from frames with meshes.
TEST_F(HierarchyTest, FlushDrawsTheQueuedMeshes) {
    tagQNF_DRAWELEMENT* body = hierarchy->CreateDrawElement(u"body.DET", 1, 0, 1);
    body->UpdateDrawElement(tagQN_4DMATRIX::Translation({0, 0, 5}), 0, 0.0f);
    body->RenderDrawElement();
    // All three frames are queued, including the two that have no mesh.
    EXPECT_EQ(hierarchy->DrawList().size(), 3u);
    // Queuing a single frame does not look for duplicates, so the head is now in the list twice.
    body->FindFrame("head")->RenderFrame(0, 0);
    EXPECT_EQ(hierarchy->DrawList().size(), 4u);
    // Drops the calls made so far, so that the counts below belong to the flush alone.
    recorder->calls.clear();
    hierarchy->FlushRendering(0x40F9, -1, -1);
    EXPECT_TRUE(hierarchy->DrawList().empty());
    // The record keeps the flags as passed and the queued frames, although the queue itself is
    // empty by now.
    const QnHierarchyRecord& flush = hierarchy->Records().back();
    EXPECT_EQ(flush.kind, Kind::FlushRendering);
    EXPECT_EQ(flush.flags, 0x40F9u);
    EXPECT_EQ(flush.frames.size(), 4u);
    int draws = 0;
    for (const auto& call : recorder->calls) {
        if (call.kind == QnDeviceCallKind::DrawIndexedPrimitive) {
            ++draws;
            // Sizes are in bytes: three 16-bit indices make 6. A vertex is 36 bytes: position 12,
            // normal 12, colour 4 and texture coordinates 8.
            EXPECT_EQ(call.indices.size(), 6u);
            EXPECT_EQ(call.vertices.size(), 3u * 36u);
        }
        // The body stands at z 5 and the chest 2 above it, so z is 7. Element 14 is the z
        // translation in the layout Direct3D expects.
        if (call.kind == QnDeviceCallKind::SetTransform && call.args[0] == D3DTS_WORLD) {
            EXPECT_FLOAT_EQ(call.values[14], 7.0f) << "the chest's world translation, row-vector form";
        }
    }
    EXPECT_EQ(draws, 1) << "one frame has a mesh";

    // Drawn at once: nothing is queued, the mesh is drawn before any flush.
    recorder->calls.clear();
    // The root has no mesh of its own, so the one draw counted below comes from the chest: drawing
    // at once goes down the subtree.
    body->root->RenderFrame(0, 20);
    EXPECT_TRUE(hierarchy->DrawList().empty());
    EXPECT_EQ(std::count_if(recorder->calls.begin(), recorder->calls.end(),
                            [](const QnDeviceCall& call) {
                                return call.kind == QnDeviceCallKind::DrawIndexedPrimitive;
                            }),
              1);

    // Frames marked never drawn are not queued.
    body->FindFrame("chest")->flags |= kQnFrameNeverDrawn;
    body->RenderDrawElement();
    // Only the marked frame drops out. The head is still queued although its parent is not.
    EXPECT_EQ(hierarchy->DrawList().size(), 2u);
}

// Changes how the chest looks through name patterns, shared materials and textures, then relinks
// frames and measures the box. The steps build on one another, so their order matters.
TEST_F(HierarchyTest, StateCombinersTexturesLinksAndBoxes) {
    paths.SetPath(QnPathSlot::StateBlock, u"STATE", -1);
    // Each line maps a material name pattern to a state block file, and a line starting with # is
    // a comment. "hull_LOF" does not fit "*_GLASS*", so the second rule decides.
    files.AddFile("STATE/hull.rsb", "# hulls fogged\n*_GLASS* = glass.rss\nHULL* = fog.rss\n");
    files.AddFile("STATE/fog.rss", "FOGENABLE = TRUE;");
    files.AddFile("STATE/glass.rss", "ALPHABLENDENABLE = TRUE;");
    tagQNF_DRAWELEMENT* body = hierarchy->CreateDrawElement(u"body.DET", 1, 0, 1);
    // A rule file that does not exist gives 0.
    EXPECT_EQ(body->ApplyStateCombiner(u"none.rsb"), 0);
    ASSERT_EQ(body->ApplyStateCombiner(u"hull.rsb"), 1);
    // A reference, not a copy: the changes made below through the frame are seen through it.
    const tagQNF_MESHATTRIBUTE& attribute = body->FindFrame("chest")->meshes[0].attributes[0];
    ASSERT_NE(attribute.stateBlock, nullptr);
    EXPECT_EQ(attribute.stateBlock->source, u"fog.rss") << "hull_LOF matches HULL* without regard to case";

    D3DMATERIAL9 red;
    red.Diffuse = {1, 0, 0, 1};
    tagQN_MATERIAL* paint = graphics->CreateMaterial(u"paint", red, nullptr, 1);
    body->FindFrame("chest")->meshes[0].attributes[0].AssignMaterial(paint, 1);
    // Assigning also copies the material's values: green was 1 in the model and is 0 in the red
    // material.
    EXPECT_EQ(attribute.material.Diffuse.g, 0.0f);
    EXPECT_EQ(attribute.assignedMaterial.get(), paint);
    // Counts real destructions in the graphics event log, which is how the case tells a released
    // hold from a deleted material.
    auto materialsDeleted = [&] {
        return std::count_if(graphics->Events().begin(), graphics->Events().end(),
                             [](const QnGraphicsEvent& e) {
                                 return e.kind == QnGraphicsEvent::Kind::Delete && e.type == "material";
                             });
    };
    {
        // Copying the attribute adds a second holder of the paint, which lasts until the end of
        // this block.
        const tagQNF_MESHATTRIBUTE copy = attribute;
        // Gives up the graphics object's own hold. The attribute lets go on the next line, leaving
        // the copy as the last holder.
        graphics->DeleteMaterial(paint);
        body->FindFrame("chest")->meshes[0].attributes[0].AssignMaterial(nullptr, 1);
        EXPECT_EQ(materialsDeleted(), 0) << "the copy still holds the paint";
        EXPECT_EQ(copy.assignedMaterial.get()->name, u"paint");
    }
    EXPECT_EQ(materialsDeleted(), 1) << "and its last holder took it along";
    tagQN_TEXTURE* skin = graphics->CreateTexture(u"skin.dds", 0, 1, 0);
    // Called on the root but reaching the chest's attribute below it. "*LOF" matches "hull_LOF",
    // and the last argument is the texture slot.
    body->root->AssignTexture(skin, "*LOF", 1);
    EXPECT_EQ(attribute.textures[1], skin);
    // No material name fits the pattern, so slot 0 keeps its texture instead of being cleared.
    body->root->AssignTexture(nullptr, "nothing*", 0);
    EXPECT_NE(attribute.textures[0], nullptr);

    // The head moves under the root: after the chest.
    tagQNF_FRAME* head = body->FindFrame("head");
    // The head is unlinked from the chest before it is appended, so it never has two parents.
    body->root->SetLastChild(head);
    EXPECT_EQ(head->parent, body->root);
    EXPECT_EQ(body->FindFrame("chest")->firstChild, nullptr);
    EXPECT_EQ(body->root->firstChild->nextSibling, head);
    // Accepting this would close a loop between root and head, and a walk over the tree would not
    // end.
    head->SetLastChild(body->root);
    EXPECT_EQ(body->root->parent, nullptr) << "a frame does not go under its own subtree";

    // The box is measured from world placements, so the relinked tree has to be updated first.
    body->UpdateDrawElement(tagQN_4DMATRIX::Translation({0, 0, 10}), 0, 0.0f);
    tagQN_3DVECTOR centre, low, high, corners[8];
    float radius = 0;
    ASSERT_EQ(body->root->RecalcBoundingVolumeFromBV(0x20007, &centre, &radius, corners, &low, &high), 1);
    EXPECT_NEAR(low.z, 10.0f, 1e-5f) << "the root's box starts at its foot";
    EXPECT_NEAR(high.z, 14.0f, 1e-5f);
    EXPECT_NEAR(centre.z, 12.0f, 1e-5f);
    EXPECT_EQ(corners[7].x, high.x);
    // The root's box is 2 by 2 by 4, so the half extents are 1, 1 and 2 and the radius is their
    // diagonal.
    EXPECT_NEAR(radius, std::sqrt(1.0f + 1.0f + 4.0f), 1e-5f);
    EXPECT_TRUE(hierarchy->DeleteDrawElement(body)) << "the element's blocks and textures go with it";
}

// Blends vertices between two bones on the way to the device, then checks that bone and frame
// links are rebuilt in a copy and that a bad bone index is refused.
TEST_F(HierarchyTest, SkinnedMeshesFollowTheirBones) {
    // Two bones: one at the root, one 2 up; a triangle whose corners hang on the first, the second and
    // half on each.
    QnModelFrame root{.name = "root", .id = 0x0001FFFF, .parent = -1};
    QnModelFrame lower{.name = "lower", .id = 0x00020001, .parent = 0};
    QnModelFrame upper{.name = "upper", .id = 0x00020002, .parent = 1, .local = Translation(0, 0, 2)};
    QnModelMesh skin;
    skin.vertices = {{{0, 0, 0}, {0, 0, 1}, 0xFFFFFFFF, {0, 0}},
                     {{1, 0, 2}, {0, 0, 1}, 0xFFFFFFFF, {1, 0}},
                     {{0, 0, 1}, {0, 0, 1}, 0xFFFFFFFF, {0, 1}}};
    skin.indices = {0, 1, 2};
    QnModelAttribute attribute;
    attribute.indexCount = 3;
    skin.attributes = {attribute};
    // Each bone names a frame by index and has a matrix taking mesh space into the bone's space.
    // The upper bone rests at z 2, hence -2.
    skin.bones = {{1, Translation(0, 0, 0)}, {2, Translation(0, 0, -2)}};
    // Bone numbers first, then weights. The numbers index the bone list above, not the frames, and
    // each vertex's weights add up to 1.
    skin.influences = {
        {{0, 0, 0, 0}, {1, 0, 0, 0}}, {{1, 0, 0, 0}, {1, 0, 0, 0}}, {{0, 1, 0, 0}, {0.5f, 0.5f, 0, 0}}};
    root.meshes = {skin};
    files.AddFile("OBJECT/skin.DET", WriteModelFile({root, lower, upper}));
    tagQNF_DRAWELEMENT* model = hierarchy->CreateDrawElement(u"skin.DET", 1, 0, 1);
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(model->root->meshes[0].Skinned());
    // The frame index 2 from the file has become a pointer to the loaded frame.
    EXPECT_EQ(model->root->meshes[0].bones[1].frame, model->FindFrame("upper"));

    // The upper bone moves 3 along x.
    model->FindFrame("upper")->pose.translation = {3, 0, 2};
    model->UpdateDrawElement(tagQN_4DMATRIX{}, 0, 0.0f);
    model->root->RenderFrame(0, 0);
    recorder->calls.clear();
    hierarchy->FlushRendering(0x40F9, -1, -1);
    std::vector<QnModelVertex> drawn;
    for (const auto& call : recorder->calls) {
        if (call.kind != QnDeviceCallKind::DrawIndexedPrimitive) continue;
        // The recorded bytes are read back as model vertices, which relies on the drawn layout
        // being the same as QnModelVertex.
        drawn.resize(call.vertices.size() / sizeof(QnModelVertex));
        std::memcpy(drawn.data(), call.vertices.data(), call.vertices.size());
    }
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].position, (std::array<float, 3>{0, 0, 0}));
    EXPECT_NEAR(drawn[1].position[0], 4.0f, 1e-5f) << "on the upper bone: moved with it";
    EXPECT_NEAR(drawn[1].position[2], 2.0f, 1e-5f);
    // Bone 0 leaves the vertex at (0, 0, 1) and bone 1 takes it to (3, 0, 1); the mean is (1.5, 0,
    // 1).
    EXPECT_NEAR(drawn[2].position[0], 1.5f, 1e-5f) << "half on each: half the move";
    EXPECT_NEAR(drawn[2].position[2], 1.0f, 1e-5f);

    hierarchy->SetCurrentDrawElement(model);
    EXPECT_EQ(model->ConvertSkinInfo(), 1);
    EXPECT_EQ(hierarchy->GetCurrentDrawElement(), model);
    tagQNF_FRAME* lowerFrame = model->FindFrame("lower");
    // The link is set in both directions because disconnecting one end has to clear the other as
    // well.
    lowerFrame->linked = model->FindFrame("upper");
    model->FindFrame("upper")->linked = lowerFrame;
    model->DisconnectFrameLink(lowerFrame, 1);
    EXPECT_EQ(lowerFrame->linked, nullptr);
    EXPECT_EQ(model->FindFrame("upper")->linked, nullptr);
    tagQNF_DRAWELEMENT* copy = hierarchy->Duplicate(model);
    EXPECT_EQ(copy->frames[0]->meshes[0].bones[1].frame, copy->FindFrame("upper"))
        << "the copy's bones are its own";

    std::vector<QnModelFrame> bad = {root, lower, upper};
    // Three frames make 0 to 2 the valid range, so 3 is the first index past it.
    bad[0].meshes[0].bones[1].frame = 3;
    EXPECT_FALSE(ReadModelFile(WriteModelFile(bad))) << "a bone naming no frame";
}

// Writes frames and reads them back, then damages one thing at a time. Each bad version starts
// from a fresh copy, so a refusal can only come from that one change.
TEST(ModelFileTest, FramesRoundTripAndBadFilesAreRefused) {
    const std::vector<QnModelFrame> frames = Body();
    const std::vector<uint8_t> file = WriteModelFile(frames);
    const auto read = ReadModelFile(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, frames);
    // One byte short must fail as a whole instead of returning the frames read so far.
    EXPECT_FALSE(ReadModelFile(std::span(file).first(file.size() - 1)));
    auto extra = file;
    extra.push_back(0);
    EXPECT_FALSE(ReadModelFile(extra)) << "bytes after the last frame";
    std::vector<QnModelFrame> orphan = frames;
    // Frame 2 names itself as parent, the nearest case to the limit: a parent index must be lower
    // than the frame's own.
    orphan[2].parent = 2;
    EXPECT_FALSE(ReadModelFile(WriteModelFile(orphan))) << "a parent after its child";
    std::vector<QnModelFrame> badIndex = frames;
    badIndex[1].meshes[0].indices[2] = 3;
    EXPECT_FALSE(ReadModelFile(WriteModelFile(badIndex))) << "an index past the vertices";
    std::vector<QnModelFrame> badRange = frames;
    badRange[1].meshes[0].attributes[0].indexCount = 6;
    EXPECT_FALSE(ReadModelFile(WriteModelFile(badRange))) << "an attribute past the indices";
    std::vector<QnModelFrame> nanPower = frames;
    nanPower[1].meshes[0].attributes[0].material.Power = NAN;
    EXPECT_FALSE(ReadModelFile(WriteModelFile(nanPower))) << "a material power that is not a number";

    QnAnimation animation{
        30, {{"head", {{0, {0, 0, 0, 1}, {1, 1, 1}, {0, 0, 0}}, {10, {0, 0, 0, 1}, {2, 2, 2}, {1, 0, 0}}}}}};
    const auto again = ReadAnimationFile(WriteAnimationFile(animation));
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, animation);
    QnAnimation backwards = animation;
    // The first key is at time 0, so -1 after it runs backwards.
    backwards.tracks[0].keys[1].time = -1;
    EXPECT_FALSE(ReadAnimationFile(WriteAnimationFile(backwards))) << "keys out of time order";
}

TEST_F(HierarchyTest, CollisionMapsLoadFromTheObjectFoldersUntilDeleted) {
    // One floor triangle at height 2, wound counter-clockwise seen from above.
    const QnCollisionTriangle floor{{-10, -10, 2, 10, -10, 2, 0, 10, 2}};
    files.AddFile("OBJECT/town.RCM", WriteCollisionMapFile(std::vector<QnCollisionTriangle>{floor}));
    // Four bytes and nothing after them, too short to be read as a map.
    files.AddFile("OBJECT/broken.RCM", "QRCM");
    EXPECT_EQ(hierarchy->CreateCollisionMap(u"missing.RCM"), nullptr);
    EXPECT_EQ(hierarchy->CreateCollisionMap(u"broken.RCM"), nullptr);
    EXPECT_EQ(hierarchy->CreateCollisionMap(nullptr), nullptr);

    tagQNF_COLLISIONMAP* map = hierarchy->CreateCollisionMap(u"town.rcm");
    ASSERT_NE(map, nullptr) << "names are found whatever their case";
    EXPECT_EQ(map->TriangleCount(), 1u);
    tagQN_3DVECTOR ground;
    tagQN_3DPLANE plane;
    // The point is 48 above the floor and inside the triangle seen from above, so the answer is
    // the floor height, 2.
    ASSERT_NE(map->HeightUpward({0, 0, 50}, ground, tagQN_4DMATRIX{}, plane, 0), 0);
    EXPECT_FLOAT_EQ(ground.z, 2.0f);

    EXPECT_TRUE(hierarchy->DeleteCollisionMap(map));
    EXPECT_FALSE(hierarchy->DeleteCollisionMap(map)) << "no longer held";
    EXPECT_FALSE(hierarchy->DeleteCollisionMap(nullptr));
}

// Pins the byte layout itself. A round trip alone would still pass if the reader and the writer
// shared the same mistake.
TEST(ModelFileTest, AHandWrittenFileReadsAsItsLayoutSays) {
    // Little-endian float32 values that recur.
    const std::vector<uint8_t> zero = {0x00, 0x00, 0x00, 0x00}, one = {0x00, 0x00, 0x80, 0x3F},
                               minusOne = {0x00, 0x00, 0x80, 0xBF}, half = {0x00, 0x00, 0x00, 0x3F};
    std::vector<uint8_t> file;
    const auto add = [&file](std::initializer_list<std::vector<uint8_t>> parts) {
        for (const auto& part : parts) file.insert(file.end(), part.begin(), part.end());
    };
    // Strings have a 16-bit length in front and no terminator. The identifier is one little-endian
    // word, so its low half, 2, comes first in the bytes.
    add({{'Q', 'D', 'E', 'T', 0x01, 0x00, 0x00, 0x00},        // magic, version 1, 0
         {0x01, 0x00, 0x00, 0x00},                            // one frame
         {0x03, 0x00, 's', 'k', 'y'},                         // name "sky"
         {0x02, 0x00, 0x01, 0x00},                            // identifier (1, 2)
         {0x04, 0x00, 0x00, 0x00},                            // flags
         {0x00, 0x00, 0x00, 0x00},                            // attribute flags
         {0xFF, 0xFF, 0xFF, 0xFF},                            // parent -1: the root
         {0x01, 0x00, 0x00, 0x00},                            // one attribute
         {0x03, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00}});  // (3, 7)
    // Local transform: the identity but for a translation of 0.5 along x.
    add({one, zero, zero, half, zero, one, zero, zero, zero, zero, one, zero, zero, zero, zero, one});
    add({minusOne, minusOne, minusOne, one, one, one});  // box
    add({{0x01, 0x00, 0x00, 0x00},                       // one mesh
         {0x02, 0x00, 0x00, 0x00},                       // its flags
         {0x03, 0x00, 0x00, 0x00}});                     // three vertices
    for (const auto& position : {std::vector{zero, zero, zero}, {one, zero, zero}, {zero, one, zero}}) {
        add({position[0], position[1], position[2]});
        add({zero, zero, one});           // normal
        // Stored lowest byte first: 48 20 10 FF reads as 0xFF102048.
        add({{0x48, 0x20, 0x10, 0xFF}});  // colour 0xFF102048
        add({position[0], position[1]});  // texture coordinates: the position's x and y
    }
    add({{0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00},  // indices 0 1 2
         {0x01, 0x00, 0x00, 0x00},                                      // one attribute
         {0x01, 0x00, 'm'}});                                           // material "m"
    // Material: diffuse 1 1 1 1, ambient and specular 0 0 0 1, emissive 0.5 0.5 0.5 1, power 0.
    add({one, one, one, one, zero, zero, zero, one, zero, zero, zero, one, half, half, half, one, zero});
    add({{0x01, 0x00, 0x00, 0x00},               // one texture
         {0x05, 0x00, 't', '.', 'd', 'd', 's'},  // "t.dds"
         {0x00, 0x00, 0x00, 0x00},               // material index 0
         {0x01},                                 // flag byte
         {0x00, 0x00, 0x00, 0x00},               // first index 0
         {0x03, 0x00, 0x00, 0x00},               // three indices
         {0x00, 0x00, 0x00, 0x00}});             // no bones

    const auto read = ReadModelFile(file);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 1u);
    const QnModelFrame& frame = read->front();
    EXPECT_EQ(frame.name, "sky");
    EXPECT_EQ(frame.id, 0x00010002u);
    EXPECT_EQ(frame.flags, 4u);
    EXPECT_EQ(frame.parent, -1);
    EXPECT_EQ(frame.attributes, (std::vector<std::pair<int32_t, int32_t>>{{3, 7}}));
    // The transform is stored row by row, so the fourth float is the x translation.
    EXPECT_EQ(frame.local[3], 0.5f);
    EXPECT_EQ(frame.boxMin, (std::array<float, 3>{-1, -1, -1}));
    EXPECT_EQ(frame.boxMax, (std::array<float, 3>{1, 1, 1}));
    ASSERT_EQ(frame.meshes.size(), 1u);
    const QnModelMesh& mesh = frame.meshes[0];
    ASSERT_EQ(mesh.vertices.size(), 3u);
    EXPECT_EQ(mesh.vertices[1].position, (std::array<float, 3>{1, 0, 0}));
    EXPECT_EQ(mesh.vertices[2].normal, (std::array<float, 3>{0, 0, 1}));
    EXPECT_EQ(mesh.vertices[2].colour, 0xFF102048u);
    EXPECT_EQ(mesh.vertices[1].uv, (std::array<float, 2>{1, 0}));
    EXPECT_EQ(mesh.indices, (std::vector<uint16_t>{0, 1, 2}));
    ASSERT_EQ(mesh.attributes.size(), 1u);
    const QnModelAttribute& look = mesh.attributes[0];
    EXPECT_EQ(look.materialName, "m");
    EXPECT_EQ(look.material.Diffuse.g, 1.0f);
    EXPECT_EQ(look.material.Ambient.a, 1.0f);
    EXPECT_EQ(look.material.Emissive.b, 0.5f);
    EXPECT_EQ(look.material.Power, 0.0f);
    EXPECT_EQ(look.textures, (std::vector<std::string>{"t.dds"}));
    EXPECT_EQ(look.materialIndex, 0);
    EXPECT_EQ(look.flagByte, 1);
    EXPECT_EQ(look.indexCount, 3u);
    EXPECT_TRUE(mesh.bones.empty());
    // Closes the loop from the other side: the writer is held to the hand-written bytes, not just
    // to what the reader accepts.
    EXPECT_EQ(WriteModelFile(*read), file) << "our writer writes the same bytes";
}

// Does the same for animations. Values differ between neighbouring fields, so reading rotation,
// scale and translation in another order would be noticed.
TEST(AnimationFileTest, AHandWrittenFileReadsAsItsLayoutSays) {
    const std::vector<uint8_t> file = {
        'Q',  'A',  'E',  'T',  0x01, 0x00, 0x00, 0x00,  // magic, version 1, 0
        0x00, 0x00, 0x20, 0x41,                          // length 10 frames
        0x01, 0x00, 0x00, 0x00,                          // one track
        0x02, 0x00, 'a',  'b',                           // frame "ab"
        0x01, 0x00, 0x00, 0x00,                          // one key
        0x00, 0x00, 0x80, 0x3F,                          // time 1
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // rotation x, y
        0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x80, 0x3F,  // rotation z 0.5, w 1
        0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x80, 0x3F,  // scale 2, 1
        0x00, 0x00, 0x80, 0x3F,                          // scale 1
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xA0, 0x40,  // translation 0, 5
        0x00, 0x00, 0x80, 0xBF,                          // translation -1
    };
    const auto read = ReadAnimationFile(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->length, 10.0f);
    ASSERT_EQ(read->tracks.size(), 1u);
    EXPECT_EQ(read->tracks[0].frame, "ab");
    ASSERT_EQ(read->tracks[0].keys.size(), 1u);
    const QnAnimationKey& key = read->tracks[0].keys[0];
    EXPECT_EQ(key.time, 1.0f);
    EXPECT_EQ(key.rotation, (std::array<float, 4>{0, 0, 0.5f, 1}));
    EXPECT_EQ(key.scale, (std::array<float, 3>{2, 1, 1}));
    EXPECT_EQ(key.translation, (std::array<float, 3>{0, 5, -1}));
    EXPECT_EQ(WriteAnimationFile(*read), file) << "our writer writes the same bytes";
}

}  // namespace
