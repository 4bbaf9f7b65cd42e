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

// Buffers that share bytes without being the same buffer are ciphered after a copy into place.
bool OverlapApart(const std::uint8_t* a, const std::uint8_t* b, std::size_t length) {
    return a != b && a < b + length && b < a + length;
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

// Blocks are independent in this mode, so up to four run side by side: their table look-ups overlap
// instead of each round waiting for the one before it.
template <bool kEncrypt, int kLanes>
void BlowfishCipher::CryptSideBySide(const std::uint8_t* in, std::uint8_t* out) const {
    std::uint32_t l[kLanes], r[kLanes];
    for (int k = 0; k < kLanes; ++k) {
        l[k] = LoadLittle(in + k * kBlock);
        r[k] = LoadLittle(in + k * kBlock + 4);
    }
    for (int step = 0; step < kRounds; step += 2) {
        const std::uint32_t first = kEncrypt ? p_[step] : p_[kRounds + 1 - step];
        const std::uint32_t second = kEncrypt ? p_[step + 1] : p_[kRounds - step];
        for (int k = 0; k < kLanes; ++k) l[k] ^= first;
        for (int k = 0; k < kLanes; ++k) r[k] ^= Round(l[k]) ^ second;
        for (int k = 0; k < kLanes; ++k) l[k] ^= Round(r[k]);
    }
    const std::uint32_t outLeft = kEncrypt ? p_[kRounds + 1] : p_[0];
    const std::uint32_t outRight = kEncrypt ? p_[kRounds] : p_[1];
    for (int k = 0; k < kLanes; ++k) {
        StoreLittle(r[k] ^ outLeft, out + k * kBlock);
        StoreLittle(l[k] ^ outRight, out + k * kBlock + 4);
    }
}

// Four blocks at a time; the one to three left go side by side as they are, with no lanes of padding.
template <bool kEncrypt>
void BlowfishCipher::CryptBlocks(const std::uint8_t* in, std::uint8_t* out, std::size_t length) const {
    constexpr std::size_t kFour = 4 * kBlock;
    std::size_t offset = 0;
    for (; offset + kFour <= length; offset += kFour) CryptSideBySide<kEncrypt, 4>(in + offset, out + offset);
    switch ((length - offset) / kBlock) {
        case 3:
            CryptSideBySide<kEncrypt, 3>(in + offset, out + offset);
            break;
        case 2:
            CryptSideBySide<kEncrypt, 2>(in + offset, out + offset);
            break;
        case 1:
            CryptSideBySide<kEncrypt, 1>(in + offset, out + offset);
            break;
        default:
            break;
    }
}

std::size_t BlowfishCipher::Encrypt(const std::uint8_t* source, std::uint8_t* destination,
                                    std::size_t length) const {
    const std::size_t padded = GetPaddedLength(length);
    if (padded == length && !OverlapApart(source, destination, length)) {
        CryptBlocks<true>(source, destination, padded);
        return padded;
    }
    if (source != destination && length > 0) std::memmove(destination, source, length);
    if (padded > length) std::memset(destination + length, 0, padded - length);
    CryptBlocks<true>(destination, destination, padded);
    return padded;
}

void BlowfishCipher::Decrypt(const std::uint8_t* source, std::uint8_t* destination,
                             std::size_t length) const {
    const std::size_t padded = GetPaddedLength(length);
    if (OverlapApart(source, destination, padded)) {
        std::memmove(destination, source, padded);
        source = destination;
    }
    CryptBlocks<false>(source, destination, padded);
}

}  // namespace devUZI
