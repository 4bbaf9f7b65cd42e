// The text conversions: code page 932 and UTF-8 into UTF-16 and back. Text that decodes strictly must
// encode back to text that decodes to the same characters.
#include <cstdlib>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "platform/text/Cp932.h"
#include "platform/text/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const auto wide = platform::DecodeCp932(bytes)) {
        const auto narrow = platform::EncodeCp932(*wide);
        if (!narrow || platform::DecodeCp932(*narrow) != wide) std::abort();
    }
    static_cast<void>(platform::Cp932ToUtf16(bytes));
    const std::u16string fromUtf8 = platform::Utf8ToUtf16(bytes);
    if (platform::Utf8ToUtf16(platform::Utf16ToUtf8(fromUtf8)) != fromUtf8) std::abort();
    std::u16string units;
    for (std::size_t i = 0; i + 1 < size; i += 2) units += static_cast<char16_t>(data[i] | data[i + 1] << 8);
    static_cast<void>(platform::Utf16ToCp932(units));
    static_cast<void>(platform::Utf16ToUtf8(units));
    return 0;
}

// Texts our converters wrote: kana, kanji, half-width kana and ASCII, in both encodings.
std::vector<std::string> KqFuzzSeeds() {
    const std::u16string text = u"BGM\u97f3\u91cf \u30c6\u30b9\u30c8 \uff76\uff85 #[0 - 16]\r\n";
    return {platform::Utf16ToCp932(text), platform::Utf16ToUtf8(text)};
}
