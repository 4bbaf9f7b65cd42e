#pragma once

#include <array>
#include <cstdint>

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/GameWindow.h"
#include "client/itemwindows/WeaponMounts.h"

class CUiRadioGroup;

// The weapon window (257): the bar of the worn machine's weapon mounts, one row a mount with its name and
// the weapon on it, from which the player chooses the active weapon. Row 1 belongs to the shield mount and
// is never shown. Choosing a row (its button or a weapon-slot key) starts a timed change of the active
// weapon; button 229 opens the weapon list (258).
class WeaponWindow : public GameWindow {
  public:
    static constexpr std::int32_t kId = window_id::kWeapon;
    static constexpr std::uint32_t kRowGroup = 200, kWeaponListButton = 229;
    static constexpr std::int32_t kRowCount = 8, kShieldRow = 1;
    // The controls of a row; row 1 has none.
    struct RowControls {
        std::uint32_t button, picture, mountName, weaponName;
    };
    static constexpr std::array<RowControls, kRowCount> kRows = {{{201, 202, 203, 204},
                                                                  {0, 0, 0, 0},
                                                                  {205, 206, 207, 208},
                                                                  {209, 210, 211, 212},
                                                                  {213, 214, 215, 216},
                                                                  {217, 218, 219, 220},
                                                                  {221, 222, 223, 224},
                                                                  {225, 226, 227, 228}}};

    WeaponWindow() : GameWindow(kId) {}

    void OnAttached() override;
    // A row button chooses its row, 229 opens the weapon list; shown: refreshed; hidden: the item tooltip
    // goes.
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    // A right press drops the item tooltip; a left press on a row button or on 229 is swallowed while a
    // weapon change runs or the weapon list is open.
    int MsgProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
    // In front, the pointer on a row's button shows the tooltip of the weapon on the row's mount; elsewhere
    // the item tooltip goes.
    int OnMouseMove(std::uintptr_t wParam, std::int16_t x, std::int16_t y) override;
    // The mounts read again and the rows shown (the shield mount on none), the active row's button
    // selected. Only while shown.
    void Refresh() override;
    void ReloadThumbnails() override;

    // Starts a change of the active weapon to the row's mount, unless the row is the active one, the
    // weapon list is open or a change runs. An empty mount chosen while the active one is empty too ends
    // the change at once; otherwise the change is timed.
    void SelectRow(std::int32_t buttonId, std::int32_t row);
    // The weapon list changes the active mount's weapon: the pending selection follows it.
    void SetPendingFromWeaponIndex(std::int32_t index, std::uint32_t templateId);
    std::uint32_t GetPendingTemplate() const { return pendingTemplate_; }
    std::int32_t GetPendingRow() const { return pendingRow_; }
    std::int32_t GetPendingButton() const { return pendingButton_; }
    // The session's active weapon index written from the row (the change's end) and read as a row.
    void SetActiveFromRow(std::int32_t row);
    std::int32_t GetActiveRow() const;

    // The row a weapon index is shown on, and back, by the shield rule.
    std::int32_t RowOfIndex(std::int32_t index) const;
    std::int32_t IndexOfRow(std::int32_t row) const;
    const WeaponMountsListenerBase& Mounts() const { return mounts_; }

    // The change's stamp, written by BeginWeaponChange: start on the audio clock in ms (0 while no change
    // runs) and length in ms.
    std::uint64_t changeStartTime = 0;
    std::int32_t changeTime = 0;

  private:
    void ShowRow(std::int32_t row, std::size_t mount);
    void BlankRow(std::int32_t row);
    void SetRowEnabled(std::int32_t row, bool enabled);
    void SelectButton(std::int32_t row);
    // The row whose button shows the weapon in use: the active one, row 0 while none is.
    std::int32_t RowInUse() const;
    void OpenWeaponList();

    WeaponMountsListenerBase mounts_;
    CUiRadioGroup* group_ = nullptr;
    std::int32_t pendingButton_ = -1;
    std::int32_t pendingRow_ = -1;
    std::uint32_t pendingTemplate_ = 0xFFFFFFFF;
};
