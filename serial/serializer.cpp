#include "serial/serializer.h"

#include <algorithm>
#include <cstring>

bool serializer::BeginRead(serialbuffer& buffer) {
    End();
    mode_ = ModeRead;
    buffer_ = &buffer;
    base_ = cursor_ = limit_ = nullptr;
    readBegin_ = buffer.Data();
    readAt_ = readBegin_ + buffer.ReadPosition();
    readEnd_ = readBegin_ + buffer.Size();
    return true;
}

bool serializer::BeginWrite(serialbuffer& buffer) {
    End();
    mode_ = ModeWrite;
    buffer_ = &buffer;
    base_ = cursor_ = limit_ = nullptr;
    readBegin_ = readAt_ = readEnd_ = nullptr;
    return true;
}

bool serializer::End() {
    if (mode_ == ModeRead) buffer_->RestoreReadPosition(static_cast<std::uint32_t>(readAt_ - readBegin_));
    mode_ = ModeNone;
    buffer_ = nullptr;
    base_ = cursor_ = limit_ = nullptr;
    readBegin_ = readAt_ = readEnd_ = nullptr;
    return true;
}

std::size_t serializer::Remaining() const { return Unread(); }

bool serializer::ReadLongCount(std::uint32_t& n) {
    const std::uint8_t* bytes = readAt_;
    const auto available = static_cast<int>(std::min<std::size_t>(Unread(), kMaxCountBytes));
    std::uint32_t value = 0;
    for (int i = 0; i < available; ++i) {
        value |= static_cast<std::uint32_t>(bytes[i] & 0x7F)
                 << (7 * i);  // a fifth group keeps its low 4 bits
        if (bytes[i] & kLastGroup) {
            Consume(static_cast<std::size_t>(i) + 1);
            n = value;
            return true;
        }
    }
    return false;
}

bool serializer::ReadString(std::string& s) {
    std::uint32_t n = 0;
    const std::uint8_t* bytes = ReadSequenceBytes(n, 1);
    if (!bytes) {
        s.clear();
        return false;
    }
    s.assign(reinterpret_cast<const char*>(bytes), n);
    return true;
}

// The units are copied over what s held, so that a string read again and again is not cleared first.
bool serializer::ReadWString(std::u16string& s) {
    std::uint32_t n = 0;
    const std::uint8_t* units = ReadSequenceBytes(n, sizeof(char16_t));
    if (!units) {
        s.clear();
        return false;
    }
    s.resize(n);
    std::memcpy(s.data(), units, n * sizeof(char16_t));
    return true;
}
