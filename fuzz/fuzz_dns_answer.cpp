// DNS answers from an untrusted server, reduced as a query reduces them, for an address and a service.
#include <string>

#include "fuzz/FuzzTarget.h"
#include "platform/dns/DnsQuery.h"
#include "tests/peers/DnsResponder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static_cast<void>(platform::dns::ParseAnswer(data, size, "game.test", platform::dns::kTypeA));
    static_cast<void>(
        platform::dns::ParseAnswer(data, size, "_login._tcp.game.test", platform::dns::kTypeSrv));
    return 0;
}

// Answers the independent responder's encoder wrote: addresses, an alias chain, services, an error.
std::vector<std::string> KqFuzzSeeds() {
    using namespace testpeers;
    const std::vector<std::vector<std::uint8_t>> answers = {
        EncodeResponse(1, "game.test", platform::dns::kTypeA, 0,
                       {ARecord("game.test", "127.0.0.5"), ARecord("game.test", "127.0.0.6")}),
        EncodeResponse(2, "game.test", platform::dns::kTypeA, 0,
                       {CnameRecord("game.test", "real.test"), ARecord("real.test", "10.0.0.1")}),
        EncodeResponse(3, "_login._tcp.game.test", platform::dns::kTypeSrv, 0,
                       {SrvRecord("_login._tcp.game.test", 1, 2, 7000, "login.game.test")}),
        EncodeResponse(4, "game.test", platform::dns::kTypeA, 3, {}),
    };
    std::vector<std::string> seeds;
    for (const auto& answer : answers) seeds.emplace_back(answer.begin(), answer.end());
    return seeds;
}
