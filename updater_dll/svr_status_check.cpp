#include "updater_dll/svr_status_check.h"

#include <atomic>

#include "chrCommon/chrClock.h"
#include "chrCommon/chrInitialize.h"
#include "chrComms/chrDNSResolver.h"
#include "infosvr_client/InfoServerConnection.h"
#include "patch_lib/SeededRandom.h"
#include "platform/window/WindowMessages.h"
#include "updater_dll/const_str.h"
#include "updater_dll/global_data.h"
#include "updater_dll/patch_ini.h"

namespace updater {

namespace {

constexpr std::uint8_t kWithCom = 1;

// Set on the receive thread after the reply's fields were stored.
std::atomic<bool> statusAnswered{false};

void WaitForAnswer() {
    devUZI::chrClock& clock = devUZI::chrGetClock();
    const std::uint32_t start = clock.NowMs();
    while (!statusAnswered.load(std::memory_order_acquire) && clock.NowMs() - start < kStatusReplyWaitMs)
        clock.SleepMs(kStatusPollMs);
}

}  // namespace

void OnStatusAnswered(std::uint32_t) { statusAnswered.store(true, std::memory_order_release); }

std::int32_t CheckServerStatus(platform::dialog::Dialog* dialog) {
    const UpdaterSettings& settings = GetUpdaterSettings();
    devUZI::chrInitialize(0, kWithCom);
    devUZI::chrDNSResolver resolver;
    devUZI::DnsServiceRecord service;
    devUZI::chrMString address;
    if (!resolver.QueryService(settings.dnsServerName.c_str(), settings.infoServerQueryName.c_str(),
                               service) ||
        !resolver.QueryHostAddress(settings.dnsServerName.c_str(), service.target.GetText(), address)) {
        ShowUpdaterBox(dialog, kServerInfoUnavailable, platform::MB_ICONWARNING);
        devUZI::chrTerminate(kWithCom);
        return -1;
    }
    devUZI::chrTerminate(kWithCom);

    devUZI::chrClock& clock = devUZI::chrGetClock();
    SeededRandom random(clock.NowMs());
    const std::string protocolKey = ShippedInfoProtocolKey();
    for (int attempt = 0; attempt < kStatusAttempts; ++attempt) {
        devUZI::chrInitialize(0, kWithCom);
        InfoServerConnection connection(protocolKey, devUZI::chrScrambleTable::Default(), OnStatusAnswered);
        statusAnswered.store(false);
        if (connection.Open(address.GetText(), service.port, 0, 1)) {
            connection.RequestStatus();
            WaitForAnswer();
            connection.Close();
        }
        devUZI::chrTerminate(kWithCom);
        const std::int32_t status = connection.Answers().statusValue;
        if (status != -1) return status;
        clock.SleepMs(1000 + static_cast<std::uint32_t>(random.Next() % 500));
    }
    return -1;
}

}  // namespace updater
