/*
 * Checks the transform key files and how their tracks drive thruster flames and sounds. A file is
 * loaded into tracks, Bind finds a frame for a track by name, SetEnabled shows the animation, and
 * SetKeySet picks the key list and the key for a time. Selecting only decides what a track wants;
 * flames and sounds are made by the next Update. Stopping a track, by an unknown set, by hiding or
 * by passing the last key, takes its flame away at once.
 */
#include "client/model/TransformAnimation.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <memory>
#include <string>

#include "client/core/GameState.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/render/ViewState.h"
#include "client/render/effects/ThrusterEffect.h"
#include "client/render/sound/SoundTask.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/formats/AnimationFile.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "qn/task/QnTask.h"
#include "tests/support/ModelFiles.h"
#include "tests/support/ObjectDataFiles.h"

namespace {

using testsupport::KeyFixture;
using testsupport::TrackFixture;
using testsupport::TransformKeyFileFixture;

// Files, a game state with its thruster effect (its three kinds loaded), a Sound task (whose TCBs are
// inspected, not run), an object data manager and a model with the frames "left" and "right".
class TransformAnimationTest : public testing::Test {
  protected:
    TransformAnimationTest() {
        saved_ = *QN::g_pGlobal;
        tagQN_GLOBAL& g = *QN::g_pGlobal;
        // The services go into the global table before the sound task, the game state and the draw
        // element are made below, since those are built on top of them.
        g.pTask = &tasks;
        g.pFileSystem = &files;
        g.pFile = &file;
        g.pGraphics = &graphics;
        g.pHierarchy = &hierarchy;
        // One animation of 10 frames without tracks serves all three thruster kinds; the tests
        // look at instances, not at how a flame moves.
        const std::vector<uint8_t> aet = WriteAnimationFile({.length = 10, .tracks = {}});
        for (const char* name : {"THRUSTER_NORMAL.AET", "THRUSTER_PUMPING.AET", "THRUSTER_PUMPING_LOW.AET"})
            files.AddFile(std::string("OBJECT/thruster/") + name, aet);
        GameState& state = *GetGameState();
        state.tasks[GameState::SlotSound] = CreateSoundTask();
        // The loader gets its tracks through this manager; without it a load fails, as the bad
        // file test shows.
        state.objectDataManager = &objects;
        testsupport::AddEmptyLinkFiles(files);
        objects.Load();
        model = hierarchy.CreateDrawElement(
            u"ship", {{.name = "root"}, {.name = "left", .parent = 0}, {.name = "right", .parent = 0}}, 1);
    }
    ~TransformAnimationTest() override {
        // The animation goes first, because its end removes flames from the game state's effect
        // and stops sounds held by the tasks. Both must still exist then.
        animation.reset();
        tasks.DeleteAllTask();
        DestroyGameState();
        *QN::g_pGlobal = saved_;
    }

    int Load(const TransformKeyFileFixture& fixture) {
        files.AddFile("ship.trf", testsupport::WriteTransformKeyFile(fixture));
        return animation->Load(u"ship.trf");
    }
    // Loads the tracks, binds them to the model, shows it and selects the set.
    void Play(const TransformKeyFileFixture& fixture, int32_t set) {
        // A failed assertion leaves only this helper, not the test that called it, so the lines
        // after a Play call would still run.
        ASSERT_EQ(Load(fixture), 1);
        // Binding comes before the selection and the first Update, because a track without a frame
        // lights no flame.
        animation->Bind(model);
        animation->SetEnabled(1);
        // The time 0.5 falls into the first key. The set number is the one used at run time, one
        // more than the number in the file.
        animation->SetKeySet(set, 0.5f);
    }
    TransformTrack& Track(size_t i) { return *animation->Tracks()[i]; }
    ThrusterEffect& Thrusters() { return GetViewState().effectManager.Thrusters(); }
    std::vector<tagQN_TCB*> SoundTcbs() { return GetGameState()->tasks[GameState::SlotSound]->Tcbs(); }
    // Reads a sound's work block directly. The sound tasks are not run in these tests, so the
    // block still holds what the animation wrote into it.
    static SoundSETcbWork& Work(tagQN_TCB* tcb) { return *static_cast<SoundSETcbWork*>(tcb->pWork); }

    CQnTask tasks;
    QnMemoryFileSystem files;
    CQnFile file{files};
    CQnGraphics graphics{std::make_unique<QnRecordingBackEnd>(), 800, 600};
    CQnfHierarchy hierarchy{graphics};
    ObjectDataManager objects;
    tagQNF_DRAWELEMENT* model = nullptr;
    std::unique_ptr<TransformAnimation> animation = std::make_unique<TransformAnimation>();

  private:
    tagQN_GLOBAL saved_;
};

// One track on "left" whose motion 0 burns kind 1 from the start, then puts the flame out at frame 10 and
// lights kind 2 at frame 20.
TransformKeyFileFixture OneThruster() {
    TransformKeyFileFixture fixture;
    fixture.soundCategory = 4;
    fixture.soundVariant = 1;
    // A key's time is where it ends, not where it begins: the first key holds from 0 to 10, the
    // second to 20 and the third to 30. Past 30 the track stops.
    fixture.tracks = {
        {.name = u"left",
         .baseScale = {2, 2, 2},
         .lists = {{.setNumber = 0,
                    .keys = {{.time = 10, .flameKind = 1, .loopSoundEntry = 5, .scaleFactor = 1.5f},
                             {.time = 20, .flameKind = -1},
                             {.time = 30, .flameKind = 2, .spinFactor = 2}}}}}};
    return fixture;
}

TEST_F(TransformAnimationTest, TheFileIsReadWithItsSetNumbersRaisedByOne) {
    TransformKeyFileFixture fixture = OneThruster();
    // The second track covers the edges: an empty name, a set number of -1 that becomes 0, and a
    // list without keys.
    fixture.tracks.push_back(
        {.name = u"", .valueA = 7, .lists = {{.setNumber = -1, .keys = {{}}}, {.setNumber = 4}}});
    ASSERT_EQ(Load(fixture), 1);
    ASSERT_EQ(animation->Tracks().size(), 2u);
    EXPECT_EQ(animation->SoundCategory(), 4u);
    EXPECT_EQ(animation->SoundVariant(), 1u);
    const TransformTrack& first = Track(0);
    EXPECT_EQ(first.name, u"left");
    EXPECT_EQ(first.owner, animation.get());
    EXPECT_EQ(first.baseScale.x, 2.0f);
    ASSERT_EQ(first.keyLists.size(), 1u);
    EXPECT_EQ(first.keyLists[0].setNumber, 1);
    ASSERT_EQ(first.keyLists[0].keys.size(), 3u);
    EXPECT_EQ(first.keyLists[0].keys[0].loopSoundEntry, 5);
    EXPECT_EQ(first.keyLists[0].keys[2].spinFactor, 2.0f);
    const TransformTrack& second = Track(1);
    EXPECT_EQ(second.name, u"") << "a name of no units is empty";
    EXPECT_EQ(second.valueA, 7);
    EXPECT_EQ(second.keyLists[0].setNumber, 0) << "-1 in the file";
    EXPECT_EQ(second.keyLists[1].setNumber, 5);
    // Loading alone starts nothing. A stopped track has flame kind -1 and FLT_MAX as its key time.
    EXPECT_EQ(first.FlameKind(), -1) << "stopped until a set is selected";
    EXPECT_EQ(first.KeyTime(), FLT_MAX);
}

// The bytes do not come from WriteTransformKeyFile, so a mistake made alike in that writer and in
// the reader would still show here. The fields hold different values where possible, which reveals
// two fields read in the wrong order.
TEST_F(TransformAnimationTest, AFileWrittenByHandFromItsLayoutReads) {
    // The version tag in eight UTF-16LE units, the u32 sound category and variant, the u32 track count; a
    // track: a u32-counted UTF-16LE name, three i32 values, three f32 base scales, the i32 list count; a
    // list: the i32 set number and the u32 key count; a key: f32 time, i32 flame kind, i32 loop sound
    // entry, u32 its sub-index, i32 one-shot sound entry, u32 its sub-index, f32 spin and scale factors.
    files.AddFile(
        "hand.trf",
        std::vector<uint8_t>{
            'V',  0,    'E',  0,    'R',  0,    '0',  0,    '1',  0,    '.',  0, '0',
            0,    '1',  0,    0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,  // sound category 3, variant 2
            0x01, 0x00, 0x00, 0x00,                                            // one track
            0x01, 0x00, 0x00, 0x00, 'L',  0x00,                                //   "L"
            0x09, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,                    //   values 9, -1
            0x00, 0x00, 0x00, 0x00,                                            //   and 0
            0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40,                    //   base scale 1, 2
            0x00, 0x00, 0x40, 0x40,                                            //   and 3
            0x01, 0x00, 0x00, 0x00,                                            //   one list
            0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,                    //     set 2, one key
            0x00, 0x00, 0x20, 0x41, 0x04, 0x00, 0x00, 0x00,                    //       time 10, flame kind 4
            0x05, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,                    //       loop sound 5 / 1
            0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00,                    //       no one-shot sound
            0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0xC0, 0x3F,                    //       spin 0.5, scale 1.5
        });
    ASSERT_EQ(animation->Load(u"hand.trf"), 1);
    EXPECT_EQ(animation->SoundCategory(), 3u);
    EXPECT_EQ(animation->SoundVariant(), 2u);
    ASSERT_EQ(animation->Tracks().size(), 1u);
    const TransformTrack& track = Track(0);
    EXPECT_EQ(track.name, u"L");
    EXPECT_EQ(track.valueA, 9);
    EXPECT_EQ(track.baseScale.z, 3.0f);
    ASSERT_EQ(track.keyLists.size(), 1u);
    EXPECT_EQ(track.keyLists[0].setNumber, 3) << "raised by one";
    ASSERT_EQ(track.keyLists[0].keys.size(), 1u);
    const auto& key = track.keyLists[0].keys[0];
    EXPECT_EQ(key.time, 10.0f);
    EXPECT_EQ(key.flameKind, 4);
    EXPECT_EQ(key.loopSoundEntry, 5);
    EXPECT_EQ(key.loopSoundSubIndex, 1u);
    EXPECT_EQ(key.oneShotSoundEntry, -1);
    EXPECT_EQ(key.spinFactor, 0.5f);
    EXPECT_EQ(key.scaleFactor, 1.5f);
}

TEST_F(TransformAnimationTest, ABadFileFailsAndLeavesTheAnimationAsItWas) {
    ASSERT_EQ(Load(OneThruster()), 1);
    // The address of the first track tells whether a failed load replaced the tracks; an equal
    // count alone would not.
    const TransformTrack* before = animation->Tracks()[0].get();

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    TransformKeyFileFixture oldVersion = OneThruster(), longName = OneThruster(), overLimit = OneThruster();
    oldVersion.version = u"VER01.00";
    // The limit of 31 leaves room for a terminator in 32 units. The longer name of 129 letters
    // goes past a second limit, on the string itself.
    longName.tracks[0].name = std::u16string(32, u'n');
    overLimit.tracks[0].name = std::u16string(129, u'n');
    std::vector<uint8_t> shortFile = testsupport::WriteTransformKeyFile(OneThruster());
    // Takes away the last four bytes, which are the scale factor of the last key.
    shortFile.resize(shortFile.size() - 4);
    std::vector<uint8_t> hugeCount = testsupport::WriteTransformKeyFile({});
    // Byte 24 follows 16 bytes of version tag and two values of 4 bytes each. The file then
    // announces 255 tracks and ends right after the count.
    hugeCount[24] = 0xFF;  // the track count, far beyond the bytes
    const Case cases[] = {{"an older version", testsupport::WriteTransformKeyFile(oldVersion)},
                          {"a name over 31 units", testsupport::WriteTransformKeyFile(longName)},
                          {"a name over 128 units", testsupport::WriteTransformKeyFile(overLimit)},
                          {"a short read", shortFile},
                          {"a count beyond the bytes", hugeCount}};
    for (const Case& c : cases) {
        files.AddFile("bad.trf", c.bytes);
        EXPECT_EQ(animation->Load(u"bad.trf"), 0) << c.what;
        ASSERT_EQ(animation->Tracks().size(), 1u) << c.what;
        EXPECT_EQ(animation->Tracks()[0].get(), before) << c.what;
    }
    EXPECT_EQ(animation->Load(u"missing.trf"), 0);
    // 260 letters fill the buffer completely and leave no room for a terminator.
    const std::u16string longPath(260, u'p');
    EXPECT_EQ(animation->Load(longPath.c_str()), 0) << "a path beyond its 260-unit buffer";

    // The file is good this time; only the manager that makes the tracks is gone.
    GetGameState()->objectDataManager = nullptr;
    EXPECT_EQ(Load(OneThruster()), 0) << "no factory makes no track";
}

TEST_F(TransformAnimationTest, SetsSelectAsSixteenBitNumbersAndAnUnknownOneStopsEveryTrack) {
    // Only the low 16 bits count: 65537 is 65536 + 1 and so selects set 1, which the file calls 0.
    Play(OneThruster(), 65537);
    EXPECT_EQ(Track(0).CurrentList(), 0) << "65537 selects set number 1";
    EXPECT_EQ(Track(0).KeyIndex(), 0);
    EXPECT_EQ(Track(0).FlameKind(), 1);
    // The key's factor 1.5 times the base scale 2 gives 3.
    EXPECT_EQ(Track(0).FlameScale().x, 3.0f) << "the key's factor times the base scale";
    animation->Update();
    ThrusterInstance* flame = Track(0).Flame();
    ASSERT_NE(flame, nullptr);
    ASSERT_NE(Track(0).LoopSound(), nullptr);

    // Selecting the same set again only moves the time on. Frame 5 is still below the first key's
    // end at 10, so the index stays 0.
    animation->SetKeySet(65537, 5.0f);
    EXPECT_EQ(Track(0).KeyIndex(), 0)
        << "the same set plays on, not from its start; frame 5 is before the next key";

    // Kept now because the track drops its pointer when it stops, while the sound itself is still
    // there to be checked.
    tagQN_TCB* loop = Track(0).LoopSound();
    // No list has the number 3. The flame and the sound end in this call, with no Update needed.
    animation->SetKeySet(3, 0.5f);
    EXPECT_EQ(Track(0).CurrentList(), -1);
    EXPECT_EQ(Track(0).Flame(), nullptr);
    EXPECT_EQ(Thrusters().Instances().Count(), 0u) << "the flame removed";
    EXPECT_EQ(Track(0).LoopSound(), nullptr);
    EXPECT_EQ(Work(loop).stop, 1u) << "the loop sound told to stop";
}

TEST_F(TransformAnimationTest, KindMinusOnePutsTheFlameOutAtTheNextUpdateAndTheNextKindLightsANewOne) {
    Play(OneThruster(), 1);
    animation->Update();
    ASSERT_NE(Track(0).Flame(), nullptr);
    // Time 10.5 is past the first key's end and lies in the second key. A key of kind -1 leaves
    // the track running, so its flame goes out only with the next Update.
    animation->SetKeySet(1, 10.5f);  // the key of kind -1
    EXPECT_NE(Track(0).Flame(), nullptr) << "until the update";
    animation->Update();
    EXPECT_EQ(Track(0).Flame(), nullptr);
    EXPECT_EQ(Thrusters().Instances().Count(), 0u);
    animation->SetKeySet(1, 20.5f);
    animation->Update();
    ASSERT_NE(Track(0).Flame(), nullptr);
    EXPECT_EQ(Track(0).Flame()->kind, 2u);
    EXPECT_EQ(Track(0).Flame()->spinFactor, 2.0f);
    // Running past the last key stops the whole track, so here the flame is gone without waiting
    // for an Update.
    animation->SetKeySet(1, 30.5f);
    EXPECT_EQ(Track(0).CurrentList(), -1) << "past the last key the track stops";
    EXPECT_EQ(Track(0).Flame(), nullptr);
}

// A loop sound is identified by entry and sub-index together. Keys one and two agree in both, so
// the sound carries on; key three has the same entry but sub-index 2, which has to count as a
// different sound.
TEST_F(TransformAnimationTest, AChangeOfTheLoopSubIndexAloneRestartsTheLoopSound) {
    TransformKeyFileFixture fixture;
    fixture.tracks = {
        {.name = u"left",
         .lists = {{.setNumber = 0,
                    .keys = {{.time = 1, .flameKind = 0, .loopSoundEntry = 5, .loopSoundSubIndex = 1},
                             {.time = 2, .flameKind = 0, .loopSoundEntry = 5, .loopSoundSubIndex = 1},
                             {.time = 3, .flameKind = 0, .loopSoundEntry = 5, .loopSoundSubIndex = 2}}}}}};
    Play(fixture, 1);
    animation->Update();
    tagQN_TCB* first = Track(0).LoopSound();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Work(first).subIndex, 1u);
    animation->SetKeySet(1, 1.5f);
    animation->Update();
    EXPECT_EQ(Track(0).LoopSound(), first) << "the same sound goes on";
    // The change happens in two steps: this call tells the old sound to stop, and the Update below
    // makes the new one.
    animation->SetKeySet(1, 2.5f);
    EXPECT_EQ(Work(first).stop, 1u);
    animation->Update();
    ASSERT_NE(Track(0).LoopSound(), nullptr);
    EXPECT_NE(Track(0).LoopSound(), first);
    EXPECT_EQ(Work(Track(0).LoopSound()).subIndex, 2u);
}

TEST_F(TransformAnimationTest, TheFlameFollowsItsFrameAndAOneShotSoundStartsThereOnce) {
    TransformKeyFileFixture fixture;
    fixture.soundCategory = 6;
    fixture.tracks = {
        {.name = u"right",
         .baseScale = {1, 2, 3},
         .lists = {{.setNumber = 0,
                    .keys = {{.time = 5,
                              .flameKind = 0,
                              .oneShotSoundEntry = 9,
                              .oneShotSoundSubIndex = 3,
                              .spinFactor = 1.5f,
                              .scaleFactor = 2}}}}},
        {.name = u"missing", .lists = {{.setNumber = 0, .keys = {{.time = 5, .flameKind = 0}}}}}};
    // Play is not used here, because the result of Bind, the frame's placement and the emitter
    // value are needed before the first Update.
    ASSERT_EQ(Load(fixture), 1);
    EXPECT_EQ(animation->Bind(model), model->FindFrame("right"));
    EXPECT_EQ(Track(1).frame, nullptr);
    const tagQN_QUATERNION turn = tagQN_QUATERNION::FromEuler({0, 0, 1.0f});
    // The world matrix is set by hand since no hierarchy update runs. It turns by 1 radian about z
    // and then moves to 5, 6, 7, and the flame has to show both parts separately.
    model->FindFrame("right")->world =
        tagQN_4DMATRIX::Translation({5, 6, 7}) * tagQN_4DMATRIX::Rotation(turn);
    animation->SetEmitterValue(0.125f);
    animation->SetEnabled(1);
    animation->SetKeySet(1, 0.5f);
    animation->Update();

    ThrusterInstance* flame = Track(0).Flame();
    ASSERT_NE(flame, nullptr);
    EXPECT_EQ(Track(1).Flame(), nullptr) << "a track without its frame lights nothing";
    EXPECT_EQ(Thrusters().Instances().Count(), 1u);
    EXPECT_EQ(flame->transform.translation, (tagQN_3DVECTOR{5, 6, 7}));
    EXPECT_NEAR(flame->transform.rotation.z, turn.z, 1e-5f);
    EXPECT_NEAR(flame->transform.rotation.w, turn.w, 1e-5f);
    // The scale comes from the track, not the frame: base scale 1, 2, 3 times the key's factor 2.
    EXPECT_EQ(flame->transform.scale, (tagQN_3DVECTOR{2, 4, 6}));
    EXPECT_EQ(flame->spinFactor, 1.5f);
    // An emitter is optional, so the value is compared only where the flame has one.
    EXPECT_EQ(flame->emitter ? flame->emitter->particleLife : 0.125f, 0.125f);

    // Unlike a loop sound, a one-shot sound is not kept by the track: once it has its position,
    // the track forgets it and has nothing to stop later.
    EXPECT_EQ(Track(0).OneShotSound(), nullptr) << "handed over once placed";
    const std::vector<tagQN_TCB*> sounds = SoundTcbs();
    ASSERT_EQ(sounds.size(), 1u) << "one one-shot sound, none for the frameless track";
    EXPECT_EQ(sounds[0]->name, u"SoundThrusterSE");
    EXPECT_EQ(Work(sounds[0]).category, 6u);
    EXPECT_EQ(Work(sounds[0]).entry, 9u);
    EXPECT_EQ(Work(sounds[0]).subIndex, 3u);
    EXPECT_EQ(Work(sounds[0]).position, (tagQN_3DVECTOR{5, 6, 7}));
    EXPECT_EQ(Work(sounds[0]).stop, 1u) << "its start word";
    // The key is still the same, so another Update must not start the sound again.
    animation->Update();
    EXPECT_EQ(SoundTcbs().size(), 1u) << "started once";
}

TEST_F(TransformAnimationTest, HidingStopsTheTracksAndShowingLightsOnlyTracksThatStillHaveAKind) {
    Play(OneThruster(), 1);
    animation->Update();
    ASSERT_NE(Track(0).Flame(), nullptr);
    // Hiding does more than remove the flame: it sets the kind to -1, so showing alone has nothing
    // to light again.
    animation->SetEnabled(0);
    EXPECT_EQ(Track(0).Flame(), nullptr);
    EXPECT_EQ(Track(0).FlameKind(), -1);
    animation->SetEnabled(1);
    animation->Update();
    EXPECT_EQ(Track(0).Flame(), nullptr) << "off until another set is selected";
    // The file has no such set, so this only makes the following selection of 1 a real change.
    // Selecting 1 straight away would count as the same set.
    animation->SetKeySet(2, 0.5f);
    animation->SetKeySet(1, 0.5f);
    animation->Update();
    EXPECT_NE(Track(0).Flame(), nullptr);

    // Gone with the animation: the flame removed, the loop sound stopped through the table.
    tagQN_TCB* loop = Track(0).LoopSound();
    ASSERT_NE(loop, nullptr);
    animation.reset();
    EXPECT_EQ(Thrusters().Instances().Count(), 0u);
    EXPECT_EQ(Work(loop).stop, 1u);
}

}  // namespace
