// The signatures over the MD5 lists: the key and the check alone, then whole runs against the FTP peer
// signing its lists with a test key.
#include "patch_lib/ListSignature.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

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

// A refusal is a result that tests false. The private half of the same pair is refused, as are a
// broken body and an empty text.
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

// A stamp written by hand from the layout: the patch set, serial 0x107.
const std::string kPatchStamp("KQLS\x01\0\0\0\x07\x01\0\0", 12);
// The length is given because a plain C string would end at the first zero byte. Only the set
// differs from the patch stamp, 2 in place of 1.
const std::string kInformationStamp("KQLS\x02\0\0\0\x07\x01\0\0", 12);

// The layout is 12 bytes: four of tag, then the set and the serial, each four bytes with the
// lowest first, so 0x107 is written 07 01 00 00. Comparing with bytes spelled out by hand catches
// an error that writer and reader share.
TEST(ReleaseStamp, TheWriterAndTheReaderAgreeWithTheLayout) {
    const std::vector<std::uint8_t> written = ReleaseStampBytes({ListSet::kPatch, 0x107});
    EXPECT_EQ(std::string(written.begin(), written.end()), kPatchStamp);
    const auto bytes = [](const std::string& text) {
        return std::vector<std::uint8_t>(text.begin(), text.end());
    };
    EXPECT_EQ(ParseReleaseStamp(bytes(kPatchStamp)), (ReleaseStamp{ListSet::kPatch, 0x107}));
    // Set 3 is accepted where 4 is refused below, and the serial may use its full 32 bits.
    EXPECT_EQ(ParseReleaseStamp(bytes(std::string("KQLS\x03\0\0\0\xff\xff\xff\xff", 12))),
              (ReleaseStamp{ListSet::kUpdaterLibrary, 0xFFFFFFFFu}));
    // One thing is wrong in each: the tag, set 0, set 4, a set of 0x10001 whose low byte alone
    // would pass, and a stamp one byte short.
    for (const std::string& wrong :
         {std::string("KQLX\x01\0\0\0\x07\x01\0\0", 12), std::string("KQLS\x00\0\0\0\x07\x01\0\0", 12),
          std::string("KQLS\x04\0\0\0\x07\x01\0\0", 12), std::string("KQLS\x01\0\x01\0\x07\x01\0\0", 12),
          std::string("KQLS\x01\0\0\0\x07\x01\0", 11)}) {
        EXPECT_FALSE(ParseReleaseStamp(bytes(wrong))) << testing::PrintToString(wrong);
    }
}

TEST(ListSignatureKey, ASignedMd5ListReadsOnlyWithItsOwnWholeSignatureForItsSetAndARelease) {
    const ListSigningKey signer, other;
    const auto key = ListSignatureKey::FromPem(signer.PublicPem());
    ASSERT_TRUE(key);
    const std::string list = Md5ListBytes(OpenSslMd5("contents"));
    // The signature is taken over stamp and list together, but the file holds only stamp and
    // signature: 12 + 64 = 76 bytes, which is why 75 is a byte short.
    const std::string good = kPatchStamp + signer.Sign(kPatchStamp + list);
    std::string flipped = good;
    // Index 20 lies past the 12 stamp bytes, so the stamp stays readable and the signature alone
    // is wrong.
    flipped[20] ^= 0x01;
    std::string laterSerial = good;
    // Index 8 is the serial's lowest byte: 0x107 becomes 0x108, still a well-formed stamp that
    // only the signature can expose.
    laterSerial[8] = 0x08;
    struct Case {
        const char* name;
        const char* signature;  // nullptr: no signature file
        std::string bytes;
        std::optional<std::uint32_t> installed;
        SignedListRead read;
    };
    // Against the signed serial 0x107, an installed 0x106 or 0x107 lets the list be read, while
    // 0x108 makes it an older release. The information-set case carries a valid signature, so it
    // is told apart as kOtherSet and does not fall under kUnreadable.
    const Case kCases[] = {
        {"its signature, nothing installed", "", good, std::nullopt, SignedListRead::kRead},
        {"its signature over an older release", "", good, 0x106, SignedListRead::kRead},
        {"its signature over the same release", "", good, 0x107, SignedListRead::kRead},
        {"its signature under a newer release", "", good, 0x108, SignedListRead::kOlderRelease},
        {"signed for the information set", "", kInformationStamp + signer.Sign(kInformationStamp + list),
         std::nullopt, SignedListRead::kOtherSet},
        {"the serial changed after signing", "", laterSerial, std::nullopt, SignedListRead::kUnreadable},
        {"no signature file", nullptr, {}, std::nullopt, SignedListRead::kUnreadable},
        {"another key's signature", "", kPatchStamp + other.Sign(kPatchStamp + list), std::nullopt,
         SignedListRead::kUnreadable},
        {"a signature of the list alone", "", signer.Sign(list), std::nullopt, SignedListRead::kUnreadable},
        {"one bit changed", "", flipped, std::nullopt, SignedListRead::kUnreadable},
        {"a byte short", "", good.substr(0, 75), std::nullopt, SignedListRead::kUnreadable},
        {"a byte more", "", good + "x", std::nullopt, SignedListRead::kUnreadable},
        {"empty", "", {}, std::nullopt, SignedListRead::kUnreadable},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        folder.Write("u.md5", list);
        // Only whether the pointer is null counts here; the contents come from bytes, so the empty
        // case still writes a file.
        if (c.signature) folder.Write("u.md5.sig", c.bytes);
        std::vector<std::uint8_t> digest;
        ReleaseStamp stamp;
        EXPECT_EQ(ReadSignedMd5ListFile(ListPath(folder / "u.md5"), *key, ListSet::kPatch, c.installed,
                                        digest, &stamp),
                  c.read);
        if (c.read == SignedListRead::kRead) {
            EXPECT_EQ(std::string(digest.begin(), digest.end()), OpenSslMd5("contents"));
            EXPECT_EQ(stamp, (ReleaseStamp{ListSet::kPatch, 0x107}));
        } else {
            // A list that is refused must not hand out its digest.
            EXPECT_TRUE(digest.empty());
        }
    }
    // The signature covers the list's bytes: a list changed after signing fails.
    TempFolder folder;
    folder.Write("u.md5", Md5ListBytes(OpenSslMd5("other contents")));
    folder.Write("u.md5.sig", good);
    std::vector<std::uint8_t> digest;
    EXPECT_EQ(ReadSignedMd5ListFile(ListPath(folder / "u.md5"), *key, ListSet::kPatch, std::nullopt, digest),
              SignedListRead::kUnreadable);
    // The stamp of a kept signature file reads alone; a file of another length does not.
    folder.Write("kept.sig", good);
    EXPECT_EQ(ReadReleaseStamp(ListPath(folder / "kept.sig")), (ReleaseStamp{ListSet::kPatch, 0x107}));
    // Twelve bytes hold the whole stamp, yet without the signature after them the file is refused.
    folder.Write("kept.sig", good.substr(0, 12));
    EXPECT_FALSE(ReadReleaseStamp(ListPath(folder / "kept.sig")));
}

}  // namespace
