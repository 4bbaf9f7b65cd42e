/*
 * Checks colour lookup by index in a colour row: an entry whose id is kNoColour and an index past
 * the list both count as no colour.
 */
#include "client/masterdata/records/LooksTemplates.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(TemplateColorInfo, ColourIndexesWithoutAColour) {
    std::vector<IdNameRecord> colours(3);
    colours[0].id = 5;
    colours[0].name = u"Red";
    colours[1].id = TemplateColorInfo::kNoColour;
    colours[1].name = u"unused";
    colours[2].id = 0;
    TemplateColorInfo row;
    row.colours = colours;
    struct Case {
        std::size_t index;
        std::uint32_t value;
    };
    // Id 0 at index 2 is a real colour, and the named entry at index 1 still yields none.
    const Case kCases[] = {
        {0, 5}, {1, TemplateColorInfo::kNoColour}, {2, 0}, {3, TemplateColorInfo::kNoColour}};
    for (const Case& c : kCases) {
        EXPECT_EQ(row.ColourValue(c.index), c.value) << c.index;
        EXPECT_EQ(row.Colour(c.index) != nullptr, c.value != TemplateColorInfo::kNoColour) << c.index;
    }
    EXPECT_EQ(row.Colour(0)->name, u"Red");
    EXPECT_EQ(TemplateColorInfo{}.ColourValue(0), TemplateColorInfo::kNoColour);
}

}  // namespace
