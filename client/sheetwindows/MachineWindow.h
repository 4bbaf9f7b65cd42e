#pragma once

#include <array>
#include <cstdint>

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/WindowAbilities.h"

class CUiButton;
class CUiControl;
class CUiGauge;

// The machine sheet (window 253): the worn machine's names, load, body damage, equipped weapon, shield,
// improvement grades and radar range, with a reload button (214) and a shield button (220). Its equip
// state keeps a reload or a shield change from being started twice: each button stays disabled until
// the answer (or the end of the change) returns the state to idle.
class MachineWindow : public GameWindow, public RadarRangeWindow, public BusyWindow {
  public:
    static constexpr std::int32_t kId = window_id::kMachine;
    enum Control : std::uint32_t {
        kNameText = 200,
        kSecondNameText,
        kRadarText,
        kImprovementSourceText,
        kLoadText,
        kBodyDamageText,
        kFirstGradeText,
        kLastGradeText = 208,
        kLoadGauge,
        kBodyDamageGauge,
        kWeaponNameText,
        kAmmunitionText,
        kWeaponDamageText,
        kReloadButton,
        kAmmunitionGauge,
        kWeaponDamageGauge,
        kShieldNameText,
        kShieldDamageText,
        kShieldDamageGauge,
        kShieldButton,
    };
    static constexpr std::uint32_t kControlCount = kShieldButton - kNameText + 1;
    enum EquipState : std::int32_t { kIdle = 0, kReloadRequested = 1, kShieldChangeRequested = 2 };

    MachineWindow() : GameWindow(kId) {}

    // The 21 controls bound, every text "-----", then a refresh.
    void OnAttached() override;
    // Shown: refreshed. The reload and shield buttons start their operations while the state is idle.
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    // Every section, when all controls are bound and the window is shown.
    void Refresh() override;
    // For a new machine: the names and grades, and the equip state back to idle.
    void RefreshAfterBoarding();
    void RefreshHeader();
    void RefreshLoad();
    void RefreshWeapon();

    bool IsIdle() const { return equipState_ == kIdle; }
    bool IsReloadPending() const { return equipState_ == kReloadRequested; }
    bool IsShieldChangePending() const { return equipState_ == kShieldChangeRequested; }
    bool IsBusy() const override { return !IsIdle(); }
    void MarkShieldChangePending() { equipState_ = kShieldChangeRequested; }
    // The shield change finished or its request failed.
    void ClearShieldChangePending();
    // The reload's answer: the state idle and the reload button enabled; a success refreshes every
    // section, a failure the weapon's.
    void EndReload(bool succeeded);

    void SetReloadControlEnabled(bool enabled);
    void SetShieldControlEnabled(bool enabled);
    bool IsShieldControlEnabled() const { return shieldControlEnabled_; }
    void SetRadarRange(std::int32_t metres) override;
    std::int32_t RadarRange() const { return radarRangeMetres_; }

  private:
    CUiControl* Text(std::uint32_t id) const { return controls_[id - kNameText]; }
    void SetText(std::uint32_t id, std::u16string_view text) const;
    void SetGauge(std::uint32_t id, std::uint32_t value) const;
    bool AllBound() const;
    // Without a worn machine the sheet hides itself and leaves no window active; false then.
    bool KeepShownForMachine();
    // False when the sheet hid itself for want of a machine body.
    bool RefreshBodyDamage();
    void RefreshShield();
    void RefreshGrades();
    void RefreshRadar();
    void HideForNoMachine();
    void StartReload();
    void StartShieldChange();

    std::array<CUiControl*, kControlCount> controls_{};
    std::int32_t equipState_ = kIdle;
    bool shieldControlEnabled_ = true;
    std::int32_t radarRangeMetres_ = 0;
};
