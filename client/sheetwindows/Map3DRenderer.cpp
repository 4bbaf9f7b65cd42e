/*
 * Keeps one map's model, markers and camera, and draws them into a texture that a window's picture
 * then shows. ApplyRecord starts a map and fills the rest of the state from its record.
 * HandleInput only changes the zoom, target and rotation values; SetupCamera turns them into the
 * viewport when Render runs. Render's order matters: ProjectMarkers reads the viewport SetupCamera
 * has filled, and the drawing methods read the screen places ProjectMarkers has written. The
 * markers point into the model's frames, so they must not outlive it.
 */
#include "client/sheetwindows/Map3DRenderer.h"

#include <algorithm>
#include <string>

#include "client/ui/UiImage.h"
#include "client/xm/XmFileBase.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnDraw2D.h"
#include "qn/draw2d/QnFontSet.h"
#include "qn/draw2d/QnSpriteSet.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/graphics/QnViewport.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnFrame.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "qn/input/QnInput.h"

namespace {

constexpr float kDegree = 0.017453292f;
// A rotation limit of exactly this value means the map turns freely; any other value is enforced
// in SetupCamera.
constexpr float kNoLimit = 360.0f;
constexpr float kZoomPositions = 100.0f;
constexpr float kDragRate = 0.5f;
constexpr float kPanRate = 0.01f;
constexpr float kCharacterHalf = 7.0f;
constexpr float kLabelRaise = 7.0f;
constexpr std::uint32_t kModelFlags = 1, kModelReserved1 = 0, kModelReserved2 = 1;
constexpr std::uint32_t kClearColourAndDepth = 3, kClearDepth = 2;
constexpr std::uint32_t kFlushEveryFrame = 0xFFFFFFFF;
constexpr std::uint8_t kLeftControl = 0x1D, kRightControl = 0x9D, kLeftShift = 0x2A, kRightShift = 0x36;

// If low is above high, low wins.
float Between(float value, float low, float high) { return std::max(std::min(value, high), low); }

bool Held(const CQnInput& input, std::uint8_t a, std::uint8_t b) {
    const std::uint8_t* keys = input.keyboard[CQnInput::kHeld];
    return ((keys[a] | keys[b]) & CQnInput::kActive) != 0;
}

tagQN_3DVECTOR InDegrees(const tagQN_3DVECTOR& radians) {
    return {radians.x / kDegree, radians.y / kDegree, radians.z / kDegree};
}
tagQN_QUATERNION FromDegrees(const tagQN_3DVECTOR& degrees) {
    return tagQN_QUATERNION::FromEuler({degrees.x * kDegree, degrees.y * kDegree, degrees.z * kDegree});
}

// The coordinates are cut toward zero, not rounded. Empty text is skipped, so a marker without a
// symbol needs no check by the caller.
void DrawText(std::int32_t font, float x, float y, const std::u16string& text, std::uint32_t colour) {
    tagQN_FONTSET* fonts = QN::g_pGlobal->pFontSet;
    if (!fonts || text.empty()) return;
    fonts->SetExtraFont(font);
    fonts->DrawString(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), text.c_str(), colour,
                      nullptr);
}

// The text's size in the engine's font n.
void MeasureText(std::u16string_view text, std::int32_t font, std::int16_t& width, std::int16_t& height) {
    tagQN_FONTSET* fonts = QN::g_pGlobal->pFontSet;
    if (!fonts) return;
    fonts->SetExtraFont(font);
    // A string_view need not end in a null character, which the c_str call below relies on. Width
    // and height stay as they were when measuring fails.
    const std::u16string copy(text);
    tagQN_FX2DVECTOR size;
    if (fonts->GetStringRectSize(copy.c_str(), size)) {
        width = size.x;
        height = size.y;
    }
}

}  // namespace

Map3DRenderer::~Map3DRenderer() { DeleteModel(); }

// The hierarchy made the draw element, so it also deletes it; without a hierarchy the pointer is
// only dropped. The pointer ends null, so a second call does nothing.
void Map3DRenderer::DeleteModel() {
    if (model_ && QN::g_pGlobal->pHierarchy) QN::g_pGlobal->pHierarchy->DeleteDrawElement(model_);
    model_ = nullptr;
}

void Map3DRenderer::SetViewport(tagQN_VIEWPORT* viewport) {
    if (!viewport_) viewport_ = viewport;
}

// The picture is not owned. Null detaches it, and DrawSymbols then takes the whole target as
// visible.
void Map3DRenderer::SetPictureControl(CUiImage* picture) {
    picture_ = picture;
    if (!picture_) return;
    picture_->spriteWidth = static_cast<std::int16_t>(kTargetSize);
    picture_->spriteHeight = static_cast<std::int16_t>(kTargetSize);
}

// LookUpMapText finds no text, so marker kinds 1 and 3 drop out on this path.
void Map3DRenderer::ApplyRecord(const Map3DRecord& record) { ApplyRecord(record, LookUpMapText); }

void Map3DRenderer::ApplyRecord(const Map3DRecord& record, const MapTextLookup& lookUp) {
    record_ = record;
    // The step is the eye distance covered by one of 100 zoom positions. Limits of 10 and 60 give
    // a step of 0.5, so an eye at 35 starts at position 50. Limits of -20 and 20 give 0.4. Two
    // negative limits give 0, which turns the zoom off and also avoids the division below.
    const float nearZ = record.nearZoomLimit.z, farZ = record.farZoomLimit.z;
    if (nearZ < 0.0f && farZ < 0.0f)
        zoomStep_ = 0.0f;
    else if (nearZ < 0.0f && farZ > 0.0f)
        zoomStep_ = 2.0f * farZ / kZoomPositions;
    else if (nearZ > 0.0f && farZ > 0.0f)
        zoomStep_ = (farZ - nearZ) / kZoomPositions;
    // Without a step the zoom stays off: its position is 0.
    zoomPosition_ = ZoomEnabled() ? (record.eyeOffset.z - nearZ) / zoomStep_ : 0.0f;
    rotationMaximum_ = record.rotationLimit;
    rotationMinimum_ = -record.rotationLimit;
    rotationLimited_ = record.rotationLimit != kNoLimit;

    // The old markers still point into the model deleted here, so nothing may read them until both
    // lists are cleared below.
    DeleteModel();
    std::u16string path;
    // With an empty file name, or one XmStaysUnderRoot refuses, there is no model and no markers,
    // and Render draws just the own marker.
    if (CQnfHierarchy* hierarchy = QN::g_pGlobal->pHierarchy;
        hierarchy && !record.modelFile.empty() && XmStaysUnderRoot(record.modelFile))
        model_ = hierarchy->CreateDrawElement(record.modelFile.c_str(), kModelFlags, kModelReserved1,
                                              kModelReserved2);
    ResetCamera();
    symbols_.clear();
    labels_.clear();
    if (model_) CollectMapMarkers(*model_, record.mapId, lookUp, MeasureText, symbols_, labels_);
}

void Map3DRenderer::ResetCamera() {
    eyeOffset_ = record_.eyeOffset;
    target_ = record_.target;
    up_ = record_.up;
    rotation_ = FromDegrees(record_.initialRotation);
}

// The clamped rotation is written back, so a drag past the limit is not stored up: dragging back
// moves the map at once. Only x and y are held; z passes through.
void Map3DRenderer::SetupCamera(float aspect) {
    if (rotationLimited_) {
        const tagQN_3DVECTOR angles = InDegrees(rotation_.ToEuler());
        rotation_ = FromDegrees({Between(angles.x, rotationMinimum_, rotationMaximum_),
                                 Between(angles.y, rotationMinimum_, rotationMaximum_), angles.z});
    }
    if (!viewport_) return;
    // The camera is moved by the inverse rotation, which looks the same as turning the map by the
    // rotation itself. The conjugate is the inverse only for a unit quaternion, which is why
    // HandleInput normalizes.
    const tagQN_QUATERNION q = rotation_.Conjugate();
    viewport_->aspect = aspect;
    viewport_->SetViewRH(q.Rotate(eyeOffset_) + target_, q.Rotate(target_), q.Rotate(up_));
    viewport_->SetPerspectiveRH(record_.fieldOfView * kDegree, record_.nearPlane, record_.farPlane);
    if (CQnGraphics* graphics = QN::g_pGlobal->pGraphics) graphics->SetCurrentViewport(viewport_);
}

void Map3DRenderer::HandleInput(const DragInput& input) {
    if (!mouseOperation_ || !input.buttonDown) return;
    // Ctrl is tested first, so it wins when Shift is held too. With the zoom off, a Ctrl-drag does
    // nothing rather than turning the map.
    if (input.control) {
        if (!ZoomEnabled()) return;
        zoomPosition_ = Between(zoomPosition_ + kDragRate * input.dy, 0.0f, kZoomPositions);
        // The far limit is applied again because the step for a negative near limit depends on the
        // far limit alone. Limits of -10 and 20 give a step of 0.4, so position 100 would reach 30
        // and is held at 20.
        eyeOffset_.z = std::min(record_.nearZoomLimit.z + zoomPosition_ * zoomStep_, record_.farZoomLimit.z);
    } else if (input.shift) {
        target_.x = Between(target_.x - kPanRate * input.dx, record_.panMinimum.x, record_.panMaximum.x);
        target_.y = Between(target_.y + kPanRate * input.dy, record_.panMinimum.y, record_.panMaximum.y);
    } else {
        // Half a degree for each unit of movement: dx turns about y, dy about x. Normalizing keeps
        // rounding errors from building up over many small turns.
        rotation_ =
            (FromDegrees({kDragRate * input.dy, kDragRate * input.dx, 0.0f}) * rotation_).Normalized();
    }
}

void Map3DRenderer::HandleInput(const CQnInput& input) {
    // The mouse position fields are passed on as the frame's movement, not as a place on the
    // screen.
    HandleInput({static_cast<float>(input.mouseX), static_cast<float>(input.mouseY),
                 (input.mouseButtons[CQnInput::kHeld] & 1) != 0, Held(input, kLeftControl, kRightControl),
                 Held(input, kLeftShift, kRightShift)});
}

void Map3DRenderer::SetOwnPosition(const tagQN_3DVECTOR& areaOrigin, const tagQN_3DVECTOR& position) {
    // Brings the position into the model's units: origin 50000 plus position 2000 at scale 1000
    // gives 52. A scale of zero puts the marker at the model's origin instead of dividing by it.
    const float scale = record_.modelScale;
    ownMarker_ = scale != 0.0f ? (areaOrigin + position) * (1.0f / scale) : tagQN_3DVECTOR{};
}

void Map3DRenderer::RotateMarkerGroup(std::uint32_t group, const tagQN_QUATERNION& rotation) {
    for (std::vector<MapMarker>* list : {&symbols_, &labels_})
        for (MapMarker& marker : *list) {
            if (marker.group != group || !marker.frame) continue;
            tagQNF_FRAME& frame = *marker.frame;
            // Starting from the rest pose makes the rotation absolute, so repeated calls do not
            // add up. Both the offset and the orientation turn, so the marker circles its parent's
            // origin.
            frame.pose = frame.restPose;
            frame.pose.translation = rotation.Rotate(frame.restPose.translation);
            frame.pose.rotation = rotation * frame.restPose.rotation;
        }
}

// Uses the viewport without a check; Render returns early when there is none.
void Map3DRenderer::ProjectMarkers() {
    for (std::vector<MapMarker>* list : {&symbols_, &labels_}) {
        for (MapMarker& marker : *list) {
            if (marker.frame) marker.worldPosition = marker.frame->world.TransformPoint({});
            const tagQN_VIEWPORT::ScreenPoint point = viewport_->Convert3DtoScreen(marker.worldPosition);
            marker.screen[0] = point.x;
            marker.screen[1] = point.y;
            marker.screen[2] = point.depth;
            marker.screen[3] = point.w;
        }
        // The greatest depth comes first, so nearer markers are drawn over farther ones. The
        // stable sort keeps markers of equal depth in the same order from frame to frame.
        std::stable_sort(list->begin(), list->end(),
                         [](const MapMarker& a, const MapMarker& b) { return a.screen[2] > b.screen[2]; });
    }
}

void Map3DRenderer::DrawLabels() {
    for (const MapMarker& marker : labels_)
        DrawText(kMapLabelFont, marker.screen[0] - 0.5f * marker.textWidth, marker.screen[1] - kLabelRaise,
                 marker.text, marker.textColour);
}

void Map3DRenderer::DrawSymbols() {
    const float pictureWidth = picture_ ? picture_->GetRect().width : static_cast<float>(kTargetSize);
    const float offset = picture_ ? picture_->offsetX : 0.0f;
    // The picture may show only a middle part of the 1024-wide target. A width of 600 with no
    // offset makes 212 to 812 visible, and PlaceSymbolText keeps texts within that span.
    const float left = 0.5f * (static_cast<float>(kTargetSize) - pictureWidth) + offset;
    const float right = left + pictureWidth;
    // Not const, as PlaceSymbolText stores in the marker the side its text is on.
    for (MapMarker& marker : symbols_) {
        const float y = marker.screen[1] - kCharacterHalf;
        DrawText(kMapSymbolFont, marker.screen[0] - kCharacterHalf, y, marker.symbol, marker.symbolColour);
        if (marker.text.empty()) continue;
        DrawText(kMapSymbolFont, PlaceSymbolText(marker, left, right), y, marker.text, marker.textColour);
    }
    if (CQnDraw2D* drawer = QN::g_pGlobal->pDraw2D) drawer->Flush(0);
}

void Map3DRenderer::DrawOwnMarker() {
    const tagQN_VIEWPORT::ScreenPoint point = viewport_->Convert3DtoScreen(ownMarker_);
    // A w of zero means the point has no valid projection, so the marker falls back to the screen
    // origin and the engine's error flag is raised.
    if (point.w == 0.0f) {
        ownMarkerScreen_ = {};
        QN::g_pGlobal->flags |= EngineFlagMathError;
    } else {
        ownMarkerScreen_ = {point.x, point.y, point.depth};
    }
    const bool blink = (QN::g_pGlobal->flags & EngineFlagBlink) != 0;
    DrawText(kMapSymbolFont, ownMarkerScreen_.x - kCharacterHalf, ownMarkerScreen_.y - kCharacterHalf,
             std::u16string(1, kOwnMarker), blink ? kOwnMarkerBlinkColour : kOwnMarkerColour);
}

void Map3DRenderer::Render(const tagQN_VIEWPORT* sceneViewport) {
    CQnGraphics* graphics = QN::g_pGlobal->pGraphics;
    tagQN_SPRITESET* sprites = QN::g_pGlobal->pSpriteSet;
    // Leaves before any graphics state is changed, so no early return needs to restore it.
    if (renderTarget_ == -1 || !graphics || !sprites || !viewport_) return;
    tagQN_TEXTURE* texture = sprites->GetSpriteTexture(renderTarget_);
    if (!texture) return;
    SetupCamera(1.0f);
    graphics->SetRenderTarget(texture);
    graphics->ClearScreen(kClearColour, kClearColourAndDepth, 0);
    if (model_) {
        model_->RenderDrawElement();
        if (CQnfHierarchy* hierarchy = QN::g_pGlobal->pHierarchy)
            hierarchy->FlushRendering(kFlushEveryFrame, -1, -1);
    }
    // Clears depth but keeps the colour, so that the model's depth cannot hide the markers drawn
    // next.
    graphics->ClearScreen(0, kClearDepth, 0);
    ProjectMarkers();
    DrawLabels();
    DrawSymbols();
    DrawOwnMarker();
    // Must come before the target is switched back, so that the queued texts land in the map's
    // texture and not on the screen.
    if (CQnDraw2D* drawer = QN::g_pGlobal->pDraw2D) drawer->Flush(0);
    graphics->SetRenderTarget(nullptr);
    if (picture_) picture_->sprite = renderTarget_;
    graphics->SetCurrentViewport(nullptr);
    graphics->LoadViewTransforms(sceneViewport);
}
