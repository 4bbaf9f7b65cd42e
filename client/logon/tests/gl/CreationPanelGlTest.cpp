// The creation panel's walking preview drawn through the OpenGL back end: run under a virtual X server (the
// test registration starts one). Its files are written by our writers: the layout of window 106 with the
// picture 200 and the name box 201, a human of either sex (a skeleton holding one white square facing the
// preview's camera) and the male walk. Shown, the panel's picture holds the rendered model; a drag through
// the "PREV" payload turns it, and the drag's end stops the turning.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/gamewindow/DragPayload.h"
#include "client/gamewindow/GameWindow.h"
#include "client/logon/CharacterCreatePanel.h"
#include "client/logon/CreationPreview.h"
#include "client/logon/LogonScene.h"
#include "client/render/Cameras.h"
#include "client/render/ViewState.h"
#include "client/ui/UiManager.h"
#include "client/ui/files/UiLayout.h"
#include "client/ui/files/UiLayoutLoader.h"
#include "client/ui/files/UiLayoutNodes.h"
#include "client/ui/files/UiLayoutRegistry.h"
#include "client/xm/XmObjectManager.h"
#include "client/xm/XmRootManager.h"
#include "client/xm/tests/XmSceneFixture.h"
#include "qn/formats/AnimationFile.h"
#include "qn/formats/ModelFile.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "qn/input/QnInput.h"
#include "tests/support/AssetLibraryFiles.h"
#include "tests/support/UiGlScreen.h"

namespace {

constexpr int16_t kWidth = 800, kHeight = 600;
constexpr int16_t kPictureX = 220, kPictureY = 120, kPictureSize = 360;
constexpr uint32_t kClear = 0xFF000000;

class CreationPanelGlTest : public testsupport::UiGlScreen {
  protected:
    CreationPanelGlTest() : UiGlScreen(u"CreationPanelGlTest", kWidth, kHeight) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(UiGlScreen::SetUp());
        tagQN_GLOBAL& g = *QN::g_pGlobal;
        hierarchy_ = std::make_unique<CQnfHierarchy>(*graphics);
        g.pHierarchy = hierarchy_.get();
        g.pInput = &input_;
        paths.SetPath(QnPathSlot::StateBlock, u"STATE", -1);
        files.AddFile("STATE/plain.rss",
                      std::string_view("LIGHTING = FALSE; CULLMODE = NONE; ZENABLE = FALSE;"));
        hierarchy_->SetDefaultStateBlock(u"plain.rss");
        CXmRootManager::Start();
        CXmObjectManager& objects = *CXmRootManager::GetInstance().GetObjectManager();
        objects.Initialize();
        for (const std::string sex : {"male", "female"})
            files.AddFile(
                "OBJECT/" + sex + "/skel.DET",
                WriteModelFile({xmtest::SquareFrame("skel", -1), xmtest::SquareFrame("skin", 0, "metal")}));
        testsupport::HumanDataFixture data;
        data.structures = {{0, u"skel.DET", u"skel.DET"}};
        data.malePath = u"OBJECT/male";
        data.femalePath = u"OBJECT/female";
        files.AddFile("DATA/HumanData.XOHD", testsupport::WriteHumanDataFile(data));
        ASSERT_TRUE(objects.HumanDataManager()->LoadData(u"DATA/HumanData.XOHD", 1));
        const QnAnimationTrack still{.frame = "skin", .keys = {{.time = 0}, {.time = 30}}};
        files.AddFile("resource/MOTION/MOT_0002/P_M10_WALK_F_A01.AET",
                      WriteAnimationFile({.length = 30, .tracks = {still}}));
        GetViewState(*GetGameState()).cameras[kCameraTexture].viewport =
            graphics->CreateViewport(u"KQCAMERA_TEXTURE", 0, {0, 0, 1024, 1024}, 0);
        WriteLayout();
    }
    void TearDown() override {
        creation_preview::Release(scene_);
        GetViewState(*GetGameState()).cameras[kCameraTexture].viewport = nullptr;
        GameWindowRegistry::Destroy();
        CUiManager::GetInstance().SetDragObject(nullptr);
        CUiLayoutRegistry::DestroyInstance();
        CXmRootManager::Destroy();
        hierarchy_.reset();
        UiGlScreen::TearDown();
    }

    void WriteLayout() {
        CUiLayout creation;
        creation.id = CharacterCreatePanel::kId;
        creation.style = 1;
        creation.width = 800;
        creation.height = 600;
        auto picture = std::make_unique<CUiImageNode>();
        picture->id = 200;
        picture->style = 1;
        picture->x = kPictureX;
        picture->y = kPictureY;
        picture->width = picture->height = kPictureSize;
        creation.children.push_back(std::move(picture));
        auto name = std::make_unique<CUiEditBoxNode>();
        name->id = 201;
        name->style = 1;
        name->x = 20;
        name->y = 20;
        name->width = 160;
        name->height = 20;
        creation.children.push_back(std::move(name));
        files.AddFile("logon.lbd", UiWriteLayoutFile({&creation}));
        ASSERT_TRUE(CUiLayoutLoader().Load(CUiLayoutRegistry::GetInstance(), u"logon.lbd"));
    }

    // The picture's pixels after two preview steps (the picture TCB's work, which the frame hook asks for)
    // and a frame of every window: a render places its camera before it reads the drag, so a turn shows
    // from the next render on.
    std::vector<uint32_t> PictureAfterStep(CharacterCreatePanel& panel) {
        panel.PreviewStep(false);
        panel.PreviewStep(false);
        const QnImage image = DrawFrame();
        std::vector<uint32_t> pixels;
        for (int y = kPictureY; y < kPictureY + kPictureSize; ++y)
            for (int x = kPictureX; x < kPictureX + kPictureSize; ++x) pixels.push_back(Pixel(image, x, y));
        return pixels;
    }
    static size_t Lit(const std::vector<uint32_t>& pixels) {
        size_t count = 0;
        for (uint32_t p : pixels) count += (p & 0xFFFFFF) != (kClear & 0xFFFFFF) ? 1 : 0;
        return count;
    }

    LogonScene scene_;
    CQnInput input_;
    std::unique_ptr<CQnfHierarchy> hierarchy_;
};

TEST_F(CreationPanelGlTest, ThePictureShowsTheModelAndChangesAsADragTurnsIt) {
    auto made = std::make_unique<CharacterCreatePanel>(scene_);
    made->Create();
    auto& panel = *static_cast<CharacterCreatePanel*>(CUiManager::GetInstance().AddWindow(std::move(made)));
    panel.SetPosition(0, 0);
    panel.Show();
    ASSERT_NE(scene_.previewModel, nullptr) << "shown: the human loaded";
    ASSERT_NE(scene_.previewMotion, nullptr) << "and its walk";

    const std::vector<uint32_t> still = PictureAfterStep(panel);
    EXPECT_GT(Lit(still), 100u) << "the model inside the picture, not the background";
    EXPECT_EQ(Lit(PictureAfterStep(panel)), Lit(still)) << "nothing turns it without a drag";

    // A drag on the picture, the mouse moving to the right while the button is held.
    input_.mouseButtons[CQnInput::kHeld] = 1;
    panel.OnNotify(200, ui_notify::kDragBegun, 0);
    ASSERT_TRUE(panel.IsRotating());
    input_.mouseX = 40;
    const std::vector<uint32_t> turned = PictureAfterStep(panel);
    EXPECT_GT(Lit(turned), 100u);
    EXPECT_NE(turned, still) << "the model turned";

    // The drag's end clears the turning flag: the same mouse movement turns nothing.
    CUiManager::GetInstance().OnDragEnd(0, 0);
    EXPECT_FALSE(panel.IsRotating());
    EXPECT_FALSE(panel.Preview().dragging);
    const std::vector<uint32_t> ended = PictureAfterStep(panel);
    EXPECT_EQ(ended, PictureAfterStep(panel)) << "no more turning";
}

}  // namespace
