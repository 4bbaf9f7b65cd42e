#pragma once

#include <string>
#include <string_view>

namespace testsupport {

// ASCII text between its two widths, unit for unit (tests use it where the text is plain ASCII).
inline std::string Narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }
inline std::u16string Wide(std::string_view text) { return std::u16string(text.begin(), text.end()); }

}  // namespace testsupport
