/*
 * Tests how the item tooltip is put together for items from the different sources: trade entries,
 * the player's own records, bare templates, and world and loot records. The fixture's constructor
 * registers the templates; a test then stores the records or the window a source reads from and
 * asks for a tooltip. Both BuildItemTooltip and ShowItemTooltip return 1 after filling the window
 * registry's single ItemTip and making it the manager's toolTip, or 0 with both left alone. Rows
 * and Row read the finished lines back as text, and since the tip is shared, they describe the
 * latest successful call.
 */
#include "client/gamewindow/ItemTooltip.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "client/core/HudPort.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/ItemTextHelpers.h"
#include "client/gamewindow/WindowTips.h"
#include "client/gamewindow/tests/ItemFixture.h"
#include "client/masterdata/records/ItemKindTemplates.h"
#include "client/masterdata/records/PlainItemTemplates.h"
#include "client/masterdata/records/VehicleEquipmentTemplates.h"
#include "client/masterdata/records/VehicleTemplate.h"
#include "client/masterdata/records/WeaponTemplate.h"
#include "client/ui/UiManager.h"
#include "tests/support/GameWindows.h"
#include "tests/support/ScopedPort.h"

namespace {

// The number after the kind is the row: guns, ores and the buggy start at row 1 behind a spare row
// 0, while the money is row 0 of kind 50.
constexpr std::uint32_t kGun = 280001, kOre = 530001, kLightOre = 530002, kMoney = 500000, kBuggy = 410001;
constexpr std::uint32_t kCannon = 280002;
constexpr std::uint32_t kEquipment = 7;
// Must differ from -1, which stands for a missing icon.
constexpr std::int32_t kRankIcon = 4711;

// The trade list window (272) holding one entry.
class TradeListWindow : public GameWindow, public TradeEntryWindow {
  public:
    TradeListWindow() : GameWindow(272) {}
    // Goes by the item id alone; the template id plays no part. On a mismatch out is left as it
    // was.
    bool FindTradeEntry(const KQ_ItemIDPack& item, TradeItemEntry& out) const override {
        if (item._itemID != entry.itemId) return false;
        out = entry;
        return true;
    }
    // Public, so a test can change the offer between two tooltips without making a new window.
    TradeItemEntry entry;
};

// The HUD's skin: one icon, for rank 3 of set 2.
class RankIcons : public HudPort {
  public:
    // Other pairs get -1, and the tooltip then has no Rank row.
    std::int32_t GetRankIcon(std::int32_t set, std::int32_t rank) override {
        return set == 2 && rank == 3 ? kRankIcon : -1;
    }
};

// Registers templates but owns no items: a test calls Own itself when its source reads the
// player's records.
class ItemTooltipTest : public gamewindowtest::ItemWindowTest {
  protected:
    ItemTooltipTest() {
        std::vector<WeaponTemplate> guns =
            gamewindowtest::KindRows<WeaponTemplate>({u"Spare", u"Pulse gun", u"Heavy cannon"});
        // The sub type decides the Equip row: 1 fits the buggy's second mount below, while 2 fits
        // neither mount, which tells gun and cannon apart.
        guns[1].subType = 1;
        guns[2].subType = 2;
        // Deliberately uneven, so the cut to whole kilograms is visible: 2500 reads as 2 kg.
        guns[1].weight = 2500;
        guns[1].ammunitionCapacity = 30;
        // The one rank RankIcons has an icon for.
        guns[1].requiredRank = 3;
        LoadKind(28, guns);
        std::vector<ItemTemplate> ores = gamewindowtest::KindRows({u"Spare", u"Iron ore", u"Gold dust"});
        ores[1].weight = 1500;
        ores[1].countable = true;
        ores[1].maximumCount = 100;
        ores[2].weight = 1500;
        // The weight equals that of the iron ore, yet three units read 4500 g here instead of 3
        // kg.
        ores[2].lightItem = true;
        LoadKind(53, ores);
        std::vector<MoneyTemplate> money = gamewindowtest::KindRows<MoneyTemplate>({u"TS$"});
        money[0].countable = true;
        LoadKind(50, money);
        std::vector<VehicleTemplate> vehicles =
            gamewindowtest::KindRows<VehicleTemplate>({u"Spare", u"Buggy"});
        vehicles[1].secondName = u"Mk2";
        // Links the buggy to the equipment row below; both have to carry the same number, or the
        // vehicle has no mounts to check.
        vehicles[1].equipmentId = kEquipment;
        LoadKind(41, vehicles);
        // Mount 1 takes weapons of mount type 1 only.
        std::vector<VehicleEquipmentTemplate> equipment(1);
        equipment[0].equipmentId = kEquipment;
        equipment[0].weaponMounts = {{0, 0, 0}, {0, 1, 0}};
        // EXPECT and not ASSERT, because a gtest ASSERT returns from the function it stands in and
        // does not compile in a constructor.
        EXPECT_TRUE(
            LoadRows(&TemplateRegistry::ReadVehicleEquipmentTemplate, Session().Registry(), equipment));
        std::vector<ItemDescriptionInfo> descriptions(1);
        descriptions[0].id = kGun;
        // The line break splits the text over two rows, the second one with an empty label.
        descriptions[0].description = u"Fires bolts.\nTwo hands.";
        EXPECT_TRUE(LoadRows(&TemplateRegistry::ReadItemDescriptionInfo, Session().Registry(), descriptions));
    }
    ItemTip& Tip() { return Registry().GetItemTip(); }
    // The tip's rows as label: value.
    std::vector<std::u16string> Rows() {
        std::vector<std::u16string> rows;
        for (const CUiTextPanelLine& line : Tip().Lines()) {
            // A row with a sprite is written as a fixed word, so icons can be compared along with
            // the texts.
            std::u16string right = line.right.sprite != -1 ? u"<icon>" : line.right.text;
            rows.push_back(line.left.text + u": " + right);
        }
        return rows;
    }
    // Gives the first row with this label, or null. The result points into the tip's lines, so the
    // tests fetch it anew after each tooltip.
    const CUiTextPanelLine* Row(std::u16string_view label) {
        for (const CUiTextPanelLine& line : Tip().Lines())
            if (line.left.text == label) return &line;
        return nullptr;
    }
    static TradeItemEntry Entry(std::uint32_t templateId, std::uint64_t itemId, std::int64_t count) {
        // Durability, rounds and improvements stay at their defaults until a test sets them.
        TradeItemEntry entry;
        // The cast turns 0xFFFFFFFF into -1, which makes the blank entry used further down.
        entry.templateId = static_cast<std::int32_t>(templateId);
        entry.itemId = itemId;
        entry.count = count;
        entry.colour = -1;
        return entry;
    }
};

TEST_F(ItemTooltipTest, EachCategoryAndSourceShowsItsOwnRowList) {
    // The gun gets no durability pair, which reads as 100% damage. Its record also gives a round
    // count of 0, not the template's capacity of 30.
    Own({{11, kGun}, {12, kOre, 7}, {13, kMoney, 1234}, {14, kBuggy}});
    TradeItemEntry gun = Entry(kGun, 11, 1);
    // A trade entry carries the damage itself despite the field's name: 40 is shown as 40%, not as
    // 60%.
    gun.durabilityPercent = 40;
    gun.ammunition = 12;
    TradeItemEntry buggy = Entry(kBuggy, 14, 1);
    // The first three fill the Power/Hit/Defense row in that order; grades 1, 2 and 7 become G, VG
    // and Exc.
    buggy.improvements[0] = 1;
    buggy.improvements[1] = 2;
    buggy.improvements[2] = 7;
    buggy.durabilityPercent = 3;
    struct Case {
        const char* what;
        // Either BuildItemTooltip with a ready trade entry, or ShowItemTooltip, which looks the
        // item up in the source named by its second argument.
        std::function<std::int32_t()> show;
        std::vector<std::u16string> rows;
    };
    const Case cases[] = {
        {"a weapon offered in a trade",
         [&] { return BuildItemTooltip(gun, 0, 0); },
         {u"Name: Pulse gun", u"Weight: 2 kg", u"Round: 12", u"Damage: 40%", u"Description: Fires bolts.",
          u": Two hands."}},
        {"an owned weapon: its round count and durability are read from its record",
         [] {
             return ShowItemTooltip({11, kGun}, 1, -1);
         },
         {u"Name: Pulse gun", u"Weight: 2 kg", u"Round: 0", u"Damage: 100%", u"Description: Fires bolts.",
          u": Two hands."}},
        {"a weapon known by its template",
         [] {
             return ShowItemTooltip({0, kGun}, 2, -1);
         },
         {u"Name: Pulse gun", u"Weight: 2 kg", u"Description: Fires bolts.", u": Two hands."}},
        {"an owned stack shows its value",
         [] {
             return ShowItemTooltip({12, kOre}, 1, -1);
         },
         {u"Name: Iron ore", u"Weight: 7 kg", u"Value: 7"}},
        {"owned money has no weight",
         [] {
             return ShowItemTooltip({13, kMoney}, 1, -1);
         },
         {u"Name: TS$", u"Value: 1234"}},
        {"a vehicle offered in a trade",
         [&] { return BuildItemTooltip(buggy, 0, 0); },
         {u"Name: Buggy Mk2", u"Weight: 0 kg", u"Power/Hit/Defense: G/ VG/ Exc", u"Engine: -----",
          u"Damage: 3%"}},
        {"a vehicle known by its template",
         [] {
             return ShowItemTooltip({0, kBuggy}, 2, -1);
         },
         {u"Name: Buggy Mk2", u"Weight: 0 kg"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.show(), 1) << c.what;
        // Compares the whole list, so a surplus row or a changed order fails as well as a wrong
        // value.
        EXPECT_EQ(Rows(), c.rows) << c.what;
        EXPECT_EQ(Manager().toolTip, &Tip()) << c.what;
    }
}

TEST_F(ItemTooltipTest, WeightsAreWholeKilogramsPerUnitUnlessCountedInGrams) {
    // Kilograms are cut off per unit before multiplying: three pieces at 1500 make 3 x 1 = 3 kg,
    // not 4, and two guns at 2500 make 2 x 2 = 4 kg, not 5. A light item multiplies the full
    // weight, 3 x 1500 = 4500 g.
    struct Case {
        std::uint32_t templateId;
        std::int64_t count;
        std::u16string weight;
    } cases[] = {{kOre, 3, u"3 kg"}, {kOre, 1, u"1 kg"}, {kLightOre, 3, u"4500 g"}, {kGun, 2, u"4 kg"}};
    for (const Case& c : cases) {
        // Nothing is owned in this test: the entry and the template are enough for
        // BuildItemTooltip.
        ASSERT_EQ(BuildItemTooltip(Entry(c.templateId, 5, c.count), 0, 0), 1);
        ASSERT_NE(Row(u"Weight"), nullptr);
        EXPECT_EQ(Row(u"Weight")->right.text, c.weight) << c.templateId << " x " << c.count;
    }
}

TEST_F(ItemTooltipTest, DamageFromNinetyPercentIsRed) {
    // The limit itself is red; at 89 the colour stays 0.
    struct Case {
        std::int32_t damage;
        std::uint32_t colour;
    } cases[] = {{90, 0xFFFF0000}, {89, 0}, {100, 0xFFFF0000}, {0, 0}};
    for (const Case& c : cases) {
        TradeItemEntry gun = Entry(kGun, 11, 1);
        gun.durabilityPercent = c.damage;
        ASSERT_EQ(BuildItemTooltip(gun, 0, 0), 1);
        ASSERT_NE(Row(u"Damage"), nullptr);
        EXPECT_EQ(Row(u"Damage")->right.colour, c.colour) << c.damage;
    }
}

TEST_F(ItemTooltipTest, AnOwnedStackLessWhatTheShownTradeListHolds) {
    Own({{12, kOre, 10}});
    // The window is handed over, and the returned pointer is cast back so the test can reach
    // entry.
    auto* list =
        static_cast<TradeListWindow*>(testsupport::AddGameWindow(std::make_unique<TradeListWindow>()));
    list->entry = Entry(kOre, 12, 4);
    // Pieces in the list are taken off the owned count while the window is visible: 10 - 4 = 6.
    // With all 10 in the list the row shows the full 10, not 0.
    struct Case {
        const char* what;
        bool shown;
        std::int64_t inList;
        std::u16string value;
    } cases[] = {{"4 of 10 in the shown list", true, 4, u"6"},
                 {"all 10 in the list", true, 10, u"10"},
                 {"the list hidden", false, 4, u"10"}};
    for (const Case& c : cases) {
        list->SetVisible(c.shown);
        list->entry.count = c.inList;
        ASSERT_EQ(ShowItemTooltip({12, kOre}, 1, -1), 1);
        ASSERT_NE(Row(u"Value"), nullptr);
        EXPECT_EQ(Row(u"Value")->right.text, c.value) << c.what;
    }
    list->SetVisible(true);
    // Source 5 reads this entry and not the owned stack, so the weight is 4 x 1 kg although 10
    // pieces are owned.
    list->entry = Entry(kOre, 12, 4);
    EXPECT_EQ(ShowItemTooltip({12, kOre}, 5, -1), 1) << "the trade list's own entry";
    EXPECT_EQ(Row(u"Weight")->right.text, u"4 kg");
    // The template matches, but FindTradeEntry compares ids and 99 is not the entry's.
    EXPECT_EQ(ShowItemTooltip({99, kOre}, 5, -1), 0) << "an item the list does not hold";
}

TEST_F(ItemTooltipTest, AnOwnedWeaponsDamageIsItsDurabilityPairsPercentage) {
    // Damage is 100 less the percentage left: 30,000,000 of 40,000,000 leaves 75 and shows 25%. 1
    // of 1000 comes to 0 whole percent but still shows 99%, so that 100% is kept for a value or a
    // maximum of 0.
    struct Case {
        const char* what;
        std::uint64_t id;
        std::int32_t value, maximum;
        std::u16string damage;
    } cases[] = {{"whole", 21, 1000, 1000, u"0%"},
                 {"a remainder rounding to 0 percent", 22, 1, 1000, u"99%"},
                 {"nothing left", 23, 0, 1000, u"100%"},
                 {"maximum 0", 24, 5, 0, u"100%"},
                 {"a durability above 21474836", 25, 30'000'000, 40'000'000, u"25%"}};
    std::vector<Owned> guns;
    for (const Case& c : cases) guns.push_back({c.id, kGun, 1, {c.value, c.maximum}});
    Own(guns);
    for (const Case& c : cases) {
        ASSERT_EQ(ShowItemTooltip({c.id, kGun}, 1, -1), 1) << c.what;
        ASSERT_NE(Row(u"Damage"), nullptr) << c.what;
        EXPECT_EQ(Row(u"Damage")->right.text, c.damage) << c.what;
    }
}

TEST_F(ItemTooltipTest, WorldItemDamageIsComputedIn64BitsWithoutClamping) {
    // Durability x 100 no longer fits 32 bits from 21,474,837 on, where it is 2,147,483,700. Odd
    // durabilities pass straight through: 200 of 100 gives 100 - 200 = -100, and -50 of 100 gives
    // 150. Unlike an owned weapon, 1 of 1000 counts as 100 here and not as 99.
    struct Case {
        std::int32_t durability, maximum, damage;
    } cases[] = {{30'000'000, 40'000'000, 25},
                 {21'474'837, 21'474'837, 0},
                 {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(), 0},
                 {1, 1000, 100},
                 {5, 0, 100},
                 {200, 100, -100},
                 {-50, 100, 150}};
    for (const Case& c : cases)
        EXPECT_EQ(WorldItemDamagePercent(c.durability, c.maximum), c.damage)
            << c.durability << " / " << c.maximum;
}

TEST_F(ItemTooltipTest, UnknownSourcesAndItemsShowNothingAndLeaveTheTip) {
    // Puts known rows into the tip first; without them an untouched tip could not be told from an
    // emptied one.
    ASSERT_EQ(BuildItemTooltip(Entry(kOre, 5, 2), 0, 0), 1);
    const std::vector<std::u16string> before = Rows();
    // Reset after the successful build, so a case that makes the tip current again is noticed.
    Manager().toolTip = nullptr;
    // The second argument picks the source: 0 the world, 1 the player's own items, 2 the template
    // alone, 3 the loot list, 4 the trade partner's offer, 5 the trade list window. Kinds outside
    // that range, such as 6 and -1, give 0.
    struct Case {
        const char* what;
        std::function<std::int32_t()> show;
    } cases[] = {
        {"source kind 6",
         [] {
             return ShowItemTooltip({12, kOre}, 6, -1);
         }},
        {"source kind -1",
         [] {
             return ShowItemTooltip({12, kOre}, -1, -1);
         }},
        {"an unknown template",
         [] {
             return ShowItemTooltip({12, 539999}, 2, -1);
         }},
        {"an item not in the world",
         [] {
             return ShowItemTooltip({12, kOre}, 0, -1);
         }},
        {"an item not in the loot list",
         [] {
             return ShowItemTooltip({12, kOre}, 3, -1);
         }},
        {"no trade partner offer",
         [] {
             return ShowItemTooltip({12, kOre}, 4, -1);
         }},
        {"no trade list window",
         [] {
             return ShowItemTooltip({12, kOre}, 5, -1);
         }},
        {"a blank trade entry", [] { return BuildItemTooltip(Entry(0xFFFFFFFF, 0, 0), 0, 0); }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.show(), 0) << c.what;
        EXPECT_EQ(Rows(), before) << c.what;
        EXPECT_EQ(Manager().toolTip, nullptr) << c.what;
    }
}

TEST_F(ItemTooltipTest, WorldAndLootRecordsAndTheRankIconBySide) {
    RankIcons icons;
    // Must be in place while the tooltips are built. Declared after icons, it is destroyed first,
    // so the port does not outlast the object it points to.
    ScopedPort<HudPort> installed(&icons);
    KQ_Player player = Session().PlayerRecord();
    KQ_SpaceCoordItem record;
    record.ItemID = 70;
    record.TemplateID = kGun;
    record.ItemCount = 1;
    // 30 of 120 leaves 25 percent, which the cases expect as 75% damage.
    record.Durability = 30;
    record.DurabilityMax = 120;
    Session().SpaceItems().StoreItem(70, record, 0, 0);
    // Only id and durability change for the loot item: it is a gun as well, and durability 0 makes
    // 100% damage.
    record.ItemID = 71;
    record.Durability = 0;
    SpaceItemEntry loot;
    loot.item = record;
    Session().LootCache().AddRecord(loot);
    struct Case {
        const char* what;
        std::uint16_t nationality;
        KQ_ItemIDPack item;
        std::int32_t source;
        bool rank;
        std::u16string damage;
    } cases[] = {
        {"a world item seen by nationality 1 (icon set 2)", 1, {70, kGun}, 0, true, u"75%"},
        {"a loot item seen by nationality 2 (set 1 has no icon here)", 2, {71, kGun}, 3, false, u"100%"},
        {"nationality 0 has no icon set", 0, {70, kGun}, 0, false, u"75%"},
    };
    for (const Case& c : cases) {
        // The side is read from the player record, so it has to be stored back before the tooltip
        // is asked for.
        player.nationality = c.nationality;
        Session().SetPlayerRecord(player);
        ASSERT_EQ(ShowItemTooltip(c.item, c.source, -1), 1) << c.what;
        // World and loot items, sources 0 and 3, both end up as the same kind of tip.
        EXPECT_EQ(Tip().source, ItemTip::kWorldRecord) << c.what;
        EXPECT_EQ(Tip().item, c.item) << c.what;
        const CUiTextPanelLine* rank = Row(u"Rank");
        EXPECT_EQ(rank != nullptr, c.rank) << c.what;
        // Cases without an icon have no row to read, and a failed EXPECT does not stop the test
        // before this point.
        if (rank) {
            EXPECT_EQ(rank->right.sprite, kRankIcon);
        }
        ASSERT_NE(Row(u"Damage"), nullptr) << c.what;
        EXPECT_EQ(Row(u"Damage")->right.text, c.damage) << c.what;
        EXPECT_EQ(Row(u"Round"), nullptr) << c.what << ": world records show no round count";
    }
    // Record 71 exists, but as a gun.
    EXPECT_EQ(ShowItemTooltip({71, kOre}, 3, -1), 0) << "the loot record must match the template too";
}

TEST_F(ItemTooltipTest, EquipSaysWhetherAMountOfTheWornVehicleTakesTheWeapon) {
    // Own also hands out the container ids; the rack stored below relies on place 1 having the id
    // kBackpack + 1 = 1001.
    Own({{11, kGun}, {15, kCannon}});
    EXPECT_EQ(ShowItemTooltip({11, kGun}, 1, -1), 1);
    EXPECT_EQ(Row(u"Equip"), nullptr) << "no vehicle worn: no row";

    // Two rows, as the rack's template 120001 is row 1 of kind 12.
    LoadKind(12, std::vector<VecContainerTemplate>(2));
    constexpr std::uint64_t kWornRack = 1001, kVehicleId = 2000;
    // The mounts are reached step by step: the rack names vehicle 2000, its template kBuggy
    // carries equipment id 7, and that equipment row lists the mounts.
    ASSERT_TRUE(testsupport::StoreItemRecord(
        Session().ItemStore(), kWornRack, testsupport::RackBytes(kWornRack, 120001, {{kVehicleId, kBuggy}})));
    // The rack holds just the vehicle's id pair; the vehicle's own record is stored separately
    // under its id.
    KQ_ClientSimpleVector vehicle;
    vehicle._item_id = kVehicleId;
    vehicle._item_template_id = kBuggy;
    vehicle._item_count = 1;
    serialbuffer bytes;
    vehicle.Serialize(bytes);
    ASSERT_TRUE(testsupport::StoreItemRecord(Session().ItemStore(), kVehicleId, bytes));
    // The gun's sub type 1 meets a mount, the cannon's 2 does not. The last case shows that an
    // item known only by its template gets the row too.
    struct Case {
        KQ_ItemIDPack item;
        std::int32_t source;
        std::u16string equip;
        std::uint32_t colour;
    } cases[] = {{{11, kGun}, 1, u"available", 0},
                 {{15, kCannon}, 1, u"not available", 0xFFFF0000},
                 {{0, kCannon}, 2, u"not available", 0xFFFF0000}};
    for (const Case& c : cases) {
        ASSERT_EQ(ShowItemTooltip(c.item, c.source, -1), 1);
        ASSERT_NE(Row(u"Equip"), nullptr) << c.item._templateID;
        EXPECT_EQ(Row(u"Equip")->right.text, c.equip) << c.item._templateID;
        EXPECT_EQ(Row(u"Equip")->right.colour, c.colour) << c.item._templateID;
    }
}

TEST_F(ItemTooltipTest, GradeAndAspectWords) {
    // Grades run from 0 to 7; 8 and -1 lie just outside, return 0 and clear both texts.
    struct Case {
        std::int32_t value;
        std::int32_t found;
        std::u16string word, abbreviation;
    } cases[] = {{0, 1, u"Fair", u"F"},
                 {2, 1, u"Very Good", u"VG"},
                 {4, 1, u"Super Wonderful", u"SW"},
                 {7, 1, u"Exceptional", u"Exc"},
                 {8, 0, u"", u""},
                 {-1, 0, u"", u""}};
    for (const Case& c : cases) {
        // Filled beforehand, so an empty result shows that the function cleared the text itself.
        std::u16string word = u"old", abbreviation = u"old";
        EXPECT_EQ(GetGradeWord(c.value, word), c.found) << c.value;
        EXPECT_EQ(GetGradeAbbreviation(c.value, abbreviation), c.found) << c.value;
        EXPECT_EQ(word, c.word);
        EXPECT_EQ(abbreviation, c.abbreviation);
    }
    std::u16string aspect;
    EXPECT_EQ(GetAspectWord(9, aspect), 1);
    EXPECT_EQ(aspect, u"Hit accunracy");
    // aspect still holds the word for 9, so the empty text afterwards comes from this call.
    EXPECT_EQ(GetAspectWord(11, aspect), 0);
    EXPECT_EQ(aspect, u"");
}

}  // namespace
