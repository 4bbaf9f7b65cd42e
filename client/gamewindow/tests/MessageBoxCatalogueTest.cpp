/*
 * Checks message boxes from both ends: what showing an operation puts in the queue, and what the
 * answer callbacks do with the pressed button and the box's context. The context links the two
 * ends; it may be a window id, a fee or a player id, and the answer has to find its target again
 * from it. The common fixture supplies box layouts, two purses, recorded sounds and the taxi
 * command, and fixtures derived from it add a party chat or friend groups with a recorded chat
 * client. Some tests answer through the queue, others call a callback directly.
 */
#include "client/gamewindow/MessageBoxCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/comms/ChatSession.h"
#include "client/comms/ChatSessionManager.h"
#include "client/comms/CommunicationClient.h"
#include "client/comms/tests/RecordedCmsClient.h"
#include "client/gamewindow/MessageLog.h"
#include "client/gamewindow/MessageWindow.h"
#include "client/gamewindow/MessageWindowQueue.h"
#include "client/gamewindow/PartyChatInvite.h"
#include "client/gamewindow/tests/GameWindowFixture.h"
#include "client/gamewindow/tests/RecordingConversation.h"
#include "client/masterdata/records/ItemTemplate.h"
#include "client/render/ViewState.h"
#include "client/render/sound/SoundEffectTable.h"
#include "client/session/ClientSession.h"
#include "tests/support/GameWindows.h"
#include "tests/support/ItemRecordBytes.h"
#include "tests/support/SampleTableFiles.h"

namespace {

using gamewindowtest::AddNode;
using gamewindowtest::Layout;

constexpr std::uint32_t kMoney = 500000;
// The fixture numbers the player's fixed containers 1000 + place, so 1003 is place 3 and 1010 is
// place 10. The container cases use the same numbers as kinds: 3 is worded as backpack and 10 as
// bank.
constexpr std::uint64_t kPurse = 1003;
constexpr std::uint64_t kBankPurse = 1010;

std::vector<std::pair<std::int32_t, std::uint32_t>> g_answers;
// The container cases pass this as their callback and then compare its address with the one the
// box holds.
void Record(std::int32_t button, std::uint32_t context) { g_answers.emplace_back(button, context); }

// Each sound with the number of boxes queued when it played.
class RecordingSounds : public SoundEffectTable {
  public:
    bool PlaySE(std::uint32_t category, std::uint32_t entry, std::uint32_t, std::uint32_t, std::uintptr_t,
                std::int32_t, std::int32_t) override {
        // There may be no queue yet, which counts as 0. A sound played ahead of its box would
        // therefore be recorded with 0 and not 1.
        const MessageWindowQueue* queue = GameWindowRegistry::GetInstance().ExistingQueue();
        played.push_back({category, entry, queue ? queue->Count() : 0});
        return false;
    }
    struct Play {
        std::uint32_t category, entry;
        std::size_t queued;
        // Equality over all three fields lets a whole list of plays be compared at once.
        bool operator==(const Play&) const = default;
    };
    std::vector<Play> played;
};

// A window that asks for a price, and what it was told.
class PricedWindow : public GameWindow, public PayingWindow {
  public:
    // The id makes it the shop, repair or other window that an answer looks for, and the price is
    // what the purses are measured against. The overrides below only record, so a test can tell
    // paying, cancelling and waiting for the bank apart.
    PricedWindow(std::int32_t id, std::uint64_t price) : GameWindow(id), price_(price) {}
    std::uint64_t Price() const override { return price_; }
    void PayFrom(PaySource source) override { paid.push_back(source); }
    void CancelPayment() override { ++cancelled; }
    void AwaitBankAnswer() override { ++awaiting; }
    bool TargetPresent() const override { return targetPresent; }
    // True from the start, so only the test of the lost repair target has to change it.
    bool targetPresent = true;
    std::vector<PaySource> paid;
    int cancelled = 0;
    int awaiting = 0;

  private:
    std::uint64_t price_;
};

// The two functions of the taxi command write here. The list and the counter outlive a test, so
// the fixture's constructor resets both.
std::vector<std::pair<std::int32_t, PaySource>> g_taxiRequests;
int g_taxiCancels = 0;

// The four box layouts, the player's purse and bank purse, and a recording sound table.
class MessageBoxCatalogueTest : public gamewindowtest::GameWindowTest {
  protected:
    MessageBoxCatalogueTest() {
        g_answers.clear();
        g_taxiRequests.clear();
        g_taxiCancels = 0;
        GetMessageLog().Clear();
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        for (std::uint32_t id : {237u, 238u, 239u, 240u}) {
            auto& box = *layouts.emplace_back(Layout(id, 300, 120));
            AddNode<CUiLabelNode>(box, 200, 20, 20, 100, 16);
            AddNode<CUiButtonNode>(box, 201, 100, 80, 60, 20);
            if (id == 237) AddNode<CUiButtonNode>(box, 202, 180, 84, 60, 20);
        }
        LoadLayouts(layouts);
        auto recording = std::make_unique<RecordingSounds>();
        // The plain pointer is taken before the move, because the view state owns the table from
        // then on. The table that was there before is kept for the destructor.
        sounds = recording.get();
        savedSounds = std::exchange(GetViewState().soundEffects, std::move(recording));

        KQ_Player player;
        // Gives each fixed container an id that shows its place, which is how the purses stored by
        // SetMoney come to belong to this player.
        for (std::size_t place = 0; place < player.FixedContainerIDs.size(); ++place)
            player.FixedContainerIDs[place] = 1000 + place;
        session.SetPlayerRecord(player);
        LoadKindRows(session.Registry(), std::vector<MoneyTemplate>(1), 50);
        SetTaxiCommand({[](std::int32_t fee, PaySource source) { g_taxiRequests.emplace_back(fee, source); },
                        [] { ++g_taxiCancels; }});
    }
    // The taxi command, the sound table and the message log lie outside the fixture, so each is
    // emptied or put back here before the next test.
    ~MessageBoxCatalogueTest() override {
        SetTaxiCommand({});
        GetViewState().soundEffects = std::move(savedSounds);
        GetMessageLog().Clear();
    }

    // Sets both purses together, and a later call in the same test replaces both amounts. They are
    // stored as signed 64-bit numbers, so they have to stay below 2^63.
    void SetMoney(std::uint64_t carried, std::uint64_t bank) {
        ASSERT_TRUE(testsupport::StoreItemRecord(
            session.ItemStore(), kPurse, testsupport::ItemBytes(kPurse, kMoney, std::int64_t(carried))));
        ASSERT_TRUE(testsupport::StoreItemRecord(
            session.ItemStore(), kBankPurse, testsupport::ItemBytes(kBankPurse, kMoney, std::int64_t(bank))));
    }
    // The window is moved into AddGameWindow and the caller gets a pointer that does not own it,
    // to read the records from.
    static PricedWindow* AddPriced(std::int32_t id, std::uint64_t price) {
        return static_cast<PricedWindow*>(
            testsupport::AddGameWindow(std::make_unique<PricedWindow>(id, price)));
    }

    const MessageWindow* Shown() { return Registry().Queue().Shown(); }
    // Asks for the queue only if there is one, so counting works before a box was ever queued.
    std::size_t Queued() { return Registry().ExistingQueue() ? Registry().ExistingQueue()->Count() : 0; }
    void Answer(std::int32_t button) { Registry().Queue().Answer(button); }
    static void Show(MessageBoxOp op, const MessageBoxArgs& args = {}) {
        GetMessageBoxStatic().Show(op, args);
    }

    ClientSession& session = *GetClientSession();
    RecordingSounds* sounds = nullptr;
    std::unique_ptr<SoundEffectTable> savedSounds;
};

// One row per operation: what it is given and the box it opens, or none.
TEST_F(MessageBoxCatalogueTest, EachOperationOpensItsTextWithItsKindCallbackContextAndExtras) {
    // The defaults describe a box that is centred, plays no sound and leaves no log entry, so a
    // row names only where it differs.
    struct Expected {
        std::u16string text;
        std::uint32_t kind;
        MessageBoxCallback callback;
        std::uint32_t context;
        bool centred = true;
        bool sound = false;
        bool journal = false;
    };
    struct Case {
        const char* what;
        MessageBoxOp op;
        MessageBoxArgs args;
        // Empty when the arguments must open no box; then no sound may play either.
        std::optional<Expected> box;
    };
    // The large numbers show that amounts are not cut to 32 bits: 4294967301 is 2^32 + 5 and would
    // read 5, 8589934592 is 2^33 and would read 0, and 5000000000 would read 705032704. Rows that
    // give no callback but expect one check the operation's own default. The names with percent
    // signs must come out unchanged, since a name treated as a format would read arguments that do
    // not exist.
    const Case cases[] = {
        {"container kind 3",
         MessageBoxOp::ShowMsgContainerFull,
         {.kind = 3, .context = 9, .callback = Record},
         Expected{u"これ以上 backpack にアイテムを入れる事は出来ません", 0x10004, Record, 9, true, true}},
        {"container kind 10",
         MessageBoxOp::ShowMsgContainerFullEx,
         {.kind = 10, .context = 4, .callback = Record},
         Expected{u"これ以上 bank にアイテムを入れる事は出来ません", 0x10004, Record, 4, true, true}},
        {"container kind 11",
         MessageBoxOp::ShowMsgContainerFull,
         {.kind = 11, .callback = Record},
         std::nullopt},
        {"container kind -1", MessageBoxOp::ShowMsgCannotPutItem, {.kind = -1}, std::nullopt},
        {"a count above 2^32",
         MessageBoxOp::ShowConfirmBuyAmount,
         {.name = u"Ore", .number = 4294967301ull, .context = 269},
         Expected{u"Ore を 4294967301個 購入します\nよろしいですか？", 0x20001, OnBuyAnswer, 269}},
        {"a repair fee above 2^32",
         MessageBoxOp::ShowConfirmRepairFee,
         {.number = 8589934592ull, .context = 219, .callback = OnRepairFeeAnswer},
         Expected{u"修理には 8589934592 TS$かかります。\nよろしいですか？", 0x20001, OnRepairFeeAnswer, 219}},
        {"a shuttle fee above 2^32",
         MessageBoxOp::ShowConfirmShuttleFeeB,
         {.number = 5000000000ull, .context = 278},
         Expected{u"シャトルを利用するには 5000000000 TS$かかります\nよろしいですか？", 0x20001,
                  OnReentryFeeAnswer, 278}},
        {"the taxi fee is its context",
         MessageBoxOp::ShowConfirmTaxiFee,
         {.number = 120, .callback = OnTaxiFeeAnswer},
         Expected{u"タクシーを呼ぶには 120 TS$ かかります\nよろしいですか？", 0x20001, OnTaxiFeeAnswer, 120,
                  false}},
        {"475 keeps its trailing blank",
         MessageBoxOp::ShowMsgTeamWasDisbanded,
         {.name = u"Wolves", .context = 292},
         Expected{u"部隊 [Wolves] は解散しました ", 0x10008, OnTeamDisbandedClosed, 292}},
        {"a name is an argument, never the format",
         MessageBoxOp::ShowMsgTeamJoined,
         {.name = u"%s%d%n"},
         Expected{u"部隊 [%s%d%n] に入隊しました", 0x10008, OnEmptyAnswer, 0}},
        {"a ready text is shown as it stands",
         MessageBoxOp::ShowMsgNotice,
         {.name = u"100%s done"},
         Expected{u"100%s done", 0x10002, nullptr, 0}},
        {"production success of kind 6",
         MessageBoxOp::ShowMsgProductionSucceeded,
         {.name = u"Gun", .kind = 6},
         std::nullopt},
        {"production success of kind 7",
         MessageBoxOp::ShowMsgProductionSucceeded,
         {.name = u"Gun", .kind = 7},
         std::nullopt},
        {"production success of kind 2",
         MessageBoxOp::ShowMsgProductionSucceeded,
         {.name = u"Gun", .kind = 2, .context = 77},
         Expected{u"Gun の精製に成功しました！", 0x10008, OnProductionResultClosed, 77}},
        {"production error of kind 7",
         MessageBoxOp::ShowMsgProductionError,
         {.kind = 7},
         Expected{u"Mine error.", 0x10002, nullptr, 0}},
        {"line busy of kind 5",
         MessageBoxOp::ShowMsgProductionLineBusy,
         {.kind = 5, .context = 212},
         std::nullopt},
        {"a dismantle refusal goes to the journal",
         MessageBoxOp::ShowMsgCannotDismantle,
         {.context = 212},
         Expected{u"この機体は解体できません", 0x10002, OnNoticeActivateWindow, 212, true, false, true}},
        {"a team leave without a name", MessageBoxOp::ShowConfirmTeamLeave, {.context = 291}, std::nullopt},
        {"a team expel asks with the member id as context",
         MessageBoxOp::ShowConfirmTeamExpel,
         {.name = u"Kite", .context = 41},
         Expected{u"[Kite] を部隊から除名します\nよろしいですか？", 0x20001, OnTeamExpelAnswer, 41}},
        {"an NPC declines the trade of the trade list window",
         MessageBoxOp::ShowMsgTradeDeclined,
         {.name = u"Merchant", .context = 272},
         Expected{u"[Merchant] がアイテム交換を断りました", 0x10002, OnNpcTradeDeclined, 272}},
        {"the C and D closings of a declined NPC trade",
         MessageBoxOp::ShowMsgTradeDeclinedC,
         {.name = u"Merchant", .context = 272},
         Expected{u"[Merchant] がアイテム交換を断りました", 0x10002, OnNpcTradeDeclinedC, 272}},
        {"the D closing",
         MessageBoxOp::ShowMsgTradeDeclinedD,
         {.name = u"Merchant", .context = 272},
         Expected{u"[Merchant] がアイテム交換を断りました", 0x10002, OnNpcTradeDeclinedD, 272}},
        {"a friend's delete pending focuses the community window by id",
         MessageBoxOp::ShowMsgFriendDeletePending,
         {.name = u"Ann", .context = 250},
         Expected{u"[Ann] はリクエスト中のため削除できません", 0x10002, OnNoticeFocusControl, 250}},
        {"a team expel without a name", MessageBoxOp::ShowConfirmTeamExpel, {.context = 41}, std::nullopt},
        {"the too-far notice without context or callback",
         MessageBoxOp::ShowMsgTradePartnerTooFar,
         {},
         Expected{u"相手から離れすぎています", 0x10002, nullptr, 0}},
    };
    testsupport::AddGameWindow(std::make_unique<GameWindow>(247));
    for (const Case& c : cases) {
        // Queue, sounds and log are emptied for each row, because the checks below count from
        // zero.
        GameWindowRegistry::GetInstance().Queue().Clear();
        sounds->played.clear();
        GetMessageLog().Clear();
        Show(c.op, c.args);
        if (!c.box) {
            EXPECT_EQ(Queued(), 0u) << c.what;
            EXPECT_TRUE(sounds->played.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(Queued(), 1u) << c.what;
        const MessageWindow& box = *Shown();
        EXPECT_EQ(box.Text(), c.box->text) << c.what;
        EXPECT_EQ(box.Flags(), c.box->kind) << c.what;
        EXPECT_EQ(box.Callback(), c.box->callback) << c.what;
        EXPECT_EQ(box.Context(), c.box->context) << c.what;
        EXPECT_EQ(box.KeepsCentred(), c.box->centred) << c.what;
        // Category 1, entry 38, with one box queued at that moment.
        const std::vector<RecordingSounds::Play> once = {{1, 38, 1}};
        EXPECT_EQ(sounds->played, c.box->sound ? once : std::vector<RecordingSounds::Play>{})
            << c.what << ": sound 1/38 once, after the box is queued";
        EXPECT_EQ(GetMessageLog().Entries().size(), c.box->journal ? 1u : 0u) << c.what;
    }
}

TEST_F(MessageBoxCatalogueTest, BuyingPaysCarriedMoneyUpToThePriceAndAsksTheBankBelowIt) {
    PricedWindow* shop = AddPriced(269, 500);
    // The limit includes the price itself: 500 carried pays 500, while 499 leads to the question
    // about the bank.
    SetMoney(500, 0);
    OnBuyAnswer(kBoxAccept, 269);
    EXPECT_EQ(shop->paid, std::vector<PaySource>{PaySource::Carried}) << "carried equal to the price";
    EXPECT_EQ(Queued(), 0u);

    SetMoney(499, 1000);
    OnBuyAnswer(kBoxAccept, 269);
    ASSERT_EQ(Queued(), 1u) << "one short asks the bank";
    EXPECT_EQ(Shown()->Text(), u"所持金が足りません。\n銀行の預金を使いますか？");
    EXPECT_EQ(Shown()->Callback(), &OnBuyBankAnswer);
    // The window is told once that a bank answer is awaited, and nothing more is paid until that
    // answer comes.
    EXPECT_EQ(shop->awaiting, 1);
    // Answering through the queue runs OnBuyBankAnswer with the context stored in the box. The
    // bank's 1000 covers the price of 500, so the second payment comes from there.
    Answer(kBoxAccept);
    EXPECT_EQ(shop->paid, (std::vector<PaySource>{PaySource::Carried, PaySource::Bank}));

    // Declining the first question cancels the purchase without turning to the bank.
    OnBuyAnswer(kBoxDecline, 269);
    EXPECT_EQ(shop->cancelled, 1);
}

TEST_F(MessageBoxCatalogueTest, TheBankAnswerOfTheShopActsOnlyForTheShopBuyWindow) {
    // The window exists and the bank's 1000 covers the price of 10, so the id 270 is what keeps
    // the answer from acting; the shop's buy window is 269.
    PricedWindow* other = AddPriced(270, 10);
    SetMoney(0, 1000);
    OnBuyBankAnswer(kBoxAccept, 270);
    OnBuyBankAnswer(kBoxDecline, 270);
    EXPECT_TRUE(other->paid.empty());
    EXPECT_EQ(other->cancelled, 0);
    EXPECT_EQ(Queued(), 0u);
}

TEST_F(MessageBoxCatalogueTest, AFreeTaxiWithNoMoneyAsksTheBankAndAnEmptyBankSaysMoneyIsShort) {
    SetMoney(0, 0);
    // The context is the fee itself, here 0. An empty purse goes to the bank question even though
    // 0 would cover a fee of 0, whereas further down 30 carried against a fee of 30 is paid at
    // once.
    OnTaxiFeeAnswer(kBoxAccept, 0);
    ASSERT_EQ(Queued(), 1u);
    EXPECT_EQ(Shown()->Callback(), &OnTaxiBankAnswer);
    EXPECT_EQ(Shown()->Context(), 0u);
    // Accepting closes the bank question and its answer finds the bank empty, so the one box now
    // queued is a new one.
    Answer(kBoxAccept);
    ASSERT_EQ(Queued(), 1u);
    EXPECT_EQ(Shown()->Text(), u"所持金が足りません");
    EXPECT_EQ(Shown()->Callback(), &OnTaxiNoMoneyClosed);
    EXPECT_TRUE(g_taxiRequests.empty());
    Answer(kBoxAccept);
    EXPECT_EQ(g_taxiCancels, 1) << "the unpaid call ends";

    SetMoney(30, 0);
    OnTaxiFeeAnswer(kBoxAccept, 30);
    EXPECT_EQ(g_taxiRequests, (std::vector<std::pair<std::int32_t, PaySource>>{{30, PaySource::Carried}}));
    // Declining the fee ends the call too, which makes the second cancel.
    OnTaxiFeeAnswer(kBoxDecline, 30);
    EXPECT_EQ(g_taxiCancels, 2);
}

TEST_F(MessageBoxCatalogueTest, ARepairPaidFromTheBankWithItsTargetGoneSaysSoAndHidesTheWindow) {
    PricedWindow* repair = AddPriced(219, 100);
    repair->Show();
    repair->targetPresent = false;
    // The bank holds ten times the price, so the notice comes from the missing target and not from
    // a lack of money.
    SetMoney(0, 1000);
    OnRepairBankAnswer(kBoxAccept, 219);
    ASSERT_EQ(Queued(), 1u);
    EXPECT_EQ(Shown()->Text(), u"宿営地が撃破されたため、作業は中断されました");
    EXPECT_FALSE(repair->IsShown());
    EXPECT_TRUE(repair->paid.empty());

    // The same answer with the target back pays from the bank. The notice of the first half is
    // still in the queue, so the number of boxes is not checked again.
    repair->targetPresent = true;
    repair->Show();
    OnRepairBankAnswer(kBoxAccept, 219);
    EXPECT_EQ(repair->paid, std::vector<PaySource>{PaySource::Bank});
}

TEST_F(MessageBoxCatalogueTest, AnAnswerForAWindowThatIsGoneDoesNothing) {
    SetMoney(0, 0);
    // No window is registered under 275 or 219, so each of the three callbacks looks for one that
    // does not exist.
    OnRescueFeeAnswer(kBoxAccept, 275);
    OnRepairBankAnswer(kBoxAccept, 219);
    OnDestinationNoMoneyClosed(kBoxAccept, 275);
    EXPECT_EQ(Queued(), 0u);
}

// The one communication client as Ada (player 7) with a recorded chat client, and Ben's party chat
// (player 9 leads) that Ada is invited into, its window a recording one.
class PartyChatInviteTest : public MessageBoxCatalogueTest {
  protected:
    PartyChatInviteTest() {
        comms.AttachChatClient(&chat);
        chat.LogIn(7);
        // Drops whatever the login sent, so the lists compared later hold only what an answer
        // sends.
        chat.sent.clear();
        ChatMember own;
        own.SetPlayerId(7);
        own.SetName(u"Ada");
        comms.SetOwnMember(own);
        session = comms.Sessions().GetOrCreate(party);
        // Pairs of player id and member state: the leader 9 has state 4 and Ada has state 1.
        for (const auto& [id, state] : {std::pair{9, 4}, std::pair{7, 1}}) {
            ChatMember member;
            member.SetPlayerId(id);
            member.SetState(state);
            session->AddMember(member);
        }
        // Window and session point at each other, and the manager lists the window as well. The
        // answers depend on these links, and the test with the session gone breaks them one after
        // another.
        window.kind = 2;
        window.session = session;
        session->window = &window;
        comms.Sessions().AddWindow(&window);
    }
    ~PartyChatInviteTest() override {
        // window and chat are members of this fixture and die after this body. The manager has to
        // drop the window and the client has to let go of the chat client before that.
        comms.Sessions().CloseAll();
        comms.Sessions().CloseAllWindows();
        comms.Reset();
        comms.AttachChatClient(nullptr);
        CUiManager::GetInstance().RemoveAllWindows();
    }
    bool Listed() const {
        const auto& windows = comms.Sessions().Windows();
        // Compares addresses only, so it does not matter what state the window is in.
        return std::find(windows.begin(), windows.end(), &window) != windows.end();
    }
    // The chat statuses sent.
    std::vector<std::uint8_t> Statuses() const {
        std::vector<std::uint8_t> statuses;
        // The status is the first byte of the payload. at() throws on an empty payload, so a
        // packet without a status does not pass unnoticed.
        for (const RecordedCmsClient::Sent& sent : chat.sent) statuses.push_back(sent.payload.at(0));
        return statuses;
    }

    // The third number is 2 for a party chat; the key with 1 in that place is the group chat for
    // which no box opens.
    const ChatSessionKey party{9, 11, 2, 9, 0};
    CommunicationClient& comms = GetCommunicationClient();
    RecordedCmsClient chat;
    // Hides the base fixture's member of the same name: in these tests session is the party chat,
    // not the client session.
    ChatSession* session = nullptr;
    gamewindowtest::RecordingConversation window;
};

TEST_F(PartyChatInviteTest, OnlyAPartyChatAsksWithItsTextCaptionAndNeitherCentredNorModal) {
    // The group chat gets a session of its own, so it is refused for its kind. The key after it
    // has the right kind but no session, which tests the other condition by itself.
    comms.Sessions().GetOrCreate(ChatSessionKey{1, 10, 1, 1, 0});
    GetMessageBoxStatic().ShowConfirmPartyChatInvite(ChatSessionKey{1, 10, 1, 1, 0}, u"Ben");
    EXPECT_EQ(Queued(), 0u) << "a group-chat invitation opens nothing";
    GetMessageBoxStatic().ShowConfirmPartyChatInvite(ChatSessionKey{9, 9, 2, 9, 0}, u"Ben");
    EXPECT_EQ(Queued(), 0u) << "no session";

    GetMessageBoxStatic().ShowConfirmPartyChatInvite(party, u"Ben");
    ASSERT_EQ(Queued(), 1u);
    EXPECT_EQ(Shown()->Text(), u"[Ben] があなたをパーティチャットに招待しています");
    // Text() is the message in the box, while GetText() is the caption of its window.
    EXPECT_EQ(Shown()->GetText(), u"PartyChat");
    EXPECT_FALSE(Shown()->KeepsCentred());
    EXPECT_EQ(Shown()->GetStyle() & ui_style::kModal, 0u);
}

TEST_F(PartyChatInviteTest, AcceptJoinsAndShowsTheChatAndDeclineRefusesAndClosesIt) {
    GetMessageBoxStatic().ShowConfirmPartyChatInvite(party, u"Ben");
    Answer(kBoxAccept);
    EXPECT_EQ(Statuses(), std::vector<std::uint8_t>{6}) << "the join";
    EXPECT_TRUE(window.shown);
    EXPECT_EQ(window.resets, 1);

    chat.sent.clear();
    // Accepting left the session in place, so the same invitation can be shown again for the
    // decline.
    GetMessageBoxStatic().ShowConfirmPartyChatInvite(party, u"Ben");
    Answer(kBoxDecline);
    EXPECT_EQ(Statuses(), std::vector<std::uint8_t>{7}) << "the refusal";
    // A refusal takes the whole chat away: the session is removed, and its window is closed and
    // leaves the manager's list.
    EXPECT_EQ(comms.Sessions().Find(party), nullptr);
    EXPECT_TRUE(window.closed);
    EXPECT_FALSE(Listed());
}

TEST_F(PartyChatInviteTest, WithTheSessionGoneAcceptShowsTheDeletedTextAndDeclineClosesTheWindow) {
    for (const std::int32_t button : {kBoxAccept, kBoxDecline}) {
        // The first pass uses the fixture's session. Each pass removes the session, so the second
        // has to build a new one and tie the same window to it.
        if (!comms.Sessions().Find(party)) {
            session = comms.Sessions().GetOrCreate(party);
            session->window = &window;
            comms.Sessions().AddWindow(&window);
        }
        GetMessageBoxStatic().ShowConfirmPartyChatInvite(party, u"Ben");
        // The session goes while the box is still open, so the answer has to reach the window
        // without it. With no chat left to join or refuse, nothing is sent.
        comms.Sessions().Remove(party);
        window.lines.clear();
        Answer(button);
        EXPECT_TRUE(chat.sent.empty());
        if (button == kBoxAccept) {
            EXPECT_TRUE(window.shown);
            EXPECT_TRUE(window.controlsOff);
            EXPECT_EQ(window.lines, std::vector<std::u16string>{u"このパーティチャットは削除されました"});
            EXPECT_FALSE(window.closed);
        } else {
            EXPECT_TRUE(window.closed);
            EXPECT_FALSE(Listed());
        }
    }
    // A window the manager no longer lists is not touched, nor a listed one that another chat holds.
    window = {};
    // The window is tied to the new session but not added to the manager, whose list lost it in
    // the decline pass. Accepting therefore finds it unlisted and neither shows it nor writes the
    // deleted text.
    session = comms.Sessions().GetOrCreate(party);
    session->window = &window;
    GetMessageBoxStatic().ShowConfirmPartyChatInvite(party, u"Ben");
    comms.Sessions().Remove(party);
    Answer(kBoxAccept);
    EXPECT_FALSE(window.shown);
    EXPECT_TRUE(window.lines.empty());

    session = comms.Sessions().GetOrCreate(party);
    session->window = &window;
    comms.Sessions().AddWindow(&window);
    GetMessageBoxStatic().ShowConfirmPartyChatInvite(party, u"Ben");
    comms.Sessions().Remove(party);
    // The window is listed this time, but before the answer it passes to another chat, with 12 in
    // the key where the invited one has 11. Declining must not close a window that now belongs to
    // that chat.
    ChatSession* other = comms.Sessions().GetOrCreate(ChatSessionKey{9, 12, 2, 9, 0});
    window.session = other;
    other->window = &window;
    Answer(kBoxDecline);
    EXPECT_FALSE(window.closed);
    EXPECT_TRUE(Listed());
}

// Ann (player 8), Bob (player 9) and a second Ann (player 10) in both friend groups with status 2, and a
// recorded chat client.
class FriendBoxesTest : public MessageBoxCatalogueTest {
  protected:
    FriendBoxesTest() {
        // The communication client is shared between tests, so the friend groups are emptied
        // before the three friends go in. Two of them have the same name, so an answer that went
        // by name could reach the wrong one.
        comms.FriendGroups().Reset();
        comms.AttachChatClient(&chat);
        for (const auto& [id, name] :
             {std::pair{8u, u"Ann"}, std::pair{9u, u"Bob"}, std::pair{10u, u"Ann"}}) {
            MemberEntry entry;
            entry.data.playerId = id;
            entry.data.status = 2;
            entry.data.name = chatbytes::Terminated<kChatNameUnits>(name);
            // Each friend is put in groups 0 and 1, and the status is kept for each group
            // separately, so the tests set and read both.
            comms.FriendGroups().AddMember(0, entry);
            comms.FriendGroups().AddMember(1, entry);
        }
    }
    ~FriendBoxesTest() override {
        // chat dies with this fixture, so the client has to let go of it here.
        comms.AttachChatClient(nullptr);
        comms.FriendGroups().Reset();
    }

    // The section word of each friend packet sent, with the player it is about.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> Sent() const {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> sent;
        for (const RecordedCmsClient::Sent& packet : chat.sent) {
            // Joins two bytes with the low one first, so 0x08 0x00 gives 8. Sixteen bits are
            // enough for the section numbers and the small player ids used here.
            const auto word = [&](std::size_t at) {
                return std::uint32_t(packet.payload.at(at)) | std::uint32_t(packet.payload.at(at + 1)) << 8;
            };
            // The section is read at the start of the packet. The player id is read at 4 + kSize +
            // 4, which passes four bytes and the length of one whole member entry, then four bytes
            // more.
            sent.emplace_back(word(0), word(4 + MemberEntryData::kSize + 4));
        }
        return sent;
    }
    // Answers 0 when the player is not in the group. The tests expect 2 or 3, so a friend who has
    // vanished from a group fails the check.
    std::uint32_t Status(std::int32_t group, std::uint32_t playerId) const {
        std::vector<MemberEntry> members;
        comms.FriendGroups().CopyMembers(group, members);
        for (const MemberEntry& entry : members)
            if (entry.data.playerId == playerId) return entry.data.status;
        return 0;
    }

    CommunicationClient& comms = GetCommunicationClient();
    RecordedCmsClient chat;
};

// The community window: the friends whose deletion question it still waits for.
class PendingCommunityWindow : public GameWindow, public PendingNamesWindow {
  public:
    // Registered under 250, where the answer to the delete question looks for the window that
    // keeps the pending names.
    PendingCommunityWindow() : GameWindow(250) {}
    void RemovePendingName(std::uint32_t playerId) override { removed.push_back(playerId); }
    std::vector<std::uint32_t> removed;
};

TEST_F(FriendBoxesTest, EachFriendBoxCarriesTheFriendsPlayerIdForItsAnswer) {
    struct Case {
        MessageBoxOp op;
        std::u16string text;
        std::uint32_t kind;
        MessageBoxCallback callback;
    };
    const Case cases[] = {
        {MessageBoxOp::ShowConfirmAddedToFriendList, u"[Ann] があなたをメンバーリストに追加しました", 0x20001,
         OnFriendAddedAnswer},
        {MessageBoxOp::ShowMsgRemovedFromFriendList, u"[Ann] があなたをメンバーリストから削除しました",
         0x10002, OnFriendRemovedClosed},
        {MessageBoxOp::ShowMsgFriendRequestRefused, u"[Ann] があなたのメンバーリスト追加を拒否しました",
         0x10002, OnFriendRefusedClosed},
        {MessageBoxOp::ShowConfirmFriendDelete,
         u"本当に [Ann] をメンバーリストから削除してもよろしいですか？", 0x20001, OnFriendDeleteAnswer},
    };
    for (const Case& c : cases) {
        Registry().Queue().Clear();
        // 10 is the second Ann. The name alone would fit player 8 as well, so the context check
        // proves that the id is what the box keeps.
        Show(c.op, {.name = u"Ann", .number = 10});
        ASSERT_EQ(Queued(), 1u);
        const MessageWindow& box = *Shown();
        EXPECT_EQ(box.Text(), c.text);
        EXPECT_EQ(box.Flags(), c.kind);
        EXPECT_EQ(box.Answer().Callback(), c.callback);
        EXPECT_EQ(box.Context(), 10u) << "the player id, not the name two friends may share";
    }
    Registry().Queue().Clear();
    // A plain box takes a finished text, brackets and number included, and has no callback to run
    // when it closes.
    GetMessageBoxStatic().ShowPlainMessageBox(u"Failed Add Member [4098]");
    ASSERT_EQ(Queued(), 1u);
    EXPECT_EQ(Shown()->Text(), u"Failed Add Member [4098]");
    EXPECT_EQ(Shown()->Flags(), 0x10002u);
    EXPECT_EQ(Shown()->Answer().Callback(), nullptr);
}

TEST_F(FriendBoxesTest, TheAnswersSendForAFriendStillListedAndUpdateItsStatus) {
    auto* community = static_cast<PendingCommunityWindow*>(
        testsupport::AddGameWindow(std::make_unique<PendingCommunityWindow>()));
    struct Case {
        const char* what;
        MessageBoxOp op;
        std::uint32_t playerId;
        std::int32_t button;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> sent;  // section, player
        std::uint32_t status0, status1;                             // Ann's (8) afterwards
        std::vector<std::uint32_t> pendingRemoved;
    };
    // An accepted addition sends section 4 and raises Ann's status from 2 to 3 in both groups, and
    // a declined one sends 5 and leaves it. Acknowledging a removal or refusal and confirming a
    // deletion send 3. Both buttons of the delete question take the friend off the pending list.
    // Player 11 is in neither group, so nothing is sent and nothing is taken off.
    const Case cases[] = {
        {"added, accepted", MessageBoxOp::ShowConfirmAddedToFriendList, 8, kBoxAccept, {{4, 8}}, 3, 3, {}},
        {"added, declined", MessageBoxOp::ShowConfirmAddedToFriendList, 8, kBoxDecline, {{5, 8}}, 2, 2, {}},
        {"added by one no longer listed",
         MessageBoxOp::ShowConfirmAddedToFriendList,
         11,
         kBoxAccept,
         {},
         2,
         2,
         {}},
        {"removal acknowledged",
         MessageBoxOp::ShowMsgRemovedFromFriendList,
         8,
         kBoxAccept,
         {{3, 8}},
         2,
         2,
         {}},
        {"refusal acknowledged",
         MessageBoxOp::ShowMsgFriendRequestRefused,
         9,
         kBoxAccept,
         {{3, 9}},
         2,
         2,
         {}},
        {"delete accepted", MessageBoxOp::ShowConfirmFriendDelete, 8, kBoxAccept, {{3, 8}}, 2, 2, {8}},
        {"delete declined", MessageBoxOp::ShowConfirmFriendDelete, 8, kBoxDecline, {}, 2, 2, {8}},
        {"delete of one no longer listed",
         MessageBoxOp::ShowConfirmFriendDelete,
         11,
         kBoxAccept,
         {},
         2,
         2,
         {}},
    };
    for (const Case& c : cases) {
        // The first row raises both statuses to 3, so each row starts by setting them back to 2.
        comms.FriendGroups().SetMemberStatus(8, 2);
        comms.FriendGroups().SetGroup1MemberStatus(8, 2);
        chat.sent.clear();
        community->removed.clear();
        // The name is Ann even in the rows for players 9 and 11, so the number alone decides whom
        // the answer is for.
        Show(c.op, {.name = u"Ann", .number = c.playerId});
        Answer(c.button);
        EXPECT_EQ(Queued(), 0u) << c.what;
        EXPECT_EQ(Sent(), c.sent) << c.what;
        EXPECT_EQ(Status(0, 8), c.status0) << c.what;
        EXPECT_EQ(Status(1, 8), c.status1) << c.what;
        EXPECT_EQ(community->removed, c.pendingRemoved) << c.what;
        EXPECT_EQ(Status(0, 10), 2u) << c.what << ": the other Ann is not answered for";
    }
}

// The quest hand-in window holding a trade with an NPC, and the windows that follow its end.
class NpcTradeWindowStub : public GameWindow, public NpcTradeWindow {
  public:
    // 272 is the context that the answers are called with. An npcId of -1 is a trade window
    // without an NPC.
    explicit NpcTradeWindowStub(std::int32_t npcId) : GameWindow(272), npcId_(npcId) {}
    std::int32_t TargetNpcId() const override { return npcId_; }
    std::u16string PartnerName() const override { return partner_; }
    NpcTradeState TradeState() const override { return {npcId_, 0}; }
    void CancelTrade() override {}
    void BeginNpcTrade(const BackNpcQuest&, const KQ_ItemIDPack&) override {}
    // As the window's own reset: the target and the title go.
    void Reset() override {
        // The partner's name is gone after this, so a log line with "[Merchant] " also shows that
        // the answer read the name before resetting the window.
        ++resets;
        npcId_ = -1;
        partner_.clear();
    }
    int resets = 0;

  private:
    std::int32_t npcId_;
    std::u16string partner_ = u"Merchant";
};

class RefreshCounting : public GameWindow {
  public:
    using GameWindow::GameWindow;
    // Counts without running the base's refresh. The class serves both as the talk window 289 and
    // as the four item windows.
    void Refresh() override { ++refreshes; }
    int refreshes = 0;
};

TEST_F(MessageBoxCatalogueTest, ADeclinedNpcTradeClosesItsWindowTellsTheTalkWindowAndEndsTheTrade) {
    struct Case {
        const char* what;
        MessageBoxCallback answer;
        std::int32_t npcId;
        bool talkWindow;
        std::int32_t button;
        bool logged;              // "[Merchant] " reaches the log and the talk window reloads and shows
        bool talkActive;          // the talk window is activated
        int itemWindowRefreshes;  // each of 242, 243, 257 and 258
    };
    // The three callbacks differ in what they need. Kind 2 needs both an NPC and the talk window;
    // it then refreshes the item windows on either button, but logs and reloads the talk only on
    // accept. Kind 3 logs even without an NPC or without the talk window, while kind 4 logs
    // nothing without an NPC. Kinds 3 and 4 activate the talk window and leave the item windows
    // alone.
    const Case cases[] = {
        {"kind 2", OnNpcTradeDeclined, 5, true, kBoxAccept, true, false, 1},
        {"kind 2 without the talk window", OnNpcTradeDeclined, 5, false, kBoxAccept, false, false, 0},
        {"kind 2 without an NPC", OnNpcTradeDeclined, -1, true, kBoxAccept, false, false, 0},
        {"kind 2 on another button", OnNpcTradeDeclined, 5, true, kBoxDecline, false, false, 1},
        {"kind 3 without an NPC", OnNpcTradeDeclinedC, -1, true, kBoxAccept, true, true, 0},
        {"kind 3 without the talk window", OnNpcTradeDeclinedC, 5, false, kBoxAccept, true, false, 0},
        {"kind 4", OnNpcTradeDeclinedD, 5, true, kBoxAccept, true, true, 0},
        {"kind 4 without an NPC", OnNpcTradeDeclinedD, -1, true, kBoxAccept, false, false, 0},
    };
    for (const Case& c : cases) {
        // Each row adds windows under the same ids, so those of the row before have to go first;
        // otherwise a lookup by id could find an old one.
        CUiManager::GetInstance().RemoveAllWindows();
        GetMessageLog().Clear();
        auto* trade = static_cast<NpcTradeWindowStub*>(
            testsupport::AddGameWindow(std::make_unique<NpcTradeWindowStub>(c.npcId)));
        trade->Show();
        RefreshCounting* talk = nullptr;
        if (c.talkWindow)
            talk = static_cast<RefreshCounting*>(
                testsupport::AddGameWindow(std::make_unique<RefreshCounting>(289)));
        std::vector<RefreshCounting*> items;
        for (std::int32_t id : {242, 243, 257, 258})
            items.push_back(static_cast<RefreshCounting*>(
                testsupport::AddGameWindow(std::make_unique<RefreshCounting>(id))));
        // Both fields start away from zero, so the zeros checked at the end show that the trade
        // was ended. That check holds in each row, the declining one included.
        SwapItemState& swap = *session.GetSwapItemState();
        swap.tradeMode = 2;
        swap.phase = 1;

        // The callback is called directly with the trade window's id as its context, so no box is
        // queued for this test.
        c.answer(c.button, 272);
        const bool accepted = c.button == kBoxAccept;
        // Hiding and resetting depend on the button alone: the window goes on accept, with or
        // without an NPC or a talk window.
        EXPECT_EQ(trade->IsShown(), !accepted) << c.what;
        EXPECT_EQ(trade->resets, accepted ? 1 : 0) << c.what;
        const std::vector<std::u16string> line = {u"[Merchant] "};
        std::vector<std::u16string> logged;
        for (const auto& entry : GetMessageLog().Entries()) logged.push_back(entry.text);
        EXPECT_EQ(logged, c.logged ? line : std::vector<std::u16string>{}) << c.what;
        if (talk) {
            EXPECT_EQ(talk->refreshes, c.logged ? 1 : 0) << c.what;
            // The talk window was added but not shown, so being shown here is the answer's doing.
            EXPECT_EQ(talk->IsShown(), c.logged) << c.what;
            // Shown and activated are checked apart, because kind 2 shows the talk window without
            // bringing it to the top.
            EXPECT_EQ(CUiManager::GetInstance().GetTopWindow() == talk, c.talkActive) << c.what;
        }
        for (RefreshCounting* window : items) EXPECT_EQ(window->refreshes, c.itemWindowRefreshes) << c.what;
        EXPECT_EQ(swap.tradeMode, 0) << c.what;
        EXPECT_EQ(swap.phase, 0) << c.what;
    }
}

}  // namespace
