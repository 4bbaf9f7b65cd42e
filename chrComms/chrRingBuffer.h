#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

#include "chrThread/chrCrtSection.h"

namespace devUZI {

// Received bytes not yet consumed; grows on request, never shrinks.
class chrRingBuffer {
  public:
    static constexpr std::int32_t kInitialCapacity = 1024;

    chrRingBuffer();
    virtual ~chrRingBuffer() = default;

    // False when fewer than n bytes are free.
    bool Write(const std::uint8_t* bytes, std::int32_t n);
    // False when fewer than n bytes are held.
    bool Read(std::uint8_t* destination, std::int32_t n);
    // Grows to size bytes, keeping the held bytes in order; nothing when size is smaller than
    // the capacity; false when the memory cannot be had.
    bool Reserve(std::int32_t size);
    void Clear();

    std::int32_t Capacity();
    std::int32_t Count() const { return count_.load(std::memory_order_acquire); }

  private:
    void Advance(std::int32_t& position, std::int32_t n) const;

    std::vector<std::uint8_t> data_;
    std::int32_t capacity_ = kInitialCapacity;
    std::int32_t readPosition_ = 0;
    std::int32_t writePosition_ = 0;
    // Written under the lock; read without it too, so that a read of more than is held fails at once.
    std::atomic<std::int32_t> count_{0};
    chrCrtSection lock_;
};

}  // namespace devUZI
