#include "patch_lib/ListSignature.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

#include "patch_lib/commonUtilFunc.h"
#include "patch_lib/patchMd5.h"

namespace {

// A key file is a few lines; anything longer is no key of ours.
constexpr std::size_t kLongestKeyFile = 4096;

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
    if (pem.size() > kLongestKeyFile) return std::nullopt;
    const std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    if (!bio) return std::nullopt;
    const std::unique_ptr<EVP_PKEY, KeyFree> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519) return std::nullopt;
    ListSignatureKey result;
    std::size_t length = result.key_.size();
    if (EVP_PKEY_get_raw_public_key(key.get(), result.key_.data(), &length) != 1 ||
        length != result.key_.size()) {
        return std::nullopt;
    }
    return result;
}

std::optional<ListSignatureKey> ListSignatureKey::Load(std::u16string_view path) {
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
    return key && context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
           EVP_DigestVerify(context.get(), signature.data(), signature.size(), bytes.data(), bytes.size()) ==
               1;
}

std::u16string SignatureFileOf(std::u16string_view md5List) {
    std::u16string name(md5List);
    name += u".sig";
    return name;
}

bool ReadSignedMd5ListFile(std::u16string_view path, const ListSignatureKey& key,
                           std::vector<std::uint8_t>& digest) {
    // One byte more than a signature has, so a longer file is refused rather than cut.
    const auto signature = ReadFileHead(SignatureFileOf(path), ListSignatureKey::kSignatureBytes + 1);
    auto bytes = ReadWholeFileBytes(path);
    // The digest comes from the very bytes the signature covers.
    return signature && bytes && key.Verifies(*bytes, *signature) &&
           ReadMd5ListBytes(std::move(*bytes), digest);
}
