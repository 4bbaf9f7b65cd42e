#pragma once
// Blowfish in electronic-codebook mode. A block's halves are its two 4-byte words read
// little-endian (the servers read them this way, not in the usual big-endian order).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace devUZI {

class BlowfishCipher {
  public:
    // Starts from the standard initial subkeys and S-boxes.
    BlowfishCipher();

    // The key schedule; only the first 72 key bytes can matter. An empty key is refused
    // and leaves the cipher as it was.
    bool SetKey(const std::uint8_t* key, std::size_t length);

    // Enciphers length bytes into GetPaddedLength(length) bytes of destination, the bytes
    // past length taken as zero; source and destination may be the same buffer (which then
    // needs room for the padded length). Returns the padded length.
    std::size_t Encrypt(const std::uint8_t* source, std::uint8_t* destination, std::size_t length) const;

    // Deciphers every block that starts below length, the last one whole: both buffers must
    // hold the padded length. Source and destination may be the same buffer.
    void Decrypt(const std::uint8_t* source, std::uint8_t* destination, std::size_t length) const;

    static std::size_t GetPaddedLength(std::size_t length) { return (length + 7) & ~std::size_t{7}; }

    void EncryptBlock(std::uint32_t& left, std::uint32_t& right) const;
    void DecryptBlock(std::uint32_t& left, std::uint32_t& right) const;

  private:
    std::uint32_t Round(std::uint32_t x) const;
    template <bool kEncrypt, int kLanes>
    void CryptSideBySide(const std::uint8_t* in, std::uint8_t* out) const;
    // Whole blocks from in to out, which are the same buffer or do not overlap.
    template <bool kEncrypt>
    void CryptBlocks(const std::uint8_t* in, std::uint8_t* out, std::size_t length) const;

    std::array<std::uint32_t, 18> p_;
    std::array<std::array<std::uint32_t, 256>, 4> s_;
};

// Holds one key and enciphers with it. The key schedule is derived once by SetKey and kept,
// which gives the same bytes as deriving it again for every call.
class chrBlowfish {
  public:
    chrBlowfish() = default;
    virtual ~chrBlowfish() = default;

    // The key bytes are the text's bytes without terminator; false for an empty text.
    bool SetKey(std::string_view text);
    bool HasKey() const { return !keyBytes_.empty(); }
    const std::string& GetKeyText() const { return keyText_; }

    // Note the argument order: destination first, the reverse of BlowfishCipher's.
    // Without a key nothing is written and Encrypt returns 0, Decrypt false.
    std::size_t Encrypt(std::uint8_t* destination, const std::uint8_t* source, std::size_t length) const;
    bool Decrypt(std::uint8_t* destination, const std::uint8_t* source, std::size_t length) const;

    static std::size_t GetPaddedLength(std::size_t length) { return BlowfishCipher::GetPaddedLength(length); }

  private:
    std::vector<std::uint8_t> keyBytes_;
    std::string keyText_;
    BlowfishCipher cipher_;
};

}  // namespace devUZI
