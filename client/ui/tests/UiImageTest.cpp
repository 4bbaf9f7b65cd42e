// The image control: where its picture lands and how it is cut, the command on a press, and the mouse
// entering and leaving while its window is in front.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "client/ui/UiImage.h"
#include "client/ui/tests/UiTestFixture.h"
#include "platform/window/WindowMessages.h"
#include "qn/formats/DdsFile.h"

namespace {

using uitest::Entry;
using uitest::NotifyWindow;

// Every image gets the id kImage, because TakeCodes picks the window's notices by that id.
constexpr uint32_t kImage = 60, kPictureFace = 50, kFrameFace = 51;

class UiImageTest : public uitest::UiTest {
  protected:
    // Both sprite sets are cut from one opaque white sheet: a 40 x 40 picture and a 20 x 20 frame.
    // The picture is twice the side of the images made by AddImage, so once centred it overhangs
    // them by 10 pixels on each side.
    UiImageTest() {
        const QnImage white{64, 64, std::vector<uint32_t>(64 * 64, 0xFFFFFFFF)};
        files.AddFile("SPRITE/face.dds", WriteDdsFile(QnDdsFormat::A8R8G8B8, 64, 64, 1,
                                                      PackDdsPixels(QnDdsFormat::A8R8G8B8, white)));
        AddFaces({Entry(kPictureFace, 0, 0, 0, 40, 40), Entry(kFrameFace, 0, 0, 0, 20, 20)});
        window_ = AddWindow<NotifyWindow>(0, 1, 100, 100, 200, 200);
        window_->Show(true);
    }
    // A 20 x 20 image at (10, 10) in the window: (110, 110) on screen.
    CUiImage* AddImage(uint32_t style, uint32_t face = kUiNoSpriteSet) {
        auto image = std::make_unique<CUiImage>();
        image->Create(window_, style, kImage, face, u"", 10, 10, 20, 20);
        image->spriteWidth = image->spriteHeight = 40;
        // The window takes ownership; the raw pointer is good only while the window keeps the
        // child.
        return static_cast<CUiImage*>(window_->AddChild(std::move(image)));
    }
    // What the image sent its parent since the last call, but for the focus.
    std::vector<uint32_t> TakeCodes() {
        std::vector<uint32_t> codes;
        for (uint32_t code : window_->CodesFrom(kImage))
            if (code != ui_notify::kFocusGained && code != ui_notify::kFocusLost) codes.push_back(code);
        // Empties the whole list, focus notices and those of other controls included, so the next
        // call reports only what comes after this one.
        window_->notices.clear();
        return codes;
    }

    NotifyWindow* window_ = nullptr;
};

TEST_F(UiImageTest, APictureIsCentredOverhangingOrCutAtTheClientArea) {
    const int32_t picture = SpriteOf(kPictureFace, 0);
    struct Case {
        uint32_t style;
        int16_t offsetX;
        int32_t clipX, clipWidth;
    };
    // Over everything the window's client area is the only cut; under the border the image's own.
    for (const Case c :
         {Case{1, 0, 100, 200}, Case{1, 5, 100, 200}, Case{1 | CUiImage::kUnderBorder, 0, 110, 20}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.style << " offset " << c.offsetX);
        CUiImage& image = *AddImage(c.style);
        image.sprite = picture;
        image.offsetX = c.offsetX;
        image.spriteColour = 0xFF808080;
        // The drawer's records pile up over the test, so each pass notes the count before Draw and
        // looks only at what follows.
        const size_t from = drawer->Records().size();
        image.Draw();
        std::vector<QnDraw2DRecord> drawn;
        for (size_t i = from; i < drawer->Records().size(); ++i)
            if (drawer->Records()[i].kind == QnDraw2DRecord::Kind::Sprite)
                drawn.push_back(drawer->Records()[i]);
        // Stops the test here on a wrong count, as drawn[0] is read below.
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].id, picture);
        EXPECT_EQ(drawn[0].topLeft.x, 100 + c.offsetX) << "110 + (20 - 40) / 2";
        EXPECT_EQ(drawn[0].topLeft.y, 100);
        // The right edge is inclusive: 40 pixels from 100 end at 139, and with an offset of 5 the
        // picture runs from 105 to 144.
        EXPECT_EQ(drawn[0].bottomRight.x, 139 + c.offsetX);
        EXPECT_EQ(drawn[0].colour, 0xFF808080u);
        if (c.style & CUiImage::kUnderBorder) {
            EXPECT_TRUE(drawn[0].clipOn);
            // The image covers 110 to 129, so 10 pixels of the picture are cut off on either side.
            EXPECT_EQ(drawn[0].clip.x, c.clipX);
            EXPECT_EQ(drawn[0].clip.width, c.clipWidth);
        } else {
            EXPECT_FALSE(drawn[0].clipOn) << "drawn by itself, the picture is not cut";
        }
        // Draw must pop whatever clip it pushes; one left behind would cut what is drawn
        // afterwards.
        EXPECT_EQ(Manager().GetClipStack().Depth(), 0u);
    }
}

TEST_F(UiImageTest, NoPictureDrawsOnlyTheFrame) {
    for (uint32_t style : {1u, 1u | CUiImage::kUnderBorder}) {
        CUiImage& image = *AddImage(style, kFrameFace);
        const size_t from = drawer->Records().size();
        image.Draw();
        std::vector<int32_t> ids;
        for (size_t i = from; i < drawer->Records().size(); ++i)
            if (drawer->Records()[i].kind == QnDraw2DRecord::Kind::Sprite)
                ids.push_back(drawer->Records()[i].id);
        // Comparing the whole list checks the count as well as the id: one frame sprite and
        // nothing beside it, under either style.
        EXPECT_EQ(ids, (std::vector<int32_t>{SpriteOf(kFrameFace, 0)})) << std::hex << style;
    }
    CUiImage& missing = *AddImage(1);
    missing.sprite = 12345;  // no such sprite: nothing to draw
    const size_t from = drawer->Records().size();
    missing.Draw();
    // This image has no face either, so records of all kinds are counted here and not just the
    // sprites.
    EXPECT_EQ(drawer->Records().size(), from);
}

TEST_F(UiImageTest, APressSendsTheCommandAndAReleaseNothing) {
    AddImage(1);
    EXPECT_EQ(Send(platform::WM_LBUTTONDOWN, 115, 115), 1);
    // Taking the codes also clears them, so the check after the release cannot see this command
    // again.
    EXPECT_EQ(TakeCodes(), (std::vector<uint32_t>{ui_notify::kCommand}));
    Send(platform::WM_LBUTTONUP, 115, 115);
    EXPECT_TRUE(TakeCodes().empty());
    Send(platform::WM_LBUTTONDOWN, 150, 150);  // in the window, beside the image
    Send(platform::WM_LBUTTONUP, 150, 150);
    EXPECT_TRUE(TakeCodes().empty());
}

TEST_F(UiImageTest, EnterAndLeaveAreReportedOnlyWhileTheWindowIsInFront) {
    AddImage(1);
    // Placed well away from the image, from 400 on, so it never lies under the pointer; only the
    // order of the windows differs between the two halves of the test.
    NotifyWindow& other = *AddWindow<NotifyWindow>(0, 2, 400, 100, 100, 100);
    other.Show(true);
    Manager().ActivateWindow(&other);
    Send(platform::WM_MOUSEMOVE, 115, 115);
    Send(platform::WM_MOUSEMOVE, 50, 50);
    EXPECT_TRUE(TakeCodes().empty()) << "its window is behind";

    // The pointer was left at (50, 50), outside the image, so the first move below counts as
    // entering.
    Manager().ActivateWindow(window_);
    // The rows run in order and each depends on where the last one left the pointer. (120, 120) is
    // still inside and (160, 160) still outside, so neither sends anything. (129, 129) is the
    // image's last pixel, 110 + 20 - 1.
    const struct {
        int16_t x, y;
        std::vector<uint32_t> codes;
    } moves[] = {
        {115, 115, {CUiImage::kMouseEntered}}, {120, 120, {}},
        {150, 150, {CUiImage::kMouseLeft}},    {160, 160, {}},
        {129, 129, {CUiImage::kMouseEntered}},
    };
    for (const auto& m : moves) {
        Send(platform::WM_MOUSEMOVE, m.x, m.y);
        EXPECT_EQ(TakeCodes(), m.codes) << m.x << "," << m.y;
    }
}

}  // namespace
