// The client's own boxes outside its game windows, on a virtual X server: each is drawn by the dialogs'
// painter, so its text reads back as the dialogs' font draws it (Japanese texts included).
#include <gtest/gtest.h>

#include <memory>

#include "client/app/AppEntry.h"
#include "client/core/SupportTexts.h"
#include "platform/window/AppWindow.h"
#include "platform/window/WindowMessages.h"
#include "platform/window/desktop/SdlWindow.h"
#include "platform/window/desktop/WindowFactory.h"
#include "qn/QnGlobal.h"
#include "tests/support/DesktopBoxes.h"
#include "tests/support/OutputCapture.h"

namespace {

// The engine's settings block with the client's desktop window in it, while the case runs.
class ClientBoxes : public ::testing::Test {
  protected:
    ClientBoxes() : saved_(QN::g_pGlobal) {
        QN::g_pGlobal = &block_;
        block_.pWindow = window.get();
    }
    ~ClientBoxes() override { QN::g_pGlobal = saved_; }

    std::unique_ptr<platform::AppWindow> window = platform::CreateAppWindow(true);

  private:
    tagQN_GLOBAL block_;
    tagQN_GLOBAL* saved_;
};

TEST_F(ClientBoxes, TheMissingSettingsBoxIsDrawnInTheDialogsFont) {
    ASSERT_TRUE(window->HasDisplay()) << "no desktop window";
    const auto boxes = testsupport::ShowOnTheDesktop(
        [] { EXPECT_EQ(AppMessageBox(u"Config file is not found.", u"Error", 0), platform::IDOK); },
        platform::IDOK);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, u"Error");
    EXPECT_EQ(boxes[0].text, u"Config file is not found.");
    EXPECT_EQ(testsupport::TextPixelsDiffering(boxes[0]), 0);
}

// Once the game window is open the client's box belongs to it: the box's window is marked transient for
// the game window's, so the desktop keeps it above that window.
TEST_F(ClientBoxes, ABoxShownWhileTheGameWindowIsOpenBelongsToIt) {
    ASSERT_TRUE(window->HasDisplay()) << "no desktop window";
    const platform::WindowClass windowClass{u"KQClient", 0,
                                            [](platform::AppWindow*, std::uint32_t, std::uintptr_t,
                                               std::intptr_t) -> std::intptr_t { return 0; }};
    ASSERT_TRUE(window->Create(windowClass, u"KQClient", 0, 320, 240));
    const unsigned long gameWindow =
        testsupport::X11WindowOf(static_cast<platform::SdlWindow&>(*window).NativeWindow());
    ASSERT_NE(gameWindow, 0u);
    const auto boxes = testsupport::ShowOnTheDesktop(
        [] { EXPECT_EQ(AppMessageBox(u"Config file is not found.", u"Error", 0), platform::IDOK); },
        platform::IDOK);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].transientFor, gameWindow);
    window->Destroy();
}

TEST_F(ClientBoxes, ASecondClientSaysSoOnTheStandardErrorAndInABox) {
    ASSERT_TRUE(window->HasDisplay()) << "no desktop window";
    testsupport::OutputCapture output;
    const auto boxes =
        testsupport::ShowOnTheDesktop([this] { ReportAlreadyRunning(*window); }, platform::IDOK);
    EXPECT_EQ(output.TakeErrors(), "KQClient is already running for this user; this start ends.\n");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, u"Error");
    EXPECT_EQ(boxes[0].text, u"同時に起動することはできません。\r\n処理を中断します。");
    EXPECT_EQ(testsupport::TextPixelsDiffering(boxes[0]), 0);
}

}  // namespace
