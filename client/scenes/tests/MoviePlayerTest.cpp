/*
 * Plays short scripted cut-scenes and checks what each Update leaves behind: where the light
 * stands, what is queued for drawing and which draw TCBs wait. A test puts an animation and a
 * script into the fixture's files, loads the script, selects a scene and steps it in seconds. The
 * light "sun" serves as the probe, because on a SlidingTrack its x equals the evaluated frame.
 * Updates fill the render lists, and ExecuteAllTask on the fixture's tasks draws and empties them.
 * The event test drives a MovieEvent by hand, without any script.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/scenes/Movie.h"
#include "client/scenes/MovieScript.h"
#include "client/scenes/tests/MovieFixture.h"
#include "qn/graphics/QnLighting.h"

namespace {

using movietest::SlidingTrack;
using movietest::StillTrack;

constexpr char16_t kScript[] = u"./resource/DATA/DAT_0001/test.pmv";
// Registered without the leading "./" that kScript carries; both spellings have to lead to the
// same script.
constexpr char kScriptFile[] = "resource/DATA/DAT_0001/test.pmv";
constexpr char kLightData[] = "BEGIN DATA\nLIGHT LOCATOR = sun NAME = \"movie_sun\"\nEND DATA\n";

class MoviePlayerTest : public movietest::MovieTest {
  protected:
    // ASSERT_TRUE only compiles in a function returning void, so this helper suits scripts that
    // are expected to load.
    void Load(const std::string& text) {
        AddScript(kScriptFile, text);
        ASSERT_TRUE(PlayMovie(kScript, movie));
    }
    // Where the light element was last placed along x.
    float SunX() const { return movie.FindElement(u"sun")->Light()->light.Position.x; }
    // Asks only whether the pass holds anything, which stands for the light as long as it is the
    // one element of the script that draws.
    bool SunQueued() const {
        const auto& queued = movie.RenderLists()->Pass(kMovieGameScenePass).elements;
        return !queued.empty();
    }
};

TEST_F(MoviePlayerTest, ASceneAtTheCountOrAboveIsFinishedAtOnceAndQueuesNothing) {
    AddAnimation("anim/a.aet", 60.0f, {StillTrack("sun")});
    Load(std::string(kLightData) + "BEGIN SCENE\nANIMATION PATH = \"anim/a.aet\"\nEND SCENE\n");
    // The script has one scene, so 1 equals the count and 2 lies above it. Update answers true
    // when nothing is left to play.
    for (const int index : {1, 2}) {
        movie.SelectScene(index);
        EXPECT_TRUE(movie.IsFinished());
        EXPECT_TRUE(movie.Update(1.0f));
        EXPECT_FALSE(SunQueued());
        EXPECT_TRUE(TcbNames(GameState::SlotRend3DGs).empty());
    }
}

TEST_F(MoviePlayerTest, ANegativeStartEvaluatesFromTheEnd) {
    AddAnimation("anim/a.aet", 60.0f, {SlidingTrack("sun", 60.0f)});
    Load(std::string(kLightData) + "BEGIN SCENE\nANIMATION PATH = \"anim/a.aet\" START = -10\nEND SCENE\n");
    movie.SelectScene(0);
    // A step of 0 seconds leaves the time at START, so -10 is evaluated at 60 - 10 = 50.
    EXPECT_FALSE(movie.Update(0.0f));
    EXPECT_FLOAT_EQ(SunX(), 50.0f) << "-10 evaluates at length - 10";
    // Time runs at 60 frames a second: 0.125 s is 7.5 frames, so -10 becomes -2.5 and is evaluated
    // at 57.5. The next equal step reaches 5, which is no longer negative and is used as it
    // stands.
    EXPECT_FALSE(movie.Update(0.125f));
    EXPECT_FLOAT_EQ(SunX(), 57.5f) << "7.5 frames on";
    EXPECT_FALSE(movie.Update(0.125f));
    EXPECT_FLOAT_EQ(SunX(), 5.0f) << "from 0 on the time itself";
}

TEST_F(MoviePlayerTest, FramesStopAtLengthMinusOneAndTheNextSceneStartsOnTheFollowingUpdate) {
    AddAnimation("anim/a.aet", 60.0f, {SlidingTrack("sun", 60.0f)});
    AddAnimation("anim/b.aet", 30.0f, {StillTrack("sun", 100.0f)});
    Load(std::string(kLightData) + "BEGIN SCENE\nANIMATION PATH = \"anim/a.aet\"\nEND SCENE\n" +
         "BEGIN SCENE\nANIMATION PATH = \"anim/b.aet\" START = 3\nEND SCENE\n");
    movie.SelectScene(0);
    // 2 s are 120 frames, past the last frame, 59. This one call still places the light from the
    // first scene and already makes scene 1 current; scene 1 does not place anything before the
    // next call.
    EXPECT_FALSE(movie.Update(2.0f));
    EXPECT_FLOAT_EQ(SunX(), 59.0f) << "120 frames evaluate at 59";
    EXPECT_EQ(movie.SceneIndex(), 1);
    EXPECT_EQ(movie.Scene(1)->currentTime, 3.0f) << "the next scene is reset to its start";
    // 0.25 s are 15 frames, so the second scene goes from 3 to 18, still below its last frame, 29.
    // An x of 100 can only come from the second animation.
    EXPECT_FALSE(movie.Update(0.25f));
    EXPECT_FLOAT_EQ(SunX(), 100.0f);
    EXPECT_TRUE(movie.Update(1.0f)) << "18 + 60 frames pass 29";
    EXPECT_TRUE(movie.IsFinished());
}

TEST_F(MoviePlayerTest, EventsAnswerTheirTrackOneStepLate) {
    auto track = [](float start, float end, bool atOnce = false) {
        auto made = std::make_unique<MovieEffectTrack>();
        made->startFrame = start;
        made->endFrame = end;
        made->atOnce = atOnce;
        return made;
    };
    struct Case {
        const char* name;
        std::vector<std::pair<float, float>> ranges;
        float atOnceFrom;  // the range starting there is at-once
        // For each step t = 0, 1, 2 ...: the index of the answered track, -1 for none.
        std::vector<int> answers;
    };
    // In the first case [0, 10] answers up to step 11 and [20, 30] in steps 21 to 31. In the
    // second the at-once range [4, 50] is entered at time 4 and answers in step 5 alone, although
    // it runs on to 50; [0, 3] still answers in step 4, so there is no gap between them.
    const Case cases[] = {
        {"[0, 10] and [20, 30]", {{0, 10}, {20, 30}}, -1, {0, 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
                                                           0, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1,
                                                           1, 1,  1,  1,  1,  1,  1,  1,  1,  1,  -1}},
        {"an at-once track right after another applies in one step",
         {{0, 3}, {4, 50}},
         4,
         {0, 0, 0, 0, 0, 1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MovieEvent event(u"e");
        std::vector<const MovieTrack*> added;
        for (const auto& [start, end] : c.ranges) {
            auto made = track(start, end, start == c.atOnceFrom);
            // The pointer is taken before the move, since the event owns the track afterwards.
            // Answers are compared by address, so the event has to keep the very object it was
            // given.
            added.push_back(made.get());
            ASSERT_TRUE(event.AddTrack(std::move(made)));
        }
        event.Reset();
        for (std::size_t t = 0; t < c.answers.size(); ++t) {
            // Read before Advance: what Advance finds for time t is the answer of the following
            // step. Swapping the two lines would shift the whole table by one.
            const MovieTrack* answered = event.Current();
            event.Advance(float(t));
            const MovieTrack* expected = c.answers[t] < 0 ? nullptr : added[std::size_t(c.answers[t])];
            EXPECT_EQ(answered, expected) << "step at " << t;
        }
    }
}

TEST_F(MoviePlayerTest, AHiddenRangeNeitherMovesNorQueuesTheElement) {
    AddAnimation("anim/a.aet", 400.0f, {SlidingTrack("sun", 400.0f)});
    Load(std::string(kLightData) +
         "BEGIN SCENE\nANIMATION PATH = \"anim/a.aet\"\nBEGIN EVENT LOCATOR = sun\n"
         "BEGIN OBJECT\nSFRAME = 100 EFRAME = 200 RENDENABLE = FALSE\nEND OBJECT\nEND EVENT\nEND SCENE\n");
    movie.SelectScene(0);
    for (int step = 1; step <= 20; ++step) {
        const float t = 15.0f * float(step);
        // Each step is 15 frames. The range from 100 is entered at 105, where the light is still
        // placed, so 105 is the x it keeps while hidden from 120 to 210.
        movie.Update(0.25f);
        // The range takes effect one step late: from the step after 105 to the first step past 200.
        const bool hidden = t >= 120.0f && t <= 210.0f;
        EXPECT_EQ(SunQueued(), !hidden) << "at " << t;
        EXPECT_FLOAT_EQ(SunX(), hidden ? 105.0f : t) << "at " << t;
        // Empties the pass, so that the next SunQueued() sees only what the next update queued.
        tasks.ExecuteAllTask();
    }
}

TEST_F(MoviePlayerTest, APassGetsAOneShotDrawTcbAndALightFreesSlotThree) {
    AddAnimation("anim/a.aet", 60.0f, {StillTrack("sun"), StillTrack("cam")});
    Load(
        "BEGIN DATA\nCAMERA LOCATOR = cam\nEND DATA\nBEGIN SCENE\nANIMATION PATH = \"anim/a.aet\"\nEND "
        "SCENE\n");
    movie.SelectScene(0);
    movie.Update(0.0f);
    for (const auto slot : {GameState::SlotRend3DBs, GameState::SlotRend3DGs, GameState::SlotRend3DFx})
        EXPECT_TRUE(TcbNames(slot).empty()) << "a camera-only script draws nothing";

    Load(std::string(kLightData) + "BEGIN SCENE\nANIMATION PATH = \"anim/a.aet\"\nEND SCENE\n");
    movie.SelectScene(0);
    movie.Update(0.0f);
    // No task runs between the two updates, so the TCBs of the first are still waiting when the
    // second fills the lists again.
    movie.Update(0.0f);
    const std::vector<std::u16string> expected = {u"MovieRendTcb", u"MovieResetLightTcb"};
    EXPECT_EQ(TcbNames(GameState::SlotRend3DGs), expected) << "one of each however often the lists fill";
    // The reset carries the largest 32-bit order and stands last, so the light keeps its slot
    // until the drawing before it is done.
    const tagQN_TCB* reset = GetGameState()->tasks[GameState::SlotRend3DGs]->Tcbs().back();
    EXPECT_EQ(reset->order, 0xFFFFFFFFu);
    tasks.ExecuteAllTask();
    EXPECT_EQ(graphics->LightInSlot(3), nullptr) << "freed at the end of the pass";
    EXPECT_TRUE(TcbNames(GameState::SlotRend3DGs).empty());
    EXPECT_FALSE(SunQueued()) << "the pass was drawn and emptied";
}

TEST_F(MoviePlayerTest, ClearingEndsTheWaitingDrawTcbs) {
    AddAnimation("anim/a.aet", 60.0f, {StillTrack("sun")});
    Load(std::string(kLightData) + "BEGIN SCENE\nANIMATION PATH = \"anim/a.aet\"\nEND SCENE\n");
    movie.SelectScene(0);
    movie.Update(0.0f);
    // Clear takes away the TCB that draws the lists but leaves the light reset, which
    // ExecuteAllTask below then runs with the movie already empty.
    movie.Clear();
    const std::vector<std::u16string> resetOnly = {u"MovieResetLightTcb"};
    EXPECT_EQ(TcbNames(GameState::SlotRend3DGs), resetOnly);
    EXPECT_EQ(movie.SceneCount(), 0u);
    EXPECT_EQ(movie.bgm, -1);
    tasks.ExecuteAllTask();
    EXPECT_TRUE(movie.Update(1.0f));
}

TEST_F(MoviePlayerTest, TrackKeysActOnlyOnAnElementOfTheirKind) {
    AddScript("fx/smoke.rdr",
              "PARTICLESET \"Smoke\" { FLAGS = 16; COUNT = 50; GROUP { EMITTER { COUNT = 5; } } }\n");
    AddAnimation("anim/a.aet", 600.0f, {StillTrack("sun"), StillTrack("smoke")});
    // Two mismatches are built in: a light track on the effect, and a volume for group 5 of a set
    // with a single group. Both have to pass without effect.
    Load(
        "BEGIN DATA\nLIGHT LOCATOR = sun NAME = \"movie_sun\"\n"
        "EFFECT LOCATOR = smoke PATH = \"fx/smoke.rdr\" NAME = \"Smoke\"\nEND DATA\n"
        "BEGIN SCENE\nANIMATION PATH = \"anim/a.aet\"\n"
        "BEGIN EVENT LOCATOR = sun\nBEGIN LIGHT\nSFRAME = 0 EFRAME = 100\n"
        "DIFFUSE BLEND ( 0 , 0 , 0 ) TO ( 1 , 0.5 , 0 ) SPECULAR = ( 0.25 , 0.5 , 0.75 )\nEND LIGHT\nEND "
        "EVENT\n"
        "BEGIN EVENT LOCATOR = smoke\nBEGIN LIGHT\nSFRAME = 0 EFRAME = 100 AMBIENT = ( 1 , 1 , 1 )\nEND "
        "LIGHT\n"
        "BEGIN EFFECT\nSFRAME = 0 EFRAME = 0 EMITTERPARAM = 0 , 0 VOLUME = 7 , 0 EMITTERPARAM = 5 , 0 VOLUME "
        "= 9 , 0\n"
        "END EFFECT\nEND EVENT\nEND SCENE\n");
    movie.SelectScene(0);
    movie.Update(0.25f);
    const tagQN_LIGHT& sun = *movie.FindElement(u"sun")->Light();
    EXPECT_FLOAT_EQ(sun.light.Diffuse.r, 0.15f) << "the blend at 15 frames of 100";
    EXPECT_FLOAT_EQ(sun.light.Diffuse.g, 0.075f);
    EXPECT_FLOAT_EQ(sun.colours[kMovieDiffuse].x, 0.15f) << "the colour slot shaders read follows";
    EXPECT_FLOAT_EQ(sun.light.Specular.b, 0.75f);
    EXPECT_FLOAT_EQ(sun.colours[kMovieSpecular].z, 0.75f);

    movie.Update(0.25f);
    // Three steps of 15 frames make 45, so red is 45 / 100 = 0.45.
    movie.Update(0.25f);
    EXPECT_FLOAT_EQ(sun.light.Diffuse.r, 0.45f) << "unclamped, moving on with the time";
    tagQN_PARTICLESET* smoke = movie.FindElement(u"smoke")->ParticleSet();
    ASSERT_NE(smoke, nullptr);
    EXPECT_FLOAT_EQ(smoke->FirstGroup()->volume, 7.0f) << "a group the set does not have is passed over";
    EXPECT_EQ(graphics->SearchLight(u"movie_sun"), &sun) << "the light track on the effect made no light";
}

}  // namespace
