/*
 * Checks the edges of texts that the windows share: map coordinates, names of container kinds and
 * the journal line for a moved item. Where there is nothing to say, the functions report 0 or
 * false and leave the caller's text as it was, or write no line at all. They read global state, so
 * the fixture sets a ground area and clears the message log beforehand, and clears both again
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/core/GameWindowIds.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/gamewindow/MessageLog.h"
#include "client/gamewindow/tests/GameWindowFixture.h"
#include "client/masterdata/records/ItemTemplate.h"
#include "client/sheetwindows/ItemMovedJournal.h"
#include "client/sheetwindows/MapCoordinateTexts.h"
#include "tests/support/SampleTableFiles.h"
#include "tests/support/Text.h"

namespace {

// The coordinate texts in a ground area, from the world origin in kilometres.
class SharedTextsTest : public gamewindowtest::GameWindowTest {
  protected:
    SharedTextsTest() {
        GetGameState()->areaNumber = 1;
        GetMessageLog().Clear();
    }
    ~SharedTextsTest() override {
        GetMessageLog().Clear();
        DestroyGameState();
    }
};

TEST_F(SharedTextsTest, LongitudeAndLatitudeCountFromTheOriginAt120KilometresADegree) {
    struct Case {
        std::int32_t originX;
        std::int32_t originY;
        const char16_t* longitude;
        const char16_t* latitude;
    };
    // At 120 km a degree, 21600 is 180 degrees, the last value counted as east. 21601 gives
    // 180.0083 and is shown as 360 less that, 179.9917 west. Latitude starts at 90 north for 0 and
    // falls with y: -10800 gives 0, -21600 gives 90 south. In the last row -120 reads as
    // 4294967176 km, or 35791393.1333 degrees, and 360 less that is the negative text.
    const Case cases[] = {
        {21600, 0, u"E 180.0000", u"N 90.0000"},
        {21601, -10800, u"W 179.9917", u"N 0.0000"},
        {0, -21600, u"E 0.0000", u"S 90.0000"},
        // A negative origin is read as an unsigned number of kilometres, as the server's maps count it.
        {-120, -21600, u"W -35791033.1333", u"S 90.0000"},
    };
    for (const Case& c : cases) {
        GetGameState()->worldOrigin.x = c.originX;
        GetGameState()->worldOrigin.y = c.originY;
        tagQN_STRING longitude, latitude;
        EXPECT_EQ(FormatLongitude({0.0f, 0.0f, 0.0f}, longitude), 1);
        EXPECT_EQ(FormatLatitude({0.0f, 0.0f, 0.0f}, latitude), 1);
        EXPECT_EQ(longitude.str(), c.longitude) << c.originX;
        EXPECT_EQ(latitude.str(), c.latitude) << c.originY;
    }
}

TEST_F(SharedTextsTest, OutsideAGroundAreaTheTextsAreLeftAlone) {
    GetGameState()->areaNumber = GameState::kFirstSpaceArea;
    tagQN_STRING text(u"kept");
    EXPECT_EQ(FormatLongitude({}, text), 0);
    EXPECT_EQ(FormatLatitude({}, text), 0);
    EXPECT_EQ(text.str(), u"kept");
}

TEST_F(SharedTextsTest, AKindWithoutANameLeavesTheTextAndMovesNoJournalLine) {
    // The kinds just outside the named ones: 10 below still has a name.
    for (std::int32_t kind : {-1, 11}) {
        std::u16string name = u"kept";
        EXPECT_FALSE(GetContainerKindName(kind, name)) << kind;
        EXPECT_EQ(name, u"kept");
    }
    std::u16string name;
    EXPECT_TRUE(GetContainerKindName(10, name));

    testsupport::AddGameWindow(std::make_unique<GameWindow>(window_id::kJournal));
    std::vector<ItemTemplate> goods(1);
    goods[0].displayName = u"Plate";
    // A template id is the kind times 10000 plus the row, so the single row of kind 53 is 530000
    // and 530001 has none.
    ASSERT_TRUE(LoadKindRows(Session().Registry(), goods, 53));
    // First the kind lacks a name, then the template is missing; each alone is enough to keep the
    // line out. The last call has both and adds the one entry.
    PostItemMovedJournal(0, 11, 530000);
    PostItemMovedJournal(0, 2, 530001);  // no such template
    EXPECT_TRUE(GetMessageLog().Entries().empty());
    PostItemMovedJournal(0, 2, 530000);
    EXPECT_EQ(GetMessageLog().Entries().size(), 1u);
}

}  // namespace
