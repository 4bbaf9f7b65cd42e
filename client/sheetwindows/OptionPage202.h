#pragma once

#include <array>
#include <cstdint>

#include "client/sheetwindows/OptionPages.h"

class CUiListBox;

// Page 202, graphics and display: the quality, distance and window-transparency sliders, the full-screen
// box 227 with the resolution list 229 (one row a display mode, "%d x %d pixel  %dbit color", the row's
// value its index; enabled only while the box is checked) and the city title animation box 236. The box
// and the list show the screen's real mode, not the setting: in windowed mode the box is clear even when
// the settings say full screen.
class OptionPage202 : public OptionControlsPage {
  public:
    static constexpr std::int32_t kId = 202;
    static constexpr std::uint32_t kFullScreen = 227, kResolutions = 229;
    static constexpr std::array<OptionSliderRow, 7> kSliders = {
        {{214, &OptionSettings::townQuality, 8},
         {220, &OptionSettings::unkeyedRange1, 0},
         {223, &OptionSettings::unkeyedRange2, 0},
         {217, &OptionSettings::machineQuality, 12},
         {226, &OptionSettings::townDisplayAmount, 8},
         {232, &OptionSettings::windowInactiveAlpha, 12},
         {235, &OptionSettings::windowFixAlpha, 12}}};
    static constexpr std::array<OptionCheckRow, 1> kChecks = {
        {{236, &OptionSettings::cityTitleAnimation, true}}};

    OptionPage202() : OptionControlsPage(kId, kSliders, kChecks) {}

    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    void BindPageTabs() override;
    void RevertValues() override;
    void SetDefaults() override;
    void StoreValues() override;
    bool IsComplete() const override;
    void LoadValues() override;
    // After the graphics device was restored: the box and the list follow the screen's mode again.
    void SyncFullScreenState();

  private:
    // The box checked for full screen, the list enabled with it, the row of the mode selected.
    void ShowScreen(bool fullScreen, std::int32_t mode);
    void SelectMode(std::int32_t mode);

    CUiCheckButton* fullScreen_ = nullptr;
    CUiListBox* resolutions_ = nullptr;
    bool loadedFullScreen_ = false;
    std::int32_t loadedMode_ = 0;
};
