/*
 * Answers the two Enter questions from the engine's keyboard table, indexed by state and then by
 * key code; without an input object every key counts as up.
 */
#include "client/logon/LogonKeys.h"

#include "qn/QnGlobal.h"
#include "qn/input/QnInput.h"

namespace {

bool Active(CQnInput::State state, std::uint8_t key) {
    const CQnInput* input = QN::g_pGlobal->pInput;
    return input && (input->keyboard[state][key] & CQnInput::kActive) != 0;
}

bool Enter(CQnInput::State state) {
    return Active(state, logon_key::kReturn) || Active(state, logon_key::kPadEnter);
}

}  // namespace

bool IsEnterHeld() { return Enter(CQnInput::kHeld); }

bool IsEnterPressedWithoutAlt() {
    // Enter must be newly down in this frame, while Alt counts for as long as it is held.
    return Enter(CQnInput::kWentDown) && !Active(CQnInput::kHeld, logon_key::kLeftAlt) &&
           !Active(CQnInput::kHeld, logon_key::kRightAlt);
}
