#pragma once

#include <array>
#include <cstdint>

#include "client/itemwindows/SkillManagementPage.h"

// The skill page of the management panel (211): the 23 skills of the skill sheet with their values in
// tenths ("%0.1f") and a management mode each; button 201 switches back to the status page (210).
class SkillManagementWindow : public SkillManagementPage {
  public:
    static constexpr std::int32_t kId = 211;
    static constexpr std::int32_t kStatusPage = 210;
    static constexpr std::uint32_t kStatusPageButton = 201, kOwnTab = 202;
    static constexpr std::array<Row, 23> kRows = {
        {{209, 208, 0, 0},  {212, 211, 0, 1},  {215, 214, 0, 3},  {218, 217, 0, 4},  {221, 220, 0, 5},
         {248, 247, 0, 8},  {245, 244, 0, 9},  {236, 235, 0, 11}, {224, 223, 0, 12}, {227, 226, 0, 13},
         {230, 229, 0, 14}, {239, 238, 0, 15}, {242, 241, 0, 16}, {251, 250, 0, 17}, {233, 232, 0, 18},
         {254, 253, 0, 19}, {257, 256, 0, 20}, {272, 271, 1, 0},  {260, 259, 1, 1},  {263, 262, 1, 2},
         {266, 265, 1, 3},  {269, 268, 1, 4},  {275, 274, 2, 5}}};

    SkillManagementWindow()
        : SkillManagementPage(kId, kRows, 207, 275, kOwnTab, kStatusPageButton, kStatusPage) {}

  protected:
    std::u16string FormatValue(std::int64_t value) const override;
};
