/*
 * Exercises small client helpers, mostly through tables of inputs and expected results: resource
 * texts, the character filter, calendar text, the string map, display modes and the message box.
 * Helpers that need files, devices or a window get in-memory files, fake devices or a headless
 * window, set up before the call. Several cases start from a non-empty text, to tell a result that
 * was cleared from one that was left alone.
 */
#include <gtest/gtest.h>

#include <limits>

#include "client/app/DisplayModes.h"
#include "client/app/tests/ShellFiles.h"
#include "client/core/SupportTexts.h"
#include "client/core/WideStringMap.h"
#include "client/gamewindow/CharacterFilter.h"
#include "platform/window/HeadlessWindow.h"

namespace {

TEST(LoadResourceString, TextsOfTheShippedTable) {
    struct Case {
        int32_t id;
        std::u16string text;
    };
    // Format placeholders such as %04d must come back unexpanded, since filling them in is left to
    // the caller. An empty text marks an id that has none.
    const Case cases[] = {
        {264, u"Now Trading..."},
        {523, u"Mine error."},
        {407, u"修理には %d TS$かかります。\nよろしいですか？"},
        {295, u"Failed Add Member [%04d]"},
        {301, u"Failed Send Status [%04d]"},
        {346, u"この施設は使用できません"},
        {426, u"機体損傷を %0.1f%% 回復しました"},
        {482, u"部隊 [%s] への入隊勧誘を断りました"},
        {488, u"[%s] は部隊から除名されました"},
        {1, u""},
        {538, u""},
        {0, u""},
        {-5, u""},
    };
    for (const auto& c : cases) {
        // The old content must not survive: an id without a text returns false and also empties
        // the string.
        tagQN_STRING text(u"old");
        EXPECT_EQ(LoadResourceString(text, c.id), !c.text.empty()) << c.id;
        EXPECT_EQ(text.str(), c.text) << c.id;
    }
}

class CharacterFilterTest : public ::testing::Test {
  protected:
    void AddFilter(const char* path, std::u16string_view allowed) {
        tagQN_BITSET bits;
        // The set gets its full size before single units are switched on; units that are not
        // listed stay off and are stripped later.
        bits.Resize(tagQN_BITSET::kMaxBits);
        for (char16_t c : allowed) bits.Set(c, true);
        shell_.files.AddFile(path, bits.WriteFile());
    }
    MemoryShellFiles shell_;
};

TEST_F(CharacterFilterTest, StripKeepsOnlyAllowedUnits) {
    AddFilter("resource/DATA/DAT_0003/charafilter_name.lst", u"abcあい");
    CharacterFilter filter;
    // The path differs from the stored one in letter case (dat_0003 and LST against DAT_0003 and
    // lst), so the load has to find the file regardless of case.
    ASSERT_EQ(filter.Load(u"resource/DATA/dat_0003/charafilter_name.LST"), 1);
    struct Case {
        std::u16string in;
        std::u16string out;
    };
    const Case cases[] = {
        {u"abc", u"abc"}, {u"aXbYc", u"abc"}, {u"あいう", u"あい"}, {u"XYZ", u""}, {u"", u""},
    };
    for (const auto& c : cases) {
        tagQN_STRING text(c.in);
        filter.Strip(text);
        EXPECT_EQ(text.str(), c.out);
    }
}

TEST_F(CharacterFilterTest, FilterWithoutBitsLetsEverythingThrough) {
    shell_.files.AddFile("broken.lst", std::string_view("QNBS"));
    AddFilter("empty.lst", u"");
    struct Case {
        const char16_t* file;
        int32_t loaded;
    };
    // A missing file and one cut off after four bytes both fail to load, while a set with no bits
    // loads. All three must leave the text whole: a filter that allows nothing counts as no
    // filter, not as one that strips everything.
    for (const Case& c : {Case{u"missing.lst", 0}, Case{u"broken.lst", 0}, Case{u"empty.lst", 1}}) {
        CharacterFilter filter;
        EXPECT_EQ(filter.Load(c.file), c.loaded);
        tagQN_STRING text(u"anything \u3042");
        filter.Strip(text);
        EXPECT_EQ(text.str(), u"anything \u3042");
    }
}

TEST(FormatCalendarTime, TheStandardTextOrUnknown) {
    const std::u16string text = FormatCalendarTime(86400 * (365 + 180));  // mid-1971 in every time zone
    // ASSERT rather than EXPECT, because substr(20) below throws on a text shorter than 20 units.
    // The year fills the last four of the 24.
    ASSERT_EQ(text.size(), 24u);
    EXPECT_EQ(text.substr(20), u"1971");
    // That many seconds lead to a year of about 292 billion, which the int year of the C library's
    // tm cannot hold.
    EXPECT_EQ(FormatCalendarTime(std::numeric_limits<std::int64_t>::max()), u"unknown");
}

TEST(WideStringMap, StatesOfAssignedErasedAndUnknownIds) {
    WideStringMap map;
    map.Assign(7, u"seven");
    map.Assign(8, u"eight");
    map.Erase(8);
    // Id 9 was never assigned, yet erasing it leaves a record: it then reads as state 2, like 8,
    // and not as the unknown state 0.
    map.Erase(9);
    map.Assign(7, u"SEVEN");
    struct Case {
        uint32_t id;
        int32_t state;
        std::u16string text;
    };
    // State 1 hands out the latest text, state 2 empties the caller's string, and state 0 does not
    // touch it.
    const Case cases[] = {{7, 1, u"SEVEN"}, {8, 2, u""}, {9, 2, u""}, {10, 0, u"untouched"}};
    for (const auto& c : cases) {
        std::u16string text = u"untouched";
        EXPECT_EQ(map.Lookup(c.id, text), c.state) << c.id;
        EXPECT_EQ(text, c.text) << c.id;
    }
}

TEST(DisplayModes, ListFollowsTheEnumerationAndChangesOnlyToListedModes) {
    FakeShellDevices devices;
    ScopedShellBlock shell(&devices);
    devices.modes = {{0, 0, 0}, {0, 0, 3}, {1, 0, 2}};
    DisplayModeList list;
    EnumerateDisplayModes(list);
    ASSERT_EQ(list.Count(), 3u);
    // With three modes the valid indices are 0 to 2, so 3 and -1 are the nearest ones outside.
    // They must be refused before a device is asked, hence the check that no screen change was
    // recorded.
    EXPECT_EQ(ChangeScreenMode(list, 3, 0, 0), 0);
    EXPECT_EQ(ChangeScreenMode(list, -1, 0, 0), 0);
    EXPECT_TRUE(devices.screenChanges.empty());
    // Index 2 is the entry {1, 0, 2}, which has to reach the device as adapter 1, mode 2.
    EXPECT_EQ(ChangeScreenMode(list, 2, 0, 0), 1);
    ASSERT_EQ(devices.screenChanges.size(), 1u);
    EXPECT_EQ(devices.screenChanges[0].adapter, 1);
    EXPECT_EQ(devices.screenChanges[0].mode, 2);
}

TEST(AppMessageBox, HeadlessBoxIsRecordedAndConfirmed) {
    ScopedShellBlock shell;
    platform::HeadlessWindow window;
    // The box is shown through the block's window; the headless one records it and answers IDOK,
    // so the case does not wait for a user.
    shell.block.pWindow = &window;
    EXPECT_EQ(AppMessageBox(u"Config file is not found.", u"Error", platform::MB_OK), platform::IDOK);
    ASSERT_EQ(window.MessageBoxes().size(), 1u);
    EXPECT_EQ(window.MessageBoxes()[0].text, u"Config file is not found.");
    EXPECT_EQ(window.MessageBoxes()[0].caption, u"Error");
}

}  // namespace
