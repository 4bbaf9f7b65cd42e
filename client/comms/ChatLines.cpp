/*
 * Turns incoming chat lines into something visible, masking the text before it is shown. Local and
 * alliance lines become balloons, team lines go to the team log, and session lines are appended to
 * a conversation window. Team and session lines take the speaker's name from the member lists held
 * here, so a sender missing from them shows nothing.
 */
#include "client/comms/ChatLines.h"

#include "client/comms/ChatBalloons.h"
#include "client/comms/ChatSessionOperations.h"
#include "client/comms/CommunicationClient.h"
#include "client/comms/GroupChatLine.h"
#include "client/comms/cmsClient.h"
#include "client/core/GameState.h"
#include "client/core/HudPort.h"
#include "client/core/TeamWindowsPort.h"
#include "client/core/WindowsPort.h"
#include "client/session/CommsServerConnection.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::uint32_t kPartyChat = 1;
constexpr std::uint32_t kGroupChat = 2;

std::u16string Filtered(const std::u16string& text) { return HudPort::Get().MaskChatText(text); }

// The line's speaker name over its text, the text indented by an ideographic space.
std::u16string NamedLine(std::u16string_view name, const std::u16string& text) {
    // Name "Ann" and text "hi" give "[Ann]", a line break, the wide space and "hi". Only the first
    // line of a text with its own line breaks is indented.
    return u"[" + std::u16string(name) + u"]\n\u3000" + text;
}

// The task handling the line: the running one, else the communication task.
tagQN_TASK* LineTask() {
    if (tagQN_TCB* running = QnCurrentTcb()) return running->pTask;
    return GetGameState()->tasks[GameState::SlotCommunication];
}

}  // namespace

void ShowLocalChatLine(std::uint32_t senderId, const std::u16string& text) {
    CreateLocalBalloon(LineTask(), senderId, Filtered(text));
}

void ShowAllianceChatLine(std::uint32_t senderId, const std::u16string& text) {
    CreateAllianceBalloon(LineTask(), senderId, Filtered(text));
}

void ShowTeamChatLine(std::uint32_t senderId, const std::u16string& text) {
    const std::u16string filtered = Filtered(text);
    for (const KQ_TeamPlayerInfo& member : GetCommsServerConnection().ownTeamInfo.MemberList.List) {
        if (member.PlayerID != senderId) continue;
        // A member whose name is empty ends the search with nothing logged.
        if (member.PlayerName.empty()) return;
        TeamWindowsPort::Get().PostTeamLogMessage(NamedLine(member.PlayerName, filtered));
        WindowsPort& windows = WindowsPort::Get();
        // The notice needs a log window that exists but is hidden; with no such window the line is
        // posted without one.
        if (windows.HasWindow(team_window::kLog) && !windows.IsWindowShown(team_window::kLog))
            HudPort::Get().ShowTeamMessageNotice();
        return;
    }
}

void ShowGroupChatPacket(const ChatPacketView& packet) {
    const std::optional<GroupChatLine> line =
        ReadGroupChatLine(packet.data.data(), static_cast<std::size_t>(packet.size));
    // A packet that does not parse is dropped without an answer.
    if (!line) return;
    CommunicationClient& client = GetCommunicationClient();
    // The session is checked before masking and display, so an unknown key costs one reply to the
    // sender and creates no session.
    if (!client.Sessions().Find(line->key)) {
        client.SendGroupStatus9To(line->key, line->senderId);
        return;
    }
    const std::u16string text = Filtered(line->text);
    if (line->key.GroupStatus == kPartyChat || line->key.GroupStatus == kGroupChat)
        PostSessionChatLine(line->key, line->senderId, text);
}

void PostSessionChatLine(const ChatSessionKey& key, std::int32_t senderId, const std::u16string& text) {
    CommunicationClient& client = GetCommunicationClient();
    ChatMember sender;
    // Membership is tested again here because a known session does not prove that the sender
    // belongs to it.
    if (!FindSessionMember(client, key, senderId, sender)) return;
    AppendSessionText(client, key, NamedLine(sender.Name(), text));
}
