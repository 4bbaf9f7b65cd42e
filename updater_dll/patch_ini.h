#pragma once
// The updater's settings from "patch.ini" beside the program: the DNS server to ask, the service names
// of the update and info servers, the update dialog's caption and the password of the anonymous FTP login.
#include <string>

namespace updater {

struct UpdaterSettings {
    UpdaterSettings();

    // Keys DNS_SERVER_NAME, PATCH_SERVER_QUERYNAME, INFO_SERVER_QUERYNAME, MAIN_WINDOW_CAPTION and
    // FTP_PASSWORD (the texts read in the ANSI code page). A key that the file does not set keeps the value
    // the record had; false, and nothing changed, when the file has no key at all, cannot be read, or may be
    // written by other users (it chooses the servers the updater trusts).
    bool ReadUpdaterSettings(const char* fileName);

    std::string dnsServerName;
    std::string patchServerQueryName;
    std::string infoServerQueryName;
    std::u16string mainWindowCaption;
    // An e-mail address, as anonymous FTP asks for.
    std::u16string ftpPassword;
};

// The process's settings, the edition's defaults until a file was read.
UpdaterSettings& GetUpdaterSettings();

}  // namespace updater
