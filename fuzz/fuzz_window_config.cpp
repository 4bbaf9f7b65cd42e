// The window-position file, read from untrusted bytes. Whatever the parse keeps, the written form must
// parse back to the same entries.
#include <cstdlib>
#include <string>

#include "client/gamewindow/WindowConfig.h"
#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WindowConfig first;
    first.Parse({data, size});
    const serialbuffer written = first.Serialise();
    WindowConfig second;
    if (!second.Parse({written.Data(), written.Size()})) std::abort();
    if (second.Entries() != first.Entries()) std::abort();
    return 0;
}

// A file our writer made, and a version-3 file with a duplicate key and a count past its end.
std::vector<std::string> KqFuzzSeeds() {
    WindowConfig config;
    config.StoreEntry(u"wnd_option", {u"", 10, -20, 300, 200, 1, 0});
    config.StoreEntry(u"wnd_radar", {u"", 600, 0, 256, 256, 0, 1});
    const serialbuffer written = config.Serialise();
    const std::string hand(
        "\x82WC\x00\x00\x00\x03\x00\x00\x00\x03"
        "\x81"
        "A\x00"
        "\x00\x01\x00\x02\x00\x03\x00\x04\x00\x00\x00\x01\x00\x00\x00\x00"
        "\x81"
        "A\x00"
        "\x00\x05\x00\x06\x00\x07\x00\x08\x00\x00\x00\x00\x00\x00\x00\x01"
        "\xff\xff\x01",
        11 + 2 * 19 + 3);
    return {std::string(written.Data(), written.Data() + written.Size()), hand};
}
