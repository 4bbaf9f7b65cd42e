// The group conversation (251) of the sample set drawn through the OpenGL back end on the window test kit,
// under a virtual X server (the test registration starts one): a line appended to the log shows ink on the
// log's first line and the two participants ink on their rows, a third row staying dark; emptied, the log
// shows no ink.
#include <gtest/gtest.h>

#include "client/sheetwindows/ConversationWindow.h"
#include "client/ui/widgets/UiEditBox.h"
#include "client/ui/widgets/UiListBox.h"
#include "tests/support/SampleResources.h"
#include "tests/support/WindowKitGl.h"

namespace {

constexpr uint32_t kWidth = 400, kHeight = 300;

class ConversationGlTest : public testsupport::WindowKitGlTest {
  protected:
    ConversationGlTest() : WindowKitGlTest(u"ConversationGlTest", kWidth, kHeight) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(WindowKitGlTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(kit->LoadSampleUi());
    }
    static int Inked(const QnImage& frame, const UiRect& r) {
        int inked = 0;
        for (bool ink : InkOf(frame, r)) inked += ink;
        return inked;
    }
};

TEST_F(ConversationGlTest, TheLogTextAndTwoParticipantRowsShow) {
    ConversationWindow& window = kit->Open<ConversationWindow>(ConversationView::kGroupChat);
    window.Reset();
    const auto& log = *static_cast<const CUiEditBox*>(window.FindChild(ConversationWindow::kLog));
    const auto& participants =
        *static_cast<const CUiListBox*>(window.FindChild(ConversationWindow::kParticipants));
    window.AppendChatLine(u"[Ann] hello");
    window.AddMemberLine(u"Ann");
    window.AddMemberLine(u"Ben");

    const QnImage shown = DrawFrame();
    const UiRect l = log.GetScreenRect();
    const UiRect firstLine{l.x, l.y, l.width, 20};
    EXPECT_GT(Inked(shown, firstLine), 10) << "the log's line";
    for (int32_t row = 0; row < 3; ++row) {
        const UiRect onScreen = participants.GetItemRect(row);
        if (row < 2)
            EXPECT_GT(Inked(shown, onScreen), 10) << "participant row " << row;
        else
            EXPECT_EQ(Inked(shown, onScreen), 0) << "no third participant";
    }

    window.Reset();
    const QnImage emptied = DrawFrame();
    EXPECT_EQ(Inked(emptied, firstLine), 0) << "the log emptied";
}

}  // namespace
