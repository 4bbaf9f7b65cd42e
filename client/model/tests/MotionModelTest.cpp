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

constexpr uint32_t kBodyIds[2] = {1, 2};
constexpr uint32_t kArmIds[2] = {1, 3};
constexpr uint32_t kBodyAttachPoint = 11;

// A model whose motion step only starts what was requested and then moves each clock on by the step, over
// a draw element of a body and an arm frame.
class TestModel : public MotionModel {
  public:
    TestModel() : MotionModel(kBodyAttachPoint) {}
    ~TestModel() override { ClearMotionChannels(); }

    bool GetMotionInfo(uint32_t attachPoint, uint32_t& a, uint32_t& b) override {
        if (attachPoint >= attachPoints.size()) attachPoints.resize(attachPoint + 1, {0, 0});
        a = attachPoints[attachPoint].first;
        b = attachPoints[attachPoint].second;
        return a != 0xFFFFFFFF;
    }
    uint32_t BlendMotions(float step) override {
        ++blends;
        for (uint32_t n = 0; n < GetMotionSlotCount(); ++n) {
            StartRequestedMotion(n);
            channels_[n].entry.time += step;
        }
        return GetMotionSlotCount();
    }
    tagQNF_DRAWELEMENT* CurrentDrawElement() const override { return element; }
    void OnMainMotionStarted(const ElementEntry& entry, float length) override {
        started.push_back(entry.name + u" " + std::u16string(1, char16_t(u'0' + int(length))));
    }

    using MotionModel::Channel;
    using MotionModel::ClearMotionChannels;
    using MotionModel::GetMotionLength;
    using MotionModel::GetMotionProgress;
    using MotionModel::GetMotionSlotFrameIds;
    using MotionModel::IsFadeNearlyDone;

    std::vector<std::pair<uint32_t, uint32_t>> attachPoints;
    tagQNF_DRAWELEMENT* element = nullptr;
    std::vector<std::u16string> started;
    int blends = 0;
};

// Motions 0 "walk" (fade 6, speed 1.5, loops) and 1 "run" (follows on with walk), 2 "wave", 3 "missing"
// (no file); walk moves the body from (0, 0, 0) to (0, 9, 0) over its 10 frames.
class MotionModelTest : public testing::Test {
  protected:
    MotionModelTest() {
        saved_ = *QN::g_pGlobal;
        QN::g_pGlobal->pFileSystem = &files;
        QN::g_pGlobal->pFile = &file;
        QN::g_pGlobal->pGraphics = &graphics;
        QN::g_pGlobal->pHierarchy = &hierarchy;
        QnAnimationTrack body{.frame = "body", .keys = {{.time = 0}, {.time = 9, .translation = {0, 9, 0}}}};
        files.AddFile("resource/MOTION/walk.AET", WriteAnimationFile({.length = 10, .tracks = {body}}));
        files.AddFile("resource/MOTION/run.AET", WriteAnimationFile({.length = 5, .tracks = {body}}));
        files.AddFile("resource/MOTION/wave.AET", WriteAnimationFile({.length = 0, .tracks = {}}));
        testsupport::PartFileFixture parts;
        parts.entries = {{.name = u"walk.AET", .valueA = 6, .valueB = 1.5f, .linked = -1},
                         {.name = u"run.AET", .valueA = 2, .valueB = 2, .linked = 1},
                         {.name = u"wave.AET"},
                         {.name = u"missing.AET"}};
        files.AddFile("parts.bin", testsupport::WritePartFile(parts));
        auto table = std::make_unique<ElementTable>();
        EXPECT_EQ(table->Load(u"parts.bin"), 1);
        model.SetMotionTable(std::move(table));
        model.element = hierarchy.CreateDrawElement(u"model",
                                                    {{.name = "root", .id = 0x10001},
                                                     {.name = "body", .id = 0x10002, .parent = 0},
                                                     {.name = "arm", .id = 0x10003, .parent = 1}},
                                                    1);
        model.attachPoints.assign(12, {0xFFFFFFFF, 0xFFFFFFFF});
        model.attachPoints[kBodyAttachPoint] = {kBodyIds[0], kBodyIds[1]};
    }
    ~MotionModelTest() override {
        model.ClearMotionChannels();
        *QN::g_pGlobal = saved_;
    }

    QnMemoryFileSystem files;
    CQnFile file{files};
    CQnGraphics graphics{std::make_unique<QnRecordingBackEnd>(), 800, 600};
    CQnfHierarchy hierarchy{graphics};
    TestModel model;

  private:
    tagQN_GLOBAL saved_;
};

TEST_F(MotionModelTest, TwoRequestsBeforeAnUpdateStartOnceWithTheSecondsArguments) {
    model.AddMotionEntry(kBodyIds[0], kBodyIds[1]);
    model.AddMotionEntry(kArmIds[0], kArmIds[1]);
    model.SetMotionSlot(1, 2, 0, 0, 1.0f);
    model.SetMotionSlot(1, 0, 1, 0, 3.0f);
    model.BlendMotions(0.0f);
    EXPECT_EQ(model.GetPlayingMotion(1), 0);
    EXPECT_EQ(model.GetMotionSlotTime(1), 3.0f);
    EXPECT_EQ(model.Channel(1)->slot.tableSpeed, 1.5f);
    EXPECT_EQ(model.Channel(1)->entry.animPath, u"./resource/MOTION/walk.AET");
    model.BlendMotions(1.0f);
    EXPECT_EQ(model.GetMotionSlotTime(1), 4.0f) << "not started again";

    // Another motion replaces the animation; a motion outside the table or without a file fails its start
    // and the channel keeps what it played.
    const tagQNF_ANIMELEMENT* walk = model.Channel(1)->entry.anim;
    model.SetMotionSlot(1, 1, 0, 0, 0.0f);
    model.BlendMotions(0.0f);
    EXPECT_EQ(model.GetPlayingMotion(1), 1);
    EXPECT_NE(model.Channel(1)->entry.anim, walk);
    EXPECT_EQ(model.Channel(1)->entry.nextMotion, 0) << "the file's 1-based link";
    for (const int32_t bad : {3, 4, 99}) {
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
    model.PlayMotion(0, 3);
    EXPECT_EQ(model.GetOverlayMotion(0), -1) << "an overlay that cannot be loaded is dropped";
}

TEST_F(MotionModelTest, ProgressAndTheNeutralAnswersOfChannelsThatDoNotExist) {
    model.AddMotionEntry(kBodyIds[0], kBodyIds[1]);
    model.AddMotionEntry(kArmIds[0], kArmIds[1]);
    EXPECT_EQ(model.GetMotionProgress(1), 0.0f) << "length 0";
    model.SetMotionSlot(1, 0, 0, 0, 9.0f);
    model.BlendMotions(0.0f);
    EXPECT_EQ(model.GetMotionLength(1), 10.0f);
    EXPECT_FLOAT_EQ(model.GetMotionProgress(1), 0.9f) << "(L - 1) / L at the last frame";
    model.BlendMotions(5.0f);
    EXPECT_EQ(model.GetMotionProgress(1), 1.0f);

    model.SetMotionSlot(5, 0, 0, 0, 0.0f);
    model.SetMotionSlotSpeed(5, 2.0f);
    model.PlayMotion(5, 0);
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
    model.StartMotion(0);
    ASSERT_EQ(model.GetMotionSlotCount(), 1u);
    uint32_t a = 0, b = 0;
    EXPECT_TRUE(model.GetMotionSlotFrameIds(0, a, b));
    EXPECT_EQ(a, kBodyIds[0]);
    EXPECT_EQ(b, kBodyIds[1]);
    EXPECT_EQ(model.GetPlayingMotion(0), 0);
    EXPECT_EQ(model.blends, 1);
    EXPECT_EQ(model.Channel(0)->slot.fadeLength, 0.0f) << "StartMotion does not fade";
    EXPECT_EQ(model.Root().endTranslation, (tagQN_3DVECTOR{0, 9, 0}));
    EXPECT_EQ(model.Root().startTranslation, (tagQN_3DVECTOR{}));
    EXPECT_EQ(model.Root().lastTranslation, (tagQN_3DVECTOR{}));
    EXPECT_EQ(model.Snapshot().Frames().size(), 3u);
    EXPECT_EQ(model.started, (std::vector<std::u16string>{u"walk.AET :"}));  // ':' is '0' + 10

    model.StartMotion(1);
    EXPECT_EQ(model.GetMotionSlotCount(), 2u) << "a further channel on every call";
    EXPECT_EQ(model.GetPlayingMotion(0), 1) << "channel 0 still the one that plays";
    EXPECT_EQ(model.GetPlayingMotion(1), -1);

    // Keeping time: the clock goes on from where channel 0 stood, and the root's last sample is there.
    model.BlendMotions(3.0f);
    model.SetMotionSlot(0, 0, 1, 1, 0.0f);
    model.SetMotionSlot(1, 2, 0, 0, 0.0f);  // another channel's request leaves the keep-time flag alone
    model.BlendMotions(0.0f);
    EXPECT_EQ(model.GetMotionSlotTime(0), 3.0f);
    EXPECT_EQ(model.Channel(0)->slot.startTime, 3.0f);
    EXPECT_EQ(model.Root().sampleTime, 3.0f);
    EXPECT_EQ(model.Root().lastTranslation, (tagQN_3DVECTOR{0, 3, 0}));
    EXPECT_EQ(model.Channel(0)->slot.fadeLength, 6.0f) << "cross-fading over the motion's value A";
    EXPECT_FALSE(model.IsFadeNearlyDone(0, 0.05f)) << "3 frames on is not past 6 - 2";
    EXPECT_TRUE(model.IsFadeNearlyDone(0, 0.1f));

    // Without keeping time the clock restarts at the start time.
    model.SetMotionSlot(0, 0, 0, 0, 2.0f);
    model.BlendMotions(0.0f);
    EXPECT_EQ(model.GetMotionSlotTime(0), 2.0f);
    EXPECT_EQ(model.MotionClock(), 2.0f);
    EXPECT_EQ(model.Root().sampleTime, 0.0f);

    // A missing channel-0 frame starts nothing and leaves the request pending for the model's own rule.
    model.element = nullptr;
    model.SetMotionSlot(0, 1, 0, 0, 0.0f);
    model.BlendMotions(0.0f);
    EXPECT_EQ(model.GetPlayingMotion(0), 0);
}

}  // namespace
