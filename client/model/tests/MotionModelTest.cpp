/*
 * Checks how a motion model runs its channels: clocks, chaining, cross-fades, overlays, callbacks
 * and the root motion that becomes the model's position. SetMotionSlot only files a request, and
 * the next BlendMotions starts it and then advances by its step, so the tests often pass a step of
 * 0 to start a motion without moving time. StartMotion and PlayMotion take effect at once. Channel
 * 0 drives the body frame, and without that frame BlendMotions does nothing. The motions come from
 * a table read out of generated files, and their numbers are chosen so that the expected values
 * can be worked out by hand.
 */
#include "client/model/MotionModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/formats/AnimationFile.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "tests/support/ModelFiles.h"

namespace {

// The two numbers form the high and low half of a frame id: {1, 2} belongs to the body's 0x10002
// and {1, 3} to the arm's 0x10003.
constexpr uint32_t kBodyIds[2] = {1, 2};
constexpr uint32_t kArmIds[2] = {1, 3};
constexpr uint32_t kBodyAttachPoint = 11;

// A model over a draw element of a root, a body (the channel-0 frame) and an arm below it.
class TestModel : public MotionModel {
  public:
    TestModel() : MotionModel(kBodyAttachPoint) {}
    // Clears the channels while the object is still a TestModel; in the base destructor the
    // overrides below could no longer be reached.
    ~TestModel() override { ClearMotionChannels(); }

    bool GetMotionInfo(uint32_t attachPoint, uint32_t& a, uint32_t& b) override {
        // A point beyond the table is added with the pair 0, 0 and then counts as present, because
        // only a first value of 0xFFFFFFFF means there is none.
        if (attachPoint >= attachPoints.size()) attachPoints.resize(attachPoint + 1, {0, 0});
        a = attachPoints[attachPoint].first;
        b = attachPoints[attachPoint].second;
        return a != 0xFFFFFFFF;
    }
    tagQNF_DRAWELEMENT* CurrentDrawElement() const override { return element; }
    void OnMainMotionStarted(const ElementEntry& entry, float length) override {
        // Packs the name and the length into one string to compare. The length becomes a single
        // character, so 5 gives "run.AET 5", and only lengths 0 to 9 come out as digits.
        started.push_back(entry.name + u" " + std::u16string(1, char16_t(u'0' + int(length))));
    }
    void OnMainMotionStepped(const MotionChannel&, float frames) override { stepped.push_back(frames); }

    using MotionModel::Channel;
    using MotionModel::ClearMotionChannels;
    using MotionModel::GetMotionLength;
    using MotionModel::GetMotionProgress;
    using MotionModel::GetMotionSlotFrameIds;
    using MotionModel::IsFadeNearlyDone;
    using MotionModel::IsSlotMotionDone;
    using MotionModel::SetMotionSlotCallbacks;

    std::vector<std::pair<uint32_t, uint32_t>> attachPoints;
    tagQNF_DRAWELEMENT* element = nullptr;
    std::vector<std::u16string> started;
    std::vector<float> stepped;
};

// The step that advances a motion of speed factor 1 by frames.
float Frames(float frames) { return frames / 60.0f; }

// Motions: 0 "walk" (10 frames, fade 6, speed 1.5, loops), 1 "run" (5 frames, fade 2, speed 2, followed by
// walk), 2 "wave" (0 frames), 3 "missing" (no file), 4 "long" (31 frames, loops), 5 "fade" (100 frames, fade
// 10, loops) and 6 "reach" (moves the arm). The body walks along y one unit a frame; "fade" holds the arm
// at z 8.
class MotionModelTest : public testing::Test {
  protected:
    MotionModelTest() {
        // The global table is shared by the whole test program, so its old contents are kept and
        // put back in the destructor.
        saved_ = *QN::g_pGlobal;
        QN::g_pGlobal->pFileSystem = &files;
        QN::g_pGlobal->pFile = &file;
        QN::g_pGlobal->pGraphics = &graphics;
        QN::g_pGlobal->pHierarchy = &hierarchy;
        // Two keys, at 0 and at the last frame, give the body a y equal to the frame number in
        // between. The last frame is the length less one, hence 9 for walk's 10 frames.
        const auto along = [](float last) {
            return QnAnimationTrack{.frame = "body",
                                    .keys = {{.time = 0}, {.time = last, .translation = {0, last, 0}}}};
        };
        // A single key holds its value for the whole motion, so the arm's z is 8 at whatever time
        // "fade" is sampled.
        const QnAnimationTrack armUp{.frame = "arm", .keys = {{.time = 0, .translation = {0, 0, 8}}}};
        const QnAnimationTrack reach{.frame = "arm", .keys = {{.time = 0, .translation = {5, 0, 0}}}};
        Motion("walk", {.length = 10, .tracks = {along(9)}});
        Motion("run", {.length = 5, .tracks = {along(4)}});
        Motion("wave", {.length = 0, .tracks = {}});
        Motion("long", {.length = 31, .tracks = {along(30)}});
        Motion("fade", {.length = 100, .tracks = {along(99), armUp}});
        Motion("reach", {.length = 10, .tracks = {reach}});
        testsupport::PartFileFixture parts;
        // The position in this list is the motion number. Links count from 1 in the file, so run's
        // 1 leads to motion 0, walk. An entry can be listed without its file existing, as motion 3
        // shows.
        parts.entries = {{.name = u"walk.AET", .valueA = 6, .valueB = 1.5f, .linked = -1},
                         {.name = u"run.AET", .valueA = 2, .valueB = 2, .linked = 1},
                         {.name = u"wave.AET"},
                         {.name = u"missing.AET"},
                         {.name = u"long.AET"},
                         {.name = u"fade.AET", .valueA = 10},
                         {.name = u"reach.AET"}};
        files.AddFile("parts.bin", testsupport::WritePartFile(parts));
        auto table = std::make_unique<ElementTable>();
        EXPECT_EQ(table->Load(u"parts.bin"), 1);
        model.SetMotionTable(std::move(table));
        // The parent is an index into this list: the body hangs on the root and the arm on the
        // body.
        model.element = hierarchy.CreateDrawElement(u"model",
                                                    {{.name = "root", .id = 0x10001},
                                                     {.name = "body", .id = 0x10002, .parent = 0},
                                                     {.name = "arm", .id = 0x10003, .parent = 1}},
                                                    1);
        // Marks all twelve points as having no frame; point 11, which the model uses for its main
        // channel, then gets the body's ids.
        model.attachPoints.assign(12, {0xFFFFFFFF, 0xFFFFFFFF});
        model.attachPoints[kBodyAttachPoint] = {kBodyIds[0], kBodyIds[1]};
    }
    ~MotionModelTest() override {
        // Must come before the global table is restored, so the channels let go of their
        // animations while it still points to this fixture's services. The members are destroyed
        // only after this body, when the old table is back.
        model.ClearMotionChannels();
        *QN::g_pGlobal = saved_;
    }

    void Motion(const std::string& name, const QnAnimation& animation) {
        files.AddFile("resource/MOTION/" + name + ".AET", WriteAnimationFile(animation));
    }
    // Channel 0 starts the motion at the time and the step runs.
    void Start(int32_t motion, float startTime, float step, int32_t crossFade = 0) {
        // Adds channel 0 on the first call only, so a test can call Start repeatedly and still
        // work on the same channel.
        if (model.GetMotionSlotCount() == 0) model.AddMotionEntry(kBodyIds[0], kBodyIds[1]);
        // The arguments after the motion are the cross-fade flag, the keep-time flag, here off,
        // and the start time.
        model.SetMotionSlot(0, motion, crossFade, 0, startTime);
        model.BlendMotions(step);
    }
    tagQNF_FRAME& Arm() { return *model.element->FindFrame("arm"); }

    QnMemoryFileSystem files;
    CQnFile file{files};
    CQnGraphics graphics{std::make_unique<QnRecordingBackEnd>(), 800, 600};
    CQnfHierarchy hierarchy{graphics};
    TestModel model;

  private:
    tagQN_GLOBAL saved_;
};

TEST_F(MotionModelTest, ClocksLoopClampAndChainAndTheRootMotionIsTakenOut) {
    Start(4, 29.5f, Frames(2));
    EXPECT_FLOAT_EQ(model.GetMotionSlotTime(0), 1.5f) << "29.5 + 2 - 30";
    // The start sample at 29.5 counts as position, and two more frames at one unit each make 31.5.
    // Without the correction of 30 at the wrap, the jump from 29.5 to 1.5 would pull the model
    // back by 28.
    EXPECT_FLOAT_EQ(model.GetPosition().y, 30.0f + 1.5f) << "the end-to-start correction once, then 1.5";
    EXPECT_EQ(model.element->FindFrame("body")->pose.translation, (tagQN_3DVECTOR{}))
        << "taken out of the frame";
    // Sets the position back to zero, so the next check sees only the following step.
    model.ResetOffset();

    model.BlendMotions(Frames(65));
    EXPECT_FLOAT_EQ(model.GetMotionSlotTime(0), 1.5f + 65 - 60);
    // The sum is 65, one unit for each frame stepped. MotionClock does not wrap and goes on to
    // 96.5, while the slot time falls back to 6.5.
    EXPECT_FLOAT_EQ(model.GetPosition().y, 30 - 1.5f + 30 + 6.5f) << "a correction at each of the two wraps";
    EXPECT_FLOAT_EQ(model.MotionClock(), 29.5f + 2 + 65);

    Start(2, 0, Frames(3));
    EXPECT_EQ(model.GetMotionSlotTime(0), 0.0f) << "a length of 1 or less holds frame 0";

    // Run is clamped at its last frame; its elapsed frames ask for walk, cross-faded, at the overflow.
    Start(1, 0, Frames(3));
    EXPECT_EQ(model.GetPlayingMotion(0), 1);
    EXPECT_EQ(model.GetMotionSlotTime(0), 4.0f);
    // A reference, so the checks after the next BlendMotions read the live slot and not the state
    // of this moment.
    const MotionSlot& slot = model.Channel(0)->slot;
    EXPECT_TRUE(slot.startRequested);
    EXPECT_EQ(slot.motion, 0);
    EXPECT_TRUE(slot.crossFade);
    EXPECT_FLOAT_EQ(slot.startTime, 2.0f) << "6 frames on: 2 past the last";
    // The step of 0 carries out the request: walk starts at 2, two frames past run's last frame 4,
    // and takes its fade length of 6 from its own table entry.
    model.BlendMotions(0.0f);
    EXPECT_EQ(model.GetPlayingMotion(0), 0);
    EXPECT_FLOAT_EQ(model.GetMotionSlotTime(0), 2.0f);
    EXPECT_EQ(slot.fadeLength, 6.0f);
    EXPECT_EQ(model.stepped.back(), 0.0f);
}

// A start with no time passing must still pose the model and take the first sample, so y becomes
// 7. A second step of 0 must not add that sample again.
TEST_F(MotionModelTest, AStepOfZeroMovesNoClockAndPosesTheStart) {
    Start(4, 7.0f, 0.0f);
    EXPECT_EQ(model.GetMotionSlotTime(0), 7.0f);
    EXPECT_EQ(model.MotionClock(), 7.0f);
    EXPECT_FLOAT_EQ(model.GetPosition().y, 7.0f) << "only the start sample";
    model.BlendMotions(0.0f);
    EXPECT_EQ(model.GetMotionSlotTime(0), 7.0f);
    EXPECT_FLOAT_EQ(model.GetPosition().y, 7.0f);
}

TEST_F(MotionModelTest, TheCrossFadeWeighsThePoseBeforeTheStartDownOverItsLength) {
    // Each step covers a quarter of the fade length of 10. The arm was at z 0 before the start, so
    // after the first step the old pose has weight 0.75 and z is 8 x 0.25 = 2.
    Start(5, 0, Frames(2.5f), 1);
    const float expected[] = {2, 4, 6, 8, 8};  // 8 x (1 - w) for w = 0.75, 0.5, 0.25, then none
    for (size_t frame = 0; frame < std::size(expected); ++frame) {
        if (frame > 0) model.BlendMotions(Frames(2.5f));
        EXPECT_FLOAT_EQ(Arm().pose.translation.z, expected[frame]) << "frame " << frame;
    }
    // Five steps add up to 12.5 frames, but the elapsed value stops at the length; the old pose
    // then has no weight left.
    EXPECT_EQ(model.Channel(0)->slot.fadeElapsed, 10.0f) << "held at the length";
}

TEST_F(MotionModelTest, OverlaysAndCallbacks) {
    Start(0, 0, 0.0f);
    // A new overlay has weight 0 and stays invisible until SetMotionSlotWeight raises it. Walk has
    // no track for the arm, so its x can only come from the overlay.
    model.PlayMotion(0, 6);
    model.BlendMotions(Frames(1));
    EXPECT_EQ(Arm().pose.translation.x, 0.0f) << "weight 0: not applied";
    model.SetMotionSlotWeight(0, 1.0f);
    model.BlendMotions(Frames(1));
    EXPECT_EQ(Arm().pose.translation.x, 5.0f);

    // Channel 1 on the arm: its overlay plays on while its main motion is stopped.
    model.AddMotionEntry(kArmIds[0], kArmIds[1]);
    model.PlayMotion(1, 6);
    model.SetMotionSlotWeight(1, 0.5f);
    // Channel 0's overlay also moves the arm, so it is turned off here; what is left is 5 x 0.5
    // from channel 1.
    model.SetMotionSlotWeight(0, 0.0f);
    model.BlendMotions(Frames(1));
    EXPECT_FLOAT_EQ(Arm().pose.translation.x, 2.5f);

    // Static, because the callbacks are plain function pointers and a lambda that captures could
    // not be passed. It outlives the test body, so it is cleared before use.
    static std::vector<std::uintptr_t> calls;
    calls.clear();
    model.SetMotionSlotCallbacks(
        0, [](std::uintptr_t a) { calls.push_back(a); }, [](std::uintptr_t a) { calls.push_back(a + 1); },
        10);
    model.SetMotionSlotCallbacks(
        1, [](std::uintptr_t a) { calls.push_back(a); }, [](std::uintptr_t a) { calls.push_back(a + 1); },
        20);
    // Two updates, yet each callback that runs does so once: 11 is the second callback of channel
    // 0, and 20 and 21 are both of channel 1.
    model.BlendMotions(Frames(1));
    model.BlendMotions(Frames(1));
    EXPECT_EQ(calls, (std::vector<std::uintptr_t>{11, 20, 21})) << "once each; channel 0's pre-update never";

    model.element = nullptr;
    EXPECT_EQ(model.BlendMotions(Frames(1)), 0u) << "without channel 0's frame";
}

TEST_F(MotionModelTest, TwoRequestsBeforeAnUpdateStartOnceWithTheSecondsArguments) {
    model.AddMotionEntry(kBodyIds[0], kBodyIds[1]);
    model.AddMotionEntry(kArmIds[0], kArmIds[1]);
    model.SetMotionSlot(1, 2, 0, 0, 1.0f);
    // Replaces the request above completely: motion, cross-fade flag and start time are all the
    // later ones, and motion 2 never plays.
    model.SetMotionSlot(1, 0, 1, 0, 3.0f);
    model.BlendMotions(0.0f);
    EXPECT_EQ(model.GetPlayingMotion(1), 0);
    EXPECT_EQ(model.GetMotionSlotTime(1), 3.0f);
    EXPECT_EQ(model.Channel(1)->slot.tableSpeed, 1.5f);
    EXPECT_EQ(model.Channel(1)->entry.animPath, u"./resource/MOTION/walk.AET");
    // Dividing by walk's table speed of 1.5 makes the step exactly one frame, from 3 to 4. A
    // second start would have put the clock back to 3.
    model.BlendMotions(Frames(1) / 1.5f);
    EXPECT_FLOAT_EQ(model.GetMotionSlotTime(1), 4.0f) << "not started again";

    // Another motion replaces the animation; a motion outside the table or without a file fails its start
    // and the channel keeps what it played.
    // The freed animation's address may come back for the new one: tell them apart by what they hold.
    ASSERT_EQ(model.Channel(1)->entry.anim->length, 10.0f) << "walk's";
    model.SetMotionSlot(1, 1, 0, 0, 0.0f);
    model.BlendMotions(0.0f);
    EXPECT_EQ(model.GetPlayingMotion(1), 1);
    ASSERT_NE(model.Channel(1)->entry.anim, nullptr);
    EXPECT_EQ(model.Channel(1)->entry.anim->length, 5.0f) << "run's animation replaced walk's";
    EXPECT_EQ(model.Channel(1)->entry.animPath, u"./resource/MOTION/run.AET");
    EXPECT_EQ(model.Channel(1)->entry.nextMotion, 0) << "the file's 1-based link";
    // Motion 3 is in the table but has no file; 99 is beyond its seven entries. Either way run
    // goes on playing.
    for (const int32_t bad : {3, 99}) {
        model.SetMotionSlot(1, bad, 0, 0, 0.0f);
        model.BlendMotions(0.0f);
        EXPECT_EQ(model.GetPlayingMotion(1), 1) << bad;
    }
    model.SetMotionSlot(1, -1, 0, 0, 0.0f);
    model.BlendMotions(0.0f);
    EXPECT_EQ(model.GetPlayingMotion(1), -1) << "-1 stops the channel";
}

TEST_F(MotionModelTest, AnOverlayStopsWithoutLettingItsAnimationGoAndComesBackToTheSameOne) {
    model.AddMotionEntry(kBodyIds[0], kBodyIds[1]);
    // Overlays are loaded by the call itself, so the checks that follow need no BlendMotions.
    model.PlayMotion(0, 1);
    EXPECT_EQ(model.GetOverlayMotion(0), 1);
    const MotionEntry& entry = model.Channel(0)->entry;
    const tagQNF_ANIMELEMENT* run = entry.overlayAnim;
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(entry.overlayNext, 0);
    EXPECT_EQ(entry.overlayLength, 5.0f);
    model.PlayMotion(0, -1);
    EXPECT_EQ(model.GetOverlayMotion(0), -1);
    EXPECT_EQ(entry.overlayAnim, run) << "still loaded";
    model.PlayMotion(0, 1);
    EXPECT_EQ(entry.overlayAnim, run) << "reused";
    // A main motion that cannot start leaves the old one playing, but a failed overlay leaves the
    // channel without one.
    model.PlayMotion(0, 3);
    EXPECT_EQ(model.GetOverlayMotion(0), -1) << "an overlay that cannot be loaded is dropped";
}

// The question looks ahead: it adds the step, times the table speed and the caller's speed, to the
// slot time and compares the sum with the last frame. Nothing is advanced by asking.
TEST_F(MotionModelTest, AMotionIsDoneWhenTheStepReachesItsLastFrameAtTheChannelsSpeeds) {
    model.AddMotionEntry(kBodyIds[0], kBodyIds[1]);
    model.AddMotionEntry(kArmIds[0], kArmIds[1]);
    model.SetMotionSlot(1, 0, 0, 0, 7.0f);
    EXPECT_FALSE(model.IsSlotMotionDone(1, Frames(10))) << "a requested motion that has not started";
    model.BlendMotions(0.0f);
    // walk: 10 frames, its table speed 1.5; the last frame is 9.
    EXPECT_FALSE(model.IsSlotMotionDone(1, Frames(1))) << "7 + 1.5";
    EXPECT_TRUE(model.IsSlotMotionDone(1, Frames(2))) << "7 + 3";
    model.SetMotionSlotSpeed(1, 2.0f);
    EXPECT_TRUE(model.IsSlotMotionDone(1, Frames(1))) << "7 + 3 at the caller's speed 2";
    model.SetMotionSlot(1, -1, 0, 0, 0.0f);
    model.BlendMotions(0.0f);
    EXPECT_FALSE(model.IsSlotMotionDone(1, Frames(100))) << "a stopped channel";
    EXPECT_FALSE(model.IsSlotMotionDone(9, Frames(100))) << "no such channel";
}

TEST_F(MotionModelTest, ProgressAndTheNeutralAnswersOfChannelsThatDoNotExist) {
    model.AddMotionEntry(kBodyIds[0], kBodyIds[1]);
    model.AddMotionEntry(kArmIds[0], kArmIds[1]);
    EXPECT_EQ(model.GetMotionProgress(1), 0.0f) << "length 0";
    model.SetMotionSlot(1, 0, 0, 0, 9.0f);
    model.BlendMotions(0.0f);
    EXPECT_EQ(model.GetMotionLength(1), 10.0f);
    EXPECT_FLOAT_EQ(model.GetMotionProgress(1), 0.9f) << "(L - 1) / L at the last frame";

    // Calls on a channel that was not added are ignored and do not create it; the count is still 2
    // at the end.
    model.SetMotionSlot(5, 0, 0, 0, 0.0f);
    model.SetMotionSlotSpeed(5, 2.0f);
    model.PlayMotion(5, 0);
    // Both start at 7 so that it shows if a failed query writes to them.
    uint32_t a = 7, b = 7;
    EXPECT_FALSE(model.GetMotionSlotFrameIds(5, a, b));
    EXPECT_EQ(a, 7u);
    EXPECT_EQ(model.GetPlayingMotion(5), -1);
    EXPECT_EQ(model.GetOverlayMotion(5), -1);
    EXPECT_EQ(model.GetMotionSlotTime(5), 0.0f);
    EXPECT_EQ(model.GetMotionProgress(5), 0.0f);
    EXPECT_FALSE(model.IsFadeNearlyDone(5, 1.0f));
    EXPECT_EQ(model.GetMotionSlotCount(), 2u);
}

TEST_F(MotionModelTest, TheMainMotionStartsFromItsTimeOrKeepsTheClockAndSamplesTheRoot) {
    // Creates the channel on the body's frame and starts walk without a BlendMotions. It also
    // samples the root at both ends of the motion: y is 0 at the start and 9 at the last frame.
    model.StartMotion(0);
    ASSERT_EQ(model.GetMotionSlotCount(), 1u);
    uint32_t a = 0, b = 0;
    EXPECT_TRUE(model.GetMotionSlotFrameIds(0, a, b));
    EXPECT_EQ(a, kBodyIds[0]);
    EXPECT_EQ(b, kBodyIds[1]);
    EXPECT_EQ(model.GetPlayingMotion(0), 0);
    EXPECT_EQ(model.Channel(0)->slot.fadeLength, 0.0f) << "StartMotion does not fade";
    EXPECT_EQ(model.Root().endTranslation, (tagQN_3DVECTOR{0, 9, 0}));
    EXPECT_EQ(model.Root().startTranslation, (tagQN_3DVECTOR{}));
    EXPECT_EQ(model.Root().lastTranslation, (tagQN_3DVECTOR{}));
    EXPECT_EQ(model.Snapshot().Poses().size(), 3u);
    EXPECT_EQ(model.started, (std::vector<std::u16string>{u"walk.AET :"}));  // ':' is '0' + 10

    model.StartMotion(1);
    EXPECT_EQ(model.GetMotionSlotCount(), 2u) << "a further channel on every call";
    EXPECT_EQ(model.GetPlayingMotion(0), 1) << "channel 0 still the one that plays";
    EXPECT_EQ(model.GetPlayingMotion(1), -1);

    // Keeping time: the clock goes on from where channel 0 stood, and the root's last sample is there.
    model.BlendMotions(Frames(3) / 2);  // run's speed factor is 2
    // The start time of 0 is passed over because the keep-time flag is set. Walk takes up run's
    // clock at 3, and the root is sampled there as well, so the change does not make the model
    // jump.
    model.SetMotionSlot(0, 0, 1, 1, 0.0f);
    model.SetMotionSlot(1, 2, 0, 0, 0.0f);  // another channel's request leaves the keep-time flag alone
    model.BlendMotions(0.0f);
    EXPECT_FLOAT_EQ(model.GetMotionSlotTime(0), 3.0f);
    EXPECT_FLOAT_EQ(model.Channel(0)->slot.startTime, 3.0f);
    EXPECT_FLOAT_EQ(model.Root().sampleTime, 3.0f);
    EXPECT_FLOAT_EQ(model.Root().lastTranslation.y, 3.0f);
    EXPECT_EQ(model.Channel(0)->slot.fadeLength, 6.0f) << "cross-fading over the motion's value A";
    EXPECT_FALSE(model.IsFadeNearlyDone(0, 0.01f)) << "3 elapsed and 0.6 to come is not past 6 - 2";
    // A step of 0.02 is 1.2 frames, and 3 + 1.2 is past 4, the fade length less 2.
    EXPECT_TRUE(model.IsFadeNearlyDone(0, 0.02f));

    // Without keeping time the clock restarts at the start time.
    model.SetMotionSlot(0, 0, 0, 0, 2.0f);
    model.BlendMotions(0.0f);
    EXPECT_EQ(model.GetMotionSlotTime(0), 2.0f);
    EXPECT_EQ(model.MotionClock(), 2.0f);
    EXPECT_EQ(model.Root().sampleTime, 2.0f) << "sampled again at the clock by the step";

    // Without channel 0's frame the step does nothing and the request waits.
    model.element = nullptr;
    // The request is filed but cannot start while the element is missing, so walk still counts as
    // the playing motion.
    model.SetMotionSlot(0, 1, 0, 0, 0.0f);
    model.BlendMotions(0.0f);
    EXPECT_EQ(model.GetPlayingMotion(0), 0);
}

}  // namespace
