/*
 * Exercises player-to-player trading: the request, the offers, the handshake that ends in the
 * exchange, and the ways a trade is cancelled. Most tests push a notification frame and read the
 * requests it queued by name; the two handshake tests send through a real loopback peer and decode
 * what the client relays. Both partners run the same handlers, and the one with the lower player
 * id leads the handshake and asks the server for the exchange. The swap state holds partner and
 * phase, and a step counts only if it comes from that partner in a fitting phase.
 */
#include "client/session/SwapHandlers.h"

#include <gtest/gtest.h>

#include "client/core/GameWindowIds.h"
#include "client/core/OptionSettings.h"
#include "client/core/SupportTexts.h"
#include "client/itemwindows/TradeWindow.h"
#include "client/session/tests/HandlerFixture.h"
#include "platform/text/WideFormat.h"

namespace {

constexpr std::uint32_t kShell = 540001;
// The own id of 17 lies between these two, so a test picks the role in the handshake by picking
// the partner.
constexpr std::uint32_t kHigherPartner = 40;
constexpr std::uint32_t kLowerPartner = 9;
constexpr std::uint32_t kStranger = 50;
constexpr std::uint64_t kTradeContainerId = 1100;

// The own player (id 17) near two possible partners and a stranger; its trade area (place 9) holds the
// trade container with a stack of shells.
class SwapHandlersTest : public sessiontest::HandlerTest {
  protected:
    SwapHandlersTest() {
        SetPlaces();
        std::vector<ItemTemplate> shells(2);
        // Row 1 of kind 54 is template 540001, the shells. The light flag lets them be traded on
        // foot.
        shells[1].countable = true;
        shells[1].lightItem = true;
        LoadKindRows(session->Registry(), shells, 54);
        // Six rows cover the container templates used here, up to 110005.
        LoadKindRows(session->Registry(), std::vector<ContainerTemplate>(6), 11);
        Store(1000, testsupport::BagBytes(1000, 110001, {}));
        // The nesting matters: the bag 1009 holds the trade container 1100, which holds item 4000.
        // The handlers find the own packs and the own offer by way of it.
        Store(1009, testsupport::BagBytes(1009, 110004, {{kTradeContainerId, 110005}}));
        Store(kTradeContainerId, testsupport::BagBytes(kTradeContainerId, 110005, {{4000, kShell}}));
        Store(4000, testsupport::ItemBytes(4000, kShell, 20));
        AddPlayer(kHigherPartner, u"Ren");
        AddPlayer(kLowerPartner, u"Mio");
        AddPlayer(kStranger, u"Kai");
        // The option settings outlive a test, so the old value is kept and put back by the
        // destructor.
        savedEnableTrade_ = GetOptionSettings()->enableTrade;
        GetOptionSettings()->enableTrade = 1;
    }
    ~SwapHandlersTest() override { GetOptionSettings()->enableTrade = savedEnableTrade_; }

    // Builds a step as the partner would send it to the own player. Code 2 is used for steps that
    // go well and 5 for a failure. The pack ids 2009 and 2100 differ from the own 1009 and 1100,
    // so a mix-up of the two sides would show.
    static KQ_BeforeSwapItem Step(std::uint32_t from, std::uint16_t code = 2) {
        KQ_BeforeSwapItem step;
        step._code = code;
        step._src_player_id = from;
        step._tgt_player_id = kOwnId;
        step._swap_pack_id = 2009;
        step._swap_pack_template_id = 110004;
        step._trade_pack_id = 2100;
        step._trade_pack_template_id = 110005;
        return step;
    }
    SwapItemState& Swap() { return *session->GetSwapItemState(); }
    // Puts the session straight into a phase. As the tests use them: 0 is no trade, 1 asked for, 2
    // being asked, 3 exchange open, 4 accepted here, 5 confirmed and 6 last confirmed. Other
    // fields of the state are left as they are.
    void Negotiating(std::uint32_t partner, std::int32_t phase) {
        Swap().partner = static_cast<std::int32_t>(partner);
        Swap().phase = phase;
    }

    // The partner's step, sent by the server as it relays it.
    void FromServer(std::uint32_t id, const KQ_BeforeSwapItem& step) {
        // A failed ASSERT leaves this helper only, not the test that called it; the same holds for
        // Handle.
        ASSERT_TRUE(peer.Send(id, ToBytes(step)));
    }
    static std::vector<std::uint8_t> ToBytes(const MessageRecord& record) {
        serialbuffer body;
        record.Serialize(body);
        return {body.Data(), body.Data() + body.Size()};
    }
    // Runs frames until the client has handled what the server sent and its requests went out.
    void Handle() {
        // The message arrives on another thread, so a frame run before it is queued would find
        // nothing to handle.
        ASSERT_TRUE(sessiontest::Eventually(
            [&] { return session->GetQueuedMessageCount(kqc_Freedom::kGameServer) > 0; }));
        // Requests are sent only while this task runs. Tests that read them with RequestNames need
        // it suspended, or the requests would be gone.
        GetRequestTask()->suspended = false;
        Frame(2);
    }
    // What the client relayed to the partner: the step's message id and the step.
    std::pair<std::uint32_t, KQ_BeforeSwapItem> Relayed() {
        const auto frame = peer.ReceiveRequest();
        EXPECT_TRUE(frame);
        // ASSERT cannot be used in a function that returns a value, so a missing frame is reported
        // above and an empty pair is returned.
        if (!frame) return {};
        EXPECT_EQ(frame->code, msg::RelayToPlayerList::id);
        serialbuffer body(frame->body.data(), frame->body.size());
        KQ_SendPlayerIDList header;
        KQ_BeforeSwapItem step;
        // The body holds the relay header and then the step, so the two must be read in this order
        // from the same buffer.
        EXPECT_TRUE(header.Deserialize(body) && step.Deserialize(body));
        // The relay goes to one player, the target named in the step itself.
        EXPECT_EQ(header.PlayerIDList, std::vector<std::uint32_t>{step._tgt_player_id});
        return {header.MessageId, step};
    }

  private:
    std::int32_t savedEnableTrade_ = 1;
};

TEST_F(SwapHandlersTest, ARequestIsAskedOrDeclined) {
    struct Case {
        const char* why;
        std::uint32_t from;
        std::function<void()> arrange;
    };
    // Each case sets up one reason to decline, and nothing else stands in the way of the request.
    const Case declined[] = {
        {"trade refused by option", kHigherPartner, [] { GetOptionSettings()->enableTrade = 0; }},
        {"trade window open", kHigherPartner, [this] { AddWindow<TradeWindow>().Show(); }},
        {"shop open", kHigherPartner, [this] { AddWindow(window_id::kShopBuy).Show(); }},
        {"sender not near", 77, [] {}},
        {"a negotiation already open", kHigherPartner, [this] { Negotiating(kLowerPartner, 3); }},
    };
    for (const Case& c : declined) {
        c.arrange();
        PushFrame(msg::NotifyStartSwapItem::id, Step(c.from));
        EXPECT_EQ(RequestNames(), std::vector<std::u16string>{u"RequestSwapCancelTcb"}) << c.why;
        EXPECT_EQ(GetMessageWindowQueue().Count(), 0u) << c.why;
        // Undoes what the arrange functions can have changed. A window left open or a partner left
        // set would decline the next case for the wrong reason.
        GetOptionSettings()->enableTrade = 1;
        GameWindowRegistry::Destroy();
        Negotiating(SwapItemState::kNoPartner, 0);
    }

    // The window is added after the loop, because Destroy removed the earlier ones.
    auto& trade = AddWindow<TradeWindow>();
    PushFrame(msg::NotifyStartSwapItem::id, Step(kHigherPartner));
    EXPECT_TRUE(RequestNames().empty());
    EXPECT_EQ(Swap().phase, 2);
    EXPECT_EQ(Swap().partner, static_cast<std::int32_t>(kHigherPartner));
    // The partner's pack is copied from the step, while the two own packs are looked up in the
    // stored bags.
    EXPECT_EQ(Swap().partnerTradePack, KQ_ItemIDPack(2100, 110005));
    EXPECT_EQ(Swap().ownTradePack, KQ_ItemIDPack(kTradeContainerId, 110005));
    EXPECT_EQ(Swap().ownSwapPack, KQ_ItemIDPack(1009, 110004));
    EXPECT_EQ(ShownBoxText(), u"[Ren] がアイテム交換を申し込んでいます");
    EXPECT_EQ(trade.TitleText(), u"Ren");
    EXPECT_EQ(trade.MessageText(), u"Now Trading...");

    // Accepting answers the requester and opens the exchange.
    GetMessageWindowQueue().Answer(kBoxAccept);
    EXPECT_EQ(Swap().phase, 3);
    EXPECT_EQ(RequestNames(), std::vector<std::u16string>{u"RequestResponseStartSwapItemTcb"});
    EXPECT_TRUE(trade.IsShown());
}

TEST_F(SwapHandlersTest, TheHandshakeWithAHigherIdEndsInTheOwnExchangeRequest) {
    // The exchange is asked for only with a partner whose position the server reports.
    KQ_PlayerCoordDataList around;
    around.List.emplace_back()._player_id = kHigherPartner;
    session->PlayerCache().UpdateCoordData(around, {}, 0);
    ASSERT_TRUE(ConnectGameServer());
    AddWindow<TradeWindow>();
    Negotiating(kHigherPartner, 4);
    FromServer(msg::NotifyConfirmSwapItem::id, Step(kHigherPartner));
    Handle();
    EXPECT_EQ(Swap().phase, 6);
    // The partner's confirmation takes the own side from phase 4 to 6 at once: with 17 below 40,
    // it answers a confirmation with the last confirmation instead of another confirmation.
    auto [id, step] = Relayed();
    EXPECT_EQ(id, msg::NotifyLastConfirmSwapItem::id) << "the lower id answers with its last confirmation";
    EXPECT_EQ(step._src_player_id, kOwnId);
    EXPECT_EQ(step._tgt_player_id, kHigherPartner);

    // The partner's last confirmation completes the handshake, and the lower id now sends
    // RequestSwapItem to the server itself instead of relaying a step.
    FromServer(msg::NotifyLastConfirmSwapItem::id, Step(kHigherPartner));
    Handle();
    const auto exchange = peer.ReceiveRequest();
    ASSERT_TRUE(exchange);
    EXPECT_EQ(exchange->code, msg::RequestSwapItem::id);

    // The server's answer: the goods in the trade container come out once its information is in.
    KQ_SwapPlayersInfo swapped;
    swapped._code = 2;
    ASSERT_TRUE(peer.Send(msg::NotifySwapItem::id, ToBytes(swapped)));
    Handle();
    EXPECT_FALSE(Swap().IsTrading());
    std::vector<std::u16string> comTcbs;
    for (tagQN_TCB* tcb : GetComTask()->Tcbs()) comTcbs.push_back(tcb->name);
    EXPECT_EQ(comTcbs.back(), u"GetDataSwapPackItemDataTcb");
    // The task that empties the trade container waits, suspended, for the container's information.
    EXPECT_TRUE(GetComTask()->Tcbs().back()->suspended);
    // Handle let the request task run. It is suspended again so that the move request stays queued
    // for RequestNames.
    GetRequestTask()->suspended = true;
    // Stands in for the arrival of that information and lets the waiting task go on in the next
    // frame.
    session->ReleasePendingReply();
    Frame();
    EXPECT_EQ(RequestNames(), std::vector<std::u16string>{u"RequestMoveItemTcb"})
        << "the shells go to the backpack";
    // One more frame lets the task finish and leave the list, and the phase goes back to 0.
    Frame();
    EXPECT_EQ(Swap().phase, 0);
    EXPECT_NE(GetComTask()->Tcbs().back()->name, u"GetDataSwapPackItemDataTcb");
}

TEST_F(SwapHandlersTest, TheHandshakeWithALowerIdConfirmsAndLastConfirms) {
    ASSERT_TRUE(ConnectGameServer());
    // With 17 above 9 the own side follows: a confirmation is answered with a confirmation (4 to
    // 5), and a last confirmation with a last confirmation (5 to 6).
    Negotiating(kLowerPartner, 4);
    FromServer(msg::NotifyConfirmSwapItem::id, Step(kLowerPartner));
    Handle();
    EXPECT_EQ(Swap().phase, 5);
    EXPECT_EQ(Relayed().first, msg::NotifyConfirmSwapItem::id);
    FromServer(msg::NotifyLastConfirmSwapItem::id, Step(kLowerPartner));
    Handle();
    EXPECT_EQ(Swap().phase, 6);
    EXPECT_EQ(Relayed().first, msg::NotifyLastConfirmSwapItem::id);
}

// Two clients in one: the session plays the side of the id given, each side keeping its own trade state, and
// what one side relays is handed to the other as the server relays it.
class TwoSidedTradeTest : public SwapHandlersTest {
  protected:
    // What differs between the two sides. Windows, stored items and the message box queue belong
    // to the one session and are shared.
    struct Side {
        std::uint32_t id;
        SwapItemState swap;
    };
    // Runs the notification on the side; the requests it made, by name.
    std::vector<std::u16string> Deliver(Side& to, std::uint32_t notification, const Side& from) {
        Become(to);
        KQ_BeforeSwapItem step = Step(from.id);
        // Step addresses the own player, which is wrong when the session plays the other side.
        step._tgt_player_id = to.id;
        PushFrame(notification, step);
        return Leave(to);
    }
    void Become(Side& side) {
        session->SetPlayer(side.id, 1);
        *session->GetSwapItemState() = side.swap;
    }
    // Saves the state and also takes the queued requests, so that they are not counted for the
    // other side.
    std::vector<std::u16string> Leave(Side& side) {
        side.swap = *session->GetSwapItemState();
        return RequestNames();
    }
};

TEST_F(TwoSidedTradeTest, TheHandshakeRunsThroughThePhasesOnBothSidesAndTheLowerIdAsksForTheExchange) {
    AddPlayer(kOwnId, u"Own");  // each side sees the other near
    auto& trade = AddWindow<TradeWindow>();
    Side lower{kOwnId, {}}, higher{kHigherPartner, {}};
    lower.swap.partner = static_cast<std::int32_t>(kHigherPartner);
    // The asking side is set up by hand; the test begins with its request reaching the partner.
    lower.swap.phase = 1;  // the lower id asked for the trade

    EXPECT_TRUE(Deliver(higher, msg::NotifyStartSwapItem::id, lower).empty());
    EXPECT_EQ(higher.swap.phase, 2);
    Become(higher);
    // The answer runs the handler behind the box, so the session must still be playing the higher
    // id.
    GetMessageWindowQueue().Answer(kBoxAccept);
    EXPECT_EQ(Leave(higher), std::vector<std::u16string>{u"RequestResponseStartSwapItemTcb"});
    EXPECT_EQ(higher.swap.phase, 3);
    EXPECT_TRUE(Deliver(lower, msg::NotifyResponseStartSwapItem::id, higher).empty());
    EXPECT_EQ(lower.swap.phase, 3);

    // Both accept, the lower id first: its reply reaches the other side before that side is ready.
    for (Side* side : {&lower, &higher}) {
        Become(*side);
        // The window is shared by both sides, so it is refreshed for the current one before its
        // accept.
        trade.Refresh();
        trade.OnAccept();
        EXPECT_EQ(Leave(*side), std::vector<std::u16string>{u"RequestReplySwapItemTcb"}) << side->id;
        EXPECT_EQ(side->swap.phase, 4) << side->id;
        // Only the lower id's reply is delivered here. The reply of the higher id is the first row
        // of the steps below.
        if (side == &lower) {
            EXPECT_TRUE(Deliver(higher, msg::NotifyReplySwapItem::id, lower).empty());
        }
    }
    EXPECT_EQ(higher.swap.phase, 4) << "a reply before the own accept only shows its text";

    // What each step relays, to whom, and the phases it leaves.
    struct Step {
        Side* to;
        std::uint32_t notification;
        std::vector<std::u16string> answer;
        std::int32_t lowerPhase, higherPhase;
    };
    // Each row delivers what the row before it relayed. The lower id goes from 4 to 5 on the
    // reply, and the higher id to 5 on the confirmation. The lower id then reaches 6 by answering
    // with its last confirmation and the higher id follows. The last row leaves both at 6, and the
    // lower id alone requests the exchange.
    const Step steps[] = {
        {&lower, msg::NotifyReplySwapItem::id, {u"RequestConfirmSwapItemTcb"}, 5, 4},
        {&higher, msg::NotifyConfirmSwapItem::id, {u"RequestConfirmSwapItemTcb"}, 5, 5},
        {&lower, msg::NotifyConfirmSwapItem::id, {u"RequestLastConfirmSwapItemTcb"}, 6, 5},
        {&higher, msg::NotifyLastConfirmSwapItem::id, {u"RequestLastConfirmSwapItemTcb"}, 6, 6},
        {&lower, msg::NotifyLastConfirmSwapItem::id, {u"RequestSwapItemTcb"}, 6, 6},
    };
    for (const Step& step : steps) {
        // The sender is the side that does not receive.
        const Side& from = step.to == &lower ? higher : lower;
        EXPECT_EQ(Deliver(*step.to, step.notification, from), step.answer) << step.notification;
        EXPECT_EQ(lower.swap.phase, step.lowerPhase) << step.notification;
        EXPECT_EQ(higher.swap.phase, step.higherPhase) << step.notification;
    }
    EXPECT_TRUE(lower.swap.IsTrading() && higher.swap.IsTrading()) << "until the server exchanges the goods";

    // A cancel from the partner ends the other side's trade, whatever its phase, and gives its offer back.
    EXPECT_EQ(Deliver(higher, msg::NotifySwapCancel::id, lower),
              std::vector<std::u16string>{u"RequestMoveItemTcb"});
    EXPECT_EQ(higher.swap.phase, 0);
    EXPECT_FALSE(higher.swap.IsTrading());
}

TEST_F(SwapHandlersTest, StepsOutsideTheOpenNegotiationChangeNothing) {
    // From a stranger, or ahead of the own side: the sender is told to cancel, the negotiation stays.
    struct Case {
        const char* why;
        std::uint32_t id;
        std::uint32_t from;
        std::int32_t phase;
    };
    // The last case comes from the right partner, but an answer to a request fits phase 1 and the
    // trade is already in phase 3.
    const Case cases[] = {
        {"a confirmation by a stranger", msg::NotifyConfirmSwapItem::id, kStranger, 4},
        {"a confirmation before the own side is ready", msg::NotifyConfirmSwapItem::id, kHigherPartner, 3},
        {"a last confirmation by a stranger", msg::NotifyLastConfirmSwapItem::id, kStranger, 5},
        {"a last confirmation before the own confirmation", msg::NotifyLastConfirmSwapItem::id,
         kHigherPartner, 4},
        {"a reply by a stranger", msg::NotifyReplySwapItem::id, kStranger, 4},
        {"an answer nobody asked for", msg::NotifyResponseStartSwapItem::id, kHigherPartner, 3},
    };
    for (const Case& c : cases) {
        // Set anew for each case, so that a case that did change the state could not affect the
        // next one.
        Negotiating(kHigherPartner, c.phase);
        PushFrame(c.id, Step(c.from));
        EXPECT_EQ(RequestNames(), std::vector<std::u16string>{u"RequestSwapCancelTcb"}) << c.why;
        EXPECT_EQ(Swap().phase, c.phase) << c.why;
        EXPECT_EQ(Swap().partner, static_cast<std::int32_t>(kHigherPartner)) << c.why;
    }

    // A failure reported by a stranger, and a cancel from one, leave the negotiation alone.
    Negotiating(kHigherPartner, 4);
    // Code 5 reports a failure. From a stranger it is dropped without a cancel in return, unlike
    // the strangers' steps with code 2 above.
    PushFrame(msg::NotifyConfirmSwapItem::id, Step(kStranger, 5));
    PushFrame(msg::NotifySwapCancel::id, Step(kStranger));
    EXPECT_EQ(Swap().partner, static_cast<std::int32_t>(kHigherPartner));
    EXPECT_EQ(Swap().phase, 4);
    EXPECT_TRUE(RequestNames().empty());
    EXPECT_EQ(GetMessageWindowQueue().Count(), 0u);

    // The partner's failure ends it.
    PushFrame(msg::NotifyConfirmSwapItem::id, Step(kHigherPartner, 5));
    EXPECT_FALSE(Swap().IsTrading());
}

TEST_F(SwapHandlersTest, ThePartnersCancelEndsTheTradeWithABox) {
    auto& trade = AddWindow<TradeWindow>();
    // No request was handled in this test, so the title is set by hand; without it, the check that
    // the cancel clears it would prove nothing.
    trade.SetTitleText(u"Ren");
    Negotiating(kHigherPartner, 3);
    PushFrame(msg::NotifySwapCancel::id, Step(kHigherPartner));
    EXPECT_FALSE(Swap().IsTrading());
    EXPECT_EQ(Swap().phase, 0);
    EXPECT_EQ(trade.TitleText(), u"");
    EXPECT_EQ(ShownBoxText(), u"[Ren] がアイテム交換を断りました");
}

TEST_F(SwapHandlersTest, AnOfferForAMachineEndsTheTradeOnFoot) {
    auto& trade = AddWindow<TradeWindow>();
    trade.Show();
    Negotiating(kHigherPartner, 3);
    KQ_SendTargetSwapItem offer;
    offer.sourcePlayerID = kHigherPartner;
    offer.targetPlayerID = kOwnId;
    offer.item._item_template_id = 540001;
    offer.item._item_count = 3;
    PushFrame(msg::NotifyTargetSwapItem::id, offer);
    // The shells are light, so the offer is listed and the trade goes on.
    EXPECT_EQ(Swap().offeredItems.size(), 1u);
    EXPECT_EQ(trade.MessageText(), u"Now Trading...");
    EXPECT_TRUE(trade.IsShown());

    // The light flag stays unset here, unlike for the shells, and that is what keeps row 1 of this
    // kind from being carried on foot.
    std::vector<ItemTemplate> cargo(2);
    LoadKindRows(session->Registry(), cargo, 55);
    offer.item._item_template_id = 550001;  // goods that travel in a machine's cargo only
    PushFrame(msg::NotifyTargetSwapItem::id, offer);
    EXPECT_FALSE(trade.IsShown()) << "no machine to take it";
    // The cancel must be the first request; further ones may follow it to give the own offer back.
    EXPECT_EQ(RequestNames().front(), u"RequestSwapCancelTcb");
    EXPECT_EQ(Swap().phase, 0);

    // The trade is open again with its partner, so the stranger as sender is the one reason left
    // to ignore the offer.
    Negotiating(kHigherPartner, 3);
    offer.sourcePlayerID = kStranger;
    PushFrame(msg::NotifyTargetSwapItem::id, offer);
    EXPECT_EQ(Swap().offeredItems.size(), 0u) << "reset by the cancel, and nothing from a stranger";
}

TEST_F(SwapHandlersTest, AnOfferCountsThePartnersPiecesAgainstTheBackpacksRoom) {
    // Two kinds of charm, carried on foot, one entry a piece; the backpack has one of its ten entries left.
    std::vector<ItemTemplate> charms(3);
    // Rows 1 and 2 become templates 560001 and 560002.
    charms[1].lightItem = charms[2].lightItem = true;
    LoadKindRows(session->Registry(), charms, 56);
    constexpr std::uint32_t kCharm = 560001, kOtherCharm = 560002;
    std::vector<KQ_ItemIDPack> held;
    // Ids 6000 to 6008 make nine entries, which leaves room for one of ten.
    for (std::uint64_t id = 6000; id < 6009; ++id) held.emplace_back(id, kCharm);
    Store(1000, testsupport::BagBytes(1000, 110001, held));
    auto& trade = AddWindow<TradeWindow>();
    trade.Show();
    Negotiating(kHigherPartner, 3);
    KQ_SendTargetSwapItem offer;
    offer.sourcePlayerID = kHigherPartner;
    offer.targetPlayerID = kOwnId;
    offer.item._item_template_id = kCharm;
    offer.item._item_count = 1;
    // 9 held and 1 offered make 10, which just fits.
    PushFrame(msg::NotifyTargetSwapItem::id, offer);
    EXPECT_TRUE(trade.IsShown()) << "one piece fits";
    EXPECT_EQ(GetMessageWindowQueue().Count(), 0u);
    EXPECT_TRUE(RequestNames().empty());

    // The first charm is still on offer, so the count is now 9 + 1 + 1 = 11. A check of the new
    // piece alone would wrongly let it pass.
    offer.item._item_template_id = kOtherCharm;
    PushFrame(msg::NotifyTargetSwapItem::id, offer);
    EXPECT_FALSE(trade.IsShown()) << "the second piece needs an eleventh entry";
    EXPECT_EQ(ShownBoxText(), platform::WideFormatString(ResourceText(397).c_str(), u"backpack"));
    // The trade ends as a whole, the partner being told first; the piece that did not fit is not
    // merely turned down.
    EXPECT_EQ(RequestNames().front(), u"RequestSwapCancelTcb");
    EXPECT_EQ(Swap().phase, 0);
}

TEST_F(SwapHandlersTest, TheTradeWindowShowsBothOffersAndItsCancelGivesTheOwnBack) {
    auto& trade = AddWindow<TradeWindow>();
    // The own offer is read from the stored trade container, so it is there before a negotiation
    // has been set up.
    trade.Refresh();
    ASSERT_EQ(trade.OwnOffer().size(), 1u) << "the shells in the trade container";
    EXPECT_EQ(trade.OwnOffer().front()._itemID, 4000u);
    EXPECT_TRUE(trade.IsAcceptEnabled());
    EXPECT_EQ(trade.PartnerOfferCount(), 0u);

    Negotiating(kHigherPartner, 3);
    trade.Show();
    trade.CancelTrade();
    // The order is part of the check: the cancel is queued before the move that brings the shells
    // back.
    EXPECT_EQ(RequestNames(), (std::vector<std::u16string>{u"RequestSwapCancelTcb", u"RequestMoveItemTcb"}))
        << "the partner told, the shells back in the backpack";
    EXPECT_FALSE(trade.IsShown());
    EXPECT_FALSE(Swap().IsTrading());
    EXPECT_EQ(Swap().phase, 0);
    // The window's list is emptied at once, while the move is still only a queued request.
    EXPECT_TRUE(trade.OwnOffer().empty());
}

}  // namespace
