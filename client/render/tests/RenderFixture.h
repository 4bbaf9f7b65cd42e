/*
 * Supplies the engine surroundings in which render tests run: a real scheduler and hierarchy over
 * in-memory files and a back end that records device calls. RenderTest swaps its own objects into
 * the global block on construction and puts the saved block back on destruction, so tests using it
 * cannot overlap. The free helpers fill the file system and the session with the models and item
 * records that the tested code looks up.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/gamewindow/GameWindow.h"
#include "client/session/ClientSession.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnDraw2D.h"
#include "qn/draw2d/QnFontSet.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/file/QnPath.h"
#include "qn/formats/ModelFile.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "qn/task/QnTask.h"
#include "tests/support/ItemRecordBytes.h"
#include "tests/support/TriangleModels.h"

namespace rendertest {

// A model of one white triangle.
inline std::vector<uint8_t> TriangleModel() {
    QnModelAttribute white;
    white.material.Diffuse = {1, 1, 1, 1};
    return testsupport::TriangleModelFile(white);
}

// The eight background models, all but the one named missing.
inline void AddBackgroundFiles(QnMemoryFileSystem& files, const std::string& missing = "") {
    // Each name becomes a path such as OBJECT/terrain/SUN_SPACE.DET. Passing "SUN_SPACE" as
    // missing leaves out that file and adds the other seven; a name not in the list leaves out
    // none.
    for (const char* name : {"STARMAP_BASE", "SUN_SPACE", "EARTHBALL", "MOONBALL", "EARTHSKY_BASE",
                             "SUN_EARTH", "CLOUD_HIGH", "CLOUD_LOW"}) {
        if (name != missing) files.AddFile(std::string("OBJECT/terrain/") + name + ".DET", TriangleModel());
    }
}

// Gives the own player a worn machine (a body item).
inline void WearVehicle() {
    constexpr uint64_t kVehicleId = 2000;
    constexpr uint32_t kVehicleTemplate = 410001;
    constexpr uint32_t kWornRack = 120001;
    ClientSession& session = *GetClientSession();
    KQ_Player player;
    // Gives every place its own container id, 1000 plus its index. Place 1 thus gets 1001, the id
    // under which the rack with the vehicle is stored below.
    for (std::size_t place = 0; place < player.FixedContainerIDs.size(); ++place)
        player.FixedContainerIDs[place] = 1000 + place;
    session.SetPlayerRecord(player);
    // On failure the assertion returns from this helper only; the calling test goes on.
    ASSERT_TRUE(testsupport::StoreItemRecord(
        session.ItemStore(), 1001,
        testsupport::RackBytes(1001, kWornRack, {{kVehicleId, kVehicleTemplate}})));
}

// The engine's block as the render chains find it: scheduler, files, recording graphics, hierarchy, 2D
// drawer and fixed-metric fonts; the game state and the session are destroyed afterwards.
class RenderTest : public testing::Test {
  protected:
    // The work is done in the constructor rather than in SetUp so that a derived fixture's
    // constructor can already create tasks and add files.
    RenderTest() {
        saved_ = *QN::g_pGlobal;
        tagQN_GLOBAL& g = *QN::g_pGlobal;
        g.pTask = &tasks;
        g.pFileSystem = &files;
        g.pFile = &file;
        g.pPath = &paths;
        auto backEnd = std::make_unique<QnRecordingBackEnd>();
        // The pointer is taken before the move, after which the graphics object owns the back end.
        // It is valid only while graphics lives.
        recorder = backEnd.get();
        graphics = std::make_unique<CQnGraphics>(std::move(backEnd), 800, 600);
        g.pGraphics = graphics.get();
        g.backBufferWidth = 800;
        g.backBufferHeight = 600;
        hierarchy = std::make_unique<CQnfHierarchy>(*graphics);
        g.pHierarchy = hierarchy.get();
        drawer = std::make_unique<CQnDraw2D>(*graphics);
        g.pDraw2D = drawer.get();
        fonts = std::make_unique<tagQN_FONTSET>(*graphics, *drawer, tagQN_FONTSET::Metrics::Fixed);
        fonts->ApplyFont(u"common16font.dds", 16);
        g.pFontSet = fonts.get();
        g.frameTime = 1.0f / 60.0f;
    }
    ~RenderTest() override {
        // Tasks go first, while everything their end functions may use still exists. The graphics
        // objects then go in reverse order of creation, since fonts, drawer and hierarchy were
        // built on references to them.
        tasks.DeleteAllTask();
        GameWindowRegistry::Destroy();
        DestroyGameState();
        DestroyClientSession();
        fonts.reset();
        drawer.reset();
        hierarchy.reset();
        graphics.reset();
        *QN::g_pGlobal = saved_;
    }

    // One pass of the scheduler over its tasks counts as one frame.
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) tasks.ExecuteAllTask();
    }
    std::vector<std::u16string> TcbNames(const tagQN_TASK* task) const {
        std::vector<std::u16string> names;
        for (const tagQN_TCB* tcb : task->Tcbs()) names.push_back(tcb->name);
        return names;
    }

    CQnTask tasks;
    QnMemoryFileSystem files;
    // Built from files, so it must stay declared after it.
    CQnFile file{files};
    CQnPath paths;
    QnRecordingBackEnd* recorder = nullptr;
    std::unique_ptr<CQnGraphics> graphics;
    std::unique_ptr<CQnfHierarchy> hierarchy;
    std::unique_ptr<CQnDraw2D> drawer;
    std::unique_ptr<tagQN_FONTSET> fonts;

  private:
    // A copy of the whole block, not a pointer to it.
    tagQN_GLOBAL saved_;
};

}  // namespace rendertest
