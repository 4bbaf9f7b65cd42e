/*
 * Carries the server's item messages into the client: a handler takes its message through the
 * session, then refreshes windows, raises statuses on the own player or creates follow-up request
 * TCBs. False means the message could not be taken; a message that was taken but carries a failure
 * code still answers true. Handlers whose request was counted as pending also release that reply,
 * which is what FinishRideAfterReplies waits for. Boarding ends in RideOnVehicleFinishedTcb,
 * started at once by a move into the machine or held back until the replies are in.
 */
#include "client/session/ItemHandlers.h"

#include <memory>
#include <vector>

#include "client/core/GameState.h"
#include "client/core/GameWindowIds.h"
#include "client/core/HudPort.h"
#include "client/core/ShellPort.h"
#include "client/core/SupportTexts.h"
#include "client/core/SysErrMsgBoxRequest.h"
#include "client/core/WindowsPort.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/model/ModelObject.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/player/PlayerObject.h"
#include "client/playerdata/ItemQueries.h"
#include "client/session/ClientSession.h"
#include "client/session/RequestTcbs.h"
#include "client/xm/Xm3DObject.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::uint16_t kSuccess = 2;
constexpr std::int32_t kWornRoot = 1;
// These are template ids of containers, to be compared with the template ids of a move's two ends
// and not with item ids.
constexpr std::int32_t kProductionContainer = 110006;
constexpr std::int32_t kHangar = 110003;
constexpr std::int32_t kOwnSwapPack = 110005;
constexpr std::int32_t kBodyContainer = 110001;
constexpr std::int32_t kMachineContainer = 120001;
constexpr std::uint32_t kRideFinishedOrder = 48;
// A section has a meaning only within its own message, so the clothes of an equip reply and the
// reload of a use-with-target reply can both be 1.
constexpr std::uint16_t kClothesSection = 1;
constexpr std::uint16_t kReloadSection = 1;
constexpr std::uint16_t kWeaponsSection = 2;
constexpr std::uint16_t kFreeReloadSection = 7;
constexpr std::uint16_t kFreeWeaponRepairSection = 9;
constexpr std::int32_t kTextNowTrading = 277;
constexpr std::int32_t kTextReloaded = 437;
constexpr std::uint32_t kReloadMessage = 0x1401;
constexpr std::uint32_t kWeaponChangeMessage = 0x1403;

void RefreshWhenShown(std::int32_t id) { WindowsPort::Get().RefreshWhenShown(id); }

ClientSession& Session() { return *GetClientSession(); }
PlayerObject* OwnPlayer() { return GetGameState()->GetOwnPlayer(); }

// The own preview human (model slot 0) lets its worn items go around the rebuild of its dressing.
void ReleaseOwnPreviewParts(std::int32_t flag) {
    ObjectDataManager* objects = GetGameState()->objectDataManager;
    // Nothing is released when there is no object manager or when slot 0 holds no model.
    std::unique_ptr<CXm3DObject>* held = objects ? objects->GetModelSlot(0) : nullptr;
    if (held && *held) ModelObject::ReleasePreviewParts(held->get(), flag);
}

// The own machine went away (deleted, or into the hangar).
void OwnMachineGone() {
    if (PlayerObject* own = OwnPlayer()) {
        // While a machine is worn this field holds its template id; -1 takes its place when there
        // is none.
        own->requestedForm = -1;
        PlayerObject::AddStatus(own, 0, PlayerObject::kGetOffOk);
    }
    RefreshWhenShown(window_id::kHangar);
}

// The item the move brought into the own swap pack: a new item, a piece, or the stack it joined.
void RequestOfferOfMovedItem(const KQ_MoveItemResult& move) {
    ClientSession& session = Session();
    // A nonzero id names the item that the move itself created. It is offered directly, without a
    // look at the source item.
    if (move._item_id_moveing_with_creation != 0) {
        CreateRequestTargetSwapItemTcb(move._item_id_moveing_with_creation);
        return;
    }
    SimpleItemInfo source;
    // Without the source's template id there is no telling whether the item is counted, so nothing
    // is offered.
    if (!session.GetSimpleInfo(move._src_item_id, source)) return;
    const auto templateId = static_cast<std::uint32_t>(source._item_template_id);
    // An item that is not counted cannot have joined a stack, so the moved id is still the one to
    // offer.
    if (!IsCountableItemTemplate(templateId)) {
        CreateRequestTargetSwapItemTcb(move._src_item_id);
        return;
    }
    // A counted item may have merged into a stack already lying in the swap pack, so the offer
    // names the stack found there by template id.
    SimpleItemInfo stack;
    if (session.GetConItemInTemplateID(static_cast<std::uint64_t>(move._tgt_container_id), templateId, stack))
        CreateRequestTargetSwapItemTcb(stack._item_id);
}

// During a trade, what arrived in the own swap pack is offered to the partner.
void OfferMovedItem(const KQ_MoveItemResult& move) {
    ClientSession& session = Session();
    SwapItemState& swap = *session.GetSwapItemState();
    // A trade is under way when IsTrading() holds or the phase is not 0. OnGameInfoMoveItem
    // updates the weight only in the opposite case, so both tests have to change together.
    if ((!swap.IsTrading() && swap.phase == 0) || move._tgt_container_template_id != kOwnSwapPack) return;
    RequestOfferOfMovedItem(move);
    WindowsPort::Get().SetTradeMessageText(ResourceText(kTextNowTrading));
    WindowsPort::Get().RefreshWindow(window_id::kTrade);
    for (std::int32_t id : {window_id::kBackpack, window_id::kCharacter, window_id::kMachine})
        WindowsPort::Get().RefreshWindow(id);
}

// A product taken out of the production container is told in the journal.
void JournalProductMoved(const KQ_MoveItemResult& move) {
    ClientSession& session = Session();
    SimpleItemInfo source;
    // When the source item cannot be read, the template id that came with the created item stands
    // in for it.
    const std::uint32_t templateId = session.GetSimpleInfo(move._src_item_id, source)
                                         ? static_cast<std::uint32_t>(source._item_template_id)
                                         : move._item_template_id_moveing_with_creation;
    SimpleItemInfo from;
    SimpleItemInfo to;
    session.GetSimpleInfo(move._src_container_id, from);
    session.GetSimpleInfo(move._tgt_container_id, to);
    WindowsPort::Get().PostItemMovedJournal(from._place, to._place, templateId);
    WindowsPort::Get().DevelopRequestAnswered();
}

}  // namespace

void RefreshMoneyWindows() {
    for (std::int32_t id : {window_id::kBackpack, window_id::kCharacter, window_id::kBank})
        WindowsPort::Get().RefreshWindow(id);
    RefreshWhenShown(window_id::kShopBuy);
    RefreshWhenShown(window_id::kShopSell);
}

bool OnGameInfoDeleteItem() {
    KQ_PlayerItemIDPack deleted;
    if (!Session().NotifyDeleteItem(deleted)) return false;
    Session().ReleasePendingReply();
    // Only a vehicle deleted under the worn root is the machine in use; one deleted under another
    // root leaves the player's form alone.
    if (deleted._root_type == kWornRoot &&
        kqItemTemplateUtil::Instance().IsVehicleTemplate(deleted._item_template_id))
        OwnMachineGone();
    return true;
}

bool OnGameInfoItemInfo() {
    ClientSession& session = Session();
    KQ_GetItemResult result;
    if (!session.NotifyItemInfo(result)) {
        ShowSysErrMsgBox(49);
        // No other answer will come for the request that counted it.
        session.ReleasePendingReply();
        return false;
    }
    if (result.code == kSuccess) {
        const std::int32_t classType = kqItemTemplateUtil::Instance().ClassType(result._item_template_id);
        PlayerObject* own = OwnPlayer();
        // The form follows a vehicle only when it is worn; information about a stored one must not
        // change what the player shows.
        if (classType == kqItemTemplateUtil::ClassVehicle && result._root_type == kWornRoot && own) {
            own->requestedForm = static_cast<std::int32_t>(result._item_template_id);
        }
        std::vector<KQ_ItemIDPack> contents;
        if (kqItemTemplateUtil::HoldsItems(classType) &&
            session.GetContainerList(result._item_id, contents)) {
            for (const KQ_ItemIDPack& entry : contents) {
                // An entry with item id 0 names no item, so no request is made for it.
                if (entry._itemID != 0) CreateRequestSimpleItemInfoTcb(entry._itemID);
            }
        }
    }
    // Released last, after the requests for the contents were created. Keep this order, since a
    // TCB may be suspended until the pending replies are in.
    session.ReleasePendingReply();
    return true;
}

bool OnGameInfoMoveItem() {
    ClientSession& session = Session();
    KQ_MoveItemResult move;
    if (!session.NotifyMoveItem(move)) return false;
    session.ReleasePendingReply();
    if (move._code != kSuccess) return true;
    // Only the low byte of the section counts, so 0x0102 boards just as 2 does. The early return
    // skips the hangar, trade and weight steps below; the TCB makes its own refreshes and
    // overweight check.
    if ((move._section & 0xFF) == 2 && move._tgt_position == 0) {
        // Boarded a machine.
        CreateRideOnVehicleFinishedTcb();
        return true;
    }
    if (move._src_container_template_id == kProductionContainer) JournalProductMoved(move);
    // A machine put into the hangar is no longer ridden. One that comes straight from production
    // was not being ridden, so the player's form stays as it is.
    if (move._tgt_container_template_id == kHangar &&
        move._src_container_template_id != kProductionContainer) {
        WindowsPort::Get().ResetHangarPending();
        OwnMachineGone();
    }
    OfferMovedItem(move);
    // Into the body's container only the carried weight changes; into the machine's the load is reported;
    // anything else may change both.
    const SwapItemState& swap = *session.GetSwapItemState();
    if (!swap.IsTrading() && swap.phase == 0) {
        // A move into 120001 runs only the check, with 1; one into 110001 runs only the display
        // update; a move into 110003 runs both, the check with 0.
        if (move._tgt_container_template_id != kMachineContainer) WindowsPort::Get().UpdateWeightDisplay();
        if (move._tgt_container_template_id != kBodyContainer)
            WindowsPort::Get().CheckOverweight(move._tgt_container_template_id == kMachineContainer ? 1 : 0);
    }
    return true;
}

bool OnGameInfoEquipItem() {
    KQ_RequestEquipItem equip;
    if (!Session().NotifyEquipItem(equip)) return false;
    if (equip._section == kClothesSection) {
        // The preview is dressed from the own looks, which the reply has already brought up to date, so no
        // listing of the worn clothes is needed between the two releases; the character sheet's picture
        // reload dresses the preview anew.
        if (equip._code == kSuccess) {
            ReleaseOwnPreviewParts(0);
            ReleaseOwnPreviewParts(1);
        }
        // From here on the steps run for a refused change too, so that the dressing-up does not
        // stay open after a failure.
        WindowsPort::Get().EndDressUp();
        RefreshWhenShown(window_id::kCharacter);
        RefreshWhenShown(window_id::kBackpack);
        if (PlayerObject* own = OwnPlayer()) PlayerObject::AddStatus(own, 0, PlayerObject::kEquipChange);
    } else if (equip._section == kWeaponsSection) {
        // A refusal changed no weapon, so it only stops the message and ends the shield change,
        // and no window is refreshed.
        if (equip._code != kSuccess) {
            HudPort::Get().StopAnimMessage(kWeaponChangeMessage);
            WindowsPort::Get().EndMachineShieldChange();
            return true;
        }
        RefreshWhenShown(window_id::kMachine);
        RefreshWhenShown(window_id::kContainer);
        // The weapon list's plan changed the active weapon: the change is timed (unless refused).
        if (WindowsPort::Get().IsWeaponListChangingWeapon() && HudPort::Get().BeginWeaponChange())
            ShellPort::Get().CreateChangeWeaponTimeTcb();
        RefreshWhenShown(window_id::kWeapon);
    }
    return true;
}

bool OnGameInfoUseItemBuff() {
    KQ_SectionCodePack pack;
    KQ_ResultRepairItem repair;
    ClientSession& session = Session();
    const bool taken = session.ReceiveUseItem(pack, repair);
    if (taken) {
        session.ReleasePendingReply();
        std::int32_t maximum = 0;
        // A percentage needs a success code, at least one repair value and a readable maximum; the
        // test for 0 also keeps the division below from dividing by zero.
        const bool repaired = pack._code == kSuccess && !repair._repair_value.empty() &&
                              session.GetBodyDurabilityMax(maximum) && maximum != 0;
        // Only the first repair value counts: 30 against a maximum of 120 shows 25 percent.
        const float percent =
            repaired ? 100.0f * static_cast<float>(repair._repair_value.front()) / static_cast<float>(maximum)
                     : 0.0f;
        WindowsPort::Get().ShowFirstAidResult(repaired, percent);
    }
    // These steps run even when the message could not be taken, otherwise the first-aid use would
    // stay open.
    HudPort::Get().UpdateBodyDamageWarning();
    WindowsPort::Get().EndFirstAidUse();
    RefreshWhenShown(window_id::kBackpack);
    RefreshWhenShown(window_id::kMachine);
    return taken;
}

bool OnGameInfoUseItemWithTarget() {
    ClientSession& session = Session();
    KQ_UseItemWithTarget use;
    if (!session.NotifyUseItemWithTarget(use)) return false;
    // Another section is taken and answered with true, but it has no reload to finish.
    if (use._section != kReloadSection) return true;
    // Stopped before the code is looked at, because a refused reload has to end its message as
    // well.
    HudPort::Get().StopAnimMessage(kReloadMessage);
    const bool reloaded = use._code == kSuccess;
    if (reloaded) {
        // Only a successful reload clears the pending combat request; after a refusal it is left
        // as it was.
        session.ClearPendingCombatRequest();
        WindowsPort::Get().RefreshWindow(window_id::kMachine);
        WindowsPort::Get().PostJournalInfo(ResourceText(kTextReloaded));
        HudPort::Get().UpdateAmmunitionWarning();
    }
    WindowsPort::Get().EndMachineReload(reloaded);
    // The reload is over either way.
    if (ObjectDataManager* objects = GetGameState()->objectDataManager) objects->SetStateBit0(false);
    return true;
}

bool OnGameInfoFreeReload() {
    KQ_RequestUpdateNumber reload;
    if (!Session().NotifyFreeReload(reload)) return false;
    if (reload._code == kSuccess && reload._section == kFreeReloadSection) {
        WindowsPort::Get().RefreshWindow(window_id::kMachine);
        HudPort::Get().UpdateAmmunitionWarning();
    }
    return true;
}

bool OnGameInfoUpdateItemCount() {
    KQ_RequestUpdateNumber count;
    if (!Session().NotifyUpdateItemCount(count)) return false;
    Session().ReleasePendingReply();
    // Sections 1 to 3 touch the money windows. Section 4, or a failure code, still releases the
    // reply above but refreshes nothing.
    if (count._code == kSuccess && count._section >= 1 && count._section <= 3) RefreshMoneyWindows();
    return true;
}

bool OnGameInfoFreeRepairWeapon() {
    KQ_RequestUpdateNumber repair;
    if (!Session().NotifyFreeRepairWeapon(repair)) return false;
    Session().ReleasePendingReply();
    // The reply is already released here, so another section or a failure only skips the refresh
    // and the warning.
    if (repair._code == kSuccess && repair._section == kFreeWeaponRepairSection) {
        WindowsPort::Get().RefreshWindow(window_id::kMachine);
        HudPort::Get().UpdateWeaponBrokenWarning();
    }
    return true;
}

tagQN_TCB* CreateRideOnVehicleFinishedTcb() {
    // The TCB is hung on the task running at the time of the call, so this must be called from
    // within a task.
    return QN::g_pGlobal->pCurrentTask->CreateTcb(u"RideOnVehicleFinishedTcb", RideOnVehicleFinishedTcb, 0,
                                                  kRideFinishedOrder, 0, nullptr, nullptr);
}

// Brings warnings, windows and the own player in line with the machine now worn, then deletes its
// own TCB so that it runs once. The warnings and windows are updated even when there is no own
// player; the form, the object id and the status need one.
void RideOnVehicleFinishedTcb() {
    HudPort::Get().UpdateBodyDamageWarning();
    HudPort::Get().UpdateWeaponBrokenWarning();
    HudPort::Get().UpdateAmmunitionWarning();
    HudPort::Get().UpdateOverloadWarning();
    WindowsPort::Get().RefreshWindow(window_id::kMachine);
    WindowsPort::Get().ResetHangarPending();
    SimpleItemInfo vehicle;
    Session().GetWornVehicle(vehicle);
    if (PlayerObject* own = OwnPlayer()) {
        // The form takes the template id, which tells the type of machine, while the object id
        // takes the item id, which tells the single machine.
        own->requestedForm = vehicle._item_template_id;
        own->objectId = vehicle._item_id;
        switch (GetMachineKindByTemplateId(vehicle._item_template_id)) {
            case 1:
                PlayerObject::AddStatus(own, 0, PlayerObject::kTransportOk);
                break;
            case 2:
                PlayerObject::AddStatus(own, 0, PlayerObject::kRescueOk);
                break;
            // These three kinds share one status and also hide the launch and reentry windows;
            // kinds 1 and 2 leave those windows as they are.
            case 0:
            case 3:
            case 4:
                PlayerObject::AddStatus(own, 0, PlayerObject::kRideOk);
                WindowsPort::Get().HideWindow(window_id::kLaunch);
                WindowsPort::Get().HideWindow(window_id::kReentry);
                break;
            // Another kind raises no status, though the form and object id set above stay.
            default:
                break;
        }
    }
    WindowsPort::Get().RefreshWindow(window_id::kRadar);
    // The 1 is the same argument that OnGameInfoMoveItem passes for a move into the machine
    // container.
    WindowsPort::Get().CheckOverweight(1);
    // Without this the routine would run again the next time its task runs the TCB.
    QnDeleteCurrentTcb();
}

void FinishRideAfterReplies(std::uint64_t itemId) {
    // The information is requested before the finishing TCB is suspended, so that its reply is
    // among those waited for; the TCB then reads the worn vehicle from the updated data.
    CreateRequestSimpleItemInfoTcb(itemId);
    Session().SuspendUntilReplies(CreateRideOnVehicleFinishedTcb());
}
