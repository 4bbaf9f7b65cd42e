/*
 * Turns the engine's keyboard, mouse and pad snapshots into one state per action, plus a steering
 * vector taken from the cursor. A binding is a code whose low 16 bits index a name table, and the
 * entry there gives the scan code or button mask to test. Poll rebuilds everything each time: it
 * clears, tests the bindings by trigger kind, adds the fixed mouse actions and ends with the
 * cursor zones, which read the roll actions and so must come last.
 */
#include "client/model/objdata/ControlInput.h"

#include <algorithm>
#include <iterator>

#include "client/core/GameState.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "platform/window/AppWindow.h"
#include "qn/QnGlobal.h"
#include "qn/input/QnInput.h"

static_assert(ControlInput::Reload == 50 && ControlInput::Camera_Num2 == ControlInput::kActionCount - 1);

namespace {

constexpr uint8_t kLeftAlt = 0x38;
constexpr uint8_t kRightAlt = 0xB8;
constexpr uint32_t kMouseButton1 = 1u << 0;
constexpr uint32_t kMouseButton2 = 1u << 1;

const CQnInput* EngineInput() { return QN::g_pGlobal ? QN::g_pGlobal->pInput : nullptr; }

bool KeyActive(const CQnInput& input, int state, uint8_t code) {
    return (input.keyboard[state][code] & CQnInput::kActive) != 0;
}

// The table index of a bound code, or -1 when the field is unbound or beyond its table.
int32_t BoundIndex(int32_t code, uint32_t tableSize) {
    // A code holds a table index, not a scan code: "R" is index 18, whose entry holds 0x13. The
    // device half is dropped because the caller already knows which table the field belongs to.
    if (code == ControlInput::kNoInput) return -1;
    const uint32_t index = uint32_t(code) & 0xFFFF;
    return index < tableSize ? int32_t(index) : -1;
}

}  // namespace

ControlInput::ControlInput() {
    ClearActions();
    SetDefaultBindings(0);
}

int32_t ControlInput::SetActionState(int32_t n, int32_t value) {
    if (!IsAction(n)) return 0;
    actions_[n].state = value;
    return 1;
}

void ControlInput::ClearActions() {
    for (ControlAction& action : actions_) action.state = 0;
    SteeringVector = {};
}

void ControlInput::ClearUnlatchedActions() {
    for (ControlAction& action : actions_) {
        if (action.latch == 0) action.state = 0;
    }
    SteeringVector = {};
}

int32_t ControlInput::SetBinding(int32_t n, int32_t code, int32_t device) {
    if (!IsAction(n)) return 0;
    struct Field {
        int32_t ControlAction::*member;
        uint32_t tableSize;
    };
    static constexpr Field kFields[] = {{&ControlAction::key, kKeyCount},
                                        {&ControlAction::mouse, kMouseButtonCount},
                                        {&ControlAction::pad, kPadButtonCount}};
    // A real code names its own device, and the device argument counts only when kNoInput clears a
    // field. The result indexes kFields, so that array must follow the device numbers. As
    // unsigned, a negative device becomes huge and fails the next check.
    const uint32_t chosen = code == kNoInput ? uint32_t(device) : uint32_t(code) >> 16;
    if (chosen >= std::size(kFields)) return 0;
    const Field& field = kFields[chosen];
    if (code != kNoInput && (uint32_t(code) & 0xFFFF) >= field.tableSize) return 0;
    actions_[n].*field.member = code;
    return 1;
}

int32_t ControlInput::GetBinding(int32_t n, int32_t device) const {
    if (!IsAction(n)) return kNoInput;
    switch (device) {
        case kKeyDevice:
            return actions_[n].key;
        case kMouseDevice:
            return actions_[n].mouse;
        case kPadDevice:
            return actions_[n].pad;
        default:
            return kNoInput;
    }
}

void ControlInput::SetTrigger(int32_t n, int32_t kind, int32_t latch) {
    if (!IsAction(n)) return;
    actions_[n].triggerKind = kind;
    actions_[n].latch = latch;
}

// One active binding on any device is enough. The engine input must exist when this is called;
// Poll returns early without it.
bool ControlInput::IsBoundActive(const ControlAction& action, int state, bool mouseOnly) const {
    const CQnInput& input = *EngineInput();
    if (const int32_t i = BoundIndex(action.mouse, kMouseButtonCount);
        i >= 0 && (input.mouseButtons[state] & MouseButtonTable[i].value))
        return true;
    if (mouseOnly) return false;
    if (const int32_t i = BoundIndex(action.key, kKeyCount);
        i >= 0 && KeyActive(input, state, uint8_t(KeyNameTable[i].value)))
        return true;
    const int32_t i = BoundIndex(action.pad, kPadButtonCount);
    return i >= 0 && (input.padButtons[state] & PadButtonTable[i].value);
}

void ControlInput::Poll() {
    // Cleared before the early returns, so a missing input or a held ALT leaves no action on and
    // the steering at zero.
    ClearActions();
    const CQnInput* input = EngineInput();
    if (!input) return;
    if (KeyActive(*input, CQnInput::kHeld, kLeftAlt) || KeyActive(*input, CQnInput::kHeld, kRightAlt)) return;

    if (const platform::AppWindow* window = QN::g_pGlobal->pWindow) {
        const platform::Point cursor = window->CursorClientPosition();
        cursorX = cursor.x;
        cursorY = cursor.y;
    }
    if (GameState* state = FindGameState()) {
        state->cursorPoint[0] = cursorX;
        state->cursorPoint[1] = cursorY;
    }

    for (ControlAction& action : actions_) {
        bool active = false;
        // Kinds 1, 2 and 3 test held, went down and went up; kind 4 looks at the mouse binding
        // alone. With another kind the bindings never raise the action.
        switch (action.triggerKind) {
            case 1:
                active = IsBoundActive(action, CQnInput::kHeld, false);
                break;
            case 2:
                active = IsBoundActive(action, CQnInput::kWentDown, false);
                break;
            case 3:
                active = IsBoundActive(action, CQnInput::kWentUp, false);
                break;
            case 4:
                active = IsBoundActive(action, CQnInput::kFourth, true);
                break;
            default:
                break;
        }
        if (active) action.state = 1;
    }

    const uint32_t* mouse = input->mouseButtons;
    // These follow the physical buttons, whatever the bindings say.
    if (mouse[CQnInput::kHeld] & kMouseButton1) Set(Fire);
    if (mouse[CQnInput::kWentDown] & kMouseButton1) Set(Mouse_Left_Trigger);
    if (mouse[CQnInput::kFourth] & kMouseButton1) Set(Mouse_Left_Extra);
    if (mouse[CQnInput::kHeld] & kMouseButton2) Set(Mouse_Steer);
    if (mouse[CQnInput::kWentDown] & kMouseButton1) Set(Lock_On);
    PollCursorZones();
}

// The steering centre lies half across and two thirds down the display; the edge zones are a quarter of
// the way from it to each side, the dead zone a twentieth of an edge zone.
void ControlInput::PollCursorZones() {
    const CQnInput& input = *EngineInput();
    // At 1024 by 768 the centre is (512, 512). The edge zones are 128 wide at the sides and top
    // and 64 at the bottom; the dead zone reaches 6 left, right and up and 3 down.
    const int32_t w = int32_t(QN::g_pGlobal->screenWidth);
    const int32_t h = int32_t(QN::g_pGlobal->screenHeight);
    const int32_t cx = int32_t(float(w) * 0.5f);
    const int32_t cy = int32_t(float(h) * 0.6666667f);
    const int32_t ex = int32_t(float(w - cx) * 0.25f);
    const int32_t et = int32_t(float(cy) * 0.25f);
    const int32_t eb = int32_t(float(h - cy) * 0.25f);
    const int32_t dx = int32_t(float(ex) * 0.05f);
    const int32_t dt = int32_t(float(et) * 0.05f);
    const int32_t db = int32_t(float(eb) * 0.05f);
    const int32_t x = cursorX, y = cursorY;

    if (input.mouseButtons[CQnInput::kFourth] & kMouseButton2) {
        // The sides are tested first, so a corner counts as left or right and a single edge is
        // raised beside Edge_Any.
        const int32_t edge = x <= ex       ? Edge_Left
                             : x >= w - ex ? Edge_Right
                             : y <= et     ? Edge_Top
                             : y >= h - eb ? Edge_Bottom
                                           : -1;
        if (edge >= 0) {
            Set(Edge_Any);
            Set(edge);
        }
    }

    const bool steering = (input.mouseButtons[CQnInput::kHeld] & kMouseButton2) != 0;
    float z = 0.0f;
    const float left = float(cx - dx);
    if (float(x) < left) {
        if (steering) Set(Steer_Left);
        // Grows from 0 at the dead zone to 1 at the window's left side: at a width of 1024 left is
        // 506, so x = 253 gives 0.5. The cap matters for a cursor outside the window, where x is
        // negative.
        z = std::min(1.0f, 1.0f - float(x) / left);
    } else if (x > cx + dx) {
        if (steering) Set(Steer_Right);
        z = -std::min(1.0f, float(x - cx - dx) / left);
    }
    float vertical = 0.0f;
    const float top = float(cy - dt);
    if (float(y) < top) {
        if (steering) Set(Steer_Up);
        vertical = std::min(1.0f, 1.0f - float(y) / top);
    } else if (y > cy + db) {
        if (steering) Set(Steer_Down);
        vertical = -std::min(1.0f, float(y - cy - db) / float(h - cy - db));
    }
    // Left wins when both roll actions are on.
    const float roll = actions_[Roll_Left].state ? -1.0f : actions_[Roll_Right].state ? 1.0f : 0.0f;
    // Written whether or not the steering button is held: the button gates the Steer actions, not
    // the vector.
    SteeringVector = {vertical, roll, z};
}

ControlInput* FindControlInput() {
    GameState* state = FindGameState();
    return state && state->objectDataManager ? state->objectDataManager->GetControlInput() : nullptr;
}
