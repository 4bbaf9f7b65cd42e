/*
 * Feeds packets to one logged-in client and reads back what the client did. A test opens sessions,
 * dispatches a payload or calls an operation, then compares the session's members, the window, the
 * decoded status packets and the recorded journal and boxes. The client, the ports, the option
 * settings and the UI manager outlive a test, so the constructor puts the test's objects in place
 * and the destructor takes them out again.
 */
#pragma once
// The one communication client with a recorded chat client logged in as Ada (player 7), its conversation
// windows the real first versions in the UI manager, and the journal and the boxes recorded. Group
// packets are written by hand and handed to the receiver as the group watcher pops them.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/comms/ChatSessionOperations.h"
#include "client/comms/CommunicationClient.h"
#include "client/comms/GroupChatReceiver.h"
#include "client/comms/tests/RecordedCmsClient.h"
#include "client/core/MessageBoxPort.h"
#include "client/core/OptionSettings.h"
#include "client/core/WindowsPort.h"
#include "client/sheetwindows/ConversationWindow.h"
#include "client/ui/UiManager.h"
#include "tests/support/GroupPayloadBytes.h"
#include "tests/support/OutputCapture.h"
#include "tests/support/SampleResources.h"

namespace grouptest {

using testsupport::Bytes;
using testsupport::GroupKeyWords;

constexpr std::int32_t kAda = 7;
constexpr std::int32_t kAnn = 8;
constexpr std::int32_t kBen = 9;
constexpr std::int32_t kCid = 10;

inline ChatMember Member(std::int32_t playerId, std::u16string_view name, std::int32_t state) {
    ChatMember member;
    member.SetPlayerId(playerId);
    member.SetName(name);
    member.SetState(state);
    return member;
}

// Keeps the order the five words have in a packet: {9, 77, 2, 9, 0} is a party chat of time 77 led
// by Ben.
inline GroupKeyWords Words(const ChatSessionKey& key) {
    return {key.GroupId, key.GroupTime, key.GroupStatus, key.LeaderId, key.spare};
}

// Low byte first, so 77, 0, 0, 0 gives 77. Each byte is widened before its shift, or a high byte
// of 0x80 would overflow an int; at() throws on a short payload.
inline std::uint32_t WordAt(const Bytes& bytes, std::size_t offset) {
    return std::uint32_t{bytes.at(offset)} | std::uint32_t{bytes.at(offset + 1)} << 8 |
           std::uint32_t{bytes.at(offset + 2)} << 16 | std::uint32_t{bytes.at(offset + 3)} << 24;
}

// A group user packet as sent: chat status, the player it is about, the state, and the receivers.
struct SentStatus {
    std::uint32_t chatStatus = 0;
    std::uint32_t playerId = 0;
    std::uint32_t state = 0;
    std::vector<std::uint32_t> receivers;
    // Receivers compare in order, so an expected packet lists them as they were sent.
    bool operator==(const SentStatus&) const = default;
};

class RecordedJournal final : public WindowsPort {
  public:
    void PostJournalMessage(const std::u16string& text, std::uint32_t kind) override {
        lines.emplace_back(text, kind);
    }
    std::vector<std::pair<std::u16string, std::uint32_t>> lines;
};

class RecordedBoxes final : public MessageBoxPort {
  public:
    // Records the question and gives no answer, so an invitation stays pending.
    void ShowConfirmPartyChatInvite(const ChatSessionKey& key, const std::u16string& inviterName) override {
        invitations.emplace_back(key, inviterName);
    }
    std::vector<std::pair<ChatSessionKey, std::u16string>> invitations;
};

struct GroupChatTest : ::testing::Test {
    GroupChatTest() {
        client.AttachChatClient(&chat);
        chat.LogIn(kAda);
        // Drops whatever the login recorded, so a test counts only its own packets.
        chat.sent.clear();
        client.SetOwnMember(Member(kAda, u"Ada", 2));
        GetOptionSettings()->enablePartyChat = 1;
        WindowsPort::Install(&journal);
        MessageBoxPort::Install(&boxes);
        ConversationPort::Install(&conversations);
        testsupport::RegisterCommunityWindowLayouts();
    }
    // Sessions go first, then the windows left without one. The client and the installed ports
    // must not keep pointers to chat, journal, boxes or conversations, which are destroyed right
    // after this body.
    ~GroupChatTest() override {
        client.Sessions().CloseAll();
        client.Sessions().CloseAllWindows();
        CUiManager::GetInstance().RemoveAllWindows();
        client.Reset();
        client.AttachChatClient(nullptr);
        WindowsPort::Install(savedWindows);
        MessageBoxPort::Install(savedBoxes);
        ConversationPort::Install(savedConversations);
        DestroyOptionSettings();
    }

    // A session with its window and the members, in order.
    ChatSession* Open(const ChatSessionKey& key, const std::vector<ChatMember>& members) {
        ChatSession* session = client.Sessions().GetOrCreate(key);
        for (const ChatMember& member : members) session->AddMember(member);
        return session;
    }
    // Null once the session is gone, even if its window stays open, so take the pointer before a
    // call that may end the session.
    ConversationWindow* WindowOf(const ChatSessionKey& key) {
        ChatSession* session = client.Sessions().Find(key);
        return session ? dynamic_cast<ConversationWindow*>(session->window) : nullptr;
    }
    // Empty for a missing session as well as for a missing member.
    std::optional<std::int32_t> StateOf(const ChatSessionKey& key, std::int32_t playerId) {
        ChatMember member;
        if (!FindSessionMember(client, key, playerId, member)) return std::nullopt;
        return member.GetState();
    }
    // A packet of the user code as the group watcher pops it.
    void Dispatch(std::uint32_t userCode, const Bytes& payload) {
        CmhRecvDataBase record;
        record.SetKind(CMH_DATA);
        record.SetUserCode(userCode);
        record.SetVersion(kCmhVersion);
        record.SetRecvData(payload.data(), static_cast<std::int32_t>(payload.size()));
        DispatchGroupPacket(client, record);
    }
    // Decodes only user code 6; to show that nothing at all was sent, check chat.sent. The sender
    // at 96 is not part of the result.
    std::vector<SentStatus> SentStatuses() const {
        std::vector<SentStatus> statuses;
        for (const RecordedCmsClient::Sent& sent : chat.sent) {
            if (sent.userCode != 6) continue;
            SentStatus status{
                WordAt(sent.payload, 0), WordAt(sent.payload, 24), WordAt(sent.payload, 28), {}};
            // A count of 2 reads the words at 104 and 108.
            for (std::uint32_t i = 0; i < WordAt(sent.payload, 100); ++i)
                status.receivers.push_back(WordAt(sent.payload, 104 + 4 * i));
            statuses.push_back(status);
        }
        return statuses;
    }

    testsupport::OutputCapture output;
    CommunicationClient& client = GetCommunicationClient();
    RecordedCmsClient chat;
    RecordedJournal journal;
    RecordedBoxes boxes;
    ConversationWindows conversations;
    // These initialisers run before the constructor's body, so they still see the ports from
    // before the test.
    WindowsPort* savedWindows = &WindowsPort::Get();
    MessageBoxPort* savedBoxes = &MessageBoxPort::Get();
    ConversationPort* savedConversations = &ConversationPort::Get();
};

}  // namespace grouptest
