/*
 * Builds six camera records from a constant table, and later pushes one record at a time into its
 * viewport and the device. Creation walks the table row by row and stores each result under the
 * row's own index, so the table's order decides when a viewport is made and the index decides
 * where it is kept. Applying reads the records in the view state and needs a viewport there, so
 * creation has to come first.
 */
#include "client/render/Cameras.h"

#include "client/core/GameState.h"
#include "client/render/ViewState.h"
#include "qn/QnGlobal.h"
#include "qn/graphics/QnGraphics.h"

namespace {

constexpr float kSixtyDegrees = 1.0471976f;

struct CameraRow {
    CameraIndex index;
    const char16_t* name;
    int32_t screen;
    tagQN_FXRECT rect;
    bool valued;  // the texture camera gets no values
    tagQN_3DVECTOR eye, target, up;
    float scale;
    bool backBufferSize;
    float fieldOfView, nearClip, farClip;
};

// In creation order.
constexpr CameraRow kCameraRows[] = {
    {kCameraGameScene,
     u"3DGameSceneCamera",
     1,
     {},
     true,
     {0, -50, 5},
     {0, 0, 5},
     {0, 0, 1},
     1,
     true,
     kSixtyDegrees,
     1,
     11000},
    {kCameraBackScene,
     u"BackSceneCamera",
     1,
     {},
     true,
     {0, -10, 0},
     {0, 0, 0},
     {0, 0, 1},
     1,
     true,
     kSixtyDegrees,
     1,
     5000},
    {kCameraGameBackScene,
     u"3DGameBackSceneCamera",
     1,
     {},
     true,
     {0, -50, 5},
     {0, 0, 5},
     {0, 0, 1},
     1000,
     true,
     kSixtyDegrees,
     1,
     1000},
    {kCameraTexture, u"KQCAMERA_TEXTURE", 0, {0, 0, 1024, 1024}, false, {}, {}, {}, 0, false, 0, 0, 0},
    {kCameraRadar,
     u"KQCAMERA_3DRADAR",
     0,
     {0, 0, 256, 256},
     true,
     {0, -50, 0},
     {0, 0, 0},
     {0, 0, 1},
     1,
     false,
     2.0943952f,
     0.1f,
     100},
    {kCameraWindow,
     u"KQCAMERA_WINDOW",
     1,
     {},
     true,
     {0, 0, -5},
     {0, 0, 0},
     {0, 1, 0},
     1,
     false,
     kSixtyDegrees,
     0.1f,
     100},
};

}  // namespace

void CreateCameraRecords(CameraRecord (&cameras)[kCameraCount]) {
    CQnGraphics* graphics = QN::g_pGlobal->pGraphics;
    const tagQN_GLOBAL& block = *QN::g_pGlobal;
    // Rows are taken in table order but stored by index: the second row, the back scene, goes to
    // cameras[2].
    for (const CameraRow& row : kCameraRows) {
        CameraRecord& camera = cameras[row.index];
        camera.viewport = graphics ? graphics->CreateViewport(row.name, row.screen, row.rect, 1) : nullptr;
        // The texture camera stops here: it gets its viewport, and its other members stay as they
        // were.
        if (!row.valued) continue;
        camera.eye = row.eye;
        camera.target = row.target;
        camera.up = row.up;
        camera.scale = row.scale;
        // The window camera matches neither branch, so its width and height are left untouched.
        if (row.backBufferSize) {
            camera.width = static_cast<float>(block.backBufferWidth);
            camera.height = static_cast<float>(block.backBufferHeight);
        } else if (row.index == kCameraRadar) {
            camera.width = camera.height = 256.0f;
        }
        camera.fieldOfView = row.fieldOfView;
        camera.nearClip = row.nearClip;
        camera.farClip = row.farClip;
    }
    // The radar's rectangle is 256 by 256, so its aspect is given as two equal sides.
    if (tagQN_VIEWPORT* radar = cameras[kCameraRadar].viewport) radar->SetAspect(256.0f, 256.0f);
}

void ApplyCameraRecord(uint32_t index) {
    if (index >= kCameraCount) return;
    const CameraRecord& camera = GetViewState().cameras[index];
    tagQN_VIEWPORT* viewport = camera.viewport;
    if (!viewport) return;
    // Projection and view go in before the frustum update and the device load, because both depend
    // on them.
    viewport->SetScale(camera.scale);
    viewport->SetPerspectiveRH(camera.fieldOfView, camera.nearClip, camera.farClip);
    viewport->SetViewRH(camera.eye, camera.target, camera.up);
    viewport->UpdateViewFrustum(1.0f);
    if (CQnGraphics* graphics = QN::g_pGlobal->pGraphics) graphics->LoadViewTransforms(viewport);
}
