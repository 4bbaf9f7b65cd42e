// The sample resource set as the running client takes it: every logon panel and every game window of both
// factions made from its layouts finds the nodes it binds, and the main menu bar's buttons open their
// windows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "client/core/GameState.h"
#include "client/gamewindow/GameWindow.h"
#include "client/logon/LogonTask.h"
#include "client/sheetwindows/MainMenuWindow.h"
#include "client/sheetwindows/WindowsManager.h"
#include "client/ui/widgets/UiButton.h"
#include "tests/support/OutputCapture.h"
#include "tests/support/SampleResources.h"
#include "tests/support/WindowKit.h"

namespace {

constexpr std::int32_t kFirstNationality = 1, kSecondNationality = 2;

class SampleWindowsTest : public testsupport::WindowKitTest {
  protected:
    SampleWindowsTest() {
        for (const auto& [path, bytes] : testsupport::SampleResourceFiles())
            files.AddFile(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }
};

TEST_F(SampleWindowsTest, EveryWindowFindsTheNodesItBinds) {
    testsupport::OutputCapture output;
    tagQN_TASK* logon = CreateLogonTask();
    ASSERT_NE(logon, nullptr);
    EXPECT_EQ(output.TakeErrors(), "") << "the logon panels";
    QN::g_pGlobal->pTask->DeleteTask(logon);
    for (const std::int32_t nationality : {kFirstNationality, kSecondNationality}) {
        ASSERT_TRUE(WindowsManager::GetInstance().LoadGameUi(nationality));
        EXPECT_EQ(output.TakeErrors(), "") << "the game windows of nationality " << nationality;
    }
}

// Each button opens the window it stands for; a second click closes it again.
TEST_F(SampleWindowsTest, TheMainMenuBarsButtonsOpenTheirWindows) {
    ASSERT_TRUE(WindowsManager::GetInstance().LoadGameUi(kFirstNationality));
    auto* menu = Registry().Find<MainMenuWindow>(MainMenuWindow::kId);
    ASSERT_NE(menu, nullptr);
    menu->Show();
    const struct {
        std::uint32_t button;
        std::int32_t window;
    } cases[] = {
        {MainMenuWindow::kCharacterButton, 254}, {MainMenuWindow::kSkillButton, 265},
        {MainMenuWindow::kJournalButton, 247},   {MainMenuWindow::kCommunityButton, 250},
        {MainMenuWindow::kBackpackButton, 242},  {MainMenuWindow::kOptionButton, 201},
        {MainMenuWindow::kLogoutButton, 245},    {MainMenuWindow::kHelpButton, 209},
    };
    for (const auto& c : cases) {
        const auto* button = dynamic_cast<const CUiButton*>(menu->FindChild(c.button));
        ASSERT_NE(button, nullptr) << "button " << c.button;
        GameWindow* window = Registry().GetWindow(c.window);
        ASSERT_NE(window, nullptr) << "window " << c.window;
        Click(*button);
        EXPECT_TRUE(window->IsShown()) << "button " << c.button << " opens window " << c.window;
        Click(*button);
        EXPECT_FALSE(window->IsShown()) << "button " << c.button << " closes window " << c.window;
    }
}

// The chat bar spans the screen; its input line ends at the screen's right edge.
TEST_F(SampleWindowsTest, TheChatBarsInputLineEndsAtTheScreensRightEdge) {
    constexpr std::int32_t kChatBar = 246;
    constexpr std::uint32_t kInputLine = 203;
    ASSERT_TRUE(WindowsManager::GetInstance().LoadGameUi(kFirstNationality));
    GameWindow* chat = Registry().GetWindow(kChatBar);
    ASSERT_NE(chat, nullptr);
    const CUiControl* line = chat->FindChild(kInputLine);
    ASSERT_NE(line, nullptr);
    chat->OnFrame();
    const UiRect input = line->GetScreenRect();
    EXPECT_EQ(input.x + input.width, kScreenWidth);
}

}  // namespace
