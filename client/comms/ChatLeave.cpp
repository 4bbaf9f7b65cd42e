#include "client/comms/ChatLeave.h"

#include <string>
#include <vector>

#include "client/comms/CommunicationClient.h"
#include "client/core/ConversationPort.h"
#include "platform/resources/StringTable.h"

namespace {

constexpr std::uint32_t kPartyDeletedText = 290;
constexpr std::uint32_t kGroupDeletedText = 291;

CommunicationClient& Client() { return GetCommunicationClient(); }

// A party's leader deletes it and the other members leave; a group chat is deleted when groupDeleted.
void SendLeave(const ChatSession& session, bool groupDeleted) {
    CommunicationClient& client = Client();
    const bool deletes = session.Kind() == kPartyChatSession
                             ? static_cast<std::int32_t>(session.Key().LeaderId) == client.GetOwnPlayerId()
                             : groupDeleted;
    if (deletes)
        client.SendGroupStatus2(session);
    else
        client.SendGroupStatus4(session);
}

std::vector<ChatSessionKey> SessionKeys() {
    std::vector<ChatSessionKey> keys;
    Client().Sessions().CollectKeys(keys);
    return keys;
}

void CloseSessionAndWindow(ChatSession& session, std::int32_t closeWindow, std::u16string_view text) {
    ChatSessionManager& sessions = Client().Sessions();
    if (ConversationView* window = session.window) {
        if (closeWindow == 1) {
            window->CloseWindow();
            session.window = nullptr;
            sessions.RemoveWindow(window);
        } else {
            if (!text.empty()) window->AppendChatLine(text);
            window->SetControlsEnabled();
            window->SetSession(nullptr);
        }
    }
    const ChatSessionKey key = session.Key();
    sessions.Remove(key);
}

}  // namespace

void LeaveAllChatSessions() {
    for (const ChatSessionKey& key : SessionKeys())
        if (const ChatSession* session = Client().Sessions().Find(key))
            SendLeave(*session, session->MemberCount() < 2);
}

void CloseAllChatSessions(std::int32_t closeWindows) {
    ChatSessionManager& sessions = Client().Sessions();
    if (closeWindows == 1) sessions.HideAllWindows();
    for (const ChatSessionKey& key : SessionKeys()) {
        ChatSession* session = sessions.Find(key);
        if (!session) continue;
        // Here a group chat is deleted only when it holds exactly one member.
        SendLeave(*session, session->MemberCount() == 1);
        const std::uint32_t text =
            session->Kind() == kPartyChatSession ? kPartyDeletedText : kGroupDeletedText;
        CloseSessionAndWindow(
            *session, closeWindows,
            closeWindows == 1 ? std::u16string_view() : platform::StringTable::Program().Find(text));
    }
    if (closeWindows == 1) sessions.CloseAllWindows();
}
