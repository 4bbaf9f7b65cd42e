/*
 * Reads and writes lists of placed objects as bytes, then loads such lists into the background
 * octree. The parsing tests work on byte arrays alone; the loading tests put files into a fake
 * file system and count the octree's keys. A list is accepted as a whole or not at all, so a
 * damaged file leaves nothing behind. The last tests step a loader TCB, which reads one file per
 * frame and then ends.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/npc/tests/PlacedWorldFixture.h"
#include "tests/support/Bytes.h"
#include "tests/support/OutputCapture.h"

namespace {

using npctest::kNpcId;
using npctest::kPlacedKind;
using testsupport::B;
using testsupport::Bytes;
using testsupport::Concat;

constexpr char16_t kTown[] = u"./resource/DATA/DAT_0001/TOWN.lst";

HaitemEntry Entry(std::uint32_t kind, std::int32_t x, std::int32_t y, std::int32_t z, std::int16_t a,
                  std::int16_t b, std::int16_t c) {
    HaitemEntry entry;
    entry.kind = kind;
    entry.position.x = x;
    entry.position.y = y;
    entry.position.z = z;
    entry.rotation.x = a;
    entry.rotation.y = b;
    entry.rotation.z = c;
    return entry;
}

// Magic "HD", version 3, one NPC 1000 at (1, -2, 3) turned (4, 5, -6).
const Bytes kOneEntryFile =
    B({0x82, 'H', 'D',  0,    0,    0,    3,    0,    0, 0, 1,  // magic, version, count
       0,    0,   0x03, 0xE8,                                   // kind 1000
       0,    0,   0,    1,    0xFF, 0xFF, 0xFF, 0xFE, 0, 0, 0, 3, 0, 4, 0, 5, 0xFF, 0xFA});

// Numbers are stored with the high byte first: 03 E8 is 3 * 256 + 232 = 1000, FF FF FF FE is -2
// and FF FA is -6. After the 11 header bytes an entry takes 4 + 12 + 6 = 22 bytes. Writing the
// entry back must give the same bytes.
TEST(HaitemFileTest, AHandWrittenFileReadsItsEntry) {
    std::vector<HaitemEntry> entries;
    ASSERT_TRUE(ParseHaitemFile(kOneEntryFile, entries));
    ASSERT_EQ(entries.size(), 1u);
    const HaitemEntry& e = entries[0];
    EXPECT_EQ(e.kind, 1000u);
    EXPECT_EQ((std::vector<int>{e.position.x, e.position.y, e.position.z}), (std::vector<int>{1, -2, 3}));
    EXPECT_EQ((std::vector<int>{e.rotation.x, e.rotation.y, e.rotation.z}), (std::vector<int>{4, 5, -6}));
    EXPECT_EQ(WriteHaitemFile(entries, 3), kOneEntryFile);
}

TEST(HaitemFileTest, TheMagicVersionAndLengthDecide) {
    const std::vector<HaitemEntry> two = {Entry(1000, 1, 2, 3, 4, 5, 6),
                                          Entry(kPlacedKind, 7, 8, 9, 1, 2, 3)};
    Bytes cut = WriteHaitemFile(two);
    // One missing byte leaves the second entry incomplete while the first is still whole.
    cut.resize(cut.size() - 1);
    const struct {
        const char* what;
        Bytes bytes;
        bool ok;
        std::size_t count;
    } cases[] = {
        {"count 0", B({0x82, 'H', 'D', 0, 0, 0, 2, 0, 0, 0, 0}), true, 0},
        {"longer magic", WriteHaitemFile(two, 2, "HDxy"), true, 2},
        {"one-letter magic", WriteHaitemFile(two, 2, "H"), false, 0},
        {"other magic", WriteHaitemFile(two, 2, "HX"), false, 0},
        {"version 1", WriteHaitemFile(two, 1), false, 0},
        {"version 2", WriteHaitemFile(two, 2), true, 2},
        {"version 3", WriteHaitemFile(two, 3), true, 2},
        {"version 4", WriteHaitemFile(two, 4), false, 0},
        {"cut inside the last entry", cut, false, 0},
        {"a count the bytes cannot hold", B({0x82, 'H', 'D', 0, 0, 0, 2, 0x7F, 0xFF, 0xFF, 0xFF}), false, 0},
        {"bytes after the entries", Concat({WriteHaitemFile(two), B({1, 2, 3})}), true, 2},
        {"empty", {}, false, 0},
    };
    for (const auto& c : cases) {
        // Starts with one old entry, so that a count of 0 proves the list is emptied on failure as
        // well and that results replace the old content rather than being added to it.
        std::vector<HaitemEntry> entries = {Entry(1, 1, 1, 1, 1, 1, 1)};
        EXPECT_EQ(ParseHaitemFile(c.bytes, entries), c.ok) << c.what;
        EXPECT_EQ(entries.size(), c.count) << c.what;
    }
}

class HaitemLoadTest : public npctest::PlacedWorldTest {};

TEST_F(HaitemLoadTest, ACutFileAddsNoneOfItsEntries) {
    Bytes bytes = WriteHaitemFile({Entry(kNpcId, 0, 40, 0, 0, 0, 0), Entry(kPlacedKind, 40, 0, 0, 0, 0, 0)});
    // Only the second entry is damaged, yet the first must not reach the octree either: entries
    // are added only after the whole file has been read.
    bytes.resize(bytes.size() - 3);
    files.AddFile(npctest::Narrow(kTown), bytes);
    EXPECT_FALSE(LoadHaitemFile(kTown));
    EXPECT_EQ(FindBGObjectsWork()->octree.KeyCount(), 0u);
}

TEST_F(HaitemLoadTest, TheSameFileTwiceAddsItsNpcsOnceAndItsOtherObjectsTwiceUnderNewKeys) {
    files.AddFile(npctest::Narrow(kTown),
                  WriteHaitemFile({Entry(kNpcId, 0, 40, 0, 0, 0, 0), Entry(kPlacedKind, 40, 0, 0, 0, 0, 0)}));
    testsupport::OutputCapture output;
    EXPECT_TRUE(LoadHaitemFile(kTown));
    EXPECT_TRUE(LoadHaitemFile(kTown));
    EXPECT_NE(output.TakeErrors().find("already regist key"), std::string::npos);
    TOctreeMgr& octree = FindBGObjectsWork()->octree;
    // An NPC is keyed by its id, so the second load reports it as a duplicate and still returns
    // true. The other object gets a fresh key each time, counted down from the top of the 64-bit
    // range: 1 + 2 = 3 keys.
    EXPECT_EQ(octree.KeyCount(), 3u);
    EXPECT_TRUE(octree.HasKey(kNpcId));
    EXPECT_TRUE(octree.HasKey(0xFFFFFFFFFFFFFFFF));
    EXPECT_TRUE(octree.HasKey(0xFFFFFFFFFFFFFFFE));
}

TEST_F(HaitemLoadTest, TheLoaderTcbReadsTheGroundSetOneFileAFrame) {
    files.AddFile("./resource/DATA/DAT_0001/ALBURY.lst",
                  WriteHaitemFile({Entry(kPlacedKind, 40, 0, 0, 0, 0, 0)}));
    ASSERT_NE(CreateLoadHaitemDataFileTcb(0), nullptr);
    // A missing file uses up its frame and does not stop the loader, which goes on to the next
    // name.
    Step();
    EXPECT_EQ(FindBGObjectsWork()->octree.KeyCount(), 0u) << "the first file, ADELAIDE.lst, is missing";
    Step();
    EXPECT_EQ(FindBGObjectsWork()->octree.KeyCount(), 1u);
    EXPECT_EQ(RegisteredKeys().size(), 1u) << "the objects of a file appear in the frame it is read";
    // Two steps are done, and these 16 make 18, one for each file of the set. The two TCBs left
    // are those that were there without the loader.
    for (int frame = 2; frame < 18; ++frame) Step();
    EXPECT_EQ(task->Tcbs().size(), 2u) << "ended after the 18th file";
}

TEST_F(HaitemLoadTest, SetOneEndsAfterOneFrameAndTheOthersMakeNoTcb) {
    ASSERT_NE(CreateLoadHaitemDataFileTcb(1), nullptr);
    EXPECT_EQ(task->Tcbs().size(), 3u);
    Step();
    EXPECT_EQ(task->Tcbs().size(), 2u);
    EXPECT_EQ(FindBGObjectsWork()->octree.KeyCount(), 0u);
    EXPECT_EQ(CreateLoadHaitemDataFileTcb(2), nullptr);
    // Set 0 needs the background objects task; once that is deleted, the same call that works
    // above makes no TCB.
    DeleteBGObjectsTask();
    EXPECT_EQ(CreateLoadHaitemDataFileTcb(0), nullptr);
}

}  // namespace
