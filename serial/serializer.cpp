#include "serial/serializer.h"

bool serializer::BeginRead(serialbuffer& buffer) {
    mode_ = ModeRead;
    buffer_ = &buffer;
    return Refresh();
}

bool serializer::BeginWrite(serialbuffer& buffer) {
    mode_ = ModeWrite;
    buffer_ = &buffer;
    return Refresh();
}

bool serializer::End() {
    mode_ = ModeNone;
    buffer_ = nullptr;
    base_ = cursor_ = limit_ = nullptr;
    readCursor_ = readEnd_ = nullptr;
    return true;
}

std::size_t serializer::Remaining() const { return buffer_ ? buffer_->Remaining() : 0; }
