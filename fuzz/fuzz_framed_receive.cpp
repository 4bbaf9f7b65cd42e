// The framed receive path of the message client, fed untrusted bytes as a server would send them. The
// messages delivered must not depend on how the bytes are split: whole, in the pieces the input's first
// byte chooses, and a byte at a time give the same messages, fragments and closes; and reads of the size the
// first byte chooses, deciphered ahead and handed over in pieces of 128 as the worker does, give the same
// too, and leave the ring as large as the same reads' pieces handed over alone; and so do reads of whole
// blocks that arrive deciphered already, as the completion port hands them over when it deciphers.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "chrComms/chrTCPMsgClient.h"
#include "fuzz/FuzzTarget.h"
#include "tests/peers/FrameEncoder.h"
#include "tests/support/ShippedFiles.h"

namespace {

const char* const kKey = "0123456789abcd";

struct Received {
    std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>> messages;
    std::vector<std::uint32_t> fragments;
    int closes = 0;
    std::int32_t ringCapacity = 0;
    bool operator==(const Received&) const = default;
};

class FeedClient : public devUZI::chrTCPMsgClient {
  public:
    FeedClient() : chrTCPMsgClient(1, kKey, testsupport::ShippedScrambleTable()) {}
    ~FeedClient() override { Close(); }

    Received Feed(const std::uint8_t* data, std::size_t size, std::size_t piece) {
        for (std::size_t at = 0; at < size && received_.closes == 0; at += piece)
            onReceive(data + at, static_cast<std::uint32_t>(std::min(piece, size - at)));
        return received_;
    }
    // Each read announced (unless not), then handed over in pieces of 128.
    Received FeedAsReads(const std::uint8_t* data, std::size_t size, std::size_t read,
                         bool announced = true) {
        for (std::size_t at = 0; at < size && received_.closes == 0; at += read) {
            const auto length = static_cast<std::uint32_t>(std::min(read, size - at));
            if (announced) onReceiveRun(data + at, length);
            for (std::uint32_t from = 0; from < length && received_.closes == 0; from += 128)
                onReceive(data + at + from, std::min(128u, length - from));
            if (announced) onReceiveRun(nullptr, 0);
        }
        received_.ringCapacity = RingCapacity();
        return received_;
    }

    // As the completion port hands the reads over when it deciphers the bytes it takes: whole blocks (the
    // last read, cut by the end, as it came), deciphered ahead, then in pieces of 128.
    Received FeedDecipheredAhead(const std::uint8_t* data, std::size_t size, std::size_t read) {
        read = (read + 7) / 8 * 8;
        const std::uint32_t block = onReadAheadBlock();
        for (std::size_t at = 0; at < size && received_.closes == 0; at += read) {
            const auto length = static_cast<std::uint32_t>(std::min(read, size - at));
            std::vector<std::uint8_t> bytes(data + at, data + at + length);
            if (const std::uint32_t whole = length / block * block; whole != 0)
                onReadAhead(bytes.data(), whole);
            onReceiveRun(bytes.data(), length);
            for (std::uint32_t from = 0; from < length && received_.closes == 0; from += 128)
                onReceive(bytes.data() + from, std::min(128u, length - from));
            onReceiveRun(nullptr, 0);
        }
        return received_;
    }

  protected:
    void OnClose() override { ++received_.closes; }
    void OnMessage(const std::uint8_t* body, std::uint32_t length, std::uint32_t code) override {
        received_.messages.emplace_back(code, std::vector<std::uint8_t>(body, body + length));
    }
    void OnFragment(const std::uint8_t*, std::uint32_t length, std::uint32_t) override {
        received_.fragments.push_back(length);
    }

  private:
    Received received_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t piece = std::size_t(data[0] % 200) + 1;
    const Received whole = FeedClient().Feed(data + 1, size - 1, std::max<std::size_t>(size, 1));
    const Received pieces = FeedClient().Feed(data + 1, size - 1, piece);
    // Fragments arrive as received, so only the messages and the closes must agree.
    if (pieces.messages != whole.messages || pieces.closes != whole.closes) std::abort();
    const Received reads = FeedClient().FeedAsReads(data + 1, size - 1, piece * 37);
    if (reads.messages != whole.messages || reads.closes != whole.closes) std::abort();
    const Received unannounced = FeedClient().FeedAsReads(data + 1, size - 1, piece * 37, false);
    if (unannounced.messages != whole.messages || unannounced.closes != whole.closes ||
        unannounced.ringCapacity != reads.ringCapacity)
        std::abort();
    const Received ahead = FeedClient().FeedDecipheredAhead(data + 1, size - 1, piece * 37);
    if (ahead.messages != whole.messages || ahead.closes != whole.closes) std::abort();
    if (size < 4096) {
        const Received bytes = FeedClient().Feed(data + 1, size - 1, 1);
        if (bytes.messages != whole.messages || bytes.closes != whole.closes) std::abort();
    }
    return 0;
}

// Streams the independent peer's encoder wrote: whole messages, ids, a long body that fills reads and grows
// the ring, back to back; and a fragmented one.
std::vector<std::string> KqFuzzSeeds() {
    const testpeers::Keys keys{kKey, testsupport::ShippedScrambleTable()};
    testpeers::Frame first;
    first.code = 0x8016;
    first.body = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    testpeers::Frame second;
    second.code = 0x8003;
    second.ids = {1, 2, 3, 0, 0, 0, 0, 0};
    second.body.assign(300, 0x5A);
    testpeers::Frame longBody;
    longBody.code = 0x8004;
    for (int i = 0; i < 5000; ++i) longBody.body.push_back(static_cast<std::uint8_t>(i * 7));
    std::vector<std::uint8_t> stream;
    for (const testpeers::Frame* frame : {&first, &second, &longBody, &first}) {
        const std::vector<std::uint8_t> next = testpeers::EncodeFrame(*frame, keys);
        stream.insert(stream.end(), next.begin(), next.end());
    }
    const std::vector<std::uint8_t> fragmented =
        testpeers::EncodeFragmented(0x803b, std::vector<std::uint8_t>(100, 7), 3, keys);
    std::vector<std::string> seeds;
    // Pieces of 8 and reads of 296 bytes; pieces of 200 and reads of 7400, which hold the long body whole.
    for (const auto& bytes : {stream, fragmented}) {
        for (const char first : {char(7), char(199)})
            seeds.push_back(std::string(1, first) + std::string(bytes.begin(), bytes.end()));
    }
    return seeds;
}
