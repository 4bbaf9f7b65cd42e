#include "client/sheetwindows/ShuttleRoutes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"

namespace {

class ShuttleRoutesTest : public ::testing::Test {
  protected:
    ShuttleRoutesTest() : saved_(*QN::g_pGlobal) {
        QN::g_pGlobal->pFileSystem = &files;
        QN::g_pGlobal->pFile = &factory;
    }
    ~ShuttleRoutesTest() override { *QN::g_pGlobal = saved_; }

    static std::vector<std::u16string> Names(const ShuttleRouteList& list) {
        std::vector<std::u16string> names;
        for (const ShuttleRoute& route : list.Routes()) names.push_back(route.name);
        return names;
    }

    QnMemoryFileSystem files;
    CQnFile factory{files};

  private:
    tagQN_GLOBAL saved_;
};

TEST_F(ShuttleRoutesTest, AHandWrittenFileKeepsTheRoutesFromTheTown) {
    // "Moon Gate,12,40" ended by CR LF; a name in the system's code page ("月" is 0x8C 0x8E); a line for
    // another town; a line without its destination; one with a field more.
    const std::string bytes =
        "Moon Gate,12,40\r\n"
        "\x8C\x8E,12,41\n"
        "Far Port,13,42\n"
        "Short,12\n"
        "Long,12,43,9\n";
    files.AddFile("RESOURCE/DATA/DAT_0002/LAUNCH_TS.LST", bytes);
    ShuttleRouteList list;
    ASSERT_TRUE(LoadLaunchRoutes(12, 1, list));
    ASSERT_EQ(list.Routes().size(), 4u);
    EXPECT_EQ(Names(list), (std::vector<std::u16string>{u"Moon Gate", u"月", u"Short", u"Long"}));
    const ShuttleRoute& first = list.Routes()[0];
    EXPECT_EQ(first.departureTown, 12);
    EXPECT_EQ(first.destination, 40);
    EXPECT_EQ(list.Routes()[2].destination, -1) << "no third field";
    EXPECT_EQ(list.Routes()[3].destination, 43);
    for (std::int32_t i = 0; i < 4; ++i) EXPECT_EQ(list.Routes()[i].index, i);
    ShuttleRoute found;
    ASSERT_TRUE(list.FindByIndex(1, found));
    EXPECT_EQ(found.destination, 41);
    EXPECT_FALSE(list.FindByIndex(4, found));
    EXPECT_EQ(found.index, -1) << "a missing index leaves no route behind";
    EXPECT_EQ(found.name, u"");
    EXPECT_EQ(found.destination, -1);

    ASSERT_TRUE(LoadLaunchRoutes(13, 1, list));
    EXPECT_EQ(Names(list), std::vector<std::u16string>{u"Far Port"}) << "read afresh for town 13";
}

TEST_F(ShuttleRoutesTest, TheNationChoosesTheFileAndOtherNationsReadNothing) {
    files.AddFile("RESOURCE/DATA/DAT_0002/LAUNCH_VORN.LST", std::string("Vorn Launch,3,1\n"));
    files.AddFile("RESOURCE/DATA/DAT_0002/REENTRY_TS.LST", std::string("Ts Return,3,2\n"));
    files.AddFile("RESOURCE/DATA/DAT_0002/REENTRY_VORN.LST", std::string("Vorn Return,3,3\n"));
    ShuttleRouteList list;
    list.Append({});
    EXPECT_FALSE(LoadLaunchRoutes(3, 1, list)) << "no TS launch file";
    EXPECT_TRUE(list.Routes().empty());
    EXPECT_TRUE(LoadLaunchRoutes(3, 2, list));
    EXPECT_EQ(Names(list), std::vector<std::u16string>{u"Vorn Launch"});
    EXPECT_TRUE(LoadReentryRoutes(3, 1, list));
    EXPECT_EQ(Names(list), std::vector<std::u16string>{u"Ts Return"});
    EXPECT_TRUE(LoadReentryRoutes(3, 2, list));
    EXPECT_EQ(Names(list), std::vector<std::u16string>{u"Vorn Return"});
    for (std::int32_t nation : {0, 3}) {
        EXPECT_FALSE(LoadReentryRoutes(3, nation, list)) << nation;
        EXPECT_TRUE(list.Routes().empty());
    }
}

TEST_F(ShuttleRoutesTest, ALineLongerThanTheReadIsTwoLinesAndACrBeforeTheEndStays) {
    // 259 bytes are read at a time: the rest of a long line is read as a line of its own.
    const std::string longName(257, 'a');
    files.AddFile("RESOURCE/DATA/DAT_0002/LAUNCH_TS.LST", longName + ",5,6\n,5,7\r\r\n");
    ShuttleRouteList list;
    ASSERT_TRUE(LoadLaunchRoutes(5, 1, list));
    // The first piece ends "...a,5": town 5 without a destination; the rest ",6" leaves from town 6.
    ASSERT_EQ(list.Routes().size(), 2u);
    EXPECT_EQ(list.Routes()[0].name, std::u16string(257, u'a'));
    EXPECT_EQ(list.Routes()[0].destination, -1);
    EXPECT_EQ(list.Routes()[1].name, u"");
    EXPECT_EQ(list.Routes()[1].destination, 7)
        << "the CR before the last one stays, which the number ignores";
}

TEST_F(ShuttleRoutesTest, ACrLfLineIsCutAtItsLastLineEndAndFoundWhateverTheFoldersCase) {
    // The name, 12 and 40 ended by CR LF: the cut at the LF leaves the CR, which the number ignores. The
    // file stands in folders of another case than the name the client asks for.
    files.AddFile("resource/data/dat_0002/reentry_vorn.lst", std::string("Name,12,40\r\n"));
    ShuttleRouteList list;
    ASSERT_TRUE(LoadReentryRoutes(12, 2, list));
    ASSERT_EQ(list.Routes().size(), 1u);
    EXPECT_EQ(list.Routes()[0].name, u"Name");
    EXPECT_EQ(list.Routes()[0].departureTown, 12);
    EXPECT_EQ(list.Routes()[0].destination, 40);
    ASSERT_TRUE(LoadReentryRoutes(13, 2, list));
    EXPECT_TRUE(list.Routes().empty()) << "town 13 keeps nothing";

    // A line whose CR is its 259th byte: the first read ends at the CR, which is cut; the LF alone
    // follows and leaves from no town.
    const std::string name(259 - 6, 'b');
    files.AddFile("resource/data/dat_0002/reentry_vorn.lst", name + ",12,4\r\n");
    ASSERT_TRUE(LoadReentryRoutes(12, 2, list));
    ASSERT_EQ(list.Routes().size(), 1u);
    EXPECT_EQ(list.Routes()[0].destination, 4);
}

}  // namespace
