// The shop and repair commands: buying at a shop facility, a camp or an NPC machine's shop, selling at a
// shop facility, and the repair of the worn machine for a fee.
#include <vector>

#include "client/core/GameState.h"
#include "client/core/GameWindowIds.h"
#include "client/core/SupportTexts.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/JournalPosting.h"
#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/gamewindow/WindowGates.h"
#include "client/gamewindow/WindowTasks.h"
#include "client/hud/FacilityChecks.h"
#include "client/hud/SlashCommands.h"
#include "client/hud/TargetSelection.h"
#include "client/itemwindows/HangarWindow.h"
#include "client/itemwindows/RepairWindow.h"
#include "client/itemwindows/ShopWindows.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/masterdata/records/FacilityTemplates.h"
#include "client/masterdata/records/TownTemplates.h"
#include "client/masterdata/records/VehicleTemplate.h"
#include "client/player/GamePlayers.h"
#include "client/player/PlayerObject.h"
#include "client/playerdata/ItemQueries.h"
#include "client/playerdata/OwnPlayerData.h"
#include "client/session/ClientSession.h"
#include "client/session/ResultWaiter.h"

namespace {

// Buying and repair reduce the target, be it a facility, a camp or an NPC's shop machine, to a
// town id and facility index; selling takes a facility only. The type and nation checks run on
// that pair before a window is touched. BuySource and RepairSource carry the origin through the
// shared steps, so that the window can be told where it was opened. The buy and sell windows also
// leave their shop in the session's ResultWaiter. Repair shows no window here: it asks about the
// fee in a message box whose answer goes to OnRepairFeeAnswer.
constexpr std::uint32_t kShopType = FacilityBasicInfoTemplate::kShopType;
// Accepted for buying by CheckShopFacility but not by SellCommand, which takes kShopType alone.
constexpr std::uint32_t kBuyOnlyType = 9;
constexpr std::uint32_t kFactoryType = FacilityBasicInfoTemplate::kFactoryType;
constexpr std::uint32_t kRepairTypeA = 5, kRepairTypeB = 8;
constexpr std::uint32_t kBuysNothingKind = 8;
constexpr std::uint32_t kCampKind = 34;
constexpr std::int32_t kShopClosedText = 342, kShopOtherNationText = 343;
constexpr std::int32_t kClosedText = 346, kOtherNationText = 347;
// Passed to the ResultWaiter to tell how the shop was opened. These are separate from the source
// kinds of RepairWindow.
constexpr std::int32_t kResultFacility = 0, kResultCamp = 1, kResultNpc = 2, kResultSelling = 3;

const TemplateRegistry& Registry() { return OwnPlayerData().Registry(); }

// The entry may be null when there is no such facility, so callers test it before use.
SelectedFacility FacilityAt(std::int32_t townId, std::int32_t facilityIndex) {
    return {townId, facilityIndex,
            Registry().GetTownFacility(static_cast<std::uint32_t>(townId),
                                       static_cast<std::uint32_t>(facilityIndex))};
}

// The shop kind and goods of a shop; false when the shop has no info or no goods list.
bool LoadShopGoods(std::int32_t townId, std::int32_t shopId, std::uint32_t& kind,
                   std::vector<ShopGoodsGroup>& goods) {
    const ShopInfoTemplate* info = Registry().FindShopInfo(static_cast<std::uint32_t>(shopId));
    if (!info) return false;
    // The kind is written before the goods are listed, so it can be set even when the result is
    // false.
    kind = info->subCategory;
    return OwnPlayerData().ListShopGoods(static_cast<std::uint32_t>(townId),
                                         static_cast<std::uint32_t>(shopId), goods);
}

// The three outputs are valid only after a true return. The refusals sit here so that they cover
// facilities, camps and NPC shops alike.
bool CheckShopFacility(std::int32_t townId, std::int32_t facilityIndex, std::int32_t& shopId,
                       std::uint32_t& kind, std::vector<ShopGoodsGroup>& goods) {
    const SelectedFacility facility = FacilityAt(townId, facilityIndex);
    if (!facility.entry ||
        (facility.entry->facilityType != kShopType && facility.entry->facilityType != kBuyOnlyType))
        return false;
    if (RefusedAsCriminal() || RefusedByNation(facility, kShopClosedText, kShopOtherNationText)) return false;
    shopId = static_cast<std::int32_t>(facility.entry->facilityId);
    return LoadShopGoods(townId, shopId, kind, goods);
}

// The camp chosen as target and the facility it runs.
bool SelectedCamp(KQ_ItemIDPack& camp, const ShopObjectTemplate*& shop) {
    // The kind test keeps other items lying in the world from being looked up as shops.
    if (!TargetSelection::GetInstance().GetSpaceItem(camp) ||
        kqItemTemplateUtil::KindOf(camp._templateID) != kCampKind)
        return false;
    shop = Registry().FindShopObject(camp._templateID);
    return shop != nullptr;
}

// How the shop-buy window learns where it was opened.
struct BuySource {
    std::int32_t resultKind;
    // Both pointers borrow locals of the calling command, which outlive the call. At most one is
    // set, and two nulls mean a town facility.
    const KQ_ItemIDPack* camp = nullptr;
    const NpcShop* npc = nullptr;
    // Read only together with npc; it stays zero for the other origins.
    tagQN_3DVECTOR position{};
};

void ShowShopBuyWindow(std::int32_t townId, std::int32_t shopId, std::uint32_t kind,
                       const std::vector<ShopGoodsGroup>& goods, const BuySource& source) {
    auto* window = GameWindowRegistry::GetInstance().Find<ShopBuyWindow>(window_id::kShopBuy);
    if (!window) return;
    window->Reset();
    // Exactly one source is recorded. An NPC or facility source goes in before the goods and a
    // camp source after them; the middle condition keeps a camp from being entered as a facility
    // first.
    if (source.npc)
        window->SetPlayerVehicleSource(townId, shopId, source.npc->playerId, source.npc->vehicleTemplateId,
                                       source.position);
    else if (!source.camp)
        window->SetFacilitySource(townId, shopId);
    window->SetGoods(goods);
    if (source.camp) window->SetCampSource(townId, shopId, *source.camp);
    window->SetShopType(static_cast<std::int32_t>(kind));
    window->Refresh();
    CreateShowWindowTcb(window->Id(), 1, 1, 0);
    GetClientSession()->GetResultWaiter()->SetResult(townId, shopId, source.resultKind);
}

void OpenShopBuyWindow(std::int32_t townId, std::int32_t facilityIndex, const BuySource& source) {
    std::int32_t shopId = 0;
    std::uint32_t kind = 0;
    std::vector<ShopGoodsGroup> goods;
    // The check comes before the window is reset, so a refused command leaves a buy window that is
    // already open as it was.
    if (!CheckShopFacility(townId, facilityIndex, shopId, kind, goods)) return;
    ShowShopBuyWindow(townId, shopId, kind, goods, source);
}

void OpenShopBuyWindowForNpc(const NpcShop& shop) {
    // The position has to come from the NPC's player object; without one nothing opens and no
    // refusal is posted.
    const PlayerObject* npc = FindPlayer(*GetGameState(), shop.playerId, 1);
    if (!npc) return;
    OpenShopBuyWindow(shop.townId, shop.facilityIndex, {kResultNpc, nullptr, &shop, NpcWorldPosition(*npc)});
}

// Whether the facility may repair the worn machine.
bool CheckRepairFacility(std::int32_t townId, std::int32_t facilityIndex) {
    const SelectedFacility facility = FacilityAt(townId, facilityIndex);
    if (!facility.entry) return false;
    const std::uint32_t type = facility.entry->facilityType;
    // Of the factories, only those of kind 0 repair; the others post the closed text. The two
    // repair types need no info record.
    if (type == kFactoryType) {
        const FacilityBasicInfoTemplate* info =
            Registry().FindFacilityInfo(kFactoryType, facility.entry->facilityId);
        if (!info) return false;
        if (info->subCategory != 0) {
            PostJournalWarning(ResourceText(kClosedText));
            return false;
        }
    } else if (type != kRepairTypeA && type != kRepairTypeB) {
        return false;
    }
    // This concerns the player's nation. The machine's nation is tested separately below, so a
    // player who is admitted can still be refused for the machine.
    if (RefusedByNation(facility, kClosedText, kOtherNationText)) return false;
    SimpleItemInfo vehicle;
    const VehicleTemplate* machine =
        OwnPlayerData().GetWornVehicle(vehicle)
            ? Registry().GetVehicleTemplate(static_cast<std::uint32_t>(vehicle._item_template_id))
            : nullptr;
    if (!machine) return false;
    const auto& flags = facility.entry->nationFlags;
    // A machine of nation 0 is accepted. Otherwise its nation is an index into the flags: nation 2
    // needs flags[2] to be non-zero. The size test keeps an index beyond the array from being
    // read, and such a machine is refused.
    if (machine->nation == 0 || (machine->nation < flags.size() && flags[machine->nation] != 0)) return true;
    PostJournalWarning(ResourceText(kOtherNationText));
    return false;
}

// Where the repair window was opened.
struct RepairSource {
    // Picks the setter in RepairAt. A camp kind needs camp set and an NPC kind needs npc set,
    // since both are dereferenced there without a test.
    std::int32_t kind;
    const KQ_ItemIDPack* camp = nullptr;
    const NpcShop* npc = nullptr;
    tagQN_3DVECTOR position{};
};

// Works out the fee and asks about it; the repair itself is not requested here. A price basis of
// 12345 gives 49.38 and so a fee of 49, while 200 gives 0.8 and so a fee of 0, for which the
// question is still put.
void RepairAt(std::int32_t townId, std::int32_t facilityIndex, const RepairSource& source) {
    if (!CheckRepairFacility(townId, facilityIndex)) return;
    SimpleItemInfo vehicle;
    // CheckRepairFacility hands back only a bool, so the worn machine is read again for its id and
    // template.
    if (!OwnPlayerData().GetWornVehicle(vehicle)) return;
    const auto templateId = static_cast<std::uint32_t>(vehicle._item_template_id);
    const VehicleTemplate* machine = Registry().GetVehicleTemplate(templateId);
    if (!machine) return;
    std::u16string name;
    GetItemTemplateNameText(templateId, name);
    // 0.4 % of the price, truncated toward zero; a negative price asks nothing.
    const auto fee = static_cast<std::uint64_t>(
        machine->salePriceBasis > 0 ? static_cast<double>(machine->salePriceBasis) * 0.004 : 0.0);
    auto* window = GameWindowRegistry::GetInstance().Find<RepairWindow>(window_id::kRepair);
    // A repair window that is not idle is left alone, so its machine and fee are not replaced.
    if (!window || !window->IsIdle()) return;
    window->Reset();
    const KQ_ItemIDPack pack{vehicle._item_id, templateId};
    if (source.kind == RepairWindow::kCamp)
        window->SetCampSource(pack, fee, name, *source.camp);
    else if (source.kind == RepairWindow::kNpcShop)
        window->SetNpcShopSource(pack, fee, name, source.npc->playerId, source.npc->vehicleTemplateId,
                                 source.position);
    else
        window->SetFacilitySource(pack, fee, name);
    // Set before the question appears, so the window is already pending when the answer arrives.
    window->SetPendingMode();
    // The context names the repair window, and the number is the same fee that was stored in it.
    GetMessageBoxStatic().Show(MessageBoxOp::ShowConfirmRepairFee,
                               {.number = fee,
                                .context = static_cast<std::uint32_t>(window_id::kRepair),
                                .callback = OnRepairFeeAnswer});
}

}  // namespace

// Starts from a shop id and not a facility index, so it loads the goods directly. The source is
// entered as a town facility.
void ReopenShopBuyWindow(std::int32_t townId, std::int32_t shopId) {
    std::uint32_t kind = 0;
    std::vector<ShopGoodsGroup> goods;
    if (!LoadShopGoods(townId, shopId, kind, goods)) return;
    ShowShopBuyWindow(townId, shopId, kind, goods, {kResultFacility});
}

// Takes a shop id as well. The type, criminal and nation checks are left to the caller;
// SellCommand makes them first.
void OpenShopSellWindow(std::int32_t townId, std::int32_t shopId) {
    const ShopInfoTemplate* info = Registry().FindShopInfo(static_cast<std::uint32_t>(shopId));
    if (!info) return;
    auto* window = GameWindowRegistry::GetInstance().Find<ShopSellWindow>(window_id::kShopSell);
    if (!window) return;
    window->Reset();
    window->FillTabsFromContainers(townId, shopId);
    GetClientSession()->GetResultWaiter()->SetResult(townId, shopId, kResultSelling);
    window->SetShopType(static_cast<std::int32_t>(info->subCategory));
    window->Refresh();
    CreateShowWindowTcb(window->Id(), 1, 1, 0);
}

std::int32_t BuyCommand::Execute(const CommandTokens&) {
    if (!CanStartWindowAction()) return 1;
    TargetSelection& selection = TargetSelection::GetInstance();
    std::int32_t townId = 0, facilityIndex = 0;
    KQ_ItemIDPack camp;
    const ShopObjectTemplate* campShop = nullptr;
    NpcShop shop;
    // The target kinds are tried in turn. A facility whose ids cannot be read ends the command
    // without trying the camp or NPC branch.
    if (selection.IsFacility()) {
        if (selection.GetFacility(townId, facilityIndex))
            OpenShopBuyWindow(townId, facilityIndex, {kResultFacility});
    } else if (SelectedCamp(camp, campShop)) {
        // The camp's template names the town and facility it stands for, so the same shop checks
        // apply as at the facility itself.
        OpenShopBuyWindow(static_cast<std::int32_t>(campShop->townId),
                          static_cast<std::int32_t>(campShop->facilityEntry), {kResultCamp, &camp});
    } else if (selection.IsPlayer() && SelectedNpcShop(shop)) {
        OpenShopBuyWindowForNpc(shop);
    }
    return 1;
}

std::int32_t SellCommand::Execute(const CommandTokens&) {
    SelectedFacility facility;
    // GetSelectedFacility must succeed before the type is read, because only then is the entry
    // non-null.
    if (!CanStartWindowAction() || !TargetSelection::GetInstance().IsFacility() ||
        !GetSelectedFacility(facility) || facility.entry->facilityType != kShopType)
        return 1;
    const auto shopId = static_cast<std::int32_t>(facility.entry->facilityId);
    const ShopInfoTemplate* info = Registry().FindShopInfo(static_cast<std::uint32_t>(shopId));
    // A shop of kind 8 is passed over before the refusals, so no text appears there even for a
    // criminal.
    if (!info || info->subCategory == kBuysNothingKind) return 1;
    // A refusal answers 0, unlike the other early ends of this command, which answer 1.
    if (RefusedAsCriminal() || RefusedByNation(facility, kShopClosedText, kShopOtherNationText)) return 0;
    OpenShopSellWindow(facility.townId, shopId);
    return 1;
}

std::int32_t RepairCommand::Execute(const CommandTokens&) {
    if (!CanStartWindowAction()) return 1;
    if (!HasBodyItem()) return 0;
    // Tested here because CheckRepairFacility looks at nations only.
    if (RefusedAsCriminal()) return 0;
    SimpleItemInfo vehicle;
    // Tested ahead of the target, so a player without a known worn machine gets no text about a
    // closed facility.
    if (!OwnPlayerData().GetWornVehicle(vehicle) ||
        !Registry().GetVehicleTemplate(static_cast<std::uint32_t>(vehicle._item_template_id)))
        return 1;
    TargetSelection& selection = TargetSelection::GetInstance();
    std::int32_t townId = 0, facilityIndex = 0;
    KQ_ItemIDPack camp;
    const ShopObjectTemplate* campShop = nullptr;
    NpcShop npc;
    if (selection.IsFacility()) {
        if (selection.GetFacility(townId, facilityIndex))
            RepairAt(townId, facilityIndex, {RepairWindow::kFacility});
    } else if (SelectedCamp(camp, campShop)) {
        RepairAt(static_cast<std::int32_t>(campShop->townId),
                 static_cast<std::int32_t>(campShop->facilityEntry), {RepairWindow::kCamp, &camp});
    } else if (selection.IsPlayer() && SelectedNpcShop(npc, false)) {
        // SelectedNpcShop was called with withShop false, so npc holds no town or facility and
        // they are taken from this lookup.
        const ShopObjectTemplate* shop = Registry().FindShopObject(npc.vehicleTemplateId);
        const PlayerObject* object = FindPlayer(*GetGameState(), npc.playerId, 1);
        // Both are needed: the shop for the town and facility, the object for the NPC's position.
        if (shop && object)
            RepairAt(static_cast<std::int32_t>(shop->townId), static_cast<std::int32_t>(shop->facilityEntry),
                     {RepairWindow::kNpcShop, nullptr, &npc, NpcWorldPosition(*object)});
    }
    return 1;
}
