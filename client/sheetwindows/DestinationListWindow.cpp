/*
 * Lets the player pick a destination and start a journey by autopilot, rescue or transport. The
 * base window fills its list from destination files or the coordinate window's bookmarks, copies
 * the chosen position into target_ and can lock its controls; the derived windows decide what Go
 * does. Autopilot sets off at once, while the transporter windows first ask about the fee and
 * leave in Depart. UseSelection must succeed before a target is computed, and EndTravelUi hides
 * the window and unlocks it.
 */
#include "client/sheetwindows/DestinationListWindow.h"

#include "client/core/GameState.h"
#include "client/core/HudPort.h"
#include "client/core/SupportTexts.h"
#include "client/gamewindow/MessageWindow.h"
#include "client/player/AreaTransportPoints.h"
#include "client/player/AutoCruiseTarget.h"
#include "client/player/PlayerObject.h"
#include "client/player/SharedPlayerOps.h"
#include "client/session/ClientSession.h"
#include "client/session/RequestTcbs.h"
#include "client/session/ResultWaiter.h"
#include "client/sheetwindows/CoordinateListWindow.h"
#include "client/ui/UiManager.h"
#include "client/ui/widgets/UiButton.h"
#include "client/ui/widgets/UiCheckButton.h"
#include "client/ui/widgets/UiLabel.h"
#include "client/ui/widgets/UiListBox.h"

namespace {

constexpr char16_t kNoIcon = u' ';
// The nation sits in the top byte of the player's flags: 0x01000000 shifted right by 24 is 1, the
// same number as kTs.
constexpr std::uint32_t kNationMask = 0xFF000000, kTsNation = 0x01000000;
constexpr std::int32_t kTs = 1, kVorn = 2;
constexpr std::int32_t kAutopilotCancelText = 441, kRescueCancelText = 431, kTransportCancelText = 432;
constexpr std::int32_t kAutopilotTravelValue = 1400;
// The arrival heading of every journey, in degrees.
constexpr tagQN_3DVECTOR kArrivalHeading{0.0f, 0.0f, 90.0f};

void OnCancelAnswer(std::int32_t button, std::uint32_t windowId) {
    if (auto* window = GameWindowRegistry::GetInstance().Find<DestinationListWindow>(std::int32_t(windowId)))
        window->CancelAnswered(button == kBoxAccept);
}

}  // namespace

void DestinationListWindow::OnAttached() {
    list_ = Bind<CUiListBox>(controls_.list);
    label_ = controls_.label != DestinationListControls::kNone ? BindIfPresent<CUiLabel>(controls_.label)
                                                               : nullptr;
    if (label_) label_->SetText(u"");
    if (auto* listed = BindIfPresent<CUiCheckButton>(controls_.listedButton)) listed->SetCheck(true, false);
    go_ = Bind<CUiButton>(controls_.go);
    close_ = Bind<CUiButton>(controls_.close);
    cancelText_ = ResourceText(cancelTextId_);
    ShowListedDestinations();
}

void DestinationListWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kShown) {
        Refresh();
    } else if (code == ui_notify::kCommand) {
        if (senderId == controls_.listedButton) {
            ShowListedDestinations();
            Refresh();
        } else if (senderId == controls_.bookmarkButton) {
            ShowBookmarks();
            Refresh();
        } else if (senderId == controls_.go) {
            OnGo();
        } else if (senderId == controls_.close) {
            EndTravelUi();
        }
    } else if (code == CUiListBox::kSelectionChanged && senderId == controls_.list) {
        UpdateGoButton();
    }
    GameWindow::OnNotify(senderId, code, argument);
}

std::uint16_t DestinationListWindow::AreaKind() const { return GetGameState()->IsGroundArea() ? 1 : 2; }

const DestinationList* DestinationListWindow::SourceList() const {
    if (source_ == Source::Listed) return &own_;
    const auto* bookmarks =
        GameWindowRegistry::GetInstance().Find<CoordinateListWindow>(CoordinateListWindow::kId);
    return bookmarks ? &bookmarks->Bookmarks() : nullptr;
}

void DestinationListWindow::Refresh() {
    // The files are read once, on the first refresh: the ground or space file for the area the
    // player is in then, with the extra file appended. After 10 records from the first, the extra
    // ones are numbered from 10. ParseDestinationList sets the loaded flag even when a file does
    // not open, so a missing one is not tried at every refresh.
    if (!own_.IsLoaded()) {
        ParseDestinationList(own_, GetGameState()->IsGroundArea() ? files_.ground : files_.space);
        if (files_.extra) ParseDestinationList(own_, files_.extra);
    }
    // TS maps to 1 and any other nation to 2; without an own player the former faction stays.
    if (const PlayerObject* own = GetGameState()->GetOwnPlayer())
        faction_ = own->TestFlags(kNationMask) == kTsNation ? kTs : kVorn;
    if (!IsReady()) return;
    list_->DeleteAllItems();
    // Bookmarks skip the faction test: AddBookmark leaves their faction at 0, which would match
    // neither 1 nor 2.
    if (const DestinationList* source = SourceList())
        Fill(*source, source_ == Source::Bookmarks || ListsEveryFaction());
    UpdateGoButton();
}

void DestinationListWindow::Fill(const DestinationList& list, bool everyFaction) {
    for (std::int32_t i = 0; i < list.GetCount(); ++i) {
        const DestinationRecord& record = *list.GetAt(i);
        if (record.areaKind != AreaKind() || (!everyFaction && record.faction != faction_) ||
            record.name.empty())
            continue;
        // The data is the index in the source list, since skipped records make row and index
        // differ: if record 0 is filtered out, row 0 holds record 1.
        list_->AddItem(record.name, static_cast<std::uintptr_t>(record.index), kNoIcon);
    }
    list_->SetCurSel(0);
    list_->SortByCurrentKey();
}

void DestinationListWindow::SetSortKeys() {
    list_->ClearSortFunctions();
    for (UiListSortPredicate compare :
         {CompareDestinationIndex, UiCompareTextAscending, UiCompareTextDescending})
        list_->AddSortFunction(compare);
    list_->SortByCurrentKey();
}

// Switches the source and the sort orders, but the rows stay those of the former source until
// Refresh runs; OnNotify calls it next, and after OnAttached the shown notification does.
void DestinationListWindow::ShowListedDestinations() {
    source_ = Source::Listed;
    if (HasList()) SetSortKeys();
}

void DestinationListWindow::ShowBookmarks() {
    source_ = Source::Bookmarks;
    if (IsReady()) SetSortKeys();
}

bool DestinationListWindow::HasValidSelection() const {
    if (!IsReady()) return false;
    const CUiListItem* row = list_->GetItem(list_->GetCurSel());
    const DestinationList* source = SourceList();
    // The index is checked against the source as it is now, because a bookmark can be deleted
    // after the rows were filled: index 4 is refused once only 4 bookmarks remain.
    return row && source && source->GetAt(static_cast<std::int32_t>(row->data));
}

bool DestinationListWindow::UseSelection() {
    if (!HasValidSelection()) return false;
    const CUiListItem* row = list_->GetItem(list_->GetCurSel());
    const DestinationRecord& record = *SourceList()->GetAt(static_cast<std::int32_t>(row->data));
    // A copy, so the journey keeps its destination when the list is refilled or the bookmark
    // deleted.
    target_ = record.position;
    awaitingJourney_ = true;
    return true;
}

void DestinationListWindow::TargetCell(tagQN_L3DVECTOR& cell, tagQN_3DVECTOR& offset) const {
    KilometrePointToCell(target_, cell, offset);
}

void DestinationListWindow::UpdateGoButton() {
    // The lock wins over the selection: while the travel controls are off, a refresh or a change
    // of row cannot enable Go.
    if (go_) go_->SetEnabled(travelControlsEnabled_ && (!GoNeedsSelection() || HasValidSelection()));
}

void DestinationListWindow::SetTravelControlsEnabled(bool enabled) {
    travelControlsEnabled_ = enabled;
    if (list_) list_->SetEnabled(enabled);
    if (close_) close_->SetEnabled(enabled);
    UpdateGoButton();
}

void DestinationListWindow::EndTravelUi() {
    awaitingJourney_ = false;
    CUiWindow::Show(false);
    CUiManager::GetInstance().ActivateWindow(nullptr);
    SetTravelControlsEnabled(true);
}

void DestinationListWindow::StartWatch() { CreateObserveCancelTcb(Id()); }

bool DestinationListWindow::HasCancelQuestion() const {
    // Membership in the UI manager is tested before IsClosed is called, since the pointer may
    // outlast the box.
    return cancelQuestion_ && IsInUiManager(cancelQuestion_) && !cancelQuestion_->IsClosed();
}

void DestinationListWindow::AskCancel() {
    cancelQuestion_ = ShowMessageBox(box_kind::kQuestion, nullptr, cancelText_.c_str(), OnCancelAnswer,
                                     static_cast<std::uint32_t>(Id()), true, true);
}

void DestinationListWindow::CloseCancelQuestion() {
    if (HasCancelQuestion()) {
        GameWindowRegistry::GetInstance().RemoveMessageWindow(cancelQuestion_);
        cancelQuestion_->Close();
    }
    cancelQuestion_ = nullptr;
}

void DestinationListWindow::CancelAnswered(bool accepted) {
    // Forgotten on either answer, so HasCancelQuestion is false from here on. Only acceptance
    // clears the journey flag; a refusal leaves the journey as it is.
    cancelQuestion_ = nullptr;
    if (!accepted) return;
    GetGameState()->SetFlags(kJourneyFlag, 0);
    if (ShowsFlightMessage()) HudPort::Get().StopAnimMessage(hud_message::kAutopilotFlight);
}

AutopilotWindow::AutopilotWindow()
    : DestinationListWindow(kId, kAutopilotCancelText, kAutopilotTravelValue,
                            {u"./resource/DATA/DAT_0002/AUTOPILOT_EARTH.LST",
                             u"./resource/DATA/DAT_0002/AUTOPILOT_SPACE.LST"}) {}

void AutopilotWindow::OnGo() {
    if (!UseSelection()) return;
    StartAutopilot();
    // Locked once the journey is under way, so that Go cannot start a second one; EndTravelUi
    // unlocks the controls.
    SetTravelControlsEnabled(false);
}

void AutopilotWindow::StartAutopilot() {
    tagQN_L3DVECTOR cell;
    tagQN_3DVECTOR offset;
    TargetCell(cell, offset);
    SetAutoCruiseTarget(cell, offset, kArrivalHeading, TravelValue());
    StartWatch();
}

void TransporterWindow::OnGo() {
    if (!UseSelection()) return;
    // Nothing departs yet: the box gets the fee and this window's id, and the ride begins when
    // Depart is called with a pay source.
    GetMessageBoxStatic().Show(feeQuestion_, {.number = fee_, .context = static_cast<std::uint32_t>(Id())});
    SetTravelControlsEnabled(false);
}

void TransporterWindow::Depart(std::int32_t paySource) {
    const PlayerObject* own = GetGameState()->GetOwnPlayer();
    // Unlike Refresh, this takes 2 alone as VORN: 0x02000000 gives 2 and so here.vorn, while
    // another nation or no own player gives transporter 0.
    const std::uint32_t nation = own ? own->TestFlags(kNationMask) >> 24 : 0;
    const Transporters here = TransportersHere();
    const std::uint32_t transporter = nation == kTs ? here.ts : nation == kVorn ? here.vorn : 0;
    tagQN_L3DVECTOR cell;
    tagQN_3DVECTOR offset;
    TargetCell(cell, offset);
    // Set before boarding is requested; RescueWindow stores an autopilot destination here,
    // TransportWindow an auto cruise target.
    SetRideTarget(cell, offset);
    CreateGetOnTransporter(transporter, 0, 0, offset, paySource);
    GetClientSession()->GetResultWaiter()->Wait(1, nullptr);
    StartWatch();
}

RescueWindow::RescueWindow()
    : TransporterWindow(
          kId, kRescueCancelText,
          {u"./resource/DATA/DAT_0002/RESCUE_EARTH.LST", u"./resource/DATA/DAT_0002/RESCUE_SPACE.LST"}, 3000,
          MessageBoxOp::ShowConfirmRescueFee) {}

void RescueWindow::SetRideTarget(const tagQN_L3DVECTOR& cell, const tagQN_3DVECTOR& offset) const {
    SetAutoPilotDestination(cell, offset, kArrivalHeading, TravelValue());
}

TransportWindow::TransportWindow()
    : TransporterWindow(
          kId, kTransportCancelText,
          {u"./resource/DATA/DAT_0002/TRANSPORT_EARTH.LST", u"./resource/DATA/DAT_0002/TRANSPORT_SPACE.LST"},
          1500, MessageBoxOp::ShowConfirmTransportFee) {}

TransporterWindow::Transporters TransportWindow::TransportersHere() const {
    // One pair for each kind of area, from which Depart takes the one for the own player's nation;
    // an area that is not ground uses the second pair.
    return GetGameState()->IsGroundArea() ? Transporters{400005, 400009} : Transporters{400024, 400025};
}

void TransportWindow::SetRideTarget(const tagQN_L3DVECTOR& cell, const tagQN_3DVECTOR& offset) const {
    SetAutoCruiseTargetQuiet(cell, offset, kArrivalHeading, TravelValue());
}
