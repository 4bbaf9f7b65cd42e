/*
 * Fills in the default keys of two layouts from tables of action, key name and trigger kind.
 * SetDefaultBindings applies one movement layout first, then the camera and command keys that both
 * share. Bind looks each name up and writes the key field, trigger and latch, so mouse and pad
 * bindings, and actions outside the applied tables, stay as they were.
 */
#include "client/model/objdata/ControlInput.h"

#include <cstddef>

namespace {

// One default: an action, the key's name (null clears the key field) and the trigger kind.
struct DefaultKey {
    int32_t action;
    const char16_t* key;
    int32_t kind;
};

using A = ControlInput::Action;

// The null entries clear keys the other layout sets, such as "E" on Spare_17, which would
// otherwise survive a change back to this one.
constexpr DefaultKey kLayout0[] = {
    {A::Roll_Left, u"Q", 1},         {A::Roll_Right, u"E", 1},
    {A::Move_Left, u"X", 1},         {A::Move_Right, u"C", 1},
    {A::Move_Back, u"SPACE", 1},     {A::Move_Front, u"LEFT SHIFT", 1},
    {A::Jump, u"LEFT CONTROL", 1},   {A::Accel, u"Z", 1},
    {A::Battle_Mode, u"TAB", 3},     {A::Move_Up, u"PAGE UP", 1},
    {A::Move_Down, u"PAGE DOWN", 1}, {A::Spare_17, nullptr, 1},
    {A::Move_Dash, nullptr, 1},      {A::Stance_Toggle, nullptr, 3},
    {A::Reload, nullptr, 3},         {A::Shield, nullptr, 3},
};

// Roll_Left, Roll_Right and Shield keep their keys; "R" moves up and reloads.
constexpr DefaultKey kLayout1[] = {
    {A::Move_Left, u"A", 1},     {A::Move_Right, u"D", 1}, {A::Move_Back, u"S", 1},
    {A::Move_Front, u"W", 1},    {A::Jump, u"SPACE", 1},   {A::Accel, u"LEFT SHIFT", 1},
    {A::Battle_Mode, u"TAB", 3}, {A::Move_Up, u"R", 1},    {A::Move_Down, u"F", 1},
    {A::Spare_17, u"E", 1},      {A::Move_Dash, u"Q", 1},  {A::Stance_Toggle, u"X", 3},
    {A::Reload, u"R", 3},
};

constexpr DefaultKey kCameraKeys[] = {
    {A::Camera_ZoomIn, u"KEYPAD +", 1},   {A::Camera_ZoomOut, u"KEYPAD -", 1},
    {A::Camera_Reset, u"KEYPAD 5", 1},    {A::Camera_Left, u"LEFT ARROW", 1},
    {A::Camera_Right, u"RIGHT ARROW", 1}, {A::Camera_Up, u"UP ARROW", 1},
    {A::Camera_Down, u"DOWN ARROW", 1},   {A::Camera_Num4, u"KEYPAD 4", 1},
    {A::Camera_Num6, u"KEYPAD 6", 1},     {A::Camera_Num8, u"KEYPAD 8", 1},
    {A::Camera_Num2, u"KEYPAD 2", 1},     {A::Camera_Num7, u"KEYPAD 7", 1},
    {A::Camera_Num9, u"KEYPAD 9", 1},
};

// Kind 3 raises an action in the poll that sees its key go up. The sums from Weapon_Slot1 need the
// slot numbers to be consecutive.
constexpr DefaultKey kCommandKeys[] = {
    {A::Spare_Minus, u"-", 3},      {A::Spare_Caret, u"^", 3},      {A::Weapon_Slot1, u"1", 3},
    {A::Weapon_Slot1 + 1, u"2", 3}, {A::Weapon_Slot1 + 2, u"3", 3}, {A::Weapon_Slot1 + 3, u"4", 3},
    {A::Weapon_Slot1 + 4, u"5", 3}, {A::Weapon_Slot1 + 5, u"6", 3}, {A::Weapon_Slot7, u"7", 3},
    {A::Spare_8, u"8", 3},          {A::Spare_9, u"9", 3},          {A::Spare_0, u"0", 3},
};

template <std::size_t N>
void Bind(ControlInput& input, const DefaultKey (&keys)[N], int32_t latch) {
    for (const DefaultKey& d : keys) {
        // A name the tables lack also gives kNoInput, which clears the key field just as null
        // does.
        const int32_t code = d.key ? ControlInput::CodeOfName(d.key) : ControlInput::kNoInput;
        input.SetBinding(d.action, code, ControlInput::kKeyDevice);
        input.SetTrigger(d.action, d.kind, latch);
    }
}

}  // namespace

void ControlInput::SetDefaultBindings(int32_t layout) {
    // Any other layout number leaves the movement keys alone and still resets the keys below.
    if (layout == 0) Bind(*this, kLayout0, 0);
    if (layout == 1) Bind(*this, kLayout1, 0);
    // Latch 1 keeps the camera states through ClearUnlatchedActions.
    Bind(*this, kCameraKeys, 1);
    Bind(*this, kCommandKeys, 0);
}
