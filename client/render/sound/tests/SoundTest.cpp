/*
 * Checks the reader of the sound-effect list, the table that finds a sound by its address, and the
 * TCBs of the Sound task that place, loop and stop sounds and move the listener. The fixture keeps
 * the list and three wave files in memory, loads the table and makes the Sound task. A test then
 * creates TCBs and calls ExecuteAllTask once for each frame. Results are read as text from the
 * recording device's calls, which are cleared after the setup so that counts start at zero.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/core/OptionSettings.h"
#include "client/render/ViewState.h"
#include "client/render/sound/SoundEffectTable.h"
#include "client/render/sound/SoundTask.h"
#include "qn/QnGlobal.h"
#include "qn/audio/QnAudio.h"
#include "qn/audio/QnRecordingAudioDevice.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/file/QnPath.h"
#include "qn/task/QnTask.h"
#include "tests/support/RenderDataFiles.h"
#include "tests/support/SoundFileBytes.h"

namespace {

// The first character decides whether a row is looked at: it must lie from '1' to '?' in ASCII.
// That drops '#', '0', a space and a tab before a number is read.
TEST(SoundEffectListTest, OnlyRowsStartingWithOneToQuestionMarkAndInsideTheTableAreRead) {
    const std::string text =
        "# a comment\r\n"
        "1\t2\t0\t0\ta.wav\t4\r\n"
        "0\t2\t0\t0\tzero.wav\t1\n"
        " 1\t2\t0\t0\tspace.wav\t1\n"
        "\t1\t2\t0\t0\ttab.wav\t1\n"
        "13\t99\t2\t15\tlast.wav\t1\n"
        "14\t0\t0\t0\tcategory.wav\t1\n"
        "3\t100\t0\t0\tentry.wav\t1\n"
        "3\t1\t3\t0\tvariant.wav\t1\n"
        "3\t1\t0\t16\tsub.wav\t1\n"
        "3\tx\t0\t0\tbad.wav\t1\n"
        "3\t1\t0\t0\tshort.wav\n";
    // The row 13, 99, 2, 15 holds the highest accepted value of each address column, and the four
    // rows after it go one past a limit each: 14, 100, 3 and 16. The last two rows fail on a word
    // that is no number and on a missing sixth column.
    EXPECT_EQ(ReadSoundEffectList(text),
              (std::vector<SoundEffectRow>{{1, 2, 0, 0, u"a.wav", 4}, {13, 99, 2, 15, u"last.wav", 1}}));
}

// The table and the Sound task over the recording sound output, with sound files in "SE".
class SoundTest : public testing::Test {
  protected:
    SoundTest() {
        saved_ = *QN::g_pGlobal;
        tagQN_GLOBAL& g = *QN::g_pGlobal;
        g.pTask = &tasks;
        g.pFileSystem = &files;
        g.pFile = &file;
        g.pPath = &paths;
        g.pAudio = &audio;
        paths.SetPath(QnPathSlot::SoundEffect, u"SE", -1);
        audio.InitSound(1, 2, 22050, 16);
        const std::vector<uint8_t> wav =
            testsupport::WavBytes(testsupport::SineSamples(1, 22050, 0.1, 440, 0.5), 1, 22050);
        for (const char* name : {"first.wav", "second.wav", "third.wav"})
            files.AddFile(std::string("SE/") + name, wav);
        // The first four numbers are category, entry, variant and sub-index, the order PlaySE
        // takes them in. missing.wav is not among the files, so a search for its key has to go on
        // to second.wav.
        files.AddFile("SE/KQSElist.bin", std::string_view(testsupport::WriteSoundEffectList({
                                             {2, 5, 1, 3, u"first.wav", 2},    // a key other than 0
                                             {2, 5, 1, 4, u"missing.wav", 2},  // made null
                                             {2, 5, 1, 4, u"second.wav", 2},   // the first sound of its key
                                             {3, 7, 0, 0, u"third.wav", 2},
                                             {8, 1, 0, 0, u"third.wav", 2},
                                         })));
        GameState& state = *GetGameState();
        // The load answers 1 although one listed file is missing: a sound that cannot be made does
        // not fail the table.
        EXPECT_EQ(GetViewState(state).soundEffects->Load(u"SE/KQSElist.bin"), 1);
        state.tasks[GameState::SlotSound] = CreateSoundTask();
        // Drops what the setup recorded, so the tests can compare whole counts.
        device->calls.clear();
    }
    // TCBs still alive at the end of a test go while the audio and the table are there; the global
    // record is restored last.
    ~SoundTest() override {
        tasks.DeleteAllTask();
        DestroyGameState();
        *QN::g_pGlobal = saved_;
    }
    // Returns copies in the order the calls were made, so back() is the latest. On an empty result
    // back() must not be used.
    std::vector<std::string> Calls(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& call : device->calls) {
            if (call.rfind(prefix, 0) == 0) found.push_back(call);
        }
        return found;
    }

    CQnTask tasks;
    QnMemoryFileSystem files;
    CQnFile file{files};
    CQnPath paths;
    // audio owns the device; this pointer is for reading its calls.
    QnRecordingAudioDevice* device = new QnRecordingAudioDevice();
    CQnAudio audio{std::unique_ptr<QnAudioDevice>(device)};

  private:
    tagQN_GLOBAL saved_;
};

TEST_F(SoundTest, AddressesFindTheirSounds) {
    SoundEffectTable& table = GetSoundEffectTable();
    // Every row of category 2, entry 5 has variant 1, so the default address 0, 0 works here as
    // "any sound of the entry".
    EXPECT_TRUE(table.PlaySE(2, 5)) << "variant 0, sub-index 0: the first sound whatever its key";
    EXPECT_TRUE(table.PlaySE(2, 5, 1, 4)) << "the first sound of the key that was made";
    // Another address that fits no row is refused; it does not fall back to the entry's first
    // sound.
    EXPECT_FALSE(table.PlaySE(2, 5, 2, 0));
    EXPECT_FALSE(table.PlaySE(14, 0)) << "out of the table";
    table.gate = -6001.0f;
    EXPECT_FALSE(table.PlaySE(2, 5)) << "the gate is shut";
    table.gate = 0.0f;
    // The three refused calls never reached the device.
    EXPECT_EQ(Calls("PlayVoice").size(), 2u);
    EXPECT_EQ(table.Load(u"SE/none.bin"), 0);
    EXPECT_EQ(table.Load(u""), 0);
}

TEST_F(SoundTest, PlacedSoundsHearOverTheirCategorysDistances) {
    // CreateSETcb takes the variant before the entry, while PlaySE takes the entry first: this is
    // category 2, variant 0, entry 5. Swapping the two compiles without a word.
    SoundTask::CreateSETcb(u"Far", 0x500, 0, 2, 0, 5, 0, {10, 20, 30});
    SoundTask::CreateSETcb(u"Ranged", 0x501, 0, 3, 0, 7, 0, {0, 0, 0});
    tasks.ExecuteAllTask();
    const std::vector<std::string> placed = Calls("SetVoice3D");
    ASSERT_EQ(placed.size(), 2u);
    // The x coordinate is negated on its way to the device, so 10 arrives as -10. The distances
    // follow the category: 3 to 50 for category 2, 50 to 500 for category 3.
    EXPECT_NE(placed[0].find("(-10, 20, 30) distances 3..50"), std::string::npos) << placed[0];
    EXPECT_NE(placed[1].find("distances 50..500"), std::string::npos) << placed[1];
}

TEST_F(SoundTest, AWeaponSoundLivesTwoFramesAndALoopStopsItsSoundWhenItEnds) {
    tagQN_TASK* sound = GetGameState()->tasks[GameState::SlotSound];
    // The call takes no category. The arguments after the position are variant 0, entry 1 and
    // sub-index 0, and the one row with entry 1 is in category 8.
    SoundTask::CreateWeaponSETcb({1, 2, 3}, 0, 1, 0);
    tasks.ExecuteAllTask();
    EXPECT_EQ(sound->Tcbs().size(), 1u);
    tasks.ExecuteAllTask();
    EXPECT_TRUE(sound->Tcbs().empty()) << "gone on its second frame";
    EXPECT_TRUE(Calls("StopVoice").empty()) << "its sound plays on";

    tagQN_TCB* loop = SoundTask::CreateThrusterSETcb(3, 0, 7, 0, 1);
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->name, u"SoundThrusterLoopSE");
    tasks.ExecuteAllTask();
    // One play from the weapon and one from the loop, so the weapon's second frame did not start
    // its sound again.
    ASSERT_EQ(Calls("PlayVoice").size(), 2u);
    EXPECT_NE(Calls("PlayVoice").back().find("loop"), std::string::npos);
    tasks.ExecuteAllTask();
    EXPECT_FALSE(sound->Tcbs().empty()) << "until its owner stops it";
    // The flag is read at the TCB's next run, which stops the sound and removes the TCB. The
    // pointer must not be used after that run.
    static_cast<SoundSETcbWork*>(loop->pWork)->stop = 1;
    tasks.ExecuteAllTask();
    EXPECT_TRUE(sound->Tcbs().empty());
    EXPECT_EQ(Calls("StopVoice").size(), 1u);

    // Stopped through the table by its owner's end: the sound stops at once and the TCB ends itself.
    tagQN_TCB* held = SoundTask::CreateThrusterSETcb(3, 0, 7, 0, 1);
    tasks.ExecuteAllTask();
    EXPECT_EQ(StopTcbSoundEffect(held), 1);
    // Counted before the next run, so this second stop comes from the call itself; the TCB is
    // still there until ExecuteAllTask.
    EXPECT_EQ(Calls("StopVoice").size(), 2u);
    tasks.ExecuteAllTask();
    EXPECT_TRUE(sound->Tcbs().empty());
    EXPECT_EQ(StopTcbSoundEffect(nullptr), 1);
}

TEST_F(SoundTest, TheListenerFollowsTheGameCameraMirroredUnlessTheOptionReversesIt) {
    CameraRecord& camera = GetViewState().cameras[kCameraGameScene];
    camera.eye = {1, 2, 3};
    // The view runs from y 2 to y 12, so the front is (0, 10, 0) before it is brought to length 1.
    camera.target = {1, 12, 3};
    camera.up = {0, 0, 1};
    SoundTask::CreateSEInvokerTcb();
    SoundTask::CreateSEInvokerTcb();
    EXPECT_EQ(GetGameState()->tasks[GameState::SlotSound]->Tcbs().size(), 1u) << "one invoker TCB";
    tasks.ExecuteAllTask();
    // Position, front and top all have x negated. The "-0" is the text of a negated zero and part
    // of the expected string.
    EXPECT_EQ(Calls("SetListener").back(), "SetListener (-1, 2, 3) front (-0, 1, 0) top (-0, 0, 1)");
    GetOptionSettings()->soundPosition3D = 1;
    // The view now runs along x, where mirroring shows: the front would be (-1, 0, 0). With the
    // option at 1 front and top keep their sign, while the position is still mirrored.
    camera.target = {11, 2, 3};
    tasks.ExecuteAllTask();
    EXPECT_EQ(Calls("SetListener").back(), "SetListener (-1, 2, 3) front (1, 0, 0) top (0, 0, 1)");
    GetOptionSettings()->soundPosition3D = 0;
    SoundTask::DeleteSEInvokerTcb();
    EXPECT_TRUE(GetGameState()->tasks[GameState::SlotSound]->Tcbs().empty());
}

}  // namespace
