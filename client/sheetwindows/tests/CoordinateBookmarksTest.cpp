/*
 * Checks how coordinate bookmarks are read from and written to one file that holds the lists of
 * several players, and how the list window edits the own player's part of it. The file tests
 * compose exact bytes by hand, read them into lists keyed by player id, and compare saved files
 * byte for byte. Saving merges: the own list replaces its old entry and the other players' lists
 * are carried over from the existing file. The window tests run on the same format, with an
 * in-memory file system in place of the disk, and read the file back after an edit.
 */
#include "client/sheetwindows/CoordinateBookmarks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/player/PlayerObject.h"
#include "client/sheetwindows/CoordinateListWindow.h"
#include "client/sheetwindows/tests/TravelWindowFixture.h"
#include "client/ui/widgets/UiEditBox.h"
#include "client/ui/widgets/UiLabel.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "serial/serialbuffer.h"
#include "tests/support/Bytes.h"

namespace {

using testsupport::B;
using testsupport::BigEndian;
using testsupport::Bytes;
using testsupport::Concat;

// The pieces of the file written by hand: numbers big-endian, a count as 7-bit groups with the last
// marked by 0x80, wide text as little-endian units.
const Bytes kHeader5 = B({0x82, 'T', 'L', 0, 0, 0, 5});
// Stands where the next player id would be and closes the file; a file that stops without it is
// read as damaged.
const Bytes kEnd = B({0xFF, 0xFF, 0xFF, 0xFF});
// Single-precision bit patterns of 1.5, 2 and -0.5. All three are exact in binary, so the
// positions read back can be compared for equality.
constexpr std::uint32_t kOnePointFive = 0x3FC00000, kTwo = 0x40000000, kMinusHalf = 0xBF000000;

Bytes U32(std::uint32_t v) { return BigEndian(4, v); }
// The count is written as one group, so this helper is good for at most 127 units. For 月A it gives
// 0x82, then 08 67 for U+6708 and 41 00 for A.
Bytes Wide(const std::u16string& text) {
    Bytes bytes{static_cast<std::uint8_t>(0x80 | text.size())};
    for (char16_t unit : text) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
}
// A version-5 record: kind, z, y, x, name.
Bytes Record5(std::uint16_t kind, std::uint32_t z, std::uint32_t y, std::uint32_t x,
              const std::u16string& name) {
    return Concat({BigEndian(2, kind), U32(z), U32(y), U32(x), Wide(name)});
}

// The records are given without an index, since Append numbers them by their place in the list.
DestinationList ListOf(std::initializer_list<DestinationRecord> records) {
    DestinationList list;
    for (const DestinationRecord& record : records) list.Append(record);
    return list;
}

// Points the global file system and file factory at in-memory ones. saved_ copies the globals
// before the constructor body changes them, and the destructor puts them back while files and
// factory still exist, so no pointer to a destroyed member stays behind.
class CoordinateBookmarksTest : public ::testing::Test {
  protected:
    CoordinateBookmarksTest() : saved_(*QN::g_pGlobal) {
        QN::g_pGlobal->pFileSystem = &files;
        QN::g_pGlobal->pFile = &factory;
    }
    ~CoordinateBookmarksTest() override { *QN::g_pGlobal = saved_; }

    // Parses straight from a buffer, so the reader can be checked apart from file lookup, merging
    // and backups.
    bookmark_file::ReadResult ReadBytes(const Bytes& bytes, bookmark_file::Contents& contents) {
        serialbuffer buffer(bytes);
        return bookmark_file::Read(buffer, contents);
    }
    // A missing file gives empty bytes, so comparing with expected content fails instead of
    // reading an empty optional.
    Bytes FileBytes(const char* path) { return files.ReadFile(path).value_or(Bytes{}); }
    bool Save(std::uint32_t ownId, const DestinationList& own) {
        return bookmark_file::Save(bookmark_file::kPath, bookmark_file::kBackupPath, ownId, own);
    }

    // Declared before factory, which is constructed from it; members are built in the order of
    // declaration.
    QnMemoryFileSystem files;
    CQnFile factory{files};

  private:
    tagQN_GLOBAL saved_;
};

TEST_F(CoordinateBookmarksTest, AHandWrittenVersionFiveFileGivesEachPlayersList) {
    // Player 7: a space mark at (2, 1.5, -0.5) and a ground mark; player 12: none; player 7 again, which
    // is not taken.
    const Bytes file = Concat({kHeader5, U32(7), U32(2), Record5(2, kMinusHalf, kOnePointFive, kTwo, u"月A"),
                               Record5(1, 0, 0, 0, u""), U32(12), U32(0), U32(7), U32(0), kEnd});
    bookmark_file::Contents contents;
    ASSERT_EQ(ReadBytes(file, contents), bookmark_file::ReadResult::Whole);
    EXPECT_FALSE(contents.oldVersion);
    ASSERT_EQ(contents.lists.size(), 2u);
    const DestinationList& seven = contents.lists.at(7);
    // The second entry for player 7 has a count of 0, so if it replaced the first the count here
    // would be 0 instead of 2.
    ASSERT_EQ(seven.GetCount(), 2) << "a key that comes again keeps its first list";
    const DestinationRecord& mark = *seven.GetAt(0);
    EXPECT_EQ(mark.areaKind, 2);
    // The record stores z first: -0.5, 1.5, 2 in the file become x = 2, y = 1.5, z = -0.5.
    EXPECT_EQ(mark.position, (tagQN_3DVECTOR{2.0f, 1.5f, -0.5f}));
    EXPECT_EQ(mark.name, u"月A");
    // A record in the file has no faction field, so a mark that was read carries 0.
    EXPECT_EQ(mark.faction, 0);
    EXPECT_EQ(seven.GetAt(1)->index, 1);
    EXPECT_EQ(contents.lists.at(12).GetCount(), 0);
}

TEST_F(CoordinateBookmarksTest, PlayerNineSavesItsListFirstThenTheOthersInKeyOrder) {
    files.AddFile("kqcoordinate.tll",
                  Concat({kHeader5, U32(12), U32(1), Record5(1, 0, 0, kTwo, u"B"), U32(7), U32(1),
                          Record5(2, 0, 0, 0, u"C"), U32(9), U32(1), Record5(1, 0, 0, 0, u"Old"), kEnd}));
    // The file lists players 12, 7, 9 and the result must list 9, 7, 12. Neither keeping the
    // file's order nor sorting all keys (7, 9, 12) would give that.
    ASSERT_TRUE(Save(9, ListOf({{2, u"Own", {2.0f, 1.5f, -0.5f}, 0}})));
    const Bytes expected =
        Concat({kHeader5, U32(9), U32(1), Record5(2, kMinusHalf, kOnePointFive, kTwo, u"Own"), U32(7), U32(1),
                Record5(2, 0, 0, 0, u"C"), U32(12), U32(1), Record5(1, 0, 0, kTwo, u"B"), kEnd});
    EXPECT_EQ(FileBytes("kqcoordinate.tll"), expected) << "9's old list is replaced";
    EXPECT_FALSE(files.ReadFile("kqcoordinate.tll.bak")) << "a whole file needs no backup";
}

TEST_F(CoordinateBookmarksTest, OlderVersionsAreReadAsGroundMarksAndSavedAsVersionFive) {
    // Version 3: name, x, y, z. Version 4: z, y, x, name.
    const Bytes v3 = Concat({B({0x82, 'T', 'L', 0, 0, 0, 3}), U32(7), U32(1), Wide(u"Old"), U32(kTwo),
                             U32(kOnePointFive), U32(kMinusHalf), kEnd});
    const Bytes v4 = Concat({B({0x82, 'T', 'L', 0, 0, 0, 4}), U32(7), U32(1), U32(kMinusHalf),
                             U32(kOnePointFive), U32(kTwo), Wide(u"Old"), kEnd});
    // Both files describe the same mark, so one set of expectations shows that each version's
    // field order is respected. Neither layout stores a kind, which is why the marks come out as
    // kind 1.
    for (const Bytes& file : {v3, v4}) {
        bookmark_file::Contents contents;
        ASSERT_EQ(ReadBytes(file, contents), bookmark_file::ReadResult::Whole);
        EXPECT_TRUE(contents.oldVersion);
        const DestinationRecord& mark = *contents.lists.at(7).GetAt(0);
        EXPECT_EQ(mark.areaKind, 1);
        EXPECT_EQ(mark.position, (tagQN_3DVECTOR{2.0f, 1.5f, -0.5f}));
        EXPECT_EQ(mark.name, u"Old");
    }
    files.AddFile("kqcoordinate.tll", v3);
    // The own list is handed over with the same content as the old file, so the only difference
    // left to see is the format: new version number, a kind in the record and the coordinates
    // ahead of the name.
    ASSERT_TRUE(Save(7, ListOf({{1, u"Old", {2.0f, 1.5f, -0.5f}, 0}})));
    EXPECT_EQ(FileBytes("kqcoordinate.tll"),
              Concat({kHeader5, U32(7), U32(1), Record5(1, kMinusHalf, kOnePointFive, kTwo, u"Old"), kEnd}));
}

TEST_F(CoordinateBookmarksTest, AnUnreadableFileIsKeptAsABackupAndReplacedByTheOwnList) {
    // The body is well formed for version 5, so in the first three cases only the magic or the
    // version number can be the reason for the refusal.
    const Bytes goodBody = Concat({U32(7), U32(1), Record5(1, 0, 0, 0, u"Lost"), kEnd});
    const struct {
        const char* what;
        Bytes file;
    } cases[] = {
        {"another magic", Concat({B({0x82, 'T', 'X', 0, 0, 0, 5}), goodBody})},
        {"version 6", Concat({B({0x82, 'T', 'L', 0, 0, 0, 6}), goodBody})},
        {"version 2", Concat({B({0x82, 'T', 'L', 0, 0, 0, 2}), goodBody})},
        {"no end key", Concat({kHeader5, U32(7), U32(1), Record5(1, 0, 0, 0, u"Lost")})},
    };
    // The cases share one file system: each puts its own damaged file in place and expects the
    // backup to hold exactly those bytes, so a backup left by the case before has to be
    // overwritten.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bookmark_file::Contents contents;
        EXPECT_EQ(ReadBytes(c.file, contents), bookmark_file::ReadResult::Damaged);
        files.AddFile("kqcoordinate.tll", c.file);
        ASSERT_TRUE(Save(9, ListOf({{1, u"Own", {}, 0}})));
        EXPECT_EQ(FileBytes("kqcoordinate.tll.bak"), c.file);
        bookmark_file::Contents saved;
        ASSERT_EQ(bookmark_file::Load(bookmark_file::kPath, saved), bookmark_file::ReadResult::Whole);
        EXPECT_EQ(saved.lists.count(9), 1u);
    }
    // The file now holds the outcome of the last case. Player 7's list was complete before the
    // missing end key, so it is kept, and with player 9's own list that makes two.
    bookmark_file::Contents saved;
    bookmark_file::Load(bookmark_file::kPath, saved);
    EXPECT_EQ(saved.lists.size(), 2u) << "a file cut short keeps the lists read before the cut";
}

TEST_F(CoordinateBookmarksTest, AMarkWithACoordinateThatIsNotAFiniteFloatIsLeftOutAndTakesNoIndex) {
    // A float whose exponent bits are all set is an infinity when the fraction is 0 (0x7F800000)
    // and a NaN otherwise. 0x7F7FFFFF, one below the infinity, is the largest finite value; the
    // top bit only changes the sign.
    constexpr std::uint32_t kQuietNan = 0x7FC00000, kSignallingNan = 0x7F800001, kInfinity = 0x7F800000,
                            kMinusInfinity = 0xFF800000, kNegativeNan = 0xFFC00000, kLargest = 0x7F7FFFFF,
                            kLowest = 0xFF7FFFFF;
    // Version 5 (kind, z, y, x): NaNs and infinities in each place, between finite marks; the largest
    // float and its negative are the edge of the finite range and stay.
    const Bytes v5 =
        Concat({kHeader5, U32(7), U32(8), Record5(1, 0, 0, kTwo, u"A"), Record5(1, 0, 0, kQuietNan, u"x nan"),
                Record5(1, 0, kInfinity, 0, u"y inf"), Record5(2, kMinusInfinity, 0, 0, u"z -inf"),
                Record5(2, kSignallingNan, 0, 0, u"z nan"), Record5(1, kLargest, kLowest, 0, u"B"),
                Record5(1, 0, kNegativeNan, 0, u"y -nan"), Record5(1, 0, 0, kMinusHalf, u"C"), kEnd});
    // Version 3 (name, x, y, z) and 4 (z, y, x, name) likewise.
    const Bytes v3 = Concat({B({0x82, 'T', 'L', 0, 0, 0, 3}), U32(7), U32(2), Wide(u"x inf"), U32(kInfinity),
                             U32(0), U32(0), Wide(u"A"), U32(kTwo), U32(0), U32(0), kEnd});
    // The second mark's name follows its bad coordinate. The reader has to consume the whole
    // record before leaving it out, or it would look for the end key in the wrong place.
    const Bytes v4 = Concat({B({0x82, 'T', 'L', 0, 0, 0, 4}), U32(7), U32(2), U32(0), U32(0), U32(kTwo),
                             Wide(u"A"), U32(kQuietNan), U32(0), U32(0), Wide(u"z nan"), kEnd});
    const struct {
        const char* what;
        Bytes file;
        std::vector<std::u16string> names;
    } cases[] = {{"version 5", v5, {u"A", u"B", u"C"}}, {"version 3", v3, {u"A"}}, {"version 4", v4, {u"A"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bookmark_file::Contents contents;
        ASSERT_EQ(ReadBytes(c.file, contents), bookmark_file::ReadResult::Whole)
            << "the file itself is whole";
        const DestinationList& seven = contents.lists.at(7);
        std::vector<std::u16string> names;
        // In the version 5 file A, B and C are records 0, 5 and 7; they must come out numbered 0,
        // 1 and 2.
        for (std::int32_t i = 0; i < seven.GetCount(); ++i) {
            names.push_back(seven.GetAt(i)->name);
            EXPECT_EQ(seven.GetAt(i)->index, i) << "the marks kept are numbered without gaps";
        }
        EXPECT_EQ(names, c.names);
    }
}

TEST_F(CoordinateBookmarksTest, ACountLargerThanTheFileRunsOutOfDataWithoutReservingRoom) {
    // The count announces 4294967280 marks but only one follows, so the reader must find the end
    // of the data by reading and not trust the count for an allocation.
    const Bytes file = Concat({kHeader5, U32(7), U32(0xFFFFFFF0), Record5(1, 0, 0, 0, u"A")});
    bookmark_file::Contents contents;
    EXPECT_EQ(ReadBytes(file, contents), bookmark_file::ReadResult::Damaged);
    // Unlike a file that merely lacks its end key, this one breaks off inside a list, and such a
    // partial list is not kept.
    EXPECT_TRUE(contents.lists.empty());
    // No file was put into the file system in this test, and that is told apart from a damaged
    // one.
    EXPECT_EQ(bookmark_file::Load(bookmark_file::kPath, contents), bookmark_file::ReadResult::Missing);
}

}  // namespace

namespace {

// The coordinate list window from its layout (list, count label in grey, name box, delete and add) for
// player 9, standing 1500 m east of the world origin (3, 4, 5) on the ground.
class CoordinateBookmarksWindowTest : public traveltest::TravelWindowTest {
  protected:
    // Differs from the red of a full list, so a test can tell whether the label got its own colour
    // back.
    static constexpr std::uint32_t kGrey = 0xFF808080;

    CoordinateBookmarksWindowTest() {
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        auto& marks = *layouts.emplace_back(testsupport::Layout(200, 240, 260));
        testsupport::AddNode<CUiListBoxNode>(marks, CoordinateListWindow::kList, 10, 30, 220, 150);
        testsupport::AddNode<CUiLabelNode>(marks, CoordinateListWindow::kCountLabel, 10, 190, 100, 16)
            .colour = kGrey;
        testsupport::AddNode<CUiEditBoxNode>(marks, CoordinateListWindow::kNameBox, 10, 210, 150, 16);
        testsupport::AddNode<CUiButtonNode>(marks, CoordinateListWindow::kDeleteButton, 10, 235, 60, 20);
        testsupport::AddNode<CUiButtonNode>(marks, CoordinateListWindow::kAddButton, 100, 235, 60, 20);
        LoadWithBoxes(std::move(layouts));
        own.pose.translation = {1500.0f, 0.0f, -250.0f};
        GetGameState()->SetOwnPlayer(&own);
        GetGameState()->worldOrigin = {3, 4, 5};
        GetGameState()->areaNumber = 3;
    }
    // The game state holds a plain pointer to own, which dies with the fixture, so it is cleared
    // first.
    ~CoordinateBookmarksWindowTest() override { GetGameState()->SetOwnPlayer(nullptr); }

    static CUiListBox& List(CoordinateListWindow& window) {
        return *static_cast<CUiListBox*>(window.FindChild(CoordinateListWindow::kList));
    }
    static CUiLabel& Count(CoordinateListWindow& window) {
        return *static_cast<CUiLabel*>(window.FindChild(CoordinateListWindow::kCountLabel));
    }
    static bool AddEnabled(CoordinateListWindow& window) {
        return window.FindChild(CoordinateListWindow::kAddButton)->IsEnabled();
    }
    // Refresh runs after the text is set, so that the add button's state matches the new name when
    // a test reads it.
    static void Name(CoordinateListWindow& window, const char16_t* name) {
        static_cast<CUiEditBox*>(window.FindChild(CoordinateListWindow::kNameBox))->SetText(name);
        window.Refresh();
    }
    // Reads the file again instead of asking the window, so a change that stayed in memory would
    // be noticed.
    bookmark_file::Contents FileContents() {
        bookmark_file::Contents contents;
        EXPECT_EQ(bookmark_file::Load(bookmark_file::kPath, contents), bookmark_file::ReadResult::Whole);
        return contents;
    }

    PlayerObject own;
};

TEST_F(CoordinateBookmarksWindowTest, TheOwnListIsShownAndAnAddedMarkIsTheOwnPlaceSavedAtOnce) {
    files.AddFile("kqcoordinate.tll", Concat({kHeader5, U32(7), U32(1), Record5(1, 0, 0, 0, u"Not mine"),
                                              U32(9), U32(1), Record5(2, 0, 0, 0, u"Mine"), kEnd}));
    // The window reads the file when it opens, so the file has to be in place before this line.
    CoordinateListWindow& window = Open<CoordinateListWindow>();
    EXPECT_EQ(RowTexts(List(window)), std::vector<std::u16string>{u"Mine"});
    EXPECT_EQ(Count(window).GetText(), u"1 / 103");

    Name(window, u"Camp");
    ASSERT_TRUE(AddEnabled(window));
    Command(window, CoordinateListWindow::kAddButton);
    EXPECT_EQ(RowTexts(List(window)), (std::vector<std::u16string>{u"Mine", u"Camp"}));
    EXPECT_EQ(List(window).GetCurSel(), 1) << "the new row is selected";
    const bookmark_file::Contents saved = FileContents();
    const DestinationRecord& camp = *saved.lists.at(9).GetAt(1);
    // x is 1500 x 0.001 + 3 = 4.5, y is 0 + 4 = 4 and z is -250 x 0.001 + 5 = 4.75.
    EXPECT_EQ(camp.position, (tagQN_3DVECTOR{4.5f, 4.0f, 4.75f})) << "local metres x 0.001 + the origin";
    EXPECT_EQ(camp.areaKind, 1);
    EXPECT_EQ(saved.lists.at(7).GetAt(0)->name, u"Not mine") << "the other players' lists stay";
    EXPECT_FALSE(AddEnabled(window)) << "the name box is emptied";
}

TEST_F(CoordinateBookmarksWindowTest, ANameWithAQuoteOrNoNameCannotBeAdded) {
    CoordinateListWindow& window = Open<CoordinateListWindow>();
    for (const char16_t* name : {u"", u"a\"b"}) {
        Name(window, name);
        EXPECT_FALSE(AddEnabled(window));
        // Called directly, past the disabled button: AddBookmark has to refuse the name by itself.
        window.AddBookmark();
    }
    EXPECT_EQ(List(window).GetCount(), 0);
}

TEST_F(CoordinateBookmarksWindowTest, At103MarksTheCountIsRedAndNoneIsAddedUntilOneIsDeleted) {
    DestinationList full;
    // The names run from M0 to M9 and repeat, which is allowed; the first mark is M0, the one the
    // delete question names later.
    for (int i = 0; i < 103; ++i) full.Append({1, u"M" + std::u16string(1, char16_t(u'0' + i % 10)), {}, 0});
    ASSERT_TRUE(bookmark_file::Save(bookmark_file::kPath, bookmark_file::kBackupPath, 9, full));
    CoordinateListWindow& window = Open<CoordinateListWindow>();
    Name(window, u"One more");
    EXPECT_EQ(Count(window).GetText(), u"103 / 103");
    EXPECT_EQ(Count(window).GetColor(), 0xFFFF0000u);
    EXPECT_FALSE(AddEnabled(window));
    window.AddBookmark();
    EXPECT_EQ(window.Bookmarks().GetCount(), 103);

    // The test selects no row itself, yet the question names M0, so the first row is the one in
    // effect after opening.
    Command(window, CoordinateListWindow::kDeleteButton);
    EXPECT_EQ(ShownBoxText(), u"本当にこのマーク [M0] をリストから削除しますか？");
    Answer(kBoxAccept);
    EXPECT_EQ(window.Bookmarks().GetCount(), 102);
    EXPECT_EQ(Count(window).GetText(), u"102 / 103");
    EXPECT_EQ(Count(window).GetColor(), kGrey) << "back to the label's own colour";
    // The name typed earlier is still in the box, so dropping below 103 is enough to enable the
    // button again.
    EXPECT_TRUE(AddEnabled(window));
}

TEST_F(CoordinateBookmarksWindowTest, AnOldVersionIsRewrittenWhenTheWindowGoesAndKindsColourTheRows) {
    files.AddFile("kqcoordinate.tll", Concat({B({0x82, 'T', 'L', 0, 0, 0, 3}), U32(9), U32(1), Wide(u"Old"),
                                              U32(kTwo), U32(0), U32(0), kEnd}));
    {
        // The inner block ends the window's life before the file is read below. Nothing is edited
        // in it, so the rewrite can come only from the file's old version.
        auto window = std::make_unique<CoordinateListWindow>();
        window->Create();
        GetGameState()->areaNumber = 47;
        const BookmarkListBox& list =
            *static_cast<BookmarkListBox*>(window->FindChild(CoordinateListWindow::kList));
        EXPECT_EQ(list.ItemTextColour(0), 0xFFFFFFFFu) << "a ground mark in space is white";
        // The same row gives another colour as soon as the area number changes, without a refresh:
        // the colour is worked out when asked for, from the mark's kind and the current area.
        GetGameState()->areaNumber = 3;
        EXPECT_EQ(list.ItemTextColour(0), list.GetDrawColor());
        // The top byte is the alpha; 0 makes the text of a row without a bookmark invisible.
        EXPECT_EQ(list.ItemTextColour(1) >> 24, 0u) << "no bookmark 1: no ink";
    }
    const bookmark_file::Contents saved = FileContents();
    EXPECT_FALSE(saved.oldVersion) << "written as version 5";
    EXPECT_EQ(saved.lists.at(9).GetAt(0)->position.x, 2.0f);
}

}  // namespace
