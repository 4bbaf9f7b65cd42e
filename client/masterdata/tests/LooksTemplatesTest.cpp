#include "client/masterdata/records/LooksTemplates.h"

#include <gtest/gtest.h>

namespace {

TEST(TemplateColorInfo, ColourIndexesWithoutAColour) {
    TemplateColorInfo row;
    row.colours.resize(3);
    row.colours[0].id = 5;
    row.colours[0].name = u"Red";
    row.colours[1].id = TemplateColorInfo::kNoColour;
    row.colours[1].name = u"unused";
    row.colours[2].id = 0;
    struct Case {
        std::size_t index;
        std::uint32_t value;
    };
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
