/*
 * Drives a chain of lists from the window's notifications: showing it fills the towns, the
 * selected town fills the facilities, and the selected facility fills the three position fields.
 * The rows carry ids as cell values, and the later steps read those back instead of keeping a
 * selection of their own. Town and facility data live in the shared TownInfoList, which is loaded
 * on demand. The move button takes its position from the fields, so typed numbers count as well as
 * a facility's.
 */
#include "client/sheetwindows/FacilityPositionWindow.h"

#include <algorithm>
#include <string>
#include <vector>

#include "client/gamewindow/TownInfoList.h"
#include "client/masterdata/records/FacilityTemplates.h"
#include "client/session/ClientSession.h"
#include "client/sheetwindows/CoordinateBoxes.h"
#include "client/sheetwindows/DeveloperAccess.h"
#include "client/sheetwindows/KnownPlayers.h"
#include "client/ui/UiManager.h"
#include "client/ui/widgets/UiCell.h"
#include "client/ui/widgets/UiEditBox.h"
#include "client/ui/widgets/UiListBox.h"
#include "client/ui/widgets/UiListView.h"
#include "platform/text/WideFormat.h"

namespace {

constexpr char16_t kNoIcon = u' ';
constexpr std::uint32_t kRowColour = 0xFF000000;
constexpr std::array<std::int32_t, 5> kModeZeroTowns = {48, 49, 50, 51, 57};

// The two kinds of mode split the towns without overlap: 57 is listed in mode 0 alone, 52 in each
// mode except 0.
bool IsListed(std::int32_t mode, std::int32_t townId) {
    const bool modeZeroTown =
        std::find(kModeZeroTowns.begin(), kModeZeroTowns.end(), townId) != kModeZeroTowns.end();
    return mode == 0 ? modeZeroTown : !modeZeroTown;
}

// Pads to at least two digits: 5 gives "[05]", 123 gives "[123]".
std::u16string Numbered(std::int32_t number) { return platform::WideFormatString(u"[%02d]", number); }

const char16_t* FactionText(std::int32_t nation) {
    switch (nation) {
        case 0:
            return u"None";
        case 1:
            return u"TS";
        case 2:
            return u"VORN";
        default:
            return u"";
    }
}

// Each pair becomes one cell, the text to show and a value to read back with GetValue, in the
// order given. The cell positions therefore matter to FillFacilities and ShowPosition.
void AddRow(CUiListView& list, std::initializer_list<std::pair<std::u16string, std::uint32_t>> cells) {
    CUiCellArray row(static_cast<std::uint32_t>(cells.size()));
    std::uint32_t index = 0;
    for (const auto& [text, value] : cells) row.SetText(index++, text, value);
    list.AddRow(row, kNoIcon, kRowColour);
}

TownInfoList& Towns() { return TownInfoList::GetInstance(); }

}  // namespace

void FacilityPositionWindow::OnAttached() {
    towns_ = Bind<CUiListView>(kTowns);
    facilities_ = Bind<CUiListView>(kFacilities);
    for (std::size_t i = 0; i < kFields.size(); ++i) fields_[i] = Bind<CUiEditBox>(kFields[i]);
}

void FacilityPositionWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    // The developer check runs first, so for other accounts the window hides again before anything
    // is loaded or filled.
    if (code == ui_notify::kShown && !HideUnlessDeveloper(*this)) {
        if (Towns().Towns().Count() == 0) Towns().LoadTowns();
        // Read before FillTowns, which deletes the rows and the selection with them. No selection
        // (a negative index) becomes row 0.
        const std::int32_t selected = towns_ ? std::max(towns_->GetCurSel(), 0) : 0;
        FillTowns();
        if (towns_) towns_->SetCurSel(selected);
        FillFacilities();
    }
    if (code == ui_notify::kCommand && senderId == kMove) {
        Hide();
        MovePlayer();
    }
    if (code == ui_notify::kCommand && senderId == kClose) {
        Hide();
        CUiManager::GetInstance().ActivateWindow(nullptr);
    }
    if (code == CUiListBox::kSelectionChanged && senderId == kTowns) FillFacilities();
    if (code == CUiListBox::kSelectionChanged && senderId == kFacilities) ShowPosition();
    GameWindow::OnNotify(senderId, code, argument);
}

void FacilityPositionWindow::Reset() {
    if (towns_) towns_->DeleteAllRows();
}

void FacilityPositionWindow::FillTowns() {
    if (!towns_) return;
    towns_->DeleteAllRows();
    TownInfoEntryList& list = Towns().Towns();
    for (std::size_t i = 0; i < list.Count(); ++i) {
        TownInfoEntry town;
        // An entry that cannot be read or belongs to the other mode is skipped, so a row's index
        // is not the entry's index in the town list.
        if (!list.GetAt(i, town) || !IsListed(listMode, town.id)) continue;
        const auto id = static_cast<std::uint32_t>(town.id);
        AddRow(*towns_, {{Numbered(town.id), id}, {town.name.str(), id}, {FactionText(town.nation), id}});
    }
}

void FacilityPositionWindow::FillFacilities() {
    if (!towns_ || !facilities_) return;
    facilities_->DeleteAllRows();
    // Without a selected town the facility list stays empty, and ShowPosition below then writes
    // zeros.
    const CUiCellArray* town = towns_->GetSelectedRowCells();
    if (town) {
        const auto townId = static_cast<std::int32_t>(town->GetValue(0));
        Towns().LoadFacilities(townId);
        std::vector<FacilityInfoEntry> entries;
        Towns().Facilities().Collect(townId, entries);
        const TemplateRegistry& registry = GetClientSession()->Registry();
        for (const FacilityInfoEntry& entry : entries) {
            // The master data's name is preferred; the entry's own name serves when the registry
            // has no such facility.
            const TownFacilityInfoTemplate* known = registry.GetTownFacility(
                static_cast<std::uint32_t>(townId), static_cast<std::uint32_t>(entry.facilityIndex));
            const std::u16string name = known ? std::u16string(known->name.view()) : entry.name.str();
            // The second cell shows the facility id but carries the town id. ShowPosition needs
            // the pair of town and index: for facility index 3 of town 48 the values are 3 and 48,
            // and it looks up Find(48, 3).
            AddRow(*facilities_,
                   {{Numbered(entry.facilityIndex), static_cast<std::uint32_t>(entry.facilityIndex)},
                    {Numbered(entry.facilityId), static_cast<std::uint32_t>(townId)},
                    {name, 0}});
        }
    }
    // Picks the first row when none is selected, so that the fields match a row as soon as a town
    // is chosen.
    if (facilities_->GetCurSel() < 0) facilities_->SetCurSel(0);
    ShowPosition();
}

void FacilityPositionWindow::ShowPosition() {
    FacilityInfoEntry entry;
    const CUiCellArray* row = facilities_ ? facilities_->GetSelectedRowCells() : nullptr;
    const bool found = row && Towns().Facilities().Find(static_cast<std::int32_t>(row->GetValue(1)),
                                                        static_cast<std::int32_t>(row->GetValue(0)), entry);
    WriteKilometres(fields_, found ? entry.position : tagQN_3DVECTOR{0.0f, 0.0f, 0.0f});
}

void FacilityPositionWindow::MovePlayer() {
    // Checked again here, so the move itself depends on the account and not only on the window
    // having been hidden.
    if (!IsDeveloperAccount()) return;
    const tagQN_3DVECTOR metres = ReadKilometreBoxes(fields_);
    // A coordinate that is infinite or not a number leaves the player in place.
    if (IsFinite(metres)) PlaceOwnPlayerAt(metres);
}
