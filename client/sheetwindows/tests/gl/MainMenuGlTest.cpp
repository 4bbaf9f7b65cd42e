// The main menu bar drawn through the OpenGL back end on the window test kit: run under a virtual X server
// (the test registration starts one). The bar's face is one flat colour, its buttons' face has an enabled
// picture and a disabled one of other colours. On foot the machine buttons are disabled: the picture read
// back shows them in the disabled colour, the others in the enabled colour, the bar between them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "client/sheetwindows/MainMenuWindow.h"
#include "client/ui/UiFaceTree.h"
#include "tests/support/SampleGameScene.h"
#include "tests/support/WindowKitGl.h"

namespace {

constexpr uint32_t kWidth = 400, kHeight = 120;
constexpr uint32_t kBar = 0xFFC08020, kEnabled = 0xFF30A030, kDisabled = 0xFF606060;
constexpr uint32_t kBarFace = 50, kButtonFace = 51;

// Column 0 the bar, 1 the enabled button, 2 the disabled button.
constexpr testsupport::UiCellTexture kFaces{u"menu_faces.dds", 3, 1, 8};

class MainMenuGlTest : public testsupport::WindowKitGlTest {
  protected:
    MainMenuGlTest() : WindowKitGlTest(u"MainMenuGlTest", kWidth, kHeight) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(WindowKitGlTest::SetUp());
        AddSprite("menu_faces.dds", kFaces.Write([](uint32_t column, uint32_t) {
            return column == 0 ? kBar : column == 1 ? kEnabled : kDisabled;
        }));
        CUiFaceTree tree;
        tree.AddEntry(kFaces.Piece(kBarFace, 0, 0, 0, 0));
        tree.AddEntry(kFaces.Piece(kButtonFace, 0, 0, 1, 0, 0));
        tree.AddEntry(kFaces.Piece(kButtonFace, 0, 0, 2, 0, 1));
        tree.BuildRegistry(CUiManager::GetInstance().GetFaceRegistry());
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        layouts.push_back(testsupport::MainMenuBarLayout(kButtonFace));
        layouts.back()->spriteSet = kBarFace;
        kit->LoadLayouts(layouts);
    }
};

TEST_F(MainMenuGlTest, OnFootTheMachineButtonsShowInTheDisabledColour) {
    MainMenuWindow& menu = kit->Open<MainMenuWindow>();
    menu.Refresh();
    const QnImage image = DrawFrame();
    for (std::uint32_t id = MainMenuWindow::kCharacterButton; id <= MainMenuWindow::kHelpButton; ++id) {
        const bool disabled = id == 201 || id == 202 || id == 203 || id == 205 || id == 210;
        const UiRect r = menu.FindChild(id)->GetScreenRect();
        Expect(image, r.x + 1, r.y + 1, disabled ? kDisabled : kEnabled,
               (std::string("button ") + std::to_string(id)).c_str());
    }
    const UiRect first = menu.FindChild(200)->GetScreenRect();
    Expect(image, first.x + first.width, first.y + 1, kBar, "the bar between two buttons");
    Expect(image, 2, 2, kBar, "the bar's corner");
}

}  // namespace
