#include "client/protocol/ItemIdentityRecords.h"

std::uint8_t KQ_Material::GetAttribute(std::uint32_t slot) const {
    return slot < _Attribute.size() ? _Attribute[slot] : 255;
}

void KQ_Material::SetAttribute(std::uint32_t slot, std::uint8_t value) {
    if (slot >= _Attribute.size()) _Attribute.resize(static_cast<std::size_t>(slot) + 1, 0);
    _Attribute[slot] = value;
}
