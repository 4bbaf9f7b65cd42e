/*
 * Reads a signed MD5 list: an Ed25519 signature file beside the list holds a release stamp
 * followed by the signature. ReadSignedMd5ListFile loads both files, parses the stamp, verifies
 * the signature over stamp and list, and only then compares set and serial and reads the digest.
 * ListSignatureKey keeps the raw public key and builds the OpenSSL objects anew for each check.
 */
#include "patch_lib/ListSignature.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <algorithm>
#include <iterator>
#include <memory>

#include "patch_lib/commonUtilFunc.h"
#include "patch_lib/patchMd5.h"

namespace {

// A key file is a few lines; anything longer is no key of ours.
constexpr std::size_t kLongestKeyFile = 4096;

constexpr std::uint8_t kStampMagic[4] = {'K', 'Q', 'L', 'S'};

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
struct ContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

}  // namespace

std::optional<ListSignatureKey> ListSignatureKey::FromPem(std::string_view pem) {
    // The limit also keeps the size within the int that BIO_new_mem_buf takes.
    if (pem.size() > kLongestKeyFile) return std::nullopt;
    const std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    if (!bio) return std::nullopt;
    const std::unique_ptr<EVP_PKEY, KeyFree> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    // Other key types are refused, since Verifies rebuilds the key as Ed25519 from its raw bytes.
    if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519) return std::nullopt;
    ListSignatureKey result;
    // Goes in as the room in key_ and comes back as the bytes written; both must agree.
    std::size_t length = result.key_.size();
    if (EVP_PKEY_get_raw_public_key(key.get(), result.key_.data(), &length) != 1 ||
        length != result.key_.size()) {
        return std::nullopt;
    }
    return result;
}

std::optional<ListSignatureKey> ListSignatureKey::Load(std::u16string_view path) {
    // Asking for one byte over the limit lets FromPem see that a file is too long and refuse it,
    // rather than parse a cut one.
    const auto bytes = ReadFileHead(path, kLongestKeyFile + 1);
    if (!bytes) return std::nullopt;
    return FromPem(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

bool ListSignatureKey::Verifies(std::span<const std::uint8_t> bytes,
                                std::span<const std::uint8_t> signature) const {
    if (signature.size() != kSignatureBytes) return false;
    const std::unique_ptr<EVP_PKEY, KeyFree> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key_.data(), key_.size()));
    const std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    // Ed25519 does its own hashing, so no digest is named and the message goes in one call. Only a
    // result of 1 means the signature matches; OpenSSL reports errors with other values.
    return key && context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
           EVP_DigestVerify(context.get(), signature.data(), signature.size(), bytes.data(), bytes.size()) ==
               1;
}

std::u16string SignatureFileOf(std::u16string_view md5List) {
    std::u16string name(md5List);
    name += u".sig";
    return name;
}

// Layout: four magic bytes, the set, three zero bytes, then the serial low byte first, so
// 0x01020304 is stored as 04 03 02 01. ParseReleaseStamp must change along with it.
std::vector<std::uint8_t> ReleaseStampBytes(const ReleaseStamp& stamp) {
    std::vector<std::uint8_t> bytes(std::begin(kStampMagic), std::end(kStampMagic));
    bytes.push_back(static_cast<std::uint8_t>(stamp.set));
    bytes.insert(bytes.end(), 3, 0);
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(stamp.serial >> shift));
    return bytes;
}

std::optional<ReleaseStamp> ParseReleaseStamp(std::span<const std::uint8_t> bytes) {
    // Longer input is accepted and only its front is read, so callers can pass a whole signature
    // file.
    if (bytes.size() < kReleaseStampBytes ||
        !std::equal(std::begin(kStampMagic), std::end(kStampMagic), bytes.begin()))
        return std::nullopt;
    if (bytes[5] != 0 || bytes[6] != 0 || bytes[7] != 0) return std::nullopt;
    const std::uint8_t set = bytes[4];
    // The range is checked before the cast, so no value outside kPatch to kUpdaterLibrary becomes
    // a ListSet.
    if (set < static_cast<std::uint8_t>(ListSet::kPatch) ||
        set > static_cast<std::uint8_t>(ListSet::kUpdaterLibrary))
        return std::nullopt;
    std::uint32_t serial = 0;
    for (int i = 3; i >= 0; --i) serial = serial << 8 | bytes[8 + std::size_t(i)];
    return ReleaseStamp{static_cast<ListSet>(set), serial};
}

// Takes the stamp from the signature file alone, with no key and no list; the signature itself is
// checked in ReadSignedMd5ListFile.
std::optional<ReleaseStamp> ReadReleaseStamp(std::u16string_view signatureFile) {
    const auto bytes = ReadFileHead(signatureFile, kSignatureFileBytes + 1);
    if (!bytes || bytes->size() != kSignatureFileBytes) return std::nullopt;
    return ParseReleaseStamp(*bytes);
}

SignedListRead ReadSignedMd5ListFile(std::u16string_view path, const ListSignatureKey& key, ListSet set,
                                     std::optional<std::uint32_t> installedSerial,
                                     std::vector<std::uint8_t>& digest, ReleaseStamp* stamp) {
    // One byte more than a signature file has, so a longer file is refused rather than cut.
    const auto signature = ReadFileHead(SignatureFileOf(path), kSignatureFileBytes + 1);
    auto list = ReadWholeFileBytes(path);
    if (!signature || !list || signature->size() != kSignatureFileBytes) return SignedListRead::kUnreadable;
    const std::optional<ReleaseStamp> found = ParseReleaseStamp(*signature);
    if (!found) return SignedListRead::kUnreadable;
    // The signature covers the stamp and then the very bytes the digest is read from.
    std::vector<std::uint8_t> covered(signature->begin(), signature->begin() + kReleaseStampBytes);
    // Verifies takes one contiguous run, so stamp and list are joined in a copy.
    covered.insert(covered.end(), list->begin(), list->end());
    if (!key.Verifies(covered, std::span(*signature).subspan(kReleaseStampBytes)))
        return SignedListRead::kUnreadable;
    // Compared after the signature check, so kOtherSet and kOlderRelease are returned only for a
    // stamp that the key has confirmed.
    if (found->set != set) return SignedListRead::kOtherSet;
    // An equal serial passes: with 7 installed, 6 is refused while 7 and 8 go on. Without an
    // installed serial there is no comparison.
    if (installedSerial && found->serial < *installedSerial) return SignedListRead::kOlderRelease;
    std::vector<std::uint8_t> read;
    // Read into a local first, so digest and stamp stay untouched unless the result is kRead.
    if (!ReadMd5ListBytes(std::move(*list), read)) return SignedListRead::kUnreadable;
    digest = std::move(read);
    if (stamp) *stamp = *found;
    return SignedListRead::kRead;
}
