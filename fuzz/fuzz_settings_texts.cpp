// The text settings readers: the configuration reader, the connection settings and the string table.
// The first byte picks the reader.
#include <fstream>
#include <iterator>
#include <string>

#include "chrCommon/chrConfig.h"
#include "client/session/ConnectionSettings.h"
#include "fuzz/FuzzTarget.h"
#include "platform/resources/StringTable.h"
#include "tests/support/ShippedFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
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

// The shipped files, written by our settings and string-table writers' hands.
std::vector<std::string> KqFuzzSeeds() {
    const std::string settings = FileText("gameclient.cfg");
    const std::string strings = FileText("stringtable.txt");
    return {std::string(1, char(0)) + settings, std::string(1, char(1)) + settings,
            std::string(1, char(2)) + strings.substr(0, 4096)};
}
