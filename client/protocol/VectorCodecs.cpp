/*
 * Chains the serializer's single-value calls into pair and triple codecs, whose writers and
 * readers must keep the same order of components.
 */
#include "client/protocol/VectorCodecs.h"

bool WriteI16Triple(serializer& out, std::int16_t x, std::int16_t y, std::int16_t z) {
    return out.WriteInt16(x) && out.WriteInt16(y) && out.WriteInt16(z);
}

// After a failure at y, x may already hold its new value while z is untouched, so the result must
// be checked before the values are used.
bool ReadI16Triple(serializer& in, std::int16_t& x, std::int16_t& y, std::int16_t& z) {
    return in.ReadInt16(x) && in.ReadInt16(y) && in.ReadInt16(z);
}

bool WriteI16Pair(serializer& out, std::int16_t x, std::int16_t y) {
    return out.WriteInt16(x) && out.WriteInt16(y);
}

bool ReadI16Pair(serializer& in, std::int16_t& x, std::int16_t& y) {
    return in.ReadInt16(x) && in.ReadInt16(y);
}

bool WriteF64Triple(serializer& out, double x, double y, double z) {
    return out.WriteDouble(x) && out.WriteDouble(y) && out.WriteDouble(z);
}

bool ReadF64Triple(serializer& in, double& x, double& y, double& z) {
    return in.ReadDouble(x) && in.ReadDouble(y) && in.ReadDouble(z);
}
