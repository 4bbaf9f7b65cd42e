/*
 * Writes an id's hex digits from the lowest up, backwards from the buffer's end: 0x1F stores f,
 * then 1.
 */
#include "client/model/pool/HexIdHashTable.h"

HexIdKeyText::HexIdKeyText(uint64_t id) {
    do {
        units_[kMaxDigits - ++length_] = u"0123456789abcdef"[id & 0xF];
        id >>= 4;
    } while (id);
}

std::u16string HexIdKey(uint64_t id) {
    const HexIdKeyText key(id);
    return std::u16string(key.Data(), key.Length());
}
