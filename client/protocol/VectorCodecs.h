#pragma once

#include <cstdint>

#include "serial/serializer.h"

// Field codecs of the small vector records; each handles its values in order,
// stops at the first failure and answers true only when all were handled.
bool WriteI16Triple(serializer& out, std::int16_t x, std::int16_t y, std::int16_t z);
bool ReadI16Triple(serializer& in, std::int16_t& x, std::int16_t& y, std::int16_t& z);

bool WriteI16Pair(serializer& out, std::int16_t x, std::int16_t y);
bool ReadI16Pair(serializer& in, std::int16_t& x, std::int16_t& y);

bool WriteF64Triple(serializer& out, double x, double y, double z);
bool ReadF64Triple(serializer& in, double& x, double& y, double& z);
