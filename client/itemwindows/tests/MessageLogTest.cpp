/*
 * Checks how the message log caps, collects and trims lines by kind, and which posts reach it
 * while no journal window exists. Two tests fill logs of their own; the third uses the log shared
 * through GetMessageLog, so it clears it at both ends.
 */
#include "client/gamewindow/MessageLog.h"

#include <gtest/gtest.h>

#include <string>

#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/JournalPosting.h"
#include "client/itemwindows/JournalWindow.h"
#include "tests/support/GameWindows.h"

namespace {

// The letter repeats every 26 lines, but the run of bars then grows, so no two indices share a
// text: 0 gives "line A#|", 26 gives "line A#||".
std::u16string Line(int i) {
    return u"line " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) + u"#" +
           std::u16string(i / 26 + 1, u'|');
}

std::size_t CountKind(const MessageLog& log, std::uint32_t kind) {
    std::size_t count = 0;
    for (const MessageLog::Entry& entry : log.Entries()) count += entry.kind == kind ? 1 : 0;
    return count;
}

TEST(MessageLog, AFullKindDropsItsFiftyOldestAndNoOtherLine) {
    MessageLog log;
    log.AddLine(u"notice", 0x400);
    for (int i = 0; i < 200; ++i) log.AddLine(Line(i), 0x1);
    EXPECT_EQ(CountKind(log, 0x1), 200u);
    // The 201st line of the kind pushes out 50 first: 200 - 50 + 1 = 151.
    log.AddLine(u"newest", 0x1);
    EXPECT_EQ(CountKind(log, 0x1), 151u);
    EXPECT_EQ(CountKind(log, 0x400), 1u);
    EXPECT_EQ(log.Entries().front().text, u"notice");
    EXPECT_EQ(std::next(log.Entries().begin())->text, Line(50)) << "lines 0 to 49 went";
    EXPECT_EQ(log.Entries().back().text, u"newest");
}

TEST(MessageLog, CollectsTheNewestMatchingLinesOldestFirst) {
    MessageLog log;
    for (int i = 0; i < 120; ++i) log.AddLine(Line(i), i % 2 == 0 ? 0x2 : 0x10);
    log.AddLine(u"talk", 0x2000);
    std::u16string expected;
    for (int i = 70; i < 120; ++i) expected += Line(i) + u"\n";
    EXPECT_EQ(log.CollectLines(0x12, 50, u'\n'), expected);
    EXPECT_EQ(log.CollectLines(0, 50, u'\n'), u"");
    EXPECT_EQ(MessageLog().CollectLines(0xFFFF, 50, u'\n'), u"");

    // All 60 odd-numbered lines go: 121 - 60 = 61.
    log.TrimKind(0x10);
    ASSERT_EQ(log.Entries().size(), 61u);
    EXPECT_EQ(log.Entries().front().text, Line(0));
    EXPECT_EQ(std::next(log.Entries().begin())->text, Line(2));
    EXPECT_EQ(log.Entries().back().text, u"talk");
}

TEST(JournalPosting, JournalLinesNeedTheJournalWindowTalkLinesDoNot) {
    GetMessageLog().Clear();
    PostJournalInfo(u"before the windows");
    PostLogMessage(u"[NPC] hello");
    ASSERT_EQ(GetMessageLog().Entries().size(), 1u);
    EXPECT_EQ(GetMessageLog().Entries().front().kind, 0x2000u);

    auto& journal =
        static_cast<JournalWindow&>(*testsupport::AddGameWindow(std::make_unique<JournalWindow>()));
    PostJournalInfo(u"info");
    PostJournalNotice(u"notice");
    PostJournalMessage(u"raised", 0x2);
    EXPECT_EQ(journal.Text(), u"info\nnotice\n") << "the attached filter shows group 1 and notices";
    // Reset brings in the 0x2 line posted earlier, so a line the filter hides is still kept.
    journal.Reset();
    EXPECT_EQ(journal.Text(), u"info\nnotice\nraised\n");
    GameWindowRegistry::Destroy();
    GetMessageLog().Clear();
}

}  // namespace
