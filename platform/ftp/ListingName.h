#pragma once
// Names that a server's listing offers, checked before one becomes a file name.
#include <string_view>

namespace platform::ftp {

// One name that stays inside the folder it is written to: not empty, not "." or "..", no "/", "\" or
// ":", no control byte.
bool IsPlainListingName(std::string_view name);

}  // namespace platform::ftp
