#include "client/gamewindow/GroupMemberNotice.h"

#include "client/comms/ChatSessionOperations.h"
#include "client/comms/ChatSessionTexts.h"
#include "client/comms/CommunicationClient.h"
#include "client/comms/GroupPayloads.h"

void OnGroupMemberNotice(CommunicationClient& client, const GroupUserPayload& notice) {
    const ChatSession* session = client.Sessions().Find(notice.key);
    if (!session) return;
    const ChatSessionKey key = session->Key();
    ChatMember removed;
    if (!RemoveSessionMember(client, key, notice.playerId, removed)) return;
    AppendSessionText(client, key, FormatDepartureText(key.GroupStatus, removed));
    RefreshChatSessionWindow(client, key);
    if (key.GroupStatus == kPartyChatSession && static_cast<std::uint32_t>(notice.playerId) == key.LeaderId)
        CloseChatSession(client, key, 0, FormatSessionDeletedText(key.GroupStatus));
}
