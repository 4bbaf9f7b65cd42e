/*
 * Puts a shield on or takes it off by rebuilding the list of mounted item ids and sending it
 * whole. ChangeShieldEquip looks for a mounted shield first; if there is one its entry is zeroed,
 * otherwise the cargo is searched, sorted by damage, and the best candidate entered. Both ways end
 * in SendShieldEquipChange, which starts a timed wait before it sets any flag or sends anything.
 * The wait runs as its own task control block and undoes the busy flag and the window's lock when
 * its timer expires, so these two halves must be changed together.
 */
#include "client/hud/ShieldChange.h"

#include <algorithm>
#include <memory>

#include "client/core/AudioTimer.h"
#include "client/core/GameState.h"
#include "client/core/GameWindowIds.h"
#include "client/core/SupportTexts.h"
#include "client/gamewindow/ItemTextHelpers.h"
#include "client/gamewindow/JournalPosting.h"
#include "client/gamewindow/WindowGates.h"
#include "client/hud/SlashCommands.h"
#include "client/itemwindows/WeaponMounts.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/masterdata/records/VehicleEquipmentTemplates.h"
#include "client/masterdata/records/VehicleTemplate.h"
#include "client/masterdata/records/WeaponTemplate.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/player/PlayerObject.h"
#include "client/playerdata/OwnPlayerData.h"
#include "client/session/RequestTcbs.h"
#include "client/sheetwindows/MachineWindow.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::int32_t kNoShieldText = 533;
constexpr std::uint32_t kShieldKind = 36, kWeaponKind = 28;
constexpr std::size_t kListedSlots = kListedMounts;
constexpr std::uint32_t kLastOrder = 0xFFFFFFFF;  // runs last in the frame

using SlotIds = std::vector<std::uint64_t>;

std::uint32_t KindOf(const KQ_ItemIDPack& item) { return kqItemTemplateUtil::KindOf(item._templateID); }

void SetBusy(bool on) {
    if (ObjectDataManager* objects = GetGameState()->objectDataManager) objects->SetStateFlag(on);
}

MachineWindow* FindMachineWindow() {
    return GameWindowRegistry::GetInstance().Find<MachineWindow>(window_id::kMachine);
}

void WaitChangeEquipShieldTcb() {
    // The timer belongs to this control block and is freed with it. While it runs the function
    // just returns and is called again later.
    auto& timer = CurrentWork<std::unique_ptr<AudioTimer>>();
    if (timer && !timer->IsExpired()) return;
    if (timer) {
        SetBusy(false);
        // The window is looked up anew because it may have gone since the change began. The
        // pending mark shows that this window was locked for the change; without the mark its
        // control is left alone.
        if (MachineWindow* machine = FindMachineWindow(); machine && machine->IsShieldChangePending()) {
            machine->ClearShieldChangePending();
            machine->SetShieldControlEnabled(true);
        }
    }
    // Ends the polling, so it must be reached only once the wait is over or there is no timer.
    QnDeleteCurrentTcb();
}

void SendShieldEquipChange(std::uint32_t vehicleTemplateId, const KQ_ItemIDPack& shield, const SlotIds& ids) {
    // The wait has to start first, because its end is what clears the busy flag. If it can't
    // start, nothing is marked and nothing is sent.
    if (!StartShieldChangeWait(vehicleTemplateId, shield)) return;
    SetBusy(true);
    MachineWindow* machine = FindMachineWindow();
    // The wait is already running here, so the busy flag is still cleared later when there is no
    // window to lock.
    if (!machine) return;
    machine->MarkShieldChangePending();
    machine->SetShieldControlEnabled(false);
    CreateEquipWeaponTcb(MountEquipmentList(ids));
    PlayerObject::AddStatus(GetGameState()->GetOwnPlayer(), 0, PlayerObject::kEquipChange);
}

}  // namespace

bool GetShieldChangeWaitTime(std::uint32_t vehicleTemplateId, const KQ_ItemIDPack& item,
                             std::int32_t& waitMs) {
    const TemplateRegistry& registry = OwnPlayerData().Registry();
    if (!registry.GetVehicleTemplate(vehicleTemplateId)) return false;
    if (KindOf(item) != kShieldKind && KindOf(item) != kWeaponKind) return false;
    const WeaponTemplate* weapon = registry.GetWeaponTemplate(item._templateID);
    // A change time of 1500 gives a wait of 3000. An item without a weapon template waits 0 and
    // still counts as a success.
    waitMs = weapon ? static_cast<std::int32_t>(2 * weapon->changeTime) : 0;
    return true;
}

bool StartShieldChangeWait(std::uint32_t vehicleTemplateId, const KQ_ItemIDPack& item) {
    std::int32_t waitMs = 0;
    if (!GetShieldChangeWaitTime(vehicleTemplateId, item, waitMs)) return false;
    tagQN_TASK* task = GetGameState()->tasks[GameState::SlotControl];
    if (!task) return false;
    auto timer = std::make_unique<AudioTimer>();
    timer->Start(waitMs);
    // Ownership of the timer moves into the new control block. A null result means none was
    // created, and the caller then gives up the change.
    return task->CreateTcbWith<std::unique_ptr<AudioTimer>>(u"WaitChangeEquipShieldTcb", kLastOrder,
                                                            WaitChangeEquipShieldTcb,
                                                            std::move(timer)) != nullptr;
}

bool CollectEquippableShields(const VehicleEquipmentTemplate& equipment, std::vector<KQ_ItemIDPack>& out) {
    const KQC_PlayerUtility& data = OwnPlayerData();
    SimpleItemInfo vehicle, cargo;
    // False means the cargo could not be looked at: no worn vehicle, no cargo container, a
    // container that holds no items, or an unreadable list. A search that finds nothing that fits
    // answers true and adds nothing.
    if (!data.GetWornVehicle(vehicle) || !data.GetWornVehicleContainer1(cargo)) return false;
    if (!kqItemTemplateUtil::HoldsItems(
            kqItemTemplateUtil::Instance().ClassType(static_cast<std::uint32_t>(cargo._item_template_id))))
        return false;
    std::vector<KQ_ItemIDPack> items;
    if (!data.GetContainerList(cargo._item_id, items)) return false;
    const auto vehicleTemplate = static_cast<std::uint32_t>(vehicle._item_template_id);
    for (const KQ_ItemIDPack& item : items) {
        if (KindOf(item) != kShieldKind) continue;
        for (std::size_t slot = 0; slot < equipment.slotKinds.size(); ++slot) {
            if (data.Registry().CanMountWeapon(vehicleTemplate, static_cast<std::uint8_t>(slot),
                                               item._templateID)) {
                // Results are appended and the list is not cleared first, so the caller passes an
                // empty one. The break keeps a shield that fits several slots from being listed
                // more than once.
                out.push_back(item);
                break;
            }
        }
    }
    return true;
}

void SortShieldCandidates(std::vector<KQ_ItemIDPack>& candidates) {
    // Damages of 30, 10 and 10 come out as 10, 10, 30, with the two equal shields still in cargo
    // order.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const KQ_ItemIDPack& a, const KQ_ItemIDPack& b) {
                         return GetOwnedItemDamagePercent(a) < GetOwnedItemDamagePercent(b);
                     });
}

KQ_ItemIDPack GetShieldCandidate(const std::vector<KQ_ItemIDPack>& candidates, std::size_t n) {
    return n < candidates.size() ? candidates[n] : KQ_ItemIDPack{0, 0xFFFFFFFF};
}

std::int32_t ChangeShieldEquip() {
    if (!CanChangeShield()) return 0;
    const KQC_PlayerUtility& data = OwnPlayerData();
    SimpleItemInfo vehicle, mounts;
    if (!data.GetWornVehicle(vehicle)) return 0;
    const auto vehicleTemplateId = static_cast<std::uint32_t>(vehicle._item_template_id);
    const VehicleTemplate* vehicleTemplate = data.Registry().GetVehicleTemplate(vehicleTemplateId);
    const VehicleEquipmentTemplate* equipment =
        vehicleTemplate ? data.Registry().FindVehicleEquipment(vehicleTemplate->equipmentId) : nullptr;
    if (!equipment) return 0;
    const auto& kinds = equipment->slotKinds;
    const auto shieldSlot = static_cast<std::size_t>(
        std::find(kinds.begin(), kinds.end(), VehicleEquipmentTemplate::kShieldSlot) - kinds.begin());
    if (shieldSlot >= kListedSlots) return 0;  // none, or beyond the listed slots
    std::vector<KQ_ItemIDPack> mounted;
    if (!data.GetWornVehicleContainer0(mounts) || !data.GetContainerList(mounts._item_id, mounted)) return 0;
    // The list has eight entries whatever is mounted, and 0 stands for an empty place. With three
    // mounted items, entries 3 to 7 stay 0.
    SlotIds ids(kListedSlots);
    for (std::size_t slot = 0; slot < std::min(mounted.size(), kListedSlots); ++slot)
        ids[slot] = mounted[slot]._itemID;
    // The mounted shield is found by the kind of the item and not by the shield slot's index, so
    // it is taken off from whichever listed position it is in.
    const auto worn = std::find_if(mounted.begin(), mounted.end(),
                                   [](const KQ_ItemIDPack& item) { return KindOf(item) == kShieldKind; });
    if (worn != mounted.end()) {
        const auto position = static_cast<std::size_t>(worn - mounted.begin());
        if (position >= kListedSlots) return 0;
        ids[position] = 0;
        // Taking off waits by the change time of the shield being removed, putting on by that of
        // the shield chosen.
        SendShieldEquipChange(vehicleTemplateId, *worn, ids);
        return 1;
    }
    std::vector<KQ_ItemIDPack> candidates;
    const bool collected = CollectEquippableShields(*equipment, candidates);
    SortShieldCandidates(candidates);
    // A cargo that can't be read and a cargo without a fitting shield give the player the same
    // text.
    if (!collected || candidates.empty()) {
        PostJournalInfo(ResourceText(kNoShieldText));
        return 0;
    }
    const KQ_ItemIDPack chosen = GetShieldCandidate(candidates, 0);
    if (!data.Registry().GetShieldTemplate(chosen._templateID)) return 0;
    // Only this entry changes; the others keep the ids read from the machine, so the other mounted
    // items stay in the list that is sent.
    ids[shieldSlot] = chosen._itemID;
    SendShieldEquipChange(vehicleTemplateId, chosen, ids);
    return 1;
}

std::int32_t ShieldCommand::Execute(const CommandTokens&) { return ChangeShieldEquip(); }
