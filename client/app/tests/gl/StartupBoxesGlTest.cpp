// The client's own boxes outside its game windows, on a virtual X server: each is drawn by the dialogs'
// painter, so its text reads back as the dialogs' font draws it (Japanese texts included).
#include <gtest/gtest.h>

#include <memory>

#include "client/app/AppEntry.h"
#include "client/core/SupportTexts.h"
#include "platform/window/AppWindow.h"
#include "platform/window/WindowMessages.h"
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
