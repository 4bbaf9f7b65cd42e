/*
 * Queries the parts of a running town task: pick registration and positions, the release of a
 * selected facility, collision candidates, world shifts and multi-level areas. AddPart writes a
 * model set, lets the task's state create the part, loads each element at once and places the
 * part, so collision queries work straight away. Picks go by the visible elements, so those tests
 * also select, and where positions matter animate, before they ask. The last test takes the task
 * away to show what the queries answer without one.
 */
#include <gtest/gtest.h>

#include "client/hud/TargetSelection.h"
#include "client/hud/WorldPicking.h"
#include "client/world/towns/TownCollision.h"
#include "client/world/towns/TownParts.h"
#include "client/world/towns/TownPicking.h"
#include "client/world/towns/tests/TownFixture.h"
#include "client/xm/XmObjectManager.h"
#include "client/xm/XmPicking.h"
#include "qn/QnGlobal.h"
#include "qn/graphics/QnViewport.h"
#include "tests/support/ScopedPort.h"

namespace {

using testsupport::TownElementFixture;
using towntest::TownTest;

// A model whose root carries one pick frame with the given attributes.
std::vector<uint8_t> PickModel(std::vector<std::pair<int32_t, int32_t>> attributes) {
    QnModelFrame pick;
    pick.name = "door";
    pick.parent = 0;
    pick.attributeFlags = kQnFramePick;
    pick.attributes = std::move(attributes);
    // The frame stands 2 along x from the model's root, which the expected pick positions below
    // count in.
    pick.local = {1, 0, 0, 2, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // A cube with a half side of 1 has a bounding sphere of radius sqrt(3), about 1.73. The reach
    // tests measure to that sphere and not to the centre.
    pick.boxMin = {-1, -1, -1};
    pick.boxMax = {1, 1, 1};
    return towntest::ModelWithFrames({pick});
}

class TownQueriesTest : public TownTest {
  protected:
    // The helpers work on the town task's state, so the task has to run before a test adds a part.
    TownQueriesTest() { StartTownTask(); }
    // A running part of id, its elements at the given x, all loaded, placed at origin.
    TownPart& AddPart(int32_t id, const std::vector<float>& xs, bool cached = true) {
        std::vector<TownElementFixture> elements;
        for (const float x : xs)
            elements.push_back({.x = x, .name = u"pick.DET", .cached = uint8_t(cached ? 1 : 0)});
        files.AddFile("town/set.dat", testsupport::TownModelSetFile(elements));
        // The pick id is 40 plus the part's id, 43 for part 3. The type 1 attribute before it and
        // the second type 2 attribute after it must both be ignored.
        files.AddFile("town/pick.DET", PickModel({{1, 5}, {2, 40 + id}, {2, 99}}));
        files.AddFile("town/pick.RCM", towntest::FloorMap());
        TownPart& part = *State().FindOrAddPart({id, {}, u"./town/set.dat"});
        ++State().areaTcbCount;
        // Loads both lists directly instead of one model a frame. It has to happen within this
        // call, because the next AddPart writes its own files to the same paths.
        for (const auto* list : {&part.CachedElements(), &part.PermanentElements()})
            for (const auto& element : *list) part.LoadElement(*element);
        // Lifts the part to z = 1, the height at which the collision queries below run.
        part.SetTransform({{}, {1, 1, 1}, {0, 0, 1}});
        return part;
    }
    const CXmPickingChecker& Picks() const {
        return *CXmRootManager::GetInstance().GetObjectManager()->PickingChecker();
    }
};

TEST_F(TownQueriesTest, APickIdIsTheFirstTypeTwoAttributeOfAPickFrame) {
    tagQNF_FRAME frame;
    // The entries are pairs of type and value: type 1 is skipped, 40 is taken and 99 comes too
    // late.
    frame.attributes = {{1, 5}, {2, 40}, {2, 99}};
    EXPECT_EQ(TownPart::GetFramePickId(&frame), -1) << "not a pick frame";
    frame.attributeFlags = kQnFramePick;
    EXPECT_EQ(TownPart::GetFramePickId(&frame), 40);
    frame.attributes = {{1, 5}};
    EXPECT_EQ(TownPart::GetFramePickId(&frame), -1);
    EXPECT_EQ(TownPart::GetFramePickId(nullptr), -1);
}

TEST_F(TownQueriesTest, NineOfTwelveVisibleElementsRegisterTheirPicksWithKeys) {
    TownPart& part = AddPart(3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    // One cache entry a frame.
    for (int frame = 0; frame < 13; ++frame) part.SelectElements(nullptr, {}, 24, 1.0f);
    ASSERT_EQ(part.VisibleCount(), 12u);
    // Each model has one pick frame, so nine picks stand for nine elements, and the other three
    // visible ones are left out.
    EXPECT_EQ(RegisterTownPartPicks(part), 9);
    ASSERT_EQ(Picks().RegistCount(), 9u);
    const CXmObjectData& first = *Picks().GetRegistObject(0);
    EXPECT_EQ(first.TargetType(), kTownPickType);
    // The key hangs on the registration, so it has to be read before ClearTownPicks.
    const auto& key = *static_cast<const TownPickKey*>(first.userData);
    EXPECT_EQ(TownPickKeysEqual(key, {3, 43}), 1);
    EXPECT_EQ(TownPickKeysEqual(key, {3, 44}), 0);
    ClearTownPicks();
    EXPECT_EQ(Picks().RegistCount(), 0u) << "the keys went with their registrations";
}

TEST_F(TownQueriesTest, APickPositionIsTheFramesWorldTranslation) {
    TownPart& part = AddPart(3, {10});
    part.SetTransform({{}, {1, 1, 1}, {100, 0, 0}});
    // The engine keeps the drawn frames' world matrices: the draw places them.
    part.SelectElements(nullptr, {}, 24, 1.0f);
    part.AnimateVisible(1.0f, 1.0f);
    tagQN_3DVECTOR position;
    ASSERT_EQ(GetTownPickPosition(3, 43, position), 1);
    // The part's 100, the element's 10 and the frame's 2 add up to 112.
    EXPECT_FLOAT_EQ(position.x, 112.0f);
    // The frame does carry 99, but as its second type 2 attribute, so no pick answers to it.
    EXPECT_EQ(GetTownPickPositionByKey({3, 99}, position), 0);
    EXPECT_EQ(GetTownPickPosition(4, 43, position), 0);
    // The player stands 4 from the centre, which leaves 4 - 1.73 = 2.27 to the sphere. That is
    // more than a reach of 1 and less than one of 2.5.
    own.position = {112, 0, 4};
    EXPECT_FALSE(IsOwnPlayerNearTownPick({3, 43}, 1.0f)) << "4 away from a sphere of radius 1.73";
    EXPECT_TRUE(IsOwnPlayerNearTownPick({3, 43}, 2.5f));
    // Without an own player the answer is false whatever the reach.
    own.present = false;
    EXPECT_FALSE(IsOwnPlayerNearTownPick({3, 43}, 100.0f));
}

TEST_F(TownQueriesTest, ASelectedFacilityOutOfReachUnplacedOrOffScreenIsReleased) {
    TownPart& part = AddPart(3, {10});
    part.SetTransform({{}, {1, 1, 1}, {100, 0, 0}});
    part.SelectElements(nullptr, {}, 24, 1.0f);
    part.AnimateVisible(1.0f, 1.0f);
    QN::g_pGlobal->screenWidth = 800;
    QN::g_pGlobal->screenHeight = 600;
    // Stands in for the world view and hands out the viewport made below, so the check looks
    // through a camera that the test can turn.
    struct SceneView : towntest::ViewPort {
        tagQN_VIEWPORT* GameSceneViewport(GameState&) override { return viewport; }
        tagQN_VIEWPORT* viewport = nullptr;
    } scene;
    scene.viewport = graphics->CreateViewport(u"camera", 1, {0, 0, 800, 600}, 1);
    scene.viewport->SetPerspectiveRH(0.785398f, 1.0f, 5000.0f);
    // Declared after scene, so it is destroyed first and never refers to a scene that is gone.
    ScopedPort<WorldViewPort> installed(&scene);
    // Each case that is not kept differs from the first in one value only, which ties the release
    // to that one reason.
    struct Case {
        const char* what;
        tagQN_3DVECTOR own;
        bool present;
        std::int32_t pickId;
        float lookY;  // the camera at y = 30 looks along y toward this
        bool kept;
    };
    // The pick frame lies at (112, 0, 0); on foot the reach is 10.
    const Case cases[] = {
        {"near and in view", {112, 0, 4}, true, 43, -100, true},
        {"out of reach", {112, 0, 20}, true, 43, -100, false},
        {"no own player", {112, 0, 4}, false, 43, -100, false},
        {"a pick the town does not have", {112, 0, 4}, true, 99, -100, false},
        {"behind the camera", {112, 0, 4}, true, 43, 100, false},
    };
    TargetSelection& selection = TargetSelection::GetInstance();
    for (const Case& c : cases) {
        own.position = c.own;
        own.present = c.present;
        scene.viewport->SetViewRH({112, 30, 0}, {112, c.lookY, 0}, {0, 0, 1});
        // The frustum has to follow the new view before the check runs, otherwise the pick would
        // be tested against the view of the case before.
        scene.viewport->UpdateViewFrustum();
        // The selection is a single shared object, so what the last case left in it is dropped
        // first.
        selection.Clear();
        selection.SelectFacility(3, c.pickId);
        ASSERT_TRUE(selection.IsFacility());
        ReleaseCheckTcb();
        EXPECT_EQ(selection.IsFacility(), c.kept) << c.what;
    }
    selection.Clear();
}

TEST_F(TownQueriesTest, CandidatesAreTheLoadedElementsTouchingTheQuery) {
    // Two cached elements at x = 0 and 100 and a permanent one at 300, so a line along the row
    // meets both lists and both parts.
    AddPart(1, {0, 100});
    AddPart(2, {300}, false);
    struct Case {
        const char* what;
        tagQN_3DLINE segment;
        std::size_t found;
    };
    // The model's sphere: radius about 0.71 around (0.5, 0.5) of each element.
    const Case lines[] = {
        {"start inside", {{0.5f, 0.5f, 1}, {50, 50, 50}, 0.1f}, 1},
        {"end inside", {{50, 50, 50}, {100.5f, 0.5f, 1}, 0.1f}, 1},
        {"passing through with both ends outside", {{-10, 0.5f, 1}, {10, 0.5f, 1}, 0.1f}, 1},
        {"passing beside", {{-10, 5, 1}, {10, 5, 1}, 0.1f}, 0},
        {"start and end equal, away", {{50, 0.5f, 1}, {50, 0.5f, 1}, 0.1f}, 0},
        {"along the whole row, a permanent one too", {{-10, 0.5f, 1}, {310, 0.5f, 1}, 0.1f}, 3},
    };
    for (const Case& c : lines) {
        std::vector<CollisionEntry*> found;
        // The result is 1 even when nothing is found. It tells that the query ran, and the list
        // tells what it met.
        EXPECT_EQ(CollectTownLineCandidates(c.segment, found), 1);
        EXPECT_EQ(found.size(), c.found) << c.what;
    }
    std::vector<CollisionEntry*> found;
    EXPECT_EQ(CollectTownSphereCandidates({{102, 0.5f, 1}, 1.0f}, found), 1);
    ASSERT_EQ(found.size(), 1u);
    // From x = 102 to the sphere's centre at 100.5 is 1.5, within the two radii of 1.0 and about
    // 0.71 together.
    EXPECT_NEAR(found[0]->distanceSq, 1.5f * 1.5f, 1e-3f);
    SetTownCollisionEnabled(0);
    // The hit from the query before is removed, so an empty list proves that the switch works.
    found.clear();
    EXPECT_EQ(CollectTownSphereCandidates({{102, 0.5f, 1}, 1.0f}, found), 1);
    EXPECT_TRUE(found.empty()) << "switched off";
    // Turned on again so that the switch does not stay off for what runs next.
    SetTownCollisionEnabled(1);
}

TEST_F(TownQueriesTest, OppositeShiftsBringThePartsBack) {
    TownPart& part = AddPart(1, {10});
    const TownElement& element = *part.CachedElements()[0];
    // Kept as a copy, because the shifts change the element's own transform.
    const tagQN_3DVECTOR before = element.WorldTransform().translation;
    ShiftTownParts({-1000, 2000, 0});
    EXPECT_EQ(element.WorldTransform().translation, (before + tagQN_3DVECTOR{-1000, 2000, 0}));
    ShiftTownParts({1000, -2000, 0});
    EXPECT_EQ(element.WorldTransform().translation, before) << "applied again";
    EXPECT_EQ(part.Transform().translation, (tagQN_3DVECTOR{0, 0, 1}));
}

// The origin's kilometre block is one the terrain leaves to the towns' stacked floors; a point kilometres
// beyond what 32 bits count is in none of them.
TEST_F(TownQueriesTest, MultiLevelAreasAreTheTerrainsExcludedBlocksAtAnyDistance) {
    GetGameState()->worldOrigin = {15659, -12270, 0};
    // 3e12 lies 3e9 kilometre blocks away, more than the 2147483647 that a signed 32-bit number
    // holds. Such rows must come out false and not wrap round into a real block.
    const struct {
        float x, y;
        bool multiLevel;
    } rows[] = {
        {500, 500, true},     {-500, 500, false},  {-500, -500, true},   {3e12f, 500, false},
        {-3e12f, 500, false}, {500, 3e12f, false}, {500, -3e12f, false}, {3e12f, -3e12f, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(IsLocalPointInMultiLevelArea(row.x, row.y), row.multiLevel) << row.x << ", " << row.y;
}

TEST_F(TownQueriesTest, WithoutTheTaskTheQueriesAnswerNothing) {
    tasks.DeleteTask(town, 0);
    // The slot would still point at the deleted task, so it is emptied as well.
    GetGameState()->tasks[GameState::SlotRendTown] = nullptr;
    std::vector<CollisionEntry*> found;
    // 0 means that there is no town to ask, in contrast to the 1 of a search that finds nothing.
    EXPECT_EQ(CollectTownSphereCandidates({{}, 10}, found), 0);
    EXPECT_EQ(CollectTownLineCandidates({{}, {1, 0, 0}, 10}, found), 0);
    ShiftTownParts({1, 0, 0});
    tagQN_3DVECTOR position;
    EXPECT_EQ(GetTownPickPosition(1, 1, position), 0);
}

}  // namespace
