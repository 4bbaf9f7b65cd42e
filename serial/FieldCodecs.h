#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "serial/RecordFields.h"
#include "serial/serializer.h"

// Field codecs shared by the master-data records and the protocol records of
// the same shapes. They know nothing of a record's class: each takes the open
// archive and the fields themselves, handles them in order, stops at the first
// failure and answers true only when every value was written or read. A failed
// read leaves the values read before it in place.

inline constexpr record::NumberRunWriter<std::int32_t, std::int32_t, std::int32_t> WriteI32Triple{};
inline constexpr record::NumberRunReader<std::int32_t, std::int32_t, std::int32_t> ReadI32Triple{};

inline constexpr record::NumberRunWriter<std::uint32_t, std::uint32_t, std::uint32_t> WriteU32Triple{};
inline constexpr record::NumberRunReader<std::uint32_t, std::uint32_t, std::uint32_t> ReadU32Triple{};

inline constexpr record::NumberRunWriter<std::uint32_t, std::uint32_t> WriteU32Pair{};
inline constexpr record::NumberRunReader<std::uint32_t, std::uint32_t> ReadU32Pair{};

inline constexpr record::NumberRunWriter<std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t>
    WriteFourUInt32Fields{};
inline constexpr record::NumberRunReader<std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t>
    ReadFourUInt32Fields{};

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
inline constexpr record::NumberRunWriter<std::int16_t, std::int16_t, std::int16_t> WriteI16Triple{};
inline constexpr record::NumberRunReader<std::int16_t, std::int16_t, std::int16_t> ReadI16Triple{};

inline constexpr record::NumberRunWriter<std::int16_t, std::int16_t> WriteI16Pair{};
inline constexpr record::NumberRunReader<std::int16_t, std::int16_t> ReadI16Pair{};

inline constexpr record::NumberRunWriter<double, double, double> WriteF64Triple{};
inline constexpr record::NumberRunReader<double, double, double> ReadF64Triple{};
