// The loopback servers' settings writer fed untrusted settings texts: whatever the base holds, the text it
// gives reads back with the servers' addresses, ports and service name, and the base's other lines kept.
#include <string>
#include <vector>

#include "client/session/ConnectionSettings.h"
#include "fuzz/FuzzTarget.h"
#include "tests/peers/LoopbackServers.h"

namespace {

testpeers::LoopbackServers& Servers() {
    static testpeers::LoopbackServers servers({"fuzz-key", devUZI::chrScrambleTable::Default()});
    return servers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = Servers().Settings(std::string(reinterpret_cast<const char*>(data), size));
    ConnectionSettings settings;
    if (!settings.Parse(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())) __builtin_trap();
    if (settings.loginServerPort != Servers().LoginPort() ||
        settings.infoServerPort != Servers().InfoPort() ||
        std::string(settings.cmsServer.GetText()) != testpeers::kSampleCommsService)
        __builtin_trap();
    return 0;
}

std::vector<std::string> KqFuzzSeeds() {
    const std::string base = "ProtocolKey = abc\nLoginServer = _login._tcp.elsewhere\nLoginServer_Port = 1\n";
    return {base, Servers().Settings(base), "", "=\n= =\nLoginServer_Port\n#LoginServer_Port = 5\n"};
}
