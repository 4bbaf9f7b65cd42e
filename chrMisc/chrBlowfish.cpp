/*
 * Holds one key with its derived schedule and hands buffers to the cipher, swapping the argument
 * order on the way; both directions refuse to run until a key is set.
 */
#include "chrMisc/chrBlowfish.h"

namespace devUZI {

bool chrBlowfish::SetKey(std::string_view text) {
    // Returns before anything is stored, so an earlier key stays in force.
    if (text.empty()) return false;
    keyBytes_.assign(text.begin(), text.end());
    keyText_ = text;
    return cipher_.SetKey(keyBytes_.data(), keyBytes_.size());
}

std::size_t chrBlowfish::Encrypt(std::uint8_t* destination, const std::uint8_t* source,
                                 std::size_t length) const {
    if (!HasKey()) return 0;
    return cipher_.Encrypt(source, destination, length);
}

bool chrBlowfish::Decrypt(std::uint8_t* destination, const std::uint8_t* source, std::size_t length) const {
    if (!HasKey()) return false;
    cipher_.Decrypt(source, destination, length);
    return true;
}

}  // namespace devUZI
