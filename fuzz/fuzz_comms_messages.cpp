// The communication server's notices fed untrusted bodies: the first byte picks the notice, the rest is its
// body. Each is queued, polled and applied; whatever arrives, the connection's own team stays usable.
#include <array>
#include <string>
#include <vector>

#include "client/session/CommsRecords.h"
#include "client/session/CommsServerConnection.h"
#include "fuzz/FuzzTarget.h"

namespace {

constexpr std::array<std::uint32_t, 17> kNotices = {0x8001,  0x8002,  0x8003,  0x8004,  0x8005,  0x8008,
                                                    0x8009,  0x800A,  0x90007, 0x90008, 0x98007, 0xA8000,
                                                    0xA8001, 0xA8002, 0xA8004, 0xA8005, 0xA8006};

struct FuzzedConnection : CommsServerConnection {
    FuzzedConnection() : CommsServerConnection("fuzz-key") {}
    using CommsServerConnection::OnMessage;
};

template <class Record>
std::string Seed(std::uint8_t notice, const Record& record) {
    serialbuffer body;
    record.Serialize(body);
    std::string seed(1, static_cast<char>(notice));
    seed.append(reinterpret_cast<const char*>(body.Data()), body.Size());
    return seed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static FuzzedConnection connection;
    connection.ownPlayerId = 7;
    connection.OnMessage(data + 1, static_cast<std::uint32_t>(size - 1), kNotices[data[0] % kNotices.size()]);
    CommsMessage message;
    while (connection.Poll(message)) {
    }
    volatile std::size_t members =
        connection.ownTeamInfo.MemberList.List.size() + connection.memberStatus.size();
    (void)members;
    return 0;
}

std::vector<std::string> KqFuzzSeeds() {
    std::vector<std::string> seeds;
    CommsLoginNotice login;
    login.value4 = 50;
    seeds.push_back(Seed(0, login));
    seeds.push_back(Seed(3, comms_result()));
    CommsStatusList list;
    list.entries.resize(2);
    seeds.push_back(Seed(7, list));
    CmsResult created;
    created.result = KQ_ResultMsg(28, 2);
    created.teamName = u"Wolves";
    seeds.push_back(Seed(11, created));
    seeds.push_back(Seed(13, created));
    KQ_TeamInfo team;
    team.TeamID = 50;
    team.MemberList.List.resize(3);
    seeds.push_back(Seed(14, team));
    KQ_TeamPlayerInfo member;
    member.LastCreateTime = 2;
    seeds.push_back(Seed(16, member));
    CommsChatLine line;
    line.text = u"hello";
    line.recipients = {1, 2};
    seeds.push_back(Seed(4, line));
    return seeds;
}
