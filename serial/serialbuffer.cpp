#include "serial/serialbuffer.h"

#include <cstring>

serialbuffer::serialbuffer(const void* bytes, std::size_t n) { Assign(bytes, n); }

bool serialbuffer::Write(const void* bytes, std::size_t n) {
    if (n == 0) return true;
    const auto* first = static_cast<const std::uint8_t*>(bytes);
    bytes_.insert(bytes_.end(), first, first + n);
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
