/*
 * Walks a fixed list of actions, runs the step of the first one held and stops there, so one call
 * starts at most one reload, shield change or weapon slot request.
 */
#include "client/hud/WeaponKeys.h"

#include <array>

#include "client/hud/MachineActions.h"
#include "client/hud/ShieldChange.h"
#include "client/hud/WeaponChange.h"
#include "client/model/objdata/ControlInput.h"

namespace {

using A = ControlInput;
// In the order they are looked at.
constexpr std::array<std::int32_t, 11> kWeaponKeys = {
    A::Reload,           A::Weapon_Slot1,     A::Weapon_Slot1 + 1, A::Weapon_Slot1 + 2,
    A::Weapon_Slot1 + 3, A::Weapon_Slot1 + 4, A::Weapon_Slot1 + 5, A::Weapon_Slot7,
    A::Spare_Minus,      A::Spare_Caret,      A::Shield,
};

}  // namespace

bool RunHeldWeaponKey(const ControlInput& input) {
    for (std::int32_t action : kWeaponKeys) {
        if (input.GetActionState(action) == 0) continue;
        if (action == A::Reload)
            RequestReloadAmmunition();
        else if (action == A::Shield)
            ChangeShieldEquip();
        else
            OpenChangeWeaponWindow(action);
        // Leaving here makes the table's order a priority: with reload and a slot key both held,
        // the reload alone runs.
        return true;
    }
    return false;
}
