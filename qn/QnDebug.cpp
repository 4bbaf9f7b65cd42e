#include "qn/QnDebug.h"

#include <cstdio>
#include <string>
#include <utility>

#include "platform/text/Utf8.h"

namespace {

std::function<void(std::u16string_view)>& Sink() {
    static std::function<void(std::u16string_view)> sink;
    return sink;
}

}  // namespace

void QnOutputDebugString(const char16_t* text) {
    const std::u16string_view line = text ? std::u16string_view(text) : std::u16string_view();
    if (Sink()) {
        Sink()(line);
        return;
    }
    const std::string utf8 = platform::Utf16ToUtf8(line);
    std::fwrite(utf8.data(), 1, utf8.size(), stderr);
}

void QnSetDebugSink(std::function<void(std::u16string_view)> sink) { Sink() = std::move(sink); }
