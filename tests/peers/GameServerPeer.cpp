/*
 * Plays the server side of a framed connection: it reads and decodes a client's requests and sends
 * back frames, either directly or from a script keyed by request code. ReceiveRequest reads in two
 * steps, because only the deciphered header tells how much more to wait for. The sending methods
 * take their scramble index from one shared counter. BodyWriter builds the bodies, and its calls
 * can be chained because each writing method returns the writer.
 */
#include "tests/peers/GameServerPeer.h"

#include <utility>

namespace testpeers {

namespace {

constexpr std::size_t kHeaderBytes = 64;
constexpr std::size_t kPaddedLengthOffset = 20;
// A peer never sizes a buffer from a header it has not bounded.
constexpr std::uint32_t kMaxBody = 4u << 20;

std::uint32_t LittleEndianWord(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t{bytes[offset + i]} << (8 * i);
    return v;
}

}  // namespace

BodyWriter& BodyWriter::U8(std::uint8_t v) {
    bytes_.push_back(v);
    return *this;
}

// High byte first, so 0x1234 is written as 0x12, 0x34. The wider writers split their value in
// halves and end up here, which gives them the same order.
BodyWriter& BodyWriter::U16(std::uint16_t v) {
    return U8(static_cast<std::uint8_t>(v >> 8)).U8(static_cast<std::uint8_t>(v));
}

BodyWriter& BodyWriter::U32(std::uint32_t v) {
    return U16(static_cast<std::uint16_t>(v >> 16)).U16(static_cast<std::uint16_t>(v));
}

BodyWriter& BodyWriter::U64(std::uint64_t v) {
    return U32(static_cast<std::uint32_t>(v >> 32)).U32(static_cast<std::uint32_t>(v));
}

// Writes 7-bit groups, lowest first, and marks the last one: 300 becomes 0x2C, 0x82. The loop runs
// at least once, so zero is written as the single byte 0x80.
BodyWriter& BodyWriter::Count(std::uint32_t n) {
    do {
        std::uint8_t group = n & 0x7F;
        n >>= 7;
        if (n == 0) group |= 0x80;
        bytes_.push_back(group);
    } while (n != 0);
    return *this;
}

BodyWriter& BodyWriter::Text(const std::string& text) {
    Count(static_cast<std::uint32_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
}

BodyWriter& BodyWriter::WideText(const std::u16string& text) {
    // The count is in 16-bit units, not bytes. Each unit then goes low byte first, the opposite of
    // U16.
    Count(static_cast<std::uint32_t>(text.size()));
    for (char16_t unit : text) U8(static_cast<std::uint8_t>(unit)).U8(static_cast<std::uint8_t>(unit >> 8));
    return *this;
}

std::vector<std::uint8_t> Words(std::initializer_list<std::uint32_t> words) {
    BodyWriter writer;
    for (std::uint32_t word : words) writer.U32(word);
    return writer.Bytes();
}

GameServerPeer::GameServerPeer(Keys keys) : keys_(std::move(keys)) {}

std::optional<Frame> GameServerPeer::ReceiveRequest() {
    std::vector<std::uint8_t> bytes = tcp_.Receive(kHeaderBytes);
    if (bytes.size() != kHeaderBytes) return std::nullopt;
    // The header alone tells how many body bytes follow.
    std::vector<std::uint8_t> header = bytes;
    // Only this copy is deciphered; the received bytes stay as they came, since DecodeFrame
    // deciphers the whole frame itself.
    DecipherInPlace(header, keys_.protocolKey);
    const auto index = static_cast<std::uint16_t>(LittleEndianWord(header, 4));
    ScrambleInPlace(header, index, *keys_.table);
    const std::uint32_t padded = LittleEndianWord(header, kPaddedLengthOffset);
    // Tested before the body is read. A refused request leaves its body unread on the connection.
    if (padded > kMaxBody) return std::nullopt;
    const std::vector<std::uint8_t> body = tcp_.Receive(padded);
    bytes.insert(bytes.end(), body.begin(), body.end());
    std::size_t consumed = 0;
    // If fewer body bytes arrived than announced, DecodeFrame sees the frame is short and returns
    // nothing.
    return DecodeFrame(bytes, keys_, consumed);
}

bool GameServerPeer::Send(std::uint32_t code, const std::vector<std::uint8_t>& body) {
    Frame frame;
    frame.code = code;
    frame.body = body;
    return Send(std::move(frame));
}

bool GameServerPeer::Send(Frame frame) {
    // Replaces any index the caller set. The 16-bit counter goes from 65,535 back to 0.
    frame.scrambleIndex = nextScrambleIndex_++;
    return tcp_.Send(EncodeFrame(frame, keys_));
}

bool GameServerPeer::SendFragmented(std::uint32_t code, const std::vector<std::uint8_t>& data) {
    return tcp_.Send(EncodeFragmented(code, data, nextScrambleIndex_++, keys_));
}

void GameServerPeer::Script(std::uint32_t requestCode, std::vector<Frame> answers) {
    // Replaces an earlier script for the same code.
    script_[requestCode] = std::move(answers);
}

std::vector<Frame> GameServerPeer::Serve(std::size_t count) {
    std::vector<Frame> requests;
    while (requests.size() < count) {
        std::optional<Frame> request = ReceiveRequest();
        // A failed receive ends the loop early, so the result can hold fewer than count requests.
        if (!request) break;
        // A request without a script gets no answer but is still returned.
        if (const auto answers = script_.find(request->code); answers != script_.end()) {
            for (const Frame& answer : answers->second) Send(answer.code, answer.body);
        }
        requests.push_back(std::move(*request));
    }
    return requests;
}

}  // namespace testpeers
