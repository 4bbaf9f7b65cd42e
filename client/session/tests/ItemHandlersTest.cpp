/*
 * Pushes item and commerce replies into the pump and checks what their handlers leave behind:
 * follow-up requests, pending-reply counts, the player's status, journal lines, boxes and windows.
 * A test fills a record, queues its serialized body under a message id and runs a frame, in which
 * the pump passes it to the handler. The request task is suspended, so new requests stay in it
 * until RequestNames lists and deletes them. Refusals are tested beside successes, since some
 * waits end in both cases.
 */
#include "client/session/ItemHandlers.h"

#include "client/session/CommerceHandlers.h"

#include <gtest/gtest.h>

#include <memory>

#include "client/core/GameWindowIds.h"
#include "client/itemwindows/FirstAidWindows.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/session/tests/HandlerFixture.h"
#include "client/xm/XmHumanObject.h"
#include "client/xm/XmPartsLink.h"
#include "client/xm/XmWearData.h"

namespace {

constexpr std::uint32_t kShell = 540001;
constexpr std::uint32_t kVehicle = 410001;

using sessiontest::Body;

// The pump with the own player, whose backpack (1000) holds two shell stacks.
class ItemHandlersTest : public sessiontest::HandlerTest {
  protected:
    ItemHandlersTest() {
        SetPlaces();
        // A template id is the kind times 10,000 plus the row: 540001 is row 1 of kind 54. Two
        // rows are therefore loaded, and row 0 keeps its defaults.
        std::vector<ItemTemplate> shells(2);
        shells[1].countable = true;
        LoadKindRows(session->Registry(), shells, 54);
        LoadKindRows(session->Registry(), std::vector<ContainerTemplate>(2), 11);
        // An entry with item id 0 is listed too: it names no item.
        Store(1000, testsupport::BagBytes(1000, 110001, {{4000, kShell}, {0, kShell}, {4001, kShell}}));
    }
};

TEST_F(ItemHandlersTest, AContainersInformationAsksForItsContentsAndReleasesItsReply) {
    // The handler releases this one and counts one for each content request, 1 - 1 + 2 = 2, so the
    // release at the end returns 1. The entry with item id 0 causes no request.
    session->AddPendingReply();
    KQ_GetItemResult info;
    info.code = 2;
    info._item_id = 1000;
    info._item_template_id = 110001;
    Push(msg::NotifyItemInfo::id, Body(info));
    Frame();
    EXPECT_EQ(RequestNames(),
              (std::vector<std::u16string>{u"RequestSimpleItemInfoTcb", u"RequestSimpleItemInfoTcb"}));
    EXPECT_EQ(session->ReleasePendingReply(), 1) << "one released, two counted for the contents";
}

TEST_F(ItemHandlersTest, AMoveReleasesItsReplyAndDuringATradeOffersWhatReachedTheSwapPack) {
    session->AddPendingReply();
    // A partner makes this a move during a trade, and the target container template 110005 below
    // is the swap pack.
    session->GetSwapItemState()->partner = 42;
    KQ_MoveItemResult move;
    move._code = 2;
    move._section = 7;
    move._src_item_id = 4000;
    move._tgt_container_template_id = 110005;
    move._item_id_moveing_with_creation = 5000;
    Push(msg::NotifyMoveItem::id, Body(move));
    Frame();
    // Nothing is pending any more: the move's reply is released, and the offer that follows adds
    // none of its own.
    EXPECT_FALSE(session->RepliesPending());
    EXPECT_EQ(RequestNames(), std::vector<std::u16string>{u"RequestTargetSwapItemTcb"})
        << "exactly one offer";

    // Boarding a machine finishes in a TCB of its own, which shows the machine on the own player.
    KQ_MoveItemResult boarding;
    boarding._code = 2;
    boarding._section = 2;
    boarding._tgt_position = 0;
    Push(msg::NotifyMoveItem::id, Body(boarding));
    // The first frame runs the handler, which creates the finishing TCB, and the second lets that
    // TCB set the status bit.
    Frame(2);
    EXPECT_EQ(own.status & PlayerObject::kRideOk, PlayerObject::kRideOk);
}

TEST_F(ItemHandlersTest, TheDeletedOwnMachineLeavesThePlayerOnFoot) {
    // Starts the player in machine form, so that the change to -1, on foot, can be seen.
    own.requestedForm = static_cast<std::int32_t>(kVehicle);
    KQ_PlayerItemIDPack deleted;
    deleted._code = 2;
    deleted._root_type = 1;
    deleted._item_id = 2000;
    deleted._item_template_id = kVehicle;
    Push(msg::NotifyDeleteItem::id, Body(deleted));
    Frame();
    EXPECT_EQ(own.requestedForm, -1);
    EXPECT_EQ(own.status & PlayerObject::kGetOffOk, PlayerObject::kGetOffOk);
}

TEST_F(ItemHandlersTest, ARideBoughtFinishesOnlyAfterItsItemInformationEvenWhenRefused) {
    KQ_ShoppingResult ride;
    ride._section = 3;
    // A refusal, yet the item information is still requested and the ride is still finished once
    // that has arrived.
    ride._code = 5;
    ride._item_id = 4000;
    Push(msg::NotifyBuyItem::id, Body(ride));
    Frame();
    EXPECT_EQ(RequestNames(), std::vector<std::u16string>{u"RequestSimpleItemInfoTcb"});
    // The finishing TCB was created last, so it is at the back of the list.
    tagQN_TCB* finish = GetComTask()->Tcbs().back();
    ASSERT_EQ(finish->name, u"RideOnVehicleFinishedTcb");
    EXPECT_TRUE(finish->suspended) << "waits for the item information";
    // Stands in for the arriving item information: with the reply released, the suspended TCB
    // resumes in the next frame.
    session->ReleasePendingReply();
    Frame();
    EXPECT_EQ(own.status & PlayerObject::kRideOk, PlayerObject::kRideOk);

    // An ordinary purchase counts the shop's awaited replies down.
    session->GetResultWaiter()->Wait(2, nullptr);
    KQ_ShoppingResult shells;
    shells._code = 2;
    shells._item_template_id = kShell;
    Push(msg::NotifyBuyItem::id, Body(shells));
    Frame();
    EXPECT_EQ(session->GetResultWaiter()->PendingCount(), 1);
    EXPECT_TRUE(RequestNames().empty()) << "no machine, no item information";
}

TEST_F(ItemHandlersTest, SalesAndProductionsEndTheirWaits) {
    // Gives the shop context a result to lose, so that the check after the refusal means
    // something.
    session->GetResultWaiter()->SetResult(1, 2, 3);
    KQ_RequestSellItem refused;
    refused._code = 4;
    Push(msg::NotifySellItems::id, Body(refused));
    Frame();
    EXPECT_FALSE(session->GetResultWaiter()->HasResult()) << "a refused sale ends the shop context";

    session->AddPendingReply();
    // Makes the item window state active; the finished product has to end this as well as the
    // pending reply.
    session->GetItemWindowState()->SetModeFive();
    KQ_RequestProductItem product;
    product._code = 2;
    Push(msg::NotifyProductItem::id, Body(product));
    Frame();
    EXPECT_FALSE(session->RepliesPending());
    EXPECT_FALSE(session->GetItemWindowState()->IsActive());
}

// The shop-sell window gone, the reply has no lists to rebuild; the load it lightened is checked all the
// same, so an overload warning from before the sale goes.
TEST_F(ItemHandlersTest, ASaleWhoseSellWindowIsGoneStillChecksTheLoad) {
    auto& machine = AddWindow(window_id::kMachine);
    machine.Show();
    // Puts up the warning by hand, as if left from before the sale. No machine is worn here, so
    // the load check finds no overload and takes the warning down.
    HudAnimMessage::GetInstance().Play(hud_message::kOverloadSequence, hud_message::kOverload, 0);
    session->GetResultWaiter()->SetResult(1, 2, 3);
    KQ_RequestSellItem sold;
    sold._code = 2;
    PushFrame(msg::NotifySellItems::id, sold);
    EXPECT_FALSE(HudAnimMessage::GetInstance().IsShowing(hud_message::kOverload));
    EXPECT_EQ(machine.refreshes, 2) << "the sheet's own refresh and the load check's";
}

// A finished product may weigh more than the machine may carry.
TEST_F(ItemHandlersTest, AFinishedProductChecksTheMachinesLoad) {
    WearMachine(200);
    ObjectDataManager objects;
    objects.SetMachineCapacity(10);
    GetGameState()->objectDataManager = &objects;
    // Weights are in thousandths of the capacity's unit: a capacity of 10 allows 10,000, so 11,000
    // is an overload. The limit itself is allowed, as the second reply with exactly 10,000 clears
    // the warning.
    session->otherItemWeight = 11'000;
    KQ_RequestProductItem product;
    product._code = 2;
    PushFrame(msg::NotifyProductItem::id, product);
    EXPECT_TRUE(HudAnimMessage::GetInstance().IsShowing(hud_message::kOverload));
    session->otherItemWeight = 10'000;
    PushFrame(msg::NotifyProductItem::id, product);
    EXPECT_FALSE(HudAnimMessage::GetInstance().IsShowing(hud_message::kOverload));
    // The object is a local of this test, so the global pointer must be cleared before it goes.
    GetGameState()->objectDataManager = nullptr;
}

TEST_F(ItemHandlersTest, PuttingOnClothesLetsTheOwnPreviewDropItsWornItems) {
    CXmWearDataManager wearList;
    CXmWearData coat;
    coat.wearId = 100;
    coat.influencePartsMask = kXmInfluenceChest;
    coat.attachPartsFlags = 0x7F;
    ASSERT_NE(wearList.AddWearData(coat), nullptr);
    ObjectDataManager objects;
    GetGameState()->objectDataManager = &objects;
    std::unique_ptr<CXm3DObject>& slot = *objects.GetModelSlot(0);
    slot = std::make_unique<CXmHumanObject>();
    CXmHumanWearManager wear(slot.get(), [&] { return &wearList; });
    ASSERT_TRUE(slot->AssignPartsManager(&wear));
    // Dresses the model anew for each row. A released row leaves it bare, and clearing first keeps
    // a second coat from being added after a row that released nothing.
    const auto dress = [&] {
        wear.ClearParts();
        ASSERT_EQ(wear.AddParts(100, 3, 2), 0);
        wear.ApplyParts();
    };
    // Section 1 is clothes and code 2 acceptance; the worn items are dropped only when both come
    // together.
    const struct Case {
        const char* what;
        std::uint16_t section;
        std::uint16_t code;
        bool released;
    } cases[] = {
        {"clothes put on", 1, 2, true},
        {"clothes refused", 1, 3, false},
        {"a weapon", 2, 2, false},
    };
    for (const Case& c : cases) {
        dress();
        KQ_RequestEquipItem equip;
        equip._section = c.section;
        equip._code = c.code;
        PushFrame(msg::NotifyEquipItem::id, equip);
        EXPECT_EQ(wear.Count(), c.released ? 0u : 1u) << c.what;
        // With the coat on, the flag is the coat's influence mask, not its attachPartsFlags value
        // 0x7F.
        EXPECT_EQ(wear.AttachPartsFlag(), c.released ? 0u : std::uint32_t(kXmInfluenceChest)) << c.what;
    }
    // The model was given the address of wear, which is destroyed before objects, the owner of the
    // slot. Resetting the slot here ends the model while wear still exists.
    slot.reset();
    GetGameState()->objectDataManager = nullptr;
}

TEST_F(ItemHandlersTest, RepliesReachTheJournalBoxesAndWindows) {
    AddJournal();
    auto& used = AddWindow(285);
    auto& notUsed = AddWindow(286);
    KQ_SectionCodePack use;
    // The body holds just section and code, with no repair record behind them, so window 286 opens
    // although the code is 2.
    use._section = 1;
    use._code = 2;
    PushFrame(msg::NotifyUseItemBuff::id, use);
    EXPECT_TRUE(notUsed.IsShown()) << "nothing repaired: the failure window";
    EXPECT_FALSE(used.IsShown());

    // Marks a combat request as under way; the reload reply must set it back to kNoCombatRequest.
    session->SetPendingCombatRequest(0x1d);
    KQ_UseItemWithTarget reload;
    reload._section = 1;
    reload._code = 2;
    PushFrame(msg::NotifyUseItemWithTarget::id, reload);
    EXPECT_EQ(session->PendingCombatRequest(), ClientSession::kNoCombatRequest);

    KQ_ShoppingResult repair;
    repair._code = 2;
    PushFrame(msg::NotifyPayRepair::id, repair);
    // The lines stand in the order of the replies, and the use reply before them added none of
    // this kind.
    EXPECT_EQ(JournalLines(1), (std::vector<std::u16string>{u"Reloaded", u"Repaired"}));

    KQ_ShoppingResult refused;
    refused._code = 9;
    refused._item_template_id = kShell;
    PushFrame(msg::NotifyBuyItem::id, refused);
    EXPECT_EQ(ShownBoxText(), u"Buy item error");
    // Clears the box, so that the next text shown can only come from the next reply.
    GetMessageWindowQueue().Clear();

    KQ_RequestProductItem product;
    product._section = 2;
    product._code = 30;
    PushFrame(msg::NotifyProductItem::id, product);
    EXPECT_EQ(ShownBoxText(), u"Refine item error.");
    GetMessageWindowQueue().Clear();
    // For section 2 code 12 counts as success too, so a test for code 2 alone would put up a false
    // error box.
    product._code = 12;
    PushFrame(msg::NotifyProductItem::id, product);
    EXPECT_EQ(GetMessageWindowQueue().Count(), 0u) << "held in the production container: a success";
}

TEST_F(ItemHandlersTest, AProductTakenOutOfTheProductionContainerIsJournaled) {
    AddJournal();
    // The fixture's shell rows have no display name, so they are loaded again with the one that
    // the journal line quotes.
    std::vector<ItemTemplate> shells(2);
    shells[1].countable = true;
    shells[1].displayName = u"Shell";
    LoadKindRows(session->Registry(), shells, 54);
    KQ_MoveItemResult move;
    move._code = 2;
    move._section = 1;
    // This item lies in the backpack filled by the fixture, which ties it to the shell template
    // and its name. Container template 110006 is the production container and 110001 the backpack.
    move._src_item_id = 4000;
    move._src_container_template_id = 110006;
    move._tgt_container_id = 1000;
    move._tgt_container_template_id = 110001;
    PushFrame(msg::NotifyMoveItem::id, move);
    EXPECT_EQ(JournalLines(1), std::vector<std::u16string>{u"[Shell] は backpack に送られました"});
}

TEST_F(ItemHandlersTest, AFirstAidReplyShowsTheRepairedShareAndClosesTheGauge) {
    WearMachine(100);
    Store(4000, testsupport::ItemBytes(4000, kShell, 3));
    auto& gauge = AddWindow<FirstAidWindow>();
    // Machine 2000 and item 4000 are the same ids that the reply below names as its target and the
    // item used.
    gauge.Setup(2000, 4000, 5000);
    gauge.Show();
    auto& result = AddWindow<FirstAidResultWindow>();
    auto& notice = AddWindow(286);
    session->AddPendingReply();
    KQ_SectionCodePack pack;
    pack._section = 6;
    pack._code = 2;
    KQ_ResultRepairItem repair;
    repair._tgt_item_id = 2000;
    repair._use_item_id = 4000;
    repair._use_number = 1;
    // The share is taken of the full durability: 30 of 200 is 15.0%, not the 30% it would be of
    // the 100 still missing.
    repair._repair_value = {30};
    // This reply carries two records back to back, the section and code first and the repair
    // result after them, so the second one's bytes are appended to the first body.
    serialbuffer body = Body(pack);
    const serialbuffer second = Body(repair);
    body.Write(second.Data(), second.Size());
    Push(msg::NotifyUseItemBuff::id, body);
    Frame();
    EXPECT_TRUE(result.IsShown());
    // Window 286 reports a use that repaired nothing, so it must stay hidden when repair values
    // are present.
    EXPECT_FALSE(notice.IsShown());
    EXPECT_EQ(result.text, u"機体損傷を 15.0% 回復しました");
    EXPECT_FALSE(gauge.IsShown());
    EXPECT_EQ(gauge.state, FirstAidWindow::kIdle);
    EXPECT_FALSE(session->RepliesPending());
}

}  // namespace
