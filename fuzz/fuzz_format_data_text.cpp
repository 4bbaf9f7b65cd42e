// A format text from data (UTF-16LE units) formatted with arguments of every kind the code passes.
#include <cstdint>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "platform/output/Output.h"
#include "platform/text/CheckedFormat.h"

namespace {

std::string Utf16Le(const std::u16string& text) {
    std::string bytes;
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        platform::output::SetSink([](platform::output::Stream, std::string_view) {});
        return true;
    }();
    static_cast<void>(quiet);
    std::u16string format;
    for (std::size_t i = 0; i + 1 < size; i += 2) format += static_cast<char16_t>(data[i] | data[i + 1] << 8);
    static const int marker = 0;
    platform::FormatDataText(format, {42, -7, std::uint64_t(1) << 40, 2.5, u"wide", "narrow", &marker, 3, 4});
    return 0;
}

std::vector<std::string> KqFuzzSeeds() {
    // Texts in the shapes of the string and error tables, fitting and mismatched.
    const std::u16string texts[] = {
        u"%s: %d",     u"%d %d %I64u %.1f %ls %hs %p %*d",
        u"[%-*.*s]",   u"%x %X %o %c %C %%",
        u"%s%s%s%s%s", u"%n %q %I %z %w",
        u"%",          u"%99999999999d",
        u"\u3042%S",   u"%.*f %*.*e %#08x %+ d",
    };
    std::vector<std::string> seeds;
    for (const std::u16string& text : texts) seeds.push_back(Utf16Le(text));
    return seeds;
}
