#pragma once

#include <string>
#include <string_view>

// UTF-16 to and from UTF-8, the encoding of this platform's terminals, file names and libraries.
namespace platform {

// A lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
// A malformed sequence (bad lead, missing continuation, overlong form, surrogate, beyond U+10FFFF)
// becomes U+FFFD, one per offending byte run.
std::u16string Utf8ToUtf16(std::string_view text);

}  // namespace platform
