#include "qn/compress/QnCompress.h"

#include <zlib.h>

#include <utility>

namespace {

// deflate never packs more than about 1032 output bytes into one input byte, so a larger claim is a lie
// that must not cost an allocation.
constexpr uint64_t kMaxRatio = 1032;
constexpr uint64_t kSlack = 64;

bool Inflate(const void* source, uint32_t sourceSize, uint8_t* destination, uint32_t capacity,
             uint32_t& produced) {
    produced = 0;
    if (!source || (capacity > 0 && !destination)) return false;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    stream.next_in = static_cast<Bytef*>(const_cast<void*>(source));
    stream.avail_in = sourceSize;
    // zlib refuses a null output even when there is no room to write, yet an empty array packs into a
    // valid stream that must inflate into nothing.
    uint8_t noRoom = 0;
    stream.next_out = capacity > 0 ? destination : &noRoom;
    stream.avail_out = capacity;
    const int result = inflate(&stream, Z_FINISH);
    produced = static_cast<uint32_t>(stream.total_out);
    inflateEnd(&stream);
    return result == Z_STREAM_END;
}

}  // namespace

void tagQN_COMPRESS::Initialize(int) { buffer_ = {}; }

bool tagQN_COMPRESS::Uncompress(const void* source, uint32_t sourceSize, uint32_t outSize) {
    buffer_ = {};
    if (outSize > static_cast<uint64_t>(sourceSize) * kMaxRatio + kSlack) return false;
    std::vector<uint8_t> out(outSize);
    uint32_t produced = 0;
    if (!Inflate(source, sourceSize, out.data(), outSize, produced) || produced != outSize) return false;
    buffer_ = std::move(out);
    return true;
}

bool tagQN_COMPRESS::Uncompress(const void* source, uint32_t sourceSize, void* destination, uint32_t capacity,
                                uint32_t* produced) {
    uint32_t count = 0;
    const bool ok = Inflate(source, sourceSize, static_cast<uint8_t*>(destination), capacity, count);
    if (produced) *produced = count;
    return ok;
}

bool tagQN_COMPRESS::Compress(const void* source, uint32_t sourceSize, int level) {
    buffer_ = {};
    if (!source && sourceSize > 0) return false;
    uLongf size = compressBound(sourceSize);
    std::vector<uint8_t> out(size);
    if (compress2(out.data(), &size, static_cast<const Bytef*>(source), sourceSize, level) != Z_OK)
        return false;
    out.resize(size);
    buffer_ = std::move(out);
    return true;
}

std::vector<uint8_t> tagQN_COMPRESS::TakeBuffer() { return std::exchange(buffer_, {}); }
