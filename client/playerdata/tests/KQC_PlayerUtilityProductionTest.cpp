/*
 * Checks how KQC_PlayerUtility turns the order text on the production place's container, the
 * stacks inside it and the loaded template tables into production answers. The fixture loads a few
 * items, recipes and one factory into the utility's registry, and the tests put a container with
 * an order into place 7 through Workshop. Times come from a clock that the fixture owns and the
 * tests move by hand. The player record has to be set before a container is added, because the
 * container goes into the store at the position looked up for its place.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "client/playerdata/KQC_PlayerUtility.h"
#include "tests/support/SampleTableFiles.h"

namespace {

// Equals 1000 + 7, the id SetUp gives to place 7, which Workshop looks up; the two have to change
// together.
constexpr std::uint64_t kWorkshop = 1007;  // the production place's container
// Row 6 of kind 11, the last of the seven blank container rows that SetUp loads.
constexpr std::uint32_t kWorkshopTemplate = 110006;
// An item id is kind 54 followed by a row number, so 540001 is element 1 of the ores vector in
// SetUp. Moving an element there changes which item an id names.
constexpr std::uint32_t kOreA = 540001;   // sub-type 3
constexpr std::uint32_t kOreB = 540002;   // sub-type 4
constexpr std::uint32_t kOreC = 540003;   // sub-type 3
constexpr std::uint32_t kIngot = 540005;  // made of 5 A and 10 B, needs skill (0, 2) of 50, takes 100
constexpr std::uint32_t kAlloy = 540006;  // made of 4 of any sub-type-3 ore
constexpr std::uint32_t kPlate = 540007;  // made of 5 A and 5 B
constexpr std::uint32_t kFree = 540004;   // made of 0 A and 5 B
constexpr std::uint32_t kTank = 410001;   // a vehicle production: 15 B, 70 % of them kept

// Without subTypes the line asks for one template; kAlloy passes 0xFFFFFFFF as the template and
// lets the sub-types decide which stacks fit.
ProductionMaterial Material(std::uint32_t templateId, std::int32_t count,
                            std::vector<std::uint32_t> subTypes = {}) {
    ProductionMaterial material;
    material.materialTemplate = templateId;
    material.itemKind = 54;
    material.count = count;
    material.acceptedSubTypes = std::move(subTypes);
    return material;
}

SkillRequirementInfo Requirement(std::int8_t group, std::int16_t index, std::int32_t value) {
    SkillRequirementInfo requirement;
    requirement.skillGroup = group;
    requirement.skillIndex = index;
    requirement.requiredValue = value;
    return requirement;
}

template <class Production>
Production Row(std::uint32_t id, std::vector<ProductionMaterial> materials,
               std::vector<SkillRequirementInfo> skills = {}) {
    Production row;
    row.productionId = id;
    row.materials = std::move(materials);
    row.skillRequirements = std::move(skills);
    row.durationTriple.first = 100;
    return row;
}

// Entries of equal value end up in one group under the caption of the first, as "Ores" and "More
// ores" do.
FactoryProductEntry Products(std::u16string caption, std::uint32_t value,
                             std::vector<std::uint32_t> products) {
    FactoryProductEntry entry;
    entry.caption = std::move(caption);
    entry.value = value;
    entry.products = std::move(products);
    return entry;
}

// Goes through the formatter, so the tests follow its text format. Section, product, start and
// number vary; the other fields stay 0.
std::u16string Order(std::uint16_t section, std::uint32_t product, std::uint32_t start,
                     std::uint32_t number) {
    std::u16string text;
    FormatProductOrderText(section, product, 0, 0, 0, start, number, 0, 0, text);
    return text;
}

class PlayerProductionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        KQ_Player player;
        player.nationality = 1;
        for (std::size_t place = 0; place < player.FixedContainerIDs.size(); ++place)
            player.FixedContainerIDs[place] = 1000 + place;
        utility.SetPlayerRecord(player);
        // The utility keeps following this object, so a change to clock.currentTime shows in the
        // next state query without setting the clock again.
        utility.SetGameClock(&clock);
        // Values 0 to 20 of skill group 0 start at zero, so the ingot and the tank stay out of
        // reach until a test raises index 2 or 3.
        utility.Skills().types[0].values.assign(21, 0);

        TemplateRegistry& registry = utility.Registry();
        std::vector<ItemTemplate> ores(8);
        const char16_t* names[] = {u"", u"Ore A", u"Ore B", u"Ore C", u"", u"Ingot", u"Alloy", u"Plate"};
        const std::uint32_t subTypes[] = {0, 3, 4, 3, 0, 0, 0, 0};
        for (std::size_t i = 0; i < ores.size(); ++i) {
            ores[i].displayName = names[i];
            ores[i].subType = subTypes[i];
            ores[i].countable = true;
        }
        serialbuffer oreFile = WriteTemplateFile(ores);
        ASSERT_TRUE(registry.ReadItemTemplateFile(oreFile, 54));
        serialbuffer containers = WriteTemplateFile(std::vector<ContainerTemplate>(7));
        ASSERT_TRUE(registry.ReadItemTemplateFile(containers, 11));

        auto ingot = Row<RawMaterialProductionTemplate>(kIngot, {Material(kOreA, 5), Material(kOreB, 10)},
                                                        {Requirement(0, 2, 50)});
        // A count of 2 per product makes section 2 look for number x 2 ingots: 3 ordered means 6.
        masterdata::ProductionItemEntry secondItem;
        secondItem.count = 2;
        ingot.secondItems = {secondItem};
        // The alloy lists sub-type 3 twice, so a fitting stack is offered twice. The free product
        // has a material of amount 0, by which nothing may be divided. The plate's 900 has no
        // effect because its skill group is -1.
        ASSERT_TRUE(LoadRows(
            &TemplateRegistry::ReadRawMaterialProduction, registry,
            std::vector{ingot, Row<RawMaterialProductionTemplate>(kAlloy, {Material(0xFFFFFFFF, 4, {3, 3})}),
                        Row<RawMaterialProductionTemplate>(kFree, {Material(kOreA, 0), Material(kOreB, 5)}),
                        Row<RawMaterialProductionTemplate>(kPlate, {Material(kOreA, 5), Material(kOreB, 5)},
                                                           {Requirement(-1, 2, 900)})}));
        auto tank = Row<VehicleProductionTemplate>(kTank, {Material(kOreA, 1), Material(kOreB, 15)});
        // The requirement sits in vehiclePart, not in the row's own skillRequirements, which stay
        // empty here.
        tank.vehiclePart.skillRequirements = {Requirement(0, 3, 10)};
        ASSERT_TRUE(LoadRows(&TemplateRegistry::ReadVehicleProduction, registry, std::vector{tank}));

        FactoryInfoTemplate factory;
        factory.facilityType = FacilityBasicInfoTemplate::kFactoryType;
        factory.facilityId = 9;
        // Indexed by nationality; the numbers are rows of the product list loaded next. Nation 3
        // is already past the end.
        factory.productsByNationality = {{}, {0, 1, 2}, {}};
        ASSERT_TRUE(LoadRows(&TemplateRegistry::ReadFactoryInfo, registry, std::vector{factory}));
        ASSERT_TRUE(
            LoadRows(&TemplateRegistry::ReadFactoryProductList, registry,
                     std::vector{Products(u"Ores", 1, {kIngot, 540099}), Products(u"Mixes", 2, {kAlloy}),
                                 Products(u"More ores", 1, {kPlate})}));
    }

    // The workshop holding the stacks (item id, template, count) under the order text.
    void Workshop(const std::u16string& order,
                  const std::vector<std::tuple<std::uint64_t, std::uint32_t, std::int64_t>>& stacks) {
        KQ_ClientSimpleContainer record;
        record._item_id = kWorkshop;
        record._item_template_id = kWorkshopTemplate;
        record._item_name = order;
        for (const auto& [id, templateId, count] : stacks) record.AddItemIDPack({id, templateId});
        SimpleItemInfo info;
        std::int32_t result = 0;
        // An ASSERT leaves only this helper, so the calling test carries on after a failure here.
        ASSERT_TRUE(utility.GetWornSimpleItemInfo(7, info));
        // The container goes in first and already lists each stack's id, because the loop below
        // asks the store for a stack's position by that id. A further call with the same container
        // id replaces the earlier order, which the tests rely on.
        ASSERT_EQ(utility.ItemStore().AddItem(result, info, record), PlayerItemStore::kDone);
        for (const auto& [id, templateId, count] : stacks) {
            KQ_ClientSimpleItem stack;
            stack._item_id = id;
            stack._item_template_id = templateId;
            stack._item_count = count;
            ASSERT_EQ(utility.ItemStore().GetSimpleItemInfo(result, id, info), PlayerItemStore::kDone);
            ASSERT_EQ(utility.ItemStore().AddItem(result, info, stack), PlayerItemStore::kDone);
        }
    }

    // Uses EXPECT because gtest's ASSERT macros need a function that returns void.
    std::int32_t State() const {
        std::int32_t state = 0;
        EXPECT_TRUE(utility.GetProductionState(kWorkshop, state));
        return state;
    }

    // Declared before utility so that it is destroyed after it.
    GameClockBase clock;
    KQC_PlayerUtility utility;
};

TEST_F(PlayerProductionTest, AnOrderRunsUntilTheClockReachesItsEnd) {
    Workshop(Order(1, kIngot, 1000, 2), {});
    std::int64_t start = 0, end = 0, now = 0;
    // The clock stands before the start, so now is raised from 500 to 1000 and the order already
    // counts as running. The end is 1000 + 100 although two ingots are ordered: the number does
    // not lengthen the time.
    clock.currentTime = 500;
    ASSERT_TRUE(utility.GetProductionTimes(kWorkshop, start, end, now));
    EXPECT_EQ(start, 1000);
    EXPECT_EQ(end, 1100);
    EXPECT_EQ(now, 1000) << "raised to the start";
    EXPECT_EQ(State(), KQC_PlayerUtility::kProductionRunning);
    clock.currentTime = 1099;
    EXPECT_EQ(State(), KQC_PlayerUtility::kProductionRunning);
    // The end itself already belongs to the finished state.
    clock.currentTime = 1100;
    EXPECT_EQ(State(), KQC_PlayerUtility::kProductionFinished);

    ContainerItemView view;
    ASSERT_TRUE(utility.MakeContainerItemView(kWorkshop, view));
    EXPECT_EQ(view.productName, u"Ingot");
    EXPECT_EQ(view.containerPack._itemID, kWorkshop);
    EXPECT_EQ(view.productPack._itemID, 0u) << "no ingot made yet";
    // The view's count carries the production state, not a number of items.
    EXPECT_EQ(view.count, KQC_PlayerUtility::kProductionFinished);
    KQ_ItemIDPack free;
    // A finished order still occupies the workshop, and the pack comes back with the id
    // 0xFFFFFFFF.
    EXPECT_FALSE(utility.GetFreeProductionContainer(free));
    EXPECT_EQ(free._itemID, 0xFFFFFFFFu);

    // An empty order text parses and names nothing.
    Workshop(u"", {});
    EXPECT_EQ(State(), KQC_PlayerUtility::kNoProduction);
    std::uint8_t present = 9;
    EXPECT_FALSE(utility.CheckProductionMaterials(kWorkshop, present));
    EXPECT_TRUE(utility.IsProductionContainerIdle(kWorkshop));
    ASSERT_TRUE(utility.GetFreeProductionContainer(free));
    EXPECT_EQ(free._itemID, kWorkshop);
}

TEST_F(PlayerProductionTest, MaterialChecksBySection) {
    // Section 1 asks for the product itself and section 2 for number x second amount of it.
    // Section 5 looks at the second material and wants no more than 70 % of its amount: 10 B give
    // 7, so 7 passes and 8 does not. The field evaluated is the expected return value, present the
    // expected output.
    struct Case {
        const char* name;
        std::u16string order;
        std::vector<std::tuple<std::uint64_t, std::uint32_t, std::int64_t>> stacks;
        bool evaluated;
        std::uint8_t present;
    } const cases[] = {
        {"1: the product is there", Order(1, kIngot, 0, 1), {{4000, kIngot, 1}}, true, 1},
        {"1: it is not", Order(1, kIngot, 0, 1), {{4000, kOreA, 1}}, true, 0},
        {"2: number x second amount", Order(2, kIngot, 0, 3), {{4000, kIngot, 6}}, true, 1},
        {"2: one short", Order(2, kIngot, 0, 3), {{4000, kIngot, 5}}, true, 0},
        {"2: no second list", Order(2, kAlloy, 0, 3), {{4000, kAlloy, 6}}, false, 9},
        {"5: exactly 70 %", Order(5, kIngot, 0, 1), {{4000, kOreB, 7}}, true, 1},
        {"5: more than 70 %", Order(5, kIngot, 0, 1), {{4000, kOreB, 8}}, true, 0},
        {"5: one material", Order(5, kAlloy, 0, 1), {{4000, kOreB, 7}}, false, 9},
        {"7: no such section", Order(7, kIngot, 0, 1), {}, false, 9},
    };
    for (const Case& c : cases) {
        Workshop(c.order, c.stacks);
        // Starts at a value that is neither 0 nor 1; the cases expecting 9 prove that the output
        // is left alone when nothing could be evaluated.
        std::uint8_t present = 9;
        EXPECT_EQ(utility.CheckProductionMaterials(kWorkshop, present), c.evaluated) << c.name;
        EXPECT_EQ(present, c.present) << c.name;
    }
}

TEST_F(PlayerProductionTest, StacksChosenForTheMaterials) {
    // For 5 of Ore A, the stack of 3 is too small and 6 is the first to suffice; 20 is the
    // largest, so a need of 21 finds nothing.
    Workshop(u"",
             {{4000, kOreA, 3}, {4001, kOreA, 6}, {4002, kOreA, 20}, {4003, kOreC, 4}, {4004, kOreB, 30}});
    MaterialList list;
    ASSERT_TRUE(utility.SelectMaterialStack(kWorkshop, kOreA, 5, list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].itemId, 4001u) << "the first stack large enough, not the largest";
    EXPECT_EQ(list[0].name, u"Ore A");
    EXPECT_EQ(list[0].shortFlag, 1);
    EXPECT_FALSE(utility.SelectMaterialStack(kWorkshop, kOreA, 21, list));

    std::vector<MaterialList> lists;
    // An alloy needs 4 of sub-type 3: stack 4000 with 3 is too small, 4003 with exactly 4 fits,
    // and 4004 has sub-type 4.
    ASSERT_TRUE(utility.CollectProductionMaterials(kWorkshop, kAlloy, lists, 1));
    ASSERT_EQ(lists.size(), 1u);
    std::vector<std::uint64_t> ids;
    for (const MaterialSelection& selection : lists[0]) ids.push_back(selection.itemId);
    EXPECT_EQ(ids, (std::vector<std::uint64_t>{4001, 4001, 4002, 4002, 4003, 4003}))
        << "once per matching value";

    lists.clear();
    // One list comes back per material, here for A and for B.
    ASSERT_TRUE(utility.CollectProductionMaterials(kWorkshop, kIngot, lists, 1));
    EXPECT_EQ(lists.size(), 2u);
    lists.clear();
    EXPECT_FALSE(utility.CollectProductionMaterials(kWorkshop, kIngot, lists, 9)) << "an improvement";
    EXPECT_TRUE(lists.empty());
}

TEST_F(PlayerProductionTest, TheSmallestStackSetsHowManyCanBeMade) {
    MaterialSelection ten;
    ten.count = 10;
    MaterialSelection twentyFive;
    twentyFive.count = 25;
    // Element i belongs to material i of the recipe. A plate takes 5 of each, so 10 allow 2
    // plates, 25 allow 5, and the smaller number wins.
    std::vector<MaterialList> lists{{ten}, {twentyFive}};
    std::int32_t count = -1;
    ASSERT_TRUE(utility.GetMaxProductionCount(kPlate, lists, count));
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(utility.GetMaxProductionCount(kAlloy, lists, count)) << "one material, two lists";
    // The first material has amount 0 and sets no limit, which leaves 25 / 5 = 5.
    ASSERT_TRUE(utility.GetMaxProductionCount(kFree, lists, count)) << "a material needing nothing";
    EXPECT_EQ(count, 5);

    // Three plates need 15 of each: 10 fall short, 25 do not.
    ASSERT_TRUE(utility.MarkShortMaterials(kPlate, 3, lists));
    EXPECT_EQ(lists[0][0].shortFlag, 1);
    EXPECT_EQ(lists[1][0].shortFlag, 0);
    EXPECT_EQ(lists[1][0].needed, 15u);
    // The need of a huge number of products is not cut to 32 bits.
    lists[1][0].count = 0x1'0000'0000ull;
    // 0x40000000 x 5 is 0x140000000, more than the 0x100000000 in stock. Cut to 32 bits the need
    // would be 0x40000000 and the stack would pass as large enough.
    ASSERT_TRUE(utility.MarkShortMaterials(kPlate, 0x4000'0000u, lists));
    EXPECT_EQ(lists[1][0].shortFlag, 1);
}

TEST_F(PlayerProductionTest, AFactoryListsItsProductsForTheNation) {
    std::vector<ProductionGroup> groups;
    ASSERT_TRUE(utility.BuildFactoryProductListForNation(9, groups));
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].groupName, u"Ores");
    ASSERT_EQ(groups[0].entries.size(), 2u)
        << "a template without a row is left out; groups of one value merge";
    EXPECT_EQ(groups[0].entries[0].templateId, static_cast<std::int32_t>(kIngot));
    EXPECT_EQ(groups[0].entries[0].value, 0) << "skill (0, 2) is below 50";
    EXPECT_EQ(groups[0].entries[1].templateId, static_cast<std::int32_t>(kPlate));
    EXPECT_EQ(groups[0].entries[1].value, 1) << "a negative skill group imposes nothing";
    EXPECT_EQ(groups[1].entries[0].value, 1);

    utility.Skills().types[0].values[2] = 50;
    // The list is built anew: the same vector goes in, and its first group shows the new skill
    // result. Exactly 50 is enough.
    ASSERT_TRUE(utility.BuildFactoryProductListForNation(9, groups));
    EXPECT_EQ(groups[0].entries[0].value, 1);

    // Nation 3 has no list in this factory, and 8 is not a loaded facility.
    EXPECT_FALSE(utility.BuildFactoryProductList(9, 3, groups));
    EXPECT_FALSE(utility.BuildFactoryProductList(8, 0, groups));
}

TEST_F(PlayerProductionTest, VehicleProductions) {
    EXPECT_FALSE(utility.MeetsVehicleProductionSkills(kTank));
    utility.Skills().types[0].values[3] = 10;
    EXPECT_TRUE(utility.MeetsVehicleProductionSkills(kTank));
    EXPECT_FALSE(utility.MeetsVehicleProductionSkills(kIngot)) << "not a vehicle production";

    VehicleProductionMaterialInfo info;
    // The answer is about the second material: 70 % of 15 is 10.5, cut down to 10.
    ASSERT_TRUE(utility.GetVehicleProductionMaterialInfo(kTank, info));
    EXPECT_EQ(info.amount, 10);
    EXPECT_EQ(info.templateId, kOreB);
    EXPECT_EQ(info.name, u"Ore B");
}

}  // namespace
