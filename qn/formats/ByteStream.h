#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

// Little-endian numbers and short strings in and out of the engine's binary files. The reader is bounded:
// reading past the end yields zeros and marks it failed, so a file's reader checks Ok() once at the end.
class QnByteReader {
  public:
    explicit QnByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool Ok() const { return ok_; }
    size_t Remaining() const { return bytes_.size() - at_; }
    bool AtEnd() const { return at_ == bytes_.size(); }

    uint8_t U8() { return uint8_t(Take(1)); }
    uint16_t U16() { return uint16_t(Take(2)); }
    uint32_t U32() { return uint32_t(Take(4)); }
    int32_t I32() { return int32_t(Take(4)); }
    float F32() { return std::bit_cast<float>(U32()); }
    // A string of a 16-bit length and that many bytes, at most limit long.
    std::string String(size_t limit) {
        const uint16_t length = U16();
        if (length > limit || length > Remaining()) {
            ok_ = false;
            return {};
        }
        std::string text(reinterpret_cast<const char*>(bytes_.data() + at_), length);
        at_ += length;
        return text;
    }
    // False (and failed) when the value read is not a finite number.
    bool FiniteFloat(float& out) {
        out = F32();
        if (!std::isfinite(out)) ok_ = false;
        return ok_;
    }
    template <size_t N>
    bool FiniteFloats(std::array<float, N>& out) {
        for (float& value : out) FiniteFloat(value);
        return ok_;
    }
    // Fails the read when the count cannot be met by the bytes left at bytesEach (guards allocations).
    bool Fits(uint64_t count, size_t bytesEach) {
        if (count * bytesEach > Remaining()) ok_ = false;
        return ok_;
    }
    // How many of count records of at least bytesEach can still follow: the room a reader that keeps the
    // records read before a fault makes for them.
    size_t Fitting(uint64_t count, size_t bytesEach) const {
        return size_t(std::min<uint64_t>(count, Remaining() / std::max<size_t>(bytesEach, 1)));
    }

  private:
    uint64_t Take(size_t n) {
        if (!ok_ || n > Remaining()) {
            ok_ = false;
            return 0;
        }
        uint64_t value = 0;
        for (size_t i = 0; i < n; ++i) value |= uint64_t(bytes_[at_ + i]) << (8 * i);
        at_ += n;
        return value;
    }

    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
    bool ok_ = true;
};

class QnByteWriter {
  public:
    void U8(uint8_t v) { bytes_.push_back(v); }
    void U16(uint16_t v) { Put(v, 2); }
    void U32(uint32_t v) { Put(v, 4); }
    void I32(int32_t v) { Put(uint32_t(v), 4); }
    void F32(float v) { U32(std::bit_cast<uint32_t>(v)); }
    void String(const std::string& text) {
        U16(uint16_t(text.size()));
        bytes_.insert(bytes_.end(), text.begin(), text.end());
    }
    void Raw(std::span<const uint8_t> raw) { bytes_.insert(bytes_.end(), raw.begin(), raw.end()); }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

  private:
    void Put(uint64_t v, size_t n) {
        for (size_t i = 0; i < n; ++i) bytes_.push_back(uint8_t(v >> (8 * i)));
    }
    std::vector<uint8_t> bytes_;
};
