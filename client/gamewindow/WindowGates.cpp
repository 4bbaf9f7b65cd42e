/*
 * Decides whether a window, item or vehicle action may start now. Most gates are a constant list
 * of conditions that forbid the action: Allows hands the list to AnyHolds, which asks HoldsNow for
 * one after the other and stops at the first that holds, giving 0, or 1 when none does. HoldsNow
 * reads the live windows, the session and the worn vehicle on each call, so an answer counts only
 * for the moment it is given. The Exclusive condition runs the whole kExclusive list as one entry
 * of another gate. A few gates add a check that no list entry covers, such as the hangar's mode.
 */
#include "client/gamewindow/WindowGates.h"

#include <initializer_list>

#include "client/core/GameState.h"
#include "client/core/GameWindowIds.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/WindowAbilities.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/playerdata/ItemQueries.h"
#include "client/session/ClientSession.h"
#include "client/session/ItemWindowState.h"
#include "client/session/ResultWaiter.h"
#include "client/session/SwapItemState.h"

namespace {

using C = GateCondition;

constexpr std::uint32_t kTravelFlag = 2;

bool AnyShown(std::initializer_list<std::int32_t> ids) {
    for (std::int32_t id : ids)
        if (IsWindowShown(id)) return true;
    return false;
}

bool IsBusy(std::int32_t id) {
    const auto* window = GameWindowRegistry::GetInstance().Find<BusyWindow>(id);
    // A window that is not found under this interface counts as not busy, so it never closes a
    // gate.
    return window && window->IsBusy();
}

// The worn vehicle's machine kind; 0 without a vehicle.
std::int32_t WornMachineKind() {
    KQ_ItemIDPack vehicle;
    // The conditions below test for kinds 1 to 4, so with 0 none of the machine kind conditions
    // holds.
    if (!GetClientSession()->GetWornVehicleEntry(vehicle)) return 0;
    return GetMachineKindByTemplateId(static_cast<std::int32_t>(vehicle._templateID));
}

bool TravelFlagSet() { return GetGameState()->TestFlags(kTravelFlag); }

// Each destination window's test is also true while the travel flag is set.
bool DestinationShown() {
    // With the travel flag set this is true at the first id, even with no window open. The flag
    // alone therefore closes each gate whose list has DestinationShown, directly or through
    // Exclusive.
    for (std::int32_t id : {window_id::kAutopilot, std::int32_t{276}, std::int32_t{275}})
        if (IsWindowShown(id) || TravelFlagSet()) return true;
    return false;
}

// The gates, each the conditions that refuse it in the order they are tested.
constexpr C kExclusive[] = {C::TradeShown,
                            C::TradeListShown,
                            C::Trading,
                            C::ShopShown,
                            C::ResultAwaited,
                            C::BankBusy,
                            C::ItemSlotShown,
                            C::HangarShown,
                            C::DestinationShown,
                            C::ItemWindowFlow,
                            C::RepairBusy,
                            C::Window284Shown,
                            C::CharacterPictureBusy,
                            C::MachineSheetBusy,
                            C::ActionConfirmShown,
                            C::WeaponListShown,
                            C::LandingMachine,
                            C::LootOrTeamShown,
                            C::PlacingShown,
                            C::ShuttleShown};
// Getting off is refused for machine kind 3 but not for kinds 1 and 2, which LandingMachine in
// kExclusive would also refuse. An open hangar, weapon list or loot window does not matter here.
constexpr C kGetOff[] = {C::TradeShown,
                         C::Trading,
                         C::ShopShown,
                         C::ResultAwaited,
                         C::BankBusy,
                         C::ItemSlotShown,
                         C::DestinationShown,
                         C::ItemWindowFlow,
                         C::RepairBusy,
                         C::Window284Shown,
                         C::PutDownOrCoordinateShown,
                         C::MachineKind3,
                         C::MiningShown,
                         C::NoVehicle};
// The hangar is left out on purpose of the list, as CanRideVehicle tests it together with its
// mode. VehicleWorn here and NoVehicle in kGetOff are opposites, so riding and getting off are
// never both allowed.
constexpr C kRide[] = {C::VehicleWorn,    C::TradeShown, C::Trading,       C::ShopShown,
                       C::ResultAwaited,  C::BankBusy,   C::ItemSlotShown, C::DestinationShown,
                       C::ItemWindowFlow, C::RepairBusy, C::FlyingMachine, C::PutDownShown};
// The conditions of kExclusive without WeaponListShown, LandingMachine, LootOrTeamShown and
// ShuttleShown: trading with an NPC stays possible from a machine of kind 1 to 3, for instance.
constexpr C kNpcTrade[] = {C::TradeShown,
                           C::TradeListShown,
                           C::Trading,
                           C::ShopShown,
                           C::ResultAwaited,
                           C::BankBusy,
                           C::ItemSlotShown,
                           C::HangarShown,
                           C::DestinationShown,
                           C::ItemWindowFlow,
                           C::RepairBusy,
                           C::Window284Shown,
                           C::CharacterPictureBusy,
                           C::MachineSheetBusy,
                           C::ActionConfirmShown,
                           C::PlacingShown};
// The list of kNpcTrade with LootShown added. Only the loot window itself refuses here, not
// windows 291, 292 and 255, which LootOrTeamShown covers as well.
constexpr C kUnstick[] = {C::TradeShown,
                          C::TradeListShown,
                          C::Trading,
                          C::ShopShown,
                          C::ResultAwaited,
                          C::BankBusy,
                          C::ItemSlotShown,
                          C::HangarShown,
                          C::DestinationShown,
                          C::ItemWindowFlow,
                          C::RepairBusy,
                          C::Window284Shown,
                          C::CharacterPictureBusy,
                          C::MachineSheetBusy,
                          C::ActionConfirmShown,
                          C::LootShown,
                          C::PlacingShown};
constexpr C kExclusiveOnly[] = {C::Exclusive};
// A vehicle is needed, and Exclusive already refuses machine kinds 1 to 3. Kind 2 gives 0, no
// vehicle gives 0, and kind 4 gives 1 if nothing else holds.
constexpr C kAutopilot[] = {C::Exclusive, C::NoVehicle, C::DestinationShown};
// The reverse of the autopilot's rule: here a worn vehicle of whatever kind refuses.
constexpr C kTransport[] = {C::Exclusive, C::FlyingMachine, C::VehicleWorn, C::DestinationShown};
constexpr C kTaxi[] = {C::Exclusive, C::FlyingMachine, C::VehicleWorn};
constexpr C kTeamFacility[] = {C::Exclusive, C::TeamFacility296Shown, C::TeamFacility294Shown};
// The item gates from here on do not use Exclusive, so they stay open in states that stop other
// actions. A running trade or a busy bank does not close the backpack, for example.
constexpr C kBackpack[] = {C::ShopShown,  C::ResultAwaited,  C::ItemWindowFlow,
                           C::RepairBusy, C::Window284Shown, C::CharacterPictureBusy};
constexpr C kContainer[] = {C::ShopShown,  C::ResultAwaited,   C::ItemWindowFlow,
                            C::RepairBusy, C::WeaponListShown, C::PlacingShown};
// The shortest of the item gates; its four conditions are also in the backpack and the container
// lists. BankBusy is not among them, so the bank's own waiting does not close its list.
constexpr C kBankList[] = {C::ShopShown, C::ResultAwaited, C::ItemWindowFlow, C::RepairBusy};
// The one item gate that a trade closes. The bank, the repair window and the hangar have no say in
// it.
constexpr C kItemDrag[] = {C::TradeShown,    C::TradeListShown, C::Trading,         C::ShopShown,
                           C::ResultAwaited, C::ItemSlotShown,  C::DestinationShown};

// Turns the sense round: the list names what forbids, the result tells what is allowed. An empty
// list would allow everything.
std::int32_t Allows(std::span<const C> refusals) { return AnyHolds(refusals) ? 0 : 1; }

}  // namespace

bool HoldsNow(GateCondition condition) {
    // The session is dereferenced before the switch, so it has to exist even for conditions that
    // only look at a window.
    ClientSession& session = *GetClientSession();
    switch (condition) {
        case C::TradeShown:
            return IsWindowShown(window_id::kTrade);
        case C::TradeListShown:
            return IsWindowShown(272);
        case C::Trading:
            return session.GetSwapItemState()->IsTrading();
        case C::ShopShown:
            return IsWindowShown(window_id::kShopBuy);
        case C::ResultAwaited:
            return session.GetResultWaiter()->HasResult();
        case C::BankBusy:
            return IsBusy(window_id::kBank);
        case C::ItemSlotShown:
            return AnyShown({280, 281, 279});
        case C::HangarShown:
            return IsWindowShown(window_id::kHangar);
        case C::DestinationShown:
            return DestinationShown();
        case C::ItemWindowFlow:
            return session.GetItemWindowState()->IsActive();
        case C::RepairBusy:
            return IsBusy(window_id::kRepair);
        case C::Window284Shown:
            return IsWindowShown(window_id::kItemUse284);
        case C::CharacterPictureBusy:
            // Window 255 must be busy here, whereas LootOrTeamShown holds as soon as it is shown.
            // Under kExclusive showing it is thus enough to refuse, under kNpcTrade it is not.
            return IsBusy(255);
        case C::MachineSheetBusy:
            return IsBusy(window_id::kMachine);
        case C::ActionConfirmShown:
            return IsWindowShown(288);
        case C::WeaponListShown:
            return IsWindowShown(window_id::kWeaponList);
        case C::LandingMachine: {
            const std::int32_t kind = WornMachineKind();
            // Kind 0, which stands for no vehicle, and kind 4 both fall outside the range.
            return kind >= 1 && kind <= 3;
        }
        case C::LootOrTeamShown:
            return AnyShown({window_id::kLoot, 291, 292, 255});
        case C::PlacingShown:
            return AnyShown({window_id::kPutDown, window_id::kCoordinate, window_id::kMining});
        case C::ShuttleShown:
            return AnyShown({window_id::kLaunch, window_id::kReentry});
        case C::VehicleWorn:
            // VehicleWorn and NoVehicle both rest on this one query, so exactly one of them holds
            // at a time.
            return !IsItemTestClear();
        case C::FlyingMachine:
            return IsRidingFlyingMachine() != 0;
        case C::NoVehicle:
            return IsItemTestClear();
        case C::PutDownShown:
            return IsWindowShown(window_id::kPutDown);
        case C::PutDownOrCoordinateShown:
            return AnyShown({window_id::kPutDown, window_id::kCoordinate});
        case C::MiningShown:
            return IsWindowShown(window_id::kMining);
        case C::LootShown:
            return IsWindowShown(window_id::kLoot);
        case C::MachineKind3:
            return WornMachineKind() == 3;
        case C::TeamFacility296Shown:
            return IsWindowShown(296);
        case C::TeamFacility294Shown:
            return IsWindowShown(294);
        case C::Exclusive:
            // Evaluates kExclusive through a nested AnyHolds call.
            return IsExclusiveWindowActive() != 0;
    }
    // A condition added without a case of its own ends here and refuses nothing.
    return false;
}

bool AnyHolds(std::span<const GateCondition> conditions) {
    for (GateCondition condition : conditions)
        if (HoldsNow(condition)) return true;
    return false;
}

// C::Exclusive must stay out of kExclusive: HoldsNow answers it by calling this function, and the
// two would call each other without end.
std::int32_t IsExclusiveWindowActive() { return AnyHolds(kExclusive) ? 1 : 0; }

// Kind 4 is the only one that counts as flying, and it lies outside the range that LandingMachine
// tests.
std::int32_t IsRidingFlyingMachine() { return !IsItemTestClear() && WornMachineKind() == 4 ? 1 : 0; }

std::int32_t CanStartWindowAction() { return Allows(kExclusiveOnly); }
std::int32_t CanUseShuttleFacility() { return Allows(kExclusiveOnly); }
std::int32_t CanGetOffVehicle() { return Allows(kGetOff); }

std::int32_t CanRideVehicle() {
    if (AnyHolds(kRide)) return 0;
    // With the hangar closed the list alone decides. With it open, riding is allowed only in its
    // pending mode 1; mode 0, no mode at all, refuses.
    if (!IsWindowShown(window_id::kHangar)) return 1;
    return PendingModeOf(window_id::kHangar) == 1 ? 1 : 0;
}

std::int32_t CanTradeWithNpc() { return Allows(kNpcTrade); }
std::int32_t CanUnstick() { return Allows(kUnstick); }
std::int32_t CanOpenAutopilotWindow() { return Allows(kAutopilot); }
std::int32_t CanOpenTransportWindow() { return Allows(kTransport); }
std::int32_t CanCallTaxi() { return Allows(kTaxi); }

std::int32_t CanReloadAmmunition() {
    const ObjectDataManager* objects = GetGameState()->objectDataManager;
    // Without an object manager the answer is 0, so a reload is never allowed before there is a
    // state to ask. The exclusive gate is tested first.
    return Allows(kExclusiveOnly) && objects && objects->IsStateValueZero() ? 1 : 0;
}

std::int32_t CanChangeShield() {
    const ObjectDataManager* objects = GetGameState()->objectDataManager;
    // The same pattern as for reloading, but it asks the state flag and needs it unset.
    return Allows(kExclusiveOnly) && objects && !objects->GetStateFlag() ? 1 : 0;
}

std::int32_t CanOpenTeamFacility() { return Allows(kTeamFacility); }
std::int32_t BackpackActionGate() { return Allows(kBackpack); }
std::int32_t ContainerActionGate() { return Allows(kContainer); }
std::int32_t BankListActionGate() { return Allows(kBankList); }
std::int32_t ItemDragGate() { return Allows(kItemDrag); }

std::int32_t MayTargetPlayer(std::uint32_t, std::uint32_t otherAccountType) {
    constexpr std::uint32_t kTargetFlag = 3;
    const ClientSession& session = *GetClientSession();
    const auto ownAccountType = static_cast<std::uint32_t>(session.AccountStatus());
    // Of the four combinations only one refuses: the other account type has the attribute and the
    // own one lacks it. An own account with the attribute may target everyone, and a player
    // without it can be targeted by everyone.
    return session.Registry().HasAccountAttribute(ownAccountType, kTargetFlag) ||
                   !session.Registry().HasAccountAttribute(otherAccountType, kTargetFlag)
               ? 1
               : 0;
}
