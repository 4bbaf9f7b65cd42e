#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/GameWindow.h"
#include "client/itemwindows/WeaponMounts.h"

class CUiListView;
class CUiRadioGroup;

// The weapon list (window 258): the worn machine's mounts, a row each (row 1 for the shield mount, blank
// and disabled without one), and the weapons that fit the selected mount. The player plans which weapon
// goes on which mount and applies the plan with one equip request; a plan that changes the active mount's
// weapon starts the weapon change first.
class WeaponListWindow : public GameWindow {
  public:
    static constexpr std::int32_t kId = window_id::kWeaponList;
    static constexpr std::uint32_t kRowGroup = 200, kCandidateList = 233, kRemoveButton = 234,
                                   kCloseButton = 235, kApplyButton = 236;
    static constexpr std::int32_t kRowCount = 8, kNoRow = 255;
    struct RowControls {
        std::uint32_t button, mountName, picture, weaponName;
    };
    static constexpr std::array<RowControls, kRowCount> kRows = {{{201, 203, 202, 204},
                                                                  {229, 231, 230, 232},
                                                                  {205, 207, 206, 208},
                                                                  {209, 211, 210, 212},
                                                                  {213, 215, 214, 216},
                                                                  {217, 219, 218, 220},
                                                                  {221, 223, 222, 224},
                                                                  {225, 227, 226, 228}}};

    WeaponListWindow() : GameWindow(kId) {}

    void OnAttached() override;
    // A press on the candidate list shows the selected candidate's item tooltip.
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    // A right press drops the item tooltip.
    int MsgProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
    // In front, the pointer off the selected candidate drops the item tooltip.
    int OnMouseMove(std::uintptr_t wParam, std::int16_t x, std::int16_t y) override;
    // Everything read again from the item store: the mounts, the plan (the mounted weapons), the
    // candidates and the selected row (the active weapon's).
    void Load();
    // The rows, while shown, and the selected row's button checked.
    void Refresh() override;
    void FillCandidates();
    void SelectRow(std::int32_t row);
    void RemoveFromMount();
    // The plan sent; nothing when it changes the active mount's weapon and that change cannot start.
    void Apply();
    // The weapon index a row stands for.
    std::int32_t GetWeaponIndex(std::int32_t row) const;

    std::int32_t SelectedRow() const { return selectedRow_; }
    const std::vector<KQ_ItemIDPack>& Planned() const { return planned_; }
    // The candidates the list shows, in its order.
    const std::vector<KQ_ItemIDPack>& Listed() const { return listed_; }
    // Set while a change of the active weapon it started runs; cleared when the change ends.
    bool IsChangingWeapon() const { return weaponChanging_; }
    void ClearWeaponChange() { weaponChanging_ = false; }

  private:
    void AddCandidateRow(const KQ_ItemIDPack& item);
    void ShowWeapon(std::int32_t row, const KQ_ItemIDPack& item);
    void BlankRow(std::int32_t row, bool enabled);
    bool BeginActiveWeaponChange(const KQ_ItemIDPack& planned);
    void PlanSelectedCandidate();
    void ShowCandidateTooltip();

    CUiRadioGroup* rowGroup_ = nullptr;
    CUiListView* list_ = nullptr;
    WeaponMountsListenerBase mounts_;
    std::vector<KQ_ItemIDPack> planned_;
    std::vector<KQ_ItemIDPack> candidates_;
    std::vector<KQ_ItemIDPack> listed_;
    std::int32_t selectedRow_ = kNoRow;
    bool weaponChanging_ = false;
};
