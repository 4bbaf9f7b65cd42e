#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// A growable byte stream with a read position. Writes append at the end; reads
// consume from the read position and never rewind.
class serialbuffer {
  public:
    serialbuffer() = default;
    serialbuffer(const void* bytes, std::size_t n);
    explicit serialbuffer(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    bool Write(const void* bytes, std::size_t n) {
        const auto* first = static_cast<const std::uint8_t*>(bytes);
        bytes_.insert(bytes_.end(), first, first + n);
        return true;
    }
    // Copies n bytes out when that many remain; otherwise copies nothing and fails.
    bool Read(void* destination, std::size_t n) {
        if (n > Remaining()) return false;
        if (n != 0) std::memcpy(destination, bytes_.data() + readPosition_, n);
        readPosition_ += static_cast<std::uint32_t>(n);
        return true;
    }

    // Replaces the content (a received body or a file) and restarts reading at 0.
    void Assign(const void* bytes, std::size_t n);
    void Clear();

    std::size_t Remaining() const { return bytes_.size() - readPosition_; }
    std::uint32_t ReadPosition() const { return readPosition_; }
    // Moves the read position back to a position already passed (a failed read undoing itself).
    void RestoreReadPosition(std::uint32_t position) { readPosition_ = position; }

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    const std::uint8_t* Data() const { return bytes_.data(); }
    std::size_t Size() const { return bytes_.size(); }

  private:
    std::vector<std::uint8_t> bytes_;
    std::uint32_t readPosition_ = 0;
};
