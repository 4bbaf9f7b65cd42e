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
    explicit serialbuffer(std::vector<std::uint8_t> bytes)
        : storage_(std::move(bytes)), size_(storage_.size()) {}

    bool Write(const void* bytes, std::size_t n) {
        if (storage_.size() - size_ < n) Grow(n);
        if (n != 0) std::memcpy(storage_.data() + size_, bytes, n);
        size_ += n;
        return true;
    }
    // The place of the next n bytes after the content, room made for them; a writer that encodes in place
    // fills it and then takes it into the content with SetSize.
    std::uint8_t* ReserveTail(std::size_t n) {
        if (storage_.size() - size_ < n) Grow(n);
        return storage_.data() + size_;
    }
    std::uint8_t* CapacityEnd() { return storage_.data() + storage_.size(); }
    std::uint8_t* Begin() { return storage_.data(); }
    // The content is the first n bytes, n within the capacity.
    void SetSize(std::size_t n) { size_ = n; }

    // Copies n bytes out when that many remain; otherwise copies nothing and fails.
    bool Read(void* destination, std::size_t n) {
        if (n > Remaining()) return false;
        if (n != 0) std::memcpy(destination, storage_.data() + readPosition_, n);
        readPosition_ += static_cast<std::uint32_t>(n);
        return true;
    }
    // The unread bytes, for a reader that decodes in place; Skip then consumes what it used.
    const std::uint8_t* ReadPointer() const { return storage_.data() + readPosition_; }
    void Skip(std::size_t n) { readPosition_ += static_cast<std::uint32_t>(n); }

    // Replaces the content (a received body or a file) and restarts reading at 0.
    void Assign(const void* bytes, std::size_t n);
    void Clear();

    std::size_t Remaining() const { return size_ - readPosition_; }
    std::uint32_t ReadPosition() const { return readPosition_; }
    // Moves the read position to one within the content: back, a failed read undoing itself, or to where a
    // reader keeping its own position has got.
    void RestoreReadPosition(std::uint32_t position) { readPosition_ = position; }

    // A copy of the content.
    std::vector<std::uint8_t> Bytes() const {
        return {storage_.begin(), storage_.begin() + static_cast<std::ptrdiff_t>(size_)};
    }
    const std::uint8_t* Data() const { return storage_.data(); }
    std::size_t Size() const { return size_; }

  private:
    // Makes room for n more bytes, at least doubling, so appends cost amortised constant time.
    void Grow(std::size_t n);

    // Its size is the capacity; the content is the first size_ bytes.
    std::vector<std::uint8_t> storage_;
    std::size_t size_ = 0;
    std::uint32_t readPosition_ = 0;
};
