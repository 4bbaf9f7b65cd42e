/*
 * Checks the background music from its text tables up to the watcher in the Sound task. The table
 * readers and the area grid are tested alone; the rest drives the view state's player over a
 * recording audio device. The fixture puts its own tasks, files, paths and audio into the engine's
 * global record and loads four tracks and three packages, which the tests name by index. A test
 * moves the player by calling Update and advancing a manual clock, but segments start on a worker
 * thread, so RunTo also waits for the pending request before a test counts the device's calls.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "client/core/GameState.h"
#include "client/core/WorldViewPort.h"
#include "client/render/ViewState.h"
#include "client/render/sound/BgmAreaMap.h"
#include "client/render/sound/BgmPlayer.h"
#include "client/render/sound/SoundTask.h"
#include "qn/QnGlobal.h"
#include "qn/audio/QnAudio.h"
#include "qn/audio/QnRecordingAudioDevice.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/file/QnPath.h"
#include "qn/task/QnTask.h"
#include "qn/time/QnClock.h"
#include "tests/support/RenderDataFiles.h"
#include "tests/support/SoundFileBytes.h"

namespace {

// Whitespace of either kind separates the words of a track, so the reader counts words and not
// lines: eleven words here make two groups of five, and the one left over is dropped.
TEST(BgmTablesTest, TracksAreGroupsOfFiveWordsClampedAndPackagesKeepTheirEntries) {
    const std::vector<BgmTrack> tracks = ReadBgmTrackTable(
        "town.wav -3 -120 5000 2\n"
        "field.wav x 0 0.5 0.5\n"
        "alone");
    ASSERT_EQ(tracks.size(), 2u) << "an unfinished group is no track";
    // Three values are clamped: -120 becomes -96, 5000 becomes 3000 and 2 becomes 0.999. The -3
    // lies within its range and stays.
    EXPECT_EQ(tracks[0], (BgmTrack{u"town.wav", -3, -96, 3000, 0.999f}));
    EXPECT_EQ(tracks[1].gain, 0.0f) << "a number that does not parse is 0";
    // The unreadable word still takes its place in the group, so the numbers after it do not
    // shift.
    EXPECT_EQ(tracks[1].reverbTime, 0.5f);

    uint32_t count = 0;
    // The 2 after the text is the number of tracks, which limits the track an entry may name. An
    // entry goes to the package of the header before it, and a refused header leaves no package
    // open for the entries that follow.
    const auto packages = ReadBgmPackageTable(
        "0\t-100\t1\n"  // before any header: package 0
        "Town\t3\r\n"
        "1\t-200\t0\n"
        "7\t-100\t0\n"  // no track 7
        "1\tloud\t0\n"  // does not parse
        "Sea\t100\n"    // no package 100
        "0\t0\t0\n"     // after a rejected header
        "Field\t4\n"
        "0\t-50\t2\n",
        2, count);
    // Town and Field are counted. The entry put into package 0 before any header adds nothing to
    // this number.
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(packages[0].count, 1u);
    EXPECT_EQ(packages[3].name, u"Town");
    // Of the three lines under Town just "1 -200 0" is kept. The entry after the refused Sea
    // header must not fall back to Town, or this would be 2.
    EXPECT_EQ(packages[3].count, 1u);
    EXPECT_EQ(packages[3].volume[0], -200.0f);
    EXPECT_EQ(packages[4].count, 1u);
    EXPECT_EQ(packages[4].repeats[0], 2);
}

TEST(BgmAreaMapTest, PositionsFindTheirPackagesInsideTheGrids) {
    BgmAreaMap map;
    // The earth index is built from the whole parts of x and y: 10.5 gives 10 * 860, 20.9 gives 20
    // * 4, and z 0.5 adds 2, which makes 8682.
    map.earth[10 * 860 + 20 * 4 + 2] = 7;
    // Space has 100 cells on each axis with the origin in cell 50, so the point (0, 0, 0) reads
    // index 505050.
    map.space[50 * 10000 + 50 * 100 + 50] = 9;
    map.Lookup(BgmAreaMap::kEarth, 10.5f, 20.9f, 0.5f);
    EXPECT_EQ(map.last, 7);
    // A small negative x is cut toward zero to index 0 and still read, so this 255 comes from the
    // untouched cell and not from a range check.
    map.Lookup(BgmAreaMap::kEarth, -0.5f, 0.0f, 0.0f);
    EXPECT_EQ(map.last, 255) << "index 0 holds no music here";
    map.Lookup(BgmAreaMap::kEarth, 431.0f, 0.0f, 0.0f);
    EXPECT_EQ(map.last, 255);
    // This hit between the misses matters: last changes from 255 to 9, so the 255 expected next
    // has to be written by the lookup itself and cannot be left over.
    map.Lookup(BgmAreaMap::kSpace, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(map.last, 9);
    map.Lookup(BgmAreaMap::kSpace, 500000.0f, 0.0f, 0.0f);
    EXPECT_EQ(map.last, 255) << "500,000 is out of range";
    map.Lookup(BgmAreaMap::kSpace, -500001.0f, 0.0f, 0.0f);
    EXPECT_EQ(map.last, 255);
}

// The player over the recording sound output, with its worker on its own thread and the engine clock in
// the test's hands.
class BgmPlayerTest : public testing::Test {
  protected:
    // The global record is saved first, because the lines below point it at members of this
    // fixture, which die with the test. The table files are written before the player loads them
    // at the end.
    BgmPlayerTest() {
        saved_ = *QN::g_pGlobal;
        tagQN_GLOBAL& g = *QN::g_pGlobal;
        g.pTask = &tasks;
        g.pFileSystem = &files;
        g.pFile = &file;
        g.pPath = &paths;
        g.pAudio = &audio;
        paths.SetPath(QnPathSlot::Audio, u"BGM", -1);
        audio.InitSound(1, 2, 22050, 16);
        const std::vector<uint8_t> wav =
            testsupport::WavBytes(testsupport::SineSamples(1, 22050, 0.2, 220, 0.5), 1, 22050);
        // One generated tone serves all four names, init.sgt included, so the tests tell segments
        // apart by the number of plays and by the current track, not by content.
        for (const char* name : {"init.sgt", "town.wav", "field.wav", "sea.wav"})
            files.AddFile(std::string("BGM/") + name, wav);
        // field.wav stands at index 1 and again at 3, so that a search by track name has two
        // candidates.
        files.AddFile("BGM/KQMUreverb.bin",
                      std::string_view(testsupport::WriteBgmTrackTable({{u"town.wav", -3, -10, 500, 0.5f},
                                                                        {u"field.wav", -3, -10, 500, 0.5f},
                                                                        {u"sea.wav", -3, -10, 500, 0.5f},
                                                                        {u"field.wav", -1, -1, 1, 0.5f}})));
        // An entry is track, volume and repeats. Town has two entries and can advance; Townhall
        // and Lonely have one each, tracks 2 and 1. The name Town also begins Townhall, which the
        // name and battle music tests rely on.
        files.AddFile(
            "BGM/KQMUpackage.bin",
            std::string_view(testsupport::WriteBgmPackageTable({{"Town", 0, {{0, -100, 0}, {1, -100, 0}}},
                                                                {"Townhall", 1, {{2, -100, 1}}},
                                                                {"Lonely", 2, {{1, 0, 0}}}})));
        // The pointer is borrowed; the view state owns the player.
        player = GetViewState().bgmPlayer.get();
        EXPECT_EQ(player->LoadReverbTable(u"BGM/KQMUreverb.bin"), 1);
        EXPECT_EQ(player->LoadPackageTable(u"BGM/KQMUpackage.bin"), 1);
    }
    // The tasks go first, while the game state and this fixture's engine objects still exist for
    // whatever their ends touch. The saved record comes back before the members are destroyed, so
    // the globals do not point at dead objects.
    ~BgmPlayerTest() override {
        tasks.DeleteAllTask();
        DestroyGameState();
        *QN::g_pGlobal = saved_;
    }
    // Updates until the player is in the state, the clock moving a tenth of a second each time.
    void RunTo(int32_t state) {
        // The state is checked before each update, so a player already there is not moved. The
        // limit is 400 updates of 100 ms, 40 seconds of engine time.
        for (int i = 0; i < 400 && player->State() != state; ++i) {
            player->Update();
            clock.AdvanceMs(100);
        }
        // A failed assertion here leaves RunTo and not the calling test. The wait that follows
        // takes real time, since the manual clock does not drive the worker's thread; after it
        // device->calls can be read with no request pending.
        ASSERT_EQ(player->State(), state);
        while (player->RequestPending()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    int Plays() const {
        int plays = 0;
        // rfind with position 0 looks at the start of the text alone, so this tests a prefix; the
        // result adds 0 or 1.
        for (const std::string& call : device->calls) plays += call.rfind("PlayVoice", 0) == 0;
        return plays;
    }

    // Members are destroyed from the last to the first, so the clock must be declared before the
    // scope that refers to it, and the files before the file object built on them.
    QnManualClock clock;
    QnScopedClock installed{clock};
    CQnTask tasks;
    QnMemoryFileSystem files;
    CQnFile file{files};
    CQnPath paths;
    // Kept as a plain pointer to read the recorded calls. The audio object declared next takes
    // ownership, so nothing here may delete it, and it must stay declared before audio, whose
    // initialiser uses it.
    QnRecordingAudioDevice* device = new QnRecordingAudioDevice();
    CQnAudio audio{std::unique_ptr<QnAudioDevice>(device)};
    BgmPlayer* player = nullptr;

  private:
    tagQN_GLOBAL saved_;
};

TEST_F(BgmPlayerTest, APackageGoesThroughTheSixStatesAndItsSegmentPlaysOnTheWorker) {
    // 255 selects no package: the call is refused and the player stays idle.
    EXPECT_EQ(player->Play(255), 0);
    EXPECT_EQ(player->State(), BgmPlayer::kIdle);
    ASSERT_EQ(player->Play(2), 1);  // one entry: nothing advances afterwards
    EXPECT_EQ(player->State(), BgmPlayer::kStartInit);
    EXPECT_EQ(player->CurrentTrack(), 1);
    const int before = Plays();
    player->Update();
    EXPECT_EQ(player->State(), BgmPlayer::kSettleInit);
    EXPECT_EQ(Plays(), before + 1) << "the init segment";
    // With one entry nothing brings the player round again, so a state that was passed over would
    // never be seen and RunTo would use up its updates. The calls therefore check the order as
    // well.
    RunTo(BgmPlayer::kApply);
    RunTo(BgmPlayer::kSettleApply);
    RunTo(BgmPlayer::kHandOver);
    RunTo(BgmPlayer::kHold);
    EXPECT_EQ(Plays(), before + 2) << "the track, started by the worker";
    RunTo(BgmPlayer::kIdle);
}

TEST_F(BgmPlayerTest, NamesChooseTheFirstPackageAndTheLastTrack) {
    // Both Town and Townhall begin this text. The lower index wins, not the longer match, so the
    // order of packages in the table decides.
    ASSERT_EQ(player->PlayByName(u"Townhall square"), 1);
    EXPECT_EQ(player->CurrentPackage(), 0) << "Town, the first whose name begins the text";
    // A name that fits no package does not leave the earlier one running: the current package is
    // cleared too.
    EXPECT_EQ(player->PlayByName(u"Harbour"), 0);
    EXPECT_EQ(player->CurrentPackage(), BgmPlayer::kNone);
    ASSERT_EQ(player->PlayByNameAlt(u"field.wav"), 1);
    EXPECT_EQ(player->CurrentTrack(), 3) << "the later of two matching tracks";
    EXPECT_EQ(player->CurrentPackage(), BgmPlayer::kNone);
}

// The battle music of the world view: the named package plays; at its end the area's package, or silence
// in an area without music.
TEST_F(BgmPlayerTest, TheBattleMusicReplacesTheAreasMusicAndGivesItBack) {
    GameState& state = *GetGameState();
    ASSERT_EQ(player->Play(2), 1);
    // The name goes through the same prefix search, so "Townhall" selects package 0 and not
    // package 1.
    WorldViewPort::Get().StartBattleMusic(state, u"Townhall");
    EXPECT_EQ(player->CurrentPackage(), 0) << "the area's package stopped, the named one started";
    // Set by hand, as no lookup runs in this test; EndBattleMusic takes the area's package from
    // here.
    GetViewState().bgmAreas->last = 2;
    WorldViewPort::Get().EndBattleMusic(state);
    EXPECT_EQ(player->CurrentPackage(), 2);
    GetViewState().bgmAreas->last = BgmAreaMap::kNoMusic;
    WorldViewPort::Get().EndBattleMusic(state);
    EXPECT_EQ(player->CurrentTrack(), BgmPlayer::kNone) << "silence";
}

TEST_F(BgmPlayerTest, APackageOfOneEntryNeverAdvancesAndOfTwoMovesOnWhenItsSegmentEnds) {
    ASSERT_EQ(player->Play(2), 1);
    RunTo(BgmPlayer::kHold);
    RunTo(BgmPlayer::kIdle);
    // Fifty updates a second apart give the player plenty of chances to move on, if a package of
    // one entry could.
    for (int i = 0; i < 50; ++i) {
        player->Update();
        clock.AdvanceMs(1000);
    }
    EXPECT_EQ(player->CurrentTrack(), 1) << "one entry: still its track";
    EXPECT_EQ(player->State(), BgmPlayer::kIdle);

    // Town's entries are tracks 0 and 1. Lonely's track is still current, so Town begins at
    // position 1, which happens to be track 1 again.
    ASSERT_EQ(player->Play(0), 1);
    EXPECT_EQ(player->CurrentTrack(), 1) << "a track was current: the package starts from its next entry";
    RunTo(BgmPlayer::kHold);
    for (int i = 0; i < 200 && player->CurrentTrack() == 1; ++i) {
        player->Update();
        clock.AdvanceMs(100);
    }
    // The position after 1 would be 2, past the two entries, so it wraps to 0 and with it to track
    // 0.
    EXPECT_EQ(player->CurrentTrack(), 0)
        << "the entry's segment ended: the package wrapped to its first entry";
    EXPECT_EQ(player->Package(0).position, 0u);
}

TEST_F(BgmPlayerTest, AFadeDuringAFadeStopsTheOlderTrack) {
    ASSERT_EQ(player->Play(1), 1);
    RunTo(BgmPlayer::kHold);
    // Starting the fade leaves nothing current although the track is still heard, which is why the
    // second call answers 0.
    ASSERT_EQ(player->FadeOutCurrent(5000), 1);
    EXPECT_EQ(player->FadeState(), 1);
    EXPECT_EQ(player->FadeOutCurrent(5000), 0) << "nothing current";
    // This makes a track current again, so that a second fade can start while the first track may
    // still be fading.
    player->PlayTrack(0);
    RunTo(BgmPlayer::kHold);
    // Counted right before the second fade, so stops made while track 0 was starting are not taken
    // for its effect.
    const size_t stops = std::count_if(device->calls.begin(), device->calls.end(),
                                       [](const std::string& c) { return c.rfind("StopVoice", 0) == 0; });
    ASSERT_EQ(player->FadeOutCurrent(5000), 1);
    // No update has run and the clock has not moved since the first count, so a further StopVoice
    // comes from FadeOutCurrent itself.
    const size_t after = std::count_if(device->calls.begin(), device->calls.end(),
                                       [](const std::string& c) { return c.rfind("StopVoice", 0) == 0; });
    EXPECT_GT(after, stops) << "the older fade's track stopped at once";
}

TEST_F(BgmPlayerTest, ANewMasterVolumeReachesThePlayingTrackButNotAFadingOne) {
    // The last gain the device was given for a voice.
    const auto lastGain = [&] {
        // The gain is the last word of the recorded call and is compared as text with four
        // decimals. Without such a call the result is empty.
        std::string last;
        for (const std::string& call : device->calls)
            if (call.rfind("SetVoiceGain", 0) == 0) last = call.substr(call.rfind(' ') + 1);
        return last;
    };
    ASSERT_EQ(player->Play(1), 1);
    RunTo(BgmPlayer::kHold);
    // Needed so that the silence below is a change and not the state the track was already in.
    ASSERT_NE(lastGain(), "0.0000") << "the track is heard";
    player->SetMasterVolume(-9600.0f);
    EXPECT_EQ(lastGain(), "0.0000") << "silenced at once";
    player->SetMasterVolume(0.0f);
    const std::string full = lastGain();
    EXPECT_NE(full, "0.0000");

    ASSERT_EQ(player->FadeOutCurrent(5000), 1);
    // The number of calls is compared instead of the last gain, because even a call that repeated
    // the same gain would then show.
    const std::size_t calls = device->calls.size();
    player->SetMasterVolume(-9600.0f);
    EXPECT_EQ(device->calls.size(), calls) << "the fade keeps its own course";
    EXPECT_EQ(player->masterVolume, -9600.0f);
}

TEST_F(BgmPlayerTest, AShortGridKeepsWhatItLacksSilentAndAnswers0) {
    BgmAreaMap& map = *GetViewState().bgmAreas;
    // A file of ten bytes, the last of them 3, far shorter than the space grid.
    files.AddFile("BGM/KQMUarea.bin", testsupport::WriteBgmGrid(10, {{9, 3}}));
    // The answer 0 does not mean the grid was left alone: the ten bytes that were there are kept,
    // and index 10, the first one lacking, holds 255.
    EXPECT_EQ(map.LoadSpaceAreas(u"BGM/KQMUarea.bin"), 0);
    EXPECT_EQ(map.space[9], 3);
    EXPECT_EQ(map.space[10], 255);
    // The mark sits in the last cell of a full file, so finding it shows that the load reached the
    // end of the grid.
    files.AddFile("BGM/KQMUEarthArea.bin",
                  testsupport::WriteBgmGrid(BgmAreaMap::kEarthBytes, {{BgmAreaMap::kEarthBytes - 1, 4}}));
    EXPECT_EQ(map.LoadEarthAreas(u"BGM/KQMUEarthArea.bin", 0), 0) << "mode 1 only";
    EXPECT_EQ(map.earth[0], 255);
    EXPECT_EQ(map.LoadEarthAreas(u"BGM/KQMUEarthArea.bin", 1), 1);
    EXPECT_EQ(map.earth.back(), 4);
}

TEST_F(BgmPlayerTest, TheWatcherFollowsThePlaceAndAFixedPackage) {
    GameState& state = *GetGameState();
    // The task is stored in its slot before the watcher is made; its data holds the watcher's TCB.
    state.tasks[GameState::SlotSound] = CreateSoundTask();
    ASSERT_NE(CreateWatchBgmPackTcb(), nullptr);
    EXPECT_EQ(CreateWatchBgmPackTcb(), nullptr) << "one watcher";
    EXPECT_EQ(DeleteWatchBgmPackTcb(), 0) << "it stays for the run";
    state.areaNumber = 45;  // space
    GetViewState(state).bgmAreas->enabled = 1;
    // No own player is set, so the place looked up is the origin, cell 50 on each axis. The 0
    // written there is a real package, Town, and not a lack of music.
    GetViewState(state).bgmAreas->space[50 * 10000 + 50 * 100 + 50] = 0;
    tasks.ExecuteAllTask();
    EXPECT_EQ(GetViewState(state).bgmAreas->playing, 0);
    EXPECT_EQ(player->CurrentPackage(), 0);
    // Starting Town again while its track is current would begin at its next entry, so an
    // unchanged track shows that there was no restart.
    const int32_t track = player->CurrentTrack();
    tasks.ExecuteAllTask();
    EXPECT_EQ(player->CurrentTrack(), track) << "the same package is not started again";

    // The cell still names Town, so the music ends here because the fixed choice goes before the
    // place.
    ASSERT_EQ(SetBgmWatchMode(255), 1);
    tasks.ExecuteAllTask();
    EXPECT_EQ(player->CurrentPackage(), BgmPlayer::kNone) << "255: the music fades out";
    EXPECT_EQ(player->FadeState(), 1);
    ASSERT_EQ(SetBgmWatchMode(-1), 1);
}

}  // namespace
