#include "serial/serialbuffer.h"

#include <algorithm>
#include <cstring>

serialbuffer::serialbuffer(const void* bytes, std::size_t n) { Assign(bytes, n); }

void serialbuffer::Assign(const void* bytes, std::size_t n) {
    const auto* first = static_cast<const std::uint8_t*>(bytes);
    storage_.assign(first, first + n);
    size_ = n;
    readPosition_ = 0;
}

void serialbuffer::Clear() {
    size_ = 0;
    readPosition_ = 0;
}

void serialbuffer::Grow(std::size_t n) {
    constexpr std::size_t kFirstCapacity = 64;
    storage_.resize(std::max({size_ + n, storage_.size() * 2, kFirstCapacity}));
}
