#pragma once

#include <array>
#include <cstdint>

#include "client/itemwindows/SkillManagementPage.h"

// The status page of the management panel (210): the three stats of the character sheet ("Strength",
// "Spirit", "Luck") as they are ("%d") with a management mode each; button 202 switches to the skill page
// (211).
class StatusManagementWindow : public SkillManagementPage {
  public:
    static constexpr std::int32_t kId = 210;
    static constexpr std::int32_t kSkillPage = 211;
    static constexpr std::uint32_t kOwnTab = 201, kSkillPageButton = 202;
    static constexpr std::array<Row, 3> kRows = {
        {{210, 209, kStatusGroup, 0}, {213, 212, kStatusGroup, 1}, {216, 215, kStatusGroup, 2}}};

    StatusManagementWindow()
        : SkillManagementPage(kId, kRows, 208, 216, kOwnTab, kSkillPageButton, kSkillPage) {}

  protected:
    std::u16string FormatValue(std::int64_t value) const override;
};
