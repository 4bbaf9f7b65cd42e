// The commands on machines lying in the world and on the worn machine: getting off and boarding, claiming
// and releasing a parked machine, looting a wreck, reloading the equipped weapon.
#include "client/core/GameState.h"
#include "client/core/GameWindowIds.h"
#include "client/core/SupportTexts.h"
#include "client/gamewindow/JournalPosting.h"
#include "client/gamewindow/WindowGates.h"
#include "client/gamewindow/WindowTasks.h"
#include "client/hud/MachineActions.h"
#include "client/hud/SlashCommands.h"
#include "client/hud/TargetSelection.h"
#include "client/itemwindows/LootWindow.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/masterdata/records/VehicleTemplate.h"
#include "client/masterdata/records/WeaponTemplate.h"
#include "client/player/PlayerObject.h"
#include "client/playerdata/ItemQueries.h"
#include "client/playerdata/OwnPlayerData.h"
#include "client/session/ClientSession.h"
#include "client/session/RequestTcbs.h"
#include "client/sheetwindows/MiningWindow.h"
#include "client/world/towns/MineBlockGrid.h"

namespace {

// Turns commands on the worn machine, or on one lying in the world, into requests after checking
// target, ownership and equipment locally. World machines are resolved from the selected item id
// to a coordinate record, whose class and owner then decide what is allowed. Looting and mining
// also prepare a window, looting leaving it unshown while it asks for a lock on the wreck.
// IsOwnPlayerCriminal is shared with the facility commands.
constexpr std::int32_t kCriminalText = 383;
constexpr std::int32_t kNotOwnerText = 348;
constexpr std::int32_t kSkillsLackingText = 440;
constexpr std::int32_t kEquipWeaponText = 381;
constexpr std::int32_t kWeaponBrokenText = 382;
constexpr std::int32_t kNoAmmunitionText = 384;
constexpr std::int32_t kNoMiningMachineText = 521, kNoMiningToolText = 507, kBrokenToolText = 508,
                       kNoMineHereText = 509;
constexpr std::uint32_t kMiningToolType = 29;
// All 64 bits set marks a pack without an item; MachineRecord stops on it before any lookup.
constexpr std::uint64_t kNoItem = ~std::uint64_t{0};
// Handed over as the new owner when a machine is released.
constexpr std::uint32_t kNoOwner = 0xFFFFFFFF;

std::uint32_t OwnPlayerId() { return OwnPlayerData().PlayerRecord().playerID; }

// The request is sent all the same: the own player object only records what was asked of it.
void AddOwnStatus(std::uint32_t bit) {
    // The own player object can be null, and then no status is recorded.
    if (PlayerObject* own = GetGameState()->GetOwnPlayer()) PlayerObject::AddStatus(own, 0, bit);
}

// A machine record of the accepted classes, looked up by its id.
bool MachineRecord(const KQ_ItemIDPack& pack, KQ_SpaceCoordItem& record, bool withRoomToo) {
    // The record is filled by this lookup, so callers may read it only after a true return.
    if (pack._itemID == kNoItem || !OwnPlayerData().SpaceItems().GetSpaceCoordItem(pack._itemID, record))
        return false;
    const std::int32_t machineClass = kqItemTemplateUtil::Instance().ClassType(record.TemplateID);
    // Machines with a room pass only when asked for. Looting asks for them; riding, claiming and
    // releasing do not.
    return machineClass == kqItemTemplateUtil::ClassVehicle ||
           (withRoomToo && machineClass == kqItemTemplateUtil::ClassVehicleWithRoom);
}

// The record of the selected machine lying in the world when it is of one of the accepted classes.
bool SelectedMachine(KQ_ItemIDPack& pack, KQ_SpaceCoordItem& record, bool withRoomToo) {
    return TargetSelection::GetInstance().GetSpaceItem(pack) && MachineRecord(pack, record, withRoomToo);
}

bool IsWreck(const KQ_ItemIDPack& pack) { return OwnPlayerData().IsVehicleSpaceItem(pack._itemID); }

// Another player's machine whose ownership has not lapsed: text 348.
bool RefusedAsNotOwner(const KQ_SpaceCoordItem& record) {
    // The owner's own id is compared first, so the requirement check matters only for a machine
    // recorded under another id.
    if (record.PlayerID == OwnPlayerId() || CheckRequirementAgainstPlayer(record)) return false;
    PostJournalInfo(ResourceText(kNotOwnerText));
    return true;
}

}  // namespace

// Reads the option values afresh on each call, so a change in the player record shows at the next
// command. It works on a copy of the list and posts nothing; the text is left to the caller.
bool IsOwnPlayerCriminal() {
    std::vector<std::int32_t> values = OwnPlayerData().PlayerRecord().OptionInfo;
    return StatusValues(values).IsValue4Positive();
}

void RideSelectedVehicle() {
    if (!CanRideVehicle()) return;
    KQ_ItemIDPack pack;
    // A wreck is turned away before the ownership check, so no text about the owner appears for
    // it.
    if (!TargetSelection::GetInstance().GetSpaceItem(pack) || IsWreck(pack)) return;
    KQ_SpaceCoordItem record;
    if (!MachineRecord(pack, record, false) || RefusedAsNotOwner(record)) return;
    // This text is a notice and not a refusal: the request below is made all the same.
    if (OwnPlayerData().IsLimitAbility(record.TemplateID)) PostJournalInfo(ResourceText(kSkillsLackingText));
    // The ride status is recorded only when the request was really created.
    if (CreateRequestGetOnVehicleTcb(pack._itemID)) AddOwnStatus(PlayerObject::kRide);
}

// Leaves the window prepared but unshown, waiting for the lock it requests at the end. Anything
// other than a wreck is ignored without a text.
void OpenLootWindow(const KQ_ItemIDPack& wreck) {
    if (!IsWreck(wreck)) return;
    KQ_SpaceCoordItem record;
    if (!MachineRecord(wreck, record, true) || RefusedAsNotOwner(record)) return;
    auto* window = GameWindowRegistry::GetInstance().Find<LootWindow>(window_id::kLoot);
    // A loot window already on screen keeps its container; a second wreck does not replace it.
    if (!window || window->IsShown()) return;
    window->Reset();
    window->SetContainer(wreck._itemID, wreck._templateID);
    window->mode = LootWindow::kWaitingForLock;
    // The container, the mode and the emptied cache are in place before the lock is requested, so
    // contents of an earlier wreck do not carry over.
    GetClientSession()->LootCache().Clear();
    CreateRequestLockItemTcb(wreck._itemID);
}

// True only when a reload request was created. Three failures post a text: no weapon equipped, an
// unusable weapon and no ammunition. The others, such as a full weapon, end without one here.
bool RequestReloadAmmunition() {
    if (!CanReloadAmmunition()) return false;
    const KQC_PlayerUtility& data = OwnPlayerData();
    SimpleItemInfo cargo, weapon, ammunition;
    if (!data.GetWornVehicleContainer1(cargo)) return false;
    if (!data.GetEquipWeaponSimpleItemInfo(weapon)) {
        PostJournalInfo(ResourceText(kEquipWeaponText));
        return false;
    }
    if (!data.IsUseableWeapon(weapon._item_id)) {
        PostJournalInfo(ResourceText(kWeaponBrokenText));
        return false;
    }
    std::int32_t loaded = 0;
    if (!data.GetWeaponAmmunitionNumber(weapon._item_id, loaded)) return false;
    const WeaponTemplate* weaponTemplate =
        data.Registry().GetWeaponTemplate(static_cast<std::uint32_t>(weapon._item_template_id));
    // The loaded number is widened to 64 bits for the comparison. With a capacity of 30, a weapon
    // holding 30 stops here and one holding 29 goes on.
    if (!weaponTemplate || static_cast<std::int64_t>(loaded) >= weaponTemplate->ammunitionCapacity)
        return false;
    std::uint64_t count = 0;
    // Ammunition must be equipped and also present by template in the worn machine's container.
    // Nothing equipped, a failed count and a count of zero all lead to the same text.
    if (!data.GetEquipAmmunitionItemInfo(ammunition) ||
        !data.GetTemplateCountInContainer(cargo._item_id,
                                          static_cast<std::uint32_t>(ammunition._item_template_id), count) ||
        count == 0) {
        PostJournalInfo(ResourceText(kNoAmmunitionText));
        return false;
    }
    return CreateRequestReloadAmmunitionTcb(weapon._item_id, ammunition._item_id) != nullptr;
}

std::int32_t GetOffCommand::Execute(const CommandTokens&) {
    if (!CanGetOffVehicle()) return 0;
    if (IsOwnPlayerCriminal()) {
        PostJournalInfo(ResourceText(kCriminalText));
        return 0;
    }
    CreateRequestGetOffVehicleTcb();
    AddOwnStatus(PlayerObject::kGetOff);
    return 1;
}

std::int32_t RideCommand::Execute(const CommandTokens&) {
    RideSelectedVehicle();
    return 1;
}

std::int32_t ReleaseCommand::Execute(const CommandTokens&) {
    if (!CanStartWindowAction()) return 0;
    KQ_ItemIDPack pack;
    KQ_SpaceCoordItem record;
    if (!SelectedMachine(pack, record, false)) return 1;
    // Releasing needs the player's own id in the record. Meeting the requirement check, which is
    // enough for riding, does not count here.
    if (record.PlayerID != OwnPlayerId()) {
        PostJournalInfo(ResourceText(kNotOwnerText));
        return 1;
    }
    CreateChangeMachineOwnerTcb(pack._itemID, kNoOwner);
    return 1;
}

std::int32_t OwnerCommand::Execute(const CommandTokens&) {
    KQ_ItemIDPack pack;
    KQ_SpaceCoordItem record;
    if (!SelectedMachine(pack, record, false) || IsWreck(pack)) return 1;
    // When the requirement check passes, the machine is claimed whoever the record names as owner.
    if (CheckRequirementAgainstPlayer(record)) {
        CreateChangeMachineOwnerTcb(pack._itemID, OwnPlayerId());
        return 1;
    }
    // A machine that is already the player's own needs no text; only another player's gets one.
    if (record.PlayerID != OwnPlayerId()) PostJournalInfo(ResourceText(kNotOwnerText));
    return 1;
}

std::int32_t LootCommand::Execute(const CommandTokens&) {
    KQ_ItemIDPack pack;
    // Only a missing world target answers 0. Once there is one the answer is 1, even if
    // OpenLootWindow turns it down.
    if (!TargetSelection::GetInstance().GetSpaceItem(pack)) return 0;
    OpenLootWindow(pack);
    return 1;
}

std::int32_t ReloadCommand::Execute(const CommandTokens&) {
    RequestReloadAmmunition();
    return 1;
}

// Every refusal is an information line and answers 0.
std::int32_t MineCommand::Execute(const CommandTokens&) {
    const auto refuse = [](std::int32_t text) {
        PostJournalInfo(ResourceText(text));
        return 0;
    };
    if (!CanStartWindowAction()) return 0;
    const KQC_PlayerUtility& data = OwnPlayerData();
    SimpleItemInfo vehicle, tool;
    if (!data.GetWornVehicle(vehicle)) return 0;
    const auto vehicleTemplateId = static_cast<std::uint32_t>(vehicle._item_template_id);
    if (!kqItemTemplateUtil::Instance().IsVehicleTemplate(vehicleTemplateId)) return 0;
    const VehicleTemplate* machine = data.Registry().GetVehicleTemplate(vehicleTemplateId);
    if (!machine) return 0;
    // Only -1 marks a machine that cannot mine; a value of 0 passes this test.
    if (machine->miningValue == -1) return refuse(kNoMiningMachineText);
    if (IsOwnPlayerCriminal()) return refuse(kCriminalText);
    // A null weapon covers both nothing equipped and a template that is not found. Both get the
    // same text as a weapon of another type, and tool is read again only after that test.
    const WeaponTemplate* weapon =
        data.GetEquipWeaponSimpleItemInfo(tool)
            ? data.Registry().GetWeaponTemplate(static_cast<std::uint32_t>(tool._item_template_id))
            : nullptr;
    if (!weapon || weapon->subType != kMiningToolType) return refuse(kNoMiningToolText);
    if (!data.IsUseableWeapon(tool._item_id)) return refuse(kBrokenToolText);
    const PlayerObject* own = GetGameState()->GetOwnPlayer();
    // Here -1 stands for a missing player object as well as for a position without a mine block.
    const std::int32_t block = own ? GetMineBlockAt(own->pose) : -1;
    if (block == -1) return refuse(kNoMineHereText);
    auto* window = GameWindowRegistry::GetInstance().Find<MiningWindow>(window_id::kMining);
    if (!window) return 0;
    // Reset comes before the block is set, so that resetting cannot discard it.
    window->Reset();
    window->SetMineBlock(block);
    CreateShowWindowTcb(window->Id(), 1, 1, 0);
    return 1;
}
