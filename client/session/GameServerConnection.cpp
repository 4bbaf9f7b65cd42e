/*
 * Carries whole messages between the game's main thread and a framed TCP connection. The receive
 * thread enters through OnMessage and pushes a copy into the queue; the main thread takes messages
 * from the front, by expected id, with ReceiveRecord or ReceiveRaw. Outgoing records and
 * ready-made byte buffers meet in SendBytes. The queue and the atomic socket flag are shared by
 * both threads, so closing has to stop the receiving side before the queue is emptied.
 */
#include "client/session/GameServerConnection.h"

#include "client/session/SessionMessages.h"
#include "serial/DumpPrint.h"

QueuedMessageClient::QueuedMessageClient(std::int32_t slotCount, std::string_view protocolKey,
                                         std::shared_ptr<const devUZI::chrScrambleTable> scrambleTable)
    : chrTCPMsgClient(slotCount, protocolKey, std::move(scrambleTable)) {}

// The receive thread pushes into the queue: it must be stopped before the queue goes.
QueuedMessageClient::~QueuedMessageClient() { chrTCPMsgClient::Close(); }

void QueuedMessageClient::OnMessage(const std::uint8_t* body, std::uint32_t bodyLength,
                                    std::uint32_t messageCode) {
    // A server that sends more than the main thread takes is a lost connection: a message left out would
    // leave the game's state wrong without a word.
    if (queue_.Push(messageCode, serialbuffer(body, bodyLength))) return;
    DumpPrint("-[ QueuedMessageClient::OnMessage ] receive queue full (msg:0x%x): connection closed\n",
              messageCode);
    RejectConnection();
}

GameServerConnection::GameServerConnection(std::int32_t slotCount, std::string_view protocolKey,
                                           std::shared_ptr<const devUZI::chrScrambleTable> scrambleTable)
    : QueuedMessageClient(slotCount, protocolKey, std::move(scrambleTable)), lock_(4000) {}

bool GameServerConnection::Connect(int threadPriority) {
    if (IsConnected()) return false;
    // Marked first: a peer may close before Open has returned.
    SetHoldsSocket(true);
    // The port is stored signed, so the cast brings high ports back: 40000 is held as -25536 and
    // becomes 40000 again here.
    if (Open(host_.c_str(), static_cast<std::uint16_t>(port_), threadPriority, 1)) return true;
    // Open failed, so the early mark is taken back; otherwise HoldsSocket would report a socket
    // that was never opened.
    SetHoldsSocket(false);
    return false;
}

void GameServerConnection::Close() {
    // The socket closes before the queue is drained; in the other order the receive thread could
    // still push a message after the loop had found the queue empty.
    chrTCPMsgClient::Close();
    SetHoldsSocket(false);
    ReceivedMessage discarded;
    while (Queue().PopFront(discarded)) {
    }
}

ReceiveResult GameServerConnection::ReceiveRecord(std::uint32_t id, MessageRecord& record) {
    std::size_t size = 0;
    bool matched = false;
    // The decoding runs inside the predicate, so the message is removed only when the predicate
    // returns true, that is, when the id matches and the body decodes. The captured matched flag
    // then tells the two failures apart: a wrong id or an empty queue leaves it false (NotTaken),
    // a body that fails to decode leaves it true (Malformed). After Malformed the record may be
    // partly filled, so use it only on Taken.
    const bool decoded = Queue().PopFrontIf([&](const ReceivedMessage& front) {
        size = front.payload.Size();
        if (front.messageId != id) return false;
        matched = true;
        serialbuffer reader(front.payload.Data(), front.payload.Size());
        return record.Deserialize(reader);
    });
    DumpPrint("<- recv msg:0x%x size:%d\n", id, static_cast<int>(size));
    if (decoded) return ReceiveResult::Taken;
    return matched ? ReceiveResult::Malformed : ReceiveResult::NotTaken;
}

bool GameServerConnection::ReceiveRaw(std::uint32_t id, serialbuffer& buffer) {
    buffer.Clear();
    ReceivedMessage entry;
    const bool taken = Queue().PopIfId(id, entry);
    if (taken) buffer = entry.payload;
    DumpPrint("<- recv msg:0x%x size:%d\n", id, static_cast<int>(entry.payload.Size()));
    return taken;
}

bool GameServerConnection::SendRecord(std::uint32_t id, const MessageRecord& record) {
    serialbuffer bytes;
    // A record that cannot be written whole is not sent half-written.
    if (!record.Serialize(bytes)) return false;
    DumpPrint("-> send msg:0x%x size:%d\n", id, static_cast<int>(bytes.Size()));
    return SendBytes(bytes, id);
}

bool GameServerConnection::send_with_playerlist(const serialbuffer& bytes) {
    DumpPrint("-> send_with_playerlist size:%d\n", static_cast<int>(bytes.Size()));
    // The bytes are sent as the caller built them; only the message code tells this relay from the
    // one in send_with_sphere.
    return SendBytes(bytes, msg::RelayToPlayerList::id);
}

bool GameServerConnection::send_with_sphere(const serialbuffer& bytes) {
    DumpPrint("-> send_with_sphere size:%d\n", static_cast<int>(bytes.Size()));
    return SendBytes(bytes, msg::RelayToSphere::id);
}

bool GameServerConnection::SendBytes(const serialbuffer& bytes, std::uint32_t messageCode) {
    return Send(bytes.Data(), static_cast<std::uint32_t>(bytes.Size()), messageCode);
}
