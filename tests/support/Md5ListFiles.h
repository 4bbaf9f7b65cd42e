#pragma once

#include <openssl/evp.h>

#include <string>
#include <string_view>

namespace testsupport {

// The MD5 digest of the bytes as OpenSSL computes it, the reference for the patch library's digests.
inline std::string OpenSslMd5(std::string_view bytes) {
    std::string digest(16, '\0');
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), reinterpret_cast<unsigned char*>(digest.data()), &length,
               EVP_md5(), nullptr);
    return digest;
}

// An MD5 list file of a 16-byte digest: the count 16 in the archive's 7-bit groups (one byte, 0x90), then
// the digest: 17 bytes.
inline std::string Md5ListBytes(std::string_view digest) { return "\x90" + std::string(digest); }

}  // namespace testsupport
