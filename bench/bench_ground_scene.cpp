// One frame of the sample ground scene on the recording back end, from the sample set's own files: the
// terrain's land blocks walked and drawn through the terrain render task, the town part selected and
// submitted, the two background NPCs' figures and one other player's figure placed and queued, and the
// hierarchy's flush. Against the engine drawing the same vertex buffers directly: the same terrain blocks'
// draws and, for every frame the scene queued, its world transform, stream, indices, material and indexed
// draw per attribute, as the flush issues them, with no walk, selection or culling.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "client/model/ModelFrames.h"
#include "client/world/terrain/TerrainBlock.h"
#include "client/world/terrain/TerrainGlobals.h"
#include "client/world/terrain/TerrainManager.h"
#include "client/world/towns/TownPart.h"
#include "platform/text/Utf8.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/formats/ModelFile.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/graphics/QnViewport.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "qn/task/QnTask.h"
#include "tests/peers/SampleMovers.h"
#include "tests/support/SampleGroundArea.h"
#include "tests/support/SampleGroundNpcs.h"
#include "tests/support/SamplePlayerBodies.h"
#include "tests/support/SampleResources.h"

namespace {

using testsupport::kSampleGroundBlockX;
using testsupport::kSampleGroundBlockY;
constexpr uint32_t kTownAmount = 24;
constexpr uint32_t kFigureFlags = 33;
// The town part at the local origin; the sample character 200 m east of it, the camera behind it.
constexpr float kCharacterEast = 200.0f;
const tagQN_3DVECTOR kEye{kCharacterEast + 50.0f, 0.0f, 12.0f};

std::vector<QnModelFrame> ModelOf(const testsupport::SampleFiles& set, const std::string& path) {
    const std::string& bytes = set.at(path);
    return ReadModelFile({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()})
        .value_or(std::vector<QnModelFrame>{});
}

struct Figure {
    tagQNF_DRAWELEMENT* element;
    tagQN_3DQST place;
};

// The engine with the sample set in memory, the camera looking west at the town, the land blocks
// installed round the middle block, the town part loaded and the three figures made.
struct GroundScene {
    GroundScene() {
        saved = *QN::g_pGlobal;
        QN::g_pGlobal->pFileSystem = &files;
        QN::g_pGlobal->pFile = &file;
        QN::g_pGlobal->pGraphics = &graphics;
        QN::g_pGlobal->pHierarchy = &hierarchy;
        const testsupport::SampleFiles set = testsupport::SampleResourceFiles();
        for (const auto& [name, bytes] : set) files.AddFile(name, std::string_view(bytes));

        camera = graphics.CreateViewport(u"game", 1, {0, 0, 800, 600}, 0);
        camera->SetPerspectiveRH(1.0471976f, 1.0f, 11000.0f);
        camera->SetViewRH(kEye, {0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 1.0f});
        camera->UpdateViewFrustum(1.0f);
        graphics.SetCurrentViewport(camera);

        render = tasks.CreateTask(u"TerrainRender", 0, 0x2001000, 0, 0, nullptr, nullptr);
        SetTerrainRenderTask(render);
        SetTerrainViewport(camera);
        terrain = std::make_unique<TerrainManager>();
        terrain->SetRequestsEnabled(false);
        for (int dy = -kRadius; dy <= kRadius; ++dy) {
            for (int dx = -kRadius; dx <= kRadius; ++dx) {
                TerrainBlockData data{};
                data.heightMax = data.heightMin =
                    testsupport::SampleGroundHeight(kSampleGroundBlockX + dx, kSampleGroundBlockY + dy);
                terrain->InstallTerrainBlock(int16_t(kSampleGroundBlockX + dx),
                                             int16_t(kSampleGroundBlockY + dy), data);
            }
        }

        town.LoadModelSet(testsupport::kSampleTownModelSet);
        town.SetTransform({});
        // One load a frame: enough frames load every building.
        for (const auto& building : testsupport::kSampleTownBuildings) {
            (void)building;
            town.SelectElements(camera, kEye, kTownAmount, 1.0f);
        }

        for (const testsupport::SampleNpc& npc : testsupport::kSampleNpcs) {
            const std::string model = platform::Utf16ToUtf8(npc.model);
            AddFigure(ModelOf(set, testsupport::kSampleNpcModelFolder + model), npc.eastMetres,
                      npc.northMetres);
        }
        // The walking mover, as its first coordinate record places it, in the sample body of a man.
        const KQ_PlayerCoordData mover = testpeers::SampleMoverPose(testpeers::kSampleMovers[0], {});
        AddFigure(ModelOf(set, testsupport::kSampleManBody.structureFile),
                  kCharacterEast + float(mover.Coord.x - testpeers::kGroundX) / 4.0f,
                  float(mover.Coord.y - testpeers::kGroundY) / 4.0f);
    }
    ~GroundScene() {
        SetTerrainRenderTask(nullptr);
        SetTerrainViewport(nullptr);
        terrain.reset();
        *QN::g_pGlobal = saved;
    }

    void AddFigure(const std::vector<QnModelFrame>& frames, float east, float north) {
        tagQNF_DRAWELEMENT* element = hierarchy.CreateDrawElement(u"figure", frames, 1);
        if (!element) return;
        ShowFrameTree(element->root);
        tagQN_3DQST place;
        place.translation = {east, north, 0.0f};
        figures.push_back({element, place});
    }

    // The frame: the terrain walk and its render task, the town, the figures in view, the flush.
    void DrawFrame() {
        terrain->UpdateTerrainBlocks(nullptr, kSampleGroundBlockX, kSampleGroundBlockY);
        tasks.ExecuteAllTask();
        town.SelectElements(camera, kEye, kTownAmount, 1.0f);
        town.SubmitVisible();
        for (const Figure& figure : figures) {
            figure.element->root->UpdateFrame(figure.place, kFigureFlags, nullptr);
            if (figure.element->IsVisible(figure.place.Matrix(), camera) == 1)
                figure.element->RenderDrawElement();
        }
        hierarchy.FlushRendering(0, -1, -1);
    }

    static constexpr int kRadius = TerrainManager::kBlockRadius;
    tagQN_GLOBAL saved;
    QnMemoryFileSystem files;
    CQnFile file{files};
    CQnGraphics graphics{std::make_unique<QnRecordingBackEnd>(), 800, 600};
    CQnfHierarchy hierarchy{graphics};
    CQnTask tasks;
    tagQN_TASK* render = nullptr;
    tagQN_VIEWPORT* camera = nullptr;
    std::unique_ptr<TerrainManager> terrain;
    TownPart town;
    std::vector<Figure> figures;
};

GroundScene& Shared() {
    static GroundScene scene;
    return scene;
}

void BM_GroundSceneFrame(benchmark::State& state) {
    GroundScene& scene = Shared();
    for (auto _ : state) scene.DrawFrame();
}
BENCHMARK(BM_GroundSceneFrame);

// What one frame drew, taken once: the terrain blocks the walk scheduled and the frames the flush drew.
struct DrawnOnce {
    std::vector<std::pair<TerrainBlock*, std::pair<int, int>>> blocks;
    std::vector<tagQNF_FRAME*> frames;
};

DrawnOnce TakeWhatAFrameDraws(GroundScene& scene) {
    DrawnOnce drawn;
    scene.terrain->UpdateTerrainBlocks(nullptr, kSampleGroundBlockX, kSampleGroundBlockY);
    scene.tasks.ExecuteAllTask();
    for (int dy = -GroundScene::kRadius; dy <= GroundScene::kRadius; ++dy) {
        for (int dx = -GroundScene::kRadius; dx <= GroundScene::kRadius; ++dx) {
            TerrainBlock* block = nullptr;
            if (scene.terrain->FindTerrainBlockAt(int16_t(kSampleGroundBlockX + dx),
                                                  int16_t(kSampleGroundBlockY + dy), block) &&
                ((std::abs(dx) <= 1 && std::abs(dy) <= 1) || block->IsInView(scene.camera, dx, dy)))
                drawn.blocks.push_back({block, {dx, dy}});
        }
    }
    scene.town.SelectElements(scene.camera, kEye, kTownAmount, 1.0f);
    scene.town.SubmitVisible();
    for (const Figure& figure : scene.figures) {
        figure.element->root->UpdateFrame(figure.place, kFigureFlags, nullptr);
        figure.element->RenderDrawElement();
    }
    drawn.frames = scene.hierarchy.DrawList();
    scene.hierarchy.FlushRendering(0, -1, -1);
    return drawn;
}

void BM_EngineDrawingTheSameBuffers(benchmark::State& state) {
    GroundScene& scene = Shared();
    const DrawnOnce drawn = TakeWhatAFrameDraws(scene);
    QnDevice& device = *scene.graphics.GetDevice();
    for (auto _ : state) {
        for (const auto& [block, at] : drawn.blocks) block->Draw(at.first, at.second);
        for (tagQNF_FRAME* frame : drawn.frames) {
            const tagQN_4DMATRIX world = frame->world.Transposed();
            for (const tagQNF_MESH& mesh : frame->meshes) {
                if (!mesh.vertices || !mesh.indices) continue;
                device.SetTransform(D3DTS_WORLD, &world);
                device.SetFVF(tagQNF_MESH::kFvf);
                device.SetStreamSource(0, mesh.vertices->buffer.get(), 0, mesh.vertices->stride);
                device.SetIndices(mesh.indices->buffer.get());
                for (const tagQNF_MESHATTRIBUTE& attribute : mesh.attributes) {
                    device.SetMaterial(&attribute.material);
                    device.DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, mesh.vertexCount,
                                                attribute.firstIndex, attribute.indexCount / 3);
                }
            }
        }
    }
    state.counters["blocks"] = double(drawn.blocks.size());
    state.counters["frames"] = double(drawn.frames.size());
}
BENCHMARK(BM_EngineDrawingTheSameBuffers);

}  // namespace
