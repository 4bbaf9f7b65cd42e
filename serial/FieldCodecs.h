#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "serial/serializer.h"

// Field codecs shared by the master-data records and the protocol records of
// the same shapes. They know nothing of a record's class: each takes the open
// archive and the fields themselves, handles them in order, stops at the first
// failure and answers true only when every value was written or read. A failed
// read leaves the values read before it in place.

bool WriteI32Triple(serializer& out, std::int32_t first, std::int32_t second, std::int32_t third);
bool ReadI32Triple(serializer& in, std::int32_t& first, std::int32_t& second, std::int32_t& third);

bool WriteU32Triple(serializer& out, std::uint32_t first, std::uint32_t second, std::uint32_t third);
bool ReadU32Triple(serializer& in, std::uint32_t& first, std::uint32_t& second, std::uint32_t& third);

bool WriteU32Pair(serializer& out, std::uint32_t first, std::uint32_t second);
bool ReadU32Pair(serializer& in, std::uint32_t& first, std::uint32_t& second);

bool WriteFourUInt32Fields(serializer& out, std::uint32_t first, std::uint32_t second, std::uint32_t third,
                           std::uint32_t fourth);
bool ReadFourUInt32Fields(serializer& in, std::uint32_t& first, std::uint32_t& second, std::uint32_t& third,
                          std::uint32_t& fourth);

// A 32-bit id followed by a wide name.
bool WriteIdNamePair(serializer& out, std::uint32_t id, const std::u16string& name);
bool ReadIdNamePair(serializer& in, std::uint32_t& id, std::u16string& name);

// A relay header: a 32-bit message id, then a count and that many 32-bit player
// ids. The reader empties the list before reading the count; ids read before a
// failure stay in it.
bool WriteSendPlayerIDListFields(serializer& out, std::uint32_t messageId,
                                 const std::vector<std::uint32_t>& playerIds);
bool ReadSendPlayerIDListFields(serializer& in, std::uint32_t& messageId,
                                std::vector<std::uint32_t>& playerIds);

// A count, then that many wide texts, each appended to the list (which is not
// emptied first); false at the first text that cannot be read.
bool ReadWStringList(serializer& in, std::vector<std::u16string>& list);

// The small vector records.
bool WriteI16Triple(serializer& out, std::int16_t x, std::int16_t y, std::int16_t z);
bool ReadI16Triple(serializer& in, std::int16_t& x, std::int16_t& y, std::int16_t& z);

bool WriteI16Pair(serializer& out, std::int16_t x, std::int16_t y);
bool ReadI16Pair(serializer& in, std::int16_t& x, std::int16_t& y);

bool WriteF64Triple(serializer& out, double x, double y, double z);
bool ReadF64Triple(serializer& in, double& x, double& y, double& z);
