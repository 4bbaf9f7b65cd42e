#pragma once
// The update server's signatures over its MD5 list files: an Ed25519 signature of the list file's bytes
// beside it as "<name>.sig", checked against the public key an edition ships.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class ListSignatureKey {
  public:
    static constexpr std::size_t kSignatureBytes = 64;

    // The Ed25519 public key of a PEM text; no value when the text holds no such key.
    static std::optional<ListSignatureKey> FromPem(std::string_view pem);
    // The same, read from a file; no value when the file is missing or holds no such key.
    static std::optional<ListSignatureKey> Load(std::u16string_view path);

    // True only for a signature of exactly 64 bytes that the key verifies over the bytes.
    bool Verifies(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> signature) const;

  private:
    std::array<std::uint8_t, 32> key_{};
};

// The name of the signature beside an MD5 list: "<name>.sig".
std::u16string SignatureFileOf(std::u16string_view md5List);

// The byte sequence of the MD5 list file at path, as ReadMd5ListFile reads it, when "<path>.sig" holds
// the key's signature of the file's bytes; false when either file cannot be read or the signature fails.
bool ReadSignedMd5ListFile(std::u16string_view path, const ListSignatureKey& key,
                           std::vector<std::uint8_t>& digest);
