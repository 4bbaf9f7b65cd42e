/*
 * Fills one StatusTip from world objects and town facilities and compares its rows as text. An
 * object is looked up in the session's space-item store, its template gives the name and nation,
 * and a camp goes on through the facility tables to a description. An owner who is not cached
 * starts a request, seen as a TCB on the request task. The rows loaded by the fixture refer to
 * each other by id, so a change to one of them usually needs a change to its partners.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/GameClock.h"
#include "client/core/GameState.h"
#include "client/gamewindow/WindowTips.h"
#include "client/gamewindow/tests/ItemFixture.h"
#include "client/masterdata/records/FacilityTemplates.h"
#include "client/masterdata/records/ItemKindTemplates.h"
#include "client/masterdata/records/LooksTemplates.h"
#include "client/masterdata/records/TownTemplates.h"
#include "client/masterdata/records/VehicleTemplate.h"
#include "client/session/RequestTcbs.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"

namespace {

// A template id is the kind times 10000 plus the row: 530001 is row 1 of kind 53, "Iron ore", and
// 500000 is row 0 of kind 50. That is why the other kinds are loaded with a "Spare" row first.
constexpr std::uint32_t kMoney = 500000, kOre = 530001, kBuggy = 410001, kCamp = 340001, kTarget = 330001;
constexpr std::uint32_t kTown = 3, kOwner = 5;
constexpr std::uint32_t kOwnId = 77;

// World items in the space-item store, the facility chain of one town and the request task, whose TCBs are
// the requests started.
class StatusTipTest : public gamewindowtest::ItemWindowTest {
  protected:
    StatusTipTest() {
        savedScheduler = QN::g_pGlobal->pTask;
        QN::g_pGlobal->pTask = &tasks;
        GetGameState()->tasks[GameState::SlotRequest] = CreateRequestTask();
        // Placed items have an owner limit of 5000, so at 1000 the ownership still holds; a test
        // moves the clock to 6000 to let it lapse.
        clock.currentTime = 1000;
        Session().SetGameClock(&clock);
        KQ_Player player;
        player.playerID = kOwnId;
        player.name = u"Mira";
        Session().SetPlayerRecord(player);

        std::vector<MoneyTemplate> money = gamewindowtest::KindRows<MoneyTemplate>({u"TS$"});
        LoadKind(50, money);
        std::vector<ItemTemplate> ores = gamewindowtest::KindRows({u"Spare", u"Iron ore"});
        // Three pieces of 2000 make 6000, which the tip shows as "6 kg".
        ores[1].weight = 2000;
        ores[1].countable = true;
        LoadKind(53, ores);
        std::vector<VehicleTemplate> vehicles =
            gamewindowtest::KindRows<VehicleTemplate>({u"Spare", u"Buggy"});
        vehicles[1].secondName = u"Sand runner";
        LoadKind(41, vehicles);
        std::vector<CampTemplate> camps = gamewindowtest::KindRows<CampTemplate>({u"Spare", u"Outpost"});
        camps[1].nationality = 2;
        LoadKind(34, camps);
        std::vector<TargetTemplate> targets = gamewindowtest::KindRows<TargetTemplate>({u"Spare", u"Beacon"});
        targets[1].nationality = 1;
        LoadKind(33, targets);

        // The description of the camp is found step by step: shop object kCamp names town 3, entry
        // 0; that entry is facility type 2, id 40; its basic information names sub-category 1;
        // that one has text 901. A break in any link loses the two description rows.
        TownFacilityInfoTemplate facility;
        facility.townId = kTown;
        facility.facilityType = 2;
        facility.facilityId = 40;
        facility.name = u"Harbour shop";
        // Listed as entry 1 of the same town but given no basic information, so the search stops
        // after the name.
        TownFacilityInfoTemplate bare = facility;
        bare.facilityId = 41;
        bare.name = u"Closed shop";
        Load(&TemplateRegistry::ReadTownFacilityInfo, std::vector{facility, bare});
        FacilityBasicInfoTemplate info;
        info.facilityType = 2;
        info.facilityId = 40;
        info.subCategory = 1;
        Load(&TemplateRegistry::ReadFacilityBasicInfo, std::vector{info});
        // The entries get texts 900 and 901, but only 901 is in the string table, so taking the
        // wrong entry would find no text.
        std::vector<FacilitySubCategoryInfo> subs(2);
        for (std::uint16_t i = 0; i < 2; ++i) {
            subs[i].category = 2;
            subs[i].entry = i;
            subs[i].textId = 900 + i;
        }
        Load(&TemplateRegistry::ReadFacilitySubCategoryInfo, subs);
        StringTableRecord text;
        text.stringId = 901;
        // The line break turns the text into two rows, both with an empty label: ": Buys ore." and
        // ": Sells fuel.".
        text.text = u"Buys ore.\nSells fuel.";
        Load(&TemplateRegistry::ReadStringTable, std::vector{text});
        ShopObjectTemplate shop;
        shop.objectId = kCamp;
        shop.townId = kTown;
        shop.facilityEntry = 0;
        Load(&TemplateRegistry::ReadShopObjectTemplate, std::vector{shop});
    }
    ~StatusTipTest() override {
        tasks.DeleteAllTask();
        GetGameState()->tasks[GameState::SlotRequest] = nullptr;
        QN::g_pGlobal->pTask = savedScheduler;
        // The clock is a member of this fixture, so the session must let go of its address before
        // it is destroyed.
        Session().SetGameClock(nullptr);
    }
    template <class R>
    void Load(bool (TemplateRegistry::*read)(serialbuffer&), const std::vector<R>& rows) {
        ASSERT_TRUE(LoadRows(read, Session().Registry(), rows));
    }
    void Place(std::uint64_t id, std::uint32_t templateId, std::int64_t count,
               std::uint32_t playerId = 0xFFFFFFFF) {
        KQ_SpaceCoordItem item;
        item.ItemID = id;
        item.TemplateID = templateId;
        item.ItemCount = count;
        item.PlayerID = playerId;
        item.OwnerTimeLimit = 5000;
        // 30 left of 40 means 10 of 40 lost, the "Damage: 25%" in the expected rows.
        item.Durability = 30;
        item.DurabilityMax = 40;
        Session().SpaceItems().StoreItem(id, item, 0, 0);
    }
    // The tip's rows after the picture row, as label: value.
    std::vector<std::u16string> Rows() const {
        std::vector<std::u16string> rows;
        // A line without a picture (sprite -1) is kept even when it is empty, which gives the ": "
        // at the head of the world-object rows. A picture line is dropped only when its left text
        // is empty.
        for (const CUiTextPanelLine& line : tip.Lines())
            if (line.left.sprite == -1 || line.left.text.size())
                rows.push_back(line.left.text + u": " + line.right.text);
        return rows;
    }
    std::size_t Requests() const { return GetRequestTask()->Tcbs().size(); }

    CQnTask tasks;
    CQnTask* savedScheduler = nullptr;
    GameClockBase clock;
    StatusTip tip;
};

TEST_F(StatusTipTest, EachKindOfWorldObjectShowsItsRows) {
    Place(1, kMoney, 1234567);
    Place(2, kOre, 3);
    // The same camp is placed twice: owner 77 is the own player and is named from the player
    // record, while 99 is shown only as "<Other>".
    Place(3, kCamp, 1, kOwnId);
    Place(4, kCamp, 1, 99);
    Place(5, kTarget, 1);
    // The owner 0xFFFFFFFF stands for nobody, so both the nation and the owner read "----".
    Place(6, kBuggy, 1, 0xFFFFFFFF);
    struct Case {
        const char* what;
        std::uint64_t id;
        std::uint32_t templateId;
        std::vector<std::u16string> rows;
    };
    const Case cases[] = {
        {"money: only the amount, grouped", 1, kMoney, {u": ", u"TS$: 1,234,567"}},
        {"an item: weight and value", 2, kOre, {u": ", u"Name: Iron ore", u"Weight: 6 kg", u"Value: 3"}},
        {"the own camp: its facility's description and the own name",
         3,
         kCamp,
         {u": ", u"Name: Outpost", u": Buys ore.", u": Sells fuel.", u"Nation: VORN", u"Owner: Mira",
          u"Damage: 25%"}},
        {"another's camp",
         4,
         kCamp,
         {u": ", u"Name: Outpost", u": Buys ore.", u": Sells fuel.", u"Nation: VORN", u"Owner: <Other>",
          u"Damage: 25%"}},
        {"a target", 5, kTarget, {u": ", u"Name: Beacon", u"Nation: TESSALY FORCE", u"Damage: 25%"}},
        {"a vehicle without an owner",
         6,
         kBuggy,
         {u": ", u"Code: Buggy", u"Name: Sand runner", u"Nation: ----", u"Owner: ----", u"Damage: 25%"}},
    };
    // The tip is reused for all cases, so rows left over from the case before would show up as a
    // mismatch.
    for (const Case& c : cases) {
        EXPECT_EQ(FillObjectStatusTip(tip, c.id, c.templateId), 1) << c.what;
        EXPECT_EQ(Rows(), c.rows) << c.what;
        EXPECT_EQ(tip.kind, StatusTip::kWorldObject) << c.what;
        EXPECT_EQ(tip.objectId, c.id) << c.what;
        EXPECT_EQ(tip.templateId, std::int32_t(c.templateId)) << c.what;
    }
}

TEST_F(StatusTipTest, AnUncachedOwnerIsAskedForOncePerFillAndNamedOnceTheReplyIsCached) {
    Place(6, kBuggy, 1, kOwner);
    // The marker text tells a missing row from an owner row whose value is still empty, which the
    // first fill expects.
    auto owner = [&] {
        for (const CUiTextPanelLine& line : tip.Lines())
            if (line.left.text == u"Owner") return line.right.text;
        return std::u16string(u"<no row>");
    };
    ASSERT_EQ(FillObjectStatusTip(tip, 6, kBuggy), 1);
    EXPECT_EQ(owner(), u"");
    EXPECT_EQ(Requests(), 1u);
    // A fill does not hold back because an earlier request is still open, so the count goes from 1
    // to 2. Once the player is cached it stays at 2.
    ASSERT_EQ(FillObjectStatusTip(tip, 6, kBuggy), 1);
    EXPECT_EQ(Requests(), 2u) << "one request per fill";

    KQ_SimplePlayerInfo info;
    info.PlayerID = kOwner;
    info.Name = u"Tobin";
    Session().PlayerCache().AddSimplePlayerInfo(info, 0);
    ASSERT_EQ(FillObjectStatusTip(tip, 6, kBuggy), 1);
    EXPECT_EQ(owner(), u"Tobin");
    EXPECT_EQ(Requests(), 2u);
    info.Name.clear();
    // Stored again under the same player id with an empty name: the player is now known but has no
    // name, which reads "<Unknown>" and not an empty value.
    Session().PlayerCache().AddSimplePlayerInfo(info, 0);
    FillObjectStatusTip(tip, 6, kBuggy);
    EXPECT_EQ(owner(), u"<Unknown>");
    clock.currentTime = 6000;
    FillObjectStatusTip(tip, 6, kBuggy);
    EXPECT_EQ(owner(), u"----") << "the ownership has lapsed";
}

TEST_F(StatusTipTest, UnknownObjectsAndFacilitiesLeaveACleanTip) {
    Place(2, kOre, 3);
    // Filled with a facility first, so the failing fills below have rows, a kind and a town to
    // wipe out.
    ASSERT_EQ(FillFacilityStatusTip(tip, std::int32_t(kTown), 0), 1);
    struct Case {
        const char* what;
        std::function<std::int32_t()> fill;
    } cases[] = {
        {"an object not in the world", [&] { return FillObjectStatusTip(tip, 99, kOre); }},
        {"an NPC that is not known", [&] { return FillObjectStatusTip(tip, 42, 1200); }},
        {"a facility that is not listed", [&] { return FillFacilityStatusTip(tip, std::int32_t(kTown), 5); }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.fill(), 0) << c.what;
        EXPECT_TRUE(tip.Lines().empty()) << c.what;
    }
    EXPECT_EQ(tip.kind, StatusTip::kNothing) << "the facility is forgotten";
    EXPECT_EQ(tip.townId, 0);
}

TEST_F(StatusTipTest, AFacilityShowsItsNameAndDescriptionAndIsRememberedOnlyWithItsInformation) {
    ASSERT_EQ(FillFacilityStatusTip(tip, std::int32_t(kTown), 0), 1);
    EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"Name: Harbour shop", u": Buys ore.", u": Sells fuel."}));
    EXPECT_EQ(tip.kind, StatusTip::kTownFacility);
    EXPECT_EQ(tip.townId, std::int32_t(kTown));
    EXPECT_EQ(tip.facilityIndex, 0);

    // The name row is written before the missing information is noticed, so the result is 0 and
    // the kind is kNothing although the tip is not empty. An entry that is not listed at all
    // leaves no rows.
    EXPECT_EQ(FillFacilityStatusTip(tip, std::int32_t(kTown), 1), 0) << "no facility information";
    EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"Name: Closed shop"})) << "the name row stays";
    EXPECT_EQ(tip.kind, StatusTip::kNothing);
}

}  // namespace
