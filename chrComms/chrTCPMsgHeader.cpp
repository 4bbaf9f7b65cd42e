#include "chrComms/chrTCPMsgHeader.h"

#include <bit>
#include <cstring>

namespace devUZI {

namespace {

constexpr std::size_t kWords = chrTCPMsgHeader::kSize / 4;

// The words in their wire order, as one array: it is stored and loaded in one sweep.
void Store(const std::uint32_t (&words)[kWords], std::uint8_t* bytes) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(bytes, words, sizeof words);
        return;
    }
    for (std::size_t w = 0; w < kWords; ++w) {
        for (int i = 0; i < 4; ++i) bytes[w * 4 + i] = static_cast<std::uint8_t>(words[w] >> (8 * i));
    }
}

void Load(const std::uint8_t* bytes, std::uint32_t (&words)[kWords]) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(words, bytes, sizeof words);
        return;
    }
    for (std::size_t w = 0; w < kWords; ++w) {
        words[w] = 0;
        for (int i = 0; i < 4; ++i) words[w] |= std::uint32_t{bytes[w * 4 + i]} << (8 * i);
    }
}

constexpr std::size_t kIdsAt = 7;

}  // namespace

void chrTCPMsgHeader::WriteTo(std::uint8_t* bytes) const {
    std::uint32_t words[kWords] = {head,       scrambleIndex, kind,       reserved,
                                   bodyLength, paddedLength,  messageCode};
    for (std::size_t i = 0; i < kIdWords; ++i) words[kIdsAt + i] = ids[i];
    words[kWords - 1] = tail;
    Store(words, bytes);
}

chrTCPMsgHeader chrTCPMsgHeader::ReadFrom(const std::uint8_t* bytes) {
    std::uint32_t words[kWords];
    Load(bytes, words);
    chrTCPMsgHeader h;
    h.head = words[0];
    h.scrambleIndex = words[1];
    h.kind = words[2];
    h.reserved = words[3];
    h.bodyLength = words[4];
    h.paddedLength = words[5];
    h.messageCode = words[6];
    for (std::size_t i = 0; i < kIdWords; ++i) h.ids[i] = words[kIdsAt + i];
    h.tail = words[kWords - 1];
    return h;
}

}  // namespace devUZI
