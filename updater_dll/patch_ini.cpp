#include "updater_dll/patch_ini.h"

#include "chrCommon/chrConfig.h"
#include "patch_lib/commonUtilFunc.h"
#include "platform/file/WritableByOthers.h"
#include "updater_dll/EditionTable.h"

namespace updater {

UpdaterSettings::UpdaterSettings()
    : dnsServerName(kDnsServerHost),
      patchServerQueryName(kUpdateServerHost),
      infoServerQueryName(kInfoServerHost),
      mainWindowCaption(kMessageCaption),
      ftpPassword(u"kqta-updater@example.invalid") {}

bool UpdaterSettings::ReadUpdaterSettings(const char* fileName) {
    if (platform::file::IsWritableByOthers(fileName)) return false;
    devUZI::chrConfig config;
    config.Load(fileName);
    if (config.IsEmpty()) return false;
    config.GetString("DNS_SERVER_NAME", dnsServerName);
    config.GetString("PATCH_SERVER_QUERYNAME", patchServerQueryName);
    config.GetString("INFO_SERVER_QUERYNAME", infoServerQueryName);
    if (std::string caption; config.GetString("MAIN_WINDOW_CAPTION", caption))
        WideFromAnsi(caption, mainWindowCaption);
    if (std::string password; config.GetString("FTP_PASSWORD", password)) WideFromAnsi(password, ftpPassword);
    return true;
}

UpdaterSettings& GetUpdaterSettings() {
    static UpdaterSettings settings;
    return settings;
}

}  // namespace updater
