#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// State-block text (".rss" files, or the same text handed in line): statements that set device states, in
// order.
//
//   # a comment runs to the end of the line
//   LIGHTING = TRUE;
//   SRCBLEND = SRCALPHA;           render states by their device name
//   FOGCOLOR = 0xFF8080FF;         numbers: decimal or 0x hexadecimal
//   FOGSTART = 100.0;              float states take a decimal number
//   STAGE1.COLOROP = MODULATE;     texture-stage states of stage 0 to 7
//   STAGE0.COLORARG1 = TEXTURE | COMPLEMENT;
//   SAMPLER0.MAGFILTER = LINEAR;   sampler states of stage 0 to 7
//
// Names and values are matched without regard to case; a value may also be written with its prefix
// ("D3DBLEND_ONE"). Whitespace and line breaks between tokens do not matter. Anything else (an unknown name
// or value, a missing "=" or ";", a stage past 7) makes the whole text unreadable.

enum class QnStateKind : uint8_t { Render, Stage, Sampler };

struct QnStateSetting {
    QnStateKind kind = QnStateKind::Render;
    uint8_t stage = 0;
    uint16_t state = 0;
    // A float state's value is its bits.
    uint32_t value = 0;
    bool operator==(const QnStateSetting&) const = default;
};

std::optional<std::vector<QnStateSetting>> ParseStateBlockText(std::string_view text);
// One statement per line, with names where the state has them; ParseStateBlockText reads it back.
std::string WriteStateBlockText(const std::vector<QnStateSetting>& settings);
