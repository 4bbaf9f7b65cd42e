// The character sheet of the sample set drawn through the OpenGL back end on the window test kit: run under
// a virtual X server (the test registration starts one). Its human is written by our writers (a skeleton
// holding one white square facing the preview's camera). Shown, the sheet renders the own character into
// its preview sprite, and its picture control shows that sprite; its stat texts stand where the same texts
// drawn alone by the same font put them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/player/PlayerObject.h"
#include "client/render/Cameras.h"
#include "client/render/ViewState.h"
#include "client/sheetwindows/CharacterWindow.h"
#include "client/xm/XmObjectManager.h"
#include "client/xm/XmRootManager.h"
#include "client/xm/tests/XmSceneFixture.h"
#include "qn/formats/ModelFile.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "tests/support/AssetLibraryFiles.h"
#include "tests/support/WindowKitGl.h"

namespace {

constexpr uint32_t kWidth = 800, kHeight = 600;
constexpr uint32_t kClear = 0xFF000000;

bool IsNotClear(uint32_t p) { return (p & 0xFFFFFF) != (kClear & 0xFFFFFF); }

class CharacterSheetGlTest : public testsupport::WindowKitGlTest {
  protected:
    CharacterSheetGlTest() : WindowKitGlTest(u"CharacterSheetGlTest", kWidth, kHeight) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(WindowKitGlTest::SetUp());
        tagQN_GLOBAL& g = *QN::g_pGlobal;
        hierarchy_ = std::make_unique<CQnfHierarchy>(*graphics);
        g.pHierarchy = hierarchy_.get();
        paths.SetPath(QnPathSlot::StateBlock, u"STATE", -1);
        files.AddFile("STATE/plain.rss",
                      std::string_view("LIGHTING = FALSE; CULLMODE = NONE; ZENABLE = FALSE;"));
        hierarchy_->SetDefaultStateBlock(u"plain.rss");
        CXmRootManager::Start();
        CXmObjectManager& objects = *CXmRootManager::GetInstance().GetObjectManager();
        objects.Initialize();
        ASSERT_TRUE(xmtest::LoadOneSquareHuman(files, objects));
        GameState& state = *GetGameState();
        GetViewState(state).cameras[kCameraTexture].viewport =
            graphics->CreateViewport(u"KQCAMERA_TEXTURE", 0, {0, 0, 1024, 1024}, 0);
        state.objectDataManager = &models_;
        own_.playerId = 0x11;
        state.SetOwnPlayer(&own_);
        kit->LoadSampleUi();
    }
    void TearDown() override {
        GameState& state = *GetGameState();
        GameWindowRegistry::Destroy();
        models_.ReleaseModelSlot(0);
        state.SetOwnPlayer(nullptr);
        state.objectDataManager = nullptr;
        GetViewState(state).cameras[kCameraTexture].viewport = nullptr;
        CXmRootManager::Destroy();
        hierarchy_.reset();
        WindowKitGlTest::TearDown();
    }

    ObjectDataManager models_;
    PlayerObject own_;
    std::unique_ptr<CQnfHierarchy> hierarchy_;
};

TEST_F(CharacterSheetGlTest, ThePictureShowsTheRenderedCharacterAndTheStatsStandWhereTheFontPutsThem) {
    kit->Session().Status().statuses.values = {12, 5, 9};
    CharacterWindow& sheet = kit->Open<CharacterWindow>();
    sheet.SetPosition(0, 0);
    // Without the sheet's face, so that its picture and texts are all that is not the clear colour.
    ASSERT_TRUE(sheet.SetSpriteSet(kUiNoSpriteSet));
    ASSERT_NE(*models_.GetModelSlot(0), nullptr) << "shown: the character's model built";
    const CUiControl& picture = *sheet.FindChild(CharacterWindow::kPicture);
    const UiRect pictureRect = picture.GetScreenRect();
    QnImage image = DrawFrame();
    int before = 0;
    for (bool lit : InkOf(image, pictureRect, IsNotClear)) before += lit;
    EXPECT_EQ(before, 0) << "no picture before the preview is rendered";

    sheet.RenderPicture(1);
    image = DrawFrame();
    int lit = 0;
    for (bool inked : InkOf(image, pictureRect, IsNotClear)) lit += inked;
    EXPECT_GT(lit, 100) << "the preview sprite with the character in the picture control";

    const CUiControl& strength = *sheet.FindChild(CharacterWindow::kStrengthText);
    ASSERT_EQ(strength.GetText(), u"12");
    ExpectTextWhereTheFontPutsIt(image, strength.GetScreenRect(), u"12", strength.GetFont(),
                                 strength.GetDrawColor(), "the strength", IsNotClear, 5);
}

}  // namespace
