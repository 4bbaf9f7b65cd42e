#include "serial/RecordFields.h"

#include <gtest/gtest.h>

#include "tests/support/Bytes.h"

namespace {

using testsupport::Hex;

struct Inner {
    std::uint16_t code = 0x0102;
    std::string name = "ab";
    template <class Walk>
    bool Fields(Walk& w) {
        return w(code, " > code\n") && w(name);
    }
};

// Every kind of field the walk knows, with a count long enough to take two bytes.
struct EveryKind {
    std::int8_t i8 = -1;
    std::uint8_t u8 = 2;
    bool flag = true;
    std::int16_t i16 = -3;
    std::uint16_t u16 = 4;
    std::int32_t i32 = -5;
    std::uint32_t u32 = 6;
    std::int64_t i64 = -7;
    std::uint64_t u64 = 8;
    float f = 1.5f;
    double d = -2.25;
    std::string narrow = std::string(130, 'n');
    std::u16string wide = u"ワイド";
    Inner inner;
    std::vector<Inner> inners{Inner{}, Inner{9, ""}};
    std::vector<std::uint32_t> numbers{1, 2, 3};
    std::array<std::int16_t, 2> pair{-1, 1};
    std::array<std::uint8_t, 3> counted{7, 8, 9};
    template <class Walk>
    bool Fields(Walk& w) {
        return w.Text("dump only") && w(i8) && w(u8) && w(flag) && w(i16) && w(u16) && w(i32) && w(u32) &&
               w(i64) && w(u64) && w(f) && w(d) && w(narrow) && w(wide) && w(inner) && w(inners) &&
               w(numbers) && w(pair) && w(record::CountedArray(counted));
    }
};

// A field written by a codec of its own: its bytes cannot be counted beforehand.
struct WithCodec {
    std::uint32_t before = 1;
    std::uint32_t coded = 0xAABBCCDD;
    template <class Walk>
    bool Fields(Walk& w) {
        return w(before) &&
               w.Codec([](serializer& s, std::uint32_t v) { return s.WriteUInt32(v ^ 0xFFFFFFFF); },
                       [](serializer&, std::uint32_t&) { return true; }, coded);
    }
};

// A run of plain numbers under a shared codec: walked as the numbers themselves.
struct WithNumberRun {
    std::uint8_t before = 1;
    std::int32_t x = -2;
    std::int32_t y = 3;
    double z = 0.5;
    template <class Walk>
    bool Fields(Walk& w) {
        return w(before) && w.Codec(record::NumberRunWriter<std::int32_t, std::int32_t, double>{},
                                    record::NumberRunReader<std::int32_t, std::int32_t, double>{}, x, y, z);
    }
};

struct Empty {
    template <class Walk>
    bool Fields(Walk&) {
        return true;
    }
};

template <class R>
std::vector<std::uint8_t> FieldByField(const R& fields, const std::vector<std::uint8_t>& before) {
    serialbuffer buffer(before.data(), before.size());
    serializer s;
    s.BeginWrite(buffer);
    EXPECT_TRUE(record::Writer(s)(fields));
    s.End();
    return buffer.Bytes();
}

template <class R>
std::vector<std::uint8_t> AtOnce(const R& fields, const std::vector<std::uint8_t>& before) {
    serialbuffer buffer(before.data(), before.size());
    serializer s;
    s.BeginWrite(buffer);
    EXPECT_TRUE(record::WriteFields(s, fields));
    s.End();
    return buffer.Bytes();
}

// Written into room made once for the whole record, the bytes are those written field by field, after
// whatever the buffer already held.
TEST(RecordFields, RoomMadeOnceGivesTheBytesOfFieldByField) {
    const std::vector<std::uint8_t> before{0xEE, 0xEE, 0xEE};
    const EveryKind every;
    const std::vector<std::uint8_t> expected = FieldByField(every, before);
    EXPECT_EQ(AtOnce(every, before), expected);
    EXPECT_EQ(Hex(std::vector<std::uint8_t>(expected.begin(), expected.begin() + 8)),
              testsupport::Packed("EEEEEE FF 02 01 FFFD"));
    EXPECT_EQ(AtOnce(WithCodec{}, {}), FieldByField(WithCodec{}, {}));
    EXPECT_EQ(Hex(AtOnce(WithCodec{}, {})), testsupport::Packed("00000001 55443322"));
    EXPECT_EQ(AtOnce(Empty{}, before), before);
}

// A number run is counted like its numbers, so a record holding one gets its room at once, and it reads
// back through the walk, stopping at the first number cut short.
TEST(RecordFields, NumberRunIsCountedWrittenAndReadAsItsNumbers) {
    record::BasicWriter<record::SizeOut> sizer{record::SizeOut{}};
    ASSERT_TRUE(sizer(WithNumberRun{}));
    EXPECT_EQ(sizer.Output().Total(), 17u);
    const std::vector<std::uint8_t> bytes = AtOnce(WithNumberRun{}, {});
    EXPECT_EQ(bytes, FieldByField(WithNumberRun{}, {}));
    EXPECT_EQ(Hex(bytes), testsupport::Packed("01 FFFFFFFE 00000003 3FE0000000000000"));

    serialbuffer whole(bytes.data(), bytes.size());
    serializer in;
    in.BeginRead(whole);
    WithNumberRun read{9, 9, 9, 9};
    ASSERT_TRUE(record::ReadFields(in, read));
    EXPECT_EQ(read.before, 1);
    EXPECT_EQ(read.x, -2);
    EXPECT_EQ(read.y, 3);
    EXPECT_EQ(read.z, 0.5);

    serialbuffer cut(bytes.data(), bytes.size() - 1);
    in.BeginRead(cut);
    WithNumberRun partial{9, 9, 9, 9};
    EXPECT_FALSE(record::ReadFields(in, partial));
    EXPECT_EQ(partial.y, 3);
    EXPECT_EQ(partial.z, 9);
}

TEST(RecordFields, WithoutABufferNothingIsWritten) {
    serializer s;
    EXPECT_FALSE(record::WriteFields(s, EveryKind{}));
    EXPECT_TRUE(record::WriteFields(s, Empty{}));
}

}  // namespace
