/*
 * Checks the random generator against the standard library's Mersenne Twister, and the compressor
 * by packing and unpacking a fixed pattern. Unpacking is tried in both forms, into a buffer the
 * object holds and into one the caller supplies. Damaged streams and wrong sizes must be reported
 * as failures, with marker bytes showing that nothing was written past the room given.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "qn/compress/QnCompress.h"
#include "qn/random/QnRandom.h"
#include "qn/time/QnClock.h"

namespace {

TEST(QnRandom, TheDefaultSeedGivesTheKnownSequence) {
    tagQN_RANDOM random;
    random.Srand(5489);
    EXPECT_EQ(random.Next(), 3499211612u);
    uint32_t value = 0;
    // Starts at 2 because the first value was drawn above; the loop ends on the 10,000th, which
    // the C++ standard gives for std::mt19937 with this seed.
    for (int i = 2; i <= 10000; ++i) value = random.Next();
    EXPECT_EQ(value, 4123659995u);
}

TEST(QnRandom, GenerateFillsTheVisibleBlockInSequence) {
    tagQN_RANDOM random;
    random.Srand(20261221);
    std::mt19937 reference(20261221);
    // The second block shows that a refill carries on the sequence instead of starting it again.
    for (int block = 0; block < 2; ++block) {
        random.Generate();
        EXPECT_EQ(random.index, 0);
        for (uint32_t value : random.values) ASSERT_EQ(value, reference());
    }
}

TEST(QnRandom, FirstUseSeedsWithTheTickAndUnitValuesStayBelowOne) {
    // The clock counts 10,000 units to a tick, so this is tick 1234, the seed expected below. The
    // clock has to be in place before the first Next, which does the seeding.
    QnManualClock clock(10000ull * 1234);
    QnScopedClock scoped(clock);
    tagQN_RANDOM random;
    EXPECT_FALSE(random.IsSeeded());
    EXPECT_EQ(random.Next(), std::mt19937(1234)());
    EXPECT_TRUE(random.IsSeeded());
    for (int i = 0; i < 2000; ++i) {
        const double unit = random.NextUnit();
        ASSERT_GE(unit, 0.0);
        ASSERT_LT(unit, 1.0);
    }
}

std::vector<uint8_t> Sample() {
    std::vector<uint8_t> bytes;
    // The cast keeps the low 8 bits: i = 8 gives 56 ^ 1 = 57.
    for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<uint8_t>((i * 7) ^ (i >> 3)));
    return bytes;
}

std::vector<uint8_t> Deflated(const std::vector<uint8_t>& plain) {
    tagQN_COMPRESS packer;
    // EXPECT, not ASSERT: a fatal assertion cannot be used in a function that returns a value.
    EXPECT_TRUE(packer.Compress(plain.data(), static_cast<uint32_t>(plain.size())));
    return packer.TakeBuffer();
}

TEST(QnCompress, RoundTripInBothForms) {
    const std::vector<uint8_t> plain = Sample();
    const std::vector<uint8_t> packed = Deflated(plain);

    tagQN_COMPRESS held;
    ASSERT_TRUE(held.Uncompress(packed.data(), static_cast<uint32_t>(packed.size()), 5000));
    EXPECT_EQ(std::vector<uint8_t>(held.GetBuffer(), held.GetBuffer() + held.GetSize()), plain);
    // Taking the buffer empties the object, so the comparison through GetBuffer has to come first.
    EXPECT_EQ(held.TakeBuffer(), plain);
    EXPECT_EQ(held.GetSize(), 0u);

    // 1,000 bytes more than needed, filled with a marker: the byte just after the output must
    // still hold it.
    std::vector<uint8_t> out(6000, 0xEE);
    uint32_t produced = 0;
    ASSERT_TRUE(
        held.Uncompress(packed.data(), static_cast<uint32_t>(packed.size()), out.data(), 6000, &produced));
    EXPECT_EQ(produced, 5000u);
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 5000), plain);
    EXPECT_EQ(out[5000], 0xEE);

    // An empty array still packs into a stream, which inflates into nothing.
    const std::vector<uint8_t> empty = Deflated({});
    ASSERT_FALSE(empty.empty());
    EXPECT_TRUE(held.Uncompress(empty.data(), static_cast<uint32_t>(empty.size()), 0));
    EXPECT_EQ(held.GetSize(), 0u);
    // A non-zero start shows that the call really writes the 0. With no room claimed, a null
    // output pointer is accepted.
    produced = 99;
    EXPECT_TRUE(held.Uncompress(empty.data(), static_cast<uint32_t>(empty.size()), nullptr, 0, &produced));
    EXPECT_EQ(produced, 0u);
}

TEST(QnCompress, BadInputIsAFailureNeverAnOverrun) {
    const std::vector<uint8_t> plain = Sample();
    const std::vector<uint8_t> packed = Deflated(plain);
    std::vector<uint8_t> corrupt = packed;
    corrupt[corrupt.size() / 2] ^= 0xFF;
    corrupt[corrupt.size() / 2 + 1] ^= 0x55;
    const std::vector<uint8_t> truncated(packed.begin(),
                                         packed.begin() + static_cast<long>(packed.size() / 2));
    const std::vector<uint8_t> garbage = {'n', 'o', 't', ' ', 'z', 'l', 'i', 'b'};

    struct Case {
        const char* what;
        // References, so the vectors above must outlive the table.
        const std::vector<uint8_t>& input;
        uint32_t outSize;
    } cases[] = {
        {"corrupt", corrupt, 5000},
        {"truncated", truncated, 5000},
        {"not a stream", garbage, 16},
        {"room too small", packed, 4999},
        {"stream shorter than claimed", packed, 5001},
        {"a claim no stream can make", garbage, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        tagQN_COMPRESS held;
        EXPECT_FALSE(held.Uncompress(c.input.data(), static_cast<uint32_t>(c.input.size()), c.outSize))
            << c.what;
        EXPECT_EQ(held.GetSize(), 0u) << c.what;
        // Leaves out the huge claim, for which no real buffer can be set up here; c.outSize + 16
        // would also wrap round in 32 bits.
        if (c.outSize > 6000) continue;
        std::vector<uint8_t> room(c.outSize + 16, 0xEE);
        // For this form the size is only an upper limit, and 5,001 bytes of room would rightly
        // succeed with a 5,000-byte result. That case therefore passes 4,999 to be too small.
        EXPECT_FALSE(held.Uncompress(c.input.data(), static_cast<uint32_t>(c.input.size()), room.data(),
                                     c.outSize == 5001 ? 4999 : c.outSize))
            << c.what;
        // The 16 spare bytes keep this index inside the vector.
        EXPECT_EQ(room[c.outSize], 0xEE) << c.what;
    }
}

}  // namespace
