/*
 * Tests the steerable preview against an engine fixture: the camera a render leaves in the
 * viewport, the drag arithmetic with its limits, and who owns models and backdrops. Rendering is
 * judged by the viewport's fields and by the hierarchy's record of flushes, not by pixels. Drag
 * writes the input state and calls HandleDrag directly, so the steering tests need neither a model
 * nor a sprite.
 */
#include "client/model/preview/ModelPreview.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "client/model/tests/ModelFixture.h"
#include "client/xm/Xm3DObject.h"
#include "client/xm/XmModelFactory.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnDraw2D.h"
#include "qn/draw2d/QnSpriteSet.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/graphics/QnViewport.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "qn/input/QnInput.h"

namespace {

constexpr float kEpsilon = 1e-4f;

// The model fixture with a sprite set, the engine's input and a texture camera; previews get 512 x 512
// sprites.
class ModelPreviewTest : public modeltest::ModelTest {
  protected:
    ModelPreviewTest() {
        QN::g_pGlobal->pSpriteSet = &sprites;
        QN::g_pGlobal->pInput = &input;
        camera = graphics->CreateViewport(u"KQCAMERA_TEXTURE", 0, {0, 0, 1024, 1024}, 0);
        AddModel("resource/OBJECT/obj_0012/AVATARROOM.DET", {xmtest::SquareFrame("room", -1, "wall")});
    }
    ~ModelPreviewTest() override {
        // Members are destroyed only after this body, when the global sprite set is already null,
        // so the preview must give up its sprite and backdrop here.
        preview.Release();
        QN::g_pGlobal->pSpriteSet = nullptr;
        QN::g_pGlobal->pInput = nullptr;
    }
    // Holds the left button (with Ctrl when asked) and moves the mouse by (x, y) for one drag step.
    void Drag(int32_t x, int32_t y, bool control) {
        // The button stays held after the call; what turns steering off in these tests is the
        // dragging flag.
        input.mouseButtons[CQnInput::kHeld] = 1;
        input.keyboard[CQnInput::kHeld][0x1D] = control ? CQnInput::kActive : 0;
        input.mouseX = x;
        input.mouseY = y;
        preview.HandleDrag();
    }
    uint32_t LastFlushMask() const {
        // Searched from the newest record back; 0 means that nothing has been flushed yet.
        for (auto record = hierarchy.Records().rbegin(); record != hierarchy.Records().rend(); ++record)
            if (record->kind == QnHierarchyRecord::Kind::FlushRendering) return record->flags;
        return 0;
    }

    // The order matters: sprites is built from drawer, and members are destroyed in reverse.
    CQnDraw2D drawer{*graphics};
    tagQN_SPRITESET sprites{*graphics, drawer};
    CQnInput input;
    tagQN_VIEWPORT* camera = nullptr;
    ModelPreview preview;
};

TEST_F(ModelPreviewTest, ADefaultPreviewLooksAtTheOriginFromEightMetresTurnedByTheDefaultOrbit) {
    ASSERT_TRUE(preview.CreateSprite({512, 512}));
    ASSERT_EQ(preview.SetModel(u"resource/OBJECT/machine.DET", nullptr, nullptr), 1);
    EXPECT_FALSE(preview.IsBorrowed());
    preview.Render(camera);
    // The expected eye goes through the same rotation as in RenderToTexture, starting from the
    // default distance of -8.
    const tagQN_3DVECTOR eye =
        tagQN_4DMATRIX::Rotation(ModelPreview::kDefaultOrbit).TransformPoint({0, -8, 0});
    EXPECT_NEAR(camera->eye.x, eye.x, kEpsilon);
    EXPECT_NEAR(camera->eye.y, eye.y, kEpsilon);
    EXPECT_NEAR(camera->eye.z, eye.z, kEpsilon);
    EXPECT_NEAR(camera->target.x, 0.0f, kEpsilon);
    EXPECT_NEAR(camera->fov, 0.5235988f, kEpsilon);
    EXPECT_EQ(camera->nearClip, 1.0f);
    EXPECT_EQ(camera->farClip, 1000.0f);
    EXPECT_EQ(camera->mode & 2, 2u);
    EXPECT_EQ(LastFlushMask(), 0x40F9u);
    EXPECT_EQ(QnGetViewport(), camera);

    // Without an orbit the eye stays on the y axis, so its y is the automatic distance itself.
    preview.RenderToTexture(camera, 0.0f, nullptr);
    EXPECT_NEAR(camera->eye.y, preview.GetAutoDistance(), kEpsilon) << "an automatic distance, no orbit";
    EXPECT_LT(preview.GetAutoDistance(), 0.0f);
}

TEST_F(ModelPreviewTest, ZoomStaysInItsRangeAndLiftsTheTargetWhileTiltIsClampedAndTurnIsNot) {
    preview.dragging = true;
    // The preview starts at range start, -8. Each step asks for -8 + 100 * -0.08 = -16 and is
    // clamped back to -8.
    for (int i = 0; i < 50; ++i) Drag(0, 100, true);
    EXPECT_EQ(preview.distance, preview.RangeStart()) << "down to range start";
    EXPECT_EQ(preview.target.z, 0.0f);
    // The first step asks for -8 + 100 * 0.08 = 0 and is clamped to -3, where the lift is 5 / 5 *
    // 0.5.
    for (int i = 0; i < 200; ++i) Drag(0, -100, true);
    EXPECT_EQ(preview.distance, preview.RangeEnd());
    EXPECT_FLOAT_EQ(preview.target.z, 0.5f);

    // Assigning the field goes past the clamp, which acts only in a zoom step.
    preview.distance = -20.0f;
    preview.dragging = false;
    Drag(0, 100, true);
    EXPECT_EQ(preview.distance, -20.0f) << "not dragging; a distance set outside stays";
    preview.dragging = true;
    // A step tilts by 100 * 0.0087 = 0.87, so the limit is reached on the second one and the rest
    // must hold there.
    for (int i = 0; i < 100; ++i) Drag(10, 100, false);
    EXPECT_FLOAT_EQ(preview.orbit.x, ModelPreview::kMinTilt);
    for (int i = 0; i < 100; ++i) Drag(10, -100, false);
    EXPECT_FLOAT_EQ(preview.orbit.x, ModelPreview::kMaxTilt);
    // Both loops move x by +10, so 200 steps add up to a turn of about 17.45 in one direction.
    EXPECT_NEAR(preview.orbit.z, ModelPreview::kDefaultOrbit.z - 200 * 10 * 0.5f * 0.0174533f, 1e-3f)
        << "the turn is not limited";
    EXPECT_EQ(preview.distance, -20.0f) << "orbiting leaves the distance";

    // Each setter recomputes the span from both ends: -1 - -9 = 8.
    preview.SetRangeEnd(-1.0f);
    preview.SetRangeStart(-9.0f);
    EXPECT_EQ(preview.RangeSpan(), 8.0f);
    preview.SetDefaultDistance(-5.0f);
    // A new default leaves the current distance alone until ResetCamera.
    EXPECT_EQ(preview.distance, -20.0f);
    preview.ResetCamera();
    EXPECT_EQ(preview.distance, -5.0f);
    EXPECT_EQ(preview.orbit.z, ModelPreview::kDefaultOrbit.z);
}

TEST_F(ModelPreviewTest, ABorrowedModelOutlivesTheReleaseAndBackdropsComeAndGo) {
    std::unique_ptr<CXm3DObject> own = ModelFactory::LoadModel(u"resource/OBJECT/machine.DET", nullptr, 1);
    ASSERT_NE(own, nullptr);
    preview.SetModelObject(own.get());
    EXPECT_TRUE(preview.IsBorrowed());
    ASSERT_EQ(preview.SetModelPath(u"./resource/OBJECT/obj_0012/AVATARROOM.DET"), 1);
    ASSERT_NE(preview.Backdrop(), nullptr);
    preview.Release();
    // The second call finds no sprite, model or backdrop and must change nothing.
    preview.Release();
    EXPECT_EQ(preview.Model(), nullptr);
    EXPECT_EQ(preview.Backdrop(), nullptr);
    EXPECT_NE(own->GetCurrentDET(), nullptr) << "the caller's model is whole";
    // With no backdrop held, null still counts as success.
    EXPECT_EQ(preview.SetModelPath(nullptr), 1);
    EXPECT_EQ(preview.SetModelPath(u"none.DET"), 0);
    EXPECT_EQ(preview.SetModel(u"resource/OBJECT/none.DET", nullptr, nullptr), 0);
    // The path is remembered although the load failed.
    EXPECT_EQ(preview.ModelPath(), u"resource/OBJECT/none.DET");
    preview.RenderToTexture(camera, -8.0f, nullptr);  // no sprite: nothing happens
    EXPECT_EQ(LastFlushMask(), 0u);
    // The test loaded this model itself, so it also has to release it.
    ModelFactory::ReleaseModel(own);
}

}  // namespace
