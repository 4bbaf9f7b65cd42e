#pragma once
// The updater's settings from "patch.ini" beside the program: the DNS server to ask, the service names
// of the update and info servers, and the update dialog's caption.
#include <string>

namespace updater {

struct UpdaterSettings {
    UpdaterSettings();

    // Keys DNS_SERVER_NAME, PATCH_SERVER_QUERYNAME, INFO_SERVER_QUERYNAME and MAIN_WINDOW_CAPTION (read in
    // the ANSI code page). A key that the file does not set keeps the value the record had; false, and
    // nothing changed, when the file has no key at all, cannot be read, or may be written by other users
    // (it chooses the servers the updater trusts).
    bool ReadUpdaterSettings(const char* fileName);

    std::string dnsServerName;
    std::string patchServerQueryName;
    std::string infoServerQueryName;
    std::u16string mainWindowCaption;
};

// The process's settings, the edition's defaults until a file was read.
UpdaterSettings& GetUpdaterSettings();

}  // namespace updater
