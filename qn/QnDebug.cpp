/*
 * Writes a UTF-16 text to the error stream as UTF-8; a null text counts as empty.
 */
#include "qn/QnDebug.h"

#include <string_view>

#include "platform/output/Output.h"
#include "platform/text/Utf8.h"

void QnOutputDebugString(const char16_t* text) {
    const std::u16string_view line = text ? std::u16string_view(text) : std::u16string_view();
    platform::output::Write(platform::output::Stream::Err, platform::Utf16ToUtf8(line));
}
