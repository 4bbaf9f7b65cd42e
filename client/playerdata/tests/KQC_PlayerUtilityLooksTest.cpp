/*
 * Checks how a player's looks record and worn clothes become the list of parts to draw. A looks
 * record gives an index and a colour per part, template rows turn these into clothes and colour
 * values, and worn items can replace single parts. Parts are then visited in priority order, and
 * the mask of each one drawn can hide parts that come later. The fixture loads small tables for
 * this, and the last tests use the same containers to pick clothes out of the backpack and add up
 * worn bonuses.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "client/playerdata/KQC_PlayerUtility.h"
#include "tests/support/SampleTableFiles.h"

namespace {

constexpr std::uint32_t kShirt = 240001;   // part 0
constexpr std::uint32_t kCoat = 240002;    // part 1; hides part 3
constexpr std::uint32_t kGloves = 240003;  // part 3
constexpr std::uint32_t kCloak = 240004;   // part 1; hides everything
constexpr std::uint32_t kGun = 280001;
constexpr std::uint32_t kOwnId = 7;

// One row says which clothes template belongs to an index within a part; a part whose index has no
// row stays empty.
ClothesLooksInfoTemplate Looks(std::uint8_t part, std::uint32_t index, std::uint32_t templateId) {
    ClothesLooksInfoTemplate row;
    row.looksPart = part;
    row.looksIndex = index;
    row.templateId = templateId;
    return row;
}

// A set bit in partMask lets the part of that number stay visible and a cleared bit hides it: ~(1u
// << 3) hides part 3 alone, and 0 hides everything. The values are looked up by colour index, so
// index 1 of 0x22, 0x33 gives 0x33.
TemplateColorInfo Colours(std::uint32_t templateId, std::uint32_t partMask,
                          std::vector<std::uint32_t> values) {
    TemplateColorInfo row;
    row.templateId = templateId;
    row.partMask = partMask;
    std::vector<IdNameRecord> colours;
    for (std::uint32_t value : values) {
        IdNameRecord colour;
        colour.id = value;
        colours.push_back(colour);
    }
    row.colours = colours;
    return row;
}

// Left empty, the colour attribute makes the item count as having no colour of its own, and colour
// index 0 is used.
serialbuffer ItemBytes(std::uint64_t id, std::uint32_t templateId, std::vector<std::uint8_t> colour = {}) {
    KQ_ClientSimpleItem record;
    record._item_id = id;
    record._item_template_id = templateId;
    record._item_material._Attribute = std::move(colour);
    serialbuffer bytes;
    record.Serialize(bytes);
    return bytes;
}

// Parts are visited coat first (part 1), then 0, 3, 8, 9, 10 and the rest in order. Worn position 0
// dresses part 1, position 1 part 0.
class PlayerLooksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        KQ_Player player;
        player.playerID = kOwnId;
        for (std::size_t place = 0; place < player.FixedContainerIDs.size(); ++place)
            player.FixedContainerIDs[place] = 1000 + place;
        utility.SetPlayerRecord(player);

        TemplateRegistry& registry = utility.Registry();
        ASSERT_TRUE(LoadRows(
            &TemplateRegistry::ReadClothesLooksInfo, registry,
            std::vector{Looks(0, 0, kShirt), Looks(1, 0, kCoat), Looks(1, 1, kCloak), Looks(3, 0, kGloves)}));
        // Templates 10000 and 10001 are what parts 8 and 10 fall back to. 10001 has a row without
        // colours while 10002, used for part 9, has no row at all, and the two are treated
        // differently when parts are drawn.
        ASSERT_TRUE(LoadRows(
            &TemplateRegistry::ReadTemplateColorInfo, registry,
            std::vector{Colours(kShirt, 0xFFFFFFFF, {0x11, 0x12}), Colours(kCoat, ~(1u << 3), {0x22, 0x33}),
                        Colours(kGloves, 0xFFFFFFFF, {0x44}), Colours(kCloak, 0, {0x55}),
                        Colours(10000, 0xFFFFFFFF, {0x66}), Colours(10001, 0xFFFFFFFF, {})}));
        std::vector<std::uint8_t> priority{1, 0,  3,  8,  9,  10, 2,  4,  5,  6,
                                           7, 11, 12, 13, 14, 15, 16, 17, 18, 19};
        ASSERT_TRUE(LoadRows(&TemplateRegistry::ReadClothesPriorityConv, registry, priority));
        ASSERT_TRUE(LoadRows(&TemplateRegistry::ReadWearedContainerIndexConv, registry,
                             std::vector<std::uint8_t>{1, 0}));
        // Row 0 stays unused, since 240001 is row 1. The gloves in row 3 carry the extreme values
        // for the overflow test; the cloak in row 4 keeps its defaults.
        std::vector<ClothesTemplate> clothes(5);
        clothes[1].bonus1 = 1;
        clothes[1].bonus3 = 5;
        clothes[2].bonus1 = 10;
        clothes[2].bonus2 = 20;
        clothes[3].bonus1 = std::numeric_limits<std::int32_t>::max();
        clothes[3].bonus2 = std::numeric_limits<std::int32_t>::min();
        clothes[3].bonus3 = std::numeric_limits<std::int32_t>::max();
        serialbuffer clothesFile = WriteTemplateFile(clothes);
        ASSERT_TRUE(registry.ReadItemTemplateFile(clothesFile, 24));

        utility.OwnLooks().human.SetFigure(1, 0, 1);  // the coat in its second colour
    }

    // Fills the place's container (the worn place's has numbered slots) with the items, each stored
    // with its record.
    void Fill(std::int32_t place, const std::vector<KQ_ItemIDPack>& items) {
        SimpleItemInfo info;
        std::int32_t result = 0;
        // Looks up the id and template of the container that belongs to the place, under which the
        // new record is then stored.
        ASSERT_TRUE(utility.GetWornSimpleItemInfo(place, info));
        serialbuffer bytes;
        if (place == 1) {
            KQ_ClientSimpleVector container;
            container._item_idpack_vector = items;
            Stamp(container, info);
            container.Serialize(bytes);
        } else {
            KQ_ClientSimpleContainer container;
            // The map is keyed by item id, so an ordinary container can hold an id once and does
            // not keep the order given here, unlike the slots of the worn place.
            for (const KQ_ItemIDPack& pack : items)
                container._item_idpack_map.emplace(pack._itemID, pack._templateID);
            Stamp(container, info);
            container.Serialize(bytes);
        }
        ASSERT_EQ(utility.ItemStore().AddItemRecord(result, info, bytes), PlayerItemStore::kDone);
        // The lookup works because storing the container's record above made its listed items
        // known to the store. Run before it, the lookup would find nothing.
        for (const KQ_ItemIDPack& pack : items) {
            ASSERT_EQ(utility.ItemStore().GetSimpleItemInfo(result, pack._itemID, info),
                      PlayerItemStore::kDone);
            ASSERT_EQ(
                utility.ItemStore().AddItemRecord(result, info, ItemBytes(pack._itemID, pack._templateID)),
                PlayerItemStore::kDone);
        }
    }
    // Takes the common base by reference, so one helper fills both kinds of container record
    // without cutting off their lists.
    static void Stamp(KQ_ClientSimpleItem& record, const SimpleItemInfo& info) {
        record._item_id = info._item_id;
        record._item_template_id = static_cast<std::uint32_t>(info._item_template_id);
    }

    static std::vector<std::int32_t> Templates(const std::vector<LooksPart>& parts) {
        std::vector<std::int32_t> templates;
        for (const LooksPart& part : parts) templates.push_back(part.templateId);
        return templates;
    }

    KQC_PlayerUtility utility;
};

TEST_F(PlayerLooksTest, EveryPartOfALooksRecord) {
    // Starts with 25 entries to show that the call sets the size itself: the result has exactly
    // one entry for each of the 20 parts.
    std::vector<LooksPart> parts(25);
    utility.BuildLooksParts(utility.OwnLooks().human, parts);
    ASSERT_EQ(parts.size(), 20u);
    // The values are a source, the template, the part and the colour. The source is 0 for parts
    // from a looks record and 1 for a worn item.
    EXPECT_EQ(parts[0], LooksPart(0, kShirt, 0, 0x11));
    EXPECT_EQ(parts[1], LooksPart(0, kCoat, 1, 0x33));
    EXPECT_EQ(parts[3], LooksPart(0, kGloves, 3, 0x44));
    EXPECT_EQ(parts[8], LooksPart(0, 10000, 8, 0x66));
    EXPECT_EQ(parts[9], LooksPart(0, 10002, 9, -1)) << "part 9 falls back to 10002";
    EXPECT_EQ(parts[10], LooksPart(0, 10001, 10, -1)) << "no colour entry at the index";
    for (std::uint32_t part : {2, 4, 5, 6, 7, 11, 12, 19}) EXPECT_EQ(parts[part], LooksPart()) << part;
}

TEST_F(PlayerLooksTest, VisiblePartsFollowThePriorityAndTheMasks) {
    std::vector<LooksPart> visible;
    // The order is coat, shirt, then the fallbacks of parts 8 and 10. Part 10 is drawn even though
    // its colour is -1, because its template does have a colour row.
    ASSERT_TRUE(utility.GetPlayerLooksParts(kOwnId, visible));
    // The coat hides the gloves; part 9's template has no colour row and is never drawn.
    EXPECT_EQ(Templates(visible), (std::vector<std::int32_t>{kCoat, kShirt, 10000, 10001}));

    // A player without cached looks gives false and the caller's list must stay as it was.
    std::vector<LooksPart> untouched(1);
    EXPECT_FALSE(utility.GetPlayerLooksParts(99, untouched));
    EXPECT_EQ(untouched.size(), 1u);

    KQ_PlayerLooksInfo other;
    other._player_id = 99;
    // With no coat there is no mask to hide part 3, so the gloves appear here although both
    // players have the same default index for them.
    other.SetFigure(1, 5, 0);  // no coat of index 5: part 1 stays empty
    utility.PlayerCache().AddHumanLooks(other, 0);
    visible.clear();
    ASSERT_TRUE(utility.GetPlayerLooksParts(99, visible));
    EXPECT_EQ(Templates(visible), (std::vector<std::int32_t>{kShirt, kGloves, 10000, 10001}));
}

TEST_F(PlayerLooksTest, WornClothesOverlayTheOwnLooks) {
    Fill(0, {{5000, kCloak}});
    std::vector<LooksPart> visible;
    // A cloak with part mask 0 hides every part visited after it.
    ASSERT_TRUE(utility.BuildWornLooksParts({{5000, kCloak}}, visible));
    EXPECT_EQ(visible, (std::vector<LooksPart>{LooksPart(1, kCloak, 1, 0x55)}));

    // An empty position clears its part of the base looks; beyond the table positions dress nothing.
    visible.clear();
    // The template alone decides here, even with item id 0: the coat dresses part 1, 0xFFFFFFFF
    // marks position 1 as empty and removes the shirt from part 0, and position 2 has no entry in
    // the conversion table.
    ASSERT_TRUE(utility.BuildWornLooksParts({{0, kCoat}, {0, 0xFFFFFFFF}, {0, kShirt}}, visible));
    EXPECT_EQ(Templates(visible), (std::vector<std::int32_t>{kCoat, 10000, 10001}));
    // The own looks wear the same coat in colour index 1, 0x33, so 0x22 shows that the worn item
    // replaced it.
    EXPECT_EQ(visible[0].colourValue, 0x22) << "an item without colour takes colour index 0";
}

TEST_F(PlayerLooksTest, ClothesInContainersAndTheirBonuses) {
    Fill(0, {{5000, kShirt}, {5001, kCoat}, {5002, kGun}, {5003, kCloak}});
    // The list starts with an unrelated entry to show that the results replace old content instead
    // of being added to it.
    std::vector<KQ_ItemIDPack> clothes{{1, 1}};
    // Wear slot 0 stands for part 1, so the coat and the cloak match; the shirt belongs to part 0
    // and the gun is not clothing.
    ASSERT_TRUE(utility.ListBackpackClothesForWearSlot(0, clothes));
    ASSERT_EQ(clothes.size(), 2u);
    EXPECT_EQ(clothes[0]._itemID, 5001u);
    EXPECT_EQ(clothes[1]._itemID, 5003u);
    EXPECT_FALSE(utility.ListBackpackClothesForWearSlot(2, clothes)) << "position 2 dresses no part";
    EXPECT_FALSE(utility.ListContainerClothesForLooksPart(777, 0, clothes));
    EXPECT_TRUE(clothes.empty());

    // Starting from -1 shows that the sums are set to 0 even when the call fails.
    std::int32_t a = -1, b = -1, c = -1;
    EXPECT_FALSE(utility.SumWornClothesValues(a, b, c)) << "the worn container has no list yet";
    EXPECT_EQ(a + b + c, 0);
    Fill(1, {{6000, kShirt}, {6001, kCoat}, {6002, kGun}});
    // The shirt gives 1, 0 and 5 and the coat 10, 20 and 0; the gun in the same container adds
    // nothing.
    ASSERT_TRUE(utility.SumWornClothesValues(a, b, c));
    EXPECT_EQ(a, 11);
    EXPECT_EQ(b, 20);
    EXPECT_EQ(c, 5);
}

// Gloves whose bonuses are the largest and smallest the master data holds: worn twice, the sums pass what
// 32 bits hold and stop at the nearest end.
TEST_F(PlayerLooksTest, WornBonusesPastWhat32BitsHoldStopAtTheirEnds) {
    // The first sum would be twice the largest value plus the shirt's 1, and the second twice the
    // smallest. Added in 32 bits, signed overflow would be undefined behaviour, so the sums must
    // be held to the range.
    Fill(1, {{7000, kGloves}, {7001, kGloves}, {7002, kShirt}});
    std::int32_t a = 0, b = 0, c = 0;
    ASSERT_TRUE(utility.SumWornClothesValues(a, b, c));
    EXPECT_EQ(a, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(b, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(c, std::numeric_limits<std::int32_t>::max());
}

}  // namespace
