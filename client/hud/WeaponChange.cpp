/*
 * Carries a weapon change from the typed command to the equipped slot. OpenChangeWeaponWindow
 * selects a row, BeginWeaponChange stores the start time and duration, and EndWeaponChange applies
 * the pending row. The weapon window holds the state between these steps, so without it no change
 * can begin.
 */
#include "client/hud/WeaponChange.h"

#include <array>

#include "client/core/GameState.h"
#include "client/core/GameWindowIds.h"
#include "client/hud/HudAnimMessage.h"
#include "client/hud/SlashCommands.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/player/PlayerObject.h"
#include "client/playerdata/OwnPlayerData.h"
#include "client/sheetwindows/WeaponWindow.h"
#include "qn/time/QnClock.h"

namespace {

struct SlotButton {
    std::int32_t action;
    std::int32_t button;
    std::int32_t slot;
};
// Slot 1 has no key of its own.
constexpr std::array<SlotButton, 7> kSlotButtons = {{
    {30, 201, 0},
    {31, 205, 2},
    {32, 209, 3},
    {33, 213, 4},
    {34, 217, 5},
    {35, 221, 6},
    {36, 225, 7},
}};
constexpr std::int32_t kFirstAction = 29;
constexpr std::int32_t kLastSlotArgument = 7;
constexpr std::int32_t kWeaponList = 258;

WeaponWindow* FindWeaponWindow() {
    return GameWindowRegistry::GetInstance().Find<WeaponWindow>(window_id::kWeapon);
}

void SetBusy(bool on) {
    if (ObjectDataManager* objects = GetGameState()->objectDataManager) objects->SetStateFlag(on);
}

}  // namespace

void OpenChangeWeaponWindow(std::int32_t action) {
    WeaponWindow* window = FindWeaponWindow();
    if (!window) return;
    for (const SlotButton& entry : kSlotButtons) {
        // Action 31 selects button 205 with slot 2; an action missing from the table selects
        // nothing.
        if (entry.action == action) window->SelectRow(entry.button, entry.slot);
    }
}

std::int32_t BeginWeaponChange() {
    WeaponWindow* window = FindWeaponWindow();
    std::int32_t changeTime = 0;
    // The window is tested first because the later conditions read it. A nonzero start time marks
    // a change already begun, so a second one is refused with 0.
    if (!window || !OwnPlayerData().GetWeaponChangeTime(window->GetPendingTemplate(), changeTime) ||
        window->changeStartTime != 0) {
        SetBusy(false);
        return 0;
    }
    // The start is stored as audio time divided by 10000; a time compared with it needs the same
    // division.
    window->changeStartTime = QnGetAudioTime() / 10000;
    window->changeTime = changeTime;
    return 1;
}

void ApplyWeaponChange(std::int32_t slot) {
    if (WeaponWindow* window = FindWeaponWindow()) window->SetActiveFromRow(slot);
    // Each step checks its own object, so a missing window or player does not stop the others.
    if (PlayerObject* own = GetGameState()->GetOwnPlayer())
        PlayerObject::AddStatus(own, 0, PlayerObject::kEquipChange);
    if (GameWindow* machine = GameWindowRegistry::GetInstance().GetWindow(window_id::kMachine))
        machine->Refresh();
}

void EndWeaponChange() {
    // The pending row is applied before the refreshes, so the windows are redrawn with the new
    // weapon.
    if (WeaponWindow* window = FindWeaponWindow()) ApplyWeaponChange(window->GetPendingRow());
    SetBusy(false);
    RefreshWindowIfShown(window_id::kWeapon);
    RefreshWindowIfShown(kWeaponList);
    StopAmmunitionWarnings();
    UpdateAmmunitionWarning();
    UpdateWeaponBrokenWarning();
}

std::int32_t ChangeWeaponCommand::Execute(const CommandTokens& tokens) {
    // The slot is the third token, so shorter input ends before tokens[2] is read.
    if (tokens.size() < 3) return 1;
    const auto slot = static_cast<std::int32_t>(CommandNumber(tokens[2]));
    if (slot > kLastSlotArgument) return 0;
    // Slot 1 becomes action 30, whose row is slot 0; slot 2 becomes action 31 and keeps slot 2.
    // Numbers below 1 do nothing and still return 1.
    if (slot >= 1) OpenChangeWeaponWindow(kFirstAction + slot);
    return 1;
}
