#include "chrCommon/chrMString.h"

#include <cstdio>
#include <cstring>

#include "platform/text/Cp932.h"
#include "platform/text/NarrowFormat.h"

namespace devUZI {

chrMString::chrMString(const char* text) {
    if (text && *text) AssignBytes(std::int32_t(std::strlen(text)), text);
}

chrMString::chrMString(const chrMString& other) : chrMString(other.buffer_.get()) {}

chrMString& chrMString::operator=(const chrMString& other) {
    if (buffer_ == other.buffer_) return *this;
    AssignBytes(other.GetLength(), other.buffer_.get());
    return *this;
}

std::int32_t chrMString::GetLength() const { return buffer_ ? std::int32_t(std::strlen(buffer_.get())) : 0; }

void chrMString::Assign(const char* text) { AssignBytes(text ? std::int32_t(std::strlen(text)) : 0, text); }

void chrMString::AssignBytes(std::int32_t length, const char* text) {
    if (length <= 0 || !text) return;
    if (capacity_ < length) {
        buffer_ = std::make_unique<char[]>(std::size_t(length) + 1);
        capacity_ = length;
    }
    std::memmove(buffer_.get(), text, std::size_t(length));
    buffer_[length] = '\0';
}

void chrMString::AppendBytes(std::int32_t length, const char* text) {
    if (length <= 0 || !text) return;
    const std::int32_t oldLength = GetLength();
    const std::int32_t newLength = oldLength + length;
    if (newLength > capacity_) {
        auto grown = std::make_unique<char[]>(std::size_t(newLength) + 1);
        if (oldLength > 0) std::memcpy(grown.get(), buffer_.get(), std::size_t(oldLength));
        // The text may be this string's own: copy it before the old buffer goes.
        std::memcpy(grown.get() + oldLength, text, std::size_t(length));
        grown[newLength] = '\0';
        buffer_ = std::move(grown);
        capacity_ = newLength;
        return;
    }
    std::memmove(buffer_.get() + oldLength, text, std::size_t(length));
    buffer_[newLength] = '\0';
}

chrMString& chrMString::operator+=(const char* text) {
    if (text) AppendBytes(std::int32_t(std::strlen(text)), text);
    return *this;
}

chrMString& chrMString::operator+=(char byte) {
    AppendBytes(1, &byte);
    return *this;
}

chrMString& chrMString::operator+=(const chrMString& other) {
    AppendBytes(other.GetLength(), other.buffer_.get());
    return *this;
}

void chrMString::Clear() {
    if (!IsEmpty()) FreeBuffer();
}

void chrMString::FreeBuffer() {
    buffer_.reset();
    capacity_ = 0;
}

void chrMString::SetCapacity(std::int32_t n) {
    if (n <= 0) return FreeBuffer();
    auto replaced = std::make_unique<char[]>(std::size_t(n) + 1);
    if (buffer_) std::strncpy(replaced.get(), buffer_.get(), std::size_t(n));
    replaced[n] = '\0';
    buffer_ = std::move(replaced);
    capacity_ = n;
}

char* chrMString::EnsureCapacity(std::int32_t n) {
    if (capacity_ < n) {
        const std::int32_t length = GetLength();
        SetCapacity(n > length ? n : length);
    }
    return buffer_.get();
}

void chrMString::EraseChars(std::int32_t start, std::int32_t count) {
    if (!buffer_) return;
    char* text = buffer_.get();
    const std::int32_t length = GetLength();
    const std::int32_t first = start > 0 ? start : 0;
    if (first >= length) return;
    std::int32_t stop = first;
    for (std::int32_t stepped = 0; stop < length && (count < 0 || stepped < count); ++stepped) {
        stop += platform::IsCp932LeadByte(static_cast<unsigned char>(text[stop])) ? 2 : 1;
    }
    // A lead byte as the very last byte steps past the end.
    if (stop > length) stop = length;
    if (stop == first) return;
    if (stop == length) {
        text[first] = '\0';
        return;
    }
    std::memmove(text + first, text + stop, std::size_t(length - stop) + 1);
}

std::int32_t chrMString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::int32_t written = FormatArgs(format, args);
    va_end(args);
    return written;
}

std::int32_t chrMString::FormatArgs(const char* format, va_list args) {
    // Sized by a measuring pass, then written bounded: the result always fits its buffer.
    va_list measure;
    va_copy(measure, args);
    const int needed = platform::NarrowVFormat(nullptr, 0, format, measure);
    va_end(measure);
    if (needed < 0) return -1;
    if (needed == 0 && !buffer_) return 0;
    // Formatted apart first: an argument may point into this string's own text, which a write in place
    // would overwrite while it is still being read. A buffer that is large enough stays in use.
    auto formatted = std::make_unique<char[]>(std::size_t(needed) + 1);
    va_list write;
    va_copy(write, args);
    const int written = platform::NarrowVFormat(formatted.get(), std::size_t(needed) + 1, format, write);
    va_end(write);
    if (needed > capacity_) {
        buffer_ = std::move(formatted);
        capacity_ = needed;
    } else {
        std::memcpy(buffer_.get(), formatted.get(), std::size_t(needed) + 1);
    }
    return written;
}

}  // namespace devUZI
