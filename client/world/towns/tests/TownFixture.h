/*
 * Builds a headless engine around each town test, so that town code reaching through
 * QN::g_pGlobal, the ports and the game state meets objects owned by the fixture. The constructor
 * saves the globals and ports before replacing them; the destructor deletes the tasks first and
 * restores the globals last. A test places own and view, adds its files, calls StartTownTask and
 * steps time with Frame. Results are then read from the tasks' TCBs, the town state and the
 * recorded hierarchy calls.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/core/OptionSettings.h"
#include "client/core/PlayersPort.h"
#include "client/core/WorldViewPort.h"
#include "client/world/towns/RendTown.h"
#include "client/world/towns/TownState.h"
#include "client/xm/XmObjectManager.h"
#include "client/xm/XmRootManager.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/file/QnPath.h"
#include "qn/formats/CollisionMapFile.h"
#include "qn/formats/ModelFile.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/graphics/QnViewport.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "qn/task/QnTask.h"
#include "qn/time/QnClock.h"
#include "tests/support/OutputCapture.h"
#include "tests/support/TownFiles.h"
#include "tests/support/TriangleModels.h"

namespace towntest {

// The own player where the test puts it.
class OwnPlayerAt : public PlayersPort {
  public:
    // Writes the translation only, so rotation and scale stay as the caller set them. With present
    // false the transform is left untouched.
    bool GetOwnPlayerTransform(tagQN_3DQST& transform) override {
        if (!present) return false;
        transform.translation = position;
        return true;
    }
    bool present = true;
    tagQN_3DVECTOR position;
};

// The cameras and the shadow the world view hands over.
class ViewPort : public WorldViewPort {
  public:
    tagQN_VIEWPORT* GameSceneCamera(GameState&) override { return camera; }
    tagQN_VIEWPORT* GameBackSceneCamera(GameState&) override { return backCamera; }
    void ShadowLightMatrices(tagQN_4DMATRIX& projection, tagQN_4DMATRIX& view) override {
        projection = lightProjection;
        view = lightView;
    }
    tagQN_VIEWPORT* camera = nullptr;
    tagQN_VIEWPORT* backCamera = nullptr;
    tagQN_4DMATRIX lightProjection, lightView;
};

// A model of one triangle whose root frame carries the given children.
inline std::vector<uint8_t> ModelWithFrames(std::vector<QnModelFrame> children = {}) {
    QnModelFrame root;
    root.name = "root";
    root.meshes.push_back(testsupport::TriangleMesh());
    root.boxMax = {1, 1, 0};
    // The root goes in first, so it is frame 0 and child n of the argument becomes frame n + 1.
    std::vector<QnModelFrame> frames{root};
    for (QnModelFrame& child : children) frames.push_back(std::move(child));
    return WriteModelFile(frames);
}

inline std::vector<uint8_t> FloorMap() {
    // One triangle lying in the plane z = 0, given as three corners: (-10, -10), (10, -10) and (0,
    // 10).
    const QnCollisionTriangle floor{{-10, -10, 0, 10, -10, 0, 0, 10, 0}};
    return WriteCollisionMapFile(std::span(&floor, 1));
}

// The headless engine the towns run on: scheduler, memory files, recording graphics and hierarchy, a
// manual clock, the asset library's picker, the game state with its render tasks, the own player and
// the cameras. Everything is put back afterwards.
class TownTest : public testing::Test {
  protected:
    // The clock is declared before scopedClock_, so it exists before it is installed and is
    // destroyed after it is taken out again.
    TownTest() : scopedClock_(clock) {
        // The whole block is copied by value, which lets the destructor undo all pointer and
        // distance changes with one assignment.
        saved_ = *QN::g_pGlobal;
        tagQN_GLOBAL& g = *QN::g_pGlobal;
        g.pTask = &tasks;
        g.pFileSystem = &files;
        g.pFile = &file;
        g.pPath = &paths;
        graphics = std::make_unique<CQnGraphics>(std::make_unique<QnRecordingBackEnd>(), 800, 600);
        g.pGraphics = graphics.get();
        // Holds a reference to the graphics, so it is created after them and reset before them.
        hierarchy = std::make_unique<CQnfHierarchy>(*graphics);
        g.pHierarchy = hierarchy.get();
        g.viewDistances[0] = 1000.0f;
        g.viewDistances[1] = 300.0f;
        CXmRootManager::Start();
        CXmRootManager::GetInstance().GetObjectManager()->Initialize();
        previousPlayers_ = &PlayersPort::Get();
        PlayersPort::Install(&own);
        previousView_ = &WorldViewPort::Get();
        WorldViewPort::Install(&view);
        GameState& state = *GetGameState();
        state.areaNumber = 3;
        gameScene = tasks.CreateTask(u"Rend3DGs", 0, 0x3000000, 0, 0, nullptr, nullptr);
        backScene = tasks.CreateTask(u"Rend3DGbs", 0, 0x2500000, 0, 0, nullptr, nullptr);
        state.tasks[GameState::SlotRend3DGs] = gameScene;
        state.tasks[GameState::SlotRend3DGbs] = backScene;
        // The amount tests expect in a full draw, as in {7, 24}.
        GetOptionSettings()->townDisplayAmount.value = 24.0f;
    }
    ~TownTest() override {
        // Comes first, while the game state, ports and graphics that running tasks may use still
        // exist.
        tasks.DeleteAllTask();
        DestroyGameState();
        DestroyOptionSettings();
        CXmRootManager::Destroy();
        WorldViewPort::Install(previousView_);
        PlayersPort::Install(previousPlayers_);
        hierarchy.reset();
        graphics.reset();
        *QN::g_pGlobal = saved_;
    }

    // The game state's slot and the town member name the same task; the tests read its TCBs
    // through the member.
    void StartTownTask() { GetGameState()->tasks[GameState::SlotRendTown] = town = CreateRendTownTask(); }
    // Dereferences without a check, so StartTownTask has to come first.
    TownState& State() { return *GetTownState(); }
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // Time moves before the tasks run, so the first frame already sees 16 ms gone;
            // Frame(3) advances 48 ms.
            clock.AdvanceMs(16);
            tasks.ExecuteAllTask();
        }
    }
    std::vector<std::u16string> TcbNames(const tagQN_TASK* task) const {
        std::vector<std::u16string> names;
        for (const tagQN_TCB* tcb : task->Tcbs()) names.push_back(tcb->name);
        return names;
    }
    // A model-set file of the elements, each element's model (and collision map when asked) written
    // beside it in the folder.
    void AddModelSet(const std::string& path, const std::vector<testsupport::TownElementFixture>& elements,
                     bool withMaps = true) {
        files.AddFile(path, testsupport::TownModelSetFile(elements));
        // "resource/town/part.set" gives "resource/town/". For a path without a slash, npos + 1
        // wraps to 0 and the folder is empty.
        const std::string folder = path.substr(0, path.find_last_of('/') + 1);
        for (const auto& element : elements) {
            // Each UTF-16 unit is narrowed to one char, so element names have to be plain ASCII.
            const std::string name(element.name.begin(), element.name.end());
            files.AddFile(folder + name, ModelWithFrames());
            // The map takes the model's name up to its last dot: "house.DET" gets "house.RCM".
            if (withMaps) files.AddFile(folder + name.substr(0, name.find_last_of('.')) + ".RCM", FloorMap());
        }
    }
    int Loads() const {
        int loads = 0;
        // The comparison adds 1 for each draw element created since the hierarchy was made, so the
        // count never goes down when a part is dropped.
        for (const QnHierarchyRecord& record : hierarchy->Records())
            loads += record.kind == QnHierarchyRecord::Kind::CreateDrawElement;
        return loads;
    }

    testsupport::OutputCapture output;
    QnManualClock clock{10'000'000};
    CQnTask tasks;
    QnMemoryFileSystem files;
    CQnFile file{files};
    CQnPath paths;
    std::unique_ptr<CQnGraphics> graphics;
    std::unique_ptr<CQnfHierarchy> hierarchy;
    OwnPlayerAt own;
    ViewPort view;
    tagQN_TASK* gameScene = nullptr;
    tagQN_TASK* backScene = nullptr;
    tagQN_TASK* town = nullptr;

  private:
    QnScopedClock scopedClock_;
    tagQN_GLOBAL saved_;
    PlayersPort* previousPlayers_ = nullptr;
    WorldViewPort* previousView_ = nullptr;
};

}  // namespace towntest
