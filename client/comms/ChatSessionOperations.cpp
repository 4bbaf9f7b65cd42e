/*
 * Carries out the chat commands on sessions found by key: membership changes, window updates,
 * opening and closing. Each operation looks its session up afresh and does nothing, or returns 0,
 * when it is gone. Member changes do not redraw the window by themselves, except where a departure
 * is announced; otherwise the caller refreshes it. Closing a session here sends nothing to the
 * other participants, so any notice must be sent while the session still exists.
 */
#include "client/comms/ChatSessionOperations.h"

#include "client/comms/CommunicationClient.h"
#include "client/core/ConversationPort.h"
#include "client/core/OptionSettings.h"

namespace {

// Members in these two states are the ones listed in the conversation window.
constexpr std::int32_t kTakingPart = 2;
constexpr std::int32_t kInviting = 4;

ChatSession* Find(CommunicationClient& client, const ChatSessionKey& key) {
    return client.Sessions().Find(key);
}

bool IsChatKind(std::uint32_t kind) { return kind == kGroupChatSession || kind == kPartyChatSession; }

// The session of the key and its member of the player id; either may be null.
struct Found {
    ChatSession* session;
    ChatMember* member;
};
Found FindMember(CommunicationClient& client, const ChatSessionKey& key, std::int32_t playerId) {
    ChatSession* session = Find(client, key);
    return {session, session ? session->FindMember(playerId) : nullptr};
}

}  // namespace

// On 0, out is left untouched.
std::int32_t FindSessionMember(CommunicationClient& client, const ChatSessionKey& key, std::int32_t playerId,
                               ChatMember& out) {
    const Found found = FindMember(client, key, playerId);
    if (!found.member) return 0;
    out = *found.member;
    return 1;
}

std::int32_t UpdateSessionMember(CommunicationClient& client, const ChatSessionKey& key,
                                 const ChatMember& member) {
    ChatSession* session = Find(client, key);
    if (!session || !IsChatKind(session->Kind())) return 0;
    // AddMember returns a present member unchanged, so the copy below is what updates it. In a
    // session of 50 it returns null, and even a present member is then not updated.
    ChatMember* stored = session->AddMember(member);
    if (!stored) return 0;
    stored->CopyFrom(member);
    return 1;
}

std::int32_t RemoveSessionMember(CommunicationClient& client, const ChatSessionKey& key,
                                 std::int32_t playerId, ChatMember& out) {
    const Found found = FindMember(client, key, playerId);
    if (!found.member) return 0;
    // Copied first, because the removal frees the member; callers still need its name for the
    // departure line.
    out = *found.member;
    return found.session->RemoveMember(playerId);
}

std::int32_t SetSessionMemberState(CommunicationClient& client, const ChatSessionKey& key,
                                   std::int32_t playerId, std::int32_t state, ChatMember& out) {
    const Found found = FindMember(client, key, playerId);
    if (!found.member) return 0;
    // The caller receives the member as it was, with its old state.
    out = *found.member;
    found.member->SetState(state);
    return 1;
}

std::int32_t AddRequestMembers(CommunicationClient& client, const ChatSessionKey& key,
                               const std::vector<ChatMember>& members) {
    ChatSession* session = Find(client, key);
    if (!session) return 0;
    // Members already present keep their stored name and state. Once the session is full the rest
    // are passed over, and the result is still 1.
    for (const ChatMember& member : members) session->AddMember(member);
    return 1;
}

std::int32_t CreateRequestedSession(CommunicationClient& client, const ChatSessionKey& key) {
    if (!IsChatKind(key.GroupStatus)) return 0;
    return client.Sessions().GetOrCreate(key) ? 1 : 0;
}

std::int32_t RemoveDepartedMember(CommunicationClient& client, const ChatSessionKey& key,
                                  std::int32_t playerId, DepartureLines lines) {
    ChatMember removed;
    if (!RemoveSessionMember(client, key, playerId, removed)) return 0;
    // Uses the copy in removed, since the session no longer holds the member.
    AppendSessionText(client, key, FormatDepartureText(key.GroupStatus, removed, lines));
    RefreshChatSessionWindow(client, key);
    return 1;
}

void RemoveLeavingMember(CommunicationClient& client, const ChatSessionKey& key, std::int32_t playerId,
                         DepartureLines lines) {
    // A player who was not a member stops here, so a repeated leave neither writes a second line
    // nor closes the session.
    if (!RemoveDepartedMember(client, key, playerId, lines)) return;
    // A party chat ends with its leader: with LeaderId 7, the departure of player 7 closes it,
    // while player 8 leaving only shortens the list. Flag 0 keeps the window open to show the
    // deleted text.
    if (key.GroupStatus == kPartyChatSession && static_cast<std::uint32_t>(playerId) == key.LeaderId)
        CloseChatSession(client, key, 0, FormatSessionDeletedText(key.GroupStatus));
}

// Rebuilds the whole list rather than patching it. The returned session is null only when the key
// finds none; one without a window is returned as it is.
ChatSession* RefreshChatSessionWindow(CommunicationClient& client, const ChatSessionKey& key) {
    ChatSession* session = Find(client, key);
    if (!session || !session->window) return session;
    ConversationView& window = *session->window;
    window.ClearMemberList();
    window.AddMemberLine(client.GetOwnName());
    // The own player is listed first and counted here, then skipped in the loop to avoid a second
    // entry. With the own player, one member in state 2, one in state 4 and one in state 1, three
    // names are listed and the count is 3.
    std::int32_t count = 1;
    for (const auto& member : session->GetMembers()) {
        const std::int32_t state = member->GetState();
        if ((state != kTakingPart && state != kInviting) || member->GetPlayerId() == client.GetOwnPlayerId())
            continue;
        window.AddMemberLine(member->Name());
        ++count;
    }
    window.SetParticipantCount(count);
    return session;
}

std::int32_t AppendSessionText(CommunicationClient& client, const ChatSessionKey& key,
                               std::u16string_view text) {
    ChatSession* session = Find(client, key);
    // Empty text, a missing session and a missing window all give 0.
    if (text.empty() || !session || !session->window) return 0;
    session->window->AppendChatLine(text);
    return 1;
}

void OpenChatSessionWindow(CommunicationClient& client, const ChatSessionKey& key) {
    ChatSession* session = Find(client, key);
    if (!session) return;
    // Sent even if the session has no window.
    client.SendGroupStatus6(*session);
    ConversationView* window = session->window;
    if (!window) return;
    // All controls are enabled first, then the invitation control is switched off for a party
    // chat; the reverse order could undo that.
    window->EnableControls();
    if (session->Kind() == kGroupChatSession)
        window->EnableControl();
    else
        window->DisableControl(ConversationView::kInvitationControl);
    window->Reset();
    // The list is filled before the window is shown.
    RefreshChatSessionWindow(client, key);
    window->ShowWindow();
}

// The session is destroyed on return for the two chat kinds, so the caller must not use its
// reference afterwards. The text is used only when the window stays open.
void CloseSessionAndWindow(CommunicationClient& client, ChatSession& session, std::int32_t closeWindow,
                           std::u16string_view text) {
    ChatSessionManager& sessions = client.Sessions();
    if (ConversationView* window = session.window) {
        if (closeWindow == 1) {
            window->CloseWindow();
            // The window is still used after CloseWindow, so that call must not destroy the object
            // at once.
            window->SetSession(nullptr);
            session.window = nullptr;
            // Unlisting also clears the window's owner.
            sessions.RemoveWindow(window);
        } else {
            if (!text.empty()) window->AppendChatLine(text);
            window->SetControlsEnabled();
            // The kept window stays in the manager's list without a session, where CloseAllWindows
            // can still find it.
            window->SetSession(nullptr);
        }
    }
    // A copy, because Key() refers into the session that Remove destroys.
    const ChatSessionKey key = session.Key();
    sessions.Remove(key);
}

std::int32_t CloseChatSession(CommunicationClient& client, const ChatSessionKey& key,
                              std::int32_t closeWindow, std::u16string_view text) {
    ChatSession* session = Find(client, key);
    if (!session || !IsChatKind(session->Kind())) return 0;
    CloseSessionAndWindow(client, *session, closeWindow, text);
    return 1;
}

// Only the status goes out; the session and its window remain until closed separately.
void DeclineChatSession(CommunicationClient& client, const ChatSessionKey& key) {
    if (ChatSession* session = Find(client, key)) client.SendGroupStatus7(*session);
}

bool IsPartyChatEnabled() {
    const OptionSettings* options = GetOptionSettings();
    // Without option settings party chat counts as disabled.
    return options && options->enablePartyChat != 0;
}
