/*
 * Shows the friend list and turns clicks and drags on it into friend requests, delete questions
 * and group chats. The members come from the communication client, and a refresh rebuilds every
 * row from a copy of them. Rows are tied to players by the player id in the row value, so
 * selections and actions go through that id and look the member up again instead of trusting the
 * row. The window does not change the membership itself: it sends requests or opens message boxes.
 * The CommunityWindows functions at the end forward to the window when it exists.
 */
#include "client/sheetwindows/CommunityWindow.h"

#include <array>
#include <memory>

#include "client/comms/CommunicationClient.h"
#include "client/comms/FriendStatus.h"
#include "client/core/GameState.h"
#include "client/core/HudPort.h"
#include "client/core/SupportTexts.h"
#include "client/gamewindow/DragPayload.h"
#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/player/GamePlayers.h"
#include "client/player/PlayerObject.h"
#include "client/ui/UiManager.h"
#include "client/ui/widgets/UiButton.h"
#include "client/ui/widgets/UiListView.h"

namespace {

constexpr std::int32_t kOtherPlayers = 1;
constexpr std::int32_t kNpcPlayer = 15;
constexpr std::uint32_t kMemberStatus = 3;
constexpr std::uint32_t kRequestedStatus = 1;
constexpr std::uint32_t kInTransit = 2;
constexpr std::uint32_t kRowColour = 0xff000000;
constexpr std::uint32_t kFirstGroupBit = 1;
// Indexed by the condition: 0 gives text 306, 1 gives 305, and 2, in transit, gives 307.
constexpr std::array<std::int32_t, 3> kConditionTexts = {306, 305, 307};
constexpr std::uint16_t kLeftPiece = 1, kRightPiece = 2;
constexpr int kUiGap = 5;

const CUiCellArray& Cells(const CUiListItem& item) {
    // The item's data holds the address of the row's cell array, so these helpers fit only items
    // of a list view that stores its rows this way.
    return *reinterpret_cast<const CUiCellArray*>(item.data);
}
const std::u16string& NameOf(const CUiListItem& item) {
    // Static, because a reference to it is returned for a row without a name cell.
    static const std::u16string kNone;
    const std::u16string* name = Cells(item).GetText(1);
    return name ? *name : kNone;
}
bool NameAscending(const CUiListItem& a, const CUiListItem& b) { return NameOf(a).compare(NameOf(b)) <= 0; }
bool NameDescending(const CUiListItem& a, const CUiListItem& b) { return NameOf(a).compare(NameOf(b)) > 0; }
// Orders by the number kept in cell 2 and not by its shown text, so 2 comes before 1 and 1 before
// 0.
bool ConditionDescending(const CUiListItem& a, const CUiListItem& b) {
    return Cells(a).GetValue(2) > Cells(b).GetValue(2);
}
bool ConditionAscending(const CUiListItem& a, const CUiListItem& b) {
    return Cells(a).GetValue(2) < Cells(b).GetValue(2);
}

bool ChatServiceReady() { return GetCommunicationClient().IsConnected(); }

void DropDragObject() { CUiManager::GetInstance().SetDragObject(nullptr); }

}  // namespace

void CommunityWindow::Create() {
    GameWindow::Create();
    const UiRect client = GetClientRect();
    // No resize has happened yet, so one is run with the current size as both old and new to give
    // the name column its width.
    OnResize(client.width, client.height, client.width, client.height);
}

void CommunityWindow::OnAttached() {
    add_ = Bind<CUiButton>(kAddButton);
    delete_ = Bind<CUiButton>(kDeleteButton);
    groupChat_ = Bind<CUiButton>(kGroupChatButton);
    list_ = Bind<CUiListView>(kList);
}

void CommunityWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kDragBegun) {
        if (senderId == kList) OnDragBegin();
        // Drag and drop notices end here, whichever control sent them; commands go on to the base
        // class below.
        return;
    }
    if (code == ui_notify::kDroppedOn) {
        OnDrop();
        return;
    }
    if (code == ui_notify::kCommand) {
        if (senderId == kAddButton) AddTargetedPlayer();
        if (senderId == kDeleteButton) DeleteChosenMembers();
        if (senderId == kGroupChatButton) StartGroupChat();
        if (senderId == kCloseButton) ShowEx(false, true, true);
    }
    GameWindow::OnNotify(senderId, code, argument);
}

void CommunityWindow::OnResize(std::int16_t width, std::int16_t height, std::int16_t oldWidth,
                               std::int16_t oldHeight) {
    GameWindow::OnResize(width, height, oldWidth, oldHeight);
    if (!list_) return;
    const CUiCellArray& columns = list_->GetColumns();
    const CUiCell* first = columns.GetCellAt(0);
    const CUiCell* status = columns.GetCellAt(2);
    // Both outer columns are needed for the sum; without them the name column keeps its width.
    if (!first || !status) return;
    // The mark area shares the UI's gap of 5 pixels with the name.
    const int markWidth = list_->GetMarkColumnWidth();
    // The gap is taken off only when there is a mark column, so a width of 0 does not become -5.
    const int mark = markWidth > 0 ? markWidth - kUiGap : markWidth;
    const int frame = list_->GetFramePieceWidth(kLeftPiece) + list_->GetFramePieceWidth(kRightPiece);
    // The name column gets what the others leave. With a client width of 300, outer columns of 20
    // and 60, frame pieces of 4 each and a mark of 20, that is 300 - 108 = 192.
    const int rest = list_->GetClientRect().width - (first->width + status->width + frame + mark);
    list_->SetColumnWidth(1, static_cast<std::int16_t>(rest));
}

void CommunityWindow::Reset() {
    ClearRows();
    if (!list_) return;
    // Cleared first, so that a repeated reset does not add the orders twice.
    list_->ClearSortFunctions();
    for (UiListSortPredicate order : {NameAscending, NameDescending, ConditionDescending, ConditionAscending})
        list_->AddSortFunction(order);
    list_->SortByCurrentKey();
}

void CommunityWindow::Refresh() {
    if (!list_) return;
    // Read before the rows are cleared, since the selection is lost with them.
    const std::uint32_t kept = GetSelectedPlayerId();
    ClearRows();
    std::vector<MemberEntry> members;
    GetCommunicationClient().FriendGroups().CopyMembers(1, members);
    for (const MemberEntry& entry : members) AddMemberRow(entry);
    // Sorted before selecting, because the selection is made by row index and sorting moves the
    // rows.
    list_->SortByCurrentKey();
    SelectPlayerRow(kept);
}

// The stored condition counts only for a full member. A requested one is in transit whatever its
// condition says, and any other status gives 0.
std::uint32_t CommunityWindow::ConditionOf(const MemberEntry& entry) {
    if (entry.data.status == kMemberStatus) return static_cast<std::uint32_t>(entry.condition);
    if (entry.data.status == kRequestedStatus) return kInTransit;
    return 0;
}

std::u16string CommunityWindow::GetConditionText(std::uint32_t condition) {
    // A negative condition arrives here as a very large unsigned number and so gets an empty text
    // as well.
    if (condition >= kConditionTexts.size()) return {};
    return ResourceText(kConditionTexts[condition]);
}

void CommunityWindow::AddMemberRow(const MemberEntry& entry) {
    const std::uint32_t condition = ConditionOf(entry);
    CUiCellArray row(3);
    // This id identifies the row from now on: selecting, collecting and dragging all read it back.
    // The caller must have made sure that the list exists.
    row.value = entry.data.playerId;
    row.SetText(0, u"", 0);
    row.SetText(1, chatbytes::TextOf(entry.data.name), entry.data.playerId);
    // The condition is stored beside its text, because the condition orders compare the number.
    row.SetText(2, GetConditionText(condition), condition);
    list_->AddRow(row, u' ', kRowColour);
}

void CommunityWindow::ClearRows() {
    if (list_) list_->DeleteAllRows();
}

std::uint32_t CommunityWindow::GetSelectedPlayerId() const {
    const CUiCellArray* row = list_ ? list_->GetSelectedRowCells() : nullptr;
    return row ? row->value : kNoPlayer;
}

void CommunityWindow::SelectPlayerRow(std::uint32_t playerId) {
    if (!list_) return;
    for (std::int32_t i = 0; i < list_->GetCount(); ++i) {
        if (list_->GetRowCells(i)->value == playerId) {
            list_->SetCurSel(i);
            return;
        }
    }
    // A player who is no longer listed, or no earlier selection, leads to the first row.
    list_->SetCurSel(0);
}

std::vector<std::int32_t> CommunityWindow::ChosenRows() const {
    std::vector<std::int32_t> rows;
    if (!list_) return rows;
    if (list_->GetStyle() & CUiListBox::kMultiSelect) {
        // The buffer is made large enough for every row and then cut to the number reported: with
        // 10 rows and 3 checked it goes from 10 entries to 3.
        rows.resize(static_cast<std::size_t>(list_->GetCount()));
        rows.resize(static_cast<std::size_t>(list_->GetCheckedIndices(rows)));
    } else if (list_->GetSelectedRowCells()) {
        rows.push_back(list_->GetCurSel());
    }
    return rows;
}

std::vector<std::uint32_t> CommunityWindow::CollectChosenPlayerIds() const {
    std::vector<std::uint32_t> ids;
    const FriendGroupSet& groups = GetCommunicationClient().FriendGroups();
    // ChosenRows is empty without a list, so the list can be used inside the loop unchecked.
    for (std::int32_t row : ChosenRows()) {
        const std::uint32_t playerId = list_->GetRowCells(row)->value;
        // A row can outlast its member until the next refresh, so ids that are no longer in the
        // groups are left out.
        if (groups.HasMember(playerId)) ids.push_back(playerId);
    }
    return ids;
}

void CommunityWindow::CollectChosenMembers(std::vector<MemberEntry>& out) const {
    out.clear();
    for (std::int32_t row : ChosenRows()) {
        MemberEntry entry;
        // Members that cannot be found any more are skipped, so the result may be shorter than the
        // choice.
        if (FindFriendEntry(list_->GetRowCells(row)->value, entry)) out.push_back(entry);
    }
}

void CommunityWindow::RequestAdd(std::int32_t playerId) {
    const PlayerObject* player = FindPlayer(*GetGameState(), playerId, kOtherPlayers);
    if (!player) return;
    CommunicationClient& client = GetCommunicationClient();
    // The limit is tested before the duplicate, so a full list brings the message even for a
    // player who is already a member.
    if (client.FriendGroups().MemberCount() >= kMemberLimit) {
        GetMessageBoxStatic().Show(MessageBoxOp::ShowMsgFriendListFull);
        DropDragObject();
        return;
    }
    if (client.FriendGroups().HasMember(static_cast<std::uint32_t>(playerId))) return;
    MemberEntry entry;
    entry.data.userId = static_cast<std::uint32_t>(player->userId);
    entry.data.playerId = static_cast<std::uint32_t>(player->playerId);
    entry.data.groupBits = kFirstGroupBit;
    // A name over the limit is left unset, and the request still goes out with the ids.
    if (player->name.size() <= kNameLimit)
        entry.data.name = chatbytes::Terminated<kChatNameUnits>(player->name);
    client.SendFriendRequest(entry);
}

void CommunityWindow::AddTargetedPlayer() {
    if (!ChatServiceReady()) return;
    std::int32_t target = -1;
    if (!HudPort::Get().GetTargetedPlayerId(target)) return;
    const PlayerObject* player = FindPlayer(*GetGameState(), target, kOtherPlayers);
    // The target may be an NPC, which cannot become a friend.
    if (!player || player->userType == kNpcPlayer) return;
    RequestAdd(target);
}

void CommunityWindow::OnDrop() {
    const auto* payload = dynamic_cast<const PlayerDragPayload*>(CUiManager::GetInstance().GetDragObject());
    // A payload of another kind is left in place, not dropped.
    if (!payload || !payload->IsPlayer()) return;
    // Rows dragged from this list carry its window id as source, so dropping one back adds nobody.
    // The id is passed by value, as RequestAdd may drop the payload itself when the list is full.
    if (payload->IsSourceUnset() && ChatServiceReady()) RequestAdd(payload->playerId);
    DropDragObject();
}

void CommunityWindow::OnDragBegin() {
    // The drag must start over a row; the empty part of the list starts none.
    if (!list_ || list_->HitTestCursor() == CUiListBox::kNoSelection) return;
    const std::uint32_t playerId = GetSelectedPlayerId();
    if (playerId == kNoPlayer) return;
    const PlayerObject* player =
        FindPlayer(*GetGameState(), static_cast<std::int32_t>(playerId), kOtherPlayers);
    // A friend whom the game state does not hold at the moment cannot be dragged.
    if (!player) return;
    auto payload = std::make_unique<PlayerDragPayload>();
    // The source set here is what OnDrop tests to tell these rows from players dragged in from
    // elsewhere.
    payload->sourceWindowId = kId;
    payload->sourceElementId = static_cast<std::int32_t>(kList);
    payload->playerId = player->playerId;
    payload->SetLabel(player->name.c_str());
    // The UI manager owns the payload from here on.
    CUiManager::GetInstance().SetDragObject(std::move(payload));
}

void CommunityWindow::DeleteChosenMembers() {
    if (!ChatServiceReady()) return;
    // The ids are collected before the loop, so the refresh inside it can rebuild the rows without
    // disturbing the iteration.
    for (std::uint32_t playerId : CollectChosenPlayerIds()) {
        MemberEntry entry;
        if (!FindFriendEntry(playerId, entry)) {
            Refresh();
            continue;
        }
        const std::u16string name(chatbytes::TextOf(entry.data.name));
        // Condition 2 brings the pending notice, 0 and 1 ask for confirmation, and any other value
        // shows no box.
        if (entry.condition == static_cast<std::int32_t>(kInTransit))
            GetMessageBoxStatic().ShowMsgFriendDeletePending(name, kId);
        else if (entry.condition == 0 || entry.condition == 1)
            GetMessageBoxStatic().ShowConfirmFriendDelete(name, playerId);
    }
}

void CommunityWindow::StartGroupChat() {
    if (ChatServiceReady()) HudPort::Get().StartGroupChatWithChosenMembers();
}

// Looked up on every call instead of being kept, and null when no such window is registered, which
// the callers test.
CommunityWindow* CommunityWindows::Window() {
    return GameWindowRegistry::GetInstance().Find<CommunityWindow>(CommunityWindow::kId);
}

void CommunityWindows::RefreshFriendList() {
    if (CommunityWindow* window = Window()) window->Refresh();
}

void CommunityWindows::ResetFriendList() {
    if (CommunityWindow* window = Window()) window->Reset();
}

std::vector<std::uint32_t> CommunityWindows::ChosenPlayerIds() const {
    CommunityWindow* window = Window();
    // Without the window nothing is chosen, so the list is empty.
    return window ? window->CollectChosenPlayerIds() : std::vector<std::uint32_t>{};
}
