/*
 * Fills the destination and player lists, mirrors the selected row into three kilometre boxes and
 * turns those boxes back into a position when a move is asked for. Both windows get their list,
 * UseSelection() and Target() from DestinationListWindow. The boxes are the shared state:
 * selection handlers write them and OnGo reads them, so the position moved to is what the boxes
 * hold, not Target() itself. One window places the own player directly, the other sends a request
 * for a selected player; both check for a developer account first.
 */
#include "client/sheetwindows/TeleportWindows.h"

#include "client/core/GameState.h"
#include "client/gamewindow/JournalPosting.h"
#include "client/player/GamePlayers.h"
#include "client/player/PlayerObject.h"
#include "client/session/RequestTcbs.h"
#include "client/sheetwindows/CoordinateBoxes.h"
#include "client/sheetwindows/DeveloperAccess.h"
#include "client/sheetwindows/KnownPlayers.h"
#include "client/ui/widgets/UiEditBox.h"
#include "client/ui/widgets/UiListBox.h"
#include "client/ui/widgets/UiRadioButton.h"
#include "client/ui/widgets/UiRadioGroup.h"
#include "platform/text/WideFormat.h"

namespace {

constexpr char16_t kNoIcon = u' ';
constexpr std::int32_t kNoCancelText = 0, kNoTravelValue = 0;
constexpr const char16_t* kTeleportEarth = u"./resource/DATA/DAT_0002/TELEPORT_EARTH.LST";
constexpr const char16_t* kTeleportSpace = u"./resource/DATA/DAT_0002/TELEPORT_SPACE.LST";
constexpr const char16_t* kTeleportCoordinates = u"./ex_kqcoordinate.tll";
constexpr tagQN_3DVECTOR kZero{0.0f, 0.0f, 0.0f};

PlayerObject* OwnPlayer() { return GetGameState()->GetOwnPlayer(); }

// N must not exceed 3, the size of the box array; entries past a smaller N keep their old value.
// The binding is passed in as a callable so that each window uses its own Bind.
template <std::size_t N>
void BindBoxes(std::array<CUiControl*, 3>& boxes, const std::array<std::uint32_t, N>& ids, auto&& bind) {
    for (std::size_t i = 0; i < N; ++i) boxes[i] = bind(ids[i]);
}

}  // namespace

TeleportCoordinateWindow::TeleportCoordinateWindow()
    : DestinationListWindow(
          kId, kNoCancelText, kNoTravelValue, {kTeleportEarth, kTeleportSpace, kTeleportCoordinates},
          {.list = 200, .label = 201, .listedButton = 203, .bookmarkButton = 204, .go = 208, .close = 209}) {}

void TeleportCoordinateWindow::OnAttached() {
    DestinationListWindow::OnAttached();
    BindBoxes(boxes_, kBoxes, [this](std::uint32_t id) -> CUiControl* { return Bind<CUiEditBox>(id); });
}

void TeleportCoordinateWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    // For an account without developer access the list class's handler is skipped and only the
    // GameWindow one still hears of the event.
    if (code == ui_notify::kShown && HideUnlessDeveloper(*this))
        return GameWindow::OnNotify(senderId, code, argument);
    DestinationListWindow::OnNotify(senderId, code, argument);
    if (code == CUiListBox::kSelectionChanged && senderId == kList) ShowSelectionCoords();
    if (code == CUiListBox::kDoubleClicked && senderId == kList) OnGo();
}

// The order of the two writes matters: the selected destination goes in first and the own player's
// position then replaces it. The destination therefore stays in the boxes only while there is no
// own player.
void TeleportCoordinateWindow::Refresh() {
    DestinationListWindow::Refresh();
    if (!List()) return;
    ShowSelectionCoords();
    if (const PlayerObject* own = OwnPlayer()) WriteKilometres(boxes_, WorldKilometresOf(*own));
}

void TeleportCoordinateWindow::ShowSelectionCoords() {
    // Without a usable selection the boxes keep what they hold, including typed values.
    if (UseSelection()) WriteKilometres(boxes_, Target());
}

void TeleportCoordinateWindow::OnGo() {
    if (!IsDeveloperAccount()) return;
    // The result is not looked at: a missing selection does not stop the move, because the boxes
    // alone give the position.
    UseSelection();
    const tagQN_3DVECTOR metres = ReadKilometreBoxes(boxes_);
    if (IsFinite(metres)) PlaceOwnPlayerAt(metres);
}

// The bookmark button is the one checked when the window is attached.
TeleportWindow::TeleportWindow()
    : DestinationListWindow(kId, kNoCancelText, kNoTravelValue, {kTeleportEarth, kTeleportSpace},
                            {.list = kDestinations,
                             .label = DestinationListControls::kNone,
                             .listedButton = kBookmarkButton,
                             .bookmarkButton = kBookmarkButton,
                             .go = kMove,
                             .close = kClose}) {}

void TeleportWindow::OnAttached() {
    DestinationListWindow::OnAttached();
    players_ = Bind<CUiListBox>(kPlayers);
    source_ = Bind<CUiRadioGroup>(kSource);
    BindBoxes(boxes_, kBoxes, [this](std::uint32_t id) -> CUiControl* { return Bind<CUiEditBox>(id); });
    ShowDestinations(false);
}

// Handles its buttons and lists itself and passes on to GameWindow, not to DestinationListWindow,
// so the list class's own notification handling does not run for this window.
void TeleportWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kShown && !HideUnlessDeveloper(*this)) Refresh();
    if (code == ui_notify::kCommand) {
        switch (senderId) {
            case kRefreshPlayers:
                FillPlayers();
                break;
            case kFileButton:
                ShowDestinations(false);
                break;
            case kBookmarkButton:
                ShowDestinations(true);
                break;
            case kMove:
                OnGo();
                break;
            case kClose:
                Hide();
                break;
            default:
                break;
        }
        // Runs after every command, so it has to follow the switch: OnGo must read the boxes
        // before they are overwritten with the selected destination or zeros.
        ShowDestinationCoords();
    }
    // Both lists write the same boxes, so the list whose selection changed last decides what they
    // show.
    if (code == CUiListBox::kSelectionChanged && senderId == kPlayers) ShowPlayerCoords();
    if (code == CUiListBox::kSelectionChanged && senderId == kDestinations) ShowDestinationCoords();
    GameWindow::OnNotify(senderId, code, argument);
}

void TeleportWindow::Reset() {
    ZeroCoords();
    if (players_) players_->DeleteAllItems();
    if (List()) List()->DeleteAllItems();
}

void TeleportWindow::Refresh() {
    FillPlayers();
    ApplySourceChoice();
}

void TeleportWindow::FillPlayers() {
    if (!players_) return;
    players_->DeleteAllItems();
    // Each row carries the player id as unsigned data; ShowPlayerCoords and OnGo cast it back to
    // signed before looking the player up.
    for (const PlayerObject* player : KnownPlayers())
        players_->AddItem(NameplateText(*player), static_cast<std::uint32_t>(player->playerId), kNoIcon);
}

void TeleportWindow::ApplySourceChoice() {
    const CUiRadioButton* checked = source_ ? source_->GetChecked() : nullptr;
    // With no source button checked the destination rows stay as they are.
    if (!checked) return;
    if (checked->GetId() == kFileButton) ShowDestinations(false);
    if (checked->GetId() == kBookmarkButton) ShowDestinations(true);
}

void TeleportWindow::ShowDestinations(bool bookmarks) {
    CUiListBox* list = List();
    if (!list) return;
    // Read before the rows are deleted, since it is needed again for the new ones.
    const std::int32_t selected = list->GetCurSel();
    list->DeleteAllItems();
    if (bookmarks)
        ShowBookmarks();
    else
        ShowListedDestinations();
    // The qualified call is needed: this class's own Refresh goes through ApplySourceChoice back
    // into this method and would recurse.
    DestinationListWindow::Refresh();
    // With row 4 selected and only 4 new rows, 4 < 4 fails and row 3 is selected. A selection of
    // -1 passes the test even for an empty list and stays -1.
    list->SetCurSel(selected < list->GetCount() ? selected : selected - 1);
}

// Unlike the coordinate window, a missing or unusable selection zeroes the boxes instead of
// leaving them.
void TeleportWindow::ShowDestinationCoords() {
    if (List() && List()->GetCurSel() >= 0 && UseSelection())
        WriteKilometres(boxes_, Target());
    else
        ZeroCoords();
}

void TeleportWindow::ShowPlayerCoords() {
    const CUiListItem* row = players_ ? players_->GetItem(players_->GetCurSel()) : nullptr;
    if (!row) return ZeroCoords();
    const PlayerObject* player = FindPlayer(*GetGameState(), static_cast<std::int32_t>(row->data), 0);
    // A listed player who can no longer be found shows as zeros; the row itself stays until the
    // list is filled again.
    WriteKilometres(boxes_, player ? WorldKilometresOf(*player) : kZero);
    if (List()) List()->SetFocus();
}

void TeleportWindow::ZeroCoords() { WriteKilometres(boxes_, kZero); }

// Needs a selected player, a developer account, finite box values and a player who can still be
// found. If one of these fails, nothing is sent and the window stays open.
void TeleportWindow::OnGo() {
    const CUiListItem* row = players_ ? players_->GetItem(players_->GetCurSel()) : nullptr;
    if (!row || !IsDeveloperAccount()) return;
    const tagQN_3DVECTOR metres = ReadKilometreBoxes(boxes_);
    if (!IsFinite(metres)) return;
    const PlayerObject* player = FindPlayer(*GetGameState(), static_cast<std::int32_t>(row->data), 0);
    if (!player) return;
    // The request carries the place in the local frame.
    const tagQN_L3DVECTOR& origin = GetGameState()->worldOrigin;
    // The origin is scaled by 1000 to match the metres: with origin.x at 2 and metres.x at 2500,
    // the request carries 500.
    CreateRequestCompulsionMoveTcb(
        static_cast<std::uint32_t>(row->data),
        {metres.x - static_cast<float>(origin.x) * 1000.0f, metres.y - static_cast<float>(origin.y) * 1000.0f,
         metres.z - static_cast<float>(origin.z) * 1000.0f});
    const PlayerObject* own = OwnPlayer();
    // Posted as soon as the request is created, without waiting for an answer. The mover's name is
    // left empty when there is no own player.
    PostJournalInfo(
        platform::WideFormatString(u"[%s] moved [%s].", own ? own->name.c_str() : u"", player->name.c_str()));
    Hide();
}
