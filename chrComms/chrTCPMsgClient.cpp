#include "chrComms/chrTCPMsgClient.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <span>

#include "chrCommon/chrOutput.h"

namespace devUZI {

namespace {

constexpr std::uint32_t kHeaderBytes = chrTCPMsgHeader::kSize;
constexpr std::uint32_t kInitialBody = 64;
// Small enough to stay in the first-level cache.
constexpr std::uint32_t kSendPiece = 4096;
// Received bytes a step cannot use yet that are kept for the next receive without going through the ring:
// at most a receive's worth (the start of a header or of a small body). More is the start of a large body,
// which the ring gathers.
constexpr std::uint32_t kMostCarried = 128;

// Where a deciphered header carries its scramble index, as it is before the header is unscrambled.
constexpr std::uint32_t kIndexEnd = chrTCPMsgHeader::kScrambleIndexOffset + 2;
std::uint16_t IndexOf(const std::uint8_t* header) {
    const std::uint8_t* index = header + chrTCPMsgHeader::kScrambleIndexOffset;
    return static_cast<std::uint16_t>(index[0] | index[1] << 8);
}

bool IsSaneWholeHeader(const chrTCPMsgHeader& h) {
    return h.bodyLength <= chrTCPMsgClient::kMaxBodyLength &&
           h.paddedLength == chrTCPMsgHeader::PaddedLength(h.bodyLength);
}

// A longer frame is queued in pieces of this many bytes (the last shorter), each to be enciphered: the
// writer sends a long frame's first pieces while the sender makes the rest, and the sender enciphers a
// piece itself while the writer enciphers the one before. A shorter frame is queued whole for the writer to
// encipher with the frames queued beside it, in one call of the cipher.
constexpr std::uint32_t kQueuedPiece = 64 * 1024;

// The pieces of a frame whose header already lies scrambled at the front of the buffer: the body is
// copied and scrambled a kSendPiece at a time, each piece's copy still in the cache when it is scrambled,
// into the buffer after the header, then over the whole buffer for each piece after the first. The padding
// is zeroed so that no byte of an earlier message goes out again. With a cipher each piece is queued to be
// enciphered (the mode enciphers each block by itself, so the pieces come out as the whole frame would).
class FramePieces final : public chrSendPieces {
  public:
    FramePieces(std::vector<std::uint8_t>& buffer, const std::uint8_t* body, const chrTCPMsgHeader& header,
                chrXorCrypt::Key key, const chrBlowfish* cipher)
        : buffer_(buffer),
          body_(body),
          bodyLength_(header.bodyLength),
          paddedLength_(header.paddedLength),
          key_(key),
          cipher_(cipher) {}

    std::span<const std::uint8_t> Next() override {
        const std::uint32_t start = first_ ? kHeaderBytes : 0;
        if (!first_ && from_ == paddedLength_) return {};
        first_ = false;
        const std::uint32_t length = std::min(kQueuedPiece - start, paddedLength_ - from_);
        for (std::uint32_t done = 0; done < length; done += kSendPiece) {
            const std::uint32_t piece = std::min(kSendPiece, length - done);
            const std::uint32_t at = from_ + done;
            const std::uint32_t copied = at < bodyLength_ ? std::min(piece, bodyLength_ - at) : 0;
            std::uint8_t* out = buffer_.data() + start + done;
            if (copied != 0) std::memcpy(out, body_ + at, copied);
            std::memset(out + copied, 0, piece - copied);
            chrXorCrypt::Apply(key_, out, piece);
        }
        from_ += length;
        return {buffer_.data(), start + length};
    }
    const chrBlowfish* Cipher() const override { return cipher_; }

  private:
    std::vector<std::uint8_t>& buffer_;
    const std::uint8_t* body_;
    std::uint32_t bodyLength_;
    std::uint32_t paddedLength_;
    chrXorCrypt::Key key_;
    const chrBlowfish* cipher_;
    // Body bytes made so far.
    std::uint32_t from_ = 0;
    bool first_ = true;
};

}  // namespace

chrTCPMsgBuffer::chrTCPMsgBuffer() : bytes(kHeaderBytes + kInitialBody, 0), lock(4000) {
    chrTCPMsgHeader header;
    header.bodyLength = kInitialBody;
    header.paddedLength = kInitialBody;
    header.WriteTo(bytes.data());
}

chrTCPMsgClient::chrTCPMsgClient(std::int32_t slotCount, std::string_view protocolKey,
                                 std::shared_ptr<const chrScrambleTable> scrambleTable)
    : scramble_(std::move(scrambleTable)) {
    receiveMessage_.cipher.SetKey(protocolKey);
    for (std::int32_t i = 0; i < std::max(slotCount, 1); ++i) {
        sendSlots_.push_back(std::make_unique<chrTCPMsgBuffer>());
        sendSlots_.back()->cipher.SetKey(protocolKey);
    }
}

chrTCPMsgClient::~chrTCPMsgClient() {
    destroying_ = true;
    Close();
}

bool chrTCPMsgClient::Send(const std::uint8_t* body, std::uint32_t bodyLength, std::uint32_t messageCode) {
    return SendFrame(body, bodyLength, nullptr, 0, messageCode);
}

bool chrTCPMsgClient::SendWithIdList(const std::uint8_t* body, std::uint32_t bodyLength,
                                     const std::uint32_t* ids, std::size_t count, std::uint32_t messageCode) {
    return SendFrame(body, bodyLength, ids, count, messageCode);
}

bool chrTCPMsgClient::SendFrame(const std::uint8_t* body, std::uint32_t bodyLength, const std::uint32_t* ids,
                                std::size_t count, std::uint32_t messageCode) {
    if (bodyLength > kMaxBodyLength || (body == nullptr && bodyLength != 0) || !scramble_.HasTable())
        return false;
    const std::uint32_t slotIndex =
        (sendCounter_.fetch_add(1) + 1) % static_cast<std::uint32_t>(sendSlots_.size());
    chrTCPMsgBuffer& slot = *sendSlots_[slotIndex];
    std::lock_guard guard(slot.lock);
    if (!slot.cipher.HasKey()) return false;

    chrTCPMsgHeader header;
    header.messageCode = messageCode;
    header.bodyLength = bodyLength;
    header.paddedLength = chrTCPMsgHeader::PaddedLength(bodyLength);
    if (ids != nullptr) std::copy_n(ids, std::min(count, chrTCPMsgHeader::kIdWords), header.ids.begin());
    const std::uint32_t frameLength = kHeaderBytes + header.paddedLength;
    slot.bytes.resize(std::min(frameLength, kQueuedPiece));
    std::uint8_t* frame = slot.bytes.data();
    header.WriteTo(frame);
    const std::uint16_t index = scramble_.Scramble(frame, kHeaderBytes);
    const std::uint8_t indexWord[4] = {static_cast<std::uint8_t>(index),
                                       static_cast<std::uint8_t>(index >> 8), 0, 0};
    std::memcpy(frame + chrTCPMsgHeader::kScrambleIndexOffset, indexWord, sizeof indexWord);
    const chrXorCrypt::Key key = scramble_.KeyOf(index);
    if (frameLength <= kQueuedPiece) {
        FramePieces whole(slot.bytes, body, header, key, nullptr);
        const std::span<const std::uint8_t> frameBytes = whole.Next();
        return SendEnciphered(frameBytes.data(), static_cast<std::uint32_t>(frameBytes.size()), slot.cipher);
    }
    FramePieces pieces(slot.bytes, body, header, key, &slot.cipher);
    return SendRaw(pieces);
}

void chrTCPMsgClient::Close() {
    chrTCPClient::Close();
    ResetReceiveState();
}

void chrTCPMsgClient::ResetReceiveState() {
    state_ = ReceiveState::Header;
    mode_ = ReceiveMode::Whole;
    fragmentBytesLeft_ = 0;
    partialBytes_ = 0;
    inputLeft_ = 0;
    runBegin_ = 0;
    runWhole_ = 0;
    keptBytes_ = 0;
    rejected_ = false;
    decipheredAhead_ = false;
    ring_.Clear();
}

void chrTCPMsgClient::OnDisconnect() {
    if (!destroying_) OnClose();
}

// A peer that breaks the framing rules is cut off: nothing after the fault can be trusted.
void chrTCPMsgClient::RejectConnection() {
    rejected_ = true;
    CloseConnection();
}

bool chrTCPMsgClient::AppendToRing(const std::uint8_t* data, std::uint32_t length) {
    while (!ring_.Write(data, static_cast<std::int32_t>(length))) {
        const std::int32_t capacity = ring_.Capacity();
        if (capacity > kMaxRingCapacity / 2 || !ring_.Reserve(capacity * 2)) return false;
        chrDbgPrint("[chrTCPMsgClient::onReceive] extend ring buffer size\n");
    }
    return true;
}

// A whole body's bytes are unscrambled on their way into the ring, while they are still in the cache; the
// body step unscrambles only what it takes from the input. Every piece kept is whole blocks from the body's
// start, so the key's words stay in step. The pieces of a long body follow each other in the read's plain
// blocks: they go into the ring together, in one write, before anything reads the ring, so that the ring
// holds and grows by what it would have piece by piece.
bool chrTCPMsgClient::KeepInRing(std::uint8_t* bytes, std::uint32_t length) {
    if (state_ == ReceiveState::Body && mode_ == ReceiveMode::Whole)
        chrXorCrypt::Apply(receiveKey_, bytes, length);
    if (length == 0) return true;
    if (!InRunPlain(bytes)) return FlushKept() && AppendToRing(bytes, length);
    if (keptBytes_ != 0 && keptAt_ + keptBytes_ == bytes) {
        keptBytes_ += length;
        return true;
    }
    if (!FlushKept()) return false;
    keptAt_ = bytes;
    keptBytes_ = length;
    return true;
}

bool chrTCPMsgClient::FlushKept() {
    if (keptBytes_ == 0) return true;
    const std::uint32_t length = keptBytes_;
    keptBytes_ = 0;
    return AppendToRing(keptAt_, length);
}

bool chrTCPMsgClient::InRunPlain(const std::uint8_t* bytes) const {
    const auto at = reinterpret_cast<std::uintptr_t>(bytes);
    const auto begin = reinterpret_cast<std::uintptr_t>(runPlain_.data());
    return runWhole_ != 0 && at >= begin && at < begin + runWhole_;
}

bool chrTCPMsgClient::KeptBesideInput() {
    return keptBytes_ != 0 && ring_.Count() == 0 && keptAt_ + keptBytes_ == input_ &&
           keptBytes_ <= static_cast<std::uint32_t>(ring_.Capacity());
}

std::uint32_t chrTCPMsgClient::PlainAheadOf(const std::uint8_t* bytes) const {
    if (!InRunPlain(bytes)) return 0;
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(runPlain_.data()) + runWhole_ -
                                      reinterpret_cast<std::uintptr_t>(bytes));
}

void chrTCPMsgClient::SettleRun() {
    if (!rejected_ && !FlushKept()) RejectConnection();
    keptBytes_ = 0;
    if (inputLeft_ != 0 && InRunPlain(input_)) {
        // At most a receive's worth: more would have gone to the ring.
        if (deciphered_.size() < inputLeft_) deciphered_.resize(inputLeft_);
        std::memcpy(deciphered_.data(), input_, inputLeft_);
        input_ = deciphered_.data();
    }
}

// Every frame and every fragment chunk is a whole number of cipher blocks, so the stream's 8-byte blocks
// are the cipher's: bytes are deciphered as they arrive, and a receive that ends inside a block keeps its
// bytes until the block is complete. The deciphered bytes follow what the last receive carried over; together
// they are the input the receive steps take from.
void chrTCPMsgClient::Decipher(const std::uint8_t* data, std::uint32_t length) {
    constexpr std::uint32_t kBlock = chrTCPMsgHeader::kBlockSize;
    const std::uint32_t carried = inputLeft_;
    const std::uint32_t held = partialBytes_;
    const std::uint32_t whole = (held + length) / kBlock * kBlock;
    std::uint8_t* plain = whole != 0 ? DecipheredAhead(data, held, whole) : nullptr;
    if (plain != nullptr && (carried == 0 || (InRunPlain(input_) && input_ + carried == plain))) {
        // The piece's plain bytes follow what was left over where the read's blocks were deciphered: the
        // input grows over them without a copy.
        if (carried == 0) input_ = plain;
        inputLeft_ = carried + whole;
        partialBytes_ = held + length - whole;
        std::memcpy(partialBlock_.data(), data + (whole - held), partialBytes_);
        return;
    }
    if (carried != 0) std::memmove(deciphered_.data(), input_, carried);
    input_ = deciphered_.data();
    if (whole == 0) {
        std::memcpy(partialBlock_.data() + held, data, length);
        partialBytes_ += length;
        return;
    }
    if (deciphered_.size() < carried + whole) deciphered_.resize(carried + whole);
    input_ = deciphered_.data();
    std::uint8_t* out = input_ + carried;
    if (plain != nullptr) {
        std::memcpy(out, plain, whole);
    } else if (held == 0) {
        Plain(out, data, whole);
    } else {
        // Reads need not end on a block, and after one that does not, every piece is out of step with the
        // blocks: the block begun before goes through the cipher with the blocks after it, side by side.
        std::memcpy(out, partialBlock_.data(), held);
        std::memcpy(out + held, data, whole - held);
        Plain(out, out, whole);
    }
    inputLeft_ = carried + whole;
    partialBytes_ = held + length - whole;
    std::memcpy(partialBlock_.data(), data + (whole - held), partialBytes_);
}

// A read is handed over in small pieces; the cipher costs least in one long call, so the read's blocks are
// deciphered here, the pieces then taking their plain bytes. The blocks are those of the stream: a block
// begun before the read is completed by its first bytes, which the first piece deciphers itself.
void chrTCPMsgClient::onReceiveRun(const std::uint8_t* data, std::uint32_t length) {
    constexpr std::uint32_t kBlock = chrTCPMsgHeader::kBlockSize;
    SettleRun();
    runBegin_ = 0;
    runWhole_ = 0;
    runSkip_ = partialBytes_ == 0 ? 0 : kBlock - partialBytes_;
    if (data == nullptr || rejected_ || length < runSkip_ + kBlock) return;
    runWhole_ = (length - runSkip_) / kBlock * kBlock;
    if (runPlain_.size() < runWhole_) runPlain_.resize(runWhole_);
    Plain(runPlain_.data(), data + runSkip_, runWhole_);
    runBegin_ = reinterpret_cast<std::uintptr_t>(data);
}

void chrTCPMsgClient::Plain(std::uint8_t* out, const std::uint8_t* in, std::uint32_t length) const {
    if (decipheredAhead_) {
        std::memmove(out, in, length);
    } else {
        receiveMessage_.cipher.Decrypt(out, in, length);
    }
}

std::uint32_t chrTCPMsgClient::onReadAheadBlock() {
    decipheredAhead_ = true;
    return chrTCPMsgHeader::kBlockSize;
}

// The cipher's key schedule is only read, here and on the worker, so the two share it.
void chrTCPMsgClient::onReadAhead(std::uint8_t* bytes, std::uint32_t length) {
    receiveMessage_.cipher.Decrypt(bytes, bytes, length);
}

// The blocks asked for start held bytes before data, which the piece before this one of the same read left;
// they are the read's when they lie among its deciphered blocks, on their boundaries (the mode deciphers each
// block by itself, so such a block's plain bytes are the ones deciphering it now would give).
std::uint8_t* chrTCPMsgClient::DecipheredAhead(const std::uint8_t* data, std::uint32_t held,
                                               std::uint32_t whole) {
    const auto at = reinterpret_cast<std::uintptr_t>(data);
    if (runWhole_ == 0 || at < runBegin_ + runSkip_ + held) return nullptr;
    const std::uintptr_t first = at - held - runBegin_ - runSkip_;
    if (first % chrTCPMsgHeader::kBlockSize != 0 || first + whole > runWhole_) return nullptr;
    return runPlain_.data() + first;
}

void chrTCPMsgClient::onReceive(const std::uint8_t* data, std::uint32_t length) {
    if (rejected_) return;
    Decipher(data, length);
    for (;;) {
        bool progressed;
        if (state_ == ReceiveState::Header) {
            progressed = ReceiveHeader();
        } else if (mode_ == ReceiveMode::Whole) {
            progressed = ReceiveWholeBody();
        } else {
            progressed = ReceiveFragment();
        }
        if (!progressed || rejected_) break;
    }
    // What the next step needs more of waits for the next receive: a little of it at the front of the next
    // input, more of it in the ring.
    if (rejected_) {
        inputLeft_ = 0;
    } else if (inputLeft_ != 0 && (inputLeft_ > kMostCarried || ring_.Count() != 0 || keptBytes_ != 0)) {
        if (!KeepInRing(input_, inputLeft_)) RejectConnection();
        inputLeft_ = 0;
    }
}

// The next n bytes of the stream. While the ring holds none, or the held bytes still lie in the read's
// deciphered blocks just before the input, they are used where they were deciphered; otherwise the ring's
// bytes and the input's are gathered into the buffer destination() gives. Null when fewer than n have
// arrived; the input is then kept for the next receive.
template <typename Destination>
std::uint8_t* chrTCPMsgClient::Take(std::uint32_t n, Destination destination) {
    const auto held = static_cast<std::uint32_t>(ring_.Count()) + keptBytes_;
    takenFromRing_ = 0;
    if (held == 0) {
        if (inputLeft_ < n) return nullptr;
        std::uint8_t* bytes = input_;
        input_ += n;
        inputLeft_ -= n;
        return bytes;
    }
    const std::uint32_t fromRing = std::min(held, n);
    const std::uint32_t fromInput = n - fromRing;
    if (fromRing == held && inputLeft_ >= fromInput && KeptBesideInput()) {
        // The held bytes are all kept in the read's plain blocks and the input follows them there: the
        // step takes them in place, without their trip through the ring, which would not have grown for them.
        std::uint8_t* bytes = keptAt_;
        keptBytes_ = 0;
        input_ += fromInput;
        inputLeft_ -= fromInput;
        takenFromRing_ = fromRing;
        return bytes;
    }
    if (inputLeft_ < fromInput) {
        if (!KeepInRing(input_, inputLeft_)) RejectConnection();
        input_ += inputLeft_;
        inputLeft_ = 0;
        return nullptr;
    }
    // The ring's part comes out of it and the rest straight from the input, which the steps after this
    // one go on using.
    if (!FlushKept()) {
        RejectConnection();
        return nullptr;
    }
    std::uint8_t* bytes = destination();
    if (!ring_.Read(bytes, static_cast<std::int32_t>(fromRing))) return nullptr;
    std::memcpy(bytes + fromRing, input_, fromInput);
    input_ += fromInput;
    inputLeft_ -= fromInput;
    takenFromRing_ = fromRing;
    return bytes;
}

// The receive message holding the current header, sized for its body, which the ring's bytes fill.
std::uint8_t* chrTCPMsgClient::ReceiveMessageBody() {
    std::lock_guard guard(receiveMessage_.lock);
    receiveMessage_.bytes.resize(kHeaderBytes + receiveHeader_.paddedLength);
    receiveHeader_.WriteTo(receiveMessage_.bytes.data());
    return receiveMessage_.bytes.data() + kHeaderBytes;
}

bool chrTCPMsgClient::ReceiveHeader() {
    std::uint8_t gathered[kHeaderBytes];
    std::uint8_t* bytes = Take(kHeaderBytes, [&] { return gathered; });
    if (bytes == nullptr) return false;
    const std::uint16_t index = IndexOf(bytes);
    const chrXorCrypt::Key key = scramble_.KeyOf(index);
    // Read and unscrambled in one pass into the member itself: no step reads the header's bytes again, and
    // a copy of a header just written field by field would stall on loads across those writes.
    chrTCPMsgHeader& header = receiveHeader_;
    header.ReadFrom(bytes, key.Word());
    header.scrambleIndex = index;

    if (header.head != chrTCPMsgHeader::kHead || header.tail != chrTCPMsgHeader::kTail) {
        RejectConnection();
        return false;
    }
    if (header.kind == chrTCPMsgHeader::kFragmented && header.paddedLength <= kMaxBodyLength) {
        mode_ = ReceiveMode::Fragmented;
        fragmentBytesLeft_ = header.paddedLength;
        header.bodyLength = chrTCPMsgHeader::kFragmentChunk;
        header.paddedLength = chrTCPMsgHeader::kFragmentChunk;
    } else if ((header.kind == chrTCPMsgHeader::kWhole || header.kind == chrTCPMsgHeader::kWithheld) &&
               IsSaneWholeHeader(header)) {
        mode_ = ReceiveMode::Whole;
    } else {
        RejectConnection();
        return false;
    }
    receiveKey_ = key;
    // The next header's scramble key is looked up while this body is handled, when it is already here: in
    // the input, or further on in the read's plain blocks, which the input lies among.
    if (mode_ == ReceiveMode::Whole &&
        std::max(inputLeft_, PlainAheadOf(input_)) >= header.paddedLength + kIndexEnd) {
        const std::uint8_t* next = input_ + header.paddedLength;
        scramble_.PrefetchKey(IndexOf(next));
    }
    // A fragmented message without fragment bytes has nothing behind its header.
    state_ = mode_ == ReceiveMode::Fragmented && fragmentBytesLeft_ == 0 ? ReceiveState::Header
                                                                         : ReceiveState::Body;
    return true;
}

bool chrTCPMsgClient::ReceiveWholeBody() {
    const std::uint32_t padded = receiveHeader_.paddedLength;
    std::uint8_t* body = Take(padded, [this] { return ReceiveMessageBody(); });
    if (body == nullptr) return false;
    chrXorCrypt::Apply(receiveKey_, body + takenFromRing_, padded - takenFromRing_);
    state_ = ReceiveState::Header;
    if (receiveHeader_.kind != chrTCPMsgHeader::kWithheld) {
        OnMessage(body, receiveHeader_.bodyLength, receiveHeader_.messageCode);
    }
    return true;
}

bool chrTCPMsgClient::ReceiveFragment() {
    const std::uint32_t useful = std::min(fragmentBytesLeft_, chrTCPMsgHeader::kFragmentChunk);
    std::uint8_t* chunk = Take(chrTCPMsgHeader::kFragmentChunk, [this] { return ReceiveMessageBody(); });
    if (chunk == nullptr) return false;
    fragmentBytesLeft_ -= useful;
    if (fragmentBytesLeft_ == 0) state_ = ReceiveState::Header;
    // Fragment chunks go out as they were received: enciphering again undoes the deciphering on arrival.
    receiveMessage_.cipher.Encrypt(chunk, chunk, chrTCPMsgHeader::kFragmentChunk);
    OnFragment(chunk, useful, receiveHeader_.messageCode);
    return true;
}

}  // namespace devUZI
