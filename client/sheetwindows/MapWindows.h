#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "client/gamewindow/DragPayload.h"
#include "client/gamewindow/MapViewWindow.h"
#include "client/sheetwindows/Map3DRenderer.h"

class CUiGauge;
class CUiImage;
class CUiLabel;

// The earth maps (261 area, 263 zone): the tiled image of a 2D record scrolled so that the player stands
// at the window's centre under a turning pointer, the background tile filling what the image leaves.
class Map2DView : public MapViewWindow {
  public:
    static constexpr std::int16_t kPointerSize = 16;

    explicit Map2DView(std::int32_t id) : MapViewWindow(id) {}
    ~Map2DView() override;

    // The latitude and longitude labels and, once, the pointer sprite.
    void OnAttached() override;
    // The window's face, then the map on it: the controls, drawn after the body, lie over the map.
    void DrawBody() override;
    // No map, no background: nothing is drawn.
    void Reset() override;
    // The record, its picture, the background sprite, the scale (world kilometres per pixel) and the
    // world position of the image's corner.
    void ApplyMap(const SpriteWindowDef& map, const SpritePart& part,
                  const std::u16string& background) override;
    // The pointer turns against the orientation's z angle.
    void SetOwnPose(const tagQN_3DVECTOR& position, const tagQN_QUATERNION& orientation) override;
    // The own longitude and latitude into their labels.
    void SetCoordinateTexts(std::u16string_view longitude, std::u16string_view latitude);

    void DrawMap();
    float Scale() const { return scale_; }
    const tagQN_3DVECTOR& Origin() const { return origin_; }
    float PointerAngle() const { return pointerAngle_; }
    std::int32_t BackgroundSprite() const { return backgroundSprite_; }
    std::int32_t PointerSprite() const { return pointerSprite_; }
    CUiLabel* LatitudeLabel() const { return latitude_; }
    CUiLabel* LongitudeLabel() const { return longitude_; }

  private:
    void FillBackground(const UiRect& client, std::int16_t mapX, std::int16_t mapY, std::uint32_t colour);
    void DeleteSprite(std::int32_t& sprite);

    CUiLabel* latitude_ = nullptr;
    CUiLabel* longitude_ = nullptr;
    std::int32_t backgroundSprite_ = -1;
    std::int16_t tileWidth_ = 0, tileHeight_ = 0;
    std::int32_t pointerSprite_ = -1;
    float pointerAngle_ = 0.0f;
    float scale_ = 0.0f;
    tagQN_3DVECTOR origin_;
};

// The 3D maps (260 global, 262 space area, 264 space zone): a Map3DRenderer showing the map model in the
// picture (control 200), turned, zoomed and panned by dragging on it.
class Map3DView : public MapViewWindow, public PreviewDragSource {
  public:
    static constexpr std::uint32_t kPicture = 200;

    explicit Map3DView(std::int32_t id) : MapViewWindow(id) {}

    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    // The drag ends when the cursor leaves the screen; otherwise the frame's mouse movement works the map.
    void OnFrame() override;
    void OnShown() override;
    void ApplyMapRecord(const Map3DRecord& record) override;
    void SetOwnPose(const tagQN_3DVECTOR& position, const tagQN_QUATERNION& orientation) override;
    // The own coordinates into the X, Y and Z labels.
    void SetCoordinateTexts(std::u16string_view x, std::u16string_view y, std::u16string_view z);
    void EndPreviewDrag() override { renderer_.EndMouseOperation(); }

    // A drag begun on the picture, strictly inside it, starts the mouse operation and carries a "PREV"
    // payload, so that the mouse keeps reporting to this window.
    void BeginMapDrag(std::uint32_t senderId);
    // The target back on the picture and the picture fitted to the client area; an enlarged window counts
    // as normal again.
    void ReloadThumbnails() override;

    Map3DRenderer& Renderer() { return renderer_; }
    CUiImage* Picture() const { return picture_; }
    CUiLabel* CoordinateLabel(int axis) const { return axis >= 0 && axis < 3 ? coordinates_[axis] : nullptr; }

  private:
    Map3DRenderer renderer_;
    CUiImage* picture_ = nullptr;
    CUiButton* resetButton_ = nullptr;
    CUiLabel* coordinates_[3] = {nullptr, nullptr, nullptr};
};

// The global map (260): its area and zone buttons open the earth maps in view mode 0, the space maps in 1;
// only a map window that has a map takes its place, but the global map hides in either case.
class MapWindow : public Map3DView {
  public:
    static constexpr std::int32_t kId = kGlobalMap;
    MapWindow() : Map3DView(kId) {}
    void ShowAreaMap() override;
    void ShowZoneMap() override;

  private:
    void SwitchByMode(std::int32_t earth, std::int32_t space);
};

// The earth area map.
class MapViewWindow261 : public Map2DView {
  public:
    static constexpr std::int32_t kId = kEarthAreaMap;
    MapViewWindow261() : Map2DView(kId) {}
    void ShowZoneMap() override { SwitchTo(kEarthZoneMap); }
};

// The space area map.
class MapViewWindow262 : public Map3DView {
  public:
    static constexpr std::int32_t kId = kSpaceAreaMap;
    MapViewWindow262() : Map3DView(kId) {}
    void ShowZoneMap() override;
};

// The earth zone map, with the zone's picture number in its gauge (control 200).
class MapViewWindow263 : public Map2DView {
  public:
    static constexpr std::int32_t kId = kEarthZoneMap;
    MapViewWindow263() : Map2DView(kId) {}
    void OnAttached() override;
    void ShowAreaMap() override { SwitchTo(kEarthAreaMap); }
    void ApplyMap(const SpriteWindowDef& map, const SpritePart& part,
                  const std::u16string& background) override;
    CUiGauge* PictureGauge() const { return gauge_; }

  private:
    CUiGauge* gauge_ = nullptr;
};

// The space zone map, with the zone's picture number in its gauge (control 201, hidden at first).
class MapViewWindow264 : public Map3DView {
  public:
    static constexpr std::int32_t kId = kSpaceZoneMap;
    MapViewWindow264() : Map3DView(kId) {}
    void OnAttached() override;
    void ShowAreaMap() override;
    void ApplyMapRecord(const Map3DRecord& record) override;
    CUiGauge* PictureGauge() const { return gauge_; }

  private:
    CUiGauge* gauge_ = nullptr;
};

// The zone map's picture: the number shown (clamped to the gauge's range), or the gauge hidden for -1.
void ShowMapPicture(CUiGauge* gauge, std::int32_t pictureNumber);
