// The requests of items, containers, money, the player-to-player trade, the shop, quests and production.
#include <functional>

#include "client/core/GameState.h"
#include "client/core/GameWindowIds.h"
#include "client/core/MessageBoxPort.h"
#include "client/core/WindowsPort.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/session/RequestTcb.h"
#include "client/session/RequestTcbs.h"
#include "client/session/ResultWaiter.h"

using request::Count;
using request::NoWork;
using request::Rule;
using request::SendOutcome;
using request::Sent;

namespace {

using request::OwnServerRotation;
using request::ServerCoordOf;

// Stands in for the template id where a request knows just the item id. A KQ_ItemIDPack takes
// both, so the second half needs a value that means no template.
constexpr std::uint32_t kNoTemplate = 0xFFFFFFFF;
// The appended item of a purchase: none.
constexpr std::uint16_t kNoAppendedItem = 0xFFFF;
// Passed as the position when an item goes into a container and the caller has no place in mind.
constexpr std::uint8_t kAnyPosition = 0xFF;
// The section of a purchase tells where the goods go. BuyItemRow derives it from the mode, so
// callers never pass these numbers themselves.
constexpr std::uint16_t kBuyIntoContainer = 1;
constexpr std::uint16_t kBuyIntoVehicle = 2;
// The sections of a repair tell who pays, and RepairItemRow picks one from its flag.
constexpr std::uint16_t kRepairFromPurse = 5;
constexpr std::uint16_t kRepairFromBank = 6;

// The bank money item or the carried one; 0 when absent.
std::uint64_t MoneyItemId(const ClientSession& session, bool bank) {
    // Output of whichever lookup runs below; it is read only if that lookup succeeded.
    SimpleItemInfo money;
    const bool found = bank ? session.GetBankMoneyIdPack(money) : session.GetMoneyIdPack(money);
    // The callers put the result into their request without testing it, so the 0 for a missing
    // money item travels as the id.
    return found ? money._item_id : 0;
}

// The auto& parameter makes this a function template, so one body serves as the Refused hook of
// rows with different Work types: ResetSwap<Work> names the instance that fits. It drops the whole
// trade state, since a handshake with a lost step cannot go on.
void ResetSwap(ClientSession& session, auto&) { session.GetSwapItemState()->Reset(); }
// Built like ResetSwap, for the production requests: it clears the item window's state when their
// request could not be sent.
void ClearItemWindow(ClientSession& session, auto&) { session.GetItemWindowState()->Clear(); }

// A request about one item, container or world item, named by its id.
template <const char16_t* Name, Rule R, auto Operation>
using ItemIdRow = request::OneArgumentRow<Name, R, Operation, std::uint64_t>;

// A move of money between a money item and the carried money: the amount's low 32 bits travel.
template <const char16_t* Name, auto Operation>
struct MoneyMoveRow {
    static constexpr const char16_t* kName = Name;
    // Counted when the TCB is created, while the put-down of money further down uses kOnSend.
    static constexpr Rule kRule{.count = Count::kAtCreation};
    // The amount is kept in full here and cut to 32 bits only in Send.
    struct Work {
        std::uint64_t moneyItemId;
        std::uint64_t amount;
    };
    static SendOutcome Send(ClientSession& session, Work& work) {
        // The mask leaves amounts below 4294967296 unchanged and cuts larger ones: 4294967301
        // (0x100000005) goes out as 5. std::invoke lets Operation be a member function called on
        // the session.
        return Sent(std::invoke(Operation, session, work.moneyItemId, work.amount & 0xFFFFFFFFu));
    }
};

// Deposits and withdrawals name no money item, unlike MoneyMoveRow, and pass the signed 64-bit
// amount on without a mask.
template <const char16_t* Name, auto Operation>
struct BankMoneyRow {
    static constexpr const char16_t* kName = Name;
    static constexpr Rule kRule{.count = Count::kAtCreation};
    struct Work {
        std::int64_t amount;
    };
    static SendOutcome Send(ClientSession& session, Work& work) {
        return Sent(std::invoke(Operation, session, work.amount));
    }
};

// A confirmation of the trade handshake, sent to the partner.
template <const char16_t* Name, auto Operation>
struct SwapStepRow {
    static constexpr const char16_t* kName = Name;
    static constexpr Rule kRule{};
    using Work = NoWork;
    // The partner is read from the shared trade state when the request leaves, so that state must
    // still belong to the same trade. It is stored signed and travels as unsigned with the same
    // bits.
    static SendOutcome Send(ClientSession& session, Work&) {
        return Sent(
            std::invoke(Operation, session, static_cast<std::uint32_t>(session.GetSwapItemState()->partner)));
    }
    // One refused confirmation ends the trade on this side, as the partner will not receive the
    // step it waits for.
    static constexpr auto Refused = ResetSwap<Work>;
};

// An adapter for ItemIdRow, whose operation is called with the session and a bare 64-bit id, while
// RequestItemInfo takes an id pack. It must keep this signature and a result that tells whether
// the request went out.
bool RequestItemInfoOf(ClientSession& session, std::uint64_t itemId) {
    return session.RequestItemInfo(KQ_ItemIDPack(itemId, kNoTemplate));
}

// Arrays rather than literals, because the row templates take the name as a pointer argument. Each
// must be declared before the alias that uses it.
constexpr char16_t kSimpleItemInfo[] = u"RequestSimpleItemInfoTcb";
constexpr char16_t kLockItem[] = u"RequestLockItemTcb";
constexpr char16_t kItemList[] = u"RequestItemListTcb";
constexpr char16_t kAddMoney[] = u"RequestAddMoneyTcb";
constexpr char16_t kDivideMoney[] = u"RequestDivideMoneyTcb";
constexpr char16_t kDepositMoney[] = u"RequestDepositMoney";
constexpr char16_t kWithdrawMoney[] = u"RequestWithdrawMoney";
constexpr char16_t kReplySwap[] = u"RequestReplySwapItemTcb";
constexpr char16_t kConfirmSwap[] = u"RequestConfirmSwapItemTcb";
constexpr char16_t kLastConfirmSwap[] = u"RequestLastConfirmSwapItemTcb";
// The cancel row is a OneArgumentRow and not a SwapStepRow: it gets the player id from its creator
// and does not read the partner from the trade state.
constexpr char16_t kSwapCancel[] = u"RequestSwapCancelTcb";
constexpr char16_t kDressUp[] = u"RequestDressUpTcb";
// Used by CancelProductContainerRow near the end of this namespace.
constexpr char16_t kCancelProductContainer[] = u"RequestCancelProductContainerTcb";

using SimpleItemInfoRow =
    ItemIdRow<kSimpleItemInfo, Rule{.count = Count::kAtCreation, .errorCode = 47}, RequestItemInfoOf>;
using LockItemRow = ItemIdRow<kLockItem, Rule{}, &PlayerSession::RequestLockItem>;
using ItemListRow = ItemIdRow<kItemList, Rule{}, &PlayerSession::RequestItemList>;
using AddMoneyRow = MoneyMoveRow<kAddMoney, &PlayerSession::RequestAddMoney>;
using DivideMoneyRow = MoneyMoveRow<kDivideMoney, &PlayerSession::RequestDivideMoney>;
using DepositMoneyRow = BankMoneyRow<kDepositMoney, &PlayerSession::RequestDepositMoney>;
using WithdrawMoneyRow = BankMoneyRow<kWithdrawMoney, &PlayerSession::RequestWithdrawMoney>;
using ReplySwapRow = SwapStepRow<kReplySwap, &kqc_Freedom::RequestReplySwapItem>;
using ConfirmSwapRow = SwapStepRow<kConfirmSwap, &kqc_Freedom::RequestConfirmSwapItem>;
using LastConfirmSwapRow = SwapStepRow<kLastConfirmSwap, &kqc_Freedom::RequestLastConfirmSwapItem>;

using SwapCancelRow =
    request::OneArgumentRow<kSwapCancel, Rule{}, &kqc_Freedom::RequestSwapCancel, std::uint32_t>;

struct MoveItemRow {
    static constexpr const char16_t* kName = u"RequestMoveItemTcb";
    static constexpr Rule kRule{.gated = true, .count = Count::kOnSend};
    struct Work {
        std::uint64_t targetContainerId;
        std::uint64_t itemId;
        std::uint32_t count;
        std::int32_t position;
    };
    static SendOutcome Send(ClientSession& session, Work& work) {
        // The position is narrowed to one byte. A caller's -1 becomes 255, the value of
        // kAnyPosition, while 256 would become 0, so real positions have to stay below 255.
        return Sent(session.RequestMoveItem(work.targetContainerId, work.itemId, work.count,
                                            static_cast<std::uint8_t>(work.position)));
    }
};

struct UseItemRow {
    static constexpr const char16_t* kName = u"RequestUseItemTcb";
    static constexpr Rule kRule{.gated = true, .count = Count::kOnSend};
    struct Work {
        std::uint64_t itemId;
        std::int64_t number;
        std::uint16_t section;
    };
    // The item is named by its id alone, with kNoTemplate in the other half of the pack. Number
    // and section pass through unchanged.
    static SendOutcome Send(ClientSession& session, Work& work) {
        return Sent(
            session.RequestUseItem(KQ_ItemIDPack(work.itemId, kNoTemplate), work.number, work.section));
    }
};

// Repairs the worn vehicle, paid from the purse (flag set) or the bank.
struct RepairItemRow {
    static constexpr const char16_t* kName = u"RequestRepairItemTcb";
    static constexpr Rule kRule{.gated = true, .count = Count::kOnSend};
    struct Work {
        // Only zero or not zero matters.
        std::int32_t flag;
        std::uint32_t townId;
        std::uint32_t shopId;
    };
    static SendOutcome Send(ClientSession& session, Work& work) {
        // A flag of 1, or any other value but 0, gives section 5 and pays from the purse; 0 gives
        // section 6 and pays from the bank.
        const std::uint16_t section = work.flag != 0 ? kRepairFromPurse : kRepairFromBank;
        return Sent(session.RequestRepairItem(section, work.townId, work.shopId));
    }
};

struct PutDownItemRow {
    static constexpr const char16_t* kName = u"RequestPutDownItemTcb";
    static constexpr Rule kRule{.gated = true, .count = Count::kOnSend};
    struct Work {
        std::uint64_t itemId;
        // A copy of the position as the caller gave it; the change to server coordinates happens
        // in Send.
        tagQN_3DVECTOR position;
        std::uint32_t count;
    };
    static SendOutcome Send(ClientSession& session, Work& work) {
        // Position and rotation have different ages: the position was fixed at creation, while the
        // own rotation is asked for now, when the request leaves.
        return Sent(session.RequestPutDownItem(work.itemId, ServerCoordOf(work.position), OwnServerRotation(),
                                               work.count));
    }
    // No answer will come: the put-down window showing the camp says so and closes, and a hangar waiting
    // for the machine dragged out of it takes its controls back.
    static void Refused(ClientSession&, Work& work) {
        WindowsPort& windows = WindowsPort::Get();
        // Asks for this very item, so a put-down window that meanwhile shows something else stays
        // open and no message appears.
        if (windows.IsPutDownShowing(work.itemId)) {
            MessageBoxPort::Get().ShowMsgCampSetupFailed();
            windows.HideWindow(window_id::kPutDown);
        }
        // Outside the condition on purpose of the hangar's wait, which has to end even if the
        // put-down window was not showing the item. Inside it, the hangar could stay without its
        // controls.
        windows.EndHangarPutDownWait();
    }
};

// The second form puts a world item into a container.
struct PutDownItemIntoRow {
    // The same name as PutDownItemRow, so a name alone does not tell the two forms apart.
    static constexpr const char16_t* kName = u"RequestPutDownItemTcb";
    static constexpr Rule kRule{.gated = true};
    struct Work {
        std::uint64_t itemId;
        std::uint64_t containerId;
        std::uint32_t count;
    };
    static SendOutcome Send(ClientSession& session, Work& work) {
        // Moving a world item into a container is the same session call as a pick-up into the
        // bank, with the container given by the caller. No position is chosen.
        return Sent(session.RequestPickUpItemInto(work.itemId, work.containerId, work.count, kAnyPosition));
    }
};

struct PickUpItemRow {
    static constexpr const char16_t* kName = u"RequestPickUpItemTcb";
    static constexpr Rule kRule{.gated = true};
    struct Work {
        std::uint64_t itemId;
        std::uint64_t count;
        // Zero picks up to the player; any other value sends the item to the bank.
        std::int32_t toBank;
    };
    static SendOutcome Send(ClientSession& session, Work& work) {
        // The plain pick-up names no target.
        if (work.toBank == 0) return Sent(session.RequestPickUpItem(work.itemId, work.count));
        // The bank money item serves as the target container. Its id is looked up at this moment
        // rather than at creation, so it reflects what the session knows when the request leaves.
        return Sent(
            session.RequestPickUpItemInto(work.itemId, MoneyItemId(session, true), work.count, kAnyPosition));
    }
};

struct PickUpItemToTradeContainerRow {
    static constexpr const char16_t* kName = u"PickUpItemToTradeContainerTcb";
    static constexpr Rule kRule{.gated = true};
    struct Work {
        std::uint64_t itemId;
        std::uint64_t count;
    };
    // The row names no container: unlike PickUpItemRow with its bank target, it leaves the choice
    // of the trade container to the session call.
    static SendOutcome Send(ClientSession& session, Work& work) {
        return Sent(session.RequestPickUpItemToTradeContainer(work.itemId, work.count));
    }
};

using DressUpRow = request::PlainRow<kDressUp, Rule{}, &PlayerSession::RequestDressUp>;

struct EquipWeaponRow {
    static constexpr const char16_t* kName = u"EquipWeapon";
    static constexpr Rule kRule{};
    struct Work {
        // A copy of the list, so the caller may change or free its own while the request waits.
        std::vector<KQ_EquipmentItem> weapons;
    };
    static SendOutcome Send(ClientSession& session, Work& work) {
        return Sent(session.RequestEquipWeapon(work.weapons));
    }
    static void Refused(ClientSession&, Work&) {
        // Takes back the object data manager's state flag, since no equip request is under way
        // after a refusal. The manager may be absent, and then there is nothing to reset.
        if (ObjectDataManager* objects = GetGameState()->objectDataManager) objects->SetStateFlag(false);
    }
};

struct PutDownMoneyRow {
    static constexpr const char16_t* kName = u"RequestPutDownMoneyTcb";
    static constexpr Rule kRule{.gated = true, .count = Count::kOnSend};
    struct Work {
        tagQN_3DVECTOR position;
        std::uint64_t amount;
        // Any value but 0 takes the money from the bank's item, 0 from the carried one.
        std::int32_t fromBank;
    };
    static SendOutcome Send(ClientSession& session, Work& work) {
        // Money is put down as an item: the money item's id takes the place of the item id and the
        // amount that of the count. The id is resolved when the request leaves. Unlike
        // PutDownItemRow this row has no Refused hook, so a refusal touches neither the put-down
        // window nor the hangar.
        return Sent(session.RequestPutDownItem(MoneyItemId(session, work.fromBank != 0),
                                               ServerCoordOf(work.position), OwnServerRotation(),
                                               work.amount));
    }
};

// Opens the trade: the own trade box and the container that holds it go to the partner.
struct StartSwapRow {
    static constexpr const char16_t* kName = u"RequestStartSwapItemTcb";
    static constexpr Rule kRule{.gated = true};
    using Work = NoWork;
    static SendOutcome Send(ClientSession& session, Work&) {
        // A reference that is written through: the packs stored below remain in the session for
        // the later steps of the trade.
        SwapItemState& swap = *session.GetSwapItemState();
        SimpleItemInfo tradeBox;
        // Checked before anything is stored, so without a trade box both own packs keep their
        // former values and nothing is sent.
        if (!session.GetSlot9SpecialContainer(tradeBox)) return SendOutcome::kDropped;
        // The parent of the trade box, which is the container holding it. ownSwapPack is this
        // outer container and ownTradePack the box inside; SwapRow sends the ids of both again at
        // the exchange.
        swap.ownSwapPack =
            KQ_ItemIDPack(tradeBox._parent_item_id, static_cast<std::uint32_t>(tradeBox._parent_template_id));
        swap.ownTradePack =
            KQ_ItemIDPack(tradeBox._item_id, static_cast<std::uint32_t>(tradeBox._item_template_id));
        // The box goes before its container in this call, while SwapRow passes the container
        // first. The values have the same type, so the compiler would not notice a mix-up.
        return Sent(session.RequestStartSwapItem(static_cast<std::uint32_t>(swap.partner), swap.ownTradePack,
                                                 swap.ownSwapPack, RootType(swap)));
    }
    // Partner, root flag and the packs stored by Send belong to one attempt, so a refused opening
    // resets them together.
    static constexpr auto Refused = ResetSwap<Work>;
    // 1 while the root flag is 0, else 0.
    static std::int32_t RootType(const SwapItemState& swap) { return swap.rootFlag == 0 ? 1 : 0; }
};

struct ResponseStartSwapRow {
    static constexpr const char16_t* kName = u"RequestResponseStartSwapItemTcb";
    static constexpr Rule kRule{.gated = true};
    using Work = NoWork;
    static SendOutcome Send(ClientSession& session, Work&) {
        // Reads the packs and does not fill them, unlike StartSwapRow. Partner, both own packs and
        // the root flag must be in the trade state before this request leaves.
        const SwapItemState& swap = *session.GetSwapItemState();
        return Sent(session.RequestResponseStartSwapItem(static_cast<std::uint32_t>(swap.partner),
                                                         swap.ownTradePack, swap.ownSwapPack,
                                                         StartSwapRow::RootType(swap)));
    }
    // Clears the state that the answering side had prepared.
    static constexpr auto Refused = ResetSwap<Work>;
};

struct TargetSwapRow {
    static constexpr const char16_t* kName = u"RequestTargetSwapItemTcb";
    static constexpr Rule kRule{.gated = true};
    struct Work {
        std::uint64_t itemId;
    };
    static SendOutcome Send(ClientSession& session, Work& work) {
        // Only the item comes from the creator; the partner is the one in the trade state at
        // sending time.
        const auto partner = static_cast<std::uint32_t>(session.GetSwapItemState()->partner);
        return Sent(session.RequestTargetSwapItem(partner, work.itemId));
    }
    // A refused offer ends the trade instead of leaving the two sides with different items on
    // show.
    static constexpr auto Refused = ResetSwap<Work>;
};

// The exchange itself, which the player with the higher id sends.
struct SwapRow {
    static constexpr const char16_t* kName = u"RequestSwapItemTcb";
    static constexpr Rule kRule{};
    using Work = NoWork;
    static SendOutcome Send(ClientSession& session, Work&) {
        // Everything sent comes from the trade state, so the partner's packs must have been stored
        // there as well as the own ones.
        const SwapItemState& swap = *session.GetSwapItemState();
        // After the partner come four ids: the partner's container and box, then the own container
        // and box. They are all plain item ids, so a changed order would compile and exchange the
        // wrong things.
        return Sent(session.RequestSwapItem(static_cast<std::uint32_t>(swap.partner),
                                            swap.partnerSwapPack._itemID, swap.partnerTradePack._itemID,
                                            swap.ownSwapPack._itemID, swap.ownTradePack._itemID));
    }
    // Resets the trade if the exchange could not be sent, so no later step can work with its
    // packs.
    static constexpr auto Refused = ResetSwap<Work>;
};

struct BuyItemRow {
    static constexpr const char16_t* kName = u"RequestBuyItemTcb";
    static constexpr Rule kRule{.gated = true};
    struct Work {
        std::uint64_t containerId;
        std::uint32_t templateId;
        std::uint32_t count;
        std::int32_t material;
        // Not sent as it is: Send turns it into the section.
        std::int32_t mode;
        std::uint32_t townId;
        std::uint32_t shopId;
    };
    static SendOutcome Send(ClientSession& session, Work& work) {
        // Mode 0 gives section 1, a purchase into the container; any other mode gives section 2,
        // into the vehicle.
        const std::uint16_t section = work.mode != 0 ? kBuyIntoVehicle : kBuyIntoContainer;
        // A purchase made here never carries an appended item, so the last argument is fixed.
        return Sent(session.RequestBuyItem(section, work.containerId, work.templateId, work.count,
                                           work.material, work.townId, work.shopId, kNoAppendedItem));
    }
    // No reply comes for a purchase that was not sent: the shop's wait counts it as answered.
    static void Refused(ClientSession& session, Work&) { session.GetResultWaiter()->CountDown(); }
};

// Has no Refused hook: unlike a purchase, a sale that could not be sent does not count down the
// result waiter.
struct SellItemRow {
    static constexpr const char16_t* kName = u"SellItem";
    static constexpr Rule kRule{.gated = true};
    struct Work {
        std::uint64_t itemId;
        std::uint64_t number;
        std::uint32_t townId;
        std::uint32_t shopId;
    };
    static SendOutcome Send(ClientSession& session, Work& work) {
        return Sent(session.RequestSellItem(work.itemId, work.number, work.townId, work.shopId));
    }
};

struct CompleteQuestRow {
    static constexpr const char16_t* kName = u"CompleteQuest";
    static constexpr Rule kRule{.gated = true, .count = Count::kOnSend};
    struct Work {
        std::uint32_t questId;
        // An own copy of the handed-in items, which has to last until the task sends the request.
        std::vector<KQ_QuestItemInfo> items;
    };
    static SendOutcome Send(ClientSession& session, Work& work) {
        return Sent(session.RequestCompleteQuest(work.questId, work.items));
    }
};

struct ProduceItemRow {
    static constexpr const char16_t* kName = u"RequestProduceItemTcb";
    static constexpr Rule kRule{.gated = true, .count = Count::kOnSend};
    struct Work {
        std::uint32_t productTemplateId;
        std::uint32_t productNumber;
        std::uint64_t productContainerId;
        // Copied for the same reason: the list the caller built may change before Send runs. The
        // entries reach the session in the caller's order.
        std::vector<ProductMaterialEntry> materials;
        std::uint32_t townId;
        std::uint32_t factoryId;
        std::uint32_t atrId;
        std::uint32_t kind;
        std::uint8_t colourIndex;
    };
    static SendOutcome Send(ClientSession& session, Work& work) {
        // Several neighbouring arguments are 32-bit numbers (town, factory, atrId, kind), so a
        // swapped pair would not be noticed by the compiler. Keep them in step with the fields
        // above.
        return Sent(session.RequestProduceItem(work.productTemplateId, work.productNumber,
                                               work.productContainerId, work.materials, work.townId,
                                               work.factoryId, work.atrId, work.kind, work.colourIndex));
    }
    // No production result follows a refused request, so the item window's state is cleared here.
    static constexpr auto Refused = ClearItemWindow<Work>;
};

struct DismantleItemRow {
    static constexpr const char16_t* kName = u"RequestDismantleItemTcb";
    static constexpr Rule kRule{.gated = true, .count = Count::kOnSend};
    struct Work {
        std::uint64_t containerId;
        std::uint32_t townId;
        std::uint32_t factoryId;
        std::uint32_t atrId;
    };
    // The container stands for its contents: no item list is sent, in contrast to production and
    // improvement.
    static SendOutcome Send(ClientSession& session, Work& work) {
        return Sent(session.RequestDismantleItem(work.containerId, work.townId, work.factoryId, work.atrId));
    }
    // The same clean-up as for production.
    static constexpr auto Refused = ClearItemWindow<Work>;
};

struct ImproveVehicleRow {
    static constexpr const char16_t* kName = u"RequestImproveVehicle";
    static constexpr Rule kRule{.gated = true, .count = Count::kOnSend};
    struct Work {
        // Passed on as the caller gave it, whereas purchase and repair derive their section from a
        // flag.
        std::uint16_t section;
        std::uint64_t vehicleItemId;
        std::uint64_t containerId;
        std::vector<ProductMaterialEntry> materials;
        std::uint32_t townId;
        std::uint32_t factoryId;
        std::uint32_t atrId;
    };
    // Names both the vehicle to improve and a container, and sends the materials as a list of
    // their own besides.
    static SendOutcome Send(ClientSession& session, Work& work) {
        return Sent(session.RequestImproveVehicle(work.section, work.vehicleItemId, work.containerId,
                                                  work.materials, work.townId, work.factoryId, work.atrId));
    }
    // A refused improvement clears the item window's state, as production and dismantling do.
    static constexpr auto Refused = ClearItemWindow<Work>;
};

// Derives from the alias template only to add the Refused hook; name, rule, Work and Send are
// inherited. Since this struct is not a template itself, the inherited Work can be named without
// qualification.
struct CancelProductContainerRow
    : ItemIdRow<kCancelProductContainer, Rule{.gated = true, .count = Count::kOnSend},
                &PlayerSession::RequestCancelProductContainer> {
    static constexpr auto Refused = ClearItemWindow<Work>;
};

struct ExcavateRow {
    static constexpr const char16_t* kName = u"RequestExcavate";
    static constexpr Rule kRule{};
    struct Work {
        std::int32_t blockId;
    };
    static SendOutcome Send(ClientSession& session, Work& work) {
        // The block id is kept signed, as the window call in Refused takes it, and is converted
        // for the request alone.
        return Sent(session.RequestExcavation(static_cast<std::uint32_t>(work.blockId)));
    }
    static void Refused(ClientSession& session, Work& work) {
        // The window decides whether this refusal still concerns it. If it answers false, the
        // current work stays as it is and no message appears, so a refusal for one block does not
        // end other work.
        if (!WindowsPort::Get().EndRefusedExcavation(work.blockId)) return;
        // Ends the current work before the message is shown, so the player is not left excavating
        // with no reply to come.
        session.currentWork = 0;
        MessageBoxPort::Get().ShowMsgMineError();
    }
};

}  // namespace

// This and the following creators hand their arguments over in the order of the fields in the
// row's Work. Many are integers of like size, so a new field must be added at the same place in
// both.
tagQN_TCB* CreateRequestSimpleItemInfoTcb(std::uint64_t itemId) {
    return request::CreateRequest<SimpleItemInfoRow>(itemId);
}
tagQN_TCB* CreateRequestMoveItemTcb(std::uint64_t targetContainerId, std::uint64_t itemId,
                                    std::uint32_t count, std::int32_t position) {
    return request::CreateRequest<MoveItemRow>(targetContainerId, itemId, count, position);
}
tagQN_TCB* CreateRequestUseItemTcb(std::uint64_t itemId, std::int64_t number, std::uint16_t section) {
    return request::CreateRequest<UseItemRow>(itemId, number, section);
}
tagQN_TCB* CreateRequestRepairItemTcb(std::int32_t flag, std::uint32_t townId, std::uint32_t shopId) {
    return request::CreateRequest<RepairItemRow>(flag, townId, shopId);
}
// The position is given in the caller's own coordinates; the row converts it when it sends.
tagQN_TCB* CreateRequestPutDownItemTcb(std::uint64_t itemId, const tagQN_3DVECTOR& position,
                                       std::uint32_t count) {
    return request::CreateRequest<PutDownItemRow>(itemId, position, count);
}
// The target is a container instead of a place in the world, so neither position nor rotation is
// involved.
tagQN_TCB* CreateRequestPutDownItemTcb2(std::uint64_t itemId, std::uint64_t containerId,
                                        std::uint32_t count) {
    return request::CreateRequest<PutDownItemIntoRow>(itemId, containerId, count);
}
// toBank is evaluated when the request leaves, not here.
tagQN_TCB* CreateRequestPickUpItemTcb(std::uint64_t itemId, std::uint64_t count, std::int32_t toBank) {
    return request::CreateRequest<PickUpItemRow>(itemId, count, toBank);
}
tagQN_TCB* CreatePickUpItemToTradeContainerTcb(std::uint64_t itemId, std::uint64_t count) {
    return request::CreateRequest<PickUpItemToTradeContainerRow>(itemId, count);
}
tagQN_TCB* CreateRequestLockItemTcb(std::uint64_t itemId) {
    return request::CreateRequest<LockItemRow>(itemId);
}
tagQN_TCB* CreateRequestItemListTcb(std::uint64_t containerId) {
    return request::CreateRequest<ItemListRow>(containerId);
}
tagQN_TCB* CreateRequestDressUpTcb() { return request::CreateRequest<DressUpRow>(); }
// The weapons are copied into the request, so a temporary list may be passed.
tagQN_TCB* CreateEquipWeaponTcb(const std::vector<KQ_EquipmentItem>& weapons) {
    return request::CreateRequest<EquipWeaponRow>(weapons);
}

// An amount of 4294967296 or more is accepted here, but only its low 32 bits are sent. The same
// holds for CreateRequestDivideMoneyTcb.
tagQN_TCB* CreateRequestAddMoneyTcb(std::uint64_t moneyItemId, std::uint64_t amount) {
    return request::CreateRequest<AddMoneyRow>(moneyItemId, amount);
}
tagQN_TCB* CreateRequestDivideMoneyTcb(std::uint64_t moneyItemId, std::uint64_t amount) {
    return request::CreateRequest<DivideMoneyRow>(moneyItemId, amount);
}
tagQN_TCB* CreateRequestDepositMoney(std::int64_t amount) {
    return request::CreateRequest<DepositMoneyRow>(amount);
}
tagQN_TCB* CreateRequestWithdrawMoney(std::int64_t amount) {
    return request::CreateRequest<WithdrawMoneyRow>(amount);
}
// fromBank selects the money item only at sending time, so this call does not tell whether that
// item exists.
tagQN_TCB* CreateRequestPutDownMoneyTcb(const tagQN_3DVECTOR& position, std::uint64_t amount,
                                        std::int32_t fromBank) {
    return request::CreateRequest<PutDownMoneyRow>(position, amount, fromBank);
}

// Partner and root flag go straight into the shared trade state and not into the TCB, as
// StartSwapRow has no Work. They change at once, even if no TCB is created, and a second call
// before the first request leaves replaces the partner for both.
tagQN_TCB* CreateRequestStartSwapItemTcb(std::int32_t partnerPlayerId, std::int32_t rootFlag) {
    // The session must exist already, because it is used here before any request is created.
    SwapItemState& swap = *GetClientSession()->GetSwapItemState();
    swap.partner = partnerPlayerId;
    swap.rootFlag = rootFlag;
    return request::CreateRequest<StartSwapRow>();
}
// Takes no partner: the trade state has to name one already. The confirmations and the exchange
// below rely on it in the same way.
tagQN_TCB* CreateRequestResponseStartSwapItemTcb() { return request::CreateRequest<ResponseStartSwapRow>(); }
tagQN_TCB* CreateRequestTargetSwapItemTcb(std::uint64_t itemId) {
    return request::CreateRequest<TargetSwapRow>(itemId);
}
tagQN_TCB* CreateRequestReplySwapItemTcb() { return request::CreateRequest<ReplySwapRow>(); }
tagQN_TCB* CreateRequestConfirmSwapItemTcb() { return request::CreateRequest<ConfirmSwapRow>(); }
tagQN_TCB* CreateRequestLastConfirmSwapItemTcb() { return request::CreateRequest<LastConfirmSwapRow>(); }
tagQN_TCB* CreateRequestSwapItemTcb() { return request::CreateRequest<SwapRow>(); }
// The player is given explicitly, so a cancel does not depend on the trade state, and its row does
// not reset that state when refused.
tagQN_TCB* CreateRequestSwapCancelTcb(std::uint32_t playerId) {
    return request::CreateRequest<SwapCancelRow>(playerId);
}

// Each purchase that is refused counts the shop's result waiter down by one step, so the waiter
// has to expect one answer for each request created here.
tagQN_TCB* CreateRequestBuyItemTcb(std::uint64_t containerId, std::uint32_t templateId, std::uint32_t count,
                                   std::int32_t material, std::int32_t mode, std::uint32_t townId,
                                   std::uint32_t shopId) {
    return request::CreateRequest<BuyItemRow>(containerId, templateId, count, material, mode, townId, shopId);
}
tagQN_TCB* CreateSellItem(std::uint64_t itemId, std::uint64_t number, std::uint32_t townId,
                          std::uint32_t shopId) {
    return request::CreateRequest<SellItemRow>(itemId, number, townId, shopId);
}
// The items are copied, so the caller's list is free again on return.
tagQN_TCB* CreateCompleteQuest(std::uint32_t questId, const std::vector<KQ_QuestItemInfo>& items) {
    return request::CreateRequest<CompleteQuestRow>(questId, items);
}

// The materials are copied into the request; a later change of the caller's list has no effect on
// what is produced.
tagQN_TCB* CreateRequestProduceItemTcb(std::uint32_t productTemplateId, std::uint32_t productNumber,
                                       std::uint64_t productContainerId,
                                       const std::vector<ProductMaterialEntry>& materials,
                                       std::uint32_t townId, std::uint32_t factoryId, std::uint32_t atrId,
                                       std::uint32_t kind, std::uint8_t colourIndex) {
    return request::CreateRequest<ProduceItemRow>(productTemplateId, productNumber, productContainerId,
                                                  materials, townId, factoryId, atrId, kind, colourIndex);
}
tagQN_TCB* CreateRequestDismantleItemTcb(std::uint64_t containerId, std::uint32_t townId,
                                         std::uint32_t factoryId, std::uint32_t atrId) {
    return request::CreateRequest<DismantleItemRow>(containerId, townId, factoryId, atrId);
}
tagQN_TCB* CreateRequestImproveVehicle(std::uint16_t section, std::uint64_t vehicleItemId,
                                       std::uint64_t containerId,
                                       const std::vector<ProductMaterialEntry>& materials,
                                       std::uint32_t townId, std::uint32_t factoryId, std::uint32_t atrId) {
    // The section and both ids come first, then the materials and the place, matching the fields
    // of ImproveVehicleRow.
    return request::CreateRequest<ImproveVehicleRow>(section, vehicleItemId, containerId, materials, townId,
                                                     factoryId, atrId);
}
tagQN_TCB* CreateRequestCancelProductContainerTcb(std::uint64_t containerId) {
    return request::CreateRequest<CancelProductContainerRow>(containerId);
}
// The block id also serves a refusal: the row hands it back to the mining window, which uses it to
// decide whether its excavation has to end.
tagQN_TCB* CreateRequestExcavate(std::int32_t blockId) {
    return request::CreateRequest<ExcavateRow>(blockId);
}
