// The title scene, the information texts, the logon buttons and the sequence panels' phases.
#include <gtest/gtest.h>

#include <string>

#include "client/logon/InfoTexts.h"
#include "client/logon/LoginButton.h"
#include "client/logon/SequencePanel.h"
#include "client/logon/TitleScene.h"
#include "client/logon/tests/LogonFixture.h"
#include "client/ui/animation/BrvAnimationSet.h"
#include "tests/support/GameWindows.h"

namespace {

using namespace logontest;

class LogonPartsTest : public LogonTest {
  protected:
    // The wall clock at a local noon, so that whole days back are whole calendar days.
    void SetNoon(int year, int month, int day) {
        // The struct tm counts years from 1900 and months from 0, so March 2026 is stored as year
        // 126 and month 2.
        std::tm noon{};
        noon.tm_year = year - 1900;
        noon.tm_mon = month - 1;
        noon.tm_mday = day;
        noon.tm_hour = 12;
        // With -1, mktime works out for itself whether daylight time applies; a fixed 0 or 1 could
        // move the clock an hour away from local noon.
        noon.tm_isdst = -1;
        clock.SetWallTime(std::mktime(&noon));
    }
};

TEST_F(LogonPartsTest, TheTitleEndsOnItsThirdFrameWithResultOneAndNoSceneObjectLeft) {
    GameState& state = *GetGameState();
    tagQN_TCB* title = CreateSceneTitleTcb();
    ASSERT_NE(title, nullptr);
    EXPECT_NE(state.currentScene, nullptr);
    // Frames 1 and 2 must leave both the result and the scene object untouched; the end may come
    // only with the frame after the loop.
    for (int frame = 1; frame <= 2; ++frame) {
        Frame();
        EXPECT_EQ(state.sceneResult, 0) << frame;
        EXPECT_NE(state.currentScene, nullptr) << frame;
    }
    Frame();
    EXPECT_EQ(state.sceneResult, 1);
    EXPECT_EQ(state.currentScene, nullptr);
    EXPECT_FALSE(HasTcb(Task(GameState::SlotMain), u"SceneTitle"));
}

// Plain texts: each line once, ended by one "\n", whatever line end the file had (bytes as the updater
// writes them: code page 932 and UTF-16LE with its mark).
TEST_F(LogonPartsTest, PlainTextsEndEachLineWithOneLineFeed) {
    // The UTF-16 case shows two things at once: the two-byte mark is consumed, and a last line
    // without a line end (bytes 42 30, so U+3042) still gets its "\n". An existing but empty file
    // counts as read.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::u16string text;
    } cases[] = {
        {"crlf", {'a', 'b', '\r', '\n', 'c', '\r', '\n'}, u"ab\nc\n"},
        {"lf", {'a', '\n', '\n', 'b'}, u"a\n\nb\n"},
        {"utf16", {0xFF, 0xFE, 'h', 0, 'i', 0, '\r', 0, '\n', 0, 0x42, 0x30}, u"hi\n\u3042\n"},
        {"empty", {}, u""},
    };
    for (const Case& c : cases) {
        files.AddFile("INFO/guideline.dat", c.bytes);
        // The old content shows that a reading replaces the text and does not append to it.
        tagQN_STRING text(u"old");
        EXPECT_TRUE(ReadInfoText(kGuidelineText, text)) << c.name;
        EXPECT_EQ(text.str(), c.text) << c.name;
    }
    tagQN_STRING text(u"old");
    // No file was added for the news, so the reading fails, and it still clears the text. The
    // return value is what tells a missing file from an empty one.
    EXPECT_FALSE(ReadInfoText(kNewsText, text));
    EXPECT_TRUE(text.IsEmpty());
}

TEST_F(LogonPartsTest, DatedEntriesAWeekOldOrUndatedGetTheOldMark) {
    SetNoon(2026, 3, 15);
    // Measured from March 15, the 8th is exactly seven days back and already old, while the 9th is
    // six days back and new. February 30 becomes March 2, thirteen days back, so it is old
    // although its date text stays as written. A third field is dropped, and "3/1\r0" reads as
    // "3/10" once the CR is left out.
    const std::string file =
        "\tUndated title\r\n"
        "2026/03/08\tA week old\r\n"
        "2026/3/9\tSix days old\r\n"
        "\r\n"
        "2026/03/15\tToday\tignored\r\n"
        "2026/02/30\tNormalised to March 2\n"
        "garbage\tNo date\n"
        "2026/3/1\r0\tA lone\rCR\r\n";
    files.AddFile("INFO/news_t.dat", std::string_view(file));
    // Three entries stand in the list beforehand; the expected size of seven therefore also proves
    // that they are discarded.
    std::vector<InfoEntry> list(3);
    ASSERT_TRUE(ReadInfoList(kNewsTitles, list));
    struct Expected {
        const char16_t* date;
        const char16_t* title;
        char16_t mark;
    } expected[] = {
        {u"", u"Undated title", kInfoMarkOld},
        {u"2026/03/08", u"A week old", kInfoMarkOld},
        {u"2026/3/9", u"Six days old", kInfoMarkNew},
        {u"2026/03/15", u"Today", kInfoMarkNew},
        {u"2026/02/30", u"Normalised to March 2", kInfoMarkOld},
        {u"garbage", u"No date", kInfoMarkOld},
        {u"2026/3/10", u"A loneCR", kInfoMarkNew},  // a CR inside the line is no glyph
    };
    ASSERT_EQ(list.size(), std::size(expected)) << "the empty line is skipped";
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].date.str(), expected[i].date) << i;
        EXPECT_EQ(list[i].title.str(), expected[i].title) << i;
        EXPECT_EQ(list[i].mark.str(), std::u16string(1, expected[i].mark)) << i;
    }
    // An undated entry still gets a filled time: the year is read as 0 and stored as 0 - 1900.
    EXPECT_EQ(list[0].time.tm_year, -1900) << "year 0";
    EXPECT_EQ(list[2].time.tm_mon, 2);
    EXPECT_EQ(list[2].time.tm_mday, 9);
    EXPECT_EQ(list[2].time.tm_hour, 12) << "the time of day of the reading";
}

// Quotes around a field are removed, and a tab between them belongs to the field instead of ending
// it. A quote that is never closed takes the rest of the line, and an empty quoted title stays
// empty even when another field follows.
TEST_F(LogonPartsTest, ADoubleQuotedDatedFieldKeepsItsTabs) {
    SetNoon(2026, 3, 15);
    struct Case {
        const char* line;
        const char16_t* date;
        const char16_t* title;
    };
    const Case cases[] = {
        {"2026/03/14\t\"Big\tnews\"\n", u"2026/03/14", u"Big\tnews"},
        {"\"2026/03/14\"\tQuoted date\n", u"2026/03/14", u"Quoted date"},
        {"\t\"Undated\tquoted\"\n", u"", u"Undated\tquoted"},
        {"2026/03/14\t\"Unclosed\ttitle\n", u"2026/03/14", u"Unclosed\ttitle"},
        {"2026/03/14\t\"\"\tafter an empty title\n", u"2026/03/14", u""},
    };
    for (const Case& c : cases) {
        files.AddFile("INFO/news_t.dat", std::string_view(c.line));
        std::vector<InfoEntry> list;
        ASSERT_TRUE(ReadInfoList(kNewsTitles, list));
        ASSERT_EQ(list.size(), 1u) << c.line;
        EXPECT_EQ(list[0].date.str(), c.date) << c.line;
        EXPECT_EQ(list[0].title.str(), c.title) << c.line;
    }
}

TEST_F(LogonPartsTest, ALongDatedLineIsReadInPiecesAndAMissingListIsEmpty) {
    SetNoon(2026, 3, 15);
    // The line has 10 characters of date, a tab and 289 x, 300 in all. The first piece takes 259
    // of them, which leaves 259 - 11 = 248 for the title; the other 289 - 248 = 41 come as a
    // second piece. That piece has no tab, so all of it lands in the date field.
    files.AddFile("INFO/release_t.dat", std::string_view("2026/03/14\t" + std::string(289, 'x') + "\n"));
    std::vector<InfoEntry> list;
    ASSERT_TRUE(ReadInfoList(kReleaseTitles, list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].title.Length(), 259u - 11u);
    EXPECT_EQ(list[1].date.Length(), 41u) << "the rest of the line is an entry of its own";
    EXPECT_TRUE(list[1].title.IsEmpty());
    // The list still holds the two entries from above, so this also checks that a failed reading
    // empties it.
    EXPECT_FALSE(ReadInfoList(kNewsTitles, list));
    EXPECT_TRUE(list.empty());
}

// Year, month and day are split at the slashes and stored in struct tm form: 2025/12/31 gives 125,
// 11, 31. A part that is absent counts as 0, so 2025/7 has day 0, and a fourth part is ignored.
TEST_F(LogonPartsTest, DatesReadTokenByToken) {
    struct Case {
        const char16_t* text;
        bool read;
        int year, month, day;
    } cases[] = {{u"2025/12/31", true, 125, 11, 31}, {u"2025/7", true, 125, 6, 0},
                 {u"1/2/3/4", true, -1899, 1, 3},    {u"", false, -1900, -1, 0},
                 {u"soon", false, -1900, -1, 0},     {u"//", false, -1900, -1, 0}};
    for (const Case& c : cases) {
        // The time starts zeroed, yet the failing cases expect -1900, -1 and 0: the fields are
        // written even when the function returns false.
        std::tm time{};
        EXPECT_EQ(ParseInfoDate(c.text, &time), c.read);
        EXPECT_EQ(time.tm_year, c.year);
        EXPECT_EQ(time.tm_mon, c.month);
        EXPECT_EQ(time.tm_mday, c.day);
    }
    std::tm time{};
    EXPECT_FALSE(ParseInfoDate(nullptr, &time));
    EXPECT_FALSE(ParseInfoDate(u"2025/1/1", nullptr));
}

TEST_F(LogonPartsTest, ButtonSequenceIdsFollowTheLibraryNumbering) {
    using N = LogonButtonName;
    using S = LogonButtonSequence;
    // Most names own a row of 16 numbers with the sequence added: Back's click is 20481 + 16 + 1,
    // Login's inactive frame-in 20481 + 7 * 16 + 7. Deny does not fit: its click is 7 above its
    // default, not 1, and its inactive frame-in is 6 above the click.
    struct Case {
        N name;
        S sequence;
        uint32_t id;
    } cases[] = {
        {N::Accept, S::Default, 20481},
        {N::Back, S::Click, 20498},
        {N::Create, S::Over, 20483 + 48},
        {N::Login, S::InactiveFrameIn, 20481 + 112 + 7},
        {N::Next, S::FrameOut, 20481 + 144 + 3},
        {N::OK, S::Default, 20737},
        {N::Quit, S::FrameIn, 20757},
        {N::Start, S::InactiveDefault, 20774},
        {N::Deny, S::Default, 20777},
        {N::Deny, S::Click, 20784},
        {N::Deny, S::InactiveFrameIn, 20790},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LogonButtonSequenceId(c.name, c.sequence), c.id) << int(c.name) << "/" << int(c.sequence);
}

TEST_F(LogonPartsTest, AButtonReactsOnlyInItsDefaultAndOverStatesAndKeepsAPress) {
    // Sequences that never end while the control timer stands still, and a click that has ended.
    CBrvAnimationSet still, ended;
    // An end time below zero has already passed, so the sequence is over without the timer having
    // to move.
    ended.SetEndTime(-1.0f);
    LoginButton button;
    // The first of the five sequences is the one played for the click, as the second button below
    // shows by passing the ended one there.
    button.SetSequences(72, 72, {&still, &still, &still, &still, &still});
    button.SetState(LoginButton::FrameIn);
    Mouse(100, 100, true);
    EXPECT_FALSE(button.Update(100, 100));
    EXPECT_FALSE(button.IsPressed()) << "a press during the frame-in does nothing";
    EXPECT_EQ(button.GetState(), LoginButton::FrameIn);

    button.SetState(LoginButton::Default);
    // This point is 30 right of and 30 above the button's place. It is hit because the 72 by 72
    // area is centred on that place, reaching 36 each way; an area starting there would miss it.
    Mouse(130, 70, false);
    button.Update(100, 100);
    EXPECT_TRUE(button.IsHovered());
    EXPECT_EQ(button.GetState(), LoginButton::Over);
    Mouse(130, 70, true);
    button.Update(100, 100);
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(button.GetState(), LoginButton::Click);
    Mouse(300, 300, false);
    button.Update(100, 100);
    EXPECT_EQ(button.GetState(), LoginButton::Click) << "moving off does not cancel the press";
    // Pressed follows the mouse and drops with the release, while the Click state stays until its
    // sequence ends. Code that waits for a click must therefore not rely on IsPressed.
    EXPECT_FALSE(button.IsPressed());

    LoginButton plain;
    plain.SetSequences(72, 72, {&ended, &still, &still, &still, &still});
    Mouse(100, 100, true);
    // The first update turns the press into the Click state; the next one finds the click's
    // sequence over and reports it, although the mouse is already elsewhere.
    plain.Update(100, 100);
    Mouse(300, 300, false);
    EXPECT_TRUE(plain.Update(100, 100)) << "the click plays to its end";
    EXPECT_TRUE(plain.IsFinished());

    LoginButton hidden;
    Mouse(100, 100, true);
    EXPECT_FALSE(hidden.Update(100, 100));
    EXPECT_FALSE(hidden.IsPressed()) << "a button without sequences is neither drawn nor hit";
}

TEST_F(LogonPartsTest, ButtonPlacementsSitAtTheScreenCornersAndColumns) {
    LoginButton button;
    struct Case {
        bool (LoginButton::*place)();
        int16_t x, y;
    } cases[] = {{&LoginButton::UpdateBottomLeft, 80, kScreenHeight - 80},
                 {&LoginButton::UpdateBottomRight, kScreenWidth - 80, kScreenHeight - 80}};
    for (const Case& c : cases) {
        (button.*c.place)();
        EXPECT_EQ(button.X(), c.x);
        EXPECT_EQ(button.Y(), c.y);
    }
    // Rows 1 and 2 lie 96 apart, at 80 and 176. For row 3 the y becomes 0 while the x still moves
    // to the column.
    for (auto [row, y] : {std::pair{1, 80}, {2, 176}, {3, 0}}) {
        button.UpdateLeftColumn(row);
        EXPECT_EQ(button.X(), 80);
        EXPECT_EQ(button.Y(), y);
        button.UpdateRightColumn(row);
        EXPECT_EQ(button.X(), kScreenWidth - 80);
        EXPECT_EQ(button.Y(), y);
    }
}

// A sequence panel that stays for its own code 9 and opens nothing for any other.
class TestSequencePanel : public SequencePanel {
  public:
    explicit TestSequencePanel(LogonScene& scene) : SequencePanel(107, scene) {}
    using SequencePanel::Update;

  protected:
    // True lets the panel take the pending code and go idle; false leaves the code pending and the
    // panel in its Taking phase, to be asked again on the next update.
    bool TakeStep(std::int32_t pending) override { return pending != 9; }
};

TEST_F(LogonPartsTest, ASequencePanelRunsItsFivePhases) {
    LogonScene scene;
    auto& panel = *static_cast<TestSequencePanel*>(
        testsupport::AddGameWindow(std::make_unique<TestSequencePanel>(scene)));
    panel.OpenBack();
    EXPECT_EQ(panel.GetPhase(), SequencePanel::Opening);
    EXPECT_FALSE(Manager().IsInputEnabled());
    // No time has passed since OpenBack, so this update places the panel at the very start of its
    // slide from the left.
    panel.Update();
    EXPECT_EQ(panel.X(), -800) << "exactly the left edge keeps the place";
    EXPECT_TRUE(panel.IsShown());
    clock.AdvanceMs(150);
    panel.Update();
    EXPECT_EQ(panel.GetPhase(), SequencePanel::Active);
    EXPECT_EQ(panel.X(), kOpenX);
    EXPECT_TRUE(Manager().IsInputEnabled());

    panel.CloseForward();
    EXPECT_EQ(panel.GetPhase(), SequencePanel::Closing);
    // 300 ms cover the whole way out, so a single update goes from Closing to Taking.
    clock.AdvanceMs(300);
    panel.Update();
    EXPECT_EQ(panel.GetPhase(), SequencePanel::Taking);
    EXPECT_FALSE(panel.IsShown());
    scene.SetRequest(9);
    panel.Update();
    EXPECT_EQ(panel.GetPhase(), SequencePanel::Taking) << "its own code keeps it waiting";
    scene.SetRequest(10);
    panel.Update();
    EXPECT_EQ(panel.GetPhase(), SequencePanel::Idle);
    EXPECT_EQ(scene.GetCurrent(), 10);

    // With the flag cleared the panel still gets its starting place, but it is not shown.
    scene.activeFlag = 0;
    panel.OpenForward();
    panel.Update();
    EXPECT_EQ(panel.X(), kScreenWidth) << "in from the right edge";
    EXPECT_FALSE(panel.IsShown()) << "an interrupted logon shows no panel";
}

}  // namespace
