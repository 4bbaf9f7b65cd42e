// The clothes preview (224) drawn through the OpenGL back end on the window test kit, under a virtual X
// server: a dark blue face, the two material lists (rows 20 pixels high, drawn in black), the white
// product name and the product's picture, which the preview cache renders from the product's model (a
// white square in the model list) into its 64 x 64 sprite. The first list shows one band of black ink per
// candidate stack, the second one band for the dye, the name's ink lies exactly where the font puts it,
// and the picture shows the model at its centre and the face through its transparent corners.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "client/itemwindows/ProductPreviewWindow224.h"
#include "client/itemwindows/tests/ItemTableWindowFixture.h"
#include "client/model/pool/ModelNameTable.h"
#include "client/render/ViewState.h"
#include "client/ui/UiFaceTree.h"
#include "client/ui/UiImage.h"
#include "client/xm/Xm3DObject.h"
#include "client/xm/XmPartsLink.h"
#include "client/xm/XmRootManager.h"
#include "client/xm/tests/XmSceneFixture.h"
#include "qn/formats/ModelFile.h"
#include "qn/graphics/QnViewport.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "tests/support/AssetLibraryFiles.h"
#include "tests/support/ObjectDataFiles.h"
#include "tests/support/WindowKitGl.h"

namespace {

using itemwindowtest::kCrate;
using itemwindowtest::kOre;
using itemwindowtest::kShells;
using testsupport::AddNode;
using testsupport::IsInkOf;
using testsupport::IsWhitish;

constexpr uint32_t kWidth = 400, kHeight = 360;
constexpr uint32_t kFaceColour = 0xFF0000A0, kWhite = 0xFFFFFFFF, kBlack = 0xFF000000;
constexpr uint32_t kFace = 42;
constexpr std::u16string_view kName = u"Shells coat";

constexpr testsupport::UiCellTexture kFaceCell{u"preview.dds", 1, 1, 8};

// The product's model: a root, its frame "COAT" that the model list names, and below that the geometry, a
// white square of 2 x 2 in the x-z plane facing the preview's camera on the -y side.
std::vector<std::uint8_t> CoatModel() {
    QnModelFrame root;
    root.name = "root";
    root.parent = -1;
    QnModelFrame named;
    named.name = "COAT";
    named.parent = 0;
    QnModelFrame coat;
    coat.name = "cloth";
    coat.parent = 1;
    coat.boxMin = {-1, -0.01f, -1};
    coat.boxMax = {1, 0.01f, 1};
    QnModelMesh mesh;
    for (const auto& [x, z] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}})
        mesh.vertices.push_back({{x, 0.0f, z}, {0, -1, 0}, 0xFFFFFFFF, {0, 0}});
    mesh.indices = {0, 2, 1, 0, 3, 2};
    QnModelAttribute white;
    white.materialName = "cloth";
    white.material.Diffuse = {1, 1, 1, 1};
    white.indexCount = 6;
    mesh.attributes.push_back(white);
    coat.meshes.push_back(mesh);
    return WriteModelFile({root, named, coat});
}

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

        // The preview cache's road to the picture: the model list naming the coat's model and frame, the
        // frame hierarchy with a plain render state, and the texture camera.
        paths.SetPath(QnPathSlot::StateBlock, u"STATE", -1);
        files.AddFile("STATE/plain.rss",
                      std::string_view("LIGHTING = FALSE; CULLMODE = NONE; ZENABLE = FALSE;"));
        hierarchy.emplace(*graphics);
        hierarchy->SetDefaultStateBlock(u"plain.rss");
        QN::g_pGlobal->pHierarchy = &*hierarchy;
        files.AddFile("resource/OBJECT/obj_0012/coat.DET", CoatModel());
        files.AddFile("resource/OBJECT/obj_0012/ItemData.elt",
                      testsupport::WriteModelList({{kShells, u"coat", u"COAT", u"coat.DET", u"coat.DET"}}));
        ASSERT_TRUE(ModelNameTable::Instance().LoadModelList(ModelNameTable::kModelListPath));
        GetViewState().cameras[kCameraTexture].viewport =
            graphics->CreateViewport(u"KQCAMERA_TEXTURE", 0, {0, 0, 1024, 1024}, 0);
    }
    void TearDown() override {
        GameWindowRegistry::GetInstance().PreviewCache().Clear();
        GetViewState().cameras[kCameraTexture].viewport = nullptr;
        ModelNameTable::DestroyInstance();
        items.reset();
        QN::g_pGlobal->pHierarchy = nullptr;
        hierarchy.reset();
        WindowKitGlTest::TearDown();
    }

    // Window 224 opened, hidden and reset, with the coat of shells as its product.
    ProductPreviewWindow224& OpenHiddenOnTheCoat() {
        auto& window = kit->Open<ProductPreviewWindow224>();
        window.Hide();
        window.Reset();
        ProductEntry coat;
        coat.templateId = static_cast<std::int32_t>(kShells);
        window.SetProduct(coat);
        return window;
    }

    std::optional<itemwindowtest::OwnItems> items;
    std::optional<CQnfHierarchy> hierarchy;
};

TEST_F(ProductPreviewGlTest, TheClothesPreviewShowsItsMaterialRowsNameAndTheProductsModelInItsPicture) {
    auto& window = OpenHiddenOnTheCoat();
    window.SetProductName(kName);
    window.SetMaterials({{Candidate(2001, kOre, u"Ore", 10), Candidate(2002, kOre, u"Ore", 4)},
                         {Candidate(2003, kCrate, u"Crate", 1)}});
    window.Show();
    window.ReloadThumbnails();
    const auto* picture = dynamic_cast<const CUiImage*>(window.FindChild(ProductPreviewWindow::kPicture));
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->sprite, -1) << "the coat's model was rendered into a picture";
    EXPECT_EQ(picture->sprite, GameWindowRegistry::GetInstance().PreviewCache().GetPreview(kShells, -1))
        << "the product's picture in colour index 0, which has no colour of its own";

    const QnImage image = DrawFrame();
    EXPECT_EQ(InkBands(image, window.FindChild(205)->GetScreenRect(), IsInkOf(kBlack)), 2)
        << "the two ore stacks";
    EXPECT_EQ(InkBands(image, window.FindChild(207)->GetScreenRect(), IsInkOf(kBlack)), 1) << "the crate";
    const CUiControl& name = *window.FindChild(ProductPreviewWindow::kName);
    ExpectTextWhereTheFontPutsIt(image, name.GetScreenRect(), kName, name.GetFont(), kWhite, "the name",
                                 IsInkOf(kWhite));

    const UiRect p = picture->GetScreenRect();
    EXPECT_TRUE(IsWhitish(Pixel(image, p.x + p.width / 2, p.y + p.height / 2)))
        << std::hex << Pixel(image, p.x + p.width / 2, p.y + p.height / 2)
        << ": the white coat at the centre";
    for (const auto& [x, y] : {std::pair{p.x + 1, p.y + 1}, {p.x + p.width - 2, p.y + p.height - 2}})
        EXPECT_TRUE(IsInkOf(kFaceColour, 8)(Pixel(image, x, y)))
            << std::hex << Pixel(image, x, y) << ": the face shows through the picture's transparent corner";
}

// The avatar's human of the male sex: the asset library knowing a skeleton with one square of skin.
class ProductPreviewAvatarGlTest : public ProductPreviewGlTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProductPreviewGlTest::SetUp());
        CXmRootManager::Start();
        CXmObjectManager& objects = *CXmRootManager::GetInstance().GetObjectManager();
        objects.Initialize();
        ASSERT_TRUE(xmtest::LoadOneSquareHuman(files, objects));
    }
    void TearDown() override {
        GameWindowRegistry::Destroy();
        CXmRootManager::Destroy();
        ProductPreviewGlTest::TearDown();
    }
};

// The avatar wears the fixed body, head and wig parts in colour 0; when something else has dressed the
// model since, reloading the window's picture puts the avatar's own parts on again along with the picture.
TEST_F(ProductPreviewAvatarGlTest, ReloadingThePicturePutsTheAvatarsPartColoursOnAgain) {
    auto& window = OpenHiddenOnTheCoat();
    window.SetAvatarSex(ClothesAvatar::kMale);
    window.Show();
    ASSERT_NE(window.Avatar().Model(), nullptr);
    auto* wear = dynamic_cast<CXmHumanWearManager*>(window.Avatar().Model()->PartsManager());
    ASSERT_NE(wear, nullptr);
    const CXmPartsLinkData body{-1, 0, kXmAttachBody}, head{-1, 0, kXmAttachHead}, wig{-1, 0, kXmAttachWig};
    ASSERT_EQ(wear->BodyLink(), body);

    wear->AddParts(3, 5, kXmAttachBody);
    wear->AddParts(4, 6, kXmAttachHead);
    wear->ApplyParts();
    window.ReloadThumbnails();
    EXPECT_EQ(wear->BodyLink(), body) << "the body in colour 0 again";
    EXPECT_EQ(wear->HeadLink(), head);
    EXPECT_EQ(wear->WigLink(), wig);
    const auto* picture = dynamic_cast<const CUiImage*>(window.FindChild(ProductPreviewWindow::kPicture));
    EXPECT_EQ(picture->sprite, GameWindowRegistry::GetInstance().PreviewCache().GetPreview(kShells, -1));
    EXPECT_NE(picture->sprite, -1);
}

}  // namespace
