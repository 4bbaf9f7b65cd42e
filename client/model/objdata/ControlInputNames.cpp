/*
 * Holds the tables that give each key, mouse button and pad button its name and hardware value,
 * and converts between names, codes and live input. A code is the device shifted left by 16 with
 * the table index in the low half, so the order of the entries is part of every stored code. The
 * enabled mark limits CodeOfEnabledName and DetectPressedInput, but neither CodeOfName nor the
 * polling of actions already bound.
 */
#include "client/model/objdata/ControlInput.h"

#include <cstddef>
#include <string_view>

#include "qn/QnGlobal.h"
#include "qn/input/QnInput.h"

// The three name tables. Three key names occur twice ("\", "KEYPAD *", "CAPS LOCK"); a lookup by name
// keeps the last match.
const std::array<ControlInput::InputName, ControlInput::kKeyCount> ControlInput::KeyNameTable{{
    {0, 0x01, u"ESCAPE"},
    {1, 0x02, u"1"},
    {1, 0x03, u"2"},
    {1, 0x04, u"3"},
    {1, 0x05, u"4"},
    {1, 0x06, u"5"},
    {1, 0x07, u"6"},
    {1, 0x08, u"7"},
    {1, 0x09, u"8"},
    {1, 0x0A, u"9"},
    {1, 0x0B, u"0"},
    {1, 0x0C, u"-"},
    {1, 0x0D, u"="},
    {0, 0x0E, u"BACKSPACE"},
    {1, 0x0F, u"TAB"},
    {1, 0x10, u"Q"},
    {1, 0x11, u"W"},
    {1, 0x12, u"E"},
    {1, 0x13, u"R"},
    {1, 0x14, u"T"},
    {1, 0x15, u"Y"},
    {1, 0x16, u"U"},
    {1, 0x17, u"I"},
    {1, 0x18, u"O"},
    {1, 0x19, u"P"},
    {1, 0x1A, u"["},
    {1, 0x1B, u"]"},
    {1, 0x1C, u"RETURN"},
    {1, 0x1D, u"LEFT CONTROL"},
    {1, 0x1E, u"A"},
    {1, 0x1F, u"S"},
    {1, 0x20, u"D"},
    {1, 0x21, u"F"},
    {1, 0x22, u"G"},
    {1, 0x23, u"H"},
    {1, 0x24, u"J"},
    {1, 0x25, u"K"},
    {1, 0x26, u"L"},
    {1, 0x27, u";"},
    {1, 0x28, u"'"},
    {1, 0x29, u"`"},
    {1, 0x2A, u"LEFT SHIFT"},
    {1, 0x2B, u"\\"},
    {1, 0x2C, u"Z"},
    {1, 0x2D, u"X"},
    {1, 0x2E, u"C"},
    {1, 0x2F, u"V"},
    {1, 0x30, u"B"},
    {1, 0x31, u"N"},
    {1, 0x32, u"M"},
    {1, 0x33, u","},
    {1, 0x34, u"."},
    {1, 0x35, u"/"},
    {1, 0x36, u"RIGHT SHIFT"},
    {1, 0x37, u"KEYPAD *"},
    {1, 0x39, u"SPACE"},
    {1, 0x3A, u"CAPS LOCK"},
    {1, 0x3B, u"F1"},
    {1, 0x3C, u"F2"},
    {1, 0x3D, u"F3"},
    {1, 0x3E, u"F4"},
    {1, 0x3F, u"F5"},
    {1, 0x40, u"F6"},
    {1, 0x41, u"F7"},
    {1, 0x42, u"F8"},
    {1, 0x43, u"F9"},
    {1, 0x44, u"F10"},
    {1, 0x47, u"KEYPAD 7"},
    {1, 0x48, u"KEYPAD 8"},
    {1, 0x49, u"KEYPAD 9"},
    {1, 0x4B, u"KEYPAD 4"},
    {1, 0x4C, u"KEYPAD 5"},
    {1, 0x4D, u"KEYPAD 6"},
    {1, 0x4F, u"KEYPAD 1"},
    {1, 0x50, u"KEYPAD 2"},
    {1, 0x51, u"KEYPAD 3"},
    {1, 0x52, u"KEYPAD 0"},
    {1, 0x56, u"OEM_102"},
    {1, 0x57, u"F11"},
    {1, 0x58, u"F12"},
    {0, 0x79, u"CONVERT"},
    {0, 0x7B, u"NOCONVERT"},
    {1, 0x7D, u"\\"},
    {1, 0x90, u"^"},
    {1, 0x91, u"@"},
    {1, 0x92, u":"},
    {0, 0x94, u"KANJI"},
    {0, 0x96, u"AX"},
    {0, 0x97, u"UNLABELED"},
    {0, 0x99, u"NEXTTRACK"},
    {0, 0x9C, u"KEYPAD ENTER"},
    {1, 0x9D, u"RIGHT CONTROL"},
    {0, 0xA0, u"MUTE"},
    {0, 0xA1, u"CALCULATOR"},
    {0, 0xA4, u"MEDIASTOP"},
    {1, 0xB3, u"KEYPAD ,"},
    {0, 0xB7, u"SYSRQ"},
    {1, 0xC5, u"PAUSE"},
    {1, 0xC7, u"HOME"},
    {1, 0xC8, u"UP ARROW"},
    {1, 0xCB, u"LEFT ARROW"},
    {1, 0xCD, u"RIGHT ARROW"},
    {1, 0xCF, u"END"},
    {1, 0xD0, u"DOWN ARROW"},
    {1, 0xD2, u"INSERT"},
    {1, 0xD3, u"DELETE"},
    {0, 0xDB, u"LWIN"},
    {0, 0xDC, u"RWIN"},
    {1, 0x37, u"KEYPAD *"},
    {0, 0x38, u"LEFT ALT"},
    {0, 0x3A, u"CAPS LOCK"},
    {1, 0x4A, u"KEYPAD -"},
    {1, 0x4E, u"KEYPAD +"},
    {1, 0x53, u"KEYPAD ."},
    {1, 0xB5, u"KEYPAD /"},
    {0, 0xB8, u"RIGHT ALT"},
    {1, 0xC9, u"PAGE UP"},
    {1, 0xD1, u"PAGE DOWN"},
}};

// The value is the button's bit in the engine's mask; here entry i holds bit i, unlike in the pad
// table.
const std::array<ControlInput::InputName, ControlInput::kMouseButtonCount> ControlInput::MouseButtonTable{{
    {1, 1u << 0, u"MOUSE BUTTON 1"},
    {1, 1u << 1, u"MOUSE BUTTON 2"},
    {1, 1u << 2, u"MOUSE BUTTON 3"},
    {1, 1u << 3, u"MOUSE BUTTON 4"},
    {1, 1u << 4, u"MOUSE BUTTON 5"},
    {1, 1u << 5, u"MOUSE BUTTON 6"},
    {1, 1u << 6, u"MOUSE BUTTON 7"},
    {1, 1u << 7, u"MOUSE BUTTON 8"},
}};

// The four directions come first, with bits 16 to 19, so index and bit differ: "PAD BUTTON 1" is
// index 4 with bit 0.
const std::array<ControlInput::InputName, ControlInput::kPadButtonCount> ControlInput::PadButtonTable{{
    {1, 0x10000, u"PAD LEFT"},       {1, 0x20000, u"PAD RIGHT"},      {1, 0x40000, u"PAD UP"},
    {1, 0x80000, u"PAD DOWN"},       {1, 1u << 0, u"PAD BUTTON 1"},   {1, 1u << 1, u"PAD BUTTON 2"},
    {1, 1u << 2, u"PAD BUTTON 3"},   {1, 1u << 3, u"PAD BUTTON 4"},   {1, 1u << 4, u"PAD BUTTON 5"},
    {1, 1u << 5, u"PAD BUTTON 6"},   {1, 1u << 6, u"PAD BUTTON 7"},   {1, 1u << 7, u"PAD BUTTON 8"},
    {1, 1u << 8, u"PAD BUTTON 9"},   {1, 1u << 9, u"PAD BUTTON 10"},  {1, 1u << 10, u"PAD BUTTON 11"},
    {1, 1u << 11, u"PAD BUTTON 12"}, {1, 1u << 12, u"PAD BUTTON 13"}, {1, 1u << 13, u"PAD BUTTON 14"},
    {1, 1u << 14, u"PAD BUTTON 15"}, {1, 1u << 15, u"PAD BUTTON 16"},
}};

namespace {

// Runs to the end without stopping, so the last match wins, and leaves found alone when nothing
// matches, which lets the calls be chained. Of the repeated names only "\" has two scan codes:
// 0x7D wins over 0x2B. For "CAPS LOCK" the last entry is disabled, so an enabled-only search
// settles on the first, with the same scan code.
template <std::size_t N>
void FindName(const std::array<ControlInput::InputName, N>& table, int32_t device, std::u16string_view name,
              bool enabledOnly, int32_t& found) {
    for (uint32_t i = 0; i < N; ++i) {
        if ((!enabledOnly || table[i].enabled) && name == table[i].name) found = device << 16 | int32_t(i);
    }
}

int32_t FindCode(const char16_t* name, bool enabledOnly) {
    int32_t found = ControlInput::kNoInput;
    // A string view cannot be built from a null pointer, so this has to come first.
    if (!name) return found;
    // The order of the three searches does not matter while no name occurs in two tables.
    FindName(ControlInput::KeyNameTable, ControlInput::kKeyDevice, name, enabledOnly, found);
    FindName(ControlInput::MouseButtonTable, ControlInput::kMouseDevice, name, enabledOnly, found);
    FindName(ControlInput::PadButtonTable, ControlInput::kPadDevice, name, enabledOnly, found);
    return found;
}

// Lowest means table order, not bit order: with pad buttons 0x10001, "PAD LEFT" at index 0 is
// found before "PAD BUTTON 1" at index 4.
template <std::size_t N>
int32_t LowestActive(const std::array<ControlInput::InputName, N>& table, int32_t device, uint32_t buttons) {
    for (uint32_t i = 0; i < N; ++i) {
        if (table[i].enabled && (buttons & table[i].value)) return device << 16 | int32_t(i);
    }
    return ControlInput::kNoInput;
}

}  // namespace

int32_t ControlInput::CodeOfName(const char16_t* name) { return FindCode(name, false); }

// "ESCAPE" is disabled, so this gives kNoInput for it where CodeOfName gives a code.
int32_t ControlInput::CodeOfEnabledName(const char16_t* name) { return FindCode(name, true); }

// The text belongs to the static tables, so the caller must not free it. Null covers kNoInput, an
// unknown device and an index past its table.
const char16_t* ControlInput::NameOfInput(int32_t code) {
    if (code == kNoInput) return nullptr;
    const uint32_t index = uint32_t(code) & 0xFFFF;
    switch (uint32_t(code) >> 16) {
        case kKeyDevice:
            return index < kKeyCount ? KeyNameTable[index].name : nullptr;
        case kMouseDevice:
            return index < kMouseButtonCount ? MouseButtonTable[index].name : nullptr;
        case kPadDevice:
            return index < kPadButtonCount ? PadButtonTable[index].name : nullptr;
        default:
            return nullptr;
    }
}

// Keys count when they go up, mouse and pad buttons while held. kNoInput also stands for a missing
// engine input or an unknown device.
int32_t ControlInput::DetectPressedInput(int32_t device) {
    const CQnInput* input = QN::g_pGlobal ? QN::g_pGlobal->pInput : nullptr;
    if (!input) return kNoInput;
    switch (device) {
        case kKeyDevice:
            // The bare index is a complete key code, since device 0 is the keyboard.
            for (uint32_t i = 0; i < kKeyCount; ++i) {
                // Disabled entries such as "ESCAPE" and "LEFT ALT" can never be picked. "KEYPAD *"
                // is found at its earlier entry, while CodeOfName gives the later one, so two
                // codes can mean the same key.
                if (KeyNameTable[i].enabled &&
                    (input->keyboard[CQnInput::kWentUp][KeyNameTable[i].value] & CQnInput::kActive))
                    return int32_t(i);
            }
            return kNoInput;
        case kMouseDevice:
            return LowestActive(MouseButtonTable, kMouseDevice, input->mouseButtons[CQnInput::kHeld]);
        case kPadDevice:
            return LowestActive(PadButtonTable, kPadDevice, input->padButtons[CQnInput::kHeld]);
        default:
            return kNoInput;
    }
}
