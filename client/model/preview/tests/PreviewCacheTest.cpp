/*
 * Tests frame previews and the picture cache on small models written into the fixture's files. The
 * cache's choices are read from outside: equal handles mean a shared picture, Count shows what was
 * kept, and the direction of the texture camera after a render tells which builder made the
 * picture, since each sets its own orbit. The model list and the id links are loaded in the
 * constructor, before a test asks for its first picture.
 */
#include "client/model/preview/ModelPreviewCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/gamewindow/GameWindow.h"
#include "client/model/pool/ModelNameTable.h"
#include "client/model/preview/FramePreview.h"
#include "client/model/tests/ModelFixture.h"
#include "client/render/ViewState.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnDraw2D.h"
#include "qn/draw2d/QnSpriteSet.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/graphics/QnViewport.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "tests/support/ObjectDataFiles.h"

namespace {

constexpr uint32_t kListed = 300000;  // 300000 + i: model list pictures
// Money has the id to which the cache maps all money, so its model list entry serves the whole
// range.
constexpr uint32_t kMoney = 500003, kGun = 280001, kVehicle = 410001;

QnModelFrame At(QnModelFrame frame, tagQN_3DVECTOR at) {
    // Elements 3, 7 and 11 end the first three rows of the 4 x 4 matrix, where the translation
    // stands.
    frame.local[3] = at.x;
    frame.local[7] = at.y;
    frame.local[11] = at.z;
    return frame;
}

// A tree whose geometry lies only in a grandchild of its named frame, with a ground centre turned 90
// degrees about z and scaled 2; a bush with flagged subsets; 1001 model list entries of it, money, and id
// links of a gun and a vehicle; the texture camera.
class PreviewCacheTest : public modeltest::ModelTest {
  protected:
    PreviewCacheTest() {
        QN::g_pGlobal->pSpriteSet = &sprites;
        // The cache renders through this viewport, so a test can read the last picture's camera
        // from it.
        GetViewState().cameras[kCameraTexture].viewport =
            graphics->CreateViewport(u"KQCAMERA_TEXTURE", 0, {0, 0, 1024, 1024}, 0);
        QnModelFrame twig = xmtest::SquareFrame("twig", 1, "bark");
        // With the subset already there this makes four; the copies differ from it only in their
        // flags.
        for (const uint8_t flags : {0x10, 0x40, 0x21}) {
            twig.meshes[0].attributes.push_back(twig.meshes[0].attributes[0]);
            twig.meshes[0].attributes.back().flagByte = flags;
        }
        AddModel("resource/OBJECT/obj_0012/bush.DET",
                 {xmtest::SquareFrame("root", -1), xmtest::SquareFrame("BUSH", 0), twig});
        QnModelFrame centre = xmtest::SquareFrame("GROUNDCENTER", 2);
        const tagQN_4DMATRIX turned =
            tagQN_3DQST{tagQN_QUATERNION::FromEuler({0, 0, 1.5707963f}), {2, 2, 2}, {}}.Matrix();
        // Copies the matrix row by row: element 7 comes from row 1, column 3.
        for (int i = 0; i < 16; ++i) centre.local[size_t(i)] = turned.m[i / 4][i % 4];
        // The number after a name is the index of its parent in this list: "leaf" hangs under
        // "trunk" (3), and the ground centre under "bare" (2).
        AddModel("resource/OBJECT/obj_0012/tree.DET",
                 {xmtest::SquareFrame("root", -1), xmtest::SquareFrame("TREE", 0),
                  xmtest::SquareFrame("bare", 1), xmtest::SquareFrame("trunk", 1),
                  xmtest::SquareFrame("leaf", 3, "leaf"), xmtest::SquareFrame("twig", 4), centre});
        std::vector<testsupport::ModelListEntryFixture> list;
        // Runs to kLimit inclusive, so there is one item more than the cache can hold: 300000 to
        // 301000.
        for (uint32_t i = 0; i <= ModelPreviewCache::kLimit; ++i)
            list.push_back({kListed + i, u"tree", u"TREE", u"tree.DET", u"tree.DET"});
        list.push_back({kMoney, u"money", u"TREE", u"tree.DET", u"tree.DET"});
        // The vehicle is listed here and also has an id link, so that a test can tell which of the
        // two the cache prefers.
        list.push_back({kVehicle, u"car", u"TREE", u"tree.DET", u"tree.DET"});
        files.AddFile("resource/OBJECT/obj_0012/ItemData.elt", testsupport::WriteModelList(list));
        ModelNameTable::Instance().LoadModelList(ModelNameTable::kModelListPath);
        // The ground centre at z = 3 is what the gun's picture has to be shifted by.
        AddModel("resource/OBJECT/gun.DET", {xmtest::SquareFrame("root", -1, "metal"),
                                             At(xmtest::SquareFrame("GROUNDCENTER", 0), {0, 0, 3})});
        // The gun has no model list entry and can be found only here. The last link climbs out of
        // the root and must be refused.
        files.AddFile(
            "resource/OBJECT/IDLink.bin",
            testsupport::WriteIdLinkFile({{.modelId = kGun, .previewModel = u"resource/OBJECT/gun.DET"},
                                          {.modelId = kVehicle, .previewModel = u"resource/OBJECT/gun.DET"},
                                          {.modelId = kListed + 5000, .previewModel = u"../gun.DET"}}));
        EXPECT_TRUE(objects.Load());
    }
    ~PreviewCacheTest() override {
        // The pictures have to go while the sprite set is still installed, because deleting a
        // sprite goes through the global pointer.
        cache.Clear();
        ModelNameTable::DestroyInstance();
        QN::g_pGlobal->pSpriteSet = nullptr;
    }
    tagQN_VIEWPORT& Camera() { return *GetViewState().cameras[kCameraTexture].viewport; }
    // The direction the last picture was taken from.
    tagQN_3DVECTOR EyeDirection() {
        // Scaled to length 1, so that the automatic distance, which depends on the model, drops
        // out of the comparison.
        const tagQN_3DVECTOR eye = Camera().eye;
        const float length = std::sqrt(eye.Dot(eye));
        return eye * (1.0f / length);
    }

    CQnDraw2D drawer{*graphics};
    tagQN_SPRITESET sprites{*graphics, drawer};
    ModelPreviewCache cache;
};

void ExpectNear(tagQN_3DVECTOR got, tagQN_3DVECTOR want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

TEST_F(PreviewCacheTest, AFramePreviewCopiesTheGeometryChildAndUndoesItsGroundCentre) {
    FramePreview preview;
    ASSERT_EQ(preview.LoadModelFile(u"resource/OBJECT/obj_0012/tree.DET", u"TREE"), 1);
    tagQNF_FRAME* copy = preview.FrameCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "trunk") << "the child above the geometry, not the empty one";
    ASSERT_NE(copy->firstChild, nullptr);
    EXPECT_EQ(copy->firstChild->name, "leaf");
    ASSERT_NE(copy->firstChild->firstChild, nullptr);
    EXPECT_EQ(copy->firstChild->firstChild->name, "twig") << "the first child's whole subtree";
    EXPECT_EQ(copy->firstChild->nextSibling, nullptr) << "the ground centre is not copied";
    ASSERT_TRUE(preview.CreateSprite({64, 64}));
    preview.RenderToTexture(&Camera(), 0.0f, nullptr);
    EXPECT_EQ(Camera().nearClip, 0.01f);
    // Searching backwards finds the flush of the render just made, not an earlier one.
    const auto flush = std::find_if(
        hierarchy.Records().rbegin(), hierarchy.Records().rend(),
        [](const auto& record) { return record.kind == QnHierarchyRecord::Kind::FlushRendering; });
    ASSERT_NE(flush, hierarchy.Records().rend());
    EXPECT_EQ(flush->flags, 0x40F1u);
    // The ground centre's scale of 2 is undone by 1 / 2.
    EXPECT_NEAR(copy->pose.scale.x, 0.5f, 1e-4f);
    EXPECT_NEAR(copy->pose.rotation.ToEuler().z, -1.5707963f, 1e-4f) << "turned back by 90 degrees";

    FramePreview bush;
    ASSERT_EQ(bush.LoadModelFile(u"resource/OBJECT/obj_0012/bush.DET", u"BUSH"), 1);
    ASSERT_TRUE(bush.CreateSprite({64, 64}));
    bush.RenderToTexture(&Camera(), -5.0f, nullptr);
    const std::vector<tagQNF_MESHATTRIBUTE>& subsets = bush.FrameCopy()->meshes[0].attributes;
    // Of the four subsets, the unchanged one and the one flagged 0x21 remain, in their old order.
    ASSERT_EQ(subsets.size(), 2u) << "the subsets flagged 0x10 or 0x40 are gone";
    EXPECT_EQ(subsets[1].flagByte, 0x21);
    EXPECT_EQ(bush.GroundCentre().scale.x, 1.0f) << "no ground centre: the identity";
    preview.Release();
    preview.Release();
    EXPECT_EQ(preview.FrameCopy(), nullptr);
    EXPECT_EQ(preview.LoadModelFile(u"resource/OBJECT/none.DET", u"TREE"), 0);
}

TEST_F(PreviewCacheTest, OneKeyGivesOnePictureAndMoneySharesOne) {
    const int32_t first = cache.GetPreview(kListed, -1);
    ASSERT_NE(first, -1);
    EXPECT_EQ(cache.GetPreview(kListed, -1), first);
    // The variant is part of the key even though a model list picture does not depend on it.
    const int32_t other = cache.GetPreview(kListed, 7);
    EXPECT_NE(other, first) << "another variant, another picture";
    EXPECT_EQ(cache.Count(), 2u);
    // 500000 and 509999 have no list entries of their own; both are looked up as 500003.
    const int32_t money = cache.GetPreview(500000, -1);
    ASSERT_NE(money, -1);
    EXPECT_EQ(cache.GetPreview(509999, -1), money);
    EXPECT_EQ(cache.GetPreview(kMoney, -1), money);
    EXPECT_EQ(cache.Count(), 3u);
    EXPECT_EQ(cache.GetPreview(0xFFFFFFFF, -1), -1);
    // Id 305000 lies past the end of the model list, so the cache falls back to its id link, whose
    // path is refused.
    EXPECT_EQ(cache.GetPreview(kListed + 5000, -1), -1) << "no model list entry; an id link leading out";
    cache.Clear();
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_NE(cache.GetPreview(kListed, -1), -1) << "built anew";
}

TEST_F(PreviewCacheTest, TheRegistrysPicturesGoWhenEveryWindowCloses) {
    ModelPreviewCache& pictures = GameWindowRegistry::GetInstance().PreviewCache();
    // This cache belongs to the registry and not to the fixture, so the fixture's destructor does
    // not clear it; CloseAll has to, while the sprite set still exists.
    ASSERT_NE(pictures.GetPreview(kListed, -1), -1);
    GameWindowRegistry::GetInstance().CloseAll();
    EXPECT_EQ(pictures.Count(), 0u);
}

TEST_F(PreviewCacheTest, IdLinkPicturesArePosedByKindAndVehiclesSkipTheModelList) {
    ASSERT_NE(cache.GetPreview(kGun, -1), -1) << "no model list entry: the id link";
    // The automatic distance is negative, so the eye lies along the turned -y axis.
    ExpectNear(EyeDirection(),
               tagQN_4DMATRIX::Rotation(tagQN_3DVECTOR{-0.811578f, 0, 3.4732072f}).TransformPoint({0, -1, 0}),
               "a weapon's pose");
    const auto flush = std::find_if(
        hierarchy.Records().rbegin(), hierarchy.Records().rend(),
        [](const auto& record) { return record.kind == QnHierarchyRecord::Kind::FlushRendering; });
    ASSERT_NE(flush, hierarchy.Records().rend());
    ASSERT_FALSE(flush->frames.empty());
    // The root moves by the opposite of the ground centre's z of 3.
    EXPECT_NEAR(flush->frames.front()->element->root->pose.translation.z, -3.0f, 1e-4f)
        << "re-centred on its ground centre";
    ASSERT_NE(cache.GetPreview(kVehicle, -1), -1);
    ExpectNear(EyeDirection(),
               tagQN_4DMATRIX::Rotation(tagQN_3DVECTOR{0.130899f, 0, -5.6897745f}).TransformPoint({0, -1, 0}),
               "a vehicle from its id link, though the model list has it");
    // A listed item that is no vehicle goes through the model list, which the third orbit shows.
    ASSERT_NE(cache.GetPreview(kListed + 1, -1), -1);
    ExpectNear(EyeDirection(),
               tagQN_4DMATRIX::Rotation(tagQN_3DVECTOR{-0.706857f, 0, -0.375245f}).TransformPoint({0, -1, 0}),
               "a model list picture");
}

TEST_F(PreviewCacheTest, TheLeastRecentlyUsedPictureGoesAtTheLimitAlsoForAFailedBuild) {
    std::vector<int32_t> handles;
    for (uint32_t i = 0; i < ModelPreviewCache::kLimit; ++i)
        handles.push_back(cache.GetPreview(kListed + i, -1));
    ASSERT_EQ(cache.Count(), ModelPreviewCache::kLimit);
    // This hit moves 300000 from the back to the front and leaves 300001 as the oldest.
    EXPECT_EQ(cache.GetPreview(kListed, -1), handles[0]) << "moved to the front";
    // Item 301000 is new, so 300001 is dropped for it and the count stays at 1000.
    ASSERT_NE(cache.GetPreview(kListed + ModelPreviewCache::kLimit, -1), -1);
    EXPECT_EQ(cache.Count(), ModelPreviewCache::kLimit);
    EXPECT_EQ(cache.GetPreview(kListed, -1), handles[0]) << "the front one stayed";
    // No table has this id. The eviction comes before the build, so a picture is gone and none
    // takes its place: 999 remain.
    EXPECT_EQ(cache.GetPreview(999999, -1), -1);
    EXPECT_EQ(cache.Count(), ModelPreviewCache::kLimit - 1) << "a failed build still evicts";
}

}  // namespace
