// Datagrams from the chat server, untrusted, into the chat transport's receive operation. The first byte
// chooses whether the client has sent its login first (so that login and heartbeat results are taken);
// the rest is a run of datagrams, each behind its length in two little-endian bytes. Whatever arrives,
// the state takes only its listed values and the user handler sees only checked data packets of 40 to
// 1239 bytes.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "client/comms/cmh/cmhUdpClient.h"
#include "fuzz/FuzzTarget.h"
#include "platform/output/Output.h"
#include "tests/peers/ChatServerPeer.h"
#include "tests/support/ShippedFiles.h"

namespace {

class FuzzedClient : public CmhUdpClient {
  public:
    FuzzedClient() : CmhUdpClient(50, testsupport::ShippedScrambleTable()) {}
    ~FuzzedClient() override { Disconnect(); }

    void Feed(const std::uint8_t* bytes, std::int32_t length) { OnReceive(bytes, {}, length, 0); }

  protected:
    void OnRecvUserData(const CmhRecvDataBase& record) override {
        if (record.length < kCmhHeaderSize || record.length >= kCmhPacketRoom ||
            record.GetKind() != CMH_DATA || record.GetVersion() != kCmhVersion)
            std::abort();
    }
};

bool IsListedState(std::int32_t state) {
    switch (state) {
        case CmhUdpClient::STATE_INITIAL:
        case CmhUdpClient::STATE_CONNECTED:
        case CmhUdpClient::STATE_LOGIN:
        case CmhUdpClient::CONNECTING:
        case CmhUdpClient::STATE_UNREACHABLE:
        case CmhUdpClient::STATE_RESEND_ERROR:
        case CmhUdpClient::STATE_SEND_STOPPED:
        case CmhUdpClient::STATE_VERSION_ERROR:
            return true;
        default:
            return false;
    }
}

void Frame(std::string& seed, const std::vector<std::uint8_t>& datagram) {
    seed += static_cast<char>(datagram.size() & 0xFF);
    seed += static_cast<char>(datagram.size() >> 8);
    seed.append(datagram.begin(), datagram.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        platform::output::SetSink([](platform::output::Stream, std::string_view) {});
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    FuzzedClient client;
    if (data[0] & 1) client.SendLogin();
    for (std::size_t at = 1; at + 2 <= size;) {
        const std::size_t length = std::size_t{data[at]} | std::size_t{data[at + 1]} << 8;
        at += 2;
        const std::size_t taken = std::min(length, size - at);
        client.Feed(data + at, static_cast<std::int32_t>(taken));
        at += taken;
        if (!IsListedState(client.GetState())) std::abort();
    }
    return 0;
}

// A session as the peer's encoder writes it: the login result, a heartbeat result with the first key,
// data packets (one repeated, one of the longest payload), a packet of another version and a short one.
std::vector<std::string> KqFuzzSeeds() {
    const auto& table = *testsupport::ShippedScrambleTable();
    testpeers::ChatPacket login;
    login.kind = CMH_LOGIN;
    login.dataKey = 0x12345678;
    login.sessionId = 5;
    login.scrambleIndex = 0x0101;
    testpeers::ChatPacket heartbeat = login;
    heartbeat.kind = CMH_HEARTBEAT;
    heartbeat.scrambleIndex = 0x0202;
    testpeers::ChatPacket chat = login;
    chat.kind = CMH_DATA;
    chat.sendSlot = 2;
    chat.userCode = 3;
    chat.payload = {'h', 'e', 'l', 'l', 'o'};
    chat.scrambleIndex = 0x0303;
    testpeers::ChatPacket longest = chat;
    longest.sendCount = 1;
    longest.payload.assign(1199, 0x61);
    testpeers::ChatPacket other = chat;
    other.version = 0x10002000;

    std::string session(1, '\x01');
    for (const auto* packet : {&login, &heartbeat, &chat, &chat, &longest})
        Frame(session, testpeers::EncodeChatPacket(*packet, table));
    std::string unconnected(1, '\x00');
    Frame(unconnected, testpeers::EncodeChatPacket(chat, table));
    Frame(unconnected, std::vector<std::uint8_t>(12, 0));
    Frame(unconnected, {});
    std::string wrongVersion(1, '\x01');
    Frame(wrongVersion, testpeers::EncodeChatPacket(other, table));
    return {session, unconnected, wrongVersion};
}
