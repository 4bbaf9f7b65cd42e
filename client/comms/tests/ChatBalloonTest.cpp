/*
 * Checks how a spoken line becomes a balloon over the speaker's head and a line in the journal.
 * The tests create balloons on the fixture's Communication task, run them with Frame(), which
 * moves the clock on by a sixtieth of a second and returns the strings drawn, and then look at the
 * balloons left. A balloon removes itself while a frame runs, so its end shows only after a
 * Frame().
 */
#include "client/comms/ChatBalloons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/comms/ChatLines.h"
#include "client/comms/tests/ChatBalloonFixture.h"
#include "client/hud/WordFilter.h"

namespace {

using namespace balloontest;

// An 800 x 600 recording screen with fixed metrics: 8 x 16 a character.
class ChatBalloonTest : public BalloonWorld {
  protected:
    ChatBalloonTest()
        : BalloonWorld(std::make_unique<QnRecordingBackEnd>(), 800, 600, tagQN_FONTSET::Metrics::Fixed) {}
};

TEST_F(ChatBalloonTest, ASpeakerIsGivenABalloonWithin2500UnitsAndDrawnWithin1000) {
    struct Case {
        const char* what;
        float distance;
        std::size_t made;
        bool drawn;
    };
    const std::vector<Case> cases = {
        {"2,600 units away", 2600, 0, false},
        {"2,400 units away", 2400, 1, false},
        {"500 units away", 500, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.lines.clear();
        // The own player and the camera both stand at y = -100, so the head goes to -100 +
        // distance: 2,400 units away is y = 2,300.
        PlaceSpeaker({0, -100 + c.distance, 0});
        CreateLocalBalloon(task, kSpeaker, u"hello");
        EXPECT_EQ(Balloons().size(), c.made);
        EXPECT_EQ(journal.lines.size(), c.made) << "the journal line comes with the balloon";
        EXPECT_EQ(Frame().size(), c.drawn ? 1u : 0u);
        EXPECT_EQ(Balloons().size(), c.drawn ? 1u : 0u) << "beyond 1,000 units it goes in its first frame";
        // Balloons() returns a list of its own, so deleting does not disturb the loop; a balloon
        // left here would be counted in the next case.
        for (tagQN_TCB* tcb : Balloons()) task->DeleteTcb(tcb);
    }
    CreateLocalBalloon(task, 99, u"who?");
    EXPECT_TRUE(Balloons().empty()) << "a speaker the game state does not know";
}

TEST_F(ChatBalloonTest, TheBoxTakesTheMeasuredWidthOnOneLineAndLinesOf16Characters) {
    struct Case {
        std::u16string text;
        std::int16_t width;
        std::int16_t height;
    };
    // The heights fit length / 16 + 1 lines of 16 pixels: 15 characters give one line, 16 already
    // give two and 40 give three. 40 characters would measure 320, but the box stays at 256.
    const std::vector<Case> cases = {
        {std::u16string(15, u'a'), 15 * 8, 16},
        {std::u16string(16, u'a'), 16 * 8, 32},
        {std::u16string(40, u'a'), 256, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        CreateLocalBalloon(task, kSpeaker, c.text);
        ASSERT_EQ(Balloons().size(), 1u);
        EXPECT_EQ(Work(Balloons()[0]).width, c.width);
        EXPECT_EQ(Work(Balloons()[0]).height, c.height);
        task->DeleteTcb(Balloons()[0]);
    }
}

TEST_F(ChatBalloonTest, TheFirstFrameDrawsWhiteAt229CentredOverTheHeadAboveItsBoxAndRise) {
    CreateLocalBalloon(task, kSpeaker, u"hello");
    const std::vector<QnDraw2DRecord> drawn = Frame();
    ASSERT_EQ(drawn.size(), 1u);
    const tagQN_VIEWPORT::ScreenPoint head = viewport->Convert3DtoScreen({0, 400, 0});
    // The balloon climbs 10 pixels a second, so its first frame at 60 frames a second has already
    // lifted it by 1/6.
    const float rise = 10.0f / 60.0f;
    EXPECT_EQ(drawn[0].colour, 0xE5FFFFFFu) << "255 - 255 / 10 = 229.5, cut to 229";
    EXPECT_EQ(drawn[0].text, u"hello");
    EXPECT_EQ(drawn[0].topLeft.x, static_cast<std::int16_t>(head.x - 0.5f * 40));
    EXPECT_EQ(drawn[0].topLeft.y, static_cast<std::int16_t>(head.y - 16 - rise));
    EXPECT_EQ(drawn[0].font, 0);
    EXPECT_EQ(drawn[0].box.width, 40) << "drawn in its box";
    std::int32_t width = -1;
    std::int32_t height = -1;
    fonts.GetStringSize(width, height);
    EXPECT_EQ(width, 0) << "the string box is put back";
}

TEST_F(ChatBalloonTest, TwoLinesRiseApartAndASpeakerLeavingTheScreenEndsThemForGood) {
    CreateLocalBalloon(task, kSpeaker, u"one");
    // With 30 frames before the second line and one after it, the first balloon has risen 31
    // steps, about 5.17, and the second one step, about 0.17.
    for (int frame = 0; frame < 30; ++frame) Frame();
    CreateLocalBalloon(task, kSpeaker, u"two");
    Frame();
    const std::vector<tagQN_TCB*> balloons = Balloons();
    ASSERT_EQ(balloons.size(), 2u);
    EXPECT_NEAR(Work(balloons[0]).rise, 31 * 10.0f / 60.0f, 1e-3f);
    EXPECT_NEAR(Work(balloons[1]).rise, 10.0f / 60.0f, 1e-3f);

    PlaceSpeaker({600, 400, 0});
    Frame();
    EXPECT_TRUE(Balloons().empty()) << "off the screen's right edge";
    PlaceSpeaker({0, 400, 0});
    EXPECT_TRUE(Frame().empty()) << "coming back does not restore them";
}

TEST_F(ChatBalloonTest, ABalloonEndsWithItsDisplayTime) {
    CreateLocalBalloon(task, kSpeaker, u"bye");
    // 299 frames are about 4.98 seconds, just short of the 5 of display time; three more make
    // about 5.03 and pass it.
    for (int frame = 0; frame < 5 * 60 - 1; ++frame) Frame();
    EXPECT_EQ(Balloons().size(), 1u);
    for (int frame = 0; frame < 3; ++frame) Frame();
    EXPECT_TRUE(Balloons().empty());
}

TEST_F(ChatBalloonTest, NoFrameRateAddsNoRiseAndNoDisplayTimeEndsTheBalloonAtOnce) {
    QN::g_pGlobal->frameRate = 0.0f;
    CreateLocalBalloon(task, kSpeaker, u"still");
    ASSERT_EQ(Frame().size(), 1u);
    ASSERT_EQ(Balloons().size(), 1u);
    EXPECT_EQ(Work(Balloons()[0]).rise, 0.0f);
    task->DeleteTcb(Balloons()[0]);

    GetOptionSettings()->utteranceDisplayTime.value = 0.0f;
    CreateLocalBalloon(task, kSpeaker, u"gone");
    const std::vector<QnDraw2DRecord> drawn = Frame();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].colour, 0x00FFFFFFu) << "transparent, not a division by zero";
    EXPECT_TRUE(Balloons().empty());
}

TEST_F(ChatBalloonTest, JournalLinesNameTheSpeakerAndAllianceLinesTheFaction) {
    struct Case {
        bool alliance;
        std::uint32_t faction;
        std::u16string line;
        std::uint32_t kind;
    };
    // Kind 32 goes with a speaker of the first faction, which is also the own player's, and 64
    // with one of the second.
    const std::vector<Case> cases = {
        {false, kFirstFaction, u"[Bo] hi", 32},
        {false, kSecondFaction, u"[Bo] hi", 64},
        {true, kFirstFaction, u"◆TS◆ [Bo] hi", 32},
        {true, kSecondFaction, u"◆VORN◆ [Bo] hi", 64},
    };
    for (const Case& c : cases) {
        journal.lines.clear();
        speaker.flags = c.faction;
        if (c.alliance)
            CreateAllianceBalloon(task, kSpeaker, u"hi");
        else
            CreateLocalBalloon(task, kSpeaker, u"hi");
        EXPECT_EQ(journal.lines, (std::vector<std::pair<std::u16string, std::uint32_t>>{{c.line, c.kind}}));
    }
}

TEST_F(ChatBalloonTest, ALocalLineFromTheCommunicationServerBecomesABalloonOfTheFilteredText) {
    WordFilter::GetInstance().GetList(WordFilter::Chat).AddEntry(u"there");
    ShowLocalChatLine(kSpeaker, u"hello there");
    // The word list is shared between tests, so it is emptied before an assertion can leave this
    // one early.
    WordFilter::GetInstance().GetList(WordFilter::Chat).Clear();
    ASSERT_EQ(Balloons().size(), 1u);
    EXPECT_EQ(Work(Balloons()[0]).text, u"hello *****");
    EXPECT_EQ(Work(Balloons()[0]).speaker, static_cast<std::uint32_t>(kSpeaker));
}

}  // namespace
