/*
 * Feeds small scripts to PlayMovie and checks both its result and what the movie holds afterwards.
 * A script that cannot be read, or that has nothing but comments, leaves the earlier movie alone.
 * Any other script replaces it, and one that fails halfway leaves what was read up to the failure.
 * Faults inside a single track are milder: the track is dropped and the load still succeeds.
 * Nothing is played here; the checks look only at elements, scenes, events, tracks and keys.
 */
#include "client/scenes/MovieScript.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <string>

#include "client/player/PlayerObject.h"
#include "client/scenes/tests/MovieFixture.h"
#include "qn/graphics/QnLighting.h"

namespace {

using movietest::StillTrack;

constexpr char16_t kScript[] = u"./resource/DATA/DAT_0001/test.pmv";
constexpr char kScriptFile[] = "resource/DATA/DAT_0001/test.pmv";

// The smallest DATA and SCENE parts that load; cases join them or replace one of the two.
constexpr char kData[] = "BEGIN DATA\nCAMERA LOCATOR = cam\nEND DATA\n";
constexpr char kScene[] = "BEGIN SCENE\nANIMATION PATH = \"anim/scene.aet\"\nEND SCENE\n";

class MovieScriptTest : public movietest::MovieTest {
  protected:
    MovieScriptTest() {
        // Shared by the scenes of this file. The track "base" stands at x = 7 instead of the
        // default place, so that an OFFSET taken from it can be told from no offset.
        AddAnimation("anim/scene.aet", 60.0f,
                     {StillTrack("cam"), StillTrack("ship"), StillTrack("base", 7.0f)});
    }
    // Hands the result back instead of asserting it, because many scripts here are meant to fail.
    // Each call stores its text under the same path, so the new script takes the place of the one
    // before.
    bool Load(const std::string& text) {
        AddScript(kScriptFile, text);
        return PlayMovie(kScript, movie);
    }
    // The event of the first scene, or null.
    const MovieEvent* Event(const char16_t* name) {
        const MovieScene* scene = movie.Scene(0);
        return scene ? scene->FindEvent(name) : nullptr;
    }
};

TEST_F(MovieScriptTest, AMissingFileOrOneOfCommentsOnlyKeepsTheOldMovie) {
    // One element and one scene are loaded first, so that the counts at the end can show whether a
    // refused load touched them.
    ASSERT_TRUE(Load(std::string(kData) + kScene));
    EXPECT_FALSE(PlayMovie(u"./resource/DATA/DAT_0001/none.pmv", movie));
    // The second line has blanks before its #, and still counts as a comment.
    AddScript("resource/DATA/DAT_0001/comments.pmv", "# BEGIN DATA\n  # CAMERA LOCATOR = other\n");
    EXPECT_FALSE(PlayMovie(u"./resource/DATA/DAT_0001/comments.pmv", movie));
    // A null path is refused like a missing file and also leaves the movie as it was.
    EXPECT_FALSE(PlayMovie(nullptr, movie));
    EXPECT_EQ(movie.ElementCount(), 1u);
    EXPECT_EQ(movie.SceneCount(), 1u);
    EXPECT_NE(movie.FindElement(u"cam"), nullptr);
}

TEST_F(MovieScriptTest, ScriptsAndWhatTheyLoad) {
    struct Case {
        const char* name;
        std::string script;
        bool loads;
        // Left null where only the result of the load matters.
        std::function<void(const Movie&)> check;
    };
    const std::string data = kData;
    const std::string scene = kScene;
    // Wraps track blocks in an event for "ship", so the body has to bring its own BEGIN and END
    // lines for each track. kData has no element of that name; the event is kept all the same and
    // can be looked up in the scene.
    auto withEvent = [&](const std::string& body) {
        return data + "BEGIN SCENE\nANIMATION PATH = \"anim/scene.aet\"\nBEGIN EVENT LOCATOR = ship\n" +
               body + "END EVENT\nEND SCENE\n";
    };
    // The strings are whole scripts, and the order of words inside them is often the point: PATH
    // has to come before START, and before the NAME of a particle set that only that file defines.
    // Cases with a false result may still have a check, which then shows how much was kept before
    // the failure.
    const Case cases[] = {
        {"a BGM line sets the number", "BEGIN DATA\nBGM 12\nCAMERA LOCATOR = cam\nEND DATA\n" + scene, true,
         [](const Movie& m) { EXPECT_EQ(m.bgm, 12); }},
        {"no BGM line leaves -1", data + scene, true, [](const Movie& m) { EXPECT_EQ(m.bgm, -1); }},
        {"a BGM that is no number reads 0", "BEGIN DATA\nBGM twelve\nEND DATA\n", true,
         [](const Movie& m) { EXPECT_EQ(m.bgm, 0); }},
        {"frames that are no numbers read 0 and huge ones the largest float",
         withEvent("BEGIN OBJECT\nSFRAME = nan EFRAME = " + std::string(60, '9') + "\nEND OBJECT\n"), true,
         [](const Movie& m) {
             // "nan" is accepted by common number parsers, yet has to read 0 here. Sixty nines are
             // nearly 1e60, far above the largest float of about 3.4e38, and are held at that
             // limit instead of becoming infinite.
             const MovieTrack* track = m.Scene(0)->FindEvent(u"ship")->TrackAt(0);
             ASSERT_NE(track, nullptr);
             EXPECT_EQ(track->startFrame, 0.0f);
             EXPECT_EQ(track->endFrame, FLT_MAX);
         }},
        {"a repeated LOCATOR fails", "BEGIN DATA\nCAMERA LOCATOR = cam\nLIGHT LOCATOR = cam\nEND DATA\n",
         false, [](const Movie& m) { EXPECT_EQ(m.ElementCount(), 1u) << "the first stays"; }},
        {"a file ending inside DATA fails", "BEGIN DATA\nCAMERA LOCATOR = cam\n", false, nullptr},
        {"an element without a LOCATOR fails", "BEGIN DATA\nCAMERA PATH = x\nEND DATA\n", false, nullptr},
        {"a # first makes a comment, after BEGIN and DATA a word",
         "# BEGIN DATA\nBEGIN DATA #x\nCAMERA LOCATOR = cam\nEND DATA\n", true,
         [](const Movie& m) { EXPECT_NE(m.FindElement(u"cam"), nullptr); }},
        {"a repeated event keeps the first",
         data + "BEGIN SCENE\nANIMATION PATH = \"anim/scene.aet\"\n"
                "BEGIN EVENT LOCATOR = ship\nBEGIN OBJECT\nSFRAME = 0 EFRAME = 10\nEND OBJECT\nEND EVENT\n"
                "BEGIN EVENT LOCATOR = ship\nBEGIN OBJECT\nSFRAME = 20 EFRAME = 30\nEND OBJECT\nEND EVENT\n"
                "END SCENE\n",
         true,
         [](const Movie& m) {
             // The two events differ only in their ranges, 0 to 10 and 20 to 30, so one track
             // ending at 10 proves that the second was neither merged in nor put in place of the
             // first.
             const MovieEvent* event = m.Scene(0)->FindEvent(u"ship");
             ASSERT_NE(event, nullptr);
             ASSERT_EQ(event->TrackCount(), 1u);
             EXPECT_EQ(event->TrackAt(0)->endFrame, 10.0f);
         }},
        {"EFRAME below SFRAME or a repeated range drops the track",
         withEvent("BEGIN OBJECT\nSFRAME = 10 EFRAME = 5\nEND OBJECT\n"
                   "BEGIN OBJECT\nSFRAME = 20 EFRAME = 30\nEND OBJECT\n"
                   "BEGIN OBJECT\nSFRAME = 20 EFRAME = 30 RENDENABLE = FALSE\nEND OBJECT\n"
                   "BEGIN OBJECT\nSFRAME = 0 EFRAME = 5\nEND OBJECT\n"),
         true,
         [](const Movie& m) {
             // Of four blocks two remain: 10 to 5 runs backwards, and the second 20 to 30 repeats
             // a range. The block 0 to 5 comes last in the script but first in the event. Only the
             // dropped repeat was invisible, so IsVisible tells which of the two was kept.
             const MovieEvent* event = m.Scene(0)->FindEvent(u"ship");
             ASSERT_EQ(event->TrackCount(), 2u);
             EXPECT_EQ(event->TrackAt(0)->startFrame, 0.0f) << "sorted by start";
             EXPECT_TRUE(event->TrackAt(1)->IsVisible()) << "the first of the range stays";
         }},
        {"a BLEND before EFRAME with SFRAME 0 blends to the largest float",
         withEvent(
             "BEGIN LIGHT\nSFRAME = 0 AMBIENT BLEND ( 0 , 0 , 0 ) TO ( 1 , 2 , 3 ) EFRAME = 10\nEND LIGHT\n"),
         true,
         [](const Movie& m) {
             // The rate is worked out when BLEND is read, with the end frame known at that moment.
             // EFRAME = 10 comes later, so it sets endFrame but leaves the rate alone: green is (2
             // - 0) / FLT_MAX, not 2 / 10. Scripts that want a blend over their range have to give
             // both frames first.
             const MovieTrack* track = m.Scene(0)->FindEvent(u"ship")->TrackAt(0);
             ASSERT_NE(track, nullptr);
             EXPECT_EQ(track->endFrame, 10.0f);
             const auto& blend = std::get<MovieBlendKey>(track->keys.at(0));
             // About 5.9e-39, below the smallest normal float. EXPECT_FLOAT_EQ compares in units
             // of the last place, so a rate of plain 0 would still fail.
             EXPECT_FLOAT_EQ(blend.rate.y, 2.0f / FLT_MAX);
             // The script gives three numbers; the fourth component is filled in as 1.
             EXPECT_EQ(blend.colour.w, 1.0f);
         }},
        {"a BLEND with SFRAME equal to EFRAME drops the track",
         withEvent(
             "BEGIN LIGHT\nSFRAME = 5 EFRAME = 5 DIFFUSE BLEND ( 0 , 0 , 0 ) TO ( 1 , 1 , 1 )\nEND LIGHT\n"),
         true, [](const Movie& m) { EXPECT_EQ(m.Scene(0)->FindEvent(u"ship")->TrackCount(), 0u); }},
        {"a BEGIN inside a track drops it and the body goes on",
         withEvent("BEGIN OBJECT\nSFRAME = 1\nBEGIN OBJECT\nSFRAME = 2\nEND OBJECT\n"), true,
         [](const Movie& m) { EXPECT_EQ(m.Scene(0)->FindEvent(u"ship")->TrackCount(), 0u); }},
        {"a colour and effect keys",
         withEvent("BEGIN LIGHT\nSPECULAR = ( 0.5 , 0.25 , 1 ) RENDENABLE = FALSE\nEND LIGHT\n"
                   "BEGIN EFFECT\nSFRAME = 3 REBIRTH = 1 EMITTERPARAM = 2 , 0 VOLUME = 40 , 0\nEND EFFECT\n"),
         true,
         [](const Movie& m) {
             // The light block names no SFRAME and sorts ahead of the effect, which starts at 3.
             const MovieEvent* event = m.Scene(0)->FindEvent(u"ship");
             ASSERT_EQ(event->TrackCount(), 2u);
             const MovieTrack* light = event->TrackAt(0);
             EXPECT_FALSE(light->IsVisible());
             const auto& colour = std::get<MovieColourKey>(light->keys.at(0));
             EXPECT_EQ(colour.component, kMovieSpecular);
             // The second number in the brackets, so the components are stored in the order
             // written.
             EXPECT_EQ(colour.colour.y, 0.25f);
             const MovieTrack* effect = event->TrackAt(1);
             EXPECT_TRUE(effect->IsAtOnce()) << "a rebirth makes the track at-once";
             ASSERT_EQ(effect->keys.size(), 2u);
             // VOLUME itself names no group here: the 2 comes from the EMITTERPARAM before it, so
             // the order of these words matters. std::get throws if the key is of another type,
             // which fails the test as well.
             EXPECT_EQ(std::get<MovieVolumeKey>(effect->keys[1]).group, 2);
             EXPECT_EQ(std::get<MovieVolumeKey>(effect->keys[1]).volume, 40);
         }},
        {"START and OFFSET",
         data + "BEGIN SCENE\nANIMATION PATH = \"anim/scene.aet\" START = -5 OFFSET = base\nEND SCENE\n",
         true,
         [](const Movie& m) {
             // The negative start is stored as written; the animation's length is not added to it
             // at load time.
             EXPECT_EQ(m.Scene(0)->startTime, -5.0f);
             // "base" is a track of the animation and no element of the script, and its
             // translation becomes the scene's offset.
             EXPECT_EQ(m.Scene(0)->offset.translation.x, 7.0f);
         }},
        {"START before PATH fails",
         data + "BEGIN SCENE\nANIMATION START = 1 PATH = \"anim/scene.aet\"\nEND SCENE\n", false,
         [](const Movie& m) { EXPECT_EQ(m.SceneCount(), 0u); }},
        {"a second ANIMATION fails",
         data + "BEGIN SCENE\nANIMATION PATH = \"anim/scene.aet\"\n"
                "ANIMATION PATH = \"anim/scene.aet\"\nEND SCENE\n",
         false, [](const Movie& m) { EXPECT_EQ(m.SceneCount(), 1u) << "what was added stays"; }},
        {"an animation outside the resource root fails",
         data + "BEGIN SCENE\nANIMATION PATH = \"../anim/scene.aet\"\nEND SCENE\n", false, nullptr},
        {"an object file outside the resource root fails",
         "BEGIN DATA\nOBJECT LOCATOR = ship PATH = \"../ship.DET\"\nEND DATA\n", false, nullptr},
        {"an absolute effect script fails",
         "BEGIN DATA\nEFFECT LOCATOR = smoke PATH = \"/fx/smoke.rdr\"\nEND DATA\n", false, nullptr},
        {"an effect track's script outside the root drops the track",
         withEvent("BEGIN EFFECT\nSFRAME = 1 PATH = \"../fx/smoke.rdr\"\nEND EFFECT\n"), true,
         [](const Movie& m) { EXPECT_EQ(m.Scene(0)->FindEvent(u"ship")->TrackCount(), 0u); }},
        {"an event before the ANIMATION fails",
         data + "BEGIN SCENE\nBEGIN EVENT LOCATOR = ship\nEND EVENT\nEND SCENE\n", false, nullptr},
        {"an object of another TYPE fails", "BEGIN DATA\nOBJECT LOCATOR = ship TYPE = XS\nEND DATA\n", false,
         nullptr},
        {"NAME before PATH fails for a set only the script defines",
         "BEGIN DATA\nEFFECT LOCATOR = smoke NAME = \"Smoke\" PATH = \"fx/smoke.rdr\"\nEND DATA\n", false,
         nullptr},
        {"PATH before NAME finds it",
         "BEGIN DATA\nEFFECT LOCATOR = smoke PATH = \"fx/smoke.rdr\" NAME = \"Smoke\"\nEND DATA\n", true,
         [](const Movie& m) { EXPECT_NE(m.FindElement(u"smoke")->ParticleSet(), nullptr); }},
        {"a light makes its engine light", "BEGIN DATA\nLIGHT LOCATOR = sun NAME = \"movie_sun\"\nEND DATA\n",
         true,
         [](const Movie& m) {
             // The script gives only the name, so a Direction of z = 1 is what a new light starts
             // with.
             const tagQN_LIGHT* light = m.FindElement(u"sun")->Light();
             ASSERT_NE(light, nullptr);
             EXPECT_EQ(light->name, u"movie_sun");
             EXPECT_EQ(light->light.Direction.z, 1.0f);
         }},
        {"PLAYER before the own player exists fails", "BEGIN DATA\nPLAYER LOCATOR = own\nEND DATA\n", false,
         [](const Movie& m) { EXPECT_EQ(m.ElementCount(), 0u); }},
    };
    // The particle script has to be in place before the loop, since the effect cases read it while
    // they load.
    AddScript("fx/smoke.rdr",
              "PARTICLESET \"Smoke\" { FLAGS = 16; COUNT = 50; GROUP { EMITTER { COUNT = 5; } } }\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share the fixture's movie. A count of 0 after a failed load therefore also
        // shows that the scenes or elements of the case before are gone.
        EXPECT_EQ(Load(c.script), c.loads);
        // Calling an empty std::function would throw, so cases without a check are passed over.
        if (c.check) c.check(movie);
    }
}

TEST_F(MovieScriptTest, APlayerElementNeedsTheOwnPlayer) {
    PlayerObject own;
    // The game state gets the address of a local, which dies at the end of this body, while the
    // fixture's movie lives on until teardown. The movie is therefore cleared and the pointer
    // taken back before the test returns.
    GetGameState()->SetOwnPlayer(&own);
    EXPECT_TRUE(Load("BEGIN DATA\nPLAYER LOCATOR = own\nEND DATA\n"));
    EXPECT_EQ(movie.FindElement(u"own")->Kind(), kMoviePlayerKind);
    movie.Clear();
    GetGameState()->SetOwnPlayer(nullptr);
}

}  // namespace
