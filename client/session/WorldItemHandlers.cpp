#include "client/session/WorldItemHandlers.h"

#include <vector>

#include "client/core/GameState.h"
#include "client/core/SupportTexts.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/GameWindowIds.h"
#include "client/gamewindow/JournalPosting.h"
#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/itemwindows/FacilityWindows.h"
#include "client/itemwindows/FirstAidWindows.h"
#include "client/itemwindows/LootWindow.h"
#include "client/itemwindows/PutDownItemWindow.h"
#include "client/itemwindows/TradeWindow.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/player/PlayerObject.h"
#include "client/playerdata/ItemQueries.h"
#include "client/render/sound/SoundEffectTable.h"
#include "client/session/ClientSession.h"
#include "client/session/ItemHandlers.h"
#include "client/session/RequestTcbs.h"

namespace {

constexpr std::uint16_t kSuccess = 2;
constexpr std::uint32_t kTradeContainerRoot = 9;
constexpr std::int32_t kTextContainerInUse = 436;
constexpr std::int32_t kTextNowTrading = 277;

enum PutDownSection : std::uint16_t { kPutDown = 1, kPutDownClosed = 2 };
enum PickUpSection : std::uint8_t {
    kPickUp = 1,
    kPickUpMoney = 2,
    kBoard = 3,
    kPickUpEquipment = 4,
    kPickUpBankMoney = 9
};

ClientSession& Session() { return *GetClientSession(); }
GameWindowRegistry& Windows() { return GameWindowRegistry::GetInstance(); }

void PlaySound(std::uint32_t category, std::uint32_t entry) { GetSoundEffectTable().PlaySE(category, entry); }

void RefreshMoneyDisplays() {
    for (std::int32_t id : {window_id::kBackpack, window_id::kCharacter, window_id::kBank}) RefreshWindow(id);
}

template <class Record, auto Receive>
bool TakeOnly() {
    Record record;
    return (Session().*Receive)(record);
}

FirstAidWindow* ShownFirstAidFor(std::uint64_t itemId) {
    auto* firstAid = Windows().Get<FirstAidWindow>(window_id::kItemUse284);
    return firstAid && firstAid->IsShown() && firstAid->GetItemId() == itemId ? firstAid : nullptr;
}

void CancelFirstAid(FirstAidWindow& firstAid) {
    firstAid.Reset();
    firstAid.Hide();
}

void MarkHangarPending() {
    auto* hangar = Windows().Get<HangarWindow>(window_id::kHangar);
    if (!hangar || !hangar->IsShown()) return;
    hangar->Refresh();
    hangar->SetPendingMode(1);
}

void ApplyPutDownResult(const KQ_PlacedSpaceItem& placed) {
    auto* putDown = Windows().Get<PutDownItemWindow>(window_id::kPutDown);
    if (placed._code != kSuccess) {
        if (putDown && putDown->ShowsItem(placed._item_id)) {
            GetMessageBoxStatic().ShowMsgCampSetupFailed();
            putDown->Hide();
        }
        if (FirstAidWindow* firstAid = ShownFirstAidFor(placed._item_id)) {
            GetMessageBoxStatic().ShowMsgEmergencyRepairError();
            CancelFirstAid(*firstAid);
        }
    }
    PlaySound(1, 24);
    if (kqItemTemplateUtil::Instance().IsMoneyTemplate(placed._item_template_id)) {
        RefreshMoneyDisplays();
        return;
    }
    MarkHangarPending();
    if (putDown && putDown->ShowsItem(placed._item_id)) putDown->Hide();
    SimpleItemInfo stillOwned;
    if (FirstAidWindow* firstAid = ShownFirstAidFor(placed._item_id);
        firstAid && Session().GetSimpleInfo(placed._item_id, stillOwned)) {
        CancelFirstAid(*firstAid);
    }
    for (std::int32_t id : kDevelopWindowIds) {
        auto* develop = Windows().Get<DevelopWindow>(id);
        if (!develop || develop->mode != 2) continue;
        develop->ClearSelection();
        develop->Refresh();
    }
}

void ClosePutDownWindows() {
    if (auto* firstAid = Windows().Get<FirstAidWindow>(window_id::kItemUse284);
        firstAid && firstAid->IsRunning())
        CancelFirstAid(*firstAid);
    HideWindow(window_id::kPutDown);
    if (IsWindowShown(window_id::kHangar)) RefreshWindow(window_id::kHangar);
}

// During a trade an item picked up into the trade container is offered to the partner.
void OfferPickedUpItem(const KQ_PickupSpaceItem& picked) {
    ClientSession& session = Session();
    std::uint64_t offered = picked._item_id;
    if (offered == 0) {
        // A stack joined the one of its template that the trade container holds; other items picked up
        // without an id have nothing to name.
        SimpleItemInfo tradeContainer;
        SimpleItemInfo stack;
        if (!IsCountableItemTemplate(picked._item_template_id) ||
            !session.GetSlot9SpecialContainer(tradeContainer) ||
            !session.GetConItemInTemplateID(tradeContainer._item_id, picked._item_template_id, stack)) {
            return;
        }
        offered = stack._item_id;
    }
    CreateRequestTargetSwapItemTcb(offered);
    if (auto* trade = Windows().Get<TradeWindow>(window_id::kTrade)) {
        trade->SetMessageText(ResourceText(kTextNowTrading));
        trade->Refresh();
    }
}

void ApplyPickUpResult(const KQ_PickupSpaceItem& picked) {
    if (picked._code != kSuccess) return;
    ClientSession& session = Session();
    if (kqItemTemplateUtil::Instance().TemplateHoldsItems(picked._item_template_id)) {
        std::vector<KQ_ItemIDPack> contents;
        session.GetContainerList(picked._item_id, contents);
        for (const KQ_ItemIDPack& entry : contents) {
            if (entry._itemID != 0) CreateRequestSimpleItemInfoTcb(entry._itemID);
        }
    }
    PlaySound(1, picked._root_type == 0 ? 9 : 25);
    MarkHangarPending();
    const SwapItemState& swap = *session.GetSwapItemState();
    if ((swap.IsTrading() || swap.phase != 0) && picked._root_type == kTradeContainerRoot)
        OfferPickedUpItem(picked);
}

void RefreshMoneyAfterPickUp(const KQ_PickupSpaceItem& picked) {
    if (picked._code != kSuccess) return;
    PlaySound(1, 9);
    RefreshMoneyDisplays();
}

void RefreshEquipmentAfterPickUp(const KQ_PickupSpaceItem& picked) {
    if (picked._code != kSuccess) return;
    for (std::int32_t id : {window_id::kBackpack, window_id::kContainer, window_id::kLoot, window_id::kWeapon,
                            window_id::kWeaponList})
        RefreshWindow(id);
}

void StartRideOnVehicle(const KQ_PickupSpaceItem& picked) {
    Session().ReleasePendingReply();
    if (picked._code != kSuccess) {
        if (PlayerObject* own = GetGameState()->GetOwnPlayer())
            PlayerObject::AddStatus(own, 0, PlayerObject::kWaitCancel);
        return;
    }
    FinishRideAfterReplies(picked._item_id);
}

}  // namespace

bool OnGameInfoSpaceCircuitItem() {
    return TakeOnly<KQ_ItemCoordDataList, &ClientSession::NotifySpaceCircuitItem>();
}
bool OnGameInfoSrandUpdateItemInfo() {
    return TakeOnly<KQ_UpdateSpaceItem, &ClientSession::NotifySrandUpdateItemInfo>();
}
bool OnGameInfoChangeMachineOwner() {
    return TakeOnly<KQ_SpaceResult, &ClientSession::NotifyChangeMachineOwner>();
}
bool OnGameInfoLootMachineOwner() {
    return TakeOnly<KQ_SpaceResult, &ClientSession::NotifyLootMachineOwner>();
}

bool OnGameInfoSpacePlacedItem() {
    KQ_PlacedSpaceItem placed;
    if (!Session().NotifySpacePlacedItem(placed)) return false;
    if (placed._section == kPutDown) {
        ApplyPutDownResult(placed);
        Session().ReleasePendingReply();
    } else if (placed._section == kPutDownClosed) {
        ClosePutDownWindows();
    }
    return true;
}

bool OnGameInfoSpacePickUpItemBuff() {
    KQ_PickupSpaceItem picked;
    if (!Session().ReceiveSpacePickUpItem(picked)) return false;
    switch (static_cast<std::uint8_t>(picked._section)) {
        case kPickUp:
            ApplyPickUpResult(picked);
            break;
        case kPickUpMoney:
        case kPickUpBankMoney:
            RefreshMoneyAfterPickUp(picked);
            break;
        case kBoard:
            StartRideOnVehicle(picked);
            break;
        case kPickUpEquipment:
            RefreshEquipmentAfterPickUp(picked);
            break;
        default:
            break;
    }
    return true;
}

bool OnGameInfoSpaceItemLockControl() {
    KQ_SpaceItemLockControl lock;
    if (!Session().NotifySpaceItemLockControl(lock)) return false;
    auto* loot = Windows().Get<LootWindow>(window_id::kLoot);
    if (!loot) return true;
    if (lock.Code != kSuccess) {
        if (loot->mode == LootWindow::kWaitingForLock) loot->Cancel();
        PostJournalInfo(ResourceText(kTextContainerInUse));
    } else if (lock.Section == 1 && loot->mode == LootWindow::kWaitingForLock) {
        loot->SetContainer(lock.ItemID, lock.TemplateID);
        loot->mode = LootWindow::kShowingContainer;
        loot->Show();
        CreateRequestItemListTcb(lock.ItemID);
    }
    return true;
}

bool OnGameInfoSpaceContainerItemList() {
    ClientSession& session = Session();
    KQ_ResultContainerItemList list;
    if (!session.NotifySpaceContainerItemList(list)) return false;
    if (list.Code != kSuccess) return true;
    if (auto* loot = Windows().Get<LootWindow>(window_id::kLoot);
        loot && loot->mode == LootWindow::kShowingContainer) {
        loot->SetContainer(list.ItemID, list.TemplateID);
        loot->Refresh();
    }
    session.LootCache().Dump();
    return true;
}
