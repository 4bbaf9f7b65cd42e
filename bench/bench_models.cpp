// One frame of motion for 200 models of three channels each (the body, two arms; every channel a looping
// motion): BlendMotions, against a plain loop that sets the same track times on the same frames (the
// frames back at rest, each channel's subtree posed at its wrapped clock) without the channels' bookkeeping.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "client/model/ElementTable.h"
#include "client/model/MotionModel.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/formats/AnimationFile.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "tests/support/ModelFiles.h"

namespace {

// The models' loop runs over this count and it is also the items per iteration, so the reported
// rate is model-frames per second in both benchmarks.
constexpr int kModels = 200;
constexpr float kStep = 1.0f / 60.0f;
// The index of a name here is also the channel number, the motion file number and the position
// within a model's three clocks. Each name must exist in Skeleton(), because the pointers
// FindFrame returns are used without a null check.
const char* const kChannelFrames[] = {"body", "armL", "armR"};

// A skeleton of 16 frames: a root, a body, and two arms of seven frames each below it.
std::vector<QnModelFrame> Skeleton() {
    // Parents are indices into this vector, so a parent has to be pushed before its children. The
    // root is 0, the body 1, armL takes 2 to 8 and armR 9 to 15.
    std::vector<QnModelFrame> frames{{.name = "root", .id = 0x10001},
                                     {.name = "body", .id = 0x10002, .parent = 0}};
    for (const char* arm : {"armL", "armR"}) {
        int32_t parent = 1;
        for (int i = 0; i < 7; ++i) {
            const std::string name = i == 0 ? arm : std::string(arm) + std::to_string(i);
            // The id uses the size before the push, so armL (index 2) gets 0x10005 and the last
            // frame (index 15) gets 0x10012; the ids stay unique.
            frames.push_back({.name = name, .id = uint32_t(0x10003 + frames.size()), .parent = parent});
            // The frame just pushed becomes the next one's parent, which makes each arm a chain:
            // armL1 hangs from index 2, armL2 from index 3. The outer loop resets this to the body
            // for the second arm.
            parent = int32_t(frames.size() - 1);
        }
    }
    return frames;
}

// Every frame of the skeleton keyed over 60 frames.
QnAnimation Motion(float speed) {
    QnAnimation animation{.length = 60, .tracks = {}};
    for (const QnModelFrame& frame : Skeleton()) {
        QnAnimationTrack track{.frame = frame.name, .keys = {}};
        // Seven keys at times 0, 10 to 60 cover the whole length, both ends included. With speed 2
        // the last key has y = 12.
        for (int k = 0; k <= 6; ++k)
            track.keys.push_back({.time = float(k * 10), .translation = {0, speed * float(k), 0}});
        animation.tracks.push_back(track);
    }
    return animation;
}

class BenchModel : public MotionModel {
  public:
    explicit BenchModel(tagQNF_DRAWELEMENT* element) : MotionModel(0), element_(element) {}
    // The channels are cleared here, while virtual calls still reach this class's overrides; in
    // the base destructor they no longer would.
    ~BenchModel() override { ClearMotionChannels(); }
    bool GetMotionInfo(uint32_t, uint32_t& a, uint32_t& b) override {
        a = 1;
        b = 2;
        return true;
    }
    tagQNF_DRAWELEMENT* CurrentDrawElement() const override { return element_; }

  private:
    // Not owned: the scene's hierarchy creates the element, and this class never deletes it.
    tagQNF_DRAWELEMENT* element_;
};

// The engine, the motion files and 200 models of their own draw elements, each with its three channels
// started.
struct Scene {
    Scene() {
        // The globals are copied before the four pointers are replaced, so the destructor can put
        // them back.
        saved = *QN::g_pGlobal;
        QN::g_pGlobal->pFileSystem = &files;
        QN::g_pGlobal->pFile = &file;
        QN::g_pGlobal->pGraphics = &graphics;
        QN::g_pGlobal->pHierarchy = &hierarchy;
        testsupport::PartFileFixture parts;
        for (int m = 0; m < 3; ++m) {
            const std::string name = "motion" + std::to_string(m) + ".AET";
            files.AddFile("resource/MOTION/" + name, WriteAnimationFile(Motion(float(m + 1))));
            // The entry holds the bare file name, while the file itself is stored under
            // resource/MOTION/.
            parts.entries.push_back({.name = std::u16string(name.begin(), name.end())});
        }
        files.AddFile("parts.bin", testsupport::WritePartFile(parts));
        for (int i = 0; i < kModels; ++i) {
            tagQNF_DRAWELEMENT* element = hierarchy.CreateDrawElement(u"model", Skeleton(), 1);
            auto model = std::make_unique<BenchModel>(element);
            auto table = std::make_unique<ElementTable>();
            table->Load(u"parts.bin");
            model->SetMotionTable(std::move(table));
            for (uint32_t c = 0; c < 3; ++c) {
                const tagQNF_FRAME* frame = element->FindFrame(kChannelFrames[c]);
                model->AddMotionEntry(frame->IdHigh(), frame->IdLow());
                // The last argument spreads the models over 0 to 59, so they do not all run in
                // step: model 61 gets 1.
                model->SetMotionSlot(c, int32_t(c), 0, 0, float(i % 60));
            }
            // A blend with a zero step during setup keeps any work done only on the first call out
            // of the timed loop.
            model->BlendMotions(0.0f);
            elements.push_back(element);
            models.push_back(std::move(model));
        }
        for (int m = 0; m < 3; ++m) {
            const std::string name = "resource/MOTION/motion" + std::to_string(m) + ".AET";
            animations.push_back(
                hierarchy.CreateAnimElement(std::u16string(name.begin(), name.end()).c_str(), 1));
        }
    }
    ~Scene() {
        // The models go first, while the globals still point at this scene's engine objects; only
        // then are the old globals restored.
        models.clear();
        *QN::g_pGlobal = saved;
    }

    tagQN_GLOBAL saved;
    // Declaration order matters from here on: file refers to files and hierarchy to graphics, so
    // each must be built after, and destroyed before, what it refers to.
    QnMemoryFileSystem files;
    CQnFile file{files};
    CQnGraphics graphics{std::make_unique<QnRecordingBackEnd>(), 800, 600};
    CQnfHierarchy hierarchy{graphics};
    std::vector<tagQNF_DRAWELEMENT*> elements;
    std::vector<std::unique_ptr<BenchModel>> models;
    std::vector<tagQNF_ANIMELEMENT*> animations;
};

void BM_BlendMotions(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        for (const std::unique_ptr<BenchModel>& model : scene.models)
            benchmark::DoNotOptimize(model->BlendMotions(kStep));
    }
    state.SetItemsProcessed(state.iterations() * kModels);
}

// Depth first through the child and sibling links. Started at the body it also reaches both arms,
// 15 frames in all.
void PoseSubtree(tagQNF_FRAME& frame, const tagQNF_ANIMELEMENT* animation, float time) {
    frame.SetAnimation(animation, time, 1.0f, 1);
    for (tagQNF_FRAME* child = frame.firstChild; child; child = child->nextSibling)
        PoseSubtree(*child, animation, time);
}

void BM_PlainTrackTimes(benchmark::State& state) {
    Scene scene;
    std::vector<float> clocks(size_t(kModels) * 3);
    // Looked up once before timing, in the same model * 3 + channel order as the clocks: armR of
    // model 2 is entry 8.
    std::vector<tagQNF_FRAME*> channelFrames;
    for (tagQNF_DRAWELEMENT* element : scene.elements)
        for (const char* name : kChannelFrames) channelFrames.push_back(element->FindFrame(name));
    for (auto _ : state) {
        for (int i = 0; i < kModels; ++i) {
            tagQNF_DRAWELEMENT& element = *scene.elements[size_t(i)];
            for (tagQNF_FRAME* frame : element.frames) frame->pose = frame->restPose;
            // The body comes first because its subtree contains the arms, whose own channels then
            // set them again: 15 + 7 + 7 calls per model.
            for (int c = 0; c < 3; ++c) {
                float& clock = clocks[size_t(i) * 3 + size_t(c)];
                // Seconds become motion frames at 60 per second, so a clock moves by about one per
                // iteration and wraps at the motion's length: 59.5 goes to 0.5.
                clock = std::fmod(clock + 60.0f * kStep, 60.0f);
                PoseSubtree(*channelFrames[size_t(i) * 3 + size_t(c)], scene.animations[size_t(c)], clock);
            }
            // The root's only child is the body; its translation is zeroed after all three passes
            // so that none of them can set it again.
            element.root->firstChild->pose.translation = {};
        }
        // Nothing reads the poses afterwards, so this makes the compiler treat the writes as
        // observed.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kModels);
}

BENCHMARK(BM_BlendMotions);
BENCHMARK(BM_PlainTrackTimes);

}  // namespace
