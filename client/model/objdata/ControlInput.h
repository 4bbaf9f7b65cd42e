#pragma once

#include <array>
#include <cstdint>

#include "qn/math/QnMath.h"

// The player's 65 input actions by number. Once a frame the Control TCB polls the keyboard, the mouse and
// the pad into them; control routines read them, consume them (set 0) or emulate them (set 1). The object
// data manager holds the one instance.
//
// Input codes: a key is its index in the key table, a mouse button 0x10000 + its index, a pad button
// 0x20000 + its index; -1 is none. The engine's one-frame states the trigger kinds read: kind 2 the first
// (went down this frame), kind 3 the second (went up this frame: the one-shot commands fire on release),
// kind 4 the mouse's fourth (double-clicked this frame).
class ControlInput {
  public:
    static constexpr int32_t kActionCount = 65;
    static constexpr int32_t kNoInput = -1;
    enum Device : int32_t { kKeyDevice, kMouseDevice, kPadDevice };

    enum Action : int32_t {
        Steer_Left,
        Steer_Right,
        Steer_Up,
        Steer_Down,
        Roll_Left,
        Roll_Right,
        Move_Front,
        Move_Back,
        Move_Left,
        Move_Right,
        Move_Up,
        Move_Down,
        Stance_Toggle,
        Jump,
        Move_Dash,
        Accel,
        Lock_On,
        Spare_17,
        Battle_Mode,
        Edge_Any,
        Edge_Left,
        Edge_Right,
        Edge_Bottom,
        Edge_Top,
        Fire,
        Mouse_Left_Trigger,
        Mouse_Left_Extra,
        Mouse_Steer,
        Spare_Minus,
        Spare_Caret,
        Weapon_Slot1,
        Weapon_Slot7 = Weapon_Slot1 + 6,
        Spare_8,
        Spare_9,
        Spare_0,
        Gesture_1,
        Gesture_10 = Gesture_1 + 9,
        Reload,
        Shield,
        Camera_ZoomIn,
        Camera_ZoomOut,
        Camera_Reset,
        Camera_Left,
        Camera_Right,
        Camera_Up,
        Camera_Down,
        Camera_Num7,
        Camera_Num9,
        Camera_Num4,
        Camera_Num6,
        Camera_Num8,
        Camera_Num2,
    };

    // Trigger kinds: 0 never set by the poll; 1 while held; 2, 3 the first and second one-frame states;
    // 4 the mouse's fourth state only.
    struct ControlAction {
        int32_t latch = 0;
        int32_t state = 0;
        int32_t triggerKind = 0;
        int32_t key = kNoInput;
        int32_t mouse = kNoInput;
        int32_t pad = kNoInput;
    };

    // One entry of a name table: whether the key configuration may offer it, the device value (a keyboard
    // code or a button mask) and the display name.
    struct InputName {
        int32_t enabled;
        uint32_t value;
        const char16_t* name;
    };
    static constexpr uint32_t kKeyCount = 118;
    static constexpr uint32_t kMouseButtonCount = 8;
    static constexpr uint32_t kPadButtonCount = 20;
    static const std::array<InputName, kKeyCount> KeyNameTable;
    static const std::array<InputName, kMouseButtonCount> MouseButtonTable;
    static const std::array<InputName, kPadButtonCount> PadButtonTable;

    // All actions cleared, layout 0 bound.
    ControlInput();

    // Clears the actions, then sets them from the devices, the cursor and the display size (see the file).
    void Poll();

    // 0 for an action outside 0 to 64.
    int32_t GetActionState(int32_t n) const { return IsAction(n) ? actions_[n].state : 0; }
    // 0, nothing stored, for an action outside 0 to 64; else 1.
    int32_t SetActionState(int32_t n, int32_t value);
    // The action's record; action 0's for a number outside 0 to 64.
    const ControlAction& GetAction(int32_t n) const { return actions_[IsAction(n) ? n : 0]; }
    // Every state, and the steering vector, to 0.
    void ClearActions();
    // The same, except the latched actions (the camera keys) keep their states.
    void ClearUnlatchedActions();

    // Stores the code in the field its upper half names (the device's field for -1); 0, nothing stored,
    // for another device or an index beyond its device's table.
    int32_t SetBinding(int32_t n, int32_t code, int32_t device);
    // The action's key, mouse or pad field; -1 for another device.
    int32_t GetBinding(int32_t n, int32_t device) const;
    // The trigger kind and latch the defaults give an action.
    void SetTrigger(int32_t n, int32_t kind, int32_t latch);

    // The code of the last table entry of exactly that name (enabled or not, or enabled only); -1 when none.
    static int32_t CodeOfName(const char16_t* name);
    static int32_t CodeOfEnabledName(const char16_t* name);
    // Null for -1, another device or an index beyond its table.
    static const char16_t* NameOfInput(int32_t code);
    // The key configuration's wait: device 0 the lowest enabled key that went up this frame, 1 the lowest
    // mouse button held, 2 the lowest pad button held (as codes); -1 when none or for another device.
    static int32_t DetectPressedInput(int32_t device);

    // Layout 0 or 1 of the key bindings; mouse and pad fields keep theirs.
    void SetDefaultBindings(int32_t layout);

    int32_t cursorX = 0;
    int32_t cursorY = 0;
    // x: the cursor above (+) or below (-) the dead zone; y: -1 rolling left, +1 rolling right; z: left (+)
    // or right (-) of it. Each in -1 to 1.
    tagQN_3DVECTOR SteeringVector{};

  private:
    static bool IsAction(int32_t n) { return n >= 0 && n < kActionCount; }
    // Whether the action's bindings are active in the engine's state (0 held, 1 to 3 the one-frame ones).
    bool IsBoundActive(const ControlAction& action, int state, bool mouseOnly) const;
    void PollCursorZones();
    void Set(int32_t n) { actions_[n].state = 1; }

    std::array<ControlAction, kActionCount> actions_{};
};

// The object data manager's control input; null while there is none.
ControlInput* FindControlInput();
