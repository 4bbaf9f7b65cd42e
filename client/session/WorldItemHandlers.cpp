/*
 * Takes messages about items in the world from the session and turns them into sounds, window
 * updates and follow-up requests. Each handler lets a session receiver fill a record and stops
 * with false when no message was taken; after that it answers true even if the server refused the
 * action. Put-down and pick-up results branch on the record's section and then on its code. A
 * pick-up can also feed other flows: an item that lands in the trade container is offered to the
 * partner, and a boarded vehicle leads into the ride.
 */
#include "client/session/WorldItemHandlers.h"

#include <vector>

#include "client/core/GameState.h"
#include "client/core/GameWindowIds.h"
#include "client/core/MessageBoxPort.h"
#include "client/core/SupportTexts.h"
#include "client/core/WindowsPort.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/player/PlayerObject.h"
#include "client/playerdata/ItemQueries.h"
#include "client/render/sound/SoundEffectTable.h"
#include "client/session/ClientSession.h"
#include "client/session/ComWait.h"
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
WindowsPort& Windows() { return WindowsPort::Get(); }

void PlaySound(std::uint32_t category, std::uint32_t entry) { GetSoundEffectTable().PlaySE(category, entry); }

void RefreshMoneyDisplays() {
    for (std::int32_t id : {window_id::kBackpack, window_id::kCharacter, window_id::kBank})
        Windows().RefreshWindow(id);
}

// For messages that need no reaction here: the receiver does its work in the session, the filled
// record is dropped, and the receiver's answer is passed on.
template <class Record, auto Receive>
bool TakeOnly() {
    Record record;
    return (Session().*Receive)(record);
}

// A light item changes the carried weight, anything else the machine's load.
void CheckLoadOf(std::uint32_t templateId, std::int32_t post) {
    if (GetItemTemplateKindFlag(templateId) != 0)
        Windows().UpdateWeightDisplay();
    else
        Windows().CheckOverweight(post);
}

void ApplyPutDownResult(const KQ_PlacedSpaceItem& placed) {
    // A refusal does not end the routine: it shows its messages and closes the windows waiting for
    // this item, then the sound and the refreshes below run as they do for a success.
    if (placed._code != kSuccess) {
        if (Windows().IsPutDownShowing(placed._item_id)) {
            MessageBoxPort::Get().ShowMsgCampSetupFailed();
            Windows().HideWindow(window_id::kPutDown);
        }
        if (Windows().IsFirstAidShownFor(placed._item_id)) {
            MessageBoxPort::Get().ShowMsgEmergencyRepairError();
            Windows().CancelFirstAid();
        }
    }
    PlaySound(1, 24);
    if (kqItemTemplateUtil::Instance().IsMoneyTemplate(placed._item_template_id)) {
        RefreshMoneyDisplays();
        // Money has no part in the hangar, first-aid and facility steps that follow.
        return;
    }
    Windows().MarkHangarPending();
    if (Windows().IsPutDownShowing(placed._item_id)) Windows().HideWindow(window_id::kPutDown);
    // Only the success of the look-up counts, not the record: first aid is cancelled when the
    // session still has the item's info.
    SimpleItemInfo stillOwned;
    if (Windows().IsFirstAidShownFor(placed._item_id) && Session().GetSimpleInfo(placed._item_id, stillOwned))
        Windows().CancelFirstAid();
    Windows().DevelopFacilityItemPutDown();
}

// Used for the second put-down section, whatever the result code; unlike ApplyPutDownResult it
// does not ask which item the windows show.
void ClosePutDownWindows() {
    Windows().CancelRunningFirstAid();
    Windows().HideWindow(window_id::kPutDown);
    Windows().RefreshWhenShown(window_id::kHangar);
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
        // The order matters: the last look-up needs the container id that the one before it fills
        // in. When a test fails, no offer is sent and the trade text stays as it is.
        if (!IsCountableItemTemplate(picked._item_template_id) ||
            !session.GetSlot9SpecialContainer(tradeContainer) ||
            !session.GetConItemInTemplateID(tradeContainer._item_id, picked._item_template_id, stack)) {
            return;
        }
        offered = stack._item_id;
    }
    CreateRequestTargetSwapItemTcb(offered);
    Windows().SetTradeMessageText(ResourceText(kTextNowTrading));
    Windows().RefreshWindow(window_id::kTrade);
}

// A refused pick-up changes nothing here; the load check has already run in the handler.
void ApplyPickUpResult(const KQ_PickupSpaceItem& picked) {
    if (picked._code != kSuccess) return;
    ClientSession& session = Session();
    if (kqItemTemplateUtil::Instance().TemplateHoldsItems(picked._item_template_id)) {
        std::vector<KQ_ItemIDPack> contents;
        session.GetContainerList(picked._item_id, contents);
        // A container arrives with its contents known only by their ids, so the details of each
        // are requested; an entry with id 0 names no item and is skipped.
        for (const KQ_ItemIDPack& entry : contents) {
            if (entry._itemID != 0) CreateRequestSimpleItemInfoTcb(entry._itemID);
        }
    }
    PlaySound(1, picked._root_type == 0 ? 9 : 25);
    Windows().MarkHangarPending();
    const SwapItemState& swap = *session.GetSwapItemState();
    // The phase is tested as well as the partner because the handshake can be under way without
    // one: phase 1 means the own command has started a trade. Items that went to another root are
    // not offered.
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
        Windows().RefreshWindow(id);
}

void StartRideOnVehicle(const KQ_PickupSpaceItem& picked) {
    // Comes before the code is tested, so that a refused boarding releases the pending reply too.
    Session().ReleasePendingReply();
    if (picked._code != kSuccess) {
        // Takes the own player out of waiting; there may be no player object, and then there is
        // nothing to cancel.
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
    // An item of a template the client does not know is refused after it was taken.
    KQ_UpdateSpaceItem update;
    bool applied = false;
    // The answer tells whether the message was taken; whether the update was applied lands in
    // applied and is not passed on.
    return com::TookGameMessage([&] { return Session().NotifySrandUpdateItemInfo(update); }, applied);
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
        // Only the first section releases the pending reply, and only after its result has been
        // shown.
        Session().ReleasePendingReply();
    } else if (placed._section == kPutDownClosed) {
        ClosePutDownWindows();
    }
    // Runs for every section and code, since it depends on the template alone.
    CheckLoadOf(placed._item_template_id, 0);
    return true;
}

bool OnGameInfoSpacePickUpItemBuff() {
    KQ_PickupSpaceItem picked;
    if (!Session().ReceiveSpacePickUpItem(picked)) return false;
    CheckLoadOf(picked._item_template_id, 1);
    // Narrowed to the width of the enum, so only the low eight bits choose the case; an unknown
    // section still counts as taken.
    switch (static_cast<std::uint8_t>(picked._section)) {
        case kPickUp:
            ApplyPickUpResult(picked);
            break;
        case kPickUpMoney:
        // Bank money shares the money path because that refresh covers the bank window as well.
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
    // Without a loot window the message still counts as taken, but nothing is shown and no list is
    // requested.
    if (!Windows().HasLootWindow()) return true;
    if (lock.Code != kSuccess) {
        Windows().CancelLootWait();
        Windows().PostJournalInfo(ResourceText(kTextContainerInUse));
    } else if (lock.Section == 1 && Windows().ShowLockedLoot(lock.ItemID, lock.TemplateID)) {
        // The contents are asked for only once the loot window has accepted the locked container;
        // the answer comes back through OnGameInfoSpaceContainerItemList.
        CreateRequestItemListTcb(lock.ItemID);
    }
    return true;
}

bool OnGameInfoSpaceContainerItemList() {
    ClientSession& session = Session();
    KQ_ResultContainerItemList list;
    if (!session.NotifySpaceContainerItemList(list)) return false;
    if (list.Code != kSuccess) return true;
    Windows().RefreshLootContainer(list.ItemID, list.TemplateID);
    session.LootCache().Dump();
    return true;
}
