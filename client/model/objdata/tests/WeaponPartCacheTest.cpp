/*
 * Tests the cache that reads weapon parts by file name and shares them between holders, and the
 * weapon list that maps weapon numbers to those names. A part asked for is in use until its last
 * holder gives it back through Release; it then waits in an idle list of five, from which it can
 * be revived without a read, and the oldest idle part is deleted when a sixth comes. Loading the
 * weapon list anew empties the cache, while handles still held keep their parts alive.
 */
#include "client/model/objdata/WeaponPartCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/model/objdata/tests/ObjectDataFixture.h"

namespace {

std::u16string PartName(int i) {
    const std::string text = "p" + std::to_string(i) + ".WEF";
    return std::u16string(text.begin(), text.end());
}

// Parts p0.WEF to p69.WEF (part i of weapon number i) and a list naming ten of them, the number 3 twice.
class WeaponPartCacheTest : public objdatatest::ObjectDataTest {
  protected:
    WeaponPartCacheTest() {
        // The part's kind equals the number in its file name, so a test can tell from Kind which
        // file was read.
        for (int i = 0; i < 70; ++i)
            AddPart("p" + std::to_string(i) + ".WEF", {.weaponNumber = uint32_t(i), .kind = uint32_t(i)});
        std::vector<testsupport::WeaponListEntryFixture> list;
        for (uint32_t i = 0; i < 10; ++i) list.push_back({i, 0x10000u * i, PartName(int(i)), uint8_t(i % 2)});
        // The entry at index 10 names number 3 again, but with p7.WEF, so index 10 and kind 7 both
        // show which of the two entries is used.
        list.push_back({3, 0x55, PartName(7), 1});
        AddWeaponList(list);
        cache.LoadWeaponList();
    }
    WeaponPartCache cache;
};

TEST_F(WeaponPartCacheTest, TheListIsReadInFileOrderAndANumberListedTwiceTakesTheLaterEntry) {
    ASSERT_EQ(cache.WeaponList().size(), 11u);
    EXPECT_EQ(cache.WeaponList()[2].attachFlags, 0x20000u);
    EXPECT_EQ(cache.WeaponList()[1].variantFlag, 1);
    EXPECT_EQ(cache.FindWeaponIndex(3), 10);
    EXPECT_EQ(cache.FindWeaponIndex(99), -1);
    EXPECT_EQ(cache.GetWeaponModel(3)->Kind(), 7u) << "the later entry's file";
    EXPECT_EQ(cache.GetWeaponModel(99), nullptr);
    EXPECT_EQ(paths.Folders(QnPathSlot::Object).front(), u"OBJECT");

    files.AddFile("resource/OBJECT/OBJ_0007/WeaponList.wlf", testsupport::WriteWeaponList({}));
    cache.LoadWeaponList();
    EXPECT_TRUE(cache.WeaponList().empty());
    EXPECT_EQ(cache.GetWeaponModel(0), nullptr);
    std::vector<uint8_t> cut = testsupport::WriteWeaponList({{1, 2, u"p1.WEF"}, {2, 3, u"p2.WEF"}});
    // Only the second entry's variant byte is cut off, yet the whole entry is dropped.
    cut.resize(cut.size() - 1);
    files.AddFile("resource/OBJECT/OBJ_0007/WeaponList.wlf", cut);
    cache.LoadWeaponList();
    ASSERT_EQ(cache.WeaponList().size(), 1u) << "the whole entries before the cut";
    EXPECT_EQ(cache.WeaponList()[0].fileName, u"p1.WEF");
    files.AddFile("resource/OBJECT/OBJ_0007/WeaponList.wlf",
                  testsupport::WriteWeaponList({{1, 2, std::u16string(128, u'n')}}));
    cache.LoadWeaponList();
    EXPECT_TRUE(cache.WeaponList().empty()) << "a name over 127 units";
}

TEST_F(WeaponPartCacheTest, AListWrittenByHandKeepsTheEntriesReadBeforeAFault) {
    // Entries written by hand from the layout: u32 number, u32 attach flags, a u16-counted UTF-16LE file
    // name, the variant byte.
    const std::vector<uint8_t> first = {0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x80, 0x04, 0x00,
                                        'a',  0x00, '.',  0x00, 'W',  0x00, 'E',  0x00, 0x01};
    const std::vector<uint8_t> second = {0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                         0x00, 0x01, 0x00, 'b',  0x00, 0x00};
    auto list = [](std::vector<uint8_t> head, std::initializer_list<std::vector<uint8_t>> entries) {
        for (const std::vector<uint8_t>& entry : entries) head.insert(head.end(), entry.begin(), entry.end());
        return head;
    };
    // Each head is two bytes whose value makes no difference, then a u16 count. The count is only
    // an upper limit: reading stops at the first entry that is not whole, so 65,535 over one entry
    // ends after one.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        std::vector<uint32_t> numbers;
    } cases[] = {
        {"two entries", list({0xEE, 0xEE, 0x02, 0x00}, {first, second}), {3, 9}},
        {"a count of three over two entries", list({0xEE, 0xEE, 0x03, 0x00}, {first, second}), {3, 9}},
        {"a count of 65,535 over one entry", list({0x00, 0x00, 0xFF, 0xFF}, {first}), {3}},
        {"the second entry without its variant byte",
         list({0x00, 0x00, 0x02, 0x00}, {first, std::vector<uint8_t>(second.begin(), second.end() - 1)}),
         {3}},
        {"no count", {0x00, 0x00, 0x02}, {}},
    };
    for (const auto& c : cases) {
        files.AddFile("resource/OBJECT/OBJ_0007/WeaponList.wlf", c.bytes);
        cache.LoadWeaponList();
        std::vector<uint32_t> numbers;
        for (const WeaponListEntry& entry : cache.WeaponList()) numbers.push_back(entry.number);
        EXPECT_EQ(numbers, c.numbers) << c.what;
    }
    files.AddFile("resource/OBJECT/OBJ_0007/WeaponList.wlf", list({0x00, 0x00, 0x01, 0x00}, {first}));
    cache.LoadWeaponList();
    ASSERT_EQ(cache.WeaponList().size(), 1u);
    EXPECT_EQ(cache.WeaponList()[0].attachFlags, 0x80100000u);
    EXPECT_EQ(cache.WeaponList()[0].fileName, u"a.WE");
    EXPECT_EQ(cache.WeaponList()[0].variantFlag, 1);
}

TEST_F(WeaponPartCacheTest, APartIsReadOnceWhileHeldAndRevivedFromTheIdleList) {
    std::shared_ptr<const WeaponPart> first = cache.GetObject(u"p1.WEF");
    std::shared_ptr<const WeaponPart> second = cache.GetObject(u"p1.WEF");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    // Release clears the handle it is given, so the plain address is kept to recognise the part
    // later.
    const WeaponPart* address = first.get();
    cache.Release(first);
    EXPECT_EQ(first, nullptr);
    // Parts are counted here, not handles: two handles on one part made a count of one, and it
    // stays in use until the second is given back.
    EXPECT_EQ(cache.InUseCount(), 1u) << "one holder left";
    cache.Release(second);
    EXPECT_EQ(cache.IdleCount(), 1u);
    std::shared_ptr<const WeaponPart> again = cache.GetObject(u"p1.WEF");
    EXPECT_EQ(again.get(), address);
    EXPECT_EQ(cache.Opens(), 1u) << "the idle part revived without a read";
    EXPECT_TRUE(codes.empty());
}

TEST_F(WeaponPartCacheTest, TheSixthGiveUpDeletesTheFirstAndEntriesGoBackToThePoolInBlocks) {
    // Parts 0 to 4 fill the idle list; giving back part 5 pushes out part 0, which has waited
    // longest. That leaves five idle after six reads.
    for (int i = 0; i < 6; ++i) {
        std::shared_ptr<const WeaponPart> part = cache.GetObject(PartName(i));
        cache.Release(part);
    }
    EXPECT_EQ(cache.IdleCount(), 5u);
    EXPECT_EQ(cache.Opens(), 6u);
    std::shared_ptr<const WeaponPart> part = cache.GetObject(PartName(1));
    EXPECT_EQ(cache.Opens(), 6u) << "the second is still idle";
    part = cache.GetObject(PartName(0));
    EXPECT_EQ(cache.Opens(), 7u) << "the first was deleted";

    // 65 held parts use up the first 64 entries and a block of 32; giving them up sends the idle list's
    // evictions back to the free stack, which gives 32 back when it would pass 65.
    WeaponPartCache many;
    std::vector<std::shared_ptr<const WeaponPart>> held;
    for (int i = 0; i < 65; ++i) held.push_back(many.GetObject(PartName(i)));
    // 64 entries and a block of 32 make 96; with 65 in use, 31 are free.
    EXPECT_EQ(many.FreeEntries(), 31u);
    std::vector<uint32_t> free;
    // The first five releases only fill the idle list and leave 31 free. From the sixth on, each
    // evicts a part and frees one entry, so 65 is reached at release 39. The next would make 66,
    // and giving back 32 leaves 34.
    for (auto& handle : held) {
        many.Release(handle);
        free.push_back(many.FreeEntries());
    }
    const auto at65 = std::find(free.begin(), free.end(), 65u);
    ASSERT_NE(at65, free.end());
    EXPECT_EQ(*(at65 + 1), 34u);
}

TEST_F(WeaponPartCacheTest, FailuresReportAndLeaveNothingCached) {
    EXPECT_EQ(cache.GetObject(u""), nullptr);
    EXPECT_EQ(cache.GetObject(u"missing.WEF"), nullptr);
    EXPECT_EQ(cache.GetObject(u"../IDLink.WEF"), nullptr);
    EXPECT_EQ(cache.GetObject(u"missing.WEF"), nullptr);
    EXPECT_EQ(cache.Opens(), 2u) << "a failed file is tried again; the empty and escaping keys open nothing";
    EXPECT_EQ(cache.InUseCount() + cache.IdleCount(), 0u);
    auto foreign = std::make_shared<const WeaponPart>();
    std::shared_ptr<const WeaponPart> handle = foreign;
    cache.Release(handle);
    EXPECT_EQ(handle, foreign) << "an unknown part is kept";
    // Each of the four failed requests above reports 10201, including the two that open no file;
    // 10306 comes from releasing a part the cache does not know.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 10201), 4);
    EXPECT_EQ(codes.back(), 10306);
}

TEST_F(WeaponPartCacheTest, GivingEverythingUpLeavesHoldersTheirParts) {
    std::shared_ptr<const WeaponPart> held = cache.GetWeaponModel(2);
    std::shared_ptr<const WeaponPart> idle = cache.GetWeaponModel(4);
    cache.Release(idle);
    cache.LoadWeaponList();
    EXPECT_EQ(cache.InUseCount() + cache.IdleCount(), 0u);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->Kind(), 2u) << "still whole after the cache let go";
    std::shared_ptr<const WeaponPart> fresh = cache.GetWeaponModel(2);
    EXPECT_NE(fresh, held) << "read anew";
    // Loading the list made the cache forget this part, so its release is refused with 10306 and
    // the handle is not cleared; reading Kind through it relies on that.
    cache.ReleaseWeaponModel(held);
    EXPECT_EQ(held->Kind(), 2u) << "the cache no longer knows it; the holder keeps it";
    EXPECT_EQ(codes, (std::vector<int32_t>{10306}));
    {
        WeaponPartCache gone;
        held = gone.GetObject(PartName(9));
    }
    EXPECT_EQ(held->WeaponNumber(), 9) << "the cache's deletion leaves the holder's part";
}

}  // namespace
