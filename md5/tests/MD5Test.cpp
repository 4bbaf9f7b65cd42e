/*
 * Checks MD5 against the RFC 1321 test suite and against OpenSSL's own MD5. The helper Digest runs
 * a message through update in pieces of a chosen size, and Reference gives OpenSSL's answer for
 * the same bytes. The lengths and piece sizes are picked to reach the padding branches and the
 * block boundaries in update. The last test covers calls made out of order and the reuse of an
 * object through init.
 */
#include "md5/MD5.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "tests/support/Bytes.h"
#include "tests/support/OutputCapture.h"

namespace {

using testsupport::Bytes;

std::string LowerHex(const MD5::Digest& digest) {
    std::string hex = testsupport::Hex(Bytes(digest.begin(), digest.end()));
    // The expected digests are in lower case. The cast to unsigned char is needed because
    // std::tolower is undefined for negative values other than EOF.
    for (char& c : hex) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return hex;
}

MD5::Digest Reference(const Bytes& bytes) {
    MD5::Digest digest{};
    unsigned int length = 0;
    // EVP_Digest returns 1 on success. A failure is recorded here, but the test goes on with
    // whatever digest holds.
    EXPECT_EQ(EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr), 1);
    return digest;
}

// The message fed in pieces of the given size (0: at once).
MD5::Digest Digest(const Bytes& message, std::size_t piece) {
    MD5 md5;
    // One more than the size makes a single update carry the whole message, and keeps the step
    // above zero. An empty message makes no update call at all.
    if (piece == 0) piece = message.size() + 1;
    for (std::size_t at = 0; at < message.size(); at += piece) {
        md5.update(message.data() + at, static_cast<std::uint32_t>(std::min(piece, message.size() - at)));
    }
    md5.finalize();
    return *md5.raw_digest();
}

TEST(MD5, TheRfcTestSuiteGivesTheRfcDigests) {
    struct Case {
        std::string_view message;
        const char* digest;
    };
    const Case kSuite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : kSuite) {
        const Bytes message(c.message.begin(), c.message.end());
        // Seven does not divide 64, so in the 80-byte message the tenth piece, bytes 63 to 69,
        // straddles the block boundary.
        for (std::size_t piece : {0, 1, 7}) {
            EXPECT_EQ(LowerHex(Digest(message, piece)), c.digest)
                << '"' << c.message << "\" in pieces of " << piece;
        }
    }
}

// Both padding branches (below 56 bytes in the last block, and from 56 on) and whole blocks, fed at once
// and split across block boundaries, against OpenSSL.
TEST(MD5, LengthsAroundTheBlockAgreeWithOpenSsl) {
    // 55 and 119 leave 55 bytes in the last block and need one byte of padding; 56 and 120 leave
    // 56 and need 64.
    for (std::size_t length : {55, 56, 63, 64, 65, 119, 120, 1024, 1025}) {
        const Bytes message = testsupport::Pattern(length, 7, 11);
        // Pieces of 100 make update do all its work in one call: the second piece finds 36 bytes
        // waiting, completes that block with 28, transforms 64 straight from the input and keeps
        // 8.
        for (std::size_t piece : {0, 1, 63, 64, 100}) {
            EXPECT_EQ(Digest(message, piece), Reference(message))
                << length << " bytes in pieces of " << piece;
        }
    }
}

// A stream read in its pieces: shorter than one, exactly one, and over two with a short last one.
TEST(MD5, StreamsOfAnyLengthAgreeWithOpenSsl) {
    for (std::size_t length : {std::size_t{100}, MD5::kStreamPieceBytes, 2 * MD5::kStreamPieceBytes + 5}) {
        const Bytes message = testsupport::Pattern(length, 3, 17);
        std::FILE* stream = std::tmpfile();
        ASSERT_NE(stream, nullptr);
        ASSERT_EQ(std::fwrite(message.data(), 1, message.size(), stream), message.size());
        // Goes back to the start for reading; C also requires a repositioning or flush between
        // writing a stream and reading it.
        std::rewind(stream);
        MD5 md5;
        // This closes the stream, which also deletes the temporary file, so the test must not
        // close it again.
        md5.updateFromStream(stream);
        md5.finalize();
        EXPECT_EQ(*md5.raw_digest(), Reference(message)) << length << " bytes";
    }
}

TEST(MD5, MisuseSaysSoAndChangesNothing) {
    testsupport::OutputCapture output;
    MD5 md5;
    EXPECT_FALSE(md5.raw_digest().has_value());
    EXPECT_EQ(output.TakeErrors(),
              "MD5::raw_digest:  Can't get digest if you haven't finalized the digest!\n");

    const std::uint8_t abc[] = {'a', 'b', 'c'};
    md5.update(abc, 3);
    md5.finalize();
    const MD5::Digest first = *md5.raw_digest();
    // The proper order of calls writes no message.
    EXPECT_EQ(output.TakeErrors(), "");

    md5.update(abc, 3);
    EXPECT_EQ(output.TakeErrors(), "MD5::update:  Can't update a finalized digest!\n");
    md5.finalize();
    EXPECT_EQ(output.TakeErrors(), "MD5::finalize:  Already finalized this digest!\n");
    // The refused update and finalize left the stored digest as it was.
    EXPECT_EQ(md5.raw_digest(), first);
    EXPECT_EQ(LowerHex(first), "900150983cd24fb0d6963f7d28e17f72");

    md5.init();  // a used object starts again
    // Finalizing straight after init must give the digest of the empty message, with no trace of
    // the earlier bytes.
    md5.finalize();
    EXPECT_EQ(LowerHex(*md5.raw_digest()), "d41d8cd98f00b204e9800998ecf8427e");
}

}  // namespace
