#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "client/core/OptionSettings.h"
#include "client/sheetwindows/OptionPageWindow.h"
#include "client/sheetwindows/OptionSlider.h"

class CUiCheckButton;

// A slider of a page: the scroll bar control (its step-down button is control - 2, its step-up button
// control - 1), the range of the option settings it edits and its default step.
struct OptionSliderRow {
    std::uint32_t control;
    OptionRange OptionSettings::*range;
    std::int32_t defaultStep;
};
// A check box of a page and the switch it edits. With a partner, the partner shows the opposite state
// (a pair of boxes for the two values of one switch); only the box itself is stored.
struct OptionCheckRow {
    std::uint32_t control;
    std::int32_t OptionSettings::*value;
    bool defaultOn;
    std::uint32_t partner = 0;
};

// An option page whose own controls are sliders and check boxes over the option settings, listed in
// tables. It keeps the steps and check states it loaded when the option window was last opened (at
// creation: steps 0, the checks at their defaults), which Revert puts back.
class OptionControlsPage : public OptionPageWindow {
  public:
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    void BindPageTabs() override;
    void RevertValues() override;
    void SetDefaults() override;
    void StoreValues() override;
    bool IsComplete() const override;
    void LoadValues() override;

    // The slider of the control, or null.
    const OptionSlider* Slider(std::uint32_t control) const;

  protected:
    OptionControlsPage(std::int32_t id, std::span<const OptionSliderRow> sliders,
                       std::span<const OptionCheckRow> checks,
                       std::span<const std::uint32_t> alsoNeeded = {});

  private:
    void ShowCheck(std::size_t row, bool on);

    std::span<const OptionSliderRow> sliderRows_;
    std::span<const OptionCheckRow> checkRows_;
    std::span<const std::uint32_t> alsoNeeded_;
    std::vector<OptionSlider> sliders_;
    std::vector<CUiCheckButton*> checks_;
    std::vector<CUiCheckButton*> partners_;
    std::vector<bool> neededFound_;
    // The slider steps, then the check states, as loaded.
    std::vector<std::int32_t> loaded_;
};

// Page 201, the game options: the message display time, the chat and request switches, the status
// displays.
class OptionWindow : public OptionControlsPage {
  public:
    static constexpr std::int32_t kId = 201;
    static constexpr std::array<OptionSliderRow, 1> kSliders = {
        {{214, &OptionSettings::utteranceDisplayTime, 0}}};
    static constexpr std::array<OptionCheckRow, 8> kChecks = {
        {{219, &OptionSettings::enablePartyChat, true},
         {215, &OptionSettings::showWelcomeWindow, true},
         {216, &OptionSettings::showCrimeWarning, true},
         {217, &OptionSettings::showBuySellConfirm, true},
         {220, &OptionSettings::enableCommunity, true},
         {221, &OptionSettings::enableTeam, true},
         {222, &OptionSettings::enableTrade, true},
         {218, &OptionSettings::showPlayerStatus, true}}};
    OptionWindow() : OptionControlsPage(kId, kSliders, kChecks) {}
};

// Page 203, the sound options: the music and sound-effect volumes, and the 3D sound position as a pair of
// boxes (220 reverse, 219 normal).
class OptionPage203 : public OptionControlsPage {
  public:
    static constexpr std::int32_t kId = 203;
    static constexpr std::array<OptionSliderRow, 2> kSliders = {
        {{214, &OptionSettings::bgmVolume, 16}, {217, &OptionSettings::soundEffectVolume, 16}}};
    static constexpr std::array<OptionCheckRow, 1> kChecks = {
        {{220, &OptionSettings::soundPosition3D, false, 219}}};
    static constexpr std::array<std::uint32_t, 1> kAlsoNeeded = {218};
    OptionPage203() : OptionControlsPage(kId, kSliders, kChecks, kAlsoNeeded) {}
};
