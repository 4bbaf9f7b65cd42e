/*
 * Runs one chat window, either group or party, on top of a ChatSession that the window points to
 * but does not create. Widget notices arrive in OnNotify, which sends the typed line, invites a
 * player, takes a dropped player or leaves the chat. Both ways of inviting end in InviteMember,
 * where the member limit is checked. The widget pointers are bound in OnAttached and tested before
 * use, so a layout lacking one loses just that part. The session pointer is null until SetSession
 * and again once Leave has run, so the actions that need a session check it first.
 */
#include "client/sheetwindows/ConversationWindow.h"

#include <algorithm>
#include <memory>

#include "client/comms/ChatSession.h"
#include "client/comms/ChatSessionManager.h"
#include "client/comms/ChatSessionOperations.h"
#include "client/comms/CommunicationClient.h"
#include "client/comms/FriendStatus.h"
#include "client/core/ChatCommandPort.h"
#include "client/core/GameState.h"
#include "client/core/HudPort.h"
#include "client/core/TextSplit.h"
#include "client/gamewindow/DragPayload.h"
#include "client/gamewindow/GroupMemberNotice.h"
#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/player/GamePlayers.h"
#include "client/player/PlayerObject.h"
#include "client/sheetwindows/TypedLine.h"
#include "client/ui/UiManager.h"
#include "client/ui/widgets/UiButton.h"
#include "client/ui/widgets/UiEditBox.h"
#include "client/ui/widgets/UiLabel.h"
#include "client/ui/widgets/UiListBox.h"
#include "platform/text/WideFormat.h"

namespace {

constexpr std::uint32_t kFriendOnline = 3;
constexpr std::int32_t kConditionOnline = 1;
constexpr std::int32_t kInvitedState = 1;
constexpr std::int32_t kOtherPlayers = 1;
constexpr std::int32_t kCloseWindow = 1;

}  // namespace

// A kind other than kPartyChat gets the group chat layout; CreateConversationWindow lets just the
// two known kinds through.
ConversationWindow::ConversationWindow(std::int32_t kind)
    : GameWindow(static_cast<std::int32_t>(kind == kPartyChat ? kPartyChatLayout : kGroupChatLayout)),
      kind_(kind) {}

// The owner is told to remove this window, so that it keeps no pointer to a destroyed one. Without
// a SetOwner call there is nobody to tell.
ConversationWindow::~ConversationWindow() {
    if (owner_) owner_->RemoveWindow(this);
}

void ConversationWindow::OnAttached() {
    log_ = Bind<CUiEditBox>(kLog);
    input_ = Bind<CUiEditBox>(kInput);
    participants_ = Bind<CUiListBox>(kParticipants);
    participantLabel_ = Bind<CUiLabel>(kParticipantLabel);
    invite_ = Bind<CUiButton>(kInviteButton);
    send_ = Bind<CUiButton>(kSendButton);
}

void ConversationWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    // Confirming the input line does the same as the send button, but the notice ends here and is
    // not passed to the base class.
    if (code == ui_notify::kConfirmed && senderId == kInput) {
        SendTypedLine();
        return;
    }
    if (code == ui_notify::kDroppedOn) {
        // OnDrop reads the payload from the UI manager, so the drag object may be cleared only
        // afterwards. It is cleared even when the drop invited nobody.
        OnDrop();
        CUiManager::GetInstance().SetDragObject(nullptr);
        return;
    }
    if (code == ui_notify::kCommand) {
        if (senderId == kLeaveButton) Leave();
        if (senderId == kInviteButton) Invite();
        if (senderId == kSendButton) SendTypedLine();
    }
    GameWindow::OnNotify(senderId, code, argument);
}

void ConversationWindow::Reset() {
    SetPosition(0, 0);
    lastLine_.clear();
    if (participants_) {
        participants_->DeleteAllItems();
        participants_->ClearSortFunctions();
        participants_->AddSortFunction(UiCompareTextAscending);
        participants_->AddSortFunction(UiCompareTextDescending);
        participants_->SortByCurrentKey();
    }
    if (input_) input_->Clear();
    if (log_) log_->Clear();
}

void ConversationWindow::AddMemberLine(std::u16string_view name) {
    if (participants_) participants_->AddItem(name, 0);
}

void ConversationWindow::ClearMemberList() {
    if (participants_) participants_->DeleteAllItems();
}

void ConversationWindow::AppendChatLine(std::u16string_view line) {
    if (!log_ || line.empty()) return;
    std::u16string text = log_->GetText();
    // The 1 stands for the newline added below. With 1900 characters in the log and a line of 120,
    // 2021 passes 1999, so the oldest 1000 go and 1021 remain. The cut counts characters, not
    // lines, so the log may then begin in the middle of a line.
    if (text.size() + line.size() + 1 > kLogLimit) text.erase(0, std::min(kLogDrop, text.size()));
    text += line;
    text += u'\n';
    log_->SetText(text);
    // The caret moves to just before the last newline, unless the log has the focus: then the
    // player's own caret position is kept. The text holds at least two characters here, so the
    // subtraction cannot wrap.
    if (!log_->HasFocus()) log_->SetCaretPos(static_cast<std::uint32_t>(text.size() - 1));
}

void ConversationWindow::SetParticipantCount(std::int32_t count) {
    if (participantLabel_) participantLabel_->SetText(platform::WideFormatString(u"%d participants", count));
}

void ConversationWindow::DisableControl(std::int32_t control) {
    if (control == kInvitationControl && invite_) invite_->SetEnabled(false);
}

void ConversationWindow::EnableControl() {
    if (invite_) invite_->SetEnabled(true);
}

void ConversationWindow::SetControlsEnabledEx(bool enabled) {
    for (CUiControl* control :
         std::initializer_list<CUiControl*>{invite_, send_, input_, log_, participants_})
        if (control) control->SetEnabled(enabled);
}

void ConversationWindow::SendTypedLine() {
    if (!session_ || !input_) return;
    const std::u16string line = StripChatText(input_->GetText());
    if (line.empty()) return;
    // A slash line empties the input but is neither sent nor remembered in lastLine_. A line that
    // is empty after stripping returned earlier and leaves the input as it was.
    if (StartsWithSlash(line)) {
        input_->Clear();
        return;
    }
    GetCommunicationClient().SendSessionText(*session_,
                                             ChatCommandPort::Get().ExpandPlaceholders(line, u'<', u'>'));
    // The line is remembered as typed, with its placeholders unexpanded.
    lastLine_ = line;
    input_->Clear();
}

// Needs a session: session_ is used unchecked here and in InviteFriend and InvitePlayer, so Invite
// and OnDrop test it beforehand.
bool ConversationWindow::InviteMember(const ChatMember& member) {
    // The count is taken before the new member is added: 15 still passes and makes 16, while 16 is
    // refused.
    if (session_->MemberCount() > kMemberLimit) {
        GetMessageBoxStatic().Show(MessageBoxOp::ShowMsgChatMembersExceeded);
        return false;
    }
    CommunicationClient& client = GetCommunicationClient();
    client.AnnounceGroupMember(*session_, member);
    // The invitation goes out only if the session took the member; a refused add still returns
    // true, since false is kept for a full session.
    if (session_->AddMember(member)) client.InviteToGroupChat(*session_, member);
    return true;
}

// An online friend of friend group 0 that is not in the session yet.
bool ConversationWindow::InviteFriend(std::uint32_t playerId) {
    MemberEntry entry;
    // Someone unknown, already in the session or not online is passed over with true, so that
    // Invite goes on to the next chosen member.
    if (!FindFriendEntry(playerId, entry) || session_->FindMember(static_cast<std::int32_t>(playerId)) ||
        entry.data.status != kFriendOnline || entry.condition != kConditionOnline)
        return true;
    ChatMember member;
    member.SetPlayerId(static_cast<std::int32_t>(playerId));
    member.SetName(chatbytes::TextOf(entry.data.name));
    member.SetState(kInvitedState);
    return InviteMember(member);
}

// A player present in the world that is not in the session yet.
bool ConversationWindow::InvitePlayer(std::int32_t playerId) {
    // As in InviteFriend, true means that the session is not full, not that someone was invited.
    if (session_->FindMember(playerId)) return true;
    const PlayerObject* player = FindPlayer(*GetGameState(), playerId, kOtherPlayers);
    if (!player) return true;
    ChatMember member;
    member.SetPlayerId(playerId);
    member.SetName(player->name);
    member.SetState(kInvitedState);
    return InviteMember(member);
}

void ConversationWindow::Invite() {
    if (!session_) return;
    if (kind_ == kGroupChat) {
        std::vector<MemberEntry> chosen;
        // Fills the vector with the chosen members. The loop below stops at the first false, so a
        // full session shows its message once and not for each remaining member.
        ClearCommunityWindowList(chosen);
        for (const MemberEntry& entry : chosen)
            if (!InviteFriend(entry.data.playerId)) return;
        return;
    }
    std::int32_t target = -1;
    // The target is used only when the port reports one; the -1 never reaches InvitePlayer.
    if (HudPort::Get().GetTargetedPlayerId(target)) InvitePlayer(target);
}

void ConversationWindow::OnDrop() {
    const auto* payload = dynamic_cast<const PlayerDragPayload*>(CUiManager::GetInstance().GetDragObject());
    if (!session_ || !payload || !payload->IsPlayer()) return;
    if (kind_ == kGroupChat)
        InviteFriend(static_cast<std::uint32_t>(payload->playerId));
    else if (payload->IsSourceUnset())
        InvitePlayer(payload->playerId);
}

void ConversationWindow::Leave() {
    // A party chat window is hidden before anything else, a group chat window only after the
    // status has been sent. Each path hides the window exactly once, also when there is no
    // session.
    const bool hideFirst = kind_ == kPartyChat;
    if (hideFirst) HideWindow();
    GameWindowRegistry::GetInstance().ActivateWindow(nullptr);
    // session_ is emptied before the session is closed, so a second Leave finds null and sends
    // nothing.
    if (ChatSession* session = std::exchange(session_, nullptr)) {
        CommunicationClient& client = GetCommunicationClient();
        // A group chat takes the first status when one member is left, a party chat when the own
        // player is the leader named in the session key.
        const bool lastOne = kind_ == kGroupChat ? session->MemberCount() == 1
                                                 : client.GetOwnPlayerId() ==
                                                       static_cast<std::int32_t>(session->Key().LeaderId);
        if (lastOne)
            client.SendGroupStatus2(*session);
        else
            client.SendGroupStatus4(*session);
        // The key is copied out while the session still exists, because CloseChatSession is given
        // the key and not the session.
        const ChatSessionKey key = session->Key();
        if (!hideFirst) HideWindow();
        CloseChatSession(client, key, kCloseWindow);
        return;
    }
    if (!hideFirst) HideWindow();
}

std::u16string ConversationWindow::Log() const { return log_ ? log_->GetText() : std::u16string(); }

std::vector<std::u16string> ConversationWindow::MemberLines() const {
    std::vector<std::u16string> lines;
    if (!participants_) return lines;
    for (std::int32_t i = 0; i < participants_->GetCount(); ++i)
        lines.push_back(participants_->GetItem(i)->text);
    return lines;
}

std::u16string ConversationWindow::ParticipantText() const {
    return participantLabel_ ? participantLabel_->GetText() : std::u16string();
}

// The input line stands for the whole set that SetControlsEnabledEx switches. The invite button
// can differ from it, as DisableControl and EnableControl change that button alone.
bool ConversationWindow::AreControlsEnabled() const { return input_ && input_->IsEnabled(); }

bool ConversationWindow::IsInvitationEnabled() const { return invite_ && invite_->IsEnabled(); }

ConversationView* ConversationWindows::CreateConversationWindow(std::int32_t kind, ChatSession* session) {
    if (kind != ConversationView::kGroupChat && kind != ConversationView::kPartyChat) return nullptr;
    auto window = std::make_unique<ConversationWindow>(kind);
    window->Create();
    // Reset comes before the window is handed over and before SetSession, so a new window starts
    // with empty lists and no session. After the move only the pointer returned by AddWindow may
    // be used.
    window->Reset();
    window->ShowEx(false, false, false);
    auto* added = static_cast<ConversationWindow*>(CUiManager::GetInstance().AddWindow(std::move(window)));
    added->SetSession(session);
    return added;
}

void ConversationWindows::OnGroupMemberNotice(CommunicationClient& client, const GroupUserPayload& notice) {
    ::OnGroupMemberNotice(client, notice);
}
