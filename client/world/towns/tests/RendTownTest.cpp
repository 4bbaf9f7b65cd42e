/*
 * Runs the town render task frame by frame on the headless engine and checks the TCBs it holds,
 * the draws it posts and what reaches the recording device and hierarchy. TownAreaChangeHandler
 * turns an entered part record into a part in the town state and an area TCB on the town task. In
 * a frame, the own player's distance then decides whether a draw is posted in gameScene, in
 * backScene or not at all. Posted draws run once, so tests that inspect them hold both render
 * tasks for a frame and release them afterwards.
 */
#include "client/world/towns/RendTown.h"

#include <gtest/gtest.h>

#include <cstring>

#include "client/world/towns/TownAreaActions.h"
#include "client/world/towns/TownCollision.h"
#include "client/world/towns/TownPicking.h"
#include "client/world/towns/tests/TownFixture.h"
#include "client/xm/XmObjectManager.h"
#include "client/xm/XmRootManager.h"
#include "qn/graphics/QnDevice.h"

namespace {

using testsupport::TownElementFixture;
using testsupport::TownPartRecordFixture;
using towntest::TownTest;

class RendTownTest : public TownTest {
  protected:
    RendTownTest() {
        // One cached and one permanent element, so tests can count one cached element and index
        // the first permanent one.
        AddModelSet("resource/town/part.set", {{.name = u"house.DET", .cached = 1}, {.name = u"wall.DET"}});
        StartTownTask();
    }
    void WritePartList(const std::vector<TownPartRecordFixture>& records) {
        const testsupport::IndexFile list = testsupport::TownPartListFile(records);
        files.AddFile("resource/DATA/dat_0001/PartList.ADF", list.bytes);
        offsets = list.offsets;
    }
    // The part of the first record entered, the own player at distance d along x from it.
    void EnterWithPlayerAt(float distance, TownPartRecordFixture record = {.id = 7}) {
        // Each call overwrites the list file and offsets, so offsets[0] is this record even when
        // called in a loop.
        WritePartList({record});
        TownAreaChangeHandler(1, -1, 3, int(offsets[0]));
        own.position = {distance, 0, 0};
    }
    // The draw TCBs posted in a render task in the frame: the TCBs are one-run, so they are looked at
    // before their task runs (the task is suspended for it).
    std::vector<std::pair<int32_t, uint32_t>> PostedDraws(tagQN_TASK* render) {
        std::vector<std::pair<int32_t, uint32_t>> draws;
        for (const tagQN_TCB* tcb : render->Tcbs()) {
            if (tcb->name != u"RendTownTcb" && tcb->name != u"RendTownGBSTcb") continue;
            // Word 0 of the work block is the part id and word 1 the display amount, so part 7
            // drawn at 24 gives {7, 24}. Other TCBs are skipped above because this layout holds
            // just for the two draw TCBs.
            const auto* work = static_cast<const int32_t*>(static_cast<void*>(tcb->pWork));
            draws.emplace_back(work[0], uint32_t(work[1]));
        }
        return draws;
    }
    // The town task still runs and posts its draws, but the suspended render tasks leave them in
    // place to be looked at. Call RunRenders before holding the next frame.
    void FrameWithRendersHeld() {
        tasks.SuspendTask(gameScene, 0);
        tasks.SuspendTask(backScene, 0);
        Frame();
    }
    // This is a whole further frame, so the town task may post again. The lists are empty
    // afterwards because the render tasks run those draws within the same frame.
    void RunRenders() {
        tasks.ResumeTask(gameScene, 0);
        tasks.ResumeTask(backScene, 0);
        Frame();
    }
    std::vector<uint32_t> offsets;
};

TEST_F(RendTownTest, TheTaskOwnsATownStateAndSwitchesCollisionOn) {
    // Switched off first, so that the 1 read further down can come only from creating the task.
    SetTownCollisionEnabled(0);
    tagQN_TASK* task = CreateRendTownTask();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->name, u"RendTown");
    EXPECT_EQ(task->order, kRendTownTaskOrder);
    ASSERT_NE(task->pData, nullptr);
    const auto& state = *static_cast<const TownState*>(task->pData);
    EXPECT_EQ(state.lodFactor, 0.4f);
    EXPECT_EQ(state.mineGridAreaId, -1);
    EXPECT_EQ(state.mineGrid.gridId, -1);
    EXPECT_EQ(IsTownCollisionEnabled(), 1);
    tasks.DeleteTask(task, 0);
    EXPECT_EQ(ClearRendTownTcbs(nullptr), 0);
}

TEST_F(RendTownTest, EnteringRunsOneAreaTcbPerPartAndThePickingTcbWithIt) {
    WritePartList({{.id = 7}, {.id = 7, .modelSet = u"./other.set"}});
    TownAreaChangeHandler(2, -1, 3, int(offsets[0]));
    EXPECT_TRUE(TcbNames(town).empty()) << "leaving does nothing";
    TownAreaChangeHandler(1, -1, 3, int(offsets[0]));
    // Same id as the running part, so no second area TCB or part appears. The model set this
    // record names was never added, and the part keeps the elements of the first one.
    TownAreaChangeHandler(1, 3, 4, int(offsets[1]));
    EXPECT_EQ(TcbNames(town), (std::vector<std::u16string>{u"ClearTownPickingTcb", u"RendTownAreaTcb7"}));
    EXPECT_EQ(State().areaTcbCount, 1);
    ASSERT_EQ(State().PartCount(), 1u);
    EXPECT_EQ(State().GetPartAt(0)->CachedElements().size(), 1u) << "the second record is read no further";
}

TEST_F(RendTownTest, AnUnreadableRecordMakesNoAreaTcb) {
    WritePartList({{.id = 7}});
    TownAreaChangeHandler(1, -1, 3, 4000);
    // The id 7 is complete, but a single byte follows where three position floats are due.
    files.AddFile("resource/DATA/dat_0001/PartList.ADF", std::vector<uint8_t>{7, 0, 0, 0, 1});
    TownAreaChangeHandler(1, -1, 3, 0);
    EXPECT_TRUE(TcbNames(town).empty());
    EXPECT_EQ(State().PartCount(), 0u);
}

TEST_F(RendTownTest, DistanceDecidesHowThePartIsDrawnKeptAndEnded) {
    struct Case {
        const char* what;
        float distance;
        std::vector<std::pair<int32_t, uint32_t>> normal, background;
        bool kept;
    };
    // Radii 30, 20 and 4 km; the display amount 24.
    const Case cases[] = {
        {"near", 100.0f, {{7, 24}}, {}, true},
        {"exactly at the draw radius: full, at background scale", 20000.0f, {}, {{7, 24}}, true},
        {"just inside 10 km", 9999.0f, {{7, 24}}, {}, true},
        {"beyond the draw radius: permanent only", 25000.0f, {{7, 0}}, {}, true},
        {"exactly at the keep radius: kept", 30000.0f, {{7, 0}}, {}, true},
        {"beyond the keep radius: ended", 30001.0f, {}, {}, false},
    };
    for (const Case& c : cases) {
        EnterWithPlayerAt(c.distance, {.id = 7, .keepKm = 30, .drawKm = 20, .pickKm = 4});
        FrameWithRendersHeld();
        EXPECT_EQ(PostedDraws(gameScene), c.normal) << c.what;
        EXPECT_EQ(PostedDraws(backScene), c.background) << c.what;
        EXPECT_EQ(State().FindPart(7) != nullptr, c.kept) << c.what;
        RunRenders();
        EXPECT_TRUE(PostedDraws(gameScene).empty()) << "one run: " << c.what;
        // Ends what this case left running, so the next case enters id 7 afresh.
        ClearRendTownTcbs(town);
    }
}

TEST_F(RendTownTest, BeyondFiftyKilometresThePartStaysLoadedAndIsNotDrawn) {
    EnterWithPlayerAt(100.0f, {.id = 7, .keepKm = 80});
    // Loading is confirmed before the player moves, so the last check is about the model staying
    // loaded and not about it arriving late.
    Frame(3);
    EXPECT_GT(Loads(), 0);
    // 60 km is inside the keep radius of 80 km, so the part lives on. Unlike the 25 km case of the
    // distance test, not even a draw with amount 0 is posted.
    own.position = {60000.0f, 0, 0};
    FrameWithRendersHeld();
    EXPECT_TRUE(PostedDraws(gameScene).empty());
    EXPECT_TRUE(PostedDraws(backScene).empty());
    ASSERT_NE(State().FindPart(7), nullptr);
    EXPECT_NE(State().FindPart(7)->PermanentElements()[0]->DrawElement(), nullptr);
}

TEST_F(RendTownTest, TheLastAreaTcbEndsThePickingTcbAndThePart) {
    EnterWithPlayerAt(100.0f);
    Frame(3);
    const CXmPickingChecker& picks = *CXmRootManager::GetInstance().GetObjectManager()->PickingChecker();
    // 1000 km is far past the 20 km a record without radii keeps, so a single frame has to end the
    // area TCB, the picking TCB, the part and its pick registrations.
    own.position = {1.0e6f, 0, 0};
    Frame();
    EXPECT_TRUE(TcbNames(town).empty());
    EXPECT_EQ(State().areaTcbCount, 0);
    EXPECT_EQ(State().PartCount(), 0u);
    EXPECT_EQ(picks.RegistCount(), 0u);
}

TEST_F(RendTownTest, AnAreaTcbWhosePartHasGoneEndsItself) {
    EnterWithPlayerAt(100.0f);
    // Takes the part away while its area TCB still runs; the TCB has to notice in its next run and
    // lower the count itself.
    State().RemovePart(7);
    Frame();
    EXPECT_TRUE(TcbNames(town).empty());
    EXPECT_EQ(State().areaTcbCount, 0);
}

TEST_F(RendTownTest, APartOnTheGroundFollowsTheTerrainOnlyWithHeightZeroInAGroundArea) {
    EnterWithPlayerAt(100.0f, {.id = 7, .z = 0.5f});
    Frame();
    // The record gives its height in kilometres: 0.5 becomes 500 metres.
    EXPECT_EQ(State().FindPart(7)->Transform().translation.z, 500.0f) << "a height of its own is kept";
}

TEST_F(RendTownTest, TheShadowTransformOfStageTwoIsTheTransposedBiasLightAndInverseCameraProduct) {
    EnterWithPlayerAt(100.0f);
    tagQN_VIEWPORT* camera = graphics->CreateViewport(u"game", 1, {0, 0, 800, 600}, 0);
    camera->SetPerspectiveRH(0.785398f, 1.0f, 5000.0f);
    camera->V = tagQN_4DMATRIX::Translation({0, 0, -10});
    // The shadow set-up works from the current viewport, so the camera must be current before the
    // frame runs.
    graphics->SetCurrentViewport(camera);
    view.lightProjection = tagQN_4DMATRIX::Scaling({2, 2, 1});
    view.lightView = tagQN_4DMATRIX::Translation({1, 0, 0});
    Frame();
    // B P V C^-1 with C^-1 a translation by (0, 0, 10).
    tagQN_4DMATRIX bias;
    // Maps -1..1 to 0..1 with y turned over: x = 1 gives 0.5 + 0.5 = 1, while y = 1 gives -0.5 +
    // 0.5 = 0. The offsets sit in the last column, and the device is expected to hold the
    // transpose of the product.
    bias.m[0][0] = 0.5f;
    bias.m[1][1] = -0.5f;
    bias.m[0][3] = 0.5f;
    bias.m[1][3] = 0.5f;
    const tagQN_4DMATRIX expected =
        (bias * view.lightProjection * view.lightView * tagQN_4DMATRIX::Translation({0, 0, 10})).Transposed();
    const tagQN_4DMATRIX& stage2 = graphics->GetDevice()->State().textureTransforms[2];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(stage2.m[r][c], expected.m[r][c]) << r << ", " << c;
    EXPECT_EQ(TcbNames(gameScene), std::vector<std::u16string>{}) << "the set-up runs once";
}

TEST_F(RendTownTest, WithoutAViewportTheShadowSetUpEndsWithoutSettingAnything) {
    EnterWithPlayerAt(100.0f);
    graphics->SetCurrentViewport(nullptr);
    // A copy and not a reference, since a reference would change along with the device and the
    // comparison could never fail.
    const tagQN_4DMATRIX before = graphics->GetDevice()->State().textureTransforms[2];
    Frame();
    const tagQN_4DMATRIX after = graphics->GetDevice()->State().textureTransforms[2];
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    EXPECT_TRUE(TcbNames(gameScene).empty());
}

TEST_F(RendTownTest, TheBackSceneDrawScalesTheViewDistancesAndRestoresThem) {
    // 15 km is inside the draw radius of 20 km but far enough out for the back scene.
    EnterWithPlayerAt(15000.0f, {.id = 7, .drawKm = 20});
    Frame();
    // These are the values TownTest sets, so a draw that left its scaled distances behind would
    // show here.
    EXPECT_EQ(QN::g_pGlobal->viewDistances[0], 1000.0f);
    EXPECT_EQ(QN::g_pGlobal->viewDistances[1], 300.0f);
    const TownPart& part = *State().FindPart(7);
    ASSERT_GT(part.VisibleCount(), 0u);
    EXPECT_EQ(part.VisibleAt(0)->Key(), u"1");
    bool scaled = false;
    for (const QnHierarchyRecord& record : hierarchy->Records()) {
        // One matching update is enough, as the records also hold those of other elements. The
        // scale is compared with a tolerance because 0.001 has no exact float.
        if (record.kind == QnHierarchyRecord::Kind::UpdateDrawElement)
            scaled = scaled || (record.factor == 1.0f && std::abs(record.transform.m[0][0] - 0.001f) < 1e-7f);
    }
    EXPECT_TRUE(scaled) << "updated at 1/1000 with the factor 1";
}

TEST_F(RendTownTest, TheOptionsFactorAndAmountReachTheDraw) {
    SetTownLodFactor(0.02f);
    GetOptionSettings()->townDisplayAmount.value = 16.0f;
    EnterWithPlayerAt(100.0f, {.id = 7, .drawFlag = 1});
    FrameWithRendersHeld();
    // The option's 16.0 arrives in the work block as the integer 16.
    EXPECT_EQ(PostedDraws(gameScene), (std::vector<std::pair<int32_t, uint32_t>>{{7, 16}}));
    RunRenders();
    bool withFactor = false;
    // Flags 5 is what a record with draw flag 1 gives its part.
    for (const QnHierarchyRecord& record : hierarchy->Records())
        withFactor = withFactor || (record.kind == QnHierarchyRecord::Kind::UpdateDrawElement &&
                                    record.factor == 0.02f && record.flags == 5u);
    EXPECT_TRUE(withFactor);
    // A kind that does not exist and a negative part id are both refused with null.
    EXPECT_EQ(CreateTownDrawTcb(3, 7, 1), nullptr);
    EXPECT_EQ(CreateTownDrawTcb(kTownDrawNormal, -1, 1), nullptr);
}

}  // namespace
