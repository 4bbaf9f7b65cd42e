#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "client/model/objdata/ControlInput.h"

// The key configuration: the 21 input actions the player may bind to a keyboard key, their two default
// sets and the file "kqkey.cfg" that keeps the bindings.
//
// The file is code-page-932 text. For each row in table order: the row's description line ("#..." CR LF),
// the line "<file name> = <key name>" CR LF, and an empty line CR LF; a row without key has a line that ends
// right after " = ". Only the "=" lines carry entries. A key name is the display name of an input code
// (ControlInput's name tables), read case-insensitively for ASCII letters; a value longer than 259 bytes
// names no key.
struct KeyBindingRow {
    std::uint32_t button;
    std::uint32_t label;
    std::int32_t action;
    const char* fileName;
    const char16_t* description;
    // The names of the two default sets; null: no key.
    const char16_t* setA;
    const char16_t* setB;
};

inline constexpr std::size_t kKeyBindingRowCount = 21;

// clang-format off
inline constexpr std::array<KeyBindingRow, kKeyBindingRowCount> kKeyBindingRows = {{
    {236, 237, ControlInput::Battle_Mode, "Battle_Mode", u"#戦闘モード切替\r\n", u"TAB", u"TAB"},
    {238, 239, ControlInput::Reload, "Reload", u"#アクティブ武器のリロード\r\n", nullptr, u"R"},
    {240, 241, ControlInput::Weapon_Slot1, "Weapon_Slot1", u"#武器スロット１\r\n", nullptr, nullptr},
    {242, 243, ControlInput::Weapon_Slot1 + 1, "Weapon_Slot2", u"#武器スロット２\r\n", nullptr, nullptr},
    {244, 245, ControlInput::Weapon_Slot1 + 2, "Weapon_Slot3", u"#武器スロット３\r\n", nullptr, nullptr},
    {246, 247, ControlInput::Weapon_Slot1 + 3, "Weapon_Slot4", u"#武器スロット４\r\n", nullptr, nullptr},
    {248, 249, ControlInput::Weapon_Slot1 + 4, "Weapon_Slot5", u"#武器スロット５\r\n", nullptr, nullptr},
    {250, 251, ControlInput::Weapon_Slot1 + 5, "Weapon_Slot6", u"#武器スロット６\r\n", nullptr, nullptr},
    {252, 253, ControlInput::Weapon_Slot7, "Weapon_Slot7", u"#武器スロット７\r\n", nullptr, nullptr},
    {254, 255, ControlInput::Shield, "Shield", u"#シールド装備\r\n", nullptr, nullptr},
    {214, 215, ControlInput::Move_Front, "Move_Front", u"#前進\r\n", u"LEFT SHIFT", u"W"},
    {216, 217, ControlInput::Move_Back, "Move_Back", u"#後退\r\n", u"SPACE", u"S"},
    {218, 219, ControlInput::Move_Left, "Move_Left", u"#左移動\r\n", u"X", u"A"},
    {220, 221, ControlInput::Move_Right, "Move_Right", u"#右移動\r\n", u"C", u"D"},
    {222, 223, ControlInput::Accel, "Accel", u"#加速\r\n", u"Z", u"LEFT SHIFT"},
    {224, 225, ControlInput::Jump, "Jump", u"#ジャンプ\r\n", u"LEFT CONTROL", u"SPACE"},
    {230, 231, ControlInput::Camera_Reset, "Camera_Reset", u"#カメラリセット\r\n", u"KEYPAD 5", u"KEYPAD 5"},
    {232, 233, ControlInput::Camera_ZoomIn, "Camera_ZoomIn", u"#カメラズームイン\r\n", u"KEYPAD +", u"KEYPAD +"},
    {234, 235, ControlInput::Camera_ZoomOut, "Camera_ZoomOut", u"#カメラズームアウト\r\n", u"KEYPAD -", u"KEYPAD -"},
    {228, 229, ControlInput::Roll_Right, "Roll_Right", u"#右回転\r\n", nullptr, u"E"},
    {226, 227, ControlInput::Roll_Left, "Roll_Left", u"#左回転\r\n", nullptr, u"Q"},
}};
// clang-format on

namespace key_file {

inline constexpr char16_t kFileName[] = u"kqkey.cfg";
inline constexpr std::size_t kMaxValueBytes = 259;
// What a key label shows for a row without key.
inline constexpr char16_t kNoKeyText[] = u"-----";

enum class DefaultSet { A, B };

// The input code of a value of the file: ASCII letters upper-cased, decoded from code page 932 and
// looked up among the enabled names; -1 for a value that is too long, undecodable or names no input.
std::int32_t CodeOfValue(std::string_view value);
// The code of the row's name in the set; -1 for none.
std::int32_t DefaultCode(const KeyBindingRow& row, DefaultSet set);
// The text a key label shows for a code: its name, or "-----" for none.
std::u16string LabelOf(std::int32_t code);

// Unbinds the 21 actions' keys, then reads the file at path (through the engine's file layer) and binds
// each row that has an entry; a later row keeps a key that an earlier one named too. A file that is
// missing, unreadable or holds no entry gives every action its set-A key instead and answers false: the
// caller then writes the file.
bool ReadKeyFile(const char16_t* path, ControlInput& input);

// One key label per row: none (no label, or an empty text) leaves the row out; "-----" writes it without
// key. No value when a name cannot be written as it is (longer than 259 bytes or not in code page 932).
std::optional<std::string> BuildKeyFileText(
    std::span<const std::optional<std::u16string>, kKeyBindingRowCount> labels);
// The text written in place of the file at path in one step (a new file renamed over the old); false, the
// old file kept, when the text is refused or the file cannot be written.
bool WriteKeyFile(const char16_t* path,
                  std::span<const std::optional<std::u16string>, kKeyBindingRowCount> labels);

}  // namespace key_file
