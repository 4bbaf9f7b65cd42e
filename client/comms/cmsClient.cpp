/*
 * Sorts what the transport receives and hands it to the readers of the queues. Login stores the
 * player id, moves the chat state and sends the request; the answer comes back through
 * OnRecvUserData and decides the state. Until that state is logged in, other records are
 * discarded, and after it they are pushed to the queue of their user code. The pop methods copy a
 * record out of a queue's read side, so a reader has to swap to see newer pushes.
 */
#include "client/comms/cmsClient.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "chrCommon/chrOutput.h"
#include "client/comms/ChatBytes.h"
#include "client/comms/cmsPackets.h"

namespace {

std::optional<std::size_t> QueueOf(std::uint32_t userCode) {
    switch (userCode) {
        case 3:
            return cmsClient::kChatQueue;
        case 5:
        case 6:
        case 7:
        case 8:
            return cmsClient::kGroupQueue;
        case 10:
        case 11:
            return cmsClient::kFriendListQueue;
        case 9:
        case 12:
        case 13:
        case 14:
            return cmsClient::kFriendQueue;
        default:
            return std::nullopt;
    }
}

}  // namespace

cmsClient::cmsClient(std::shared_ptr<const devUZI::chrScrambleTable> table)
    : CmhUdpClient(kHistorySize, std::move(table)) {}

// Runs while queues_ still exists; in the base destructor the queues would be gone and
// OnRecvUserData would no longer reach this class.
cmsClient::~cmsClient() { Disconnect(); }

std::int32_t cmsClient::Login(std::int32_t playerId) {
    playerId_ = playerId;
    // Set before sending, so that a quick answer on the receive thread is not overwritten by the
    // sent state.
    chatState_.exchange(CHAT_LOGIN_SENT);
    const cmsChatLogin login(playerId);
    return SendMsg(login.GetData(), login.GetDataSize(), cms_code::kLogin);
}

void cmsClient::Disconnect() {
    CmhUdpClient::Disconnect();
    // Pop reaches one side of a queue, so the read sides are emptied, the sides swapped and the
    // others emptied. Without the first drain its records would survive on the write side.
    DrainAllQueues();
    SwapAllQueues();
    DrainAllQueues();
    chatState_.exchange(CHAT_LOGGED_OUT);
    if (const std::uint64_t dropped = GetDroppedCount())
        devUZI::chrDbgPrint("[ cmsClient::Disconnect ] dropped %llu\n",
                            static_cast<unsigned long long>(dropped));
}

std::uint64_t cmsClient::GetDroppedCount() const {
    std::uint64_t dropped = 0;
    for (const ChatReceiveQueue& queue : queues_) dropped += queue.Dropped();
    return dropped;
}

std::size_t cmsClient::GetQueuedCount() {
    std::size_t queued = 0;
    for (ChatReceiveQueue& queue : queues_) queued += queue.Size();
    return queued;
}

void cmsClient::DrainAllQueues() {
    for (ChatReceiveQueue& queue : queues_)
        while (queue.Pop()) {
        }
}

void cmsClient::SwapAllQueues() {
    for (ChatReceiveQueue& queue : queues_) queue.Swap();
}

void cmsClient::OnRecvUserData(const CmhRecvDataBase& record) {
    const std::uint32_t userCode = record.GetUserCode();
    if (userCode == cms_code::kLoginResult) {
        RecvLoginResult(record);
        return;
    }
    const std::optional<std::size_t> queue = QueueOf(userCode);
    // Records discarded here do not enter the dropped count.
    if (!queue || chatState_ != CHAT_LOGGED_IN) return;
    queues_[*queue].Push(record);
}

void cmsClient::RecvLoginResult(const CmhRecvDataBase& record) {
    // A short payload reads as zero-filled.
    std::uint8_t words[8] = {};
    std::memcpy(words, record.Payload(), static_cast<std::size_t>(std::clamp(record.PayloadLength(), 0, 8)));
    // A nonzero first word leaves the state as it was. Words 0 and 0 log in, 0 and 7 refuse.
    if (chatbytes::Load32(words) != 0) return;
    chatState_.exchange(chatbytes::Load32(words + 4) == 0 ? CHAT_LOGGED_IN : CHAT_LOGIN_REFUSED);
}

std::int32_t cmsClient::PopChatMessage(ChatPacketView& out) {
    const std::unique_ptr<CmhRecvDataBase> record = queues_[kChatQueue].Pop();
    if (!record) return 0;
    out.data.fill(0);
    out.size = std::clamp(record->PayloadLength(), 0, ChatPacketView::kDataRoom);
    std::memcpy(out.data.data(), record->Payload(), static_cast<std::size_t>(out.size));
    // The second text only where the offset the packet names lies inside what was copied.
    const std::uint64_t second =
        ChatPacketView::kSecondTextBase + std::uint64_t{chatbytes::Load32(out.data.data() + 8)};
    // With 40 bytes copied, an offset of 10 gives 26 and a pointer, while 24 gives 40 and null.
    // The 64-bit sum cannot wrap for a large offset. The pointer leads into this view's own data,
    // so a copied view still points at the original.
    out.secondText = second < static_cast<std::uint64_t>(out.size) ? out.data.data() + second : nullptr;
    return 1;
}

std::int32_t cmsClient::PopRecord(std::size_t queue, CmhRecvDataBase& out) {
    const std::unique_ptr<CmhRecvDataBase> record = queues_[queue].Pop();
    if (!record) return 0;
    out.threadIndex = record->threadIndex;
    out.length = record->length;
    std::memcpy(out.data.data(), record->data.data(), static_cast<std::size_t>(record->length));
    return 1;
}
