#pragma once

#include <cstdint>
#include <string>

#include "client/xm/WideKeyHashTable.h"

// The model layer's table from a key text (a model or instance id in hexadecimal, a file name) to a
// value it does not own: the asset library's wide-key table, whose hash is the integer one.
template <class Value>
using HexIdHashTable = WideKeyHashTable<Value*>;

// The id as the tables' key: lower-case hexadecimal digits without leading zeros ("0", "ff").
std::u16string HexIdKey(uint64_t id);
