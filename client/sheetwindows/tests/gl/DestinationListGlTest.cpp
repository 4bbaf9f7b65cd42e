// The autopilot window (274) of the sample set drawn through the OpenGL back end on the window test kit:
// run under a virtual X server (the test registration starts one). The sample ground file holds three
// rows for faction "TS" and one for "VORN"; a player of "TS" on the ground sees the three, their ink
// exactly where the same texts drawn alone by the list's font put them, and the go button in its enabled
// green. Once go is pressed the journey is prepared: the rows stay and go shows its disabled grey.
#include <gtest/gtest.h>

#include "client/core/GameState.h"
#include "client/player/PlayerObject.h"
#include "client/sheetwindows/DestinationListWindow.h"
#include "client/ui/widgets/UiListBox.h"
#include "tests/support/SampleControlFaces.h"
#include "tests/support/SampleResources.h"
#include "tests/support/WindowKitGl.h"

namespace {

constexpr uint32_t kWidth = 320, kHeight = 260, kWhite = 0xFFFFFFFF;

class DestinationListGlTest : public testsupport::WindowKitGlTest {
  protected:
    DestinationListGlTest() : WindowKitGlTest(u"DestinationListGlTest", kWidth, kHeight) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(WindowKitGlTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(kit->LoadSampleUi());
        own.SetFlags(0xFF000000, 0x01000000);
        GetGameState()->SetOwnPlayer(&own);
        GetGameState()->areaNumber = 3;
    }
    void TearDown() override {
        GetGameState()->SetOwnPlayer(nullptr);
        WindowKitGlTest::TearDown();
    }

    // The ink of each row as drawn, against the same text drawn alone at the row's place.
    void ExpectRowsWhereTheFontPutsThem(const QnImage& frame, const CUiListBox& list) {
        ASSERT_EQ(list.GetCount(), static_cast<int32_t>(std::size(testsupport::kSampleAutopilotRows)));
        for (int32_t row = 0; row < list.GetCount(); ++row) {
            SCOPED_TRACE(row);
            const std::u16string& text = list.GetItem(row)->text;
            EXPECT_EQ(text, testsupport::kSampleAutopilotRows[row]) << "file order";
            const UiRect r = list.GetItemRect(row);
            ExpectTextWhereTheFontPutsIt(frame, r, text, list.GetFont(), kWhite, "the row");
        }
    }

    PlayerObject own;
};

TEST_F(DestinationListGlTest, TheAutopilotShowsItsSampleRowsAndGoDisabledWhileTheJourneyIsPrepared) {
    AutopilotWindow& window = kit->Open<AutopilotWindow>();
    window.SetPosition(0, 0);
    const auto& list = *static_cast<const CUiListBox*>(window.FindChild(DestinationListWindow::kList));
    const CUiControl& go = *window.FindChild(DestinationListWindow::kGoButton);
    const UiRect g = go.GetScreenRect();

    const QnImage ready = DrawFrame();
    ExpectRowsWhereTheFontPutsThem(ready, list);
    Expect(ready, g.x + 2, g.y + 2, testsupport::kSampleTravelButtonColour, "go enabled on a selected row");
    const UiRect w = window.GetScreenRect();
    Expect(ready, w.x + w.width - 4, w.y + 4, testsupport::kSampleTravelColour, "the window's plate");

    window.OnNotify(DestinationListWindow::kGoButton, ui_notify::kCommand, 0);
    const QnImage preparing = DrawFrame();
    ExpectRowsWhereTheFontPutsThem(preparing, list);
    Expect(preparing, g.x + 2, g.y + 2, testsupport::kSampleTravelButtonOffColour, "go disabled");
}

}  // namespace
