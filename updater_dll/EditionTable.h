#pragma once
// The edition constants of the updater library that this folder reads (the test-centre edition).
#include <string_view>

namespace updater {

inline constexpr std::u16string_view kMessageCaption = u"KQTA Updater -TestCenter-";
inline constexpr std::u16string_view kUpdaterLibraryFile = u"KQUPDATER_TC.dll";
// The DNS server that publishes the servers, and the service names of the update and info servers.
inline constexpr std::string_view kDnsServerHost = "ns.kqta-tc.example";
inline constexpr std::string_view kUpdateServerHost = "_ftp._tcp.update.kqta-tc.example";
inline constexpr std::string_view kInfoServerHost = "_info._tcp.info.kqta-tc.example";

}  // namespace updater
