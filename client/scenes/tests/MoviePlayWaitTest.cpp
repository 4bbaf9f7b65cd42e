/*
 * Tests the wait that precedes the shuttle movie and the transfer sequence that plays it, with a
 * change of server pending. Tasks are stepped by hand in frames of 20 seconds, so the tests can
 * count steps instead of measuring time. The outcome is read from which TCBs exist:
 * MoviePlayWaitTcb in the Player task for the wait, MovieSceneTcb in the Main task for the movie.
 */
#include "client/scenes/MoviePlayWait.h"

#include <gtest/gtest.h>

#include "client/core/AreaActionsPort.h"
#include "client/core/GameState.h"
#include "client/core/ShellPort.h"
#include "client/player/PlayerObject.h"
#include "client/player/SharedPlayerOps.h"
#include "client/scenes/tests/MovieFixture.h"
#include "client/session/ClientSession.h"
#include "client/session/ComTask.h"
#include "client/world/coords/AreaTable.h"
#include "tests/support/ItemRecordBytes.h"

namespace {

constexpr std::uint32_t kShuttleTemplate = 400019;
constexpr std::uint32_t kFlyerTemplate = 400007;

// The own player's worn vehicle of that template.
void WearVehicle(std::uint32_t templateId) {
    constexpr std::uint64_t kVehicleId = 2000;
    constexpr std::uint32_t kWornRack = 120001;
    ClientSession& session = *GetClientSession();
    KQ_Player player;
    // Numbers the containers 1000, 1001 and so on, so the rack stored below under 1001 is the one
    // at place 1, with the vehicle inside it.
    for (std::size_t place = 0; place < player.FixedContainerIDs.size(); ++place)
        player.FixedContainerIDs[place] = 1000 + place;
    session.SetPlayerRecord(player);
    ASSERT_TRUE(testsupport::StoreItemRecord(
        session.ItemStore(), 1001, testsupport::RackBytes(1001, kWornRack, {{kVehicleId, templateId}})));
}

// A change of server is pending (another game server reserved), in a ground area of the area table.
class MoviePlayWaitTest : public movietest::MovieTest {
  protected:
    MoviePlayWaitTest() {
        // Replaces the 1/60 of the base fixture: each ExecuteAllTask now counts as 20 seconds, so
        // a wait of 60 runs out on the third.
        QN::g_pGlobal->frameTime = 20.0f;
        GetGameState()->tasks[GameState::SlotMain] =
            tasks.CreateTask(u"Main", 0, 0x10, 0, 0, nullptr, nullptr);
        GetGameState()->areaNumber = 0;
        GetGameState()->areaTable = &areas;
        PendChangeOfServer();
    }
    ~MoviePlayWaitTest() override {
        // The table is a member of this fixture and is destroyed before the base destructor takes
        // down the game state, so the pointer to it has to go first.
        GetGameState()->areaTable = nullptr;
        DestroyClientSession();
    }
    static void PendChangeOfServer() { GetClientSession()->reservedServerPort = 7000; }
    // The Com task, logged in to the reserved server already: the sequence runs through.
    void LoginOnTheNewServerDone() {
        GetGameState()->tasks[GameState::SlotCom] = CreateComTask(u"Com", 0x20);
        GetComTaskData()->stage = 1;
    }

    bool Waiting() {
        return tasks.SearchTcb(GetGameState()->tasks[GameState::SlotPlayer], u"MoviePlayWaitTcb");
    }
    bool MovieRunning() {
        return tasks.SearchTcb(GetGameState()->tasks[GameState::SlotMain], u"MovieSceneTcb");
    }

    AreaTable areas;
};

TEST_F(MoviePlayWaitTest, TheBoardingWaitStartsOnceAndStartsTheMovieWhenTheTimeRunsOut) {
    tagQN_TASK* player = GetGameState()->tasks[GameState::SlotPlayer];
    GetGameState()->tasks[GameState::SlotPlayer] = nullptr;
    EXPECT_FALSE(StartBoardingMovieWait()) << "no Player task in the game state";
    GetGameState()->tasks[GameState::SlotPlayer] = player;
    EXPECT_FALSE(CancelMoviePlayWait()) << "no wait runs";
    EXPECT_TRUE(StartBoardingMovieWait());
    // Had these 5 seconds replaced the first wait, a single step would have ended it.
    EXPECT_FALSE(StartMoviePlayWait(5.0f)) << "one runs";
    tasks.ExecuteAllTask();
    tasks.ExecuteAllTask();
    EXPECT_TRUE(Waiting()) << "20 of the 60 seconds are left: the running countdown was kept";
    EXPECT_FALSE(MovieRunning());
    tasks.ExecuteAllTask();
    EXPECT_FALSE(Waiting());
    EXPECT_TRUE(MovieRunning()) << "the launch from a ground area";
}

TEST_F(MoviePlayWaitTest, TheWaitEndsWithoutAMovieWhenTheOwnPlayerIsOnFootOrItIsCancelled) {
    PlayerObject own;
    ASSERT_TRUE(own.IsInHumanForm()) << "nothing cached of it: no machine";
    GetGameState()->SetOwnPlayer(&own);
    ASSERT_TRUE(StartMoviePlayWait(60.0f));
    // One step uses up only 20 of the 60 seconds, so it is the player on foot that ends the wait.
    tasks.ExecuteAllTask();
    EXPECT_FALSE(Waiting());
    // The object lives on the stack of this test, so the game state must let go of it before the
    // body ends.
    GetGameState()->SetOwnPlayer(nullptr);

    ASSERT_EQ(CreateMoviePlayWaitTcb(60.0f), 1);
    EXPECT_TRUE(CancelMoviePlayWait());
    EXPECT_FALSE(Waiting());
    tasks.ExecuteAllTask();
    EXPECT_FALSE(MovieRunning());
}

TEST_F(MoviePlayWaitTest, EnteringAnAreaWithAShuttleStartsTheMovieAtOnce) {
    struct Case {
        const char* name;
        std::uint32_t vehicle;
        int phase;
        bool starts;
    };
    const Case cases[] = {
        {"a shuttle entering", kShuttleTemplate, 1, true},
        {"a shuttle leaving", kShuttleTemplate, 2, false},
        {"another flying machine", kFlyerTemplate, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case ends by destroying the session, and the reservation goes with it, so both are
        // set up anew.
        PendChangeOfServer();
        WearVehicle(c.vehicle);
        ASSERT_TRUE(StartMoviePlayWait(60.0f));
        AreaActionsPort::Get().CutSceneAreaHandler(c.phase, 0, 1, 0);
        // No task is executed in between: the handler itself starts the movie and ends the wait.
        EXPECT_EQ(MovieRunning(), c.starts);
        EXPECT_EQ(Waiting(), !c.starts);
        CancelMoviePlayWait();
        // Removes the movie a case has started, or the next case would find it still running.
        if (tagQN_TCB* movieTcb =
                tasks.SearchTcb(GetGameState()->tasks[GameState::SlotMain], u"MovieSceneTcb"))
            movieTcb->pTask->DeleteTcb(movieTcb);
        DestroyClientSession();
    }
}

TEST_F(MoviePlayWaitTest, TheTransferSequencePlaysTheLaunchMovieToItsEndAndClearsIt) {
    AddAnimation("anim/launch.aet", 60.0f, {movietest::StillTrack("sun")});
    AddScript("resource/DATA/DAT_0001/3DMOVIE_LAUNCH_SHUTTLE.pmv",
              "BEGIN DATA\nLIGHT LOCATOR = sun NAME = \"movie_sun\"\nEND DATA\n"
              "BEGIN SCENE\nANIMATION PATH = \"anim/launch.aet\"\nEND SCENE\n");
    LoginOnTheNewServerDone();
    ASSERT_EQ(ShellPort::Get().CreateMovieSceneTcb(0), 1);
    EXPECT_EQ(ShellPort::Get().CreateMovieSceneTcb(0), 0) << "one runs";
    tasks.ExecuteAllTask();
    EXPECT_NE(graphics->SearchLight(u"movie_sun"), nullptr) << "loaded in the first step";
    // Starts at 1 for the step already taken; the limit of 10 stops the loop if the sequence does
    // not end.
    int frames = 1;
    for (; MovieRunning() && frames < 10; ++frames) tasks.ExecuteAllTask();
    EXPECT_EQ(frames, 6) << "load, select, prepare, play 20 seconds, resume, finish";
    EXPECT_EQ(graphics->SearchLight(u"movie_sun"), nullptr) << "the movie was cleared";
    EXPECT_TRUE(TcbNames(GameState::SlotRend3DGs).empty());
}

TEST_F(MoviePlayWaitTest, ASkippedMovieLoadsNothingAndTheSequenceStillTakesItsSteps) {
    // The script is there to be loaded, so the missing light shows that the movie was skipped.
    AddScript("resource/DATA/DAT_0001/3DMOVIE_REENTRY_SHUTTLE.pmv",
              "BEGIN DATA\nLIGHT LOCATOR = sun NAME = \"movie_sun\"\nEND DATA\n");
    GetGameState()->areaNumber = GameState::kFirstSpaceArea;
    LoginOnTheNewServerDone();
    ASSERT_EQ(ShellPort::Get().CreateMovieSceneTcb(1), 1);
    tasks.ExecuteAllTask();
    EXPECT_EQ(graphics->SearchLight(u"movie_sun"), nullptr) << "no movie loaded";
    int frames = 1;
    for (; MovieRunning() && frames < 10; ++frames) tasks.ExecuteAllTask();
    EXPECT_EQ(frames, 6) << "start, switch, prepare, play nothing, resume, finish";
    GetGameState()->areaNumber = GameState::kNoArea;
    // The earlier movie has ended by now, so the 0 comes from the area and not from one still
    // running.
    EXPECT_EQ(ShellPort::Get().CreateMovieSceneTcb(0), 0) << "no area, no kind";
}

}  // namespace
