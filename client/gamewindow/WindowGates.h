#pragma once

#include <cstdint>
#include <span>

// The tests that decide whether an item or travel action may start while other windows are busy. A
// window that does not exist is neither shown nor busy. Each gate returns 1 when the action may start.
enum class GateCondition : std::uint8_t {
    TradeShown,                // C1: trade window 271 shown
    TradeListShown,            // C2: trade list window 272 shown
    Trading,                   // C3: a trade is under way
    ShopShown,                 // C4: shop window 269 shown
    ResultAwaited,             // C5: a server result is awaited
    BankBusy,                  // C6: bank window 266 busy
    ItemSlotShown,             // C7: window 280, 281 or 279 shown
    HangarShown,               // C8: hangar window 244 shown
    DestinationShown,          // C9: window 274, 276 or 275 shown, or game-state flag 2 set
    ItemWindowFlow,            // C10: the item-window state is active
    RepairBusy,                // C11: repair window 219 busy
    Window284Shown,            // C12
    CharacterPictureBusy,      // C13: window 255 busy
    MachineSheetBusy,          // C14: window 253 busy
    ActionConfirmShown,        // C15: window 288 shown
    WeaponListShown,           // C16: window 258 shown
    LandingMachine,            // C17: the worn vehicle's machine kind is 1, 2 or 3
    LootOrTeamShown,           // C18: window 287, 291, 292 or 255 shown
    PlacingShown,              // C19: window 297, 298 or 299 shown
    ShuttleShown,              // C20: window 277 or 278 shown
    VehicleWorn,               // V
    FlyingMachine,             // F: the worn vehicle's machine kind is 4
    NoVehicle,                 // not V
    PutDownShown,              // window 297 shown
    PutDownOrCoordinateShown,  // window 297 or 298 shown
    MiningShown,               // window 299 shown
    LootShown,                 // window 287 shown
    MachineKind3,              // the worn vehicle's machine kind is 3
    TeamFacility296Shown,      // window 296 shown
    TeamFacility294Shown,      // window 294 shown
    Exclusive,                 // IsExclusiveWindowActive
};

// Whether the condition holds now.
bool HoldsNow(GateCondition condition);
// True when any of them holds, tested in order (the first that holds ends the test).
bool AnyHolds(std::span<const GateCondition> conditions);

// The window-side tests: window 271 and the rest are looked up at each call.
std::int32_t IsExclusiveWindowActive();
std::int32_t IsRidingFlyingMachine();

std::int32_t CanStartWindowAction();
std::int32_t CanUseShuttleFacility();
std::int32_t CanGetOffVehicle();
std::int32_t CanRideVehicle();
std::int32_t CanTradeWithNpc();
std::int32_t CanUnstick();
std::int32_t CanOpenAutopilotWindow();
std::int32_t CanOpenTransportWindow();
std::int32_t CanCallTaxi();
std::int32_t CanReloadAmmunition();
std::int32_t CanChangeShield();
std::int32_t CanOpenTeamFacility();
std::int32_t BackpackActionGate();
std::int32_t ContainerActionGate();
std::int32_t BankListActionGate();
std::int32_t ItemDragGate();

// Whether world picking may select the other player: 1 when the own account may target anyone (flag 3 of
// its account attributes) or the other account is not protected by that flag. The own type is the
// session's; the first argument is not used.
std::int32_t MayTargetPlayer(std::uint32_t ownAccountType, std::uint32_t otherAccountType);
