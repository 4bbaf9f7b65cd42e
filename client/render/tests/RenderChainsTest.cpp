/*
 * Checks the render chains: tasks whose TCBs clear, begin, draw and end the parts of a frame. The
 * fixture builds the tasks, a test runs frames through the scheduler, and the recording back end
 * keeps the device calls, which Trace turns into short texts for comparison. Chain reads the same
 * tasks without running them, as pairs of name and order. Tasks, tests and the tested functions
 * share the global game state, so the own player set there has to be taken back before it is
 * destroyed. Calls recorded during setup or loading must be cleared before the frame that is
 * compared.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "client/gamewindow/RadarWindow.h"
#include "client/player/PlayerObject.h"
#include "client/render/Backgrounds.h"
#include "client/render/CameraTask.h"
#include "client/render/DebugOverlay.h"
#include "client/render/Radar.h"
#include "client/render/RenderChains.h"
#include "client/render/tests/RenderFixture.h"
#include "tests/support/RadarWindows.h"

namespace {

using Tcbs = std::vector<std::pair<std::u16string, uint32_t>>;

constexpr uint32_t kSpaceArea = 45;

// The game scene's render tasks as the Main routine and the game scene make them.
class RenderChainsTest : public rendertest::RenderTest {
  protected:
    // The creation order is not the running order; the order number decides. Present is made
    // third, yet its 0xFF000000 puts it at the end of the frame, while RendClear with 0x2000000
    // comes ahead of the scenes. Each pointer also goes into its slot, since Chain and the tests
    // reach the tasks through the game state.
    RenderChainsTest() {
        GameState& state = *GetGameState();
        rendertest::AddBackgroundFiles(files);
        files.AddFile("OBJECT/Terrain/CAMERACOLOR.DET", rendertest::TriangleModel());
        state.SetOwnPlayer(&own);
        state.tasks[GameState::SlotCamera] =
            tasks.CreateTask(u"Camera", 0, 0x60000, 0, 0, InitCameraTask, nullptr);
        state.tasks[GameState::SlotRendDbg] = CreateDebugOverlayTask(u"RendDbg", 0xFD000000);
        // Held back for all the tests, so the expected traces have no Begin and End for this
        // chain. Chain can still list its TCBs, because suspending does not remove them.
        tasks.SuspendTask(state.tasks[GameState::SlotRendDbg]);
        state.tasks[GameState::SlotPresent] =
            tasks.CreateTask(u"Present", 0, 0xFF000000, 0, 0, InitPresentTask, nullptr);
        tagQN_TASK* clear = tasks.CreateTask(u"RendClear", 0, 0x2000000, 0, 0, nullptr, nullptr);
        // The task has no init function, so its one TCB is added by hand.
        clear->CreateTcb(u"RendClearTcb", RendClearTcb, 0, 0, 0, nullptr, nullptr);
        state.tasks[GameState::SlotRendClear] = clear;
        state.tasks[GameState::SlotRend2D] = CreateRend2DTask();
        state.tasks[GameState::SlotRend3DFx] = CreateRend3DFxTask();
        state.tasks[GameState::SlotRend3DGs] =
            tasks.CreateTask(u"Rend3DGs", 0, 0x3000000, 0, 0, InitRend3DGsTask, nullptr);
        state.tasks[GameState::SlotRend3DGbs] =
            tasks.CreateTask(u"Rend3DGbs", 0, 0x2500000, 0, 0, InitRend3DGbsTask, nullptr);
        state.tasks[GameState::SlotRend3DBs] =
            tasks.CreateTask(u"Rend3DBs", 0, 0x2001000, 0, 0, InitRend3DBsTask, EndRend3DBsTask);
        state.tasks[GameState::SlotRend3DRadar] =
            tasks.CreateTask(u"Rend3DRadar", 0, 0x3000010, 0, 0, InitRend3DRadarTask, EndRend3DRadarTask);
        // Only the whole-frame test resumes the radar; in the others no radar target appears in
        // the trace.
        tasks.SuspendTask(state.tasks[GameState::SlotRend3DRadar]);
    }
    // The member own is destroyed right after this body, but the game state lives until the base
    // destructor runs. Without this reset it would hold a dangling player pointer in between.
    ~RenderChainsTest() override { GetGameState()->SetOwnPlayer(nullptr); }

    // Copies name and order in the list's own sequence. Comparing the whole vector therefore fails
    // on a missing, an extra or a misplaced TCB alike. The slot must hold a task.
    Tcbs Chain(GameState::TaskSlot slot) const {
        Tcbs chain;
        for (const tagQN_TCB* tcb : GetGameState()->tasks[slot]->Tcbs())
            chain.emplace_back(tcb->name, tcb->order);
        return chain;
    }
    // The device calls that show the frame's order, one text each.
    std::vector<std::string> Trace() const {
        // Only calls since the last recorder->calls.clear() are covered, and kinds not named in
        // the switch are dropped, so a change to other device calls leaves the expected texts
        // alone.
        std::vector<std::string> trace;
        for (const QnDeviceCall& call : recorder->calls) {
            char text[64];
            switch (call.kind) {
                case QnDeviceCallKind::Clear:
                    // The second argument holds the clear flags: 1 is the colour target and 2 the
                    // depth buffer, so "Clear 3" clears both and "Clear 2" depth alone.
                    std::snprintf(text, sizeof text, "Clear %u %08X", call.args[1], call.args[2]);
                    break;
                case QnDeviceCallKind::BeginScene:
                    std::snprintf(text, sizeof text, "Begin");
                    break;
                case QnDeviceCallKind::EndScene:
                    std::snprintf(text, sizeof text, "End");
                    break;
                case QnDeviceCallKind::SetRenderTarget:
                    // A null object means the back buffer; a texture's surface counts as the
                    // radar, the one other target these tests use.
                    std::snprintf(text, sizeof text, "Target %s", call.object ? "radar" : "screen");
                    break;
                case QnDeviceCallKind::DrawIndexedPrimitive:
                    std::snprintf(text, sizeof text, "Draw");
                    break;
                case QnDeviceCallKind::DrawPrimitive:
                    std::snprintf(text, sizeof text, "Points %u", call.args[2]);
                    break;
                case QnDeviceCallKind::Present:
                    std::snprintf(text, sizeof text, "Present");
                    break;
                case QnDeviceCallKind::SetRenderState:
                    // This continue belongs to the for loop, not the switch: it skips the
                    // emplace_back below, so that other render states leave no stale text in the
                    // trace.
                    if (call.args[0] != D3DRS_FOGENABLE) continue;
                    std::snprintf(text, sizeof text, "Fog %u", call.args[1]);
                    break;
                default:
                    continue;
            }
            trace.emplace_back(text);
        }
        return trace;
    }
    PlayerObject own;
};

// Runs no frame: the init functions must have filled the chains by the time CreateTask returns.
TEST_F(RenderChainsTest, EachChainHoldsItsFixedTcbsInOrder) {
    EXPECT_EQ(Chain(GameState::SlotRend2D), (Tcbs{{u"ClearViewportZBufferTcb", 4},
                                                  {u"SetViewportTcb", 6},
                                                  {u"RendBeginTcb", 16},
                                                  {u"InitRend2DTcb", 0x20000050},
                                                  {u"Rend2DFxTcb", 0x20000060},
                                                  {u"RendWindow", 0x20000300},
                                                  {u"RendImeUI", 0x20000350},
                                                  {u"RendToolTip", 0x20000400},
                                                  {u"RendCursor", 0x20000600},
                                                  {u"Flush2DTcb", 0xF0000000},
                                                  {u"RendEndTcb", 0xFFFFFFF0}}));
    // ResetStateBlock sits one above the flush at 0xF0000000, so it runs once the queued elements
    // are drawn and still before the scene ends.
    EXPECT_EQ(Chain(GameState::SlotRend3DBs), (Tcbs{{u"Clear", 4},
                                                    {u"SetViewport", 6},
                                                    {u"RendBegin", 16},
                                                    {u"RendFlushDet", 0xF0000000},
                                                    {u"ResetStateBlock", 0xF0000001},
                                                    {u"RendEnd", 0xFFFFFFF0}}));
    EXPECT_EQ(Chain(GameState::SlotRend3DGs), (Tcbs{{u"Clear", 4},
                                                    {u"SetViewport", 6},
                                                    {u"RendBegin", 16},
                                                    {u"RendFlushDet", 0xF0000000},
                                                    {u"RendEndTcb", 0xFFFFFFF0}}));
    EXPECT_EQ(Chain(GameState::SlotRend3DFx),
              (Tcbs{{u"RendBegin", 16}, {u"Rend3DFx", 0xF0000000}, {u"RendEnd", 0xFFFFFFF0}}));
    EXPECT_EQ(
        Chain(GameState::SlotRendDbg),
        (Tcbs{{u"RendBegin", 16}, {u"RendFps", 256}, {u"Flush2D", 0xF0000000}, {u"RendEnd", 0xFFFFFFF0}}));
    EXPECT_EQ(Chain(GameState::SlotPresent), (Tcbs{{u"Flip", 0xFFFFFFFF}}));
    const GameState& state = *GetGameState();
    ASSERT_NE(state.screenSpacePair, nullptr);
    EXPECT_EQ(state.screenSpacePair->tasks[0]->name, u"EarthScreenSpace");
    EXPECT_EQ(state.screenSpacePair->tasks[1]->name, u"ScreenSpace");
    // The earth half starts suspended; a ground area has to select it.
    EXPECT_TRUE(state.screenSpacePair->tasks[0]->suspended);
}

TEST_F(RenderChainsTest, AGameSceneFrameRunsTheChainsInOrder) {
    GameState& state = *GetGameState();
    state.areaNumber = kSpaceArea;
    // Entry 1 is ScreenSpace, the half that belongs to the space area set above.
    state.screenSpacePair->Select(1);
    testsupport::MadeRadarWindow made(files);
    RadarWindow* radar = made.Get();
    radar->Show();
    rendertest::WearVehicle();
    CreateRadarTcbs();
    tasks.ResumeTask(state.tasks[GameState::SlotRend3DRadar]);
    ASSERT_NE(CreateFSFilterTcb(), nullptr);
    Frame(4);  // the four space elements, one a frame
    // Drops the calls of the four loading frames, in which the scene was still incomplete, so the
    // trace holds exactly one full frame.
    recorder->calls.clear();
    Frame();
    // clang-format off
    EXPECT_EQ(Trace(), (std::vector<std::string>{
        "Clear 3 00FFFFFF",                                  // RendClear
        "Clear 3 00FFFFFF", "Begin", "Draw", "Draw",         // the back scene: stars and sun, flushed at 0x800,
        "Clear 2 FFFFFFFF", "Draw", "Draw", "End",           // a depth clear, then earth and moon
        "Clear 2 FFFFFFFF", "Begin", "End",                  // the game back scene
        "Clear 2 FFFFFFFF", "Begin", "End",                  // the game scene
        "Begin", "Fog 0", "Draw", "End",                     // the effects, then the colour filter
        "Target radar", "Clear 3 FF000000", "Begin", "End",  // the radar: no players, no points
        "Target screen",
        "Clear 2 FF000000", "Begin",                         // 2D: the radar's picture, drawn
        "Fog 0", "Fog 0", "End",                             // under its state block
        "Present"}));
    // clang-format on
}

// The background's order 0x20000250 lies between Rend2DFxTcb at 0x20000060 and RendWindow at
// 0x20000300, so its clear wipes the 2D effects' layer but not the windows.
TEST_F(RenderChainsTest, TheLogonBackgroundClearsBehindTheWindowsUntilTheGameStarts) {
    tagQN_TCB* background = CreateLoginBackgroundTcb();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->order, 0x20000250u);
    recorder->calls.clear();
    tagQN_TASK* twoD = GetGameState()->tasks[GameState::SlotRend2D];
    for (tagQN_TASK* task : tasks.Tasks()) {
        // With the other tasks suspended the trace holds the 2D chain alone: its depth clear, the
        // begin, the background's full clear inside the scene, and the end.
        if (task != twoD) tasks.SuspendTask(task);
    }
    Frame();
    EXPECT_EQ(Trace(), (std::vector<std::string>{"Clear 2 FF000000", "Begin", "Clear 3 00FFFFFF", "End"}));
    DeleteLoginBackgroundTcb();
    // No frame runs in between, so the deletion has to be visible to the search at once.
    EXPECT_EQ(tasks.SearchTcb(twoD, u"RendLoginBackGroundTcb"), nullptr);
}

TEST_F(RenderChainsTest, AChainWhoseEndDidNotRunIsClosedByTheNextBegin) {
    tagQN_TASK* chain = GetGameState()->tasks[GameState::SlotRend3DGs];
    // Takes away the chain's only EndScene, leaving its scene open when the next chain begins.
    chain->DeleteTcb(tasks.SearchTcb(chain, u"RendEndTcb"));
    recorder->calls.clear();
    Frame();
    int open = 0;
    for (const std::string& step : Trace()) {
        if (step == "Begin") {
            // The count must be 0 at each Begin. Had the next chain begun without closing the
            // scene first, the count would be 1 here and the check would fail.
            EXPECT_EQ(open++, 0) << "a begin inside an open scene";
        }
        if (step == "End") --open;
    }
    EXPECT_EQ(open, 0);
}

TEST_F(RenderChainsTest, TheFilterExistsOnceAndGoesWithItsElement) {
    tagQN_TCB* filter = CreateFSFilterTcb();
    ASSERT_NE(filter, nullptr);
    // One above Rend3DFx at 0xF0000000 and below RendEnd, so the filter covers the finished
    // effects inside the same scene.
    EXPECT_EQ(filter->order, 0xF0000001u);
    EXPECT_EQ(CreateFSFilterTcb(), nullptr) << "a second filter is refused";
    // Counted while the filter exists; its element is still registered after the delete and goes
    // only in the next frame, which is why Frame comes before the comparison.
    const size_t elements = hierarchy->RegisteredFrames().size();
    EXPECT_EQ(DeleteFSFilterTcb(), 1);
    EXPECT_EQ(DeleteFSFilterTcb(), 0) << "none left";
    Frame();
    EXPECT_LT(hierarchy->RegisteredFrames().size(), elements) << "the element went with the filter";
    ASSERT_NE(CreateFSFilterTcb(), nullptr) << "one can be made again";

    GameState& state = *GetGameState();
    tasks.DeleteTask(state.tasks[GameState::SlotRend3DFx]);
    // The slot is a plain pointer. It is cleared along with the task so that the two functions
    // find no chain instead of a deleted one.
    state.tasks[GameState::SlotRend3DFx] = nullptr;
    EXPECT_EQ(CreateFSFilterTcb(), nullptr) << "no effects chain";
    EXPECT_EQ(DeleteFSFilterTcb(), 0);
}

}  // namespace
