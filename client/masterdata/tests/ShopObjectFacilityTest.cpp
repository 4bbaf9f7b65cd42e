/*
 * Loads a small town and its shop objects into a TemplateRegistry, then checks that an object's
 * template id leads through its shop row to the facility at that entry of the town's list. The
 * facility pointer and its kind are checked side by side, so a miss must show as null and as -1
 * together.
 */
#include "client/masterdata/ShopObjectFacility.h"

#include <gtest/gtest.h>

#include <vector>

#include "client/masterdata/TemplateFileWriter.h"
#include "client/masterdata/records/FacilityTemplates.h"
#include "client/masterdata/records/TownTemplates.h"

namespace {

// Town 4 lists a bank (type 0) and a camp's repair dock (type 0x108: only the low byte is the kind).
// Machine 420001 runs the bank, camp 340001 the dock, camp 340002 names entry 5, which town 4 lacks.
TEST(ShopObjectFacility, AnObjectIsTheShopOfTheFacilityItsRowNames) {
    TemplateRegistry registry;
    std::vector<TownFacilityInfoTemplate> town(2);
    for (std::uint32_t i = 0; i < town.size(); ++i) {
        // Entries count from 0 in row order, while facilityId starts at 30, so a lookup that mixed
        // up the two would find nothing.
        town[i].townId = 4;
        town[i].facilityId = 30 + i;
    }
    town[0].facilityType = 0;
    town[1].facilityType = 0x108;
    serialbuffer townFile = WriteTemplateFile(town);
    ASSERT_TRUE(registry.ReadTownFacilityInfo(townFile));
    std::vector<ShopObjectTemplate> shops(3);
    const std::uint32_t objects[] = {420001, 340001, 340002};
    const std::uint32_t entries[] = {0, 1, 5};
    for (std::size_t i = 0; i < shops.size(); ++i) {
        shops[i].objectId = objects[i];
        shops[i].townId = 4;
        shops[i].facilityEntry = entries[i];
    }
    serialbuffer shopFile = WriteTemplateFile(shops);
    ASSERT_TRUE(registry.ReadShopObjectTemplate(shopFile));

    struct Case {
        const char* what;
        std::uint32_t templateId;
        const TownFacilityInfoTemplate* facility;
        // A miss is -1 because 0 is a real kind, the bank's; the dock's 0x108 gives 0x08, so 8.
        std::int32_t kind;
    };
    const Case cases[] = {
        {"the machine running the bank", 420001, registry.GetTownFacility(4, 0), 0},
        {"the camp running the dock", 340001, registry.GetTownFacility(4, 1), 8},
        {"a camp naming a missing entry", 340002, nullptr, -1},
        {"an object that is no shop", 420002, nullptr, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindShopObjectFacility(registry, c.templateId), c.facility) << c.what;
        EXPECT_EQ(ShopObjectFacilityKind(registry, c.templateId), c.kind) << c.what;
    }
    // The expected pointers come from the registry too, so without these checks null on both sides
    // would pass as a match.
    EXPECT_NE(cases[0].facility, nullptr);
    EXPECT_NE(cases[1].facility, nullptr);
}

}  // namespace
