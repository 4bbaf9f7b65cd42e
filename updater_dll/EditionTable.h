#pragma once
// The edition constants that the updater library and the start program share, in the order both keep
// them, and the library's own edition constants. A library built with KQ_NORMAL_EDITION defined is the
// normal edition; without it, the test-centre edition.
#include <string_view>

namespace updater {

struct EditionTable {
    std::u16string_view productTitle;
    std::u16string_view startProgramFile;
    std::u16string_view mutexName;
    std::u16string_view updaterLibraryFile;
    std::string_view entryPointName;
    std::u16string_view messageCaption;
    // The DNS server that publishes the servers, and the service names of the update and info servers.
    std::string_view dnsServerHost;
    std::string_view updateServerHost;
    std::string_view selfUpdateFolderName;
    // Empty where the edition has no entry.
    std::string_view infoServerHost;
};

struct UpdaterEdition {
    EditionTable table;
    std::u16string_view selfUpdateListName;
    // The folder on the update server under which all update files lie.
    std::u16string_view editionServerFolder;
    std::u16string_view supportPageAddress;
};

inline constexpr UpdaterEdition kTestCentreEdition{
    {u"KQTA -TestCenter-", u"KQTA_TC", u"KQTA_TC", u"libKQUPDATER_TC.so", "GetObjects",
     u"KQTA Updater -TestCenter-", "ns.kqta-tc.example", "_ftp._tcp.update.kqta-tc.example",
     "KQTA_Updater_TC", "_info._tcp.info.kqta-tc.example"},
    u"KQUPDATER_TC_DLL.md5",
    u"KQTA_Updater_TC\\",
    u"https://support.kqta-tc.example/"};

inline constexpr UpdaterEdition kNormalEdition{
    {u"KQTA", u"KQTA", u"KQTA", u"libKQUPDATER.so", "GetObjects", u"KQTA Updater", "ns.kqta.example",
     "_ftp._tcp.update.kqta.example", "KQTA_Updater", ""},
    u"KQUPDATER_DLL.md5",
    u"KQTA_Updater\\",
    u"https://support.kqta.example/"};

#ifdef KQ_NORMAL_EDITION
inline constexpr const UpdaterEdition& kEdition = kNormalEdition;
#else
inline constexpr const UpdaterEdition& kEdition = kTestCentreEdition;
#endif

inline constexpr std::u16string_view kProductTitle = kEdition.table.productTitle;
inline constexpr std::u16string_view kStartProgramFile = kEdition.table.startProgramFile;
inline constexpr std::u16string_view kUpdaterLibraryFile = kEdition.table.updaterLibraryFile;
inline constexpr std::u16string_view kMessageCaption = kEdition.table.messageCaption;
inline constexpr std::string_view kDnsServerHost = kEdition.table.dnsServerHost;
inline constexpr std::string_view kUpdateServerHost = kEdition.table.updateServerHost;
inline constexpr std::string_view kInfoServerHost = kEdition.table.infoServerHost;
inline constexpr std::u16string_view kSupportPageAddress = kEdition.supportPageAddress;

// The programs that the updater starts and reads the versions of, beside the start program.
inline constexpr std::u16string_view kLauncherFile = u"Lodestar";
inline constexpr std::u16string_view kClientFile = u"KQClient";

}  // namespace updater
