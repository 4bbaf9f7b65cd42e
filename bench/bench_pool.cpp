// One frame of the model instance pool: UpdateAndCullAll of 2,000 placed instances (half of them behind
// the camera), against a plain loop that updates the same frames and culls the same boxes by the same
// viewport. Nothing is queued by either (the frames are not drawable), so the walk and the test are what
// is measured.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "client/model/pool/ModelInstancePool.h"
#include "client/model/pool/ModelNameTable.h"
#include "client/xm/XmObjectManager.h"
#include "client/xm/XmRootManager.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/formats/ModelFile.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/graphics/QnViewport.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "tests/support/ObjectDataFiles.h"

namespace {

// Builds a small engine in memory with one tree template and a line of instances, and times two
// ways of updating and culling them. Both benchmarks build the same Scene: one calls the pool, the
// other walks the frame pointers the pool handed out and works out each world box itself. The
// Scene replaces the engine globals for its lifetime, so what it creates is torn down before they
// are put back.
constexpr int kInstances = 2000;
constexpr uint32_t kTemplate = 300001;

// Clears the bit on the frame and, by recursion, on every frame below it; siblings of the frame
// first passed in are left alone.
void Hide(tagQNF_FRAME* frame) {
    frame->flags &= ~kQnFrameDrawable;
    for (tagQNF_FRAME* child = frame->firstChild; child; child = child->nextSibling) Hide(child);
}

// The engine, the asset library, a camera 100 before the origin looking along +y, and 2,000 instances of
// one tree placed along a line through the camera.
struct Scene {
    Scene() {
        // The whole global block is copied, so the destructor can undo the four pointers set here
        // together with any other change made to it meanwhile.
        saved = *QN::g_pGlobal;
        tagQN_GLOBAL& g = *QN::g_pGlobal;
        g.pFileSystem = &files;
        g.pFile = &file;
        g.pGraphics = &graphics;
        g.pHierarchy = &hierarchy;
        viewport = graphics.CreateViewport(u"camera", 1, {}, 1);
        viewport->SetPerspectiveRH(0.785398f, 1.0f, 5000.0f);
        viewport->SetViewRH({0, -100, 0}, {0, 0, 0}, {0, 0, 1});
        viewport->UpdateViewFrustum();
        graphics.SetCurrentViewport(viewport);
        CXmRootManager::Start();
        CXmRootManager::GetInstance().GetObjectManager()->Initialize();
        QnModelMesh mesh;
        mesh.vertices = {{}, {}, {}};
        mesh.indices = {0, 1, 2};
        // A parent is a position in the frame list written below: root is 0, TREE is 1, and the
        // trunk hangs from TREE.
        QnModelFrame trunk{.name = "trunk", .parent = 1, .boxMin = {-1, -1, 0}, .boxMax = {1, 1, 8}};
        trunk.meshes = {mesh};
        files.AddFile("resource/OBJECT/obj_0012/tree.DET",
                      WriteModelFile({{.name = "root"}, {.name = "TREE", .parent = 0}, trunk}));
        files.AddFile("resource/OBJECT/obj_0012/ItemData.elt",
                      testsupport::WriteModelList({{kTemplate, u"tree", u"TREE", u"tree.DET", u"tree.DET"}}));
        ModelNameTable::Instance().LoadModelList(ModelNameTable::kModelListPath);
        for (int i = 0; i < kInstances; ++i) {
            tagQNF_FRAME* frame = pool.CreateInstance(kTemplate, uint64_t(i + 1), 0);
            Hide(frame);
            // x cycles from -20 to 19 and y runs from -1000 to 999. The camera stands at y = -100,
            // level with i = 900, so the 900 instances before that one are behind it.
            const tagQN_3DQST placed{{}, {1, 1, 1}, {float(i % 40) - 20, float(i) - 1000, 0}};
            pool.SetTransform(uint64_t(i + 1), &placed);
            frames.push_back(frame);
        }
    }
    ~Scene() {
        // The instances go before the name table and the object library they were made with. The
        // globals come back last, so these steps still run with the scene's engine objects in
        // place.
        pool.ClearAll();
        ModelNameTable::DestroyInstance();
        CXmRootManager::Destroy();
        *QN::g_pGlobal = saved;
    }

    tagQN_GLOBAL saved;
    // Member order matters from here: file is built from files and hierarchy from graphics, so
    // each must follow its source. The pool comes later still and is therefore destroyed before
    // them.
    QnMemoryFileSystem files;
    CQnFile file{files};
    CQnGraphics graphics{std::make_unique<QnRecordingBackEnd>(), 800, 600};
    CQnfHierarchy hierarchy{graphics};
    tagQN_VIEWPORT* viewport = nullptr;
    ModelInstancePool pool;
    std::vector<tagQNF_FRAME*> frames;
};

void BM_UpdateAndCullAll(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.pool.UpdateAndCullAll();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kInstances);
}

void BM_PlainLoopCullingTheSameBoxes(benchmark::State& state) {
    Scene scene;
    int seen = 0;
    for (auto _ : state) {
        for (tagQNF_FRAME* frame : scene.frames) {
            frame->UpdateFrame(tagQN_4DMATRIX{}, 3, nullptr);
            const tagQN_4DMATRIX& world = frame->world;
            // The minimum corner starts both bounds, so the loop needs only the other seven. Each
            // bit of corner picks the maximum on one axis: 5 is binary 101 and gives max x, min y,
            // max z.
            tagQN_3DVECTOR low = world.TransformPoint(frame->boxMin), high = low;
            for (int corner = 1; corner < 8; ++corner) {
                const tagQN_3DVECTOR point =
                    world.TransformPoint({corner & 1 ? frame->boxMax.x : frame->boxMin.x,
                                          corner & 2 ? frame->boxMax.y : frame->boxMin.y,
                                          corner & 4 ? frame->boxMax.z : frame->boxMin.z});
                low = {std::min(low.x, point.x), std::min(low.y, point.y), std::min(low.z, point.z)};
                high = {std::max(high.x, point.x), std::max(high.y, point.y), std::max(high.z, point.z)};
            }
            // Adding up the results gives the compiler a value it must keep, so the test cannot be
            // dropped.
            seen += scene.viewport->CullBoundVolume({world.TransformPoint(frame->boxCentre), low, high});
        }
        benchmark::DoNotOptimize(seen);
    }
    state.SetItemsProcessed(state.iterations() * kInstances);
}

BENCHMARK(BM_UpdateAndCullAll);
BENCHMARK(BM_PlainLoopCullingTheSameBoxes);

}  // namespace
