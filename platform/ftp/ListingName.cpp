/*
 * Judges a name byte by byte, without decoding it.
 */
#include "platform/ftp/ListingName.h"

#include <algorithm>

namespace platform::ftp {

bool IsPlainListingName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, 0x83 would be negative and count as below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || c == ':' || byte < 0x20 || byte == 0x7F;
    });
}

}  // namespace platform::ftp
