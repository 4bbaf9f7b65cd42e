// One update of a cut-scene scene of 50 lights, each placed by its own animation frame and coloured by a
// blend track of its event: `Movie::Update` (events advanced, frames sampled and placed by the scene's
// offset, the blend keys run, the lights moved and queued), against a plain loop sampling the same frames,
// composing the same offset and writing the same blended colour and placement into the same lights.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/scenes/Movie.h"
#include "client/scenes/MovieScript.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/formats/AnimationFile.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/hierarchy/QnAnimElement.h"
#include "qn/hierarchy/QnHierarchy.h"

namespace {

constexpr int kElements = 50;
constexpr float kLength = 1.0e6f;  // long enough that no run reaches the end
constexpr float kStepSeconds = 1.0f / 60.0f;

std::string FrameName(int i) { return "light" + std::to_string(i); }

// The engine with the cut-scene loaded; the lights stay in the graphics object.
struct MovieBench {
    MovieBench() : saved(*QN::g_pGlobal) {
        auto backEnd = std::make_unique<QnRecordingBackEnd>();
        backEnd->keepCalls = false;
        graphics = std::make_unique<CQnGraphics>(std::move(backEnd), 320, 240);
        hierarchy = std::make_unique<CQnfHierarchy>(*graphics);
        tagQN_GLOBAL& g = *QN::g_pGlobal;
        g.pFileSystem = &files;
        g.pFile = &factory;
        g.pGraphics = graphics.get();
        g.pHierarchy = hierarchy.get();
        QnAnimation animation{kLength, {}};
        std::string script = "BEGIN DATA\n";
        std::string events;
        for (int i = 0; i < kElements; ++i) {
            QnAnimationKey start, end;
            end.time = kLength;
            end.translation = {float(i), kLength, 1.0f};
            end.rotation = {0.0f, 0.0f, 0.70710677f, 0.70710677f};
            animation.tracks.push_back({FrameName(i), {start, end}});
            script += "LIGHT LOCATOR = " + FrameName(i) + " NAME = \"" + FrameName(i) + "\"\n";
            events +=
                "BEGIN EVENT LOCATOR = " + FrameName(i) +
                "\nBEGIN LIGHT\nSFRAME = 0 EFRAME = 1000000 DIFFUSE BLEND ( 0 , 0 , 0 ) TO ( 1 , 1 , 1 )\n"
                "END LIGHT\nEND EVENT\n";
        }
        files.AddFile("anim/bench.aet", WriteAnimationFile(animation));
        script += "END DATA\nBEGIN SCENE\nANIMATION PATH = \"anim/bench.aet\"\n" + events + "END SCENE\n";
        files.AddFile("bench.pmv", std::string_view(script));
        PlayMovie(u"bench.pmv", movie);
        movie.SelectScene(0);
    }
    ~MovieBench() {
        movie.Clear();
        DestroyGameState();
        *QN::g_pGlobal = saved;
    }

    tagQN_GLOBAL saved;
    QnMemoryFileSystem files;
    CQnFile factory{files};
    std::unique_ptr<CQnGraphics> graphics;
    std::unique_ptr<CQnfHierarchy> hierarchy;
    Movie movie;
};

void BM_MovieUpdateOf50Lights(benchmark::State& state) {
    MovieBench bench;
    for (auto _ : state) benchmark::DoNotOptimize(bench.movie.Update(kStepSeconds));
    state.SetItemsProcessed(state.iterations() * kElements);
}

void BM_PlainLoopPlacingTheSameLights(benchmark::State& state) {
    MovieBench bench;
    const tagQNF_ANIMELEMENT& animation = *bench.movie.Scene(0)->Animation();
    std::vector<tagQN_LIGHT*> lights;
    for (const auto& track : animation.tracks)
        lights.push_back(
            bench.graphics->SearchLight(std::u16string(track.frame.begin(), track.frame.end()).c_str()));
    const tagQN_3DQST offset;
    const float rate = 1.0f / 1000000.0f;
    float time = 0.0f;
    for (auto _ : state) {
        time += 60.0f * kStepSeconds;
        for (std::size_t i = 0; i < animation.tracks.size(); ++i) {
            const tagQN_3DQST pose = tagQNF_ANIMELEMENT::Sample(animation.tracks[i], time);
            tagQN_LIGHT& light = *lights[i];
            const float c = rate * time;
            light.light.Diffuse = {c, c, c, 1.0f};
            light.colours[1] = {c, c, c, 1.0f};
            const tagQN_3DVECTOR at = offset.rotation.Rotate(pose.translation) + offset.translation;
            const tagQN_3DVECTOR direction =
                (pose.rotation * offset.rotation).Rotate({0.0f, 0.0f, 1.0f}).Normalized();
            light.light.Position = {at.x, at.y, at.z};
            light.light.Direction = {direction.x, direction.y, direction.z};
        }
        benchmark::DoNotOptimize(lights.data());
    }
    state.SetItemsProcessed(state.iterations() * kElements);
}

}  // namespace

BENCHMARK(BM_MovieUpdateOf50Lights);
BENCHMARK(BM_PlainLoopPlacingTheSameLights);
