// The text settings readers: the configuration reader, the connection settings, the string table and the
// updater's settings file. The first byte picks the reader.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "chrCommon/chrConfig.h"
#include "client/session/ConnectionSettings.h"
#include "fuzz/FuzzTarget.h"
#include "platform/resources/StringTable.h"
#include "tests/support/ShippedFiles.h"
#include "updater_dll/patch_ini.h"

namespace {

// The updater reads its settings from a file: the input goes through one of this process's own, removed
// when the process ends.
struct SettingsFile {
    SettingsFile()
        : path((std::filesystem::temp_directory_path() /
                ("kq-fuzz-patch-" + std::to_string(std::random_device()()) + ".ini"))
                   .string()) {}
    ~SettingsFile() {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    const std::string path;
};

const std::string& SettingsFilePath() {
    static const SettingsFile file;
    return file.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 4) {
        case 0: {
            devUZI::chrConfig config;
            config.Parse(text);
            std::string value;
            std::uint32_t number = 0;
            config.GetString("ProtocolKey", value);
            config.GetNumber("LoginServer_Port", number, 10);
            break;
        }
        case 1: {
            ConnectionSettings settings;
            settings.Parse(data + 1, size - 1);
            break;
        }
        case 3: {
            std::ofstream(SettingsFilePath(), std::ios::binary | std::ios::trunc) << text;
            updater::UpdaterSettings settings;
            settings.ReadUpdaterSettings(SettingsFilePath().c_str());
            break;
        }
        default: {
            platform::StringTable table;
            table.Parse(text);
            for (std::uint32_t id : {0u, 1u, 100u, 0xFFFFFFFFu}) static_cast<void>(table.Find(id));
            break;
        }
    }
    return 0;
}

namespace {

std::string FileText(const std::string& name) {
    std::ifstream in(testsupport::ShippedDataPath(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// The shipped files, written by our settings and string-table writers' hands, and patch.ini texts.
std::vector<std::string> KqFuzzSeeds() {
    const std::string settings = FileText("gameclient.cfg");
    const std::string strings = FileText("stringtable.txt");
    return {
        std::string(1, char(0)) + settings, std::string(1, char(1)) + settings,
        std::string(1, char(2)) + strings.substr(0, 4096),
        // patch.ini as the installer writes it, and one with a caption in the ANSI code page.
        std::string(1, char(3)) +
            "DNS_SERVER_NAME = 192.0.2.53\r\nPATCH_SERVER_QUERYNAME = _ftp._tcp.update.test\r\n"
            "INFO_SERVER_QUERYNAME = _info._tcp.info.test\r\nMAIN_WINDOW_CAPTION = KQ Updater\r\n",
        std::string(1, char(3)) + "MAIN_WINDOW_CAPTION=\x83\x41\x83\x62\x83\x76\x83\x66\x81\x5B\x83\x5E\n"};
}
