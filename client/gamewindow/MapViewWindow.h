#pragma once

#include <cstdint>
#include <string>

#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/MapDataFiles.h"
#include "client/ui/widgets/UiSpriteWindow.h"
#include "qn/math/QnMath.h"

class CUiButton;

// The five map windows: the global map (260), the earth area and zone maps (261, 263, drawn from a 2D
// record) and the space area and zone maps (262, 264, from a 3D record). Each shows the map of one area,
// its current id (-1 for none); the map-information TCBs and the area actions hand them their maps and
// switch their area button (the first control) and zone button (the second). This version keeps what it
// is given and switches the two buttons.
class MapViewWindow : public GameWindow {
  public:
    static constexpr std::int32_t kFirstId = 260;
    static constexpr std::int32_t kLastId = 264;

    explicit MapViewWindow(std::int32_t id) : GameWindow(id) {}

    void OnAttached() override;

    std::int32_t GetCurrentId() const { return currentId_; }
    void SetCurrentId(std::int32_t id) { currentId_ = id; }

    // The area button and the zone button, enabled or disabled.
    void SetFirstControlEnabled(bool enabled);
    void SetSecondControlEnabled(bool enabled);
    bool IsFirstControlEnabled() const { return firstEnabled_; }
    bool IsSecondControlEnabled() const { return secondEnabled_; }

    // The global map's choice of the views its area and zone buttons open: 0 the earth maps (261, 263),
    // 1 the space maps (262, 264), -1 not chosen yet.
    void SetViewMode(std::int32_t mode) { viewMode_ = mode; }
    std::int32_t ViewMode() const { return viewMode_; }

    // A 2D map: its record, its registered picture and the tile drawn around it.
    virtual void ApplyMap(const SpriteWindowDef& map, const SpritePart& part,
                          const std::u16string& background);
    const SpriteWindowDef& Map() const { return map_; }
    const SpritePart& MapPart() const { return part_; }
    const std::u16string& BackgroundTile() const { return background_; }
    // The picture was removed from the sprite-pattern registry.
    void ForgetMapPart() { part_.Reset(); }

    // The area map of the same kind takes this view's place (the zone views' area button).
    virtual void ShowAreaMap() {}

    // A 3D map and the shift that centres its area.
    virtual void ApplyMapRecord(const Map3DRecord& record) { record_ = record; }
    const Map3DRecord& MapRecord() const { return record_; }
    void SetCentreOffset(const tagQN_3DVECTOR& offset) { centreOffset_ = offset; }
    const tagQN_3DVECTOR& CentreOffset() const { return centreOffset_; }

  private:
    CUiButton* areaButton_ = nullptr;
    CUiButton* zoneButton_ = nullptr;

    std::int32_t currentId_ = -1;
    bool firstEnabled_ = false;
    bool secondEnabled_ = false;
    std::int32_t viewMode_ = -1;
    SpriteWindowDef map_;
    SpritePart part_;
    std::u16string background_;
    Map3DRecord record_;
    tagQN_3DVECTOR centreOffset_;
};
