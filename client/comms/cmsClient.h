#pragma once
// The chat client's session: the own player's chat login, and the server's data packets sorted by user
// code into four receive queues that the communication task's watchers drain on the main thread. Pushes
// run on the transport's receive thread; pops and swaps on the main thread.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "client/comms/ChatReceiveQueue.h"
#include "client/comms/cmh/cmhUdpClient.h"

// A chat line as the chat watcher reads it: the payload (cut to the data area) and the second text
// inside it, null when the payload's offset 8 points outside what was copied.
struct ChatPacketView {
    static constexpr std::int32_t kDataRoom = 928;
    static constexpr std::size_t kSecondTextBase = 16;

    std::int32_t size = 0;
    std::array<std::uint8_t, kDataRoom> data{};
    const std::uint8_t* secondText = nullptr;
};

// The user codes of the chat packets.
namespace cms_code {
inline constexpr std::uint32_t kLogin = 1;
inline constexpr std::uint32_t kGroupChat = 3;
inline constexpr std::uint32_t kLoginResult = 4;
inline constexpr std::uint32_t kGroupInfo = 5;
inline constexpr std::uint32_t kGroupUser = 6;
inline constexpr std::uint32_t kOwnFriendStatus = 9;
inline constexpr std::uint32_t kFriendStatus = 12;
inline constexpr std::uint32_t kFriendNotice = 14;
}  // namespace cms_code

class cmsClient : public CmhUdpClient {
  public:
    enum ChatState : std::int32_t {
        CHAT_LOGGED_OUT = 0,
        CHAT_LOGIN_SENT = 1,
        // The server answered the login with result 0 and a nonzero second word.
        CHAT_LOGIN_REFUSED = 2,
        CHAT_LOGGED_IN = 3,
    };
    // The queues by what they carry.
    enum Queue : std::size_t {
        kChatQueue = 0,        // code 3: chat lines and server messages
        kGroupQueue = 1,       // codes 5 to 8: group requests, member lists, status changes
        kFriendListQueue = 2,  // codes 10, 11: the friend list and its members
        kFriendQueue = 3,      // codes 9, 12 to 14: friend status and notices
        kQueueCount = 4,
    };
    static constexpr std::int32_t kHistorySize = 50;

    explicit cmsClient(
        std::shared_ptr<const devUZI::chrScrambleTable> table = devUZI::chrScrambleTable::Default());
    ~cmsClient() override;

    // Stores the id, chat state 1, and sends the chat login; SendMsg's answer.
    std::int32_t Login(std::int32_t playerId);
    // The transport's Disconnect, every queue emptied, chat state 0; a line gives the records the queues
    // dropped when there were any.
    void Disconnect();

    std::int32_t GetChatState() const { return chatState_; }
    std::int32_t GetPlayerId() const { return playerId_; }

    // 1 when a record was taken from the read side, 0 when it is empty.
    std::int32_t PopChatMessage(ChatPacketView& out);
    std::int32_t PopGroupMessage(CmhRecvDataBase& out) { return PopRecord(kGroupQueue, out); }
    std::int32_t PopFriendListMessage(CmhRecvDataBase& out) { return PopRecord(kFriendListQueue, out); }
    std::int32_t PopFriendMessage(CmhRecvDataBase& out) { return PopRecord(kFriendQueue, out); }
    void SwapChatQueue() { queues_[kChatQueue].Swap(); }
    void SwapGroupQueue() { queues_[kGroupQueue].Swap(); }
    void SwapFriendListQueue() { queues_[kFriendListQueue].Swap(); }
    void SwapFriendQueue() { queues_[kFriendQueue].Swap(); }
    void SwapAllQueues();
    // The records the four queues dropped because a side was full, since construction.
    std::uint64_t GetDroppedCount() const;
    // The records the four queues hold.
    std::size_t GetQueuedCount();

  protected:
    void OnRecvUserData(const CmhRecvDataBase& record) override;

  private:
    void RecvLoginResult(const CmhRecvDataBase& record);
    std::int32_t PopRecord(std::size_t queue, CmhRecvDataBase& out);
    void DrainAllQueues();

    std::int32_t playerId_ = 0;
    std::atomic<std::int32_t> chatState_{CHAT_LOGGED_OUT};
    std::array<ChatReceiveQueue, kQueueCount> queues_;
};
