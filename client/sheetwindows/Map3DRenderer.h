#pragma once

#include <cstdint>
#include <vector>

#include "client/gamewindow/MapDataFiles.h"
#include "client/sheetwindows/MapMarkers.h"
#include "qn/math/QnMath.h"

class CQnInput;
class CUiImage;
struct tagQN_VIEWPORT;
struct tagQNF_DRAWELEMENT;

// The 3D map of one window (the global map, the space area and zone maps): the applied record's model,
// its markers and the own position drawn into the render target the three windows share, under a camera
// the player turns (drag), zooms (Ctrl-drag) and pans (Shift-drag) on the window's picture.
class Map3DRenderer {
  public:
    static constexpr std::uint32_t kTargetSize = 1024;
    static constexpr std::uint32_t kClearColour = 0x8080ff00;
    static constexpr char16_t kOwnMarker = 132;
    static constexpr std::uint32_t kOwnMarkerColour = 0xff80ff00;
    static constexpr std::uint32_t kOwnMarkerBlinkColour = 0x80008000;

    Map3DRenderer() = default;
    ~Map3DRenderer();
    Map3DRenderer(const Map3DRenderer&) = delete;
    Map3DRenderer& operator=(const Map3DRenderer&) = delete;

    // The shared target's sprite (-1: none, nothing is rendered) and viewport (kept once one is set).
    void SetRenderTarget(std::int32_t spriteId) { renderTarget_ = spriteId; }
    std::int32_t RenderTarget() const { return renderTarget_; }
    void SetViewport(tagQN_VIEWPORT* viewport);
    // The picture that shows the target, at the target's size.
    void SetPictureControl(CUiImage* picture);

    // The record copied, the zoom range taken from its zoom limits, its model loaded in place of the last
    // one, the camera reset and the markers collected.
    void ApplyRecord(const Map3DRecord& record);
    void ApplyRecord(const Map3DRecord& record, const MapTextLookup& lookUp);
    void ResetCamera();
    // The viewport set up for the rotation (held within the rotation limit), eye, target and up.
    void SetupCamera(float aspect);

    // The mouse operation: a drag on the picture, ended when the window is shown or hidden, loses the
    // focus, or the cursor leaves the screen.
    void BeginMouseOperation() { mouseOperation_ = true; }
    void EndMouseOperation() { mouseOperation_ = false; }
    bool InMouseOperation() const { return mouseOperation_; }
    // One frame of the drag: movement dx, dy with the primary button down; Ctrl zooms, Shift pans, else
    // the map turns.
    struct DragInput {
        float dx = 0.0f, dy = 0.0f;
        bool buttonDown = false;
        bool control = false;
        bool shift = false;
    };
    void HandleInput(const DragInput& input);
    // The same from the engine's input state.
    void HandleInput(const CQnInput& input);

    // The own marker at (area origin + own position) / model scale.
    void SetOwnPosition(const tagQN_3DVECTOR& areaOrigin, const tagQN_3DVECTOR& position);
    // Every marker of the group turned by the rotation from its frame's initial placement.
    void RotateMarkerGroup(std::uint32_t group, const tagQN_QUATERNION& rotation);

    // One pass into the target: model, labels, symbols and the own marker, then the screen target and the
    // scene's view (sceneViewport; null: the identity camera) back.
    void Render(const tagQN_VIEWPORT* sceneViewport);

    const Map3DRecord& Record() const { return record_; }
    float ZoomPosition() const { return zoomPosition_; }
    float ZoomStep() const { return zoomStep_; }
    bool ZoomEnabled() const { return zoomStep_ > 0.0f; }
    const tagQN_3DVECTOR& EyeOffset() const { return eyeOffset_; }
    const tagQN_3DVECTOR& Target() const { return target_; }
    const tagQN_QUATERNION& Rotation() const { return rotation_; }
    void SetRotation(const tagQN_QUATERNION& rotation) { rotation_ = rotation; }
    const std::vector<MapMarker>& Symbols() const { return symbols_; }
    const std::vector<MapMarker>& Labels() const { return labels_; }
    std::vector<MapMarker>& Symbols() { return symbols_; }
    const tagQN_3DVECTOR& OwnMarkerPosition() const { return ownMarker_; }

  private:
    void DeleteModel();
    void ProjectMarkers();
    void DrawLabels();
    void DrawSymbols();
    void DrawOwnMarker();

    bool mouseOperation_ = true;
    Map3DRecord record_;
    tagQN_VIEWPORT* viewport_ = nullptr;
    std::int32_t renderTarget_ = -1;
    tagQNF_DRAWELEMENT* model_ = nullptr;
    bool rotationLimited_ = false;
    float zoomPosition_ = 0.0f;
    float zoomStep_ = 0.0f;
    float rotationMaximum_ = 360.0f;
    float rotationMinimum_ = -360.0f;
    tagQN_QUATERNION rotation_;
    tagQN_3DVECTOR eyeOffset_;
    tagQN_3DVECTOR target_;
    tagQN_3DVECTOR up_;
    std::vector<MapMarker> symbols_;
    std::vector<MapMarker> labels_;
    tagQN_3DVECTOR ownMarker_;
    tagQN_3DVECTOR ownMarkerScreen_;
    CUiImage* picture_ = nullptr;
};
