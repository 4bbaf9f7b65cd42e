// Look-ups of 1,000 asset paths in the asset library's wide-key table, against std::unordered_map with
// std::u16string keys holding the same paths; each pass looks every path up once, in a shuffled order.
// And one frame of 2,000 3D objects: each chooses its level of detail by the camera distance and is culled
// and queued (Render), against a plain loop of the same distance, level and bounding-sphere tests.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/xm/WideKeyHashTable.h"
#include "client/xm/Xm3DObject.h"
#include "client/xm/XmObjectManager.h"
#include "client/xm/XmRootManager.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/formats/ModelFile.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/graphics/QnViewport.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnFrame.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "tests/support/AssetLibraryFiles.h"

namespace {

constexpr int kPaths = 1000;

std::vector<std::u16string> Paths() {
    std::vector<std::u16string> paths;
    for (int i = 0; i < kPaths; ++i) {
        // The running number keeps the paths distinct while 40 folders are shared: i = 41 gives
        // "./resource/OBJECT/obj_1/part_41.DET".
        const std::string path =
            "./resource/OBJECT/obj_" + std::to_string(i % 40) + "/part_" + std::to_string(i) + ".DET";
        paths.emplace_back(path.begin(), path.end());
    }
    // The fixed seed gives both look-up benchmarks the same order in each run.
    std::shuffle(paths.begin(), paths.end(), std::mt19937(7));
    return paths;
}

void BM_WideKeyHashTableLookups(benchmark::State& state) {
    const std::vector<std::u16string> paths = Paths();
    WideKeyHashTable<const std::u16string*> table;
    // The stored values point into paths, so that vector must not change while the table is in
    // use.
    for (const std::u16string& path : paths) table.Insert(path.c_str(), &path);
    for (auto _ : state) {
        for (const std::u16string& path : paths)
            benchmark::DoNotOptimize(table.Lookup(path.c_str(), uint32_t(path.size())));
    }
    state.SetItemsProcessed(state.iterations() * kPaths);
}

void BM_UnorderedMapLookups(benchmark::State& state) {
    const std::vector<std::u16string> paths = Paths();
    std::unordered_map<std::u16string, const std::u16string*> map;
    for (const std::u16string& path : paths) map.emplace(path, &path);
    for (auto _ : state) {
        // Each path looked up was inserted above, so find cannot return end() and the dereference
        // holds.
        for (const std::u16string& path : paths) benchmark::DoNotOptimize(map.find(path)->second);
    }
    state.SetItemsProcessed(state.iterations() * kPaths);
}

constexpr int kObjects = 2000;

// The engine and the library for the objects: a device that keeps no calls, a camera at the origin looking
// along +y, and a three-level object file.
struct Scene {
    // The order matters: the hierarchy is built over the graphics, the old globals are copied
    // before their pointers are replaced, and the object manager is set up last, once files,
    // graphics and hierarchy can be reached through the globals.
    Scene() {
        auto backEnd = std::make_unique<QnRecordingBackEnd>();
        backEnd->keepCalls = false;
        graphics = std::make_unique<CQnGraphics>(std::move(backEnd), 800, 600);
        hierarchy = std::make_unique<CQnfHierarchy>(*graphics);
        saved = *QN::g_pGlobal;
        QN::g_pGlobal->pFileSystem = &files;
        QN::g_pGlobal->pFile = &file;
        QN::g_pGlobal->pGraphics = graphics.get();
        QN::g_pGlobal->pHierarchy = hierarchy.get();
        viewport = graphics->CreateViewport(u"camera", 1, {}, 1);
        viewport->SetPerspectiveRH(0.785398f, 1.0f, 5000.0f);
        viewport->SetViewRH({0, 0, 0}, {0, 1, 0}, {0, 0, 1});
        viewport->UpdateViewFrustum();
        graphics->SetCurrentViewport(viewport);
        QnModelFrame hull;
        hull.name = "hull";
        // A cube with half side 4 has its corners at 4 * sqrt(3) = 6.93 from the centre, the
        // radius the plain loop uses.
        hull.boxMin = {-4, -4, -4};
        hull.boxMax = {4, 4, 4};
        QnModelMesh mesh;
        mesh.vertices.resize(3);
        mesh.indices = {0, 1, 2};
        hull.meshes.push_back(mesh);
        // The three levels hold the same hull, so they differ only by file name.
        for (const char* level : {"lod0", "lod1", "lod2"})
            files.AddFile(std::string("ship/") + level + ".DET", WriteModelFile({hull}));
        files.AddFile("ship/ship.XOBJ",
                      testsupport::WriteObjectFile(kXmObjectUpdateMask | kXmObjectLOD, 1.0f,
                                                   {u"lod0.DET", u"lod1.DET", u"lod2.DET"}));
        CXmRootManager::Start();
        CXmObjectManager& manager = *XmObjects();
        manager.Initialize();
        manager.SetLODBias(0.5f);
    }
    // The managers go while the globals still point at this scene's members, which are destroyed
    // only after this body.
    ~Scene() {
        CXmRootManager::Destroy();
        *QN::g_pGlobal = saved;
    }
    // Where object i stands: a spread ahead of the camera, a quarter of them behind it.
    static tagQN_3DVECTOR Place(int i) {
        // For example, i = 5 stands at (-400, 75, 50), and i = 4, a multiple of four, behind the
        // camera at (-420, -60, 40).
        return {float(i % 50) * 20.0f - 500.0f, (i % 4 == 0 ? -1.0f : 1.0f) * float(i % 97) * 15.0f,
                float(i % 7) * 10.0f};
    }

    // Declaration order counts: file is built over files and hierarchy over graphics, and
    // destruction runs the other way round.
    QnMemoryFileSystem files;
    CQnFile file{files};
    std::unique_ptr<CQnGraphics> graphics;
    std::unique_ptr<CQnfHierarchy> hierarchy;
    tagQN_VIEWPORT* viewport = nullptr;
    tagQN_GLOBAL saved;
};

void BM_LODChoiceAndRender(benchmark::State& state) {
    Scene scene;
    // Declared after the scene, so the objects are destroyed before the library and graphics they
    // were loaded with.
    std::vector<std::unique_ptr<CXm3DObject>> objects;
    for (int i = 0; i < kObjects; ++i) {
        auto object = std::make_unique<CXm3DObject>();
        object->LoadData(u"ship/ship.XOBJ");
        object->transform.translation = Scene::Place(i);
        // Done once, after the translation is set: the objects stand still, so placing them stays
        // out of the timed loop.
        object->UpdateDrawElement(0);
        objects.push_back(std::move(object));
    }
    const tagQN_3DVECTOR camera = scene.viewport->eye;
    for (auto _ : state) {
        for (const auto& object : objects) {
            object->UpdateLODByDistance(camera);
            object->Render();
        }
        // Emptying the queue that Render filled is not timed, yet it has to happen in every pass,
        // or the queue would carry over into the next one.
        state.PauseTiming();
        scene.hierarchy->FlushRendering(0, 0, 0);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

// The scene is built here only for its camera position and frustum planes, so that both loops test
// against the same view.
void BM_PlainDistanceAndSphereLoop(benchmark::State& state) {
    Scene scene;
    struct Plain {
        tagQN_3DVECTOR centre;
        float radius;
        uint32_t level;
        bool visible;
    };
    std::vector<Plain> objects;
    for (int i = 0; i < kObjects; ++i) objects.push_back({Scene::Place(i), 6.93f, 0, false});
    const tagQN_3DVECTOR camera = scene.viewport->eye;
    const auto& planes = scene.viewport->frustum;
    for (auto _ : state) {
        for (Plain& object : objects) {
            const float distance = (object.centre - camera).Length();
            // The arguments repeat the scene's settings: three levels, the 1.0 written to the
            // object file and the LOD bias of 0.5. Change them together or the two benchmarks stop
            // choosing alike.
            object.level = XmLODLevelFor(3, distance, object.radius, 1.0f, 0.5f);
            // A sphere is dropped only when it lies wholly behind some plane: with radius 6.93, a
            // centre 5 behind stays visible and one 7 behind does not. The search stops at the
            // first plane that rejects it.
            object.visible = std::all_of(planes.begin(), planes.end(), [&](const tagQN_3DPLANE& plane) {
                return plane.normal.Dot(object.centre) + plane.d >= -object.radius;
            });
        }
        // Makes the levels and flags count as used, so the compiler cannot drop the work that
        // stores them.
        benchmark::DoNotOptimize(objects.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

BENCHMARK(BM_WideKeyHashTableLookups);
BENCHMARK(BM_UnorderedMapLookups);
BENCHMARK(BM_LODChoiceAndRender);
BENCHMARK(BM_PlainDistanceAndSphereLoop);

}  // namespace
