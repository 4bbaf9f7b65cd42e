#include "client/protocol/LoginRecords.h"

#include <string.h>

#include "chrMisc/chrBlowfish.h"

namespace {

// The 16-bit characters as they lie in memory on the servers' side
// (little-endian), then one 16-bit zero.
std::vector<std::uint8_t> TerminatedUnits(const std::u16string& text) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() * 2 + 2);
    for (char16_t unit : text) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

// The plain password must not linger in freed memory.
struct WipedBytes {
    std::vector<std::uint8_t> bytes;
    ~WipedBytes() { explicit_bzero(bytes.data(), bytes.size()); }
};

}  // namespace

bool LS_SysLoginPacket::SetPassword(const std::u16string& password) {
    if (password.empty() || _account_name.empty()) return false;
    const WipedBytes plain{TerminatedUnits(password)};
    const std::vector<std::uint8_t> key = TerminatedUnits(_account_name);

    devUZI::BlowfishCipher cipher;
    if (!cipher.SetKey(key.data(), key.size())) return false;
    std::vector<std::uint8_t> enciphered(devUZI::BlowfishCipher::GetPaddedLength(plain.bytes.size()), 0);
    cipher.Encrypt(plain.bytes.data(), enciphered.data(), plain.bytes.size());
    _passkey = std::move(enciphered);
    return true;
}
