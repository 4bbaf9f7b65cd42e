/*
 * Turns the radio buttons checked on the creation panel into values for a new character and
 * gathers them, with the start point, the parameters and the scene's looks, into the creation
 * record. The tables pair radio ids with values; CreationGroupMembers picks a table,
 * CreationChecked reads the panel's present state and CreationChoiceValue joins the two. Nothing
 * is kept here between calls, so the panels must still hold the user's choices when
 * BuildCreateInfo runs.
 */
#include "client/logon/CreationChoices.h"

#include "client/logon/CharacterCreatePanel.h"
#include "client/logon/LogonPanels.h"
#include "client/logon/LogonScene.h"
#include "client/logon/ParameterPanel.h"
#include "client/logon/StartPointPanel.h"
#include "client/protocol/UserLooksRecords.h"
#include "client/session/ClientSession.h"
#include "client/ui/widgets/UiEditBox.h"
#include "client/ui/widgets/UiRadioButton.h"
#include "client/ui/widgets/UiRadioGroup.h"

namespace {

constexpr std::uint8_t kFigureC = 10, kFigureA = 9, kFigureB = 8;

const CharacterCreatePanel* CreationPanel() {
    return GameWindowRegistry::GetInstance().Find<CharacterCreatePanel>(logon_window::kCreation);
}

const LooksPart* SlotOf(const LogonScene& scene, std::int32_t slot) {
    for (const LooksPart& part : scene.looks)
        if (part.partNumber == slot) return &part;
    return nullptr;
}

// A slot missing from the looks yields 0, the same result as a part whose looks index is 0.
std::uint16_t LooksIndexOf(const LogonScene& scene, std::int32_t slot) {
    const LooksPart* part = SlotOf(scene, slot);
    return part ? static_cast<std::uint16_t>(part->looksIndex) : 0;
}

}  // namespace

// Row order matters in these tables, since a creation starts from the first row: B starts at value
// 1, D at 0. Values need not follow the radio ids, as 228 stands for 2 and 229 for 1.
const CreationChoice kSexChoices[2] = {{203, 1}, {204, 2}};
const CreationChoice kFactionChoices[2] = {{206, 1}, {207, 2}};
const CreationChoice kChoicesA[4] = {{209, 0}, {210, 1}, {211, 2}, {212, 3}};
const CreationChoice kChoicesB[3] = {{214, 1}, {215, 2}, {216, 0}};
const CreationChoice kChoicesC[8] = {{218, 0}, {219, 1}, {220, 2}, {221, 3},
                                     {222, 4}, {223, 5}, {224, 6}, {225, 7}};
const CreationChoice kChoicesD[3] = {{227, 0}, {228, 2}, {229, 1}};

std::span<const CreationChoice> CreationGroupMembers(std::uint32_t group) {
    switch (group) {
        case creation_group::kSex:
            return kSexChoices;
        case creation_group::kFaction:
            return kFactionChoices;
        case creation_group::kChoiceA:
            return kChoicesA;
        case creation_group::kChoiceB:
            return kChoicesB;
        case creation_group::kChoiceC:
            return kChoicesC;
        case creation_group::kChoiceD:
            return kChoicesD;
        default:
            return {};
    }
}

// Gives 0 at the first missing link, be it panel, group or checked button; no table row uses radio
// id 0.
std::uint32_t CreationChecked(std::uint32_t group) {
    const CharacterCreatePanel* panel = CreationPanel();
    const CUiRadioGroup* radios = panel ? panel->Group(group) : nullptr;
    const CUiRadioButton* checked = radios ? radios->GetChecked() : nullptr;
    return checked ? checked->GetId() : 0;
}

// Callers pass a none outside the group's values to tell no choice from a real one: B and D use -1
// because 0 is a real colour index there, sex uses 3.
std::int32_t CreationChoiceValue(std::uint32_t group, std::int32_t none) {
    const std::uint32_t checked = CreationChecked(group);
    for (const CreationChoice& member : CreationGroupMembers(group))
        if (member.radio == checked) return member.value;
    return none;
}

std::int32_t CreationFaction() { return CreationChoiceValue(creation_group::kFaction, 0); }
std::int32_t CreationSex() { return CreationChoiceValue(creation_group::kSex, 3); }

std::uint16_t CreationModelType(std::int32_t faction, std::int32_t sex) {
    constexpr std::uint16_t kOtherFaction = 6;
    if (faction != 1 && faction != 2) return kOtherFaction;
    // Two types per faction, the second for sex 2: faction 2 with sex 2 gives (2 - 1) * 2 + 1 = 3.
    // Sex 3, no choice, counts like sex 1.
    return static_cast<std::uint16_t>((faction - 1) * 2 + (sex == 2 ? 1 : 0));
}

std::u16string TrimName(std::u16string_view name) {
    constexpr std::u16string_view kBlanks = u" \u3000";
    const std::size_t first = name.find_first_not_of(kBlanks);
    // A name of blanks alone ends here, so the search from the end below is sure to find a
    // character. For a blank, A, b and a blank, first is 1 and last is 2, which gives a length of
    // 2.
    if (first == std::u16string_view::npos) return {};
    return std::u16string(name.substr(first, name.find_last_not_of(kBlanks) - first + 1));
}

bool BuildCreateInfo(const LogonScene& scene, KQ_CreatePlayerInfo& info) {
    const std::int32_t faction = CreationFaction();
    const std::int32_t sex = CreationSex();
    const CharacterCreatePanel* panel = CreationPanel();
    const CUiControl* nameBox = panel ? panel->NameBox() : nullptr;

    // From choice D on, a group without a checked member leaves the remaining figures unset.
    KQ_PlayerLooksInfo looks;
    const std::int32_t colourD = CreationChoiceValue(creation_group::kChoiceD, -1);
    // The test has to precede the cast, which would turn -1 into colour 255.
    if (colourD >= 0) {
        looks.SetFigure(kFigureC, LooksIndexOf(scene, kFigureC), static_cast<std::uint8_t>(colourD));
        looks.SetFigure(kFigureA, LooksIndexOf(scene, kFigureA), 0);
        const std::int32_t colourB = CreationChoiceValue(creation_group::kChoiceB, -1);
        if (colourB >= 0)
            looks.SetFigure(kFigureB, LooksIndexOf(scene, kFigureB), static_cast<std::uint8_t>(colourB));
    }

    const auto* start = FindLogonPanel<StartPointPanel>(StartPointPanel::kId);
    const std::uint16_t location = start ? start->GetCheckedLocation() : kNoStartLocation;
    KQ_Status status;
    if (const auto* parameters = FindLogonPanel<ParameterPanel>(ParameterPanel::kId)) {
        const ParameterAssignment assignment = parameters->Assignment();
        for (std::size_t i = 0; i < assignment.values.size(); ++i)
            status.SetStatusValue(static_cast<std::uint32_t>(i),
                                  static_cast<std::uint32_t>(assignment.values[i]));
    }
    std::vector<std::uint32_t> figures;
    // A failed packing is the one way to return false, and it comes before the first write to
    // info, so the caller's record is then unchanged.
    if (!looks.PackFigures(figures)) return false;

    info.userID = GetClientSession()->UserId();
    info.FIGURE = std::move(figures);
    info.nationality = static_cast<std::uint16_t>(faction);
    info.sex = static_cast<std::uint8_t>(sex);
    info.name = nameBox ? nameBox->GetText() : std::u16string();
    info.LocationID = location;
    info.Status = status;
    info.initialItemType = CreationModelType(faction, sex);
    return true;
}
