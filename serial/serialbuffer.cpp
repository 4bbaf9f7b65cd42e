#include "serial/serialbuffer.h"

#include <cstring>

serialbuffer::serialbuffer(const void* bytes, std::size_t n) { Assign(bytes, n); }

void serialbuffer::Assign(const void* bytes, std::size_t n) {
    const auto* first = static_cast<const std::uint8_t*>(bytes);
    bytes_.assign(first, first + n);
    readPosition_ = 0;
}

void serialbuffer::Clear() {
    bytes_.clear();
    readPosition_ = 0;
}
