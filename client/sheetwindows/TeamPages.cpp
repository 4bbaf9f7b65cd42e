/*
 * Runs the team windows: founding, disbanding, the member list, invitations sent and received, and
 * the team chat. The pages check what the player asks, put a question in a message box where one
 * is needed, and send the request to the comms server connection from Confirm or directly. Team
 * membership and leadership are read from that connection at each use, not kept here. The member
 * list keeps its data in the list view's own cells, with the player id as the number of the name
 * cell. An invitation lives in the two arguments of its page, and hiding the page clears them.
 */
#include "client/sheetwindows/TeamPages.h"

#include <algorithm>
#include <array>

#include "client/comms/ChatSend.h"
#include "client/comms/ChatText.h"
#include "client/core/GameState.h"
#include "client/core/HudPort.h"
#include "client/core/SupportTexts.h"
#include "client/gamewindow/JournalPosting.h"
#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/gamewindow/MessageLog.h"
#include "client/player/GamePlayers.h"
#include "client/player/PlayerObject.h"
#include "client/playerdata/ItemQueries.h"
#include "client/session/ClientSession.h"
#include "client/session/CommsServerConnection.h"
#include "client/sheetwindows/TypedLine.h"
#include "client/ui/UiManager.h"
#include "client/ui/widgets/UiButton.h"
#include "client/ui/widgets/UiEditBox.h"
#include "client/ui/widgets/UiLabel.h"
#include "client/ui/widgets/UiListView.h"
#include "platform/text/WideFormat.h"
#include "platform/window/WindowMessages.h"

namespace {

constexpr std::int32_t kTeamNameWordList = 2;
constexpr std::int32_t kPromotedText = 495, kDemotedText = 496, kStatusChangedText = 492;
constexpr std::int32_t kLeaveVehicleText = 476, kInVehicleText = 477, kOtherNationText = 479;
constexpr std::int32_t kOtherPlayers = 1;
constexpr std::int32_t kIgnoredPlayerState = 15;
constexpr std::uint32_t kRowColour = 0xFF000000;
constexpr std::uint32_t kNameCell = 0, kRankCell = 1, kSexCell = 2, kStatusCell = 3;

CommsServerConnection& Connection() { return GetCommsServerConnection(); }
bool InTeam() { return Connection().ownTeamId != CommsServerConnection::kNone; }
// Being in a team is tested first, so leader data left in the team info does not count for a
// player without a team.
bool IsLeader() { return InTeam() && Connection().ownTeamInfo.TeamLeaderID == Connection().ownPlayerId; }

bool IsAsciiLetterOrDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Holds for rows of a list view, whose data is the address of their cell array; the items of a
// plain list box must not be passed here.
const CUiCellArray& Cells(const CUiListItem& item) {
    return *reinterpret_cast<const CUiCellArray*>(item.data);
}
std::u16string CellText(const CUiListItem& item, std::uint32_t cell) {
    const std::u16string* text = Cells(item).GetText(cell);
    return text ? *text : std::u16string();
}
// The ten orders: the leader flag (the row value), the name, then the values of the rank, sex and status
// cells, each ascending and descending.
template <bool Ascending>
bool ByLeader(const CUiListItem& a, const CUiListItem& b) {
    return Ascending ? Cells(a).value < Cells(b).value : Cells(a).value > Cells(b).value;
}
template <bool Ascending>
bool ByName(const CUiListItem& a, const CUiListItem& b) {
    // Compares code units, so capitals come before small letters: Zed sorts ahead of anna.
    const int order = CellText(a, kNameCell).compare(CellText(b, kNameCell));
    return Ascending ? order < 0 : order > 0;
}
template <std::uint32_t Cell, bool Ascending>
bool ByCell(const CUiListItem& a, const CUiListItem& b) {
    // The cells store unsigned numbers. Read back as signed, a status of -1 sorts below 0 and 1;
    // unsigned it would be 4294967295 and sort last.
    const auto first = static_cast<std::int32_t>(Cells(a).GetValue(Cell));
    const auto second = static_cast<std::int32_t>(Cells(b).GetValue(Cell));
    return Ascending ? first < second : first > second;
}
// Reset registers the orders in this sequence, each ascending one just before its descending twin,
// so moving an entry changes the sort index it has.
constexpr std::array<UiListSortPredicate, 10> kOrders = {ByLeader<true>,
                                                         ByLeader<false>,
                                                         ByName<true>,
                                                         ByName<false>,
                                                         ByCell<kRankCell, true>,
                                                         ByCell<kRankCell, false>,
                                                         ByCell<kSexCell, true>,
                                                         ByCell<kSexCell, false>,
                                                         ByCell<kStatusCell, true>,
                                                         ByCell<kStatusCell, false>};

std::u16string SexName(std::uint8_t sex) {
    if (sex == 1) return u"male";
    if (sex == 2) return u"female";
    return u"Unknown";
}

// Groups the status numbers as StatusName does: 1 is online, 0 and -1 are offline, the rest are
// other. A change to one of the two functions needs the same change in the other.
std::uint32_t StatusGlyph(std::int32_t status) {
    if (status == 1) return TeamWindow::kOnlineGlyph;
    if (status == 0 || status == -1) return TeamWindow::kOfflineGlyph;
    return TeamWindow::kOtherGlyph;
}

TeamInvitationSentWindow* InvitingPage() {
    return GameWindowRegistry::GetInstance().Find<TeamInvitationSentWindow>(TeamInvitationSentWindow::kId);
}

}  // namespace

// What the pages share.

void CentredTeamPage::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    // The sender is compared with the page's own id, so the showing of another control does not
    // move the page.
    if (code == ui_notify::kShown && senderId == GetId()) CenterOnScreen();
    GameWindow::OnNotify(senderId, code, argument);
}

// Controls that were not bound are null and are skipped, so callers can pass their members without
// testing them.
void CentredTeamPage::SetEnabled(std::initializer_list<CUiControl*> controls, bool enabled) {
    for (CUiControl* control : controls)
        if (control) control->SetEnabled(enabled);
}

// 291: founding a team.

void TeamOrganizeWindow::OnAttached() {
    name_ = Bind<CUiEditBox>(kNameField);
    create_ = Bind<CUiButton>(kCreateButton);
    cancel_ = Bind<CUiButton>(kCancelButton);
}

bool TeamOrganizeWindow::IsNameCharacter(char16_t c) {
    return IsAsciiLetterOrDigit(c) || c == u'-' || c == u'.' || c == u'_';
}

// Team-1 passes, while -Team fails on its first character. The empty test must come first, since
// front needs a character.
bool TeamOrganizeWindow::IsValidTeamName(std::u16string_view name) {
    if (name.empty() || !IsAsciiLetterOrDigit(name.front())) return false;
    return std::all_of(name.begin() + 1, name.end(), IsNameCharacter);
}

// Returning 1 takes the typed character before the name field gets it. The stricter rule for the
// first character is not applied here, so CreateTeam still checks the whole name.
int TeamOrganizeWindow::MsgProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    if (message == platform::WM_CHAR && name_ && name_->HasFocus() &&
        !IsNameCharacter(static_cast<char16_t>(wParam)))
        return 1;
    return CentredTeamPage::MsgProc(message, wParam, lParam);
}

// The field is emptied at each showing, so an earlier name does not return. Confirming the field
// and pressing the create button take the same path.
void TeamOrganizeWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kShown && senderId == GetId() && name_) name_->Clear();
    if (code == ui_notify::kConfirmed && senderId == kNameField) CreateTeam();
    if (code == ui_notify::kCommand) {
        if (senderId == kCreateButton) CreateTeam();
        if (senderId == kCancelButton) Hide();
    }
    CentredTeamPage::OnNotify(senderId, code, argument);
}

void TeamOrganizeWindow::RefuseName() {
    GetMessageBoxStatic().Show(MessageBoxOp::ShowMsgTeamNameInvalid, {.context = kId});
}

void TeamOrganizeWindow::CreateTeam() {
    if (!name_) return;
    const std::u16string name = name_->GetText();
    // An empty name leaves before the controls are disabled, so the player can simply go on
    // typing.
    if (name.empty()) return;
    // Disabled ahead of the checks because both outcomes open a message box. They stay so until
    // EnableControls is called.
    SetEnabled({name_, create_, cancel_}, false);
    // The spelling rule is tested first, so the word filter sees well-formed names; a filter
    // result of 0 refuses the name.
    if (!IsValidTeamName(name) || HudPort::Get().MatchWordFilter(kTeamNameWordList, name) == 0) {
        RefuseName();
        return;
    }
    GetMessageBoxStatic().Show(MessageBoxOp::ShowConfirmTeamCreate, {.name = name, .context = kId});
}

// Reads the name from the field again. The field has been disabled since the question was put, so
// the player could not type another name in the meantime.
void TeamOrganizeWindow::Confirm() {
    if (name_) Connection().RequestCreateTeam(name_->GetText());
    EnableControls();
}

void TeamOrganizeWindow::EnableControls() { SetEnabled({name_, create_, cancel_}, true); }

// 292: disbanding the own team.

void TeamDisbandWindow::OnAttached() {
    teamName_ = Bind<CUiLabel>(kTeamName);
    disband_ = Bind<CUiButton>(kDisbandButton);
    cancel_ = Bind<CUiButton>(kCancelButton);
    SetTeamName(u"");
}

void TeamDisbandWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kCommand) {
        if (senderId == kDisbandButton) {
            // Both buttons wait while the question is open, which keeps a second question from
            // being asked; Confirm enables them again.
            SetEnabled({disband_, cancel_}, false);
            GetMessageBoxStatic().Show(MessageBoxOp::ShowConfirmTeamDisband,
                                       {.name = TeamName(), .context = kId});
        }
        if (senderId == kCancelButton) Hide();
    }
    CentredTeamPage::OnNotify(senderId, code, argument);
}

void TeamDisbandWindow::Confirm() {
    Connection().RequestDisbandTeam();
    EnableControls();
}

void TeamDisbandWindow::EnableControls() { SetEnabled({disband_, cancel_}, true); }

void TeamDisbandWindow::SetTeamName(const std::u16string& name) {
    if (teamName_) teamName_->SetText(name);
}

// The label itself is the store of the name, so without a label the name is empty even after
// SetTeamName.
std::u16string TeamDisbandWindow::TeamName() const {
    return teamName_ ? teamName_->GetText() : std::u16string();
}

// 293: the members.

void TeamWindow::OnAttached() {
    teamName_ = Bind<CUiLabel>(kTeamName);
    list_ = Bind<CUiListView>(kList);
    expel_ = Bind<CUiButton>(kExpelButton);
    invite_ = Bind<CUiButton>(kInviteButton);
    leave_ = Bind<CUiButton>(kLeaveButton);
    chat_ = Bind<CUiButton>(kChatButton);
    SetTeamName(u"");
}

void TeamWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == CUiListBox::kSelectionChanged && senderId == kList) FollowSelection();
    if (code == ui_notify::kCommand) {
        if (senderId == kExpelButton) Expel();
        if (senderId == kInviteButton) Invite();
        if (senderId == kLeaveButton) Leave();
        if (senderId == kChatButton) OpenTeamChat();
    }
    CentredTeamPage::OnNotify(senderId, code, argument);
}

void TeamWindow::Reset() {
    SetTeamName(u"");
    if (!list_) return;
    list_->DeleteAllRows();
    // The orders are cleared before they are added, since Reset can run more than once and would
    // otherwise register all ten again.
    list_->ClearSortFunctions();
    for (UiListSortPredicate order : kOrders) list_->AddSortFunction(order);
    list_->SetSortIndex(0);
}

void TeamWindow::SetTeamName(const std::u16string& name) {
    if (teamName_) teamName_->SetText(name);
}

std::u16string TeamWindow::TeamName() const { return teamName_ ? teamName_->GetText() : std::u16string(); }

// A leader may invite and expel but not leave, which matches the test in Leave. The expel button
// is then narrowed by FollowSelection whenever the selection changes.
void TeamWindow::SetLeaderMode() {
    leaderMode_ = true;
    SetEnabled({expel_, invite_, chat_}, true);
    SetEnabled({leave_}, false);
}

void TeamWindow::SetMemberMode() {
    leaderMode_ = false;
    SetEnabled({expel_, invite_}, false);
    SetEnabled({leave_, chat_}, true);
}

std::u16string TeamWindow::StatusName(std::int32_t status) {
    if (status == 1) return u"Online";
    if (status == 0 || status == -1) return u"Offline";
    return u"Unknown";
}

// A rank missing from the registry still gets a text, so a row can be built for it.
std::u16string TeamWindow::RankName(std::uint8_t rank) {
    const RankNameInfo* info = GetClientSession()->Registry().GetRankName(rank);
    return info ? std::u16string(info->name.view()) : std::u16string(u"Unknown");
}

// Finds the row by the player id in its name cell. The cells belong to the list, so writing
// through the pointer changes the row shown; it must not be kept once rows are deleted.
CUiCellArray* TeamWindow::RowOf(std::uint32_t playerId) const {
    if (!list_) return nullptr;
    for (std::int32_t i = 0; i < list_->GetCount(); ++i) {
        CUiCellArray* row = list_->GetRowCells(i);
        if (row->GetValue(kNameCell) == playerId) return row;
    }
    return nullptr;
}

// The ids come in the order the rows now have, which changes with the sort. Without a list the
// result is empty.
std::vector<std::uint32_t> TeamWindow::MemberIds() const {
    std::vector<std::uint32_t> ids;
    for (std::int32_t i = 0; list_ && i < list_->GetCount(); ++i)
        ids.push_back(list_->GetRowCells(i)->GetValue(kNameCell));
    return ids;
}

void TeamWindow::AddMember(const TeamMemberRow& member) {
    // A player already listed keeps the existing row unchanged; new values go in through the two
    // update methods.
    if (!list_ || RowOf(member.playerId)) return;
    CUiCellArray row(4);
    // The flag serves the sort by leader; it is set here and not changed by the updates.
    row.value = member.leader ? 1 : 0;
    row.SetText(kNameCell, member.name, member.playerId);
    row.SetText(kRankCell, RankName(member.rank), member.rank);
    row.SetText(kSexCell, SexName(member.sex), member.sex);
    // The text is a single character, the glyph for the status, while the number keeps the status
    // itself, with -1 stored as 0xFFFFFFFF and cast back when read.
    row.SetText(kStatusCell, std::u16string(1, static_cast<char16_t>(StatusGlyph(member.status))),
                static_cast<std::uint32_t>(member.status));
    list_->AddRow(row, member.leader ? kLeaderIcon : u' ', kRowColour);
    Sort();
}

void TeamWindow::UpdateMemberRank(std::uint32_t playerId, const std::u16string& name, std::uint8_t sex,
                                  std::uint8_t rank) {
    CUiCellArray* row = RowOf(playerId);
    if (!row) return;
    row->SetText(kNameCell, name, playerId);
    row->SetText(kSexCell, SexName(sex), sex);
    // The old rank is read before the cell is overwritten. A higher number counts as a promotion:
    // 2 to 3 posts the promoted text, 3 to 2 the demoted one, and an equal rank posts nothing.
    const std::uint32_t old = row->GetValue(kRankCell);
    if (rank != old) {
        const std::int32_t text = rank > old ? kPromotedText : kDemotedText;
        PostTeamLogMessage(
            platform::WideFormatString(ResourceText(text).c_str(), name.c_str(), RankName(rank).c_str()));
    }
    row->SetText(kRankCell, RankName(rank), rank);
}

// The row takes the new status whether or not the change is announced. As with a new rank, the
// rows are not put in order again here; that takes a call to Sort.
void TeamWindow::UpdateMemberStatus(std::uint32_t playerId, std::int32_t status, bool announce) {
    CUiCellArray* row = RowOf(playerId);
    if (!row) return;
    const auto old = static_cast<std::int32_t>(row->GetValue(kStatusCell));
    if (announce && status != old) {
        // The announcement takes the name from the row, as the caller gives the id alone.
        const std::u16string* name = row->GetText(kNameCell);
        PostTeamLogMessage(platform::WideFormatString(ResourceText(kStatusChangedText).c_str(),
                                                      name ? name->c_str() : u"",
                                                      StatusName(status).c_str()));
    }
    row->SetText(kStatusCell, std::u16string(1, static_cast<char16_t>(StatusGlyph(status))),
                 static_cast<std::uint32_t>(status));
}

std::uint32_t TeamWindow::SelectedMemberId() const {
    const CUiCellArray* row = list_ ? list_->GetSelectedRowCells() : nullptr;
    return row ? row->GetValue(kNameCell) : kNoMember;
}

// Searches by id because a sort moves the rows. A player who is not listed leaves the first row
// selected.
void TeamWindow::SelectMember(std::uint32_t playerId) {
    if (!list_) return;
    for (std::int32_t i = 0; i < list_->GetCount(); ++i) {
        if (list_->GetRowCells(i)->GetValue(kNameCell) == playerId) {
            list_->SetCurSel(i);
            return;
        }
    }
    list_->SetCurSel(0);
}

void TeamWindow::Sort() {
    if (list_) list_->SortByCurrentKey();
}

// Compares with the leader id of the connection, not with the row's leader flag, so it follows a
// change of leader that the row has not taken up.
bool TeamWindow::SelectedIsLeaderRow() const {
    const CUiCellArray* row = list_ ? list_->GetSelectedRowCells() : nullptr;
    return row && row->GetValue(kNameCell) == Connection().ownTeamInfo.TeamLeaderID;
}

void TeamWindow::FollowSelection() {
    // For an ordinary member nothing is changed here, so the button stays disabled as
    // SetMemberMode left it.
    if (IsLeader()) SetEnabled({expel_}, !SelectedIsLeaderRow());
}

void TeamWindow::Expel() {
    const CUiCellArray* row = list_ ? list_->GetSelectedRowCells() : nullptr;
    // Tested again at the press, because the button's state dates from the last selection change
    // and the leadership may have moved since.
    if (!IsLeader() || !row || SelectedIsLeaderRow()) return;
    const std::u16string* name = row->GetText(kNameCell);
    // The context is the id of the member to expel, where the other questions of this window pass
    // the window's id.
    GetMessageBoxStatic().Show(MessageBoxOp::ShowConfirmTeamExpel, {.name = name ? *name : std::u16string(),
                                                                    .context = row->GetValue(kNameCell)});
}

void TeamWindow::Leave() {
    // A leader cannot leave the own team; the disband window is the leader's way out.
    if (!InTeam() || IsLeader()) return;
    GetMessageBoxStatic().Show(MessageBoxOp::ShowConfirmTeamLeave,
                               {.name = Connection().ownTeamInfo.Name, .context = kId});
}

void TeamWindow::Confirm() { Connection().RequestLeaveTeam(); }

void TeamWindow::OpenTeamChat() {
    if (!InTeam()) return;
    auto* chat = GameWindowRegistry::GetInstance().Find<TeamChatWindow>(TeamChatWindow::kId);
    if (!chat) return;
    // The log is reloaded after the window is shown, so it opens with the stored lines and the
    // caret at the end.
    chat->Show();
    chat->ReloadLog();
}

void TeamWindow::Invite() {
    TeamInvitationSentWindow* inviting = InvitingPage();
    // The sent page holds one invitation in its arguments, so while it is shown a second must not
    // overwrite the first.
    if (!IsLeader() || !inviting || inviting->IsShown()) return;
    if (Connection().ownTeamInfo.MemberList.List.size() >= kMemberLimit) {
        GetMessageBoxStatic().Show(MessageBoxOp::ShowMsgTeamInviteLimit, {.context = kId});
        return;
    }
    // Without a targeted player the press does nothing and gives no message. The checks from here
    // on run in order, and the first to fail decides what the player is told.
    std::int32_t target = -1;
    if (!HudPort::Get().GetTargetedPlayerId(target)) return;
    if (HasBodyItem()) {
        PostJournalInfo(ResourceText(kLeaveVehicleText));
        return;
    }
    ClientSession& session = *GetClientSession();
    KQ_PlayerCoordData record;
    const auto targetId = static_cast<std::uint32_t>(target);
    const PlayerObject* player = FindPlayer(*GetGameState(), target, kOtherPlayers);
    // Both the cached record and the player object are needed: the record gives the team, the
    // object the name and the machine state. When either is missing the invitation ends silently.
    if (!session.PlayerCache().GetCoordData(targetId, record) || !player ||
        player->userType == kIgnoredPlayerState)
        return;
    if (session.IsOtherNationality(targetId)) {
        PostJournalInfo(ResourceText(kOtherNationText));
        return;
    }
    if (record.TeamID != CommsServerConnection::kNone) {
        const auto& members = Connection().ownTeamInfo.MemberList.List;
        // The target has a team already; looking for the id among the own members just decides
        // which of the two messages is shown.
        const bool same = std::any_of(members.begin(), members.end(),
                                      [&](const KQ_TeamPlayerInfo& m) { return m.PlayerID == targetId; });
        GetMessageBoxStatic().Show(
            same ? MessageBoxOp::ShowMsgAlreadyInSameTeam : MessageBoxOp::ShowMsgAlreadyInOtherTeam,
            {.name = player->name});
        return;
    }
    if (player->IsMachineLoaded()) {
        PostJournalInfo(ResourceText(kInVehicleText));
        return;
    }
    Connection().SendTeamInvitation(targetId);
    // Kept on the page for the withdraw button, which sends the same player and team again. They
    // are set after the last check, so a refused invitation leaves the page untouched.
    inviting->SetWindowArgument1(targetId);
    inviting->SetWindowArgument2(Connection().ownTeamId);
    inviting->SetTitleText(player->name);
    inviting->Show();
}

// 294 and 296: one invitation.

void TeamInvitationPage::OnAttached() { label_ = Bind<CUiLabel>(labelId_); }

void TeamInvitationPage::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kHidden && senderId == GetId()) {
        // Clearing both on hiding keeps a finished invitation from being answered or withdrawn
        // later, and covers hiding by whatever route.
        argument1_ = kNone;
        argument2_ = kNone;
    }
    CentredTeamPage::OnNotify(senderId, code, argument);
}

// The title is stored apart from the label, so the label can be given a longer text while the
// title stays as it was.
void TeamInvitationPage::SetTitleText(const std::u16string& text) {
    title_ = text;
    SetLabelText(text);
}

void TeamInvitationPage::SetLabelText(const std::u16string& text) {
    if (label_) label_->SetText(text);
}

void TeamInvitationSentWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kCommand && senderId == kWithdrawButton) {
        // Sent before Hide, because hiding resets both arguments.
        if (IsPending()) Connection().SendMessage90008(GetWindowArgument1(), GetWindowArgument2());
        Hide();
    }
    TeamInvitationPage::OnNotify(senderId, code, argument);
}

void TeamInvitationWindow::OnAttached() {
    TeamInvitationPage::OnAttached();
    accept_ = Bind<CUiButton>(kAcceptButton);
    refuse_ = Bind<CUiButton>(kRefuseButton);
}

void TeamInvitationWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    // Each frame notification enables the buttons again, so DisableButtons holds until the next
    // one arrives.
    if (code == ui_notify::kFrame) SetEnabled({accept_, refuse_}, true);
    if (code == ui_notify::kCommand) {
        if (senderId == kAcceptButton) Answer(true);
        if (senderId == kRefuseButton) Answer(false);
    }
    TeamInvitationPage::OnNotify(senderId, code, argument);
}

// Only an invitation still pending is answered.
void TeamInvitationWindow::Answer(bool accepted) {
    // The arguments must be read before Hide clears them. Accepting and refusing differ in the
    // flag alone.
    if (IsPending()) Connection().SendResultToPlayers(GetWindowArgument1(), GetWindowArgument2(), accepted);
    Hide();
}

void TeamInvitationWindow::DisableButtons() { SetEnabled({accept_, refuse_}, false); }

void TeamInvitationWindow::SetSenderName(const std::u16string& name) {
    // With the title Wolves and the sender Ann the label reads [Wolves] Ann. The stored title is
    // not changed, so a second call replaces the sender and does not nest the brackets.
    SetLabelText(u"[" + TitleText() + u"] " + name);
}

// 295: the team chat.

void TeamChatWindow::OnAttached() {
    title_ = Bind<CUiLabel>(kTitle);
    log_ = Bind<CUiEditBox>(kLog);
    input_ = Bind<CUiEditBox>(kInput);
    if (title_) title_->SetText(u"");
    // Typing goes to the input line from the start, without a click on it.
    if (input_) SetFocusedChild(input_);
}

void TeamChatWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kConfirmed && senderId == kInput) {
        SendTypedLine();
        // The confirmation ends here and is not passed on to the base window.
        return;
    }
    GameWindow::OnNotify(senderId, code, argument);
}

void TeamChatWindow::Reset() {
    if (log_) log_->Clear();
    if (input_) input_->Clear();
    GetMessageLog().TrimKind(journal_kind::kTeam);
}

void TeamChatWindow::AppendLogText(const std::u16string& line) {
    if (!log_) return;
    // The line is joined as it comes, with no break added, so the caller must supply one.
    const std::u16string text = log_->GetText() + line;
    log_->SetText(text);
    // A player with the focus in the log of the front window is reading, so the caret is left
    // alone; otherwise it moves to the end to follow the newest line.
    const bool reading = CUiManager::GetInstance().GetTopWindow() == this && log_->HasFocus();
    if (!reading) log_->SetCaretPos(static_cast<std::uint32_t>(text.size()));
}

void TeamChatWindow::ReloadLog() {
    if (!log_) return;
    // Replaces the text with the stored team lines, up to kShownLines of them, so text appended
    // earlier is not doubled.
    const std::u16string text = GetMessageLog().CollectLines(journal_kind::kTeam, kShownLines, u'\n');
    log_->SetText(text);
    log_->SetCaretPos(static_cast<std::uint32_t>(text.size()));
}

std::u16string TeamChatWindow::LogText() const { return log_ ? log_->GetText() : std::u16string(); }

void TeamChatWindow::SendTypedLine() {
    if (!input_) return;
    const std::u16string typed = input_->GetText();
    if (typed.empty()) return;
    // The typed text is stripped before it is sent. An empty field has returned by now, but the
    // stripped text is not tested again.
    SendTeamChatMessage(StripChatText(typed), true, true, chat_channel::kTeam);
    input_->Clear();
}
