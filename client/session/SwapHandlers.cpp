/*
 * Runs the item trade between the own player and a partner as a chain of messages: request,
 * answer, offers, ready, confirmation, last confirmation and exchange, or a cancel. Up to the last
 * confirmation, the handlers check the sender and the phase in the shared SwapItemState before
 * they move the trade on, and a step that does not fit is answered with a cancel request for its
 * sender. After the exchange, a task sends the contents of the trade container to the backpack,
 * the worn machine's cargo or the ground, then closes the window.
 */
#include "client/session/SwapHandlers.h"

#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/core/GameWindowIds.h"
#include "client/core/MessageBoxPort.h"
#include "client/core/OptionSettings.h"
#include "client/core/SupportTexts.h"
#include "client/core/WindowsPort.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/player/GamePlayers.h"
#include "client/player/PlayerObject.h"
#include "client/playerdata/ItemQueries.h"
#include "client/session/ClientSession.h"
#include "client/session/ComTask.h"
#include "client/session/ItemDataLoad.h"
#include "client/session/RemainPercent.h"
#include "client/session/RequestTcbs.h"
#include "platform/text/WideFormat.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::uint16_t kSuccess = 2;
constexpr std::int32_t kAmmunitionKind = 28;
constexpr std::uint32_t kPackItemDataOrder = 256;
constexpr std::int32_t kAnyPosition = -1;
// Where received goods go: the backpack, or the worn machine's cargo.
constexpr std::int32_t kBackpackDestination = 0, kCargoDestination = 1;

// The handshake's phases.
enum Phase : std::int32_t {
    // The values must stay in rising order, because IsFromPartner accepts any phase at or above a
    // minimum: a confirmation needs kOwnSideReady, so 4, 5 and 6 pass and 3 does not.
    kNoTrade = 0,
    kRequested = 1,
    kAsked = 2,
    kOpen = 3,
    kOwnSideReady = 4,
    kConfirmSent = 5,
    kLastConfirmSent = 6,
};

ClientSession& Session() { return *GetClientSession(); }
SwapItemState& Swap() { return *Session().GetSwapItemState(); }
WindowsPort& Windows() { return WindowsPort::Get(); }

PlayerObject* FindNearby(std::uint32_t playerId) {
    return FindPlayer(*GetGameState(), static_cast<std::int32_t>(playerId), 1);
}

// Sets the trade window's message to the text, filled with the partner's name where it names one.
void ShowText(std::int32_t textId, const PlayerObject* partner = nullptr) {
    if (!Windows().HasWindow(window_id::kTrade)) return;
    const std::u16string format = ResourceText(textId);
    const std::u16string name = partner ? partner->name : u"";
    Windows().SetTradeMessageText(platform::WideFormatString(format.c_str(), name.c_str()));
}

void Cancel(std::uint32_t playerId) { CreateRequestSwapCancelTcb(playerId); }

// The step comes from the partner of the open negotiation, at least as far as the phase.
bool IsFromPartner(const KQ_BeforeSwapItem& step, Phase atLeast) {
    // The partner is stored signed and the message carries an unsigned id, hence the cast. With
    // kNoTrade as the minimum the phase sets no bar, and an open trade with this partner is
    // enough.
    const SwapItemState& swap = Swap();
    return swap.IsTrading() && static_cast<std::uint32_t>(swap.partner) == step._src_player_id &&
           swap.phase >= atLeast;
}

void TakePartnerPacks(const KQ_BeforeSwapItem& step) {
    SwapItemState& swap = Swap();
    swap.partnerSwapPack = {step._swap_pack_id, step._swap_pack_template_id};
    swap.partnerTradePack = {step._trade_pack_id, step._trade_pack_template_id};
}

// Takes a step's record; false when it cannot be read or reports a failure. A failure ends the negotiation
// only when the partner reports it; a record that cannot be read names nobody and changes nothing. taken
// tells the pump whether the message was there to take.
template <auto Receive>
bool TakeStep(KQ_BeforeSwapItem& step, bool& taken) {
    taken = (Session().*Receive)(step);
    if (!taken) return false;
    if (step._code == kSuccess) return true;
    if (IsFromPartner(step, kNoTrade)) Swap().Reset();
    return false;
}

// The tests run left to right and stop at the first that fails, so the item data is asked for only
// after the window, bank and player checks have passed. OnGameInfoStartSwapItem relies on the
// FindNearby test when it uses the sender's name.
bool MayStartTrade(const KQ_BeforeSwapItem& step) {
    const SwapItemState& swap = Swap();
    // A negotiation already open is not replaced by another player's request.
    return !swap.IsTrading() && swap.phase == kNoTrade && !Windows().IsWindowShown(window_id::kTrade) &&
           !Windows().IsWindowShown(window_id::kShopBuy) && Windows().IsBankIdle() &&
           FindNearby(step._src_player_id) && EnsureItemDataLoaded() && GetOptionSettings()->enableTrade != 0;
}

SwapOfferEntry OfferEntryOf(const KQ_ClientSimpleItem& item) {
    const kqItemTemplateUtil& kinds = kqItemTemplateUtil::Instance();
    const std::uint32_t templateId = item._item_template_id;
    const bool isVehicle = kinds.ClassType(templateId) == kqItemTemplateUtil::ClassVehicle;
    const bool isAmmunition = kinds.ValidKind(templateId) == kAmmunitionKind;
    SwapOfferEntry entry;
    entry.templateId = static_cast<std::int32_t>(templateId);
    entry.itemId = 0;
    entry.count = item._item_count;
    entry.colour = item._item_material.GetAttribute(0);
    entry.ownerHoursLeft = GetOwnerHoursLeft(templateId, item._modify_time);
    entry.firstText = u"-----";
    entry.secondText = u"-----";
    entry.durabilityPercent = 0;
    // The value to measure against sits in a different slot for each class: slot 6 for a machine,
    // slot 1 for ammunition. Other goods keep 0 percent.
    if (isVehicle)
        entry.durabilityPercent = ComputeRemainPercent(item.GetDurability(0), item.GetDurability(6));
    if (isAmmunition)
        entry.durabilityPercent = ComputeRemainPercent(item.GetDurability(0), item.GetDurability(1));
    entry.durability17 = isVehicle ? item.GetDurability17() : -1;
    if (isVehicle) {
        for (std::uint32_t i = 0; i < 3; ++i)
            entry.improvements[i] =
                static_cast<std::uint8_t>(KQC_PlayerUtility::GetPackedImprovementValue(8 + i, item));
    }
    entry.ammunition = isAmmunition ? item.GetFirstAuxiliary() : 0;
    return entry;
}

// Where received goods of the template go: the backpack for goods carried on foot, the worn machine's cargo
// for the other items; machines are put down (-1).
std::int32_t OfferDestination(std::uint32_t templateId) {
    // The flag is tested before the class, so goods carried on foot go to the backpack whatever
    // their class. DestinationFor uses the same flag when the goods are moved; the two must agree,
    // or room is checked in one place and the goods go to another.
    if (GetItemTemplateKindFlag(templateId) != 0) return kBackpackDestination;
    return kqItemTemplateUtil::Instance().ClassType(templateId) == kqItemTemplateUtil::ClassItem
               ? kCargoDestination
               : -1;
}

// How much of the offered template the own side must take: a stack's offered count, or one entry for each
// piece the partner offers for the same place.
std::uint64_t OfferedQuantity(const SwapOfferEntry& entry) {
    const auto templateId = static_cast<std::uint32_t>(entry.templateId);
    // A stack counts by its own size alone; a count of 0 or below becomes 0 rather than a huge
    // unsigned number.
    if (IsCountableItemTemplate(templateId))
        return entry.count > 0 ? static_cast<std::uint64_t>(entry.count) : 0;
    // Pieces that do not stack compete for the same place, so they are counted together. If the
    // list holds two such pieces for the cargo, one for the backpack and a stack, a cargo piece
    // gives 2.
    std::uint64_t pieces = 0;
    for (const SwapOfferEntry& offered : Swap().offeredItems) {
        const auto offeredTemplate = static_cast<std::uint32_t>(offered.templateId);
        if (!IsCountableItemTemplate(offeredTemplate) &&
            OfferDestination(offeredTemplate) == OfferDestination(templateId))
            ++pieces;
    }
    return pieces;
}

// The trade window takes the partner's offer, or the trade ends when the offer would not fit where it goes:
// goods carried on foot into the backpack, goods of a machine's cargo into the worn machine's (none worn
// ends it too).
void AcceptPartnerSwapOffer(const SwapOfferEntry& entry) {
    ClientSession& session = Session();
    SimpleItemInfo tradeArea;
    if (!session.GetWornSimpleItemInfo(9, tradeArea)) return;
    const auto templateId = static_cast<std::uint32_t>(entry.templateId);
    const std::int32_t destination = OfferDestination(templateId);
    const bool noMachineForCargo = destination == kCargoDestination && HasNoBodyItem();
    // A destination of -1 skips the room check, since a machine is put down and goes into no
    // container. When cargo goods have no machine to go to, the trade ends without the check being
    // made.
    if (noMachineForCargo || (destination != -1 && !Windows().CheckTradeRoomOrWarn(destination, templateId,
                                                                                   OfferedQuantity(entry)))) {
        Windows().CancelTrade();
        return;
    }
    ShowText(275);
    Windows().RefreshWindow(window_id::kTrade);
}

// Where a received item of the template goes: the backpack for goods carried on foot, else the worn
// machine's first container.
bool DestinationFor(std::uint32_t templateId, SimpleItemInfo& destination) {
    ClientSession& session = Session();
    if (GetItemTemplateKindFlag(templateId) != 0) return session.GetWornSimpleItemInfo(0, destination);
    return session.GetWornVehicleContainer1(destination);
}

void ReturnItem(const SimpleItemInfo& item, const tagQN_3DVECTOR& putDownPoint) {
    ClientSession& session = Session();
    const auto templateId = static_cast<std::uint32_t>(item._item_template_id);
    if (!session.Registry().GetItemTemplate(templateId)) return;
    const kqItemTemplateUtil& kinds = kqItemTemplateUtil::Instance();
    const std::int32_t classType = kinds.ClassType(templateId);
    if (kqItemTemplateUtil::IsVehicleClass(classType)) {
        CreateRequestPutDownItemTcb(item._item_id, putDownPoint, 1);
        return;
    }
    std::uint64_t count = 0;
    if (classType != kqItemTemplateUtil::ClassItem || !session.GetItemCount(item._item_id, count)) return;
    if (kinds.IsMoneyTemplate(templateId)) {
        CreateRequestAddMoneyTcb(item._item_id, count);
        return;
    }
    SimpleItemInfo destination;
    // If no destination is found, no request is made and the item stays where it is.
    if (DestinationFor(templateId, destination))
        CreateRequestMoveItemTcb(destination._item_id, item._item_id, static_cast<std::uint32_t>(count),
                                 kAnyPosition);
}

}  // namespace

// Goes from the item worn in slot 9 to its contents, takes the first entry that can hold items as
// the trade container, and returns what lies in it. False means that a link in this chain was
// missing; true means that the list was worked through, even if single items were skipped. Both
// endings of a trade use it: after an exchange for the received goods, after a cancel for what the
// container still holds.
bool ReturnTradeContainerItems() {
    ClientSession& session = Session();
    SimpleItemInfo tradeArea;
    std::vector<KQ_ItemIDPack> areaContents;
    if (!session.GetWornSimpleItemInfo(9, tradeArea) ||
        !session.GetContainerList(tradeArea._item_id, areaContents))
        return false;
    const kqItemTemplateUtil& kinds = kqItemTemplateUtil::Instance();
    const KQ_ItemIDPack* tradeContainer = nullptr;
    for (const KQ_ItemIDPack& entry : areaContents) {
        if (kinds.TemplateHoldsItems(entry._templateID)) {
            tradeContainer = &entry;
            break;
        }
    }
    std::vector<KQ_ItemIDPack> received;
    if (!tradeContainer || !session.GetContainerList(tradeContainer->_itemID, received)) return false;
    tagQN_3DVECTOR putDownPoint = GetOwnPlayerTransform(*GetGameState()).translation;
    putDownPoint.y += 0.5f;
    for (const KQ_ItemIDPack& entry : received) {
        SimpleItemInfo item;
        if (session.GetSimpleInfo(entry._itemID, item)) ReturnItem(item, putDownPoint);
    }
    return true;
}

bool OnGameInfoStartSwapItem() {
    KQ_BeforeSwapItem step;
    bool taken = false;
    // A message that was read but reports a failure still counts as taken and answers true; only
    // an absent one answers false.
    if (!TakeStep<&ClientSession::NotifyStartSwapItem>(step, taken)) return taken;
    if (!MayStartTrade(step)) {
        Cancel(step._src_player_id);
        return true;
    }
    ClientSession& session = Session();
    SwapItemState& swap = Swap();
    swap.partner = static_cast<std::int32_t>(step._src_player_id);
    TakePartnerPacks(step);
    SimpleItemInfo ownPack;
    if (session.GetSlot9SpecialContainer(ownPack)) {
        swap.ownSwapPack = {ownPack._parent_item_id, static_cast<std::uint32_t>(ownPack._parent_template_id)};
        swap.ownTradePack = {ownPack._item_id, static_cast<std::uint32_t>(ownPack._item_template_id)};
    }
    swap.phase = kAsked;
    const PlayerObject* sender = FindNearby(step._src_player_id);
    MessageBoxPort::Get().ShowConfirmTradeRequest(step._src_player_id, sender->name);
    ShowText(263);
    return true;
}

bool OnGameInfoResponseStartSwapItem() {
    KQ_BeforeSwapItem step;
    bool taken = false;
    if (!TakeStep<&ClientSession::NotifyResponseStartSwapItem>(step, taken)) return taken;
    SwapItemState& swap = Swap();
    // Only the player asked, while the request waits for its answer.
    if (!IsFromPartner(step, kNoTrade) || swap.phase != kRequested) {
        Cancel(step._src_player_id);
        return true;
    }
    TakePartnerPacks(step);
    swap.rootFlag = step._root_type == 0 ? 1 : 0;
    swap.phase = kOpen;
    ShowText(265);
    return true;
}

bool OnGameInfoTargetSwapItem() {
    ClientSession& session = Session();
    KQ_SendTargetSwapItem offer;
    // This message has its own record type, so the partner and phase tests of IsFromPartner are
    // spelled out below.
    if (!session.kqc_Freedom::NotifyTargetSwapItem(offer)) return false;
    SwapItemState& swap = Swap();
    if (!swap.IsTrading() || static_cast<std::uint32_t>(swap.partner) != offer.sourcePlayerID ||
        swap.phase < kOpen || !FindNearby(offer.sourcePlayerID)) {
        Cancel(offer.sourcePlayerID);
        return true;
    }
    const SwapOfferEntry entry = OfferEntryOf(offer.item);
    // The offer joins the list before the room check, because OfferedQuantity counts the pieces in
    // that list.
    swap.AddOfferedItem(entry);
    AcceptPartnerSwapOffer(entry);
    return true;
}

bool OnGameInfoReplySwapItem() {
    KQ_BeforeSwapItem step;
    bool taken = false;
    if (!TakeStep<&ClientSession::NotifyReplySwapItem>(step, taken)) return taken;
    const PlayerObject* sender = FindNearby(step._src_player_id);
    if (!IsFromPartner(step, kOpen) || !sender) {
        Cancel(step._src_player_id);
        return true;
    }
    ShowText(267, sender);
    SwapItemState& swap = Swap();
    // The partner is ready. If the own side is ready too, the confirmation goes out now; if the
    // phase is still kOpen only the text changes, and in a later phase no second confirmation is
    // sent.
    if (swap.phase == kOwnSideReady) {
        swap.phase = kConfirmSent;
        CreateRequestConfirmSwapItemTcb();
        ShowText(268, sender);
    }
    return true;
}

bool OnGameInfoConfirmSwapItem() {
    KQ_BeforeSwapItem step;
    bool taken = false;
    if (!TakeStep<&ClientSession::NotifyConfirmSwapItem>(step, taken)) return taken;
    const PlayerObject* sender = FindNearby(step._src_player_id);
    // A confirmation counts only once the own side is ready.
    if (!IsFromPartner(step, kOwnSideReady) || !sender) {
        Cancel(step._src_player_id);
        return true;
    }
    ShowText(269, sender);
    SwapItemState& swap = Swap();
    // The player ids give the two sides different roles. With ids 10 and 20, player 10 answers a
    // confirmation with the last confirmation, while player 20 answers with a confirmation of its
    // own.
    if (Session().PlayerId() < step._src_player_id) {
        if (swap.phase == kLastConfirmSent) return true;
        swap.phase = kLastConfirmSent;
        CreateRequestLastConfirmSwapItemTcb();
        ShowText(270, sender);
    } else {
        swap.phase = kConfirmSent;
        CreateRequestConfirmSwapItemTcb();
        ShowText(266, sender);
    }
    return true;
}

bool OnGameInfoLastConfirmSwapItem() {
    KQ_BeforeSwapItem step;
    bool taken = false;
    if (!TakeStep<&ClientSession::NotifyLastConfirmSwapItem>(step, taken)) return taken;
    const PlayerObject* sender = FindNearby(step._src_player_id);
    // The last confirmation follows the own confirmation.
    if (!IsFromPartner(step, kConfirmSent) || !sender) {
        Cancel(step._src_player_id);
        return true;
    }
    ShowText(271, sender);
    // With the same ids, player 20 gets the last confirmation of player 10 and answers with its
    // own; player 10, on getting that, requests the exchange. So the request comes from one side
    // alone, the one with the lower id.
    if (step._src_player_id < Session().PlayerId()) {
        Swap().phase = kLastConfirmSent;
        CreateRequestLastConfirmSwapItemTcb();
        ShowText(270, sender);
    } else {
        CreateRequestSwapItemTcb();
        ShowText(272, sender);
    }
    return true;
}

bool OnGameInfoSwapItem() {
    ClientSession& session = Session();
    KQ_SwapPlayersInfo swapped;
    // When no exchange can be read the negotiation is dropped, whereas TakeStep leaves it
    // unchanged for an unreadable step.
    if (!session.NotifySwapItem(swapped)) {
        Swap().Reset();
        return false;
    }
    SimpleItemInfo tradeArea;
    if (session.GetWornSimpleItemInfo(9, tradeArea)) {
        // The trade area's data is requested before the task is handed to SuspendUntilReplies,
        // since the task goes through that area to find the received goods.
        CreateRequestSimpleItemInfoTcb(tradeArea._item_id);
        if (tagQN_TASK* com = GetComTask()) {
            session.SuspendUntilReplies(com->CreateTcb(u"GetDataSwapPackItemDataTcb",
                                                       GetDataSwapPackItemDataTcb, 0, kPackItemDataOrder, 0,
                                                       nullptr, nullptr));
        }
    }
    Swap().Reset();
    return true;
}

bool OnGameInfoSwapCancel() {
    KQ_BeforeSwapItem step;
    bool taken = false;
    if (!TakeStep<&ClientSession::NotifySwapCancel>(step, taken)) return taken;
    SwapItemState& swap = Swap();
    if (!IsFromPartner(step, kNoTrade) || swap.phase == kNoTrade) return true;
    Windows().ResetWindow(window_id::kTrade);
    ReturnTradeContainerItems();
    Windows().SetTradeMessageText(u"");
    swap.Reset();
    swap.phase = kNoTrade;
    // The partner may no longer be found nearby; then there is no name to show and the other box
    // is used.
    if (const PlayerObject* sender = FindNearby(step._src_player_id)) {
        MessageBoxPort::Get().ShowMsgTradeDeclinedA(step._src_player_id, sender->name);
    } else {
        MessageBoxPort::Get().ShowMsgTradeOutOfRange();
    }
    swap.Reset();
    return true;
}

// First routine of the task that follows an exchange. The backpack is fetched only to test that it
// is there.
void GetDataSwapPackItemDataTcb() {
    SimpleItemInfo backpack;
    if (!GetClientSession()->GetWornSimpleItemInfo(0, backpack) || !ReturnTradeContainerItems()) {
        // The direct call deletes the current task block, so this routine must return without
        // touching it again.
        CloseSwapPackItemDataTcb();
        return;
    }
    // Closing is left to the task's next run, after the requests for the goods have been made.
    QnCurrentTcb()->routine = CloseSwapPackItemDataTcb;
}

// Runs either as the task's second routine or by a direct call from the first, and needs a current
// task block in both cases, because it ends by deleting it.
void CloseSwapPackItemDataTcb() {
    Windows().RefreshWindow(window_id::kBackpack);
    Windows().RefreshWindow(window_id::kContainer);
    // The exchange is over before the window hides, so that hiding it cancels nothing.
    Swap().phase = kNoTrade;
    Windows().HideWindow(window_id::kTrade);
    Windows().ResetWindow(window_id::kTrade);
    Windows().UpdateWeightDisplay();
    Windows().CheckOverweight(0);
    tagQN_TCB* self = QnCurrentTcb();
    self->pTask->DeleteTcb(self);
}
