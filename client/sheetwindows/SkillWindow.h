#pragma once

#include <cstdint>

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/GameWindow.h"

class CUiListView;
class CUiRadioGroup;

// The skill sheet (265): the player's skill values in tenths ("%0.1f") on two pages, combat skills (203)
// and production skills (204), in a list sorted by name or by value, with the total of all 23 values in
// 201. Button 205 opens the management panel (210 and 211) when neither of its pages is shown.
class SkillWindow : public GameWindow {
  public:
    static constexpr std::int32_t kId = window_id::kSkill;
    static constexpr std::uint32_t kList = 200, kTotal = 201, kPageSelector = 202, kCombatPage = 203,
                                   kProductionPage = 204, kManagementButton = 205;

    SkillWindow() : GameWindow(kId) {}

    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    // The rows of the current page rebuilt from the player data and sorted, the selection kept by row
    // number, and the total.
    void Refresh() override;

    // The name of a skill row: kind 0 with a group-0 index, kind 1 with a group-1 index 0 to 4, kind 2 with
    // index 5; null for any other.
    static const char16_t* GetSkillName(std::int32_t kind, std::int32_t index);
    std::uint32_t CurrentPage() const { return page_; }

  private:
    void OpenManagementPanel();

    CUiListView* list_ = nullptr;
    CUiControl* total_ = nullptr;
    CUiRadioGroup* pages_ = nullptr;
    std::uint32_t page_ = kCombatPage;
};
