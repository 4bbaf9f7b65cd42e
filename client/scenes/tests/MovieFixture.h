#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/scenes/Movie.h"
#include "qn/QnGlobal.h"
#include "qn/formats/AnimationFile.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "qn/task/QnTask.h"
#include "tests/support/MemoryFiles.h"

namespace movietest {

// A track of an animation that holds one pose: translation (x, 0, 0).
inline QnAnimationTrack StillTrack(const std::string& frame, float x = 0.0f) {
    QnAnimationKey key;
    key.translation = {x, 0.0f, 0.0f};
    return {frame, {key}};
}

// A track moving along x from 0 to length over the animation's frames (x equals the time).
inline QnAnimationTrack SlidingTrack(const std::string& frame, float length) {
    QnAnimationKey start, end;
    end.time = length;
    end.translation = {length, 0.0f, 0.0f};
    return {frame, {start, end}};
}

// The engine as the cut-scene finds it: files in memory, recording graphics with the hierarchy, the
// scheduler with the three render tasks and the "Player" task in the game state. Frames are stepped by hand.
class MovieTest : public testing::Test {
  protected:
    explicit MovieTest(std::unique_ptr<QnDeviceBackEnd> backEnd = std::make_unique<QnRecordingBackEnd>())
        : saved_(*QN::g_pGlobal), graphics(std::make_unique<CQnGraphics>(std::move(backEnd), 320, 240)) {
        tagQN_GLOBAL& g = *QN::g_pGlobal;
        g.pGraphics = graphics.get();
        g.pHierarchy = &hierarchy;
        g.pTask = &tasks;
        g.frameTime = 1.0f / 60.0f;
        GameState& state = *GetGameState();
        state.tasks[GameState::SlotRend3DBs] =
            tasks.CreateTask(u"Rend3DBs", 0, 0x1000, 0, 0, nullptr, nullptr);
        state.tasks[GameState::SlotRend3DGs] =
            tasks.CreateTask(u"Rend3DGs", 0, 0x2000, 0, 0, nullptr, nullptr);
        state.tasks[GameState::SlotRend3DFx] =
            tasks.CreateTask(u"Rend3DFx", 0, 0x3000, 0, 0, nullptr, nullptr);
        state.tasks[GameState::SlotPlayer] = tasks.CreateTask(u"Player", 0, 0x100, 0, 0, nullptr, nullptr);
    }
    ~MovieTest() override {
        movie.Clear();
        tasks.DeleteAllTask();
        DestroyGameState();
        *QN::g_pGlobal = saved_;
    }

    void AddAnimation(const std::string& path, float length, std::vector<QnAnimationTrack> tracks) {
        memory.files.AddFile(path, WriteAnimationFile(QnAnimation{length, std::move(tracks)}));
    }
    void AddScript(const std::string& path, std::string_view text) { memory.files.AddFile(path, text); }
    // The names of the TCBs of a game-state task.
    std::vector<std::u16string> TcbNames(GameState::TaskSlot slot) {
        std::vector<std::u16string> names;
        for (const tagQN_TCB* tcb : GetGameState()->tasks[slot]->Tcbs()) names.push_back(tcb->name);
        return names;
    }

  private:
    tagQN_GLOBAL saved_;

  protected:
    testsupport::ScopedMemoryFiles memory;
    std::unique_ptr<CQnGraphics> graphics;
    CQnfHierarchy hierarchy{*graphics};
    CQnTask tasks;
    Movie movie;
};

}  // namespace movietest
