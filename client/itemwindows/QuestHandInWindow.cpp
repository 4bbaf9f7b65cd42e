/*
 * Lets the player hand items and money to an NPC for a quest and receive its rewards.
 * BeginNpcTrade stores the quest and opens its requirements; drops then add rows to offered_ and
 * cover requirements, and the rewards are listed once none is left open. Accepting checks that the
 * rewards fit and sends the completion, whose answer EndCompletion handles. The phase in the
 * shared swap state gates drops and accepting. Money is kept in offered_ like an item but appears
 * in the caption instead of the list.
 */
#include "client/itemwindows/QuestHandInWindow.h"

#include <algorithm>
#include <cstddef>

#include "client/core/SupportTexts.h"
#include "client/gamewindow/CapacityChecks.h"
#include "client/gamewindow/DragPayload.h"
#include "client/gamewindow/ItemDrags.h"
#include "client/gamewindow/JournalPosting.h"
#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/masterdata/records/ItemTemplate.h"
#include "client/masterdata/records/VehicleTemplate.h"
#include "client/npc/BackNpcService.h"
#include "client/npc/NpcTalkText.h"
#include "client/playerdata/ItemQueries.h"
#include "client/playerdata/SpaceItemStore.h"
#include "client/protocol/EquipmentQuestRecords.h"
#include "client/session/ClientSession.h"
#include "client/session/RequestTcbs.h"
#include "client/session/SwapItemState.h"
#include "client/ui/UiManager.h"
#include "client/ui/widgets/UiListView.h"
#include "platform/text/WideFormat.h"

namespace {

constexpr std::int32_t kAmountDialog = 283;
constexpr std::int32_t kTalkWindow = 289;
constexpr std::int32_t kOfferedTooltipSource = 5, kRewardTooltipSource = 2;
constexpr std::int32_t kTextTrading = 274, kTextOffered = 277, kNotOwnerText = 348;
constexpr std::int32_t kCompletionMessageKind = 1;
constexpr std::uint16_t kCompleted = 2, kContainerFull = 48, kCannotPut = 22;
// A template without count is offered at most this often.
constexpr std::uint64_t kMostPieces = 5;
constexpr std::uint32_t kHandedIn = 7;
constexpr std::int32_t kBackpackKind = 0, kCargoKind = 1;
constexpr std::uint32_t kBackpackLists[] = {200, 201, 202};
constexpr std::uint32_t kContainerList = 200;

ClientSession& Session() { return *GetClientSession(); }
SwapItemState& Swap() { return *Session().GetSwapItemState(); }
MessageBoxCatalogue& Boxes() { return GetMessageBoxStatic(); }

bool IsMoney(std::uint32_t templateId) { return kqItemTemplateUtil::Instance().IsMoneyTemplate(templateId); }

// Only the item lists of the backpack and the container count; a drag from another element of
// these windows, or from another window, is refused. Both windows have a list 200, so the window
// id is tested first.
bool FromItemList(const ItemDragPayload& payload) {
    if (payload.sourceWindowId == window_id::kContainer)
        return payload.sourceElementId == static_cast<std::int32_t>(kContainerList);
    if (payload.sourceWindowId != window_id::kBackpack) return false;
    return std::ranges::any_of(kBackpackLists, [&](std::uint32_t list) {
        return payload.sourceElementId == static_cast<std::int32_t>(list);
    });
}

// How much of the item the player owns: the carried money for money, else the item's count.
std::uint64_t OwnedAmount(const KQ_ItemIDPack& item) {
    // A failed lookup gives 0, which the callers treat as nothing to offer.
    std::uint64_t amount = 0;
    if (IsMoney(item._templateID)) {
        if (!GetCarriedMoney(amount)) return 0;
    } else if (!Session().GetItemCount(item._itemID, amount)) {
        return 0;
    }
    return amount;
}

// The container an item of the template goes to: the backpack for what its kind flag says is carried,
// else the worn machine's cargo.
bool DestinationOf(std::uint32_t templateId, SimpleItemInfo& out) {
    if (GetItemTemplateKindFlag(templateId)) return Session().GetWornSimpleItemInfo(0, out);
    return Session().GetWornVehicleContainer1(out);
}

std::int32_t DestinationKind(std::uint32_t templateId) {
    return GetItemTemplateKindFlag(templateId) ? kBackpackKind : kCargoKind;
}

std::uint64_t HeldIn(const SimpleItemInfo& container, std::uint32_t templateId) {
    std::uint64_t held = 0;
    if (!Session().GetTemplateCountInContainer(container._item_id, templateId, held)) held = 0;
    return held;
}

std::size_t RowsIn(const SimpleItemInfo& container) {
    std::vector<KQ_ItemIDPack> contents;
    if (!Session().GetContainerList(container._item_id, contents)) return 0;
    return contents.size();
}

// The entries the worn machine's cargo holds; 0 without a machine.
std::size_t CargoRows() {
    SimpleItemInfo vehicle;
    if (!Session().GetWornVehicle(vehicle)) return 0;
    const VehicleTemplate* machine =
        Session().Registry().GetVehicleTemplate(static_cast<std::uint32_t>(vehicle._item_template_id));
    return machine ? machine->CargoCapacity() : 0;
}

void ShowContainerFull(std::int32_t kind) {
    Boxes().Show(MessageBoxOp::ShowMsgContainerFullEx,
                 {.kind = kind, .context = static_cast<std::uint32_t>(QuestHandInWindow::kId)});
}

void ShowCannotPut() {
    Boxes().Show(MessageBoxOp::ShowMsgCannotPutItem,
                 {.kind = kBackpackKind, .context = static_cast<std::uint32_t>(QuestHandInWindow::kId)});
}

void RefreshItemWindows() {
    for (std::int32_t id :
         {window_id::kContainer, window_id::kBackpack, window_id::kWeapon, window_id::kWeaponList})
        RefreshWindow(id);
}

}  // namespace

void QuestHandInWindow::OnAttached() {
    TradeWindowBase::OnAttached();
    offeredList_.Attach(BindIfPresent<CUiListView>(kOfferedList), BindIfPresent<CUiControl>(kOfferedCount),
                        kCapacity, kOfferedTooltipSource);
    rewardList_.Attach(BindIfPresent<CUiListView>(kRewardList), BindIfPresent<CUiControl>(kRewardCount),
                       kCapacity, kRewardTooltipSource);
}

void QuestHandInWindow::SetAcceptEnabled(bool enabled) {
    acceptEnabled_ = enabled;
    if (enabled)
        EnableFirstButton();
    else
        DisableFirstButton();
}

void QuestHandInWindow::EnableControls(bool enabled) {
    for (const ItemTableView* view : {&offeredList_, &rewardList_})
        if (view->List()) view->List()->SetEnabled(enabled);
    SetAcceptEnabled(enabled);
    if (enabled)
        EnableSecondButton();
    else
        DisableSecondButton();
}

// Clears what belongs to one hand-in but leaves exchange_ and requirements_: EndCompletion still
// reads the quest's data after calling this, and BeginNpcTrade replaces both for the next quest.
void QuestHandInWindow::Reset() {
    SetAcceptEnabled(false);
    offered_.clear();
    if (offeredList_.List()) offeredList_.Clear();
    if (rewardList_.List()) rewardList_.Clear();
    SetTradeCaption(0);
    SetPartnerMoney(0);
    SetTitleText(u"");
    target_ = {0, 0xFFFFFFFF};
}

void QuestHandInWindow::BeginNpcTrade(const BackNpcQuest& exchange, const KQ_ItemIDPack& npc) {
    exchange_ = exchange;
    state_ = {static_cast<std::int32_t>(npc._templateID), exchange.questId};
    target_ = npc;
    SetAcceptEnabled(false);
    EnableSecondButton();
    RebuildRequirements();
}

std::int32_t QuestHandInWindow::TargetNpcId() const { return static_cast<std::int32_t>(target_._templateID); }

void QuestHandInWindow::RebuildRequirements() {
    requirements_.clear();
    // The third value is the amount covered so far, so the requirements open again at zero;
    // OnNotify also calls this at each showing.
    for (const QuestIdPair& asked : exchange_.pairs) requirements_.push_back({asked.first, asked.second, 0});
}

bool QuestHandInWindow::FindOfferedItem(const KQ_ItemIDPack& item, std::uint64_t& count) const {
    for (const OfferedRow& row : offered_)
        if (row.item == item) {
            count = row.count;
            return true;
        }
    return false;
}

bool QuestHandInWindow::FindTradeEntry(const KQ_ItemIDPack& item, TradeItemEntry& out) const {
    std::uint64_t count = 0;
    if (!FindOfferedItem(item, count)) return false;
    out.templateId = static_cast<std::int32_t>(item._templateID);
    out.itemId = item._itemID;
    out.count = static_cast<std::int64_t>(count);
    return true;
}

// Money has no line in the list, so it is left out of the row limit.
std::size_t QuestHandInWindow::ItemRows() const {
    return static_cast<std::size_t>(std::ranges::count_if(
        offered_, [](const OfferedRow& row) { return !IsMoney(row.item._templateID); }));
}

std::uint64_t QuestHandInWindow::OfferedOfTemplate(std::uint32_t templateId) const {
    std::uint64_t total = 0;
    for (const OfferedRow& row : offered_)
        if (row.item._templateID == templateId) total += row.count;
    return total;
}

// Tests the sum after the offer against the limits. Pieces without a count stop at 5: with 4
// offered one more passes, with 5 it does not. A countable template is bound by its largest stack:
// with a stack of 100 and 60 offered, 50 more make 110 and are refused.
bool QuestHandInWindow::CanOffer(std::uint32_t templateId, std::uint64_t amount) const {
    // Testing OwnMoney against the limit first keeps the unsigned subtraction from wrapping.
    if (IsMoney(templateId))
        return OwnMoney() <= kContainerMoneyLimit && amount <= kContainerMoneyLimit - OwnMoney();
    SimpleItemInfo destination;
    if (!DestinationOf(templateId, destination)) return false;
    const std::uint64_t offered = OfferedOfTemplate(templateId);
    if (!IsCountableItemTemplate(templateId)) return offered + amount <= kMostPieces;
    if (HeldIn(destination, templateId) == 0 && ItemRows() >= kCapacity) return false;
    const std::int64_t most = GetMaxStack(templateId);
    return most > 0 && offered + amount <= static_cast<std::uint64_t>(most);
}

// Refuses with a sound, selects a single item that is already listed, or adds the amount and
// covers requirements with it. An amount of 0 is ignored. The limits are tested with the amount
// asked for, before it is cut to what the player owns.
void QuestHandInWindow::OfferItem(const KQ_ItemIDPack& item, std::uint64_t amount) {
    if (amount == 0) return;
    const bool money = IsMoney(item._templateID);
    std::uint64_t already = 0;
    const bool listed = FindOfferedItem(item, already);
    // Money joins its sum and a listed stack its row; only a new row needs room in the list.
    const bool needsRow = !money && !listed;
    if (!CanOffer(item._templateID, amount) || (needsRow && ItemRows() >= kCapacity)) {
        PlayRefusalSound();
        return;
    }
    SetMessageText(ResourceText(kTextTrading));
    if (listed && !money && !IsCountableItemTemplate(item._templateID)) {
        offeredList_.SelectItem(item);
        return;
    }
    // Never more than the player owns.
    const std::uint64_t owned = OwnedAmount(item);
    // Owning 10 with 4 already offered, a request for 8 becomes 6; with everything offered it
    // becomes 0 and nothing is added.
    amount = std::min(amount, owned > already ? owned - already : 0);
    if (amount == 0) return;
    AddRow(item, amount);
    SetMessageText(ResourceText(kTextOffered));
    // Something offered is enough to turn accept on; OnAccept is what tests whether the
    // requirements are met.
    SetAcceptEnabled(ItemRows() > 0 || OwnMoney() > 0);
    Cover(item._templateID, amount);
    RefreshWindowIfShown(window_id::kBackpack);
    RefreshWindowIfShown(window_id::kContainer);
}

// Money and countable items add to their existing row, while others get a row each. Money also
// raises the sum in the caption: 200 offered plus 300 gives 500.
void QuestHandInWindow::AddRow(const KQ_ItemIDPack& item, std::uint64_t amount) {
    auto row = std::ranges::find_if(offered_, [&](const OfferedRow& r) { return r.item == item; });
    if (row != offered_.end() && (IsMoney(item._templateID) || IsCountableItemTemplate(item._templateID)))
        row->count += amount;
    else
        offered_.push_back({item, amount});
    if (IsMoney(item._templateID)) SetTradeCaption(OwnMoney() + amount);
    RebuildOfferedList();
}

void QuestHandInWindow::RebuildOfferedList() {
    if (!offeredList_.List()) return;
    // Clearing the list loses its selection, so it is saved first and set again after sorting; if
    // that leaves no row selected, the first one is taken.
    KQ_ItemIDPack selected;
    const bool kept = offeredList_.GetSelectedItem(selected);
    offeredList_.Clear();
    for (const OfferedRow& row : offered_)
        if (!IsMoney(row.item._templateID)) offeredList_.AddItemWithCount(row.item, row.count);
    offeredList_.Sort();
    if (kept) offeredList_.SelectItem(selected);
    if (offeredList_.GetSelectedIndex() < 0 && offeredList_.GetCount() > 0) offeredList_.SelectRow(0);
}

// The offer covers the open requirements of the template in their order; a requirement goes once the
// amounts offered for it reach its count.
void QuestHandInWindow::Cover(std::uint32_t templateId, std::uint64_t amount) {
    // With requirements of 3 and 4 for one template, an offer of 5 gives 3 to the first, which
    // goes, and 2 to the second, which stays open for 2 more. Any amount beyond the open
    // requirements is not counted. covered does not pass count, so the subtraction cannot wrap.
    for (Requirement& requirement : requirements_) {
        if (amount == 0) break;
        if (requirement.templateId != templateId) continue;
        const std::uint64_t taken = std::min(amount, requirement.count - requirement.covered);
        requirement.covered += taken;
        amount -= taken;
    }
    std::erase_if(requirements_, [](const Requirement& r) { return r.covered >= r.count; });
    // Rewards appear when the last requirement goes; for a quest that asks for nothing, the first
    // offer shows them.
    if (requirements_.empty()) ShowRewards();
}

// Money rewards are summed into the partner's money field; the rest get list rows with item id 0,
// as only their templates are known.
void QuestHandInWindow::ShowRewards() {
    std::uint64_t money = 0;
    if (rewardList_.List()) rewardList_.Clear();
    for (const QuestIdPairB& reward : exchange_.secondPairs) {
        if (IsMoney(reward.first)) {
            money += reward.second;
            continue;
        }
        if (rewardList_.List()) rewardList_.AddItemWithCount({0, reward.first}, reward.second);
    }
    SetPartnerMoney(money);
    if (rewardList_.List()) rewardList_.Sort();
}

// Acts only in the open phase. Requirements still open move the trade to the refused phase and
// turn both buttons off. Rewards that would not fit cancel the whole hand-in, after RewardsFit has
// shown why.
void QuestHandInWindow::OnAccept() {
    SwapItemState& swap = Swap();
    if (swap.phase != kOpenPhase) return;
    if (!requirements_.empty()) {
        swap.phase = kRefusedPhase;
        SetAcceptEnabled(false);
        DisableSecondButton();
        Boxes().ShowMsgTradeDeclined(TitleText(), static_cast<std::uint32_t>(kId));
        return;
    }
    if (!RewardsFit()) {
        OnCancel();
        return;
    }
    SendCompletion();
}

// Without a machine, a reward that travels in a machine's cargo has nowhere to go.
bool QuestHandInWindow::NeedsMachineForRewards() const {
    return !HasBodyItem() && std::ranges::any_of(exchange_.secondPairs, [](const QuestIdPairB& reward) {
        return !IsMoney(reward.first) && GetItemTemplateKindFlag(reward.first) == 0;
    });
}

// Works out the state after the exchange, with the offered items gone and the rewards in, and
// shows the message for the first limit broken. The checks run in order: machine, money, stack
// sizes, then rows per destination.
bool QuestHandInWindow::RewardsFit() const {
    if (NeedsMachineForRewards()) {
        ShowCannotPut();
        return false;
    }
    std::uint64_t carried = 0;
    if (!GetCarriedMoney(carried)) carried = 0;
    // The offered money leaves before the reward money arrives: 1000 carried, 200 offered and 500
    // rewarded make 1300 to compare with the limit.
    std::uint64_t money = carried > OwnMoney() ? carried - OwnMoney() : 0;
    for (const QuestIdPairB& reward : exchange_.secondPairs)
        if (IsMoney(reward.first)) money += reward.second;
    if (money > kContainerMoneyLimit) {
        Boxes().Show(MessageBoxOp::ShowMsgContainerMoneyFull, {.context = static_cast<std::uint32_t>(kId)});
        return false;
    }
    // Per destination (backpack, cargo): the rows the rewards add and the rows the hand-in empties.
    std::size_t newRows[2] = {0, 0}, freedRows[2] = {0, 0};
    for (const QuestIdPairB& reward : exchange_.secondPairs) {
        if (IsMoney(reward.first)) continue;
        const std::int32_t kind = DestinationKind(reward.first);
        SimpleItemInfo destination;
        const bool found = DestinationOf(reward.first, destination);
        const std::uint64_t held = found ? HeldIn(destination, reward.first) : 0;
        if (!IsCountableItemTemplate(reward.first)) {
            newRows[kind] += reward.second;
            continue;
        }
        const std::uint64_t offered = OfferedOfTemplate(reward.first);
        // Holding 90, being rewarded 20 and handing in 15 leaves 95, which fits a stack of 99. The
        // min keeps the result at 0 when more is offered than held and rewarded together.
        const std::uint64_t after = held + reward.second - std::min(held + reward.second, offered);
        const std::int64_t most = GetMaxStack(reward.first);
        if (most <= 0 || after > static_cast<std::uint64_t>(most)) {
            ShowContainerFull(kind);
            return false;
        }
        // When the offer takes all that is held, or nothing was held, no stack remains to join and
        // the reward needs a new row. Holding 5 and offering 2 leaves a stack of 3 that the reward
        // joins.
        if (held <= offered) ++newRows[kind];
    }
    for (const OfferedRow& row : offered_) {
        if (IsMoney(row.item._templateID)) continue;
        std::uint64_t owned = 0;
        // A row is freed only when the whole item is handed in; a stack offered in part stays in
        // its place.
        if (Session().GetItemCount(row.item._itemID, owned) && row.count >= owned)
            ++freedRows[DestinationKind(row.item._templateID)];
    }
    SimpleItemInfo backpack, cargo;
    const std::size_t rowsNow[2] = {Session().GetWornSimpleItemInfo(0, backpack) ? RowsIn(backpack) : 0,
                                    Session().GetWornVehicleContainer1(cargo) ? RowsIn(cargo) : 0};
    const std::size_t limits[2] = {kBackpackEntries, CargoRows()};
    for (std::int32_t kind : {kBackpackKind, kCargoKind}) {
        // With 58 rows, 2 freed and 3 new, 59 are needed. A destination that receives no new row
        // passes even when it is already at or over its limit.
        const std::size_t after = rowsNow[kind] - std::min(rowsNow[kind], freedRows[kind]) + newRows[kind];
        if (newRows[kind] > 0 && after > limits[kind]) {
            ShowContainerFull(kind);
            return false;
        }
        if (kind == kBackpackKind) RefreshWindowIfShown(window_id::kContainer);
    }
    return true;
}

// The window is hidden first. The handling of kHidden in OnNotify resets the shared trade state
// but leaves offered_ alone, which the loop below still reads.
void QuestHandInWindow::SendCompletion() {
    Hide();
    std::vector<bool> used(exchange_.pairs.size(), false);
    std::vector<KQ_QuestItemInfo> items;
    for (const OfferedRow& row : offered_) {
        for (std::size_t i = 0; i < exchange_.pairs.size(); ++i) {
            if (used[i] || exchange_.pairs[i].first != row.item._templateID) continue;
            used[i] = true;
            SimpleItemInfo info;
            const std::uint64_t container =
                Session().GetSimpleInfo(row.item._itemID, info) ? info._parent_item_id : 0;
            items.emplace_back(row.item._itemID, row.count, container, kHandedIn);
            break;
        }
    }
    CreateCompleteQuest(static_cast<std::uint32_t>(exchange_.questId), items);
}

// Drops the offer and ends the hand-in. The amount dialog is hidden too, so that it does not
// outlive the trade it asks about.
void QuestHandInWindow::Close() {
    offered_.clear();
    if (offeredList_.List()) offeredList_.Clear();
    SetTradeCaption(0);
    RefreshWindowIfShown(window_id::kBackpack);
    RefreshWindowIfShown(window_id::kContainer);
    HideWindow(kAmountDialog);
    Hide();
}

void QuestHandInWindow::OnCancel() { Close(); }

// A completion that belongs to another quest returns false before anything changes here. Every
// other result ends this window's trade and returns true; for a full container or an item that
// cannot be put, a message appears only if the quest is this one.
bool QuestHandInWindow::EndCompletion(const KQ_ReqBGNpcQuest& result) {
    const bool sameQuest = result._quest_id == static_cast<std::uint32_t>(exchange_.questId);
    if (result._code == kCompleted && !sameQuest) return false;
    const auto npcId = static_cast<std::uint32_t>(TargetNpcId());
    // Name and NPC id are taken now because Reset clears both the title and the target.
    const std::u16string npcName = TitleText();
    ResetBackNpcObject(npcId);
    if (result._code == kCompleted) {
        std::u16string said;
        GetBackNpcMessageText(npcId, GetLocalHour(), kCompletionMessageKind, said);
        PostLogMessage(platform::WideFormatString(u"[%s] %s", npcName.c_str(), said.c_str()));
        if (GameWindow* talk = GameWindowRegistry::GetInstance().GetWindow(kTalkWindow)) {
            talk->Refresh();
            talk->ShowEx(true, true, false);
            GameWindowRegistry::GetInstance().ActivateWindow(talk);
        }
    }
    EnableControls(true);
    // exchange_ outlasts this call, so NeedsMachineForRewards below still judges this quest's
    // rewards.
    Reset();
    Hide();
    RefreshItemWindows();
    if (result._code == kCompleted) return true;
    if (result._code == kContainerFull) {
        SimpleItemInfo container;
        if (sameQuest && Session().GetSimpleInfo(result._reward_container_id, container))
            ShowContainerFull(container._place);
    } else if (result._code == kCannotPut) {
        if (sameQuest && NeedsMachineForRewards())
            ShowCannotPut();
        else if (sameQuest)
            Boxes().Show(MessageBoxOp::ShowMsgQuestError);
    } else {
        Boxes().Show(MessageBoxOp::ShowMsgQuestError);
    }
    return true;
}

// Owning 10 with 4 offered leaves 6, and the dialog asks how many; a single piece left is offered
// without asking. A listed item without a count is ignored.
void QuestHandInWindow::TakeOwnItem(const ItemDragPayload& payload) {
    const KQ_ItemIDPack& item = payload.item;
    const std::uint64_t owned = OwnedAmount(item);
    if (owned == 0) return;
    std::uint64_t offered = 0;
    if (FindOfferedItem(item, offered) && !IsMoney(item._templateID) &&
        !IsCountableItemTemplate(item._templateID))
        return;
    const std::uint64_t left = owned > offered ? owned - offered : 0;
    if (left == 0) return;
    if (left == 1) return OfferItem(item, 1);
    AskAmount(kAmountDialog, item, payload.sourcePack, payload.sourceKind, left);
}

// Offers a vehicle standing in the world, which has to belong to the player. It does not go
// through OfferItem but does the row, button and requirement steps itself, with a count of 1.
void QuestHandInWindow::TakeWorldMachine(std::uint64_t itemId) {
    SpaceItemEntry entry;
    if (!Session().SpaceItems().GetSpaceCoordItemEx(itemId, entry)) return;
    const KQ_SpaceCoordItem& machine = entry.item;
    if (kqItemTemplateUtil::Instance().ClassType(machine.TemplateID) != kqItemTemplateUtil::ClassVehicle)
        return;
    if (ItemRows() >= kCapacity || !CanOffer(machine.TemplateID, 1)) {
        PlayRefusalSound();
        return;
    }
    if (machine.PlayerID != Session().PlayerId()) {
        PostJournalInfo(ResourceText(kNotOwnerText));
        return;
    }
    const KQ_ItemIDPack pack{machine.ItemID, machine.TemplateID};
    std::uint64_t already = 0;
    // A machine already listed is just selected, so it does not cover a requirement twice.
    if (FindOfferedItem(pack, already)) {
        offeredList_.SelectItem(pack);
        return;
    }
    offered_.push_back({pack, 1});
    RebuildOfferedList();
    SetAcceptEnabled(true);
    Cover(machine.TemplateID, 1);
}

void QuestHandInWindow::OnDrop() {
    if (Swap().phase != kOpenPhase) return;
    CUiManager& manager = CUiManager::GetInstance();
    const auto* dragged = dynamic_cast<const ItemDragPayload*>(manager.GetDragObject());
    if (!dragged || !dragged->IsItem()) return;
    // The values are copied so that nothing below depends on the drag object after the manager
    // lets it go.
    const ItemDragPayload payload = *dragged;
    manager.SetDragObject(nullptr);
    // An unset source is taken as a machine in the world; items dragged from anywhere but the
    // lists FromItemList accepts end here without effect.
    if (payload.IsSourceUnset())
        TakeWorldMachine(payload.item._itemID);
    else if (FromItemList(payload))
        TakeOwnItem(payload);
}

int QuestHandInWindow::OnMouseMove(std::uintptr_t wParam, std::int16_t x, std::int16_t y) {
    CUiManager& manager = CUiManager::GetInstance();
    if (manager.GetTopWindow() == this)
        for (const ItemTableView* view : {&offeredList_, &rewardList_})
            if (view->List() && view->GetRowAtCursor() != view->GetSelectedIndex())
                manager.ClearPendingDragStart();
    return GameWindow::OnMouseMove(wParam, x, y);
}

void QuestHandInWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kCommand) {
        if (senderId == kAcceptButton) OnAccept();
        if (senderId == kCancelButton) OnCancel();
        offeredList_.OnListNotify(senderId, static_cast<std::int32_t>(argument));
        rewardList_.OnListNotify(senderId, static_cast<std::int32_t>(argument));
    }
    if (code == ui_notify::kShown) RebuildRequirements();
    // However the window gets hidden, the shared trade mode and phase return to 0 here.
    if (code == ui_notify::kHidden) {
        Swap().tradeMode = 0;
        Swap().phase = 0;
    }
    if (code == ui_notify::kDroppedOn) OnDrop();
    GameWindow::OnNotify(senderId, code, argument);
}
