// Framed messages per second over loopback, against raw sends of the same number of bytes on the
// same connection: the difference is the cost of framing, scrambling and enciphering.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "chrComms/chrTCPMsgClient.h"
#include "tests/support/Loopback.h"

namespace {

// Accepts one connection and reads everything until it closes.
class Sink {
  public:
    Sink() {
        reader_ = std::thread([this] {
            const int client = listener_.Accept();
            std::vector<char> buffer(1 << 16);
            while (::read(client, buffer.data(), buffer.size()) > 0) {
            }
            ::close(client);
        });
    }
    ~Sink() { reader_.join(); }
    std::uint16_t Port() const { return listener_.Port(); }

  private:
    testsupport::LoopbackSocket listener_;
    std::thread reader_;
};

class BenchClient : public devUZI::chrTCPMsgClient {
  public:
    explicit BenchClient(std::shared_ptr<const devUZI::chrScrambleTable> table)
        : chrTCPMsgClient(1, "0123456789abcd", std::move(table)) {}
    ~BenchClient() override { Close(); }

  protected:
    void OnClose() override {}
    void OnMessage(const std::uint8_t*, std::uint32_t, std::uint32_t) override {}
};

std::shared_ptr<const devUZI::chrScrambleTable> BenchTable() {
    const std::string path = "/tmp/bench_framing_scramble.tbl";
    std::ofstream(path, std::ios::binary) << std::string(devUZI::chrScrambleTable::kFileBytes, '\x3C');
    auto table = devUZI::chrScrambleTable::Load(path);
    std::remove(path.c_str());
    return table;
}

std::uint32_t FrameLength(std::int64_t body) { return 64 + static_cast<std::uint32_t>((body + 7) / 8 * 8); }

void BM_FramedSend(benchmark::State& state) {
    Sink sink;
    BenchClient client(BenchTable());
    client.Open("127.0.0.1", sink.Port(), 0, 1);
    const std::vector<std::uint8_t> body(static_cast<std::size_t>(state.range(0)), 0x11);
    for (auto _ : state) {
        if (!client.Send(body.data(), static_cast<std::uint32_t>(body.size()), 0x10))
            state.SkipWithError("send");
    }
    client.Close();
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * FrameLength(state.range(0)));
}

void BM_RawSendOfTheSameBytes(benchmark::State& state) {
    Sink sink;
    BenchClient client(BenchTable());
    client.Open("127.0.0.1", sink.Port(), 0, 1);
    const std::vector<std::uint8_t> frame(FrameLength(state.range(0)), 0x11);
    for (auto _ : state) {
        if (!client.SendRaw(frame.data(), static_cast<std::uint32_t>(frame.size())))
            state.SkipWithError("send");
    }
    client.Close();
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(frame.size()));
}

BENCHMARK(BM_FramedSend)->Arg(16)->Arg(1024);
BENCHMARK(BM_RawSendOfTheSameBytes)->Arg(16)->Arg(1024);

}  // namespace
