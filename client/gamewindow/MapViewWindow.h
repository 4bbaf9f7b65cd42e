#pragma once

#include <cstdint>
#include <string>

#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/MapDataFiles.h"
#include "client/ui/UiGeometry.h"
#include "client/ui/widgets/UiSpriteWindow.h"
#include "qn/math/QnMath.h"

class CUiButton;
class CUiRadioGroup;

// The five map windows: the global map (260), the earth area and zone maps (261, 263, drawn from a 2D
// record) and the space area and zone maps (262, 264, from a 3D record). Each shows the map of one area,
// its current id (-1 for none: shown, the window hides again). They share one frame: a tab bar of three
// buttons (global, area, zone) whose buttons put another map window in this one's place, a size button
// that enlarges the window and puts it back, and the map. The map-information TCBs and the area actions
// hand them their maps and switch their area button (the first control) and zone button (the second);
// the shell's update tasks give them the own pose every frame.
class MapViewWindow : public GameWindow {
  public:
    static constexpr std::int32_t kFirstId = 260;
    static constexpr std::int32_t kLastId = 264;
    static constexpr std::int32_t kGlobalMap = 260;
    static constexpr std::int32_t kEarthAreaMap = 261;
    static constexpr std::int32_t kSpaceAreaMap = 262;
    static constexpr std::int32_t kEarthZoneMap = 263;
    static constexpr std::int32_t kSpaceZoneMap = 264;

    // The window's size modes.
    static constexpr std::int32_t kEnlarged = 1;
    static constexpr std::int32_t kNormalSize = 2;

    explicit MapViewWindow(std::int32_t id) : GameWindow(id) {}

    // The tab bar and the size button bound from the window's layout; the buttons that start disabled
    // (the zone button, and the global map's area button) disabled.
    void OnAttached() override;
    // The tab buttons and the size button; the window shown.
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;

    std::int32_t GetCurrentId() const { return currentId_; }
    void SetCurrentId(std::int32_t id) { currentId_ = id; }

    // The area button and the zone button, enabled or disabled.
    void SetFirstControlEnabled(bool enabled);
    void SetSecondControlEnabled(bool enabled);
    bool IsFirstControlEnabled() const { return firstEnabled_; }
    bool IsSecondControlEnabled() const { return secondEnabled_; }

    // The global map's choice of the views its area and zone buttons open: 0 the earth maps (261, 263),
    // 1 the space maps (262, 264), -1 not chosen yet (the two buttons then do nothing).
    void SetViewMode(std::int32_t mode) { viewMode_ = mode; }
    std::int32_t ViewMode() const { return viewMode_; }

    // Back to no map: the 2D record, picture and background tile and the 3D record dropped (the id is
    // the caller's).
    void Reset() override;

    // A 2D map: its record, its registered picture and the tile drawn around it.
    virtual void ApplyMap(const SpriteWindowDef& map, const SpritePart& part,
                          const std::u16string& background);
    const SpriteWindowDef& Map() const { return map_; }
    const SpritePart& MapPart() const { return part_; }
    const std::u16string& BackgroundTile() const { return background_; }
    // The picture was removed from the sprite-pattern registry.
    void ForgetMapPart() { part_.Reset(); }

    // A 3D map and the shift that centres its area.
    virtual void ApplyMapRecord(const Map3DRecord& record) { record_ = record; }
    const Map3DRecord& MapRecord() const { return record_; }
    void SetCentreOffset(const tagQN_3DVECTOR& offset) { centreOffset_ = offset; }
    const tagQN_3DVECTOR& CentreOffset() const { return centreOffset_; }

    // The own position (world kilometres, y counted southwards) and orientation, every frame.
    virtual void SetOwnPose(const tagQN_3DVECTOR& position, const tagQN_QUATERNION& orientation);
    const tagQN_3DVECTOR& OwnPosition() const { return ownPosition_; }

    // Shown: a window without a map hides again; one with a map checks its own tab button.
    virtual void OnShown();
    // The area map, or the zone map, of the same kind takes this window's place; a window that is that
    // map itself does nothing.
    virtual void ShowAreaMap() {}
    virtual void ShowZoneMap() {}

    // Enlarged to the window's maximum size (at most the screen less 50 pixels each way) and centred, or
    // put back where it was.
    void ToggleSize();
    std::int32_t SizeMode() const { return sizeMode_; }
    // After the device's pictures were rebuilt: an enlarged window counts as normal again.
    void ReloadThumbnails() override {
        if (sizeMode_ == kEnlarged) sizeMode_ = kNormalSize;
    }

  protected:
    // The map window of the id takes this one's screen rectangle, see-through state, saved rectangle and
    // size mode, is shown in front, and this one hides. Nothing without that window.
    void SwitchTo(std::int32_t id);
    // The map window of the id, or null.
    static MapViewWindow* MapWindowOf(std::int32_t id);

  private:
    // The ids of the window's frame controls in its layout.
    struct FrameControls {
        std::int32_t windowId;
        std::uint32_t size, global, area, zone, tabGroup;
        std::uint32_t ownTab;
        bool areaStartsEnabled;
    };
    static const FrameControls* FrameControlsOf(std::int32_t windowId);

    const FrameControls* frame_ = nullptr;
    CUiButton* sizeButton_ = nullptr;
    CUiButton* globalButton_ = nullptr;
    CUiButton* areaButton_ = nullptr;
    CUiButton* zoneButton_ = nullptr;
    CUiRadioGroup* tabGroup_ = nullptr;

    std::int32_t currentId_ = -1;
    bool firstEnabled_ = false;
    bool secondEnabled_ = false;
    std::int32_t viewMode_ = -1;
    std::int32_t sizeMode_ = kNormalSize;
    UiRect savedRect_;
    tagQN_3DVECTOR ownPosition_;
    tagQN_QUATERNION ownOrientation_;
    SpriteWindowDef map_;
    SpritePart part_;
    std::u16string background_;
    Map3DRecord record_;
    tagQN_3DVECTOR centreOffset_;
};
