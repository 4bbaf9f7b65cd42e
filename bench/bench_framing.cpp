// Framed messages over loopback, sent and received, against the two limits of the same bytes: a plain
// socket send (one call per frame, and the frames gathered into 64 KiB writes) or receive on loopback,
// and the cipher alone; a receive also against a plain receive loop deciphering what it reads. The receive
// side is timed by the wall clock, from the first byte written to the last body delivered to OnMessage
// (deciphered and unscrambled): the completion port's reader takes the bytes from the socket on a thread of
// its own while the connection's worker deciphers and cuts the bytes it took before, so the two overlap, and
// only the wall clock counts both. A send, framed or plain, is timed by the wall clock in rounds of about
// 1 MiB of frames, each round to the last byte the peer received: the framed sender's writer (which
// enciphers the frames) counts in full.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "chrComms/chrTCPMsgClient.h"
#include "chrMisc/chrBlowfish.h"
#include "tests/support/Loopback.h"

namespace {

// Accepts one connection and reads everything until it closes, counting the bytes.
class Sink {
  public:
    Sink() {
        reader_ = std::thread([this] {
            const int client = listener_.Accept();
            std::vector<char> buffer(1 << 16);
            ssize_t got;
            while ((got = ::read(client, buffer.data(), buffer.size())) > 0) {
                if (received_.fetch_add(std::uint64_t(got)) + std::uint64_t(got) < target_.load()) continue;
                std::lock_guard lock(mutex_);
                arrived_.notify_all();
            }
            ::close(client);
        });
    }
    ~Sink() { reader_.join(); }
    std::uint16_t Port() const { return listener_.Port(); }

    // Waits until this many bytes have arrived in all.
    void WaitForBytes(std::uint64_t total) {
        std::unique_lock lock(mutex_);
        target_ = total;
        arrived_.wait(lock, [&] { return received_.load() >= total; });
    }

  private:
    testsupport::LoopbackSocket listener_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::atomic<std::uint64_t> received_{0};
    std::atomic<std::uint64_t> target_{~std::uint64_t{0}};
    std::thread reader_;
};

constexpr const char* kKey = "0123456789abcd";

class BenchClient : public devUZI::chrTCPMsgClient {
  public:
    explicit BenchClient(std::shared_ptr<const devUZI::chrScrambleTable> table)
        : chrTCPMsgClient(1, kKey, std::move(table)) {}
    ~BenchClient() override { Close(); }

    // Waits until this many body bytes have been delivered in all.
    void WaitForBodies(std::uint64_t total) {
        std::unique_lock lock(mutex_);
        target_ = total;
        delivered_.wait(lock, [&] { return bodyBytes_.load() >= total; });
    }

  protected:
    void OnClose() override {}
    // Counted without a lock and woken once, at the end: the measure is of the receiver, not the waiter.
    void OnMessage(const std::uint8_t*, std::uint32_t length, std::uint32_t) override {
        if (bodyBytes_.fetch_add(length) + length < target_.load()) return;
        std::lock_guard lock(mutex_);
        delivered_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable delivered_;
    std::atomic<std::uint64_t> bodyBytes_{0};
    std::atomic<std::uint64_t> target_{~std::uint64_t{0}};
};

std::shared_ptr<const devUZI::chrScrambleTable> BenchTable() {
    const std::string path = "/tmp/bench_framing_scramble.tbl";
    std::ofstream(path, std::ios::binary) << std::string(devUZI::chrScrambleTable::kFileBytes, '\x3C');
    auto table = devUZI::chrScrambleTable::Load(path);
    std::remove(path.c_str());
    return table;
}

std::uint32_t FrameLength(std::int64_t body) { return 64 + static_cast<std::uint32_t>((body + 7) / 8 * 8); }

// The frames a round of a send measure sends: about 1 MiB of them, so that waiting for the last byte
// costs little beside the sending.
std::int64_t FramesPerRound(std::int64_t body) {
    return std::max<std::int64_t>(1, (1 << 20) / FrameLength(body));
}

// A send measure's figures: frames and their bytes.
void ReportSent(benchmark::State& state) {
    const std::int64_t frames = state.iterations() * FramesPerRound(state.range(0));
    state.SetItemsProcessed(frames);
    state.SetBytesProcessed(frames * FrameLength(state.range(0)));
}

void BM_FramedSend(benchmark::State& state) {
    Sink sink;
    BenchClient client(BenchTable());
    client.Open("127.0.0.1", sink.Port(), 0, 1);
    const std::vector<std::uint8_t> body(static_cast<std::size_t>(state.range(0)), 0x11);
    const std::int64_t frames = FramesPerRound(state.range(0));
    std::uint64_t sent = 0;
    for (auto _ : state) {
        for (std::int64_t i = 0; i < frames; ++i) {
            if (!client.Send(body.data(), static_cast<std::uint32_t>(body.size()), 0x10))
                state.SkipWithError("send");
        }
        sent += std::uint64_t(frames) * FrameLength(state.range(0));
        sink.WaitForBytes(sent);
    }
    client.Close();
    ReportSent(state);
}

// A plain loopback socket to the connected socket of a listener.
int PlainConnect(std::uint16_t port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    return socket;
}

// The same bytes per frame through a plain socket send.
void BM_RawSendOfTheSameBytes(benchmark::State& state) {
    Sink sink;
    const int socket = PlainConnect(sink.Port());
    const std::vector<std::uint8_t> frame(FrameLength(state.range(0)), 0x11);
    const std::int64_t frames = FramesPerRound(state.range(0));
    std::uint64_t sent = 0;
    for (auto _ : state) {
        for (std::int64_t i = 0; i < frames; ++i) {
            if (::send(socket, frame.data(), frame.size(), MSG_NOSIGNAL) !=
                static_cast<ssize_t>(frame.size()))
                state.SkipWithError("send");
        }
        sent += std::uint64_t(frames) * frame.size();
        sink.WaitForBytes(sent);
    }
    ::close(socket);
    ReportSent(state);
}

// The same bytes gathered into 64 KiB and sent in 64 KiB writes, as a sender that batches its frames
// would: the kernel's cost per byte without its cost per call.
void BM_RawSendIn64KiBWrites(benchmark::State& state) {
    Sink sink;
    const int socket = PlainConnect(sink.Port());
    const std::vector<std::uint8_t> frame(FrameLength(state.range(0)), 0x11);
    std::vector<std::uint8_t> gathered;
    gathered.reserve((64 << 10) + frame.size());
    const std::int64_t frames = FramesPerRound(state.range(0));
    std::uint64_t sent = 0;
    const auto write = [&] {
        if (::send(socket, gathered.data(), gathered.size(), MSG_NOSIGNAL) !=
            static_cast<ssize_t>(gathered.size()))
            state.SkipWithError("send");
        sent += gathered.size();
        gathered.clear();
    };
    for (auto _ : state) {
        for (std::int64_t i = 0; i < frames; ++i) {
            gathered.insert(gathered.end(), frame.begin(), frame.end());
            if (gathered.size() >= (64 << 10)) write();
        }
        if (!gathered.empty()) write();
        sink.WaitForBytes(sent);
    }
    ::close(socket);
    ReportSent(state);
}

// About 1 MiB of frames with bodies of the size, as the client's own send writes them.
struct FrameStream {
    std::vector<std::uint8_t> bytes;
    std::uint64_t bodyBytes = 0;
};

FrameStream RecordFrames(std::int64_t bodySize) {
    testsupport::LoopbackSocket listener;
    const auto count = static_cast<std::size_t>(std::max<std::int64_t>(1, (1 << 20) / FrameLength(bodySize)));
    FrameStream stream;
    stream.bodyBytes = count * static_cast<std::uint64_t>(bodySize);
    std::thread recorder([&] {
        const int peer = listener.Accept();
        std::vector<std::uint8_t> buffer(1 << 16);
        const std::size_t total = count * FrameLength(bodySize);
        while (stream.bytes.size() < total) {
            const ssize_t n = ::read(peer, buffer.data(), buffer.size());
            if (n <= 0) break;
            stream.bytes.insert(stream.bytes.end(), buffer.begin(), buffer.begin() + n);
        }
        ::close(peer);
    });
    BenchClient sender(BenchTable());
    sender.Open("127.0.0.1", listener.Port(), 0, 1);
    const std::vector<std::uint8_t> body(static_cast<std::size_t>(bodySize), 0x11);
    for (std::size_t i = 0; i < count; ++i)
        sender.Send(body.data(), static_cast<std::uint32_t>(body.size()), 0x10);
    recorder.join();
    sender.Close();
    return stream;
}

bool WriteAll(int socket, const std::vector<std::uint8_t>& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(socket, bytes.data() + written, bytes.size() - written);
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

void BM_FramedReceive(benchmark::State& state) {
    const FrameStream stream = RecordFrames(state.range(0));
    testsupport::LoopbackSocket listener;
    BenchClient client(BenchTable());
    client.Open("127.0.0.1", listener.Port(), 0, 1);
    const int peer = listener.Accept();
    std::uint64_t expected = 0;
    for (auto _ : state) {
        if (!WriteAll(peer, stream.bytes)) state.SkipWithError("write");
        expected += stream.bodyBytes;
        client.WaitForBodies(expected);
    }
    ::close(peer);
    client.Close();
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(stream.bytes.size()));
}

// The same bytes through a plain loopback socket, read in 64 KiB calls.
void BM_RawReceiveOfTheSameBytes(benchmark::State& state) {
    const FrameStream stream = RecordFrames(state.range(0));
    testsupport::LoopbackSocket listener;
    const int reader = PlainConnect(listener.Port());
    const int peer = listener.Accept();
    std::vector<std::uint8_t> buffer(1 << 16);
    for (auto _ : state) {
        std::thread writer([&] { WriteAll(peer, stream.bytes); });
        std::size_t got = 0;
        while (got < stream.bytes.size()) {
            const ssize_t n = ::recv(reader, buffer.data(), buffer.size(), 0);
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        writer.join();
    }
    ::close(peer);
    ::close(reader);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(stream.bytes.size()));
}

// The same bytes received in 64 KiB calls on one thread and deciphered as they arrive, whole blocks at a
// time (a block cut by a read waits for the next): the work of a receiver without its framing, in series.
void BM_RawReceiveDecipheredInSeries(benchmark::State& state) {
    const FrameStream stream = RecordFrames(state.range(0));
    testsupport::LoopbackSocket listener;
    const int reader = PlainConnect(listener.Port());
    const int peer = listener.Accept();
    devUZI::chrBlowfish cipher;
    cipher.SetKey(kKey);
    std::vector<std::uint8_t> buffer((1 << 16) + 8);
    std::vector<std::uint8_t> plain(buffer.size());
    for (auto _ : state) {
        std::thread writer([&] { WriteAll(peer, stream.bytes); });
        std::size_t got = 0, held = 0;
        while (got < stream.bytes.size()) {
            const ssize_t n = ::recv(reader, buffer.data() + held, 1 << 16, 0);
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
            const std::size_t have = held + static_cast<std::size_t>(n);
            const std::size_t whole = have / 8 * 8;
            cipher.Decrypt(plain.data(), buffer.data(), whole);
            benchmark::DoNotOptimize(plain.data());
            held = have - whole;
            std::memmove(buffer.data(), buffer.data() + whole, held);
        }
        writer.join();
    }
    ::close(peer);
    ::close(reader);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(stream.bytes.size()));
}

void BM_CipherAloneOnTheSameBytes(benchmark::State& state) {
    FrameStream stream = RecordFrames(state.range(0));
    devUZI::chrBlowfish cipher;
    cipher.SetKey(kKey);
    for (auto _ : state) {
        cipher.Decrypt(stream.bytes.data(), stream.bytes.data(), stream.bytes.size());
        benchmark::DoNotOptimize(stream.bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(stream.bytes.size()));
}

#define KQ_FRAME_SIZES Arg(16)->Arg(1024)->Arg(16 << 10)->Arg(1 << 20)
BENCHMARK(BM_FramedSend)->KQ_FRAME_SIZES->UseRealTime();
BENCHMARK(BM_RawSendOfTheSameBytes)->KQ_FRAME_SIZES->UseRealTime();
BENCHMARK(BM_RawSendIn64KiBWrites)->KQ_FRAME_SIZES->UseRealTime();
BENCHMARK(BM_FramedReceive)->KQ_FRAME_SIZES->UseRealTime();
BENCHMARK(BM_RawReceiveOfTheSameBytes)->KQ_FRAME_SIZES->UseRealTime();
BENCHMARK(BM_RawReceiveDecipheredInSeries)->KQ_FRAME_SIZES->UseRealTime();
BENCHMARK(BM_CipherAloneOnTheSameBytes)->KQ_FRAME_SIZES;

}  // namespace
