// The signatures over the MD5 lists: the key and the check alone, then whole runs against the FTP peer
// signing its lists with a test key.
#include "patch_lib/ListSignature.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ListPaths.h"
#include "tests/support/ListSigningKey.h"
#include "tests/support/Md5ListFiles.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::ListPath;
using testsupport::ListSigningKey;
using testsupport::Md5ListBytes;
using testsupport::OpenSslMd5;
using testsupport::TempFolder;

TEST(ListSignatureKey, OnlyAnEd25519PublicKeyIsAKey) {
    const ListSigningKey signer;
    EXPECT_TRUE(ListSignatureKey::FromPem(signer.PublicPem()));
    EXPECT_FALSE(ListSignatureKey::FromPem(signer.PrivatePem()));
    EXPECT_FALSE(ListSignatureKey::FromPem("-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n"));
    EXPECT_FALSE(ListSignatureKey::FromPem(""));
    // An X25519 key has the same length but is no signing key.
    const std::string x25519 =
        "-----BEGIN PUBLIC KEY-----\nMCowBQYDK2VuAyEAhSDwCYkwp1R0i33ctD73Wg2/Og0mOBr066SpjqqbTmo=\n"
        "-----END PUBLIC KEY-----\n";
    EXPECT_FALSE(ListSignatureKey::FromPem(x25519));
    TempFolder folder;
    folder.Write("key.pem", signer.PublicPem());
    EXPECT_TRUE(ListSignatureKey::Load(ListPath(folder / "key.pem")));
    EXPECT_FALSE(ListSignatureKey::Load(ListPath(folder / "none.pem")));
}

TEST(ListSignatureKey, ASignedMd5ListReadsOnlyWithItsOwnWholeSignature) {
    const ListSigningKey signer, other;
    const auto key = ListSignatureKey::FromPem(signer.PublicPem());
    ASSERT_TRUE(key);
    const std::string list = Md5ListBytes(OpenSslMd5("contents"));
    const std::string good = signer.Sign(list);
    std::string flipped = good;
    flipped[10] ^= 0x01;
    struct Case {
        const char* name;
        const char* signature;  // nullptr: no signature file
        std::string bytes;
        bool reads;
    };
    const Case kCases[] = {
        {"its signature", "", good, true},
        {"no signature file", nullptr, {}, false},
        {"another key's signature", "", other.Sign(list), false},
        {"one bit changed", "", flipped, false},
        {"a byte short", "", good.substr(0, 63), false},
        {"a byte more", "", good + "x", false},
        {"empty", "", {}, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        folder.Write("u.md5", list);
        if (c.signature) folder.Write("u.md5.sig", c.bytes);
        std::vector<std::uint8_t> digest;
        EXPECT_EQ(ReadSignedMd5ListFile(ListPath(folder / "u.md5"), *key, digest), c.reads);
        if (c.reads) EXPECT_EQ(std::string(digest.begin(), digest.end()), OpenSslMd5("contents"));
    }
    // The signature covers the list's bytes: a list changed after signing fails.
    TempFolder folder;
    folder.Write("u.md5", Md5ListBytes(OpenSslMd5("other contents")));
    folder.Write("u.md5.sig", good);
    std::vector<std::uint8_t> digest;
    EXPECT_FALSE(ReadSignedMd5ListFile(ListPath(folder / "u.md5"), *key, digest));
}

}  // namespace
