#include "serial/serialbuffer.h"

#include <cstring>

serialbuffer::serialbuffer(const void* bytes, std::size_t n) { Assign(bytes, n); }

bool serialbuffer::Write(const void* bytes, std::size_t n) {
    if (n == 0) return true;
    const std::size_t oldSize = bytes_.size();
    bytes_.resize(oldSize + n);
    std::memcpy(bytes_.data() + oldSize, bytes, n);
    return true;
}

bool serialbuffer::Read(void* destination, std::size_t n) {
    if (n > Remaining()) return false;
    if (n != 0) std::memcpy(destination, bytes_.data() + readPosition_, n);
    readPosition_ += static_cast<std::uint32_t>(n);
    return true;
}

void serialbuffer::Assign(const void* bytes, std::size_t n) {
    const auto* first = static_cast<const std::uint8_t*>(bytes);
    bytes_.assign(first, first + n);
    readPosition_ = 0;
}

void serialbuffer::Clear() {
    bytes_.clear();
    readPosition_ = 0;
}
