// The clothes preview (224) drawn through the OpenGL back end on the window test kit, under a virtual X
// server: a dark blue face, the two material lists (rows 20 pixels high, drawn in black) and the white
// product name. The first list shows one band of black ink per candidate stack, the second one band for the
// dye, and the name's ink lies exactly where the font puts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "client/itemwindows/ProductPreviewWindow224.h"
#include "client/itemwindows/tests/ItemTableWindowFixture.h"
#include "client/ui/UiFaceTree.h"
#include "client/ui/UiImage.h"
#include "tests/support/WindowKitGl.h"

namespace {

using itemwindowtest::kCrate;
using itemwindowtest::kOre;
using itemwindowtest::kShells;
using testsupport::AddNode;
using testsupport::IsInkOf;

constexpr uint32_t kWidth = 400, kHeight = 360;
constexpr uint32_t kFaceColour = 0xFF0000A0, kWhite = 0xFFFFFFFF, kBlack = 0xFF000000;
constexpr uint32_t kFace = 42;
constexpr std::u16string_view kName = u"Shells coat";

constexpr testsupport::UiCellTexture kFaceCell{u"preview.dds", 1, 1, 8};

MaterialSelection Candidate(std::uint64_t itemId, std::uint32_t templateId, const char16_t* name,
                            std::uint64_t count) {
    MaterialSelection candidate;
    candidate.itemId = itemId;
    candidate.templateId = templateId;
    candidate.name = name;
    candidate.count = count;
    candidate.needed = 1;
    return candidate;
}

class ProductPreviewGlTest : public testsupport::WindowKitGlTest {
  protected:
    ProductPreviewGlTest() : WindowKitGlTest(u"ProductPreviewGlTest", kWidth, kHeight) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(WindowKitGlTest::SetUp());
        AddSprite("preview.dds", kFaceCell.Write([](uint32_t, uint32_t) { return kFaceColour; }));
        CUiFaceTree tree;
        for (uint32_t piece = 0; piece < 9; ++piece) tree.AddEntry(kFaceCell.Piece(kFace, 3, piece, 0, 0));
        tree.BuildRegistry(CUiManager::GetInstance().GetFaceRegistry());

        std::vector<std::unique_ptr<CUiLayout>> layouts;
        auto& clothes = *layouts.emplace_back(testsupport::Layout(ProductPreviewWindow224::kId, 380, 340));
        clothes.spriteSet = kFace;
        AddNode<CUiImageNode>(clothes, ProductPreviewWindow::kPicture, 10, 30, 64, 64);
        AddNode<CUiLabelNode>(clothes, ProductPreviewWindow::kName, 80, 30, 200, 16).colour = kWhite;
        AddNode<CUiImageNode>(clothes, ProductPreviewWindow224::kViewport, 290, 30, 80, 100);
        AddNode<CUiListViewNode>(clothes, 205, 10, 100, 270, 80).itemHeight = 20;
        AddNode<CUiLabelNode>(clothes, 206, 10, 182, 100, 16).colour = kWhite;
        AddNode<CUiListViewNode>(clothes, 207, 10, 204, 270, 80).itemHeight = 20;
        AddNode<CUiLabelNode>(clothes, 208, 10, 286, 100, 16).colour = kWhite;
        AddNode<CUiButtonNode>(clothes, 212, 20, 310, 60, 20);
        AddNode<CUiButtonNode>(clothes, 213, 100, 310, 60, 20);
        kit->LoadLayouts(layouts);
        items.emplace(kit->Session());
    }
    void TearDown() override {
        items.reset();
        WindowKitGlTest::TearDown();
    }

    static int InkBands(const QnImage& image, const UiRect& rect,
                        const std::function<bool(uint32_t)>& isInk) {
        const std::vector<bool> ink = InkOf(image, rect, isInk);
        int bands = 0;
        bool previous = false;
        for (int y = 0; y < rect.height; ++y) {
            const auto line = ink.begin() + std::ptrdiff_t(y) * rect.width;
            const bool inked = std::find(line, line + rect.width, true) != line + rect.width;
            bands += inked && !previous;
            previous = inked;
        }
        return bands;
    }
    static int Inked(const std::vector<bool>& ink) { return int(std::count(ink.begin(), ink.end(), true)); }

    std::optional<itemwindowtest::OwnItems> items;
};

TEST_F(ProductPreviewGlTest, TheClothesPreviewShowsItsMaterialRowsNameAndThePreviewCachesPicture) {
    auto& window = kit->Open<ProductPreviewWindow224>();
    window.Hide();
    window.Reset();
    ProductEntry coat;
    coat.templateId = static_cast<std::int32_t>(kShells);
    window.SetProduct(coat);
    window.SetProductName(kName);
    window.SetMaterials({{Candidate(2001, kOre, u"Ore", 10), Candidate(2002, kOre, u"Ore", 4)},
                         {Candidate(2003, kCrate, u"Crate", 1)}});
    window.Show();
    window.ReloadThumbnails();
    const auto* picture = dynamic_cast<const CUiImage*>(window.FindChild(ProductPreviewWindow::kPicture));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->sprite, GameWindowRegistry::GetInstance().PreviewCache().GetPreview(kShells, -1))
        << "the product's picture in colour index 0, which has no colour of its own";

    const QnImage image = DrawFrame();
    EXPECT_EQ(InkBands(image, window.FindChild(205)->GetScreenRect(), IsInkOf(kBlack)), 2)
        << "the two ore stacks";
    EXPECT_EQ(InkBands(image, window.FindChild(207)->GetScreenRect(), IsInkOf(kBlack)), 1) << "the crate";
    const CUiControl& name = *window.FindChild(ProductPreviewWindow::kName);
    const UiRect r = name.GetScreenRect();
    const std::vector<bool> alone = InkOf(TextAlone(kName, name.GetFont(), kWhite, r), r, IsInkOf(kWhite));
    EXPECT_GT(Inked(alone), 10);
    EXPECT_EQ(InkOf(image, r, IsInkOf(kWhite)), alone) << "the name's ink lies where the font puts it";
}

}  // namespace
