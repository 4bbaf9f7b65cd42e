#include "chrComms/chrRingBuffer.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>

namespace devUZI {

chrRingBuffer::chrRingBuffer() : data_(kInitialCapacity), lock_(4000) {}

// n is at most the capacity, so one wrap is all there can be.
void chrRingBuffer::Advance(std::int32_t& position, std::int32_t n) const {
    position += n;
    if (position >= capacity_) position -= capacity_;
}

bool chrRingBuffer::Write(const std::uint8_t* bytes, std::int32_t n) {
    std::lock_guard guard(lock_);
    const std::int32_t count = count_.load(std::memory_order_relaxed);
    if (n < 0 || capacity_ - count < n) return false;
    if (n == 0) return true;
    const std::int32_t first = std::min(n, capacity_ - writePosition_);
    std::memcpy(data_.data() + writePosition_, bytes, static_cast<std::size_t>(first));
    std::memcpy(data_.data(), bytes + first, static_cast<std::size_t>(n - first));
    Advance(writePosition_, n);
    count_.store(count + n, std::memory_order_release);
    return true;
}

bool chrRingBuffer::Read(std::uint8_t* destination, std::int32_t n) {
    // A receiver asks for a whole header or body and mostly finds it not there yet.
    if (count_.load(std::memory_order_acquire) < n) return false;
    std::lock_guard guard(lock_);
    const std::int32_t count = count_.load(std::memory_order_relaxed);
    if (n < 0 || count < n) return false;
    if (n == 0) return true;
    const std::int32_t first = std::min(n, capacity_ - readPosition_);
    std::memcpy(destination, data_.data() + readPosition_, static_cast<std::size_t>(first));
    std::memcpy(destination + first, data_.data(), static_cast<std::size_t>(n - first));
    Advance(readPosition_, n);
    count_.store(count - n, std::memory_order_release);
    return true;
}

bool chrRingBuffer::Reserve(std::int32_t size) {
    std::lock_guard guard(lock_);
    if (size < capacity_) return true;
    std::vector<std::uint8_t> grown;
    try {
        grown.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        return false;
    }
    const std::int32_t count = count_.load(std::memory_order_relaxed);
    const std::int32_t first = std::min(count, capacity_ - readPosition_);
    std::memcpy(grown.data(), data_.data() + readPosition_, static_cast<std::size_t>(first));
    std::memcpy(grown.data() + first, data_.data(), static_cast<std::size_t>(count - first));
    data_.swap(grown);
    readPosition_ = 0;
    writePosition_ = count % size;
    capacity_ = size;
    return true;
}

void chrRingBuffer::Clear() {
    std::lock_guard guard(lock_);
    readPosition_ = writePosition_ = 0;
    count_.store(0, std::memory_order_release);
}

std::int32_t chrRingBuffer::Capacity() {
    std::lock_guard guard(lock_);
    return capacity_;
}

}  // namespace devUZI
