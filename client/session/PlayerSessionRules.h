#pragma once
// The values the player session's receivers and requests share: result codes, item kinds, the kinds of
// an equipment entry.
#include <cstdint>
#include <type_traits>

#include "client/masterdata/kqItemTemplateUtil.h"

namespace session_rules {

// A reply's result code for a request the server carried out.
inline constexpr std::uint16_t kDone = 2;

inline constexpr std::uint32_t kMoneyTemplate = 500000;
inline constexpr std::int32_t kContainerKind = 11;
inline constexpr std::int32_t kVectorContainerKind = 12;
inline constexpr std::int32_t kMoneyKind = 50;
inline constexpr std::int32_t kContainerRecord = 1;
inline constexpr std::int32_t kVectorContainerRecord = 2;

// Equipment entries: what to do, and the target byte of clothes.
inline constexpr std::uint16_t kPutOn = 1;
inline constexpr std::uint16_t kTakeOff = 2;
inline constexpr std::uint16_t kExchange = 3;
inline constexpr std::uint8_t kClothesTarget = 0;
inline constexpr std::uint8_t kNoColour = 255;

// The negation of a count the server sent, modulo 2^n as the counts' own arithmetic wraps (the most
// negative value stays itself instead of overflowing).
template <class T>
constexpr T Negated(T value) {
    using Unsigned = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<Unsigned>(Unsigned{0} - static_cast<Unsigned>(value)));
}

inline std::int32_t KindOf(std::uint32_t templateId) {
    return kqItemTemplateUtil::Instance().ValidKind(templateId);
}
inline std::int32_t KindOf(std::int32_t templateId) { return KindOf(static_cast<std::uint32_t>(templateId)); }
inline std::int32_t RecordTypeOf(std::int32_t templateId) {
    return kqItemTemplateUtil::Instance().RecordType(static_cast<std::uint32_t>(templateId));
}

}  // namespace session_rules
