/*
 * Tests windows from the outside: mouse and key messages go through the shared manager, or
 * straight to a window, and the results are read from rectangles, focus, return values and the
 * recorded 2D draws. The order in which windows are shown matters throughout, since the one shown
 * last comes to the front, and being in front decides its fade and which window answers keys.
 * Expected positions follow from the rectangles the windows are created with, less the frame's
 * edges where a face is given.
 */
#include <gtest/gtest.h>

#include <vector>

#include "client/ui/UiWindow.h"
#include "client/ui/tests/UiTestFixture.h"
#include "qn/audio/QnAudio.h"
#include "qn/audio/QnRecordingAudioDevice.h"
#include "tests/support/SoundFileBytes.h"

namespace {

using platform::MakeLParam;
using uitest::Entry;
using uitest::RecordingWindow;
using uitest::UiTest;

class UiWindowTest : public UiTest {};

// The fade is the percentage of opacity taken away: 50 leaves alpha 0x80, and 80 leaves a fifth of
// 255, which is 51 or 0x33. The see-through window isn't in front either, yet gets 80 alone; the
// two fades don't add up.
TEST_F(UiWindowTest, WindowsDrawBackToFrontWithTheirFades) {
    AddFaces({Entry(1, 0, 0, 0, 10, 10), Entry(2, 0, 0, 0, 10, 10), Entry(3, 0, 0, 0, 10, 10)});
    CUiWindow* seeThrough = AddWindow(0, 3, 300, 10, 100, 100, 3);
    CUiWindow* inactive = AddWindow(0, 2, 200, 10, 100, 100, 2);
    CUiWindow* front = AddWindow(0, 1, 100, 10, 100, 100, 1);
    for (CUiWindow* w : {seeThrough, inactive, front}) w->Show(true);  // each shown window comes to the front
    seeThrough->SetSeeThrough(true);
    ASSERT_EQ(Manager().GetTopWindow(), front);
    UiResetDrawOrder();
    Manager().DrawAll();
    EXPECT_EQ(front->GetFade(), 0);
    EXPECT_EQ(inactive->GetFade(), 50);
    EXPECT_EQ(seeThrough->GetFade(), 80);
    std::vector<int32_t> order;
    for (const QnDraw2DRecord& r : drawer->Records())
        if (r.kind == QnDraw2DRecord::Kind::Sprite) order.push_back(r.id);
    EXPECT_EQ(order, (std::vector<int32_t>{SpriteOf(3, 0), SpriteOf(2, 0), SpriteOf(1, 0)}))
        << "back to front";
    const std::vector<QnDraw2DRecord> fronts = SpriteRecords(SpriteOf(1, 0));
    ASSERT_EQ(fronts.size(), 1u);
    EXPECT_EQ(fronts[0].colour >> 24, 0xFFu);
    EXPECT_EQ(SpriteRecords(SpriteOf(2, 0))[0].colour >> 24, 0x80u);
    EXPECT_EQ(SpriteRecords(SpriteOf(3, 0))[0].colour >> 24, 0x33u);
    // Larger order values lie further back, so the window drawn first has the largest.
    EXPECT_GT(SpriteRecords(SpriteOf(3, 0))[0].order, fronts[0].order) << "the back window lies further back";
    Manager().SetActive(false);
    Manager().DrawAll();
    EXPECT_EQ(front->GetFade(), 50) << "inactive, the front window fades too";
}

TEST_F(UiWindowTest, TheLeftBorderStopsAtTheMinimumWidthWithTheRightEdgeFixed) {
    AddFaces(uitest::NinePart(10, 8));
    CUiWindow* w = AddWindow(ui_style::kResizable, 1, 100, 100, 300, 200, 10);
    w->Show(true);
    w->SetMinSize(200, 50);
    EXPECT_EQ(w->HitZone(101, 150), 1);
    EXPECT_EQ(Send(platform::WM_LBUTTONDOWN, 101, 150), 1) << "the press grabs the left border";
    Send(platform::WM_MOUSEMOVE, 300, 150);
    EXPECT_EQ(w->GetRect(), (UiRect{200, 100, 200, 200})) << "stopped at 200, right edge at 400";
    // The new edge is worked out from the press, not from the last position: 151 - 101 = 50, so x
    // is 100 + 50 = 150. Adding the last step of -149 to the stopped edge at 200 would give 51
    // instead.
    Send(platform::WM_MOUSEMOVE, 151, 150);
    EXPECT_EQ(w->GetRect(), (UiRect{150, 100, 250, 200}));
    Send(platform::WM_LBUTTONUP, 151, 150);
    Send(platform::WM_MOUSEMOVE, 10, 150);
    EXPECT_EQ(w->GetRect().x, 150) << "released: nothing moves";
}

TEST_F(UiWindowTest, TheTopEdgeMovesACornerResizesAndAFixedWindowStays) {
    AddFaces(uitest::NinePart(10, 8));
    CUiWindow* w = AddWindow(ui_style::kResizable, 1, 100, 100, 300, 200, 10);
    w->Show(true);
    Send(platform::WM_LBUTTONDOWN, 200, 103);  // top edge
    Send(platform::WM_MOUSEMOVE, 210, 123);
    EXPECT_EQ(w->GetRect(), (UiRect{110, 120, 300, 200})) << "moved";
    Send(platform::WM_LBUTTONUP, 210, 123);
    Send(platform::WM_LBUTTONDOWN, 408, 122);  // top-right corner
    // Moves by +10 and -10: the right edge goes from 410 to 420 and the top from 120 to 110, while
    // the left edge at 110 and the bottom at 320 stay.
    Send(platform::WM_MOUSEMOVE, 418, 112);
    EXPECT_EQ(w->GetRect(), (UiRect{110, 110, 310, 210})) << "wider and taller, the bottom fixed";
    Send(platform::WM_LBUTTONUP, 418, 112);
    // The resizable style stays set beside the fixed one, and the press below lands in the body,
    // away from the borders.
    w->SetStyle(w->GetStyle() | ui_style::kFixed);
    Send(platform::WM_LBUTTONDOWN, 200, 200);
    EXPECT_EQ(Send(platform::WM_MOUSEMOVE, 250, 250), 1) << "consumed while held";
    EXPECT_EQ(w->GetRect().x, 110);
}

// The window grows by 40, and that difference is what the children receive: x 150 becomes 190, or
// width 100 becomes 140. The centred child is placed anew from the whole width, (240 - 20) / 2 =
// 110.
TEST_F(UiWindowTest, AResizeMovesAndWidensTheFollowingChildren) {
    CUiWindow* w = AddWindow(0, 1, 0, 0, 200, 100);
    CUiControl* follower = AddChild(*w, ui_style::kFollowRight, 5, 150, 10, 20, 20);
    CUiControl* wide = AddChild(*w, ui_style::kFollowWidth, 6, 10, 40, 100, 20);
    CUiControl* centred = AddChild(*w, ui_style::kCentreX, 7, 0, 70, 20, 10);
    CUiControl* still = AddChild(*w, 0, 8, 10, 10, 20, 20);
    w->SetSize(240, 100);
    EXPECT_EQ(follower->GetRect(), (UiRect{190, 10, 20, 20}));
    EXPECT_EQ(wide->GetRect(), (UiRect{10, 40, 140, 20}));
    EXPECT_EQ(centred->GetRect().x, 110);
    EXPECT_EQ(still->GetRect(), (UiRect{10, 10, 20, 20}));
}

TEST_F(UiWindowTest, ChildrenAreClippedToTheClientAndDrawnInListOrder) {
    AddFaces(uitest::NinePart(10, 8));
    AddFaces({Entry(20, 0, 0, 0, 4, 4), Entry(21, 0, 0, 0, 4, 4)});
    CUiWindow* w = AddWindow(0, 1, 50, 50, 100, 60, 10);
    w->Show(true);
    // The child spans 128 to 168 on screen, but the client area ends at 58 + 84 = 142. The child
    // keeps its position, and the clip alone hides the last 26 pixels.
    AddChild(*w, 0, 2, 70, 0, 40, 10, 20);
    AddChild(*w, 0, 3, 0, 0, 10, 10, 21);
    UiResetDrawOrder();
    Manager().DrawAll();
    const std::vector<QnDraw2DRecord> overhang = SpriteRecords(SpriteOf(20, 0));
    ASSERT_EQ(overhang.size(), 1u);
    EXPECT_EQ(overhang[0].topLeft.x, 128) << "client x 58 + 70";
    EXPECT_TRUE(overhang[0].clipOn);
    EXPECT_EQ(overhang[0].clip.x, 58);
    EXPECT_EQ(overhang[0].clip.width, 84) << "cut at the client edge";
    EXPECT_GT(overhang[0].order, SpriteRecords(SpriteOf(21, 0))[0].order) << "the first child lies behind";
}

TEST_F(UiWindowTest, KeysStopAtAVisibleWindowAndOnlyTheTopWindowAnswersThem) {
    struct Answering : RecordingWindow {
        void OnOk() override { ++oks; }
        void OnCancel() override { ++cancels; }
        int oks = 0, cancels = 0;
    };
    Answering* behind = AddWindow<Answering>(0, 2, 0, 0, 50, 50);
    Answering* top = AddWindow<Answering>(0, 1, 100, 0, 50, 50);
    behind->Show(true);
    top->Show(true);
    EXPECT_EQ(Send(platform::WM_KEYDOWN, 0, 0, platform::VK_RETURN), 1);
    EXPECT_EQ(top->oks, 1);
    EXPECT_TRUE(behind->messages.empty()) << "the front window consumed it";
    // Calling the window directly goes round the manager, which would have given the key to the
    // front window. It shows that a visible window consumes the key even when it doesn't act on
    // it.
    EXPECT_EQ(behind->MsgProc(platform::WM_KEYDOWN, platform::VK_ESCAPE, 0), 1) << "consumed";
    EXPECT_EQ(behind->cancels, 0) << "not the top window";
    EXPECT_EQ(top->MsgProc(platform::WM_CHAR, 'a', 0), 1);
}

TEST_F(UiWindowTest, TabCyclesTheFocusableChildren) {
    CUiWindow* w = AddWindow(0, 1, 0, 0, 200, 100);
    CUiControl* only = AddChild(*w, ui_style::kTabStop, 5, 0, 0, 10, 10);
    AddChild(*w, 0, 6, 0, 20, 10, 10);
    w->Show(true);
    EXPECT_EQ(Manager().GetFocus(), only) << "showing focuses the first focusable child";
    w->FocusNext();
    EXPECT_EQ(Manager().GetFocus(), only) << "one focusable child keeps the focus";
    CUiWindow* none = AddWindow(0, 2, 0, 0, 50, 50);
    AddChild(*none, 0, 7, 0, 0, 10, 10);
    // The focus was on a child of the first window; activating a window without a focusable child
    // takes it away from there too.
    none->Show(true);
    EXPECT_EQ(Manager().GetFocus(), nullptr) << "activation gives the focus to no child";
    none->FocusNext();
    EXPECT_EQ(Manager().GetFocus(), nullptr) << "nothing to focus";
}

TEST_F(UiWindowTest, ShowingAndClosingPlayTheWindowsSounds) {
    auto* device = new QnRecordingAudioDevice();
    CQnAudio audio{std::unique_ptr<QnAudioDevice>(device)};
    QN::g_pGlobal->pAudio = &audio;
    audio.InitSound(1, 2, 22050, 16);
    // The file and the folder path must both be in place before SetSound, which is given the bare
    // name and has the sound ready as soon as it returns.
    files.AddFile("SE/open.wav",
                  testsupport::WavBytes(testsupport::SineSamples(1, 22050, 0.5, 440, 0.5), 1, 22050));
    paths.SetPath(QnPathSlot::SoundEffect, u"SE", -1);
    CUiWindow* w = AddWindow(0, 1, 0, 0, 50, 50);
    w->SetSound(1, u"open.wav");
    ASSERT_NE(w->GetOpenSound(), nullptr);
    // Hiding first makes the next call a real change from hidden to shown, whatever state the
    // window began in.
    w->Show(false);
    w->Show(true);
    EXPECT_TRUE(w->GetOpenSound()->IsPlaying(reinterpret_cast<uintptr_t>(w)));
    w->Close();
    EXPECT_FALSE(w->IsVisible());
    // Close only hides the window, which is why it can still be asked about above. This frame
    // deletes it, so w must not be used from here on.
    Manager().DrawAll();
    EXPECT_EQ(Manager().FindWindowById(1), nullptr) << "deleted at the next frame";
    // The audio object is local to this test. The manager goes first, while audio still exists,
    // and the global pointer is cleared before the object it points to is destroyed.
    CUiManager::DestroyInstance();
    QN::g_pGlobal->pAudio = nullptr;
}

}  // namespace
