/*
 * Holds one Ed25519 key pair, gives out either half as PEM text and signs byte strings with it.
 * Both constructors leave the pair in key_, which the PEM writers and Sign read without changing.
 * No failure is thrown: a PEM write or a signing that OpenSSL reports as failed gives an empty
 * string, so a test tells failure by the length.
 */
#pragma once

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>
#include <string>
#include <string_view>

namespace testsupport {

// An Ed25519 key pair of the test's own, to sign MD5 lists as the update server does.
class ListSigningKey {
  public:
    // The pair of a 32-byte private key, so that what it signed once stays valid in every run.
    explicit ListSigningKey(std::string_view privateKey)
        : key_(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr,
                                            reinterpret_cast<const unsigned char*>(privateKey.data()),
                                            privateKey.size()),
               &EVP_PKEY_free) {}
    // A fresh pair.
    ListSigningKey() {
        const std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
            EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr), &EVP_PKEY_CTX_free);
        // Starts null so that EVP_PKEY_keygen allocates the key itself; it stays null when the
        // context or its setup fails, and key_ is then empty.
        EVP_PKEY* key = nullptr;
        if (context && EVP_PKEY_keygen_init(context.get()) == 1) EVP_PKEY_keygen(context.get(), &key);
        key_.reset(key);
    }

    std::string PrivatePem() const {
        return Pem([&](BIO* bio) {
            // No cipher and no passphrase are given, so the PEM holds the private key unencrypted.
            return PEM_write_bio_PrivateKey(bio, key_.get(), nullptr, nullptr, 0, nullptr, nullptr);
        });
    }
    std::string PublicPem() const {
        return Pem([&](BIO* bio) { return PEM_write_bio_PUBKEY(bio, key_.get()); });
    }
    // The 64-byte signature of the bytes.
    std::string Sign(std::string_view bytes) const {
        const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                              &EVP_MD_CTX_free);
        std::string signature(64, '\0');
        std::size_t length = signature.size();
        // Ed25519 takes no separate digest, hence the null digest argument, and signs the whole
        // message in one call instead of in pieces. length goes in as the room in the buffer, 64.
        if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key_.get()) != 1 ||
            EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                           reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) != 1) {
            return {};
        }
        return signature;
    }

  private:
    template <class Write>
    static std::string Pem(Write write) {
        const std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
        if (!bio || write(bio.get()) != 1) return {};
        char* data = nullptr;
        const long size = BIO_get_mem_data(bio.get(), &data);
        // data points into the BIO's own memory, which has no terminator and is freed on return,
        // so the text is copied out by its size.
        return std::string(data, static_cast<std::size_t>(size));
    }

    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key_{nullptr, &EVP_PKEY_free};
};

}  // namespace testsupport
