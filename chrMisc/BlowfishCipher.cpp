#include <cstring>

#include "chrMisc/BlowfishTables.h"
#include "chrMisc/chrBlowfish.h"

namespace devUZI {

namespace {

constexpr int kRounds = 16;
constexpr std::size_t kBlock = 8;

std::uint32_t LoadLittle(const std::uint8_t* b) {
    return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
           std::uint32_t{b[3]} << 24;
}

void StoreLittle(std::uint32_t v, std::uint8_t* b) {
    b[0] = static_cast<std::uint8_t>(v);
    b[1] = static_cast<std::uint8_t>(v >> 8);
    b[2] = static_cast<std::uint8_t>(v >> 16);
    b[3] = static_cast<std::uint8_t>(v >> 24);
}

}  // namespace

BlowfishCipher::BlowfishCipher() : p_(blowfish_tables::kInitialP), s_(blowfish_tables::kInitialS) {}

std::uint32_t BlowfishCipher::Round(std::uint32_t x) const {
    return ((s_[0][x >> 24] + s_[1][(x >> 16) & 0xFF]) ^ s_[2][(x >> 8) & 0xFF]) + s_[3][x & 0xFF];
}

void BlowfishCipher::EncryptBlock(std::uint32_t& left, std::uint32_t& right) const {
    std::uint32_t l = left, r = right;
    for (int i = 0; i < kRounds; i += 2) {
        l ^= p_[i];
        r ^= Round(l);
        r ^= p_[i + 1];
        l ^= Round(r);
    }
    left = r ^ p_[kRounds + 1];
    right = l ^ p_[kRounds];
}

void BlowfishCipher::DecryptBlock(std::uint32_t& left, std::uint32_t& right) const {
    std::uint32_t l = left, r = right;
    for (int i = kRounds + 1; i > 1; i -= 2) {
        l ^= p_[i];
        r ^= Round(l);
        r ^= p_[i - 1];
        l ^= Round(r);
    }
    left = r ^ p_[0];
    right = l ^ p_[1];
}

bool BlowfishCipher::SetKey(const std::uint8_t* key, std::size_t length) {
    if (key == nullptr || length == 0) return false;
    p_ = blowfish_tables::kInitialP;
    s_ = blowfish_tables::kInitialS;
    std::size_t k = 0;
    for (auto& subkey : p_) {
        std::uint32_t word = 0;
        for (int i = 0; i < 4; ++i) {
            word = word << 8 | key[k];
            k = (k + 1) % length;
        }
        subkey ^= word;
    }
    std::uint32_t l = 0, r = 0;
    for (std::size_t i = 0; i < p_.size(); i += 2) {
        EncryptBlock(l, r);
        p_[i] = l;
        p_[i + 1] = r;
    }
    for (auto& box : s_) {
        for (std::size_t i = 0; i < box.size(); i += 2) {
            EncryptBlock(l, r);
            box[i] = l;
            box[i + 1] = r;
        }
    }
    return true;
}

std::size_t BlowfishCipher::Encrypt(const std::uint8_t* source, std::uint8_t* destination,
                                    std::size_t length) const {
    const std::size_t padded = GetPaddedLength(length);
    if (source != destination && length > 0) std::memmove(destination, source, length);
    if (padded > length) std::memset(destination + length, 0, padded - length);
    for (std::size_t offset = 0; offset < padded; offset += kBlock) {
        std::uint32_t l = LoadLittle(destination + offset), r = LoadLittle(destination + offset + 4);
        EncryptBlock(l, r);
        StoreLittle(l, destination + offset);
        StoreLittle(r, destination + offset + 4);
    }
    return padded;
}

void BlowfishCipher::Decrypt(const std::uint8_t* source, std::uint8_t* destination,
                             std::size_t length) const {
    for (std::size_t offset = 0; offset < length; offset += kBlock) {
        std::uint32_t l = LoadLittle(source + offset), r = LoadLittle(source + offset + 4);
        DecryptBlock(l, r);
        StoreLittle(l, destination + offset);
        StoreLittle(r, destination + offset + 4);
    }
}

}  // namespace devUZI
