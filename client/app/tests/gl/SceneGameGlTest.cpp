// The game scene drawn through the OpenGL back end on the window test kit, from the sample set: run under a
// virtual X server (the test registration starts one). The game's windows are made from the creation table
// and the world view started as the game login does, the window-render task as the logon scene makes it,
// and the scene starts once the game server has accepted the player; the 3D maps then get their shared
// render target. The main menu bar stands at the screen's top left in its face's colour (faded behind the
// map opened last), and the space zone map's picture shows the target cleared to the 3D map's clear colour.
#include <gtest/gtest.h>

#include "client/app/MapWindowTcbs.h"
#include "client/app/SceneGame.h"
#include "client/core/GameSceneObject.h"
#include "client/core/GameState.h"
#include "client/core/OptionSettings.h"
#include "client/player/PlayerObject.h"
#include "client/session/ComTask.h"
#include "client/session/WorldView.h"
#include "client/sheetwindows/MainMenuWindow.h"
#include "client/sheetwindows/Map3DRenderer.h"
#include "client/sheetwindows/MapWindows.h"
#include "client/ui/UiImage.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"
#include "tests/support/MapDataFiles.h"
#include "tests/support/SampleGameScene.h"
#include "tests/support/WindowKitGl.h"

namespace {

constexpr uint32_t kWidth = 640, kHeight = 480;
constexpr std::int16_t kMapLeft = 300, kMapTop = 160;

// The colour drawn over black at the fade (percent).
std::uint32_t Faded(std::uint32_t colour, std::uint16_t fade) {
    std::uint32_t seen = 0xFF000000;
    for (int shift : {16, 8, 0}) seen |= ((colour >> shift & 0xFF) * (100u - fade) / 100u) << shift;
    return seen;
}

// The colour as the 3D maps' target keeps it (one bit of alpha, five of each colour), drawn over black.
std::uint32_t InTargetFormat(std::uint32_t colour) {
    if ((colour >> 24) < 0x80) return 0xFF000000;
    std::uint32_t seen = 0xFF000000;
    for (int shift : {16, 8, 0}) {
        const std::uint32_t c = colour >> shift & 0xF8;
        seen |= (c | c >> 5) << shift;
    }
    return seen;
}

class SceneGameGlTest : public testsupport::WindowKitGlTest {
  protected:
    SceneGameGlTest() : WindowKitGlTest(u"SceneGameGlTest", kWidth, kHeight) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(WindowKitGlTest::SetUp());
        paths.SetPath(QnPathSlot::StateBlock, u"STATE", -1);
        ASSERT_NO_FATAL_FAILURE(kit->LoadSampleUi());
        kit->Registry().CreateWindows();
        kit->Registry().ResetWindows();
        GameState& state = *GetGameState();
        CQnTask& tasks = *QN::g_pGlobal->pTask;
        state.tasks[GameState::SlotMain] = tasks.CreateTask(u"Main", 0, 0, 0, 0, nullptr, nullptr);
        state.tasks[GameState::SlotCom] = CreateComTask(u"Com", 2);
        tasks.SuspendTask(state.tasks[GameState::SlotCom]);
        state.tasks[GameState::SlotRendWin] = CreateRendWinTask(u"RendWin", 0x5000000);
        // Far off the zone map's picture, so that its middle shows the clear colour only.
        own.pose.translation = {1.0e7f, 1.0e7f, 0.0f};
        state.SetOwnPlayer(&own);
        state.GameSessionPhase = 2;
        // The player switched the welcome notice off, which would stand in front of the map.
        GetOptionSettings()->showWelcomeWindow = 0;
    }
    void TearDown() override {
        GameState& state = *GetGameState();
        state.SetOwnPlayer(nullptr);
        QN::g_pGlobal->pTask->DeleteAllTask();
        for (tagQN_TASK*& task : state.tasks) task = nullptr;
        state.GameSessionPhase = 0;
        WindowKitGlTest::TearDown();
    }
    void Frame() { QN::g_pGlobal->pTask->ExecuteAllTask(); }

    PlayerObject own;
};

TEST_F(SceneGameGlTest, TheMainMenuBarStandsAtTheTopLeftAndTheSpaceZoneMapShowsTheTargetsClearColour) {
    tagQN_TCB* scene = CreateSceneGameTcb();
    ASSERT_NE(scene, nullptr);
    scene->routine = SceneGameStartTcb;
    static_cast<GameSceneObject*>(scene->pWork)->ready = 1;
    // What the game login does once the windows are made.
    ASSERT_NE(CreateInit3DMapWindowTcb(), nullptr);
    StartWorldView();
    auto* map = kit->Registry().Find<MapViewWindow264>(MapViewWindow::kSpaceZoneMap);
    ASSERT_NE(map, nullptr);
    map->SetPosition(kMapLeft, kMapTop);
    // The zone's map as the area map information brings it, opened by the player.
    map->ApplyMapRecord(testsupport::SpaceZoneMapRecord());
    map->SetCurrentId(43);
    map->Show();
    ASSERT_TRUE(map->IsShown());
    Frame();
    Frame();
    ASSERT_EQ(scene->routine, &SceneGameWaitTcb);
    ASSERT_NE(GetMapRenderTarget().sprite, -1);

    const QnImage image = DrawFrame();
    auto* menu = kit->Registry().Find<MainMenuWindow>(MainMenuWindow::kId);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->IsShown());
    const UiRect bar = menu->GetScreenRect();
    EXPECT_EQ(bar.x, 0);
    EXPECT_EQ(bar.y, 0);
    // The map opened last is in front: the bar behind it is drawn faded.
    const std::uint32_t barSeen = Faded(testsupport::kSampleMainMenuColour, kit->Manager().GetInactiveFade());
    Expect(image, 1, 1, barSeen, "the bar's top left corner");
    Expect(image, testsupport::kSampleMainMenuWidth - 2, testsupport::kSampleMainMenuHeight - 2, barSeen,
           "the bar's bottom right corner");
    Expect(image, testsupport::kSampleMainMenuWidth + 2, 2, 0xFF000000, "beside the bar");

    const UiRect picture = map->Picture()->GetScreenRect();
    const std::uint32_t clear = InTargetFormat(Map3DRenderer::kClearColour);
    Expect(image, picture.x + picture.width / 2, picture.y + picture.height / 2, clear,
           "the picture's middle");
    Expect(image, picture.x + 10, picture.y + picture.height - 10, clear, "the picture's corner");
    Expect(image, picture.x - 4, picture.y + 20, testsupport::kSampleWindowColour,
           "the window's face left of the picture");
}

}  // namespace
