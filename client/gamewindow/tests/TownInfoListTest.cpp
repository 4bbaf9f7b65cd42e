/*
 * Checks how the town and facility lists are parsed from in-memory text files and looked up
 * afterwards. A load answers 1 or 0 and fills a list held by the TownInfoList singleton, which the
 * tests then query by id, by position or by town. Since that instance is shared, the fixture
 * deletes it after each test so that entries cannot leak into the next one.
 */
#include "client/gamewindow/TownInfoList.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "tests/support/MemoryFiles.h"

namespace {

constexpr char kTownFile[] = "resource/DATA/DAT_0010/towninfo.lst";

class TownInfoListTest : public testing::Test {
  protected:
    // The destructor body runs before the members are destroyed, so the singleton goes while the
    // memory files still exist.
    ~TownInfoListTest() override { TownInfoList::DeleteInstance(); }

    testsupport::ScopedMemoryFiles memory;
    TownInfoList& list = TownInfoList::GetInstance();
};

TEST_F(TownInfoListTest, TownLinesGiveIdNameNationAndAFlatPosition) {
    // Written by hand: CR LF line ends, a quoted name with a comma, a short line, a repeated id, extra
    // fields.
    memory.files.AddFile(kTownFile, std::string_view("1,Harbour,0,10.5,-20\r\n"
                                                     "2,\"Fort, North\",1,3,4,extra\r\n"
                                                     "3,Short,2,5\r\n"
                                                     "1,Again,2,0,0\r\n"
                                                     "x,NoNumber,y,1e300,w\n"));
    ASSERT_EQ(list.LoadTowns(), 1);
    TownInfoEntryList& towns = list.Towns();
    // Five lines leave three entries: the 4-field line and the second line with id 1 are dropped,
    // while the line with the unreadable id stays.
    ASSERT_EQ(towns.Count(), 3u);

    TownInfoEntry town;
    ASSERT_EQ(towns.FindById(1, town), 1);
    EXPECT_EQ(town.name.str(), u"Harbour") << "the first line of an id wins";
    EXPECT_EQ(town.nation, 0);
    EXPECT_FLOAT_EQ(town.position.x, 10.5f);
    EXPECT_FLOAT_EQ(town.position.y, -20.0f);
    EXPECT_FLOAT_EQ(town.position.z, 0.0f);

    ASSERT_EQ(towns.GetAt(1, town), 1);
    EXPECT_EQ(town.id, 2);
    EXPECT_EQ(town.name.str(), u"Fort, North") << "a quoted comma stays in its field";

    // Positions count the kept entries, not the file's lines: index 2 is the fifth line, and index
    // 3 is already past the end.
    ASSERT_EQ(towns.GetAt(2, town), 1);
    EXPECT_EQ(town.id, 0) << "a field that is no number reads 0";
    EXPECT_EQ(town.name.str(), u"NoNumber");
    EXPECT_EQ(town.position.x, FLT_MAX) << "a number beyond the float range gives its end";
    EXPECT_EQ(towns.FindById(3, town), 0) << "a line of 4 fields is skipped";
    EXPECT_EQ(towns.GetAt(3, town), 0);
}

TEST_F(TownInfoListTest, FacilitiesAreKeyedByTownAndIndexAndTownFiveReadsItsOwnFile) {
    // The town number is padded to two digits in the file name, so town 5 reads
    // facilityinfo05.lst.
    memory.files.AddFile("resource/DATA/DAT_0010/facilityinfo05.lst",
                         std::string_view("5,Dock,0,100,1.5,2.5,3.5\n"
                                          "5,Dock again,0,101,0,0,0\n"
                                          "6,Other town,0,102,0,0,0\n"
                                          "5,Six fields,1,103,0,0\n"
                                          "5,\"Bank, main\",2,104,7,8,9\n"));
    ASSERT_EQ(list.LoadFacilities(5), 1);
    FacilityInfoEntryList& facilities = list.Facilities();

    FacilityInfoEntry facility;
    // Two lines share town 5 and index 0; the first, Dock with facility 100, is the one kept.
    ASSERT_EQ(facilities.Find(5, 0, facility), 1);
    EXPECT_EQ(facility.name.str(), u"Dock");
    EXPECT_EQ(facility.facilityId, 100);
    EXPECT_FLOAT_EQ(facility.GetPosition().z, 3.5f);
    EXPECT_EQ(facilities.Find(6, 0, facility), 1) << "the same index under another town is its own entry";
    EXPECT_EQ(facilities.Find(5, 1, facility), 0) << "a 6-field line is skipped";

    // Starts with three blank entries to show that Collect replaces the vector's content instead
    // of appending: two entries remain, with indexes 0 and 2.
    std::vector<FacilityInfoEntry> town5(3);
    facilities.Collect(5, town5);
    ASSERT_EQ(town5.size(), 2u);
    EXPECT_EQ(town5[1].name.str(), u"Bank, main");
    EXPECT_EQ(town5[1].facilityIndex, 2);
}

TEST_F(TownInfoListTest, AMissingFileAnswers0AndLeavesTheListEmpty) {
    memory.files.AddFile(kTownFile, std::string_view("1,Harbour,0,1,2\n"));
    ASSERT_EQ(list.LoadTowns(), 1);
    memory.files.AddFile("resource/DATA/DAT_0010/facilityinfo01.lst", std::string_view("1,Dock,0,1,0,0,0\n"));
    // Fills the list with a facility of town 1 first; otherwise the empty result after the failed
    // load of town 2 would prove nothing.
    ASSERT_EQ(list.LoadFacilities(1), 1);

    EXPECT_EQ(list.LoadFacilities(2), 0);
    std::vector<FacilityInfoEntry> none;
    list.Facilities().Collect(1, none);
    EXPECT_TRUE(none.empty()) << "the list is emptied before the file is tried";
}

}  // namespace
