#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "serial/FieldCodecs.h"
#include "serial/RecordFields.h"
#include "serial/serialbuffer.h"
#include "serial/serializer.h"
#include "tests/support/Bytes.h"

namespace {

using testsupport::B;
using testsupport::Bytes;
using testsupport::Concat;

struct Part {
    std::uint16_t code = 0;
    std::string name;
    template <class Walk>
    bool Fields(Walk& w) {
        return w(code) && w(name);
    }
};

// One field of each kind, with the fewest bytes each can take in the stream.
struct Mixed {
    std::uint8_t u8 = 0;                    // 1
    std::int32_t i32 = 0;                   // 4
    std::u16string text = u"long text";     // 1: an empty text is its count byte alone
    std::vector<std::uint32_t> ids{1, 2};   // 1: an empty list likewise
    Part part;                              // 2 + 1
    std::array<std::int16_t, 3> triple{};   // 6
    std::array<std::uint8_t, 4> counted{};  // 1: its count may be 0
    std::uint32_t first = 0, second = 0;    // 8, through a codec
    std::map<int, int> unknown;             // 0: the walk does not know the type
    template <class Walk>
    bool Fields(Walk& w) {
        return w(u8, "dump") && w(i32) && w(text) && w(ids) && w(part) && w(triple) &&
               w(record::CountedArray(counted)) && w.Codec(WriteU32Pair, ReadU32Pair, first, second) &&
               w(unknown) && w.Text("dump only");
    }
};

TEST(LeastSizeTest, EveryKindOfFieldCountsItsFewestBytes) {
    record::LeastSize size;
    size(Mixed{});
    EXPECT_EQ(size.Total(), 25u);
    EXPECT_EQ(record::LeastElementBytes<Mixed>(), 25u);
    EXPECT_EQ(record::LeastElementBytes<std::uint16_t>(), 2u);
    EXPECT_EQ(record::LeastElementBytes<std::u16string>(), 1u);
}

struct Pair {
    std::uint32_t id = 0;
    std::u16string name;
    template <class Walk>
    bool Fields(Walk& w) {
        return w(id) && w(name);
    }
    bool operator==(const Pair&) const = default;
};

struct PairList {
    std::vector<Pair> pairs;
    template <class Walk>
    bool Fields(Walk& w) {
        return w(pairs);
    }
};

bool Read(const Bytes& bytes, PairList& list, record::ListCounts counts) {
    serialbuffer buffer(bytes.data(), bytes.size());
    serializer in;
    in.BeginRead(buffer);
    record::Reader reader(in, counts);
    return reader(list);
}

TEST(LeastSizeTest, ListCountsHeldToTheLeastSizeFailBeforeAnyElement) {
    const Bytes pair = Concat({B({0, 0, 0, 1}), B({0x80})});  // five bytes, its name empty
    // Three pairs cannot fit in the eleven bytes left, though two would.
    const Bytes overlong = Concat({B({0x83}), pair, pair, B({0})});
    PairList list;

    list.pairs = {Pair{9, u"old"}};
    EXPECT_FALSE(Read(overlong, list, record::ListCounts::LeastSize));
    EXPECT_TRUE(list.pairs.empty());

    // By default a count is held to one byte an element: the pairs before the cut stay.
    EXPECT_FALSE(Read(overlong, list, record::ListCounts::OneByteAnElement));
    EXPECT_EQ(list.pairs, (std::vector{Pair{1, u""}, Pair{1, u""}}));

    // A count that fits, its second pair cut short: the first stays.
    EXPECT_FALSE(Read(Concat({B({0x82}), pair, B({0, 0, 0, 2, 0x81})}), list, record::ListCounts::LeastSize));
    EXPECT_EQ(list.pairs, (std::vector{Pair{1, u""}}));
}

}  // namespace
