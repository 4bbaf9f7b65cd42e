// Runs the loopback servers until it is interrupted: the connection settings file named on the command
// line is rewritten to point at them (its protocol key kept), the DNS port for the client's KQ_DNS_PORT
// is printed as "KQ_DNS_PORT=<port>", and at the end the requests the servers acted on are listed.
#include <signal.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "chrCommon/chrConfig.h"
#include "tests/peers/LoopbackServers.h"
#include "tests/support/ShippedFiles.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kq_loopback_servers SETTINGS_FILE\n");
        return 2;
    }
    const std::string settingsFile = argv[1];
    std::ostringstream base;
    base << std::ifstream(settingsFile, std::ios::binary).rdbuf();
    devUZI::chrConfig settings;
    std::string key;
    if (!settings.Load(settingsFile.c_str()) || !settings.GetString("ProtocolKey", key)) {
        std::fprintf(stderr, "kq_loopback_servers: %s has no ProtocolKey\n", argv[1]);
        return 1;
    }

    // The servers' threads inherit the mask, so only the wait below takes the signals.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    testpeers::LoopbackServers servers({key, testsupport::ShippedScrambleTable()});
    std::ofstream(settingsFile, std::ios::binary | std::ios::trunc) << servers.Settings(base.str());
    std::printf("KQ_DNS_PORT=%u\n", servers.DnsPort());
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    for (const std::string& event : servers.Events()) std::printf("kq_loopback_servers: %s\n", event.c_str());
    return 0;
}
