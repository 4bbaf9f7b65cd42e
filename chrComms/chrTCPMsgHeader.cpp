#include "chrComms/chrTCPMsgHeader.h"

namespace devUZI {

namespace {

void Put(std::uint8_t*& at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) *at++ = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t Get(const std::uint8_t*& at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t{*at++} << (8 * i);
    return v;
}

}  // namespace

void chrTCPMsgHeader::WriteTo(std::uint8_t* bytes) const {
    for (std::uint32_t v : {head, scrambleIndex, kind, reserved, bodyLength, paddedLength, messageCode})
        Put(bytes, v);
    for (std::uint32_t id : ids) Put(bytes, id);
    Put(bytes, tail);
}

chrTCPMsgHeader chrTCPMsgHeader::ReadFrom(const std::uint8_t* bytes) {
    chrTCPMsgHeader h;
    for (std::uint32_t* field :
         {&h.head, &h.scrambleIndex, &h.kind, &h.reserved, &h.bodyLength, &h.paddedLength, &h.messageCode}) {
        *field = Get(bytes);
    }
    for (auto& id : h.ids) id = Get(bytes);
    h.tail = Get(bytes);
    return h;
}

}  // namespace devUZI
