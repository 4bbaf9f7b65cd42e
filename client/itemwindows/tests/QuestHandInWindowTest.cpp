/*
 * Checks the quest hand-in window from the first dropped item to the server's answer. Drops and
 * amounts build an offer, the offer covers the quest's requirements, and accepting tests whether
 * the rewards fit before the completion is sent. HandInFixture is a template over its base, so the
 * same set-up serves the plain window tests and the one that reads the request from a loopback
 * connection. The trade mode and phase live in the session's swap state, which Begin sets for a
 * new trade and the destructor clears.
 */
#include "client/itemwindows/QuestHandInWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/core/SupportTexts.h"
#include "client/itemwindows/tests/ShopWindowFixture.h"
#include "client/protocol/EquipmentQuestRecords.h"
#include "client/session/SessionMessages.h"
#include "client/session/SwapItemState.h"
#include "platform/text/WideFormat.h"
#include "tests/support/JournalTexts.h"

namespace {

using namespace itemwindowtest;

// The answer tests use kQuest + 1 as a quest that does not belong to the window.
constexpr std::int32_t kQuest = 41;
constexpr std::uint32_t kNpc = 17;

// A quest of the template pairs asked and given.
BackNpcQuest QuestOf(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& asked,
                     const std::vector<std::pair<std::uint32_t, std::uint32_t>>& given) {
    BackNpcQuest quest;
    quest.questId = kQuest;
    // pairs holds what the quest asks for and secondPairs what it gives, both as template and
    // count in the order written in the test.
    for (const auto& [templateId, count] : asked) quest.pairs.push_back({templateId, count});
    for (const auto& [templateId, count] : given) quest.secondPairs.push_back({templateId, count});
    return quest;
}

// A box's text as shown for the backpack.
std::u16string BoxText(std::int32_t id) {
    // The resource text is the format string and the word backpack its argument.
    return platform::WideFormatString(ResourceText(id).c_str(), u"backpack");
}

// The hand-in of the NPC "Mira", open for drops, with the amount dialog 283 beside it.
template <class Base>
class HandInFixture : public Base {
  protected:
    HandInFixture() {
        // Base is a template parameter, so its members have to be reached through this, and the
        // template keyword is needed before Open.
        window = &this->template Open<QuestHandInWindow>();
        amount = &this->AddAmount(283);
        // The default trade asks for five shells and gives 300 money and one plate; tests that
        // need another quest call Begin again.
        Begin(QuestOf({{kShells, 5}}, {{kMoney, 300}, {kPlate, 1}}));
    }
    ~HandInFixture() override {
        // The swap state belongs to the client session and outlasts the fixture, so an open trade
        // must not stay behind in it.
        Swap().tradeMode = 0;
        Swap().phase = 0;
    }
    static SwapItemState& Swap() { return *GetClientSession()->GetSwapItemState(); }
    // The trade the /trade command starts, already open.
    void Begin(const BackNpcQuest& quest) {
        // Reset comes first, so the offer of an earlier case is gone before the new quest is set.
        // That is what lets a test call Begin repeatedly on the same window.
        window->Reset();
        window->SetTitleText(u"Mira");
        window->BeginNpcTrade(quest, {0, kNpc});
        window->Show();
        // The mode and phase are written directly, so the tests start in an open trade without
        // going through the steps that lead to it.
        Swap().tradeMode = 2;
        Swap().phase = QuestHandInWindow::kOpenPhase;
    }
    void DropFromBackpack(const KQ_ItemIDPack& item) {
        this->DropOn(*window, QuestHandInWindow::kOfferedList, window_id::kBackpack, 202, 0, item);
    }
    // Gives 0 for an item that is not in the offer.
    std::uint64_t OfferedOf(const KQ_ItemIDPack& item) const {
        std::uint64_t count = 0;
        return window->FindOfferedItem(item, count) ? count : 0;
    }

    // Both windows are reached through plain pointers, and the fixture does not delete them.
    QuestHandInWindow* window = nullptr;
    AmountStandIn* amount = nullptr;
};

using QuestHandInWindowTest = HandInFixture<ShopWindowTest>;

TEST_F(QuestHandInWindowTest, ADropOffersWhatIsNotOfferedYetAndAsksForMoreThanOne) {
    struct Case {
        const char* name;
        Held item;
        // Offered before the drop.
        std::uint64_t before;
        // The dialog's maximum, 0 when it is not asked; the offer after the drop.
        std::uint64_t asked;
        std::uint64_t after;
    };
    // What counts is the part not offered yet. Of 4 shells with 1 offered, 3 remain and the dialog
    // asks for up to 3; with 3 offered, 1 remains and goes at once, making 4; with 4 offered
    // nothing happens. While the dialog is asking, the offer stays as it was.
    const Case cases[] = {
        {"a single piece is offered at once", {2001, kPlate}, 0, 0, 1},
        {"a piece offered already is left alone", {2001, kPlate}, 1, 0, 1},
        {"a stack of one is offered without the dialog", {2002, kShells, 1}, 0, 0, 1},
        {"a stack asks for what is not offered", {2002, kShells, 4}, 1, 3, 1},
        {"a stack's last piece goes at once", {2002, kShells, 4}, 3, 0, 4},
        {"a stack offered whole is left alone", {2002, kShells, 4}, 4, 0, 4},
        {"the carried money asks for its sum", {kPurse, kMoney, 900}, 0, 900, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // None of the cases offers ore, so the requirement stays open and does not affect the
        // offers.
        Begin(QuestOf({{kOre, 1}}, {}));
        amount->Hide();
        // The count is compared in cases without a dialog too, so the request of the previous case
        // has to be cleared.
        amount->request = {};
        // Money is held in the purse and not in a backpack row, so it is set up in a different
        // way.
        if (c.item.templateId == kMoney)
            Purse(c.item.count);
        else
            Fill(kBackpack, {c.item});
        const KQ_ItemIDPack item{c.item.id, c.item.templateId};
        // Builds the earlier offer directly, without a drop and its dialog.
        if (c.before) window->OfferItem(item, c.before);
        DropFromBackpack(item);
        EXPECT_EQ(amount->IsShown(), c.asked != 0);
        EXPECT_EQ(amount->request.count, c.asked);
        EXPECT_EQ(OfferedOf(item), c.after);
    }
    EXPECT_TRUE(Requests().empty()) << "nothing moves while the window is open";
}

TEST_F(QuestHandInWindowTest, TheDialogsAmountJoinsTheOfferUpToWhatIsOwned) {
    Fill(kBackpack, {{2002, kShells, 4}});
    Purse(900);
    window->OfferItem({2002, kShells}, 3);
    // 3 + 3 would be 6, but 4 are owned, so the offer ends at 4 instead of being refused.
    window->OfferItem({2002, kShells}, 3);
    EXPECT_EQ(OfferedOf({2002, kShells}), 4u) << "cut to the owned count";
    window->OfferItem({kPurse, kMoney}, 250);
    EXPECT_EQ(window->OfferedMoney(), 250);
    EXPECT_EQ(LabelText(*window, QuestHandInWindow::kOwnMoney), u"250");
    EXPECT_EQ(Rows(*window, QuestHandInWindow::kOfferedList), std::vector<std::u16string>{u"Shells 4"})
        << "the money is a sum, not a row";
    EXPECT_TRUE(window->IsAcceptEnabled());
    TradeItemEntry entry;
    ASSERT_TRUE(window->FindTradeEntry({2002, kShells}, entry));
    EXPECT_EQ(entry.count, 4);
    // The same template under another id is not found: entries are matched by item and not by
    // kind.
    EXPECT_FALSE(window->FindTradeEntry({2003, kShells}, entry));
}

TEST_F(QuestHandInWindowTest, ARequirementGoesOnlyOnceTheOfferReachesItsCount) {
    Fill(kBackpack, {{2002, kShells, 9}});
    // The amounts add up as 1, 4 and 5 of the 5 asked. The requirement keeps its covered count
    // until the last call reaches 5 and removes it.
    window->OfferItem({2002, kShells}, 1);
    ASSERT_EQ(window->Requirements().size(), 1u) << "1 of 5 keeps the requirement";
    EXPECT_EQ(window->Requirements()[0].covered, 1u);
    // The reward rows stay empty while a requirement is open and are filled once the last one has
    // gone.
    EXPECT_TRUE(Rows(*window, QuestHandInWindow::kRewardList).empty());
    window->OfferItem({2002, kShells}, 3);
    EXPECT_EQ(window->Requirements().size(), 1u);
    window->OfferItem({2002, kShells}, 1);
    EXPECT_TRUE(window->Requirements().empty());
    // The text ends in a blank because the count that would follow the name is left out.
    EXPECT_EQ(Rows(*window, QuestHandInWindow::kRewardList), std::vector<std::u16string>{u"Plate "})
        << "a piece shows no count";
    EXPECT_EQ(LabelText(*window, QuestHandInWindow::kPartnerMoney), u"300");
}

TEST_F(QuestHandInWindowTest, AnOfferBeyondItsLimitsIsRefused) {
    struct Case {
        const char* name;
        std::uint32_t templateId;
        std::uint64_t amount;
        std::uint64_t offered;
    };
    // Going over a limit refuses the whole amount: 31 shells against a largest stack of 30 give 0,
    // not 30. This differs from asking for more than is owned, which is cut.
    const Case cases[] = {
        {"a stack beyond its largest", kShells, 31, 0},
        {"a stack up to its largest", kShells, 30, 30},
        {"money beyond the money limit", kMoney, 1'000'000'000, 0},
        {"money up to the limit", kMoney, 999'999'999, 999'999'999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Begin(QuestOf({{kOre, 1}}, {}));
        const std::uint64_t id = c.templateId == kMoney ? kPurse : 2002;
        // More is owned than the limits allow, 40 shells or 1 000 000 000 money, so the limit
        // decides and not the owned count.
        if (c.templateId == kMoney)
            Purse(1'000'000'000);
        else
            Fill(kBackpack, {{id, c.templateId, 40}});
        window->OfferItem({id, c.templateId}, c.amount);
        // Offered money is kept as a sum of its own, so it is read from there and not from the
        // rows.
        EXPECT_EQ(c.templateId == kMoney ? static_cast<std::uint64_t>(window->OfferedMoney())
                                         : OfferedOf({id, c.templateId}),
                  c.offered);
    }
    // Five rows fill the list; a sixth piece is refused.
    Begin(QuestOf({{kOre, 1}}, {}));
    std::vector<Held> pieces;
    // Six pieces with the ids 2100 to 2105; the last one is the sixth row and is turned away.
    for (std::uint64_t i = 0; i < 6; ++i) pieces.push_back({2100 + i, kPlate});
    Fill(kBackpack, pieces);
    for (const Held& piece : pieces) window->OfferItem({piece.id, piece.templateId}, 1);
    EXPECT_EQ(Rows(*window, QuestHandInWindow::kOfferedList).size(), 5u);
    EXPECT_EQ(OfferedOf({2105, kPlate}), 0u);
    // A full list still takes more of a stack it lists, and money, which is no row.
    Begin(QuestOf({{kOre, 1}}, {}));
    // Four plates and one stack of shells make exactly five rows. After that two more shells join
    // their row, 1 + 2 = 3, and the money needs no row.
    pieces.resize(4);
    pieces.push_back({2002, kShells, 4});
    Fill(kBackpack, pieces);
    Purse(50);
    for (const Held& piece : pieces) window->OfferItem({piece.id, piece.templateId}, 1);
    window->OfferItem({2002, kShells}, 2);
    window->OfferItem({kPurse, kMoney}, 50);
    EXPECT_EQ(OfferedOf({2002, kShells}), 3u);
    EXPECT_EQ(window->OfferedMoney(), 50);
}

TEST_F(QuestHandInWindowTest, AWorldMachineOfTheOwnPlayerIsOfferedOnce) {
    Session().SetPlayer(0x11, 0);
    // Machine 7000 belongs to player 0x11, the session's own, and 7001 to player 0x22.
    for (const auto& [id, owner] : {std::pair<std::uint64_t, std::uint32_t>{7000, 0x11}, {7001, 0x22}}) {
        KQ_SpaceCoordItem machine;
        machine.ItemID = id;
        machine.TemplateID = kMachine;
        machine.ItemCount = 1;
        machine.PlayerID = owner;
        Session().SpaceItems().StoreItem(id, machine, 0, 0);
    }
    WearVehicle({});
    // The machine of the other player is not offered, and the refusal goes to the message log as
    // text 348.
    DropOn(*window, QuestHandInWindow::kOfferedList, -1, -1, 11, {7001, kMachine});
    EXPECT_EQ(OfferedOf({7001, kMachine}), 0u);
    EXPECT_EQ(GetMessageLog().Entries().back().text, ResourceText(348));
    DropOn(*window, QuestHandInWindow::kOfferedList, -1, -1, 11, {7000, kMachine});
    // The second drop of the same machine adds neither to the count nor to the rows.
    DropOn(*window, QuestHandInWindow::kOfferedList, -1, -1, 11, {7000, kMachine});
    EXPECT_EQ(OfferedOf({7000, kMachine}), 1u);
    EXPECT_EQ(Rows(*window, QuestHandInWindow::kOfferedList).size(), 1u);
}

TEST_F(QuestHandInWindowTest, AcceptRefusesUntilEverythingFitsAndThenSendsTheCompletion) {
    struct Case {
        const char* name;
        BackNpcQuest quest;
        // The own items: the backpack, the carried money, and a machine worn or not.
        std::vector<Held> backpack;
        std::int64_t carried;
        bool machine;
        // What follows accept: the box text id (0 none), the phase, the completion sent.
        std::int32_t box;
        std::int32_t phase;
        bool sent;
    };
    std::vector<Held> fullBackpack{{2002, kShells, 5}};
    // One stack of shells and nine plates make ten rows, which the cases below treat as a full
    // backpack.
    for (std::uint64_t i = 0; i < 9; ++i) fullBackpack.push_back({2100 + i, kPlate});
    // Room is judged as it will be after the hand-in. Of 9 shells 5 leave, and 4 + 30 = 34 is more
    // than a stack's 30. Handing in all 5 shells frees a row for the plate, handing in 3 of 5 does
    // not. For money, 999 999 998 + 2 is one above the limit.
    const Case cases[] = {
        {"requirements left",
         QuestOf({{kShells, 5}, {kOre, 1}}, {}),
         {{2002, kShells, 5}},
         0,
         false,
         404,
         7,
         false},
        {"money beyond the limit",
         QuestOf({{kShells, 5}}, {{kMoney, 2}}),
         {{2002, kShells, 5}},
         999'999'998,
         false,
         537,
         0,
         false},
        {"a cargo reward without a machine",
         QuestOf({{kShells, 5}}, {{kCrate, 1}}),
         {{2002, kShells, 5}},
         0,
         false,
         424,
         0,
         false},
        {"a stack beyond its largest",
         QuestOf({{kShells, 5}}, {{kShells, 30}}),
         {{2002, kShells, 9}},
         0,
         false,
         397,
         0,
         false},
        {"a new row in a full backpack", QuestOf({{kShells, 3}}, {{kPlate, 1}}), fullBackpack, 0, false, 397,
         0, false},
        {"a row the hand-in empties makes room", QuestOf({{kShells, 5}}, {{kPlate, 1}}), fullBackpack, 0,
         false, 0, 0, true},
        {"a cargo stack with a machine",
         QuestOf({{kShells, 5}}, {{kOre, 2}}),
         {{2002, kShells, 5}},
         0,
         true,
         0,
         0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests and boxes of the previous case would otherwise be taken for results of this
        // one.
        RequestTask().DeleteAllTcb();
        Registry().Queue().Clear();
        // An empty worn bag takes off the vehicle a case before may have put on; it is worn again
        // just where the case asks for a machine.
        Store(kWorn, BagBytes(kWorn, PlaceTemplate(1), {}));
        if (c.machine) WearVehicle({{8101, kOre, 3}});
        Fill(kBackpack, c.backpack);
        Purse(c.carried);
        Begin(c.quest);
        // Covers the first requirement in full. In the first case the ore is then still missing,
        // which is what accept refuses there.
        window->OfferItem({2002, kShells}, c.quest.pairs[0].second);
        window->OnAccept();
        EXPECT_EQ(ShownBox().empty(), c.box == 0);
        // For these two boxes the exact text is compared; for the others it is enough that a box
        // is shown.
        if (c.box == 537 || c.box == 424) {
            EXPECT_EQ(ShownBox(), BoxText(c.box));
        }
        // Missing requirements leave the trade open in phase 7, so the player can add to the
        // offer. The other refusals and a sent completion end at phase 0.
        EXPECT_EQ(Swap().phase, c.phase);
        EXPECT_EQ(Requests(),
                  c.sent ? std::vector<std::u16string>{u"CompleteQuest"} : std::vector<std::u16string>{});
        EXPECT_EQ(window->IsShown(), c.phase == 7) << "a refusal of the rooms closes the window";
    }
}

TEST_F(QuestHandInWindowTest, TheCompletionsAnswerClosesTheWindowOfItsQuest) {
    // A plain window under id 289 stands in for the talk window, so a test can see whether it is
    // shown.
    GameWindow& talk = *testsupport::AddGameWindow(std::make_unique<GameWindow>(289));
    struct Case {
        const char* name;
        std::uint16_t code;
        std::uint32_t quest;
        // The reward: a crate needs a machine, a plate is carried.
        std::uint32_t reward;
        bool taken;
        std::int32_t box;
    };
    // The quest id is weighed differently by code: a success for another quest is ignored, while
    // code 22 for another quest still closes the window, without a box. For the own quest, code 22
    // shows box 424 when the reward needs a machine, as the crate does, and box 535 for a plate.
    const Case cases[] = {
        {"another quest's success is not this window's", 2, kQuest + 1, kCrate, false, 0},
        {"the own quest's success", 2, kQuest, kCrate, true, 0},
        {"a refusal for the reward's room", 48, kQuest, kCrate, true, 397},
        {"a reward that cannot be put", 22, kQuest, kCrate, true, 424},
        {"a put refused for rewards that need no machine", 22, kQuest, kPlate, true, 535},
        {"a put refused for another quest closes without a box", 22, kQuest + 1, kCrate, true, 0},
        {"any other refusal", 5, kQuest, kCrate, true, 535},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Registry().Queue().Clear();
        // Hidden before each case, as an earlier success has shown it.
        talk.Hide();
        Fill(kBackpack, {{2002, kShells, 5}});
        Begin(QuestOf({{kShells, 5}}, {{c.reward, 1}}));
        // Two of the five shells are enough here: the answer is handled without a covered
        // requirement, and the offer has to hold something for its clearing to be seen.
        window->OfferItem({2002, kShells}, 2);
        KQ_ReqBGNpcQuest result;
        result._code = c.code;
        result._quest_id = c.quest;
        result._reward_container_id = kBackpack;
        // The result tells whether the window took the answer as its own; closing and emptying the
        // offer go with it.
        EXPECT_EQ(window->EndCompletion(result), c.taken);
        EXPECT_EQ(window->IsShown(), !c.taken);
        EXPECT_EQ(window->Offered().empty(), c.taken);
        EXPECT_EQ(talk.IsShown(), c.taken && c.code == 2) << "the talk window follows a success";
        EXPECT_EQ(ShownBox().empty(), c.box == 0);
        if (c.box == 424 || c.box == 535) {
            EXPECT_EQ(ShownBox(), BoxText(c.box));
        }
        if (c.taken) {
            EXPECT_EQ(Swap().phase, 0);
        }
    }
    // Searching backwards from position 0 can match at the very start and nowhere else, so this
    // tests that the log line begins with the partner's name.
    EXPECT_EQ(GetMessageLog().Entries().front().text.rfind(u"[Mira] ", 0), 0u);
}

using QuestHandInRequestTest = HandInFixture<LoopbackWindowTest>;

TEST_F(QuestHandInRequestTest, TheCompletionCarriesEachOfferedRowThatARequirementAsksFor) {
    Fill(kBackpack, {{2002, kShells, 7}, {2001, kPlate}});
    // The quest asks for shells alone, so the plate offered below has no requirement to meet.
    Begin(QuestOf({{kShells, 5}}, {{kMoney, 300}}));
    window->OfferItem({2001, kPlate}, 1);
    // Five of the seven owned shells are offered, and the body must carry 5, the offered count.
    window->OfferItem({2002, kShells}, 5);
    window->OnAccept();
    // The completion has to arrive at the peer before its body can be compared; ASSERT stops the
    // test when nothing came.
    const std::optional<testpeers::Frame> frame = Sent();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->code, msg::RequestCompleteQuest::id);
    // section 1, code 0, player, quest, price, reward container, the reward item (id, template, count,
    // status), then the handed-in items (id, count, container, state 7): the plate is not asked for.
    const std::vector<std::uint8_t> body = testpeers::BodyWriter()
                                               .U16(1)
                                               .U16(0)
                                               .U32(kOwnId)
                                               .U32(kQuest)
                                               .U64(0)
                                               .U64(0)
                                               .U64(0)
                                               .U32(0xFFFFFFFF)
                                               .U64(0)
                                               .U32(0)
                                               .Count(1)
                                               .U64(2002)
                                               .U64(5)
                                               .U64(kBackpack)
                                               .U32(7)
                                               .Bytes();
    EXPECT_EQ(frame->body, body);
}

}  // namespace
