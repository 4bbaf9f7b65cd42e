/*
 * Holds the single shared control input, built on first use.
 */
#include "client/player/ControlInput.h"

ControlInput& ControlInput::GetInstance() {
    static ControlInput input;
    return input;
}
