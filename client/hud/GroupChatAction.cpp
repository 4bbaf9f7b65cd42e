// The new chats: the community window's group chat of the checked friends (its button 203), and "/party"
// with the selected player.
#include "client/comms/ChatSessionOperations.h"
#include "client/comms/CommunicationClient.h"
#include "client/comms/FriendStatus.h"
#include "client/core/GameState.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/hud/CommandRegistry.h"
#include "client/hud/SlashCommands.h"
#include "client/hud/TargetSelection.h"
#include "client/player/GamePlayers.h"
#include "client/player/PlayerObject.h"
#include "client/sheetwindows/ConversationWindow.h"
#include "qn/time/QnClock.h"

namespace {
// Tested with >= before a chat is made, so with four sessions open a fifth is refused.
constexpr std::int32_t kSessionLimit = 4;
// The own player is added before the others and takes one of these 16 places.
constexpr std::int32_t kMemberLimit = 16;
constexpr std::uint32_t kOnline = 3;
constexpr std::int32_t kChecked = 1;
constexpr std::int32_t kInvitedState = 1;

// The key of a new chat of the kind opened by the own player; its stamp is the audio clock in milliseconds.
ChatSessionKey NewChatKey(std::uint32_t kind) {
    const auto own = static_cast<std::uint32_t>(GetCommunicationClient().GetOwnPlayerId());
    // Dividing by 10000 turns 100-nanosecond units into milliseconds: 25000000 becomes 2500. The
    // cast keeps the low 32 bits, so the stamp wraps after about 49.7 days, and two keys of one
    // kind made in the same millisecond are equal.
    return {own, static_cast<std::uint32_t>(QnGetAudioTime() / 10000), kind, own};
}

// The session's conversation window cleared, its invitation control on, shown, filled and in front.
void PrepareConversation(ChatSession& session) {
    // The cast gives null for a session without a window as well as for a window of another type;
    // the caller then carries on with the chat unshown.
    auto* window = dynamic_cast<ConversationWindow*>(session.window);
    if (!window) return;
    window->Reset();
    window->EnableControl();
    window->ShowEx(true, true, true);
    GameWindowRegistry::GetInstance().ActivateWindow(window);
}
}  // namespace

// The chat is set up with the own player and its window before the friends are read, so it stays
// open even when no friend qualifies.
void CommandRegistry::OpenCheckedFriendsGroupChat() {
    CommunicationClient& client = GetCommunicationClient();
    const ChatSessionKey key = NewChatKey(kGroupChatSession);
    if (!client.IsConnected()) return;
    if (client.OpenSessionCount() >= kSessionLimit) {
        GetMessageBoxStatic().Show(MessageBoxOp::ShowMsgGroupChatLimit);
        return;
    }
    ChatSession* session = client.Sessions().GetOrCreate(key);
    if (!session) return;
    ChatMember self;
    client.CopyOwnMember(self);
    session->AddMember(self);
    PrepareConversation(*session);
    RefreshChatSessionWindow(client, key);

    std::vector<MemberEntry> entries;
    // The vector goes in empty and the loop below reads it, so this call is what supplies the
    // entries.
    ClearCommunityWindowList(entries);
    for (const MemberEntry& entry : entries) {
        if (entry.data.status != kOnline || entry.condition != kChecked) continue;
        ChatMember member;
        member.SetPlayerId(static_cast<std::int32_t>(entry.data.playerId));
        member.SetName(chatbytes::TextOf(entry.data.name));
        member.SetState(kInvitedState);
        // The limit is tested before the duplicate check: at 16 members the next qualifying entry
        // ends the loop with the message box, even if it is already in the chat. Those added
        // earlier stay invited.
        if (session->MemberCount() >= kMemberLimit) {
            GetMessageBoxStatic().Show(MessageBoxOp::ShowMsgChatMembersExceeded);
            return;
        }
        // Keeps a friend listed twice from being announced and invited twice.
        if (session->FindMember(member.GetPlayerId())) continue;
        // The announcement goes out before the member is added, so the session passed here does
        // not yet hold the newcomer. The invitation follows if AddMember succeeds.
        client.AnnounceGroupMember(*session, member);
        if (session->AddMember(member)) client.InviteToGroupChat(*session, member);
    }
}

// Each path answers 1, whether or not a chat came about, and the tokens are ignored. The session
// and its window are opened before the selection is looked at, so without a selected player the
// chat starts with the own player alone.
std::int32_t PartyCommand::Execute(const CommandTokens&) {
    CommunicationClient& client = GetCommunicationClient();
    if (!client.IsConnected()) return 1;
    if (client.OpenSessionCount() >= kSessionLimit) {
        GetMessageBoxStatic().Show(MessageBoxOp::ShowMsgPartyChatLimit);
        return 1;
    }
    const ChatSessionKey key = NewChatKey(kPartyChatSession);
    ChatSession* session = client.Sessions().GetOrCreate(key);
    if (!session) return 1;
    ChatMember self;
    client.CopyOwnMember(self);
    session->AddMember(self);
    PrepareConversation(*session);
    RefreshChatSessionWindow(client, key);

    std::int32_t playerId = -1;
    // The condition runs first and fills playerId, so FindPlayer sees the selected id and not -1.
    const PlayerObject* player = TargetSelection::GetInstance().GetPlayerId(playerId)
                                     ? FindPlayer(*GetGameState(), playerId, 1)
                                     : nullptr;
    if (!player) return 1;
    if (session->MemberCount() >= kMemberLimit) {
        GetMessageBoxStatic().Show(MessageBoxOp::ShowMsgChatMembersExceeded);
        return 1;
    }
    ChatMember member;
    member.SetPlayerId(player->playerId);
    member.SetName(player->name);
    member.SetState(kInvitedState);
    // Unlike the group chat, this sends no announcement first, and the invitation uses the member
    // that AddMember returned, not the local copy.
    if (const ChatMember* added = session->AddMember(member)) client.InviteToGroupChat(*session, *added);
    return 1;
}
