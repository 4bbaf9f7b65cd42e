/*
 * Checks the parser that turns comma-separated destination files into a list, and the list's own
 * bookkeeping. A parse skips the first line, drops rows that lack fields or hold unusable
 * coordinates, and appends the rest to whatever the list already has. The list keeps each record's
 * index equal to its position through appending, removing and copying, and carries separate loaded
 * and modified flags. Files live in an in-memory file system that the fixture installs in the
 * global state for the length of a test.
 */
#include "client/sheetwindows/DestinationList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "tests/support/DestinationListFiles.h"

namespace {

// Asked for with a leading ./ while the tests add the file without it, so the lookup has to treat
// both as one path.
constexpr char16_t kAutopilotEarth[] = u"./resource/DATA/DAT_0002/AUTOPILOT_EARTH.LST";

// The globals are copied into saved_ before both pointers are redirected to members of the
// fixture, and restored in the destructor before those members are destroyed.
class DestinationListTest : public ::testing::Test {
  protected:
    DestinationListTest() : saved_(*QN::g_pGlobal) {
        QN::g_pGlobal->pFileSystem = &files;
        QN::g_pGlobal->pFile = &factory;
    }
    ~DestinationListTest() override { *QN::g_pGlobal = saved_; }

    static std::vector<std::u16string> Names(const DestinationList& list) {
        std::vector<std::u16string> names;
        for (std::int32_t i = 0; i < list.GetCount(); ++i) names.push_back(list.GetAt(i)->name);
        return names;
    }
    // The rule the list must keep after any change: a record's index is its position, counted from
    // 0.
    static void ExpectIndexesArePositions(const DestinationList& list) {
        for (std::int32_t i = 0; i < list.GetCount(); ++i) EXPECT_EQ(list.GetAt(i)->index, i);
    }

    QnMemoryFileSystem files;
    CQnFile factory{files};

  private:
    tagQN_GLOBAL saved_;
};

TEST_F(DestinationListTest, AHeaderOnlyFileIsAnEmptyListAndAMissingOneIsMarkedLoaded) {
    files.AddFile("resource/DATA/DAT_0002/AUTOPILOT_EARTH.LST", std::string("kind,name,x,y,z,faction\r\n"));
    DestinationList list;
    EXPECT_TRUE(ParseDestinationList(list, kAutopilotEarth));
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_TRUE(list.IsLoaded());

    DestinationList missing;
    // The result tells a missing file from an empty one, but the loaded flag is set in both cases,
    // so it means that loading was tried, not that it succeeded.
    EXPECT_FALSE(ParseDestinationList(missing, u"./resource/DATA/DAT_0002/RESCUE_SPACE.LST"));
    EXPECT_EQ(missing.GetCount(), 0);
    EXPECT_TRUE(missing.IsLoaded()) << "not looked for again";
    missing.Clear();
    EXPECT_FALSE(missing.IsLoaded()) << "until the list is cleared";
}

TEST_F(DestinationListTest, AHandWrittenFileGivesItsRowsAndSkipsShortEmptyAndCommentLines) {
    // A quoted name holding a comma; blanks before numbers; a line of five fields; an empty line; a
    // comment; a kind in hexadecimal with a faction in octal; a name in the system's code page ("月" is
    // 0x8C 0x8E) whose blank before the quote is kept; a seventh field.
    const std::string bytes =
        "kind,name,x,y,z,faction\r\n"
        "1,\"a,b\", 10.5, 0, -3.25, 2\r\n"
        "1,Short,1,2,3\r\n"
        "\r\n"
        "//2,Comment,1,2,3,0\r\n"
        "0x2,Hex,1,2,3,010\r\n"
        "1, \"\x8C\x8E\",7,8,9,0,extra\n"
        ",NoKind,x,,4,1";
    files.AddFile("resource/DATA/DAT_0002/AUTOPILOT_EARTH.LST", bytes);
    DestinationList list;
    ASSERT_TRUE(ParseDestinationList(list, kAutopilotEarth));
    // Four of the seven lines after the header survive. The quoted comma does not split a field,
    // and the seventh field of the third row kept is ignored.
    ASSERT_EQ(Names(list), (std::vector<std::u16string>{u"a,b", u"Hex", u" 月", u"NoKind"}));
    ExpectIndexesArePositions(list);
    const DestinationRecord& first = *list.GetAt(0);
    EXPECT_EQ(first.areaKind, 1);
    EXPECT_EQ(first.position, (tagQN_3DVECTOR{10.5f, 0.0f, -3.25f}));
    EXPECT_EQ(first.faction, 2) << "the line end after the number is ignored";
    EXPECT_EQ(list.GetAt(1)->areaKind, 2) << "0x2";
    EXPECT_EQ(list.GetAt(1)->faction, 8) << "010 is octal";
    EXPECT_EQ(list.GetAt(2)->position, (tagQN_3DVECTOR{7.0f, 8.0f, 9.0f}));
    const DestinationRecord& blank = *list.GetAt(3);
    EXPECT_EQ(blank.areaKind, 0) << "an empty field is 0";
    // The x field holds a letter and the y field nothing; both read as 0 and the row stays, so
    // text that is no number does not drop a row.
    EXPECT_EQ(blank.position, (tagQN_3DVECTOR{0.0f, 0.0f, 4.0f}));
    EXPECT_EQ(blank.faction, 1) << "the last line needs no line end";
}

// A row whose coordinate is not a finite float would send the autopilot to a NaN target and the transport
// to a saturated one: it is skipped and takes no index.
TEST_F(DestinationListTest, ARowWithACoordinateThatIsNotAFiniteFloatIsSkipped) {
    // 1e39 and -0x1p200 fit a double but exceed a float's largest value of about 3.4e38, so the
    // range that counts is the float's.
    const std::string bytes =
        "kind,name,x,y,z,faction\r\n"
        "1,First,1,2,3,0\r\n"
        "1,NotANumber,nan,0,0,0\r\n"
        "1,Infinite,1,inf,2,0\r\n"
        "2,MinusInfinite,1,2,-INFINITY,1\r\n"
        "1,TooLarge,1e39,0,0,0\r\n"
        "1,TooSmall,0,-0x1p200,0,0\r\n"
        "1,Largest,3.4e38,-3.4e38,0,2\r\n";
    files.AddFile("resource/DATA/DAT_0002/AUTOPILOT_EARTH.LST", bytes);
    DestinationList list;
    ASSERT_TRUE(ParseDestinationList(list, kAutopilotEarth));
    ASSERT_EQ(Names(list), (std::vector<std::u16string>{u"First", u"Largest"}));
    ExpectIndexesArePositions(list);
    EXPECT_EQ(list.GetAt(1)->position, (tagQN_3DVECTOR{3.4e38f, -3.4e38f, 0.0f})) << "finite floats stay";
}

TEST_F(DestinationListTest, TheFileNameIsFoundWhateverTheCaseOfItsFolders) {
    // The first line is skipped whatever it says, so a plain word will do as a header here.
    files.AddFile("RESOURCE/data/dat_0002/transport_space.lst", std::string("header\n2,Dock,1,2,3,1\n"));
    DestinationList list;
    ASSERT_TRUE(ParseDestinationList(list, u"./resource/DATA/DAT_0002/TRANSPORT_SPACE.LST"));
    EXPECT_EQ(Names(list), std::vector<std::u16string>{u"Dock"});
}

TEST_F(DestinationListTest, ALineLongerThanTheReadIsReadOnAsTheNextLine) {
    // 1023 bytes are read at a time: the rest of the long line is a line of its own.
    const std::string longName(1100, 'n');
    // The first piece is the 1, its comma and 1021 letters, which is two fields; the second is the
    // other 79 letters and four numbers, which is five. The normal row after them shows that
    // reading falls back into step.
    files.AddFile("resource/DATA/DAT_0002/AUTOPILOT_EARTH.LST",
                  "header\n1," + longName + ",1,2,3,0\n" + "1,Next,4,5,6,0\n");
    DestinationList list;
    ASSERT_TRUE(ParseDestinationList(list, kAutopilotEarth));
    EXPECT_EQ(Names(list), std::vector<std::u16string>{u"Next"}) << "neither piece has six fields";
}

TEST_F(DestinationListTest, OurWritersFileReadsBackAndASecondFileContinuesTheIndexes) {
    // The names cover a comma inside a name and characters beyond ASCII. The fractions are exact
    // in binary, so the positions survive the way through text and can be compared for equality.
    const std::vector<DestinationRecord> first = {{1, u"Port", {10.5f, 0.0f, -3.25f}, 0},
                                                  {1, u"Mine, north", {1, 2, 3}, 1},
                                                  {2, u"月の港", {-0.5f, 4, 5}, 2},
                                                  {1, u"Camp", {6, 7, 8}, 1}};
    files.AddFile("resource/DATA/DAT_0002/TELEPORT_EARTH.LST", testsupport::WriteDestinationListFile(first));
    files.AddFile("ex_kqcoordinate.tll", testsupport::WriteDestinationListFile({{1, u"Mark", {9, 9, 9}, 0}}));
    DestinationList list;
    ASSERT_TRUE(ParseDestinationList(list, u"./resource/DATA/DAT_0002/TELEPORT_EARTH.LST"));
    ASSERT_EQ(list.GetCount(), 4);
    for (std::int32_t i = 0; i < 4; ++i) {
        const DestinationRecord& read = *list.GetAt(i);
        const DestinationRecord& written = first[static_cast<std::size_t>(i)];
        EXPECT_EQ(read.areaKind, written.areaKind);
        EXPECT_EQ(read.name, written.name);
        EXPECT_EQ(read.position, written.position);
        EXPECT_EQ(read.faction, written.faction);
    }
    // The same list is parsed into again without a Clear: the four records stay at 0 to 3 and the
    // new one becomes 4.
    ASSERT_TRUE(ParseDestinationList(list, u"./ex_kqcoordinate.tll"));
    ASSERT_EQ(list.GetCount(), 5);
    EXPECT_EQ(list.GetAt(4)->name, u"Mark");
    EXPECT_EQ(list.GetAt(4)->index, 4) << "the records already there stay";
}

TEST_F(DestinationListTest, RemovingRenumbersTheRestAndCopyingKeepsTheFlags) {
    DestinationList list;
    // The 77 is an index given on purpose; Append has to overwrite it with the record's position.
    for (const char16_t* name : {u"A", u"B", u"C"}) list.Append({1, name, {}, 0, 77});
    ExpectIndexesArePositions(list);
    // 3 is one past the last record and -1 lies before the first. Both are ignored, and neither
    // they nor the appends set the modified flag.
    list.RemoveAt(3);
    list.RemoveAt(-1);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_FALSE(list.IsModified()) << "outside the list nothing is removed";
    list.RemoveAt(1);
    EXPECT_EQ(Names(list), (std::vector<std::u16string>{u"A", u"C"}));
    EXPECT_EQ(list.GetAt(1)->index, 1);
    EXPECT_TRUE(list.IsModified());
    EXPECT_EQ(list.GetAt(2), nullptr);

    list.SetLoaded(true);
    DestinationList copy;
    // The target starts with a record of its own, which shows that CopyFrom appends and numbers
    // the copies on from there.
    copy.Append({2, u"Old", {}, 0});
    copy.CopyFrom(list);
    EXPECT_EQ(Names(copy), (std::vector<std::u16string>{u"Old", u"A", u"C"}));
    ExpectIndexesArePositions(copy);
    // Nothing was loaded into or removed from the copy itself, so both flags can only come from
    // the source list.
    EXPECT_TRUE(copy.IsLoaded());
    EXPECT_TRUE(copy.IsModified());
}

}  // namespace
