// A town part's frame: selecting and submitting a part of 50 cached elements, all loaded, at the display
// amount 24 (distances, the sort, the cache look-ups, the view tests and the frame culling), against a
// plain loop of the same 50 sphere tests against the view.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "client/world/towns/TownPart.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/graphics/QnViewport.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "tests/support/TownFiles.h"
#include "tests/support/TriangleModels.h"

namespace {

constexpr int kElements = 50;
constexpr uint32_t kAmount = 24;

// The engine with a camera looking down its -z axis over a part of 50 elements spread in front of it.
struct Town {
    Town() {
        saved = *QN::g_pGlobal;
        QN::g_pGlobal->pFileSystem = &files;
        QN::g_pGlobal->pFile = &file;
        QN::g_pGlobal->pGraphics = &graphics;
        QN::g_pGlobal->pHierarchy = &hierarchy;
        camera = graphics.CreateViewport(u"game", 1, {0, 0, 800, 600}, 0);
        camera->SetPerspectiveRH(0.785398f, 1.0f, 5000.0f);
        graphics.SetCurrentViewport(camera);
        std::vector<testsupport::TownElementFixture> elements;
        for (int i = 0; i < kElements; ++i)
            elements.push_back(
                {.x = float(i % 10) * 20.0f - 90.0f, .z = -50.0f - float(i / 10) * 30.0f, .cached = 1});
        files.AddFile("town/set.dat", testsupport::TownModelSetFile(elements));
        files.AddFile("town/house.DET", testsupport::TriangleModelFile());
        part.LoadModelSet(u"./town/set.dat");
        part.SetTransform({});
        // One load a frame: enough frames load every element the amount reaches.
        for (int frame = 0; frame < kElements; ++frame) part.SelectElements(camera, eye, kAmount, 1.0f);
        for (const auto& element : part.CachedElements()) {
            if (element->DrawElement()) spheres.push_back(element->DrawElement()->bounds);
        }
    }
    ~Town() { *QN::g_pGlobal = saved; }

    tagQN_GLOBAL saved;
    QnMemoryFileSystem files;
    CQnFile file{files};
    CQnGraphics graphics{std::make_unique<QnRecordingBackEnd>(), 800, 600};
    CQnfHierarchy hierarchy{graphics};
    tagQN_VIEWPORT* camera = nullptr;
    tagQN_3DVECTOR eye{0, 0, 0};
    TownPart part;
    std::vector<tagQN_3DSPHERE> spheres;
};

Town& Shared() {
    static Town town;
    return town;
}

void BM_SelectAndSubmitTownPart(benchmark::State& state) {
    Town& town = Shared();
    for (auto _ : state) {
        town.part.SelectElements(town.camera, town.eye, kAmount, 1.0f);
        town.part.SubmitVisible();
        town.hierarchy.FlushRendering(0, -1, -1);
    }
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_SelectAndSubmitTownPart);

void BM_PlainSphereTests(benchmark::State& state) {
    Town& town = Shared();
    for (auto _ : state) {
        int seen = 0;
        for (int i = 0; i < kElements; ++i) {
            const tagQN_3DSPHERE& sphere = town.spheres[std::size_t(i) % town.spheres.size()];
            const tagQN_3DVECTOR reach{sphere.radius, sphere.radius, sphere.radius};
            seen +=
                town.camera->CullBoundVolume({sphere.centre, sphere.centre - reach, sphere.centre + reach});
        }
        benchmark::DoNotOptimize(seen);
    }
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_PlainSphereTests);

}  // namespace
