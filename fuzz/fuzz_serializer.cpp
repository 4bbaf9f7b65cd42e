// The archive's reads in the order the input's first bytes choose, over the bytes behind them. A read
// that fails must leave the read position where it was.
#include <cstdlib>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "serial/serializer.h"

namespace {

bool ReadOne(serializer& in, std::uint8_t op) {
    switch (op % 14) {
        case 0: {
            std::int8_t v;
            return in.ReadInt8(v);
        }
        case 1: {
            std::uint8_t v;
            return in.ReadUInt8(v);
        }
        case 2: {
            bool v;
            return in.ReadBool(v);
        }
        case 3: {
            std::int16_t v;
            return in.ReadInt16(v);
        }
        case 4: {
            std::uint16_t v;
            return in.ReadUInt16(v);
        }
        case 5: {
            std::int32_t v;
            return in.ReadInt32(v);
        }
        case 6: {
            std::uint32_t v;
            return in.ReadUInt32(v);
        }
        case 7: {
            std::int64_t v;
            return in.ReadInt64(v);
        }
        case 8: {
            std::uint64_t v;
            return in.ReadUInt64(v);
        }
        case 9: {
            float v;
            return in.ReadFloat(v);
        }
        case 10: {
            double v;
            return in.ReadDouble(v);
        }
        case 11: {
            std::uint32_t v;
            return in.ReadSequenceCount(v, 4);
        }
        case 12: {
            std::string v;
            return in.ReadString(v);
        }
        default: {
            std::u16string v;
            return in.ReadWString(v);
        }
    }
}

}  // namespace

// The first byte counts the reads that follow it as ops; the rest is the archive.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t ops = std::min<std::size_t>(data[0] % 32, size - 1);
    serialbuffer buffer(data + 1 + ops, size - 1 - ops);
    serializer in;
    in.BeginRead(buffer);
    for (std::size_t i = 0; i < ops; ++i) {
        const std::size_t before = in.Remaining();
        if (!ReadOne(in, data[1 + i]) && in.Remaining() != before) std::abort();
    }
    in.End();
    return 0;
}

// Archives our writer produced: each kind of value once, behind the ops that read them back.
std::vector<std::string> KqFuzzSeeds() {
    serialbuffer buffer;
    serializer out;
    out.BeginWrite(buffer);
    out.WriteInt8(-1);
    out.WriteUInt8(2);
    out.WriteBool(true);
    out.WriteInt16(-3);
    out.WriteUInt16(4);
    out.WriteInt32(-5);
    out.WriteUInt32(6);
    out.WriteInt64(-7);
    out.WriteUInt64(8);
    out.WriteFloat(9.5f);
    out.WriteDouble(10.25);
    out.WriteCount(2);
    out.WriteString("text");
    out.WriteWString(u"\u30c6\u30ad\u30b9\u30c8");
    out.End();
    std::string seed(1, char(14));
    for (int op = 0; op < 14; ++op) seed += char(op);
    seed.append(reinterpret_cast<const char*>(buffer.Data()), buffer.Size());
    return {seed, std::string(1, char(3)) + std::string("\x0c\x0c\x0d\x7f\xff\xff\xff\x0f", 8)};
}
