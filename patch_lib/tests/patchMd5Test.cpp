/*
 * Compares HashFileMd5 with OpenSSL's digest of the same bytes, and checks how an MD5 list file, a
 * count followed by the digest, is read and matched against a file. The fixture writes each input
 * into a temporary folder and hands back its path, so a test can create a file and pass it on in
 * one expression. Failed input must give false, whether the file is missing, cut short or carries
 * a malformed count.
 */
#include "patch_lib/patchMd5.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>

#include "tests/support/Bytes.h"
#include "tests/support/ListPaths.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::B;
using testsupport::Bytes;
using testsupport::Concat;

// The independent reference for the tests; a failed digest call is recorded as a test failure.
Bytes OpenSslMd5(const Bytes& bytes) {
    Bytes digest(16);
    unsigned int length = 0;
    EXPECT_EQ(EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr), 1);
    return digest;
}

class Md5Files : public ::testing::Test {
  protected:
    std::u16string Write(const std::string& name, const Bytes& bytes) const {
        folder_.Write(name, std::string(bytes.begin(), bytes.end()));
        return Path(name);
    }
    std::u16string Path(const std::string& name) const {
        return testsupport::ListPath(folder_.Path() / name);
    }

    testsupport::TempFolder folder_;
};

TEST_F(Md5Files, HashFileMd5AgreesWithOpenSsl) {
    // MD5 works on 64-byte blocks and its padding needs nine bytes, so 55 still fits one block and
    // 56 needs a second. The other lengths test empty input, exact multiples and their neighbours.
    for (std::size_t length : {0, 1, 55, 56, 63, 64, 1023, 1024, 1025, 3000}) {
        const Bytes contents = testsupport::Pattern(length, 9, 13);
        std::vector<std::uint8_t> digest;
        ASSERT_TRUE(HashFileMd5(Write("f" + std::to_string(length), contents), digest)) << length;
        EXPECT_EQ(digest, OpenSslMd5(contents)) << length;
    }
    // Filled beforehand to show that a failed hash leaves the caller's digest untouched.
    std::vector<std::uint8_t> digest{1, 2, 3};
    EXPECT_FALSE(HashFileMd5(Path("missing"), digest));
    EXPECT_FALSE(HashFileMd5(testsupport::ListPath(folder_.Path()), digest));  // a folder
    EXPECT_EQ(digest, B({1, 2, 3}));
}

TEST_F(Md5Files, ListFilesReadAsTheirByteSequence) {
    const Bytes digest = testsupport::Pattern(16);
    struct Case {
        const char* what;
        Bytes file;
        bool reads;
        std::size_t length;
    };
    const Case kCases[] = {
        {"count 16 and 16 bytes", Concat({B({0x90}), digest}), true, 16},
        {"count 0 alone", B({0x80}), true, 0},
        {"bytes after the digest", Concat({B({0x90}), digest, B({0xAA, 0xBB})}), true, 16},
        {"a byte short", Concat({B({0x90}), Bytes(digest.begin(), digest.end() - 1)}), false, 0},
        {"count 2^32 - 1", Concat({B({0x7F, 0x7F, 0x7F, 0x7F, 0x8F}), digest}), false, 0},
        {"count never ended", B({0x10, 0x10, 0x10, 0x10, 0x10, 0x90}), false, 0},
        {"count longer than it needs", Concat({B({0x10, 0x80}), digest}), false, 0},
        {"empty file", {}, false, 0},
    };
    for (const Case& c : kCases) {
        // Starts with one byte in it, so the count 0 case also shows that a successful read
        // replaces the old content.
        std::vector<std::uint8_t> read{9};
        EXPECT_EQ(ReadMd5ListFile(Write("list.md5", c.file), read), c.reads) << c.what;
        if (c.reads) {
            EXPECT_EQ(read.size(), c.length) << c.what;
            if (c.length == 16) {
                EXPECT_EQ(read, digest) << c.what;
            }
        }
    }
    std::vector<std::uint8_t> read;
    EXPECT_FALSE(ReadMd5ListFile(Path("missing.md5"), read));
}

TEST_F(Md5Files, TheDigestCheckPassesOnlyForTheListedDigest) {
    const Bytes contents = testsupport::Pattern(100);
    const std::u16string file = Write("patch.lst", contents);
    EXPECT_TRUE(FileMatchesMd5ListFile(file, Write("right.md5", Concat({B({0x90}), OpenSslMd5(contents)}))));
    Bytes other = OpenSslMd5(contents);
    // Flips a single bit in the last byte, so a comparison that stopped early would wrongly pass.
    other[15] ^= 1;
    EXPECT_FALSE(FileMatchesMd5ListFile(file, Write("wrong.md5", Concat({B({0x90}), other}))));
    EXPECT_FALSE(FileMatchesMd5ListFile(file, Write("empty.md5", B({0x80}))));  // fails by length
    EXPECT_FALSE(FileMatchesMd5ListFile(file, Path("missing.md5")));
    EXPECT_FALSE(FileMatchesMd5ListFile(Path("missing.lst"),
                                        Write("right2.md5", Concat({B({0x90}), OpenSslMd5(contents)}))));
}

}  // namespace
