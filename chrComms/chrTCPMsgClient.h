#pragma once
// Framed messages over a chrTCPClient: a 64-byte header and a body padded to 8 bytes, the whole
// frame scrambled and then enciphered with Blowfish, on every connection.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "chrComms/chrRingBuffer.h"
#include "chrComms/chrTCPClient.h"
#include "chrComms/chrTCPMsgHeader.h"
#include "chrMisc/chrBlowfish.h"
#include "chrMisc/chrXorCrypt.h"
#include "chrThread/chrCrtSection.h"

namespace devUZI {

// One message being built or received: header and padded body in one array.
struct chrTCPMsgBuffer {
    chrTCPMsgBuffer();
    virtual ~chrTCPMsgBuffer() = default;

    std::vector<std::uint8_t> bytes;
    chrCrtSection lock;
    chrBlowfish cipher;
};

class chrTCPMsgClient : public chrTCPClient {
  public:
    // Bodies longer than this are refused on both sides; a header announcing one closes the
    // connection instead of sizing a buffer from the stream.
    static constexpr std::uint32_t kMaxBodyLength = 4u << 20;
    // The ring never grows past this (a whole largest message plus one receive).
    static constexpr std::int32_t kMaxRingCapacity = 8 << 20;

    // protocolKey: the Blowfish key both ends hold; scrambleTable: the table both ends hold,
    // by default the one shipped in the program's data folder.
    chrTCPMsgClient(std::int32_t slotCount, std::string_view protocolKey,
                    std::shared_ptr<const chrScrambleTable> scrambleTable = chrScrambleTable::Default());
    ~chrTCPMsgClient() override;

    // Hands the frame to the connection's writer. False when the connection is closed, the key or the
    // table is missing, the body is too long, or a write has failed; a write that fails later closes
    // the connection. A failed frame is not tried again.
    bool Send(const std::uint8_t* body, std::uint32_t bodyLength, std::uint32_t messageCode);
    // The same, with the first min(count, 8) ids in the header's id words; the others are 0.
    bool SendWithIdList(const std::uint8_t* body, std::uint32_t bodyLength, const std::uint32_t* ids,
                        std::size_t count, std::uint32_t messageCode);

    // Resets the receive side (the ring keeps its grown capacity) and closes the connection.
    void Close();

    std::int32_t RingCapacity() { return ring_.Capacity(); }

  protected:
    void OnDisconnect() override;
    void onReceive(const std::uint8_t* data, std::uint32_t length) override;
    // Deciphers the read's whole cipher blocks in one call, ahead of the pieces onReceive is handed.
    void onReceiveRun(const std::uint8_t* data, std::uint32_t length) override;
    // A connection's bytes are deciphered where the port takes them from the socket, on its reader thread
    // while the worker cuts the bytes before them into messages, the worker then sharing what is left.
    std::uint32_t onReadAheadBlock() override;
    void onReadAhead(std::uint8_t* bytes, std::uint32_t length) override;

    // The owner's hooks. The body stays valid only until OnMessage or OnFragment returns.
    virtual void OnClose() = 0;
    virtual void OnMessage(const std::uint8_t* body, std::uint32_t bodyLength, std::uint32_t messageCode) = 0;
    // The header's id words of the message OnMessage is handed; read them before it returns.
    const std::array<std::uint32_t, chrTCPMsgHeader::kIdWords>& ReceivedIds() const {
        return receiveHeader_.ids;
    }
    // Fragment chunks arrive as received (not deciphered); by default they are discarded.
    virtual void OnFragment(const std::uint8_t*, std::uint32_t, std::uint32_t) {}
    // Closes the connection as lost: nothing more it received reaches the hooks. For a hook on the receive
    // thread that cannot take the message it is handed.
    void RejectConnection();

  private:
    enum class ReceiveState { Header, Body };
    enum class ReceiveMode { Whole, Fragmented };

    bool SendFrame(const std::uint8_t* body, std::uint32_t bodyLength, const std::uint32_t* ids,
                   std::size_t count, std::uint32_t messageCode);
    bool AppendToRing(const std::uint8_t* data, std::uint32_t length);
    // Appends bytes the current step must wait with to the ring; bytes of the read's plain blocks that follow
    // those kept before wait there until the ring is next read, the run ends or bytes from elsewhere are
    // kept.
    bool KeepInRing(std::uint8_t* bytes, std::uint32_t length);
    // Appends the bytes kept in the read's plain blocks to the ring.
    bool FlushKept();
    // Before the read's plain blocks are reused: the kept bytes go to the ring, the input to deciphered_.
    void SettleRun();
    bool InRunPlain(const std::uint8_t* bytes) const;
    // Every held byte is kept in the read's plain blocks, the input right after them, and the ring holds
    // none and would hold them without growing.
    bool KeptBesideInput();
    // The read's plain bytes from bytes on, when bytes lies among them; 0 otherwise.
    std::uint32_t PlainAheadOf(const std::uint8_t* bytes) const;
    // Deciphers the received bytes, the whole blocks among them, into the input.
    void Decipher(const std::uint8_t* data, std::uint32_t length);
    // The plain form of whole blocks of received bytes: deciphered, or copied when the port deciphered them.
    void Plain(std::uint8_t* out, const std::uint8_t* in, std::uint32_t length) const;
    // The plain bytes of the whole blocks from the held bytes before data up to data + length - held' (whole
    // bytes), when the read now being handed over holds them deciphered; null otherwise.
    std::uint8_t* DecipheredAhead(const std::uint8_t* data, std::uint32_t held, std::uint32_t whole);
    template <typename Destination>
    std::uint8_t* Take(std::uint32_t n, Destination destination);
    std::uint8_t* ReceiveMessageBody();
    // Each returns false when too few bytes have arrived for its step.
    bool ReceiveHeader();
    bool ReceiveWholeBody();
    bool ReceiveFragment();
    void ResetReceiveState();

    ReceiveState state_ = ReceiveState::Header;
    ReceiveMode mode_ = ReceiveMode::Whole;
    chrTCPMsgHeader receiveHeader_;
    chrXorCrypt::Key receiveKey_{};
    chrTCPMsgBuffer receiveMessage_;
    std::vector<std::unique_ptr<chrTCPMsgBuffer>> sendSlots_;
    std::uint32_t fragmentBytesLeft_ = 0;
    // The start of a cipher block a receive ended inside.
    std::array<std::uint8_t, chrTCPMsgHeader::kBlockSize> partialBlock_{};
    std::uint32_t partialBytes_ = 0;
    // The read being handed over, from its first byte (0 for none), and the plain form of its whole blocks
    // from runSkip_ on, runWhole_ bytes: the blocks begun before the read are not among them.
    std::uintptr_t runBegin_ = 0;
    std::uint32_t runSkip_ = 0;
    std::uint32_t runWhole_ = 0;
    std::vector<std::uint8_t> runPlain_;
    // Bytes kept for the ring, unscrambled, that still lie in runPlain_ (from keptAt_, keptBytes_ long).
    std::uint8_t* keptAt_ = nullptr;
    std::uint32_t keptBytes_ = 0;
    // The bytes the last receive left over, then this receive's bytes, deciphered; and the part of them
    // the receive steps have not taken, which between receives is what was left over. While a read's pieces
    // follow each other in its plain blocks, the input lies there instead. Never empty, so that
    // the input has an address even for an empty body.
    std::vector<std::uint8_t> deciphered_ = std::vector<std::uint8_t>(2 * chrTCPMsgHeader::kSize);
    std::uint8_t* input_ = nullptr;
    std::uint32_t inputLeft_ = 0;
    // Of the bytes the last Take gave, those at the front that came out of the ring.
    std::uint32_t takenFromRing_ = 0;
    chrRingBuffer ring_;
    std::atomic<std::uint32_t> sendCounter_{0};
    chrXorCrypt scramble_;
    std::atomic<bool> destroying_{false};
    bool rejected_ = false;
    // The connection's bytes reach onReceive deciphered already (see onReadAheadBlock).
    bool decipheredAhead_ = false;
};

}  // namespace devUZI
