#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/GameWindow.h"

class CUiCheckButton;
class CUiFillBox;
class CUiGauge;
struct tagQN_TEXTURE;

// The radar window (259): the picture the 3D radar renders into (child 200, a 256 x 256 sprite of its
// own over a render texture), four range buttons (204 to 207, a quarter of the worn machine's radar range
// each), the range in metres (label 201) and a gauge of how crowded the surroundings are (202, 0 to 10).
class RadarWindow : public GameWindow {
  public:
    static constexpr std::int32_t kId = window_id::kRadar;
    static constexpr unsigned kTextureSize = 256;
    static constexpr std::int32_t kFirstRangeButton = 204, kLastRangeButton = 207;
    static constexpr std::int32_t kPicture = 200, kRangeLabel = 201, kGauge = 202;

    // What one range step gives: the metres shown, the radar's point scale and the squares of the outer
    // range and of the range within which players are told apart.
    struct Range {
        std::int32_t metres = 0;
        float scale = 0.0f;
        float outerSquared = 0.0f;
        float innerSquared = 0.0f;
    };

    RadarWindow() : GameWindow(kId) {}

    // The layout, then the picture's sprite.
    void Create() override;
    void Reset() override;
    void Refresh() override { ApplyRange(selectedRange_); }
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    void OnFrame() override;
    void OnAttached() override;

    // The range of the button (204 to 207) becomes the radar's, shown in metres and handed to the machine
    // sheet; on foot all are 0. A machine without template keeps the radar as it was.
    void ApplyRange(std::int32_t buttonId);
    // False on foot, without the machine's template, or for another id.
    static bool ComputeRange(std::int32_t buttonId, Range& out);
    // tan(fov / 2) x |eye - target| / metres from the radar camera; 0 where any of them is not positive.
    static float ComputeScale(std::int32_t metres);

    // The texture of the picture's sprite; null without the picture or its sprite.
    tagQN_TEXTURE* Texture() const;
    std::int32_t SelectedRange() const { return selectedRange_; }
    const std::u16string& RangeText() const { return rangeText_; }
    std::uint32_t GaugeValue() const { return gaugeValue_; }

  private:
    static constexpr std::size_t kRangeButtons = kLastRangeButton - kFirstRangeButton + 1;

    CUiFillBox* picture_ = nullptr;
    CUiControl* rangeLabel_ = nullptr;
    CUiGauge* gauge_ = nullptr;
    std::array<CUiCheckButton*, kRangeButtons> rangeButtons_{};
    std::int32_t selectedRange_ = kFirstRangeButton;
    std::u16string rangeText_;
    std::uint32_t gaugeValue_ = 0;
};
