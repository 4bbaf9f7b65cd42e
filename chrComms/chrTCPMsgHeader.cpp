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

constexpr std::size_t kIdsAt = 7;

}  // namespace

void chrTCPMsgHeader::WriteTo(std::uint8_t* bytes) const {
    std::uint32_t words[kWords] = {head,       scrambleIndex, kind,       reserved,
                                   bodyLength, paddedLength,  messageCode};
    for (std::size_t i = 0; i < kIdWords; ++i) words[kIdsAt + i] = ids[i];
    words[kWords - 1] = tail;
    Store(words, bytes);
}

// Word by word straight from the bytes into the fields.
void chrTCPMsgHeader::ReadFrom(const std::uint8_t* bytes, std::uint32_t keyWord) {
    const auto word = [&](std::size_t w) {
        const std::uint8_t* b = bytes + 4 * w;
        return (b[0] | b[1] << 8 | b[2] << 16 | std::uint32_t{b[3]} << 24) ^ keyWord;
    };
    head = word(0);
    scrambleIndex = word(1);
    kind = word(2);
    reserved = word(3);
    bodyLength = word(4);
    paddedLength = word(5);
    messageCode = word(6);
    for (std::size_t i = 0; i < kIdWords; ++i) ids[i] = word(kIdsAt + i);
    tail = word(kWords - 1);
}

}  // namespace devUZI
