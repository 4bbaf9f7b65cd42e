#include "client/gamewindow/GroupMemberNotice.h"

#include "client/comms/ChatSessionOperations.h"
#include "client/comms/CommunicationClient.h"
#include "client/comms/GroupPayloads.h"

void OnGroupMemberNotice(CommunicationClient& client, const GroupUserPayload& notice) {
    const ChatSession* session = client.Sessions().Find(notice.key);
    if (!session) return;
    // A copy: the session, and its key, may go with the member.
    const ChatSessionKey key = session->Key();
    RemoveLeavingMember(client, key, notice.playerId);
}
