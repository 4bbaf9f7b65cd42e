/*
 * Announces the player's departure from the open chats and, in the closing variant, tears the
 * sessions down as well. Both entry points walk a copied list of keys, look each session up again
 * and send one status per session, so a session must still exist when its notice goes out.
 */
#include "client/comms/ChatLeave.h"

#include <vector>

#include "client/comms/ChatSessionOperations.h"
#include "client/comms/ChatSessionTexts.h"
#include "client/comms/CommunicationClient.h"

namespace {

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

// A snapshot, because closing a session erases it from the map these keys come from.
std::vector<ChatSessionKey> SessionKeys() {
    std::vector<ChatSessionKey> keys;
    Client().Sessions().CollectKeys(keys);
    return keys;
}

}  // namespace

void LeaveAllChatSessions() {
    // A group chat with 0 or 1 members is deleted here, one with 2 is left.
    for (const ChatSessionKey& key : SessionKeys())
        if (const ChatSession* session = Client().Sessions().Find(key))
            SendLeave(*session, session->MemberCount() < 2);
}

void CloseAllChatSessions(std::int32_t closeWindows) {
    ChatSessionManager& sessions = Client().Sessions();
    // Must precede the loop: hiding reaches the windows through their sessions, which the loop
    // removes.
    if (closeWindows == 1) sessions.HideAllWindows();
    for (const ChatSessionKey& key : SessionKeys()) {
        ChatSession* session = sessions.Find(key);
        if (!session) continue;
        // Here a group chat is deleted only when it holds exactly one member.
        SendLeave(*session, session->MemberCount() == 1);
        CloseSessionAndWindow(
            Client(), *session, closeWindows,
            closeWindows == 1 ? std::u16string() : FormatSessionDeletedText(session->Kind()));
    }
    // Catches listed windows whose sessions ended earlier with their windows kept open.
    if (closeWindows == 1) sessions.CloseAllWindows();
}
