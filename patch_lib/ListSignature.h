#pragma once
// The update server's signatures over its MD5 list files, checked against the public key an edition
// ships. Beside each list lies "<name>.sig", a release stamp and its signature:
//
//   offset  size  field
//        0     4  "KQLS"
//        4     1  the set the list belongs to (ListSet)
//        5     3  zero
//        8     4  the release serial, little-endian
//       12    64  the Ed25519 signature of bytes 0 to 11 followed by the MD5 list file's bytes
//
// so a list served for another set, or an older release's list served again, is told apart from the
// current one. The MD5 list file itself keeps its format.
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

// The sets of files whose MD5 lists the server signs.
enum class ListSet : std::uint8_t { kPatch = 1, kInformation = 2, kUpdaterLibrary = 3 };

struct ReleaseStamp {
    ListSet set = ListSet::kPatch;
    std::uint32_t serial = 0;
    bool operator==(const ReleaseStamp&) const = default;
};

inline constexpr std::size_t kReleaseStampBytes = 12;
inline constexpr std::size_t kSignatureFileBytes = kReleaseStampBytes + ListSignatureKey::kSignatureBytes;

// The name of the signature beside an MD5 list: "<name>.sig".
std::u16string SignatureFileOf(std::u16string_view md5List);

// The stamp's 12 bytes, which the signature covers before the list's bytes.
std::vector<std::uint8_t> ReleaseStampBytes(const ReleaseStamp& stamp);
// The stamp at the head of a signature file's bytes; no value for another head or an unknown set.
std::optional<ReleaseStamp> ParseReleaseStamp(std::span<const std::uint8_t> bytes);
// The stamp of a signature file kept on disk (the installed release's); no value when it cannot be read.
std::optional<ReleaseStamp> ReadReleaseStamp(std::u16string_view signatureFile);

enum class SignedListRead {
    kRead,
    kUnreadable,    // a list or signature missing, damaged or not the key's
    kOtherSet,      // signed, but for another set
    kOlderRelease,  // signed for the set, but older than the release installed
};

// The byte sequence of the MD5 list file at path, as ReadMd5ListFile reads it, when "<path>.sig" holds
// the key's signature of a stamp of the set and of the file's bytes, and the stamp's serial is not older
// than the installed one (none installed: any serial). The stamp read is given back.
SignedListRead ReadSignedMd5ListFile(std::u16string_view path, const ListSignatureKey& key, ListSet set,
                                     std::optional<std::uint32_t> installedSerial,
                                     std::vector<std::uint8_t>& digest, ReleaseStamp* stamp = nullptr);
