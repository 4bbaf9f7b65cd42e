#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/core/WorldViewPort.h"
#include "client/world/terrain/TerrainGlobals.h"
#include "client/world/terrain/TerrainTask.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/file/QnPath.h"
#include "qn/formats/ModelFile.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/graphics/QnViewport.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "qn/input/QnInput.h"
#include "qn/task/QnTask.h"
#include "tests/support/OutputCapture.h"
#include "tests/support/TriangleModels.h"

namespace terraintest {

// A model of one triangle, for the sea tiles.
inline std::vector<uint8_t> TriangleModel() { return testsupport::TriangleModelFile(); }

// The game scene's camera as the world view would hand it over.
class CameraPort : public WorldViewPort {
  public:
    tagQN_VIEWPORT* GameSceneCamera(GameState&) override { return camera; }
    tagQN_VIEWPORT* camera = nullptr;
};

// The headless engine the terrain runs on: scheduler, memory files, recording graphics, hierarchy and
// input, the game state with its 3D render task "Rend3DGs", and a camera. The terrain is stopped and
// everything put back afterwards.
class TerrainTest : public testing::Test {
  protected:
    TerrainTest() {
        saved_ = *QN::g_pGlobal;
        tagQN_GLOBAL& g = *QN::g_pGlobal;
        g.pTask = &tasks;
        g.pFileSystem = &files;
        g.pFile = &file;
        g.pPath = &paths;
        auto backEnd = std::make_unique<QnRecordingBackEnd>();
        recorder = backEnd.get();
        graphics = std::make_unique<CQnGraphics>(std::move(backEnd), 800, 600);
        g.pGraphics = graphics.get();
        hierarchy = std::make_unique<CQnfHierarchy>(*graphics);
        g.pHierarchy = hierarchy.get();
        g.pInput = &input;
        camera = graphics->CreateViewport(u"game", 1, {0, 0, 800, 600}, 0);
        camera->SetPerspectiveRH(0.785398f, 1.0f, 5000.0f);
        port.camera = camera;
        previousPort_ = &WorldViewPort::Get();
        WorldViewPort::Install(&port);
        render = tasks.CreateTask(u"Rend3DGs", 0, 0x3000000, 0, 0, nullptr, nullptr);
        GetGameState()->tasks[GameState::SlotRend3DGs] = render;
        GetGameState()->areaNumber = 3;
    }
    ~TerrainTest() override {
        TerrainStop();
        tasks.DeleteAllTask();
        // The terrain's shared values as the program starts.
        SetTerrainCentreBlock(0, 0);
        SetTerrainViewport(nullptr);
        SetTerrainRenderTask(nullptr);
        SetTerrainTransform(tagQN_3DQST{});
        DestroyGameState();
        WorldViewPort::Install(previousPort_);
        hierarchy.reset();
        graphics.reset();
        *QN::g_pGlobal = saved_;
    }

    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) tasks.ExecuteAllTask();
    }
    // The world origin whose centre block is (x, y) from the second frame on.
    void PlaceOriginAbove(std::int32_t x, std::int32_t y) { GetGameState()->worldOrigin = {x, -y - 1, 0}; }
    std::vector<std::u16string> TcbNames(const tagQN_TASK* task) const {
        std::vector<std::u16string> names;
        for (const tagQN_TCB* tcb : task->Tcbs()) names.push_back(tcb->name);
        return names;
    }

    testsupport::OutputCapture output;
    CQnTask tasks;
    QnMemoryFileSystem files;
    CQnFile file{files};
    CQnPath paths;
    CQnInput input;
    QnRecordingBackEnd* recorder = nullptr;
    std::unique_ptr<CQnGraphics> graphics;
    std::unique_ptr<CQnfHierarchy> hierarchy;
    tagQN_VIEWPORT* camera = nullptr;
    CameraPort port;
    tagQN_TASK* render = nullptr;

  private:
    tagQN_GLOBAL saved_;
    WorldViewPort* previousPort_ = nullptr;
};

}  // namespace terraintest
