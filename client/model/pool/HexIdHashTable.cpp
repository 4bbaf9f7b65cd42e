#include "client/model/pool/HexIdHashTable.h"

std::u16string HexIdKey(uint64_t id) {
    std::u16string key;
    do {
        key.insert(key.begin(), u"0123456789abcdef"[id & 0xF]);
        id >>= 4;
    } while (id);
    return key;
}
