// Any bytes as a file's version resource: reading it either fails or gives a block from which the
// version value comes out bounded, or empty.
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "platform/resources/VersionResource.h"
#include "updater_dll/show_info.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::VersionResource resource;
    if (!resource.Parse(std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
    if (!resource.Query(u"\\VarFileInfo\\Translation")) return 0;
    const updater::VersionBlock block{resource, *resource.FirstTranslation()};
    for (const char16_t* name : {u"FileVersion", u"ProductName", u""}) {
        if (updater::QueryVersionString(block, name).size() > 260) std::abort();
    }
    // What it reads, written again, reads back the same.
    platform::VersionResource again;
    if (!again.Parse(resource.Format()) || again.Format() != resource.Format()) std::abort();
    return 0;
}

std::vector<std::string> KqFuzzSeeds() {
    platform::VersionResource written;
    written.AddTranslation({0x0411, 0x04b0});
    written.SetString({0x0411, 0x04b0}, u"FileVersion", u"1, 0, 1, 2");
    written.SetString({0x0409, 0x04e4}, u"ProductName", u"KQ");
    platform::VersionResource fallback;
    fallback.AddTranslation({0x0411, 0x04b0});
    fallback.SetString({0x0409, 0x04e4}, u"FileVersion", std::u16string(300, u'9'));
    return {written.Format(), fallback.Format(), "translation 0411 04b0\n[041104b0]\nFileVersion=1\r\r\n"};
}
