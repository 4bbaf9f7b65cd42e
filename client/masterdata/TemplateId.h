#pragma once

#include <cstdint>

// A template id is kind x 10000 + the record's position in its kind's file.
// -1 stands for no template: its kind, 429496, has no table.
struct TemplateId {
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;
    static constexpr std::uint32_t kKindDivisor = 10000;

    static constexpr std::uint32_t Kind(std::uint32_t id) { return id / kKindDivisor; }
    static constexpr std::uint32_t Index(std::uint32_t id) { return id % kKindDivisor; }
    static constexpr std::uint32_t Make(std::uint32_t kind, std::uint32_t index) {
        return kind * kKindDivisor + index;
    }
};
