#pragma once
// A login or game server on 127.0.0.1 for the session's tests: it accepts the client's framed
// connection, deciphers and decodes its requests with the framing peer's own encoder, and answers
// or notifies with bodies the test writes. Bodies are written with BodyWriter, this peer's own
// copy of the archive's rules (big-endian numbers, counts in 7-bit groups, the last group marked
// with 0x80, wide text as little-endian units), so the client is not checked against itself.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/peers/FrameEncoder.h"
#include "tests/peers/LoopbackTcpPeer.h"

namespace testpeers {

class BodyWriter {
  public:
    BodyWriter& U8(std::uint8_t v);
    BodyWriter& U16(std::uint16_t v);
    BodyWriter& U32(std::uint32_t v);
    BodyWriter& U64(std::uint64_t v);
    BodyWriter& Count(std::uint32_t n);
    BodyWriter& Text(const std::string& text);
    BodyWriter& WideText(const std::u16string& text);
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

// Big-endian 32-bit words as they would stand in a body, for known-answer checks.
std::vector<std::uint8_t> Words(std::initializer_list<std::uint32_t> words);

class GameServerPeer {
  public:
    explicit GameServerPeer(Keys keys);

    std::uint16_t Port() const { return tcp_.Port(); }
    bool Accept() { return tcp_.Accept(); }
    bool Accept(std::chrono::milliseconds wait) { return tcp_.Accept(wait); }
    LoopbackTcpPeer::Readiness WaitForData(std::chrono::milliseconds wait) { return tcp_.WaitForData(wait); }

    // The next whole request; nothing when the client sent no frame in time or broke the rules.
    std::optional<Frame> ReceiveRequest();
    // An answer or a notification to the client.
    bool Send(std::uint32_t code, const std::vector<std::uint8_t>& body);
    // The same with the frame's own header id words (the peer picks the scramble index).
    bool Send(Frame frame);
    // The same data as a fragmented message (kind 1): a header and its raw chunks.
    bool SendFragmented(std::uint32_t code, const std::vector<std::uint8_t>& data);

    // From now on each request with this code is answered with these frames, in order.
    void Script(std::uint32_t requestCode, std::vector<Frame> answers);
    // Receives count requests, answering the scripted ones; the requests as they came.
    std::vector<Frame> Serve(std::size_t count);

    bool WaitForClientClose() { return tcp_.WaitForClientClose(); }
    void CloseClient() { tcp_.CloseClient(); }
    void ResetClient() { tcp_.ResetClient(); }
    void StopListening() { tcp_.StopListening(); }

  private:
    Keys keys_;
    LoopbackTcpPeer tcp_;
    std::map<std::uint32_t, std::vector<Frame>> script_;
    std::uint16_t nextScrambleIndex_ = 1;
};

}  // namespace testpeers
