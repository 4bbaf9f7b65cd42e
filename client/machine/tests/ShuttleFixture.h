#pragma once
// The own shuttle on the flying machine's world, with the "Sound" task the sound-effect TCBs go into and
// the town renderer's task the town effect runs in, the area-transport records of a launch and a
// re-entry point, and the sequence clock set by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/machine/tests/FlyerFixture.h"
#include "client/player/AreaTransportPoints.h"
#include "client/player/PlayerTcbs.h"
#include "client/render/sound/SoundTask.h"
#include "qn/task/QnTask.h"

namespace shuttletest {

using flyertest::kShuttle;

// The session records the get-off requests.
class GetOffSession : public flyertest::AttackSession {
  public:
    void RequestGetOffVehicle() override { ++getOffs; }
    int getOffs = 0;
};

// The world view makes the sound-effect TCBs in the Sound task.
class SoundView : public flyertest::RecordingView {
  public:
    tagQN_TCB* StartSoundEffect(const char16_t* name, std::uint32_t order, std::int32_t loop,
                                std::uint32_t category, std::uint32_t variant, std::uint32_t entry,
                                std::uint32_t subIndex, const tagQN_3DVECTOR& position) override {
        return SoundTask::CreateSETcb(name, order, loop, category, variant, entry, subIndex, position);
    }
    void PlaceThrusterSound(tagQN_TCB* sound, const tagQN_3DVECTOR& position) override {
        static_cast<SoundSETcbWork*>(sound->pWork)->position = position;
    }
    void LetThrusterSoundGo(tagQN_TCB* sound) override {
        static_cast<SoundSETcbWork*>(sound->pWork)->stop = 1;
    }
};

class ShuttleTest : public flyertest::FlyerTest {
  protected:
    ShuttleTest() {
        WorldViewPort::Install(&soundView);
        GameState& state = *GetGameState();
        state.tasks[GameState::SlotPlayer] = playerTask;
        state.tasks[GameState::SlotSound] = tasks.CreateTask(u"Sound", 0, 0xFF100000, 0, 0, nullptr, nullptr);
        state.tasks[GameState::SlotRendTown] =
            tasks.CreateTask(u"RendTown", 0, 0x45000, 0, 0, nullptr, nullptr);
        SessionPort::Install(&getOffSession);
    }
    // The holders end (stopping their sounds) while this world view still lives.
    ~ShuttleTest() override {
        ClearPlayers();
        WorldViewPort::Install(&view);
        SessionPort::Install(&attackSession);
    }

    // A sound-effect TCB of the Sound task: its name, entry and stop flag.
    struct Sound {
        std::u16string name;
        std::uint32_t entry;
        std::uint32_t stop;
        bool operator==(const Sound&) const = default;
    };
    std::vector<Sound> Sounds() {
        std::vector<Sound> sounds;
        for (tagQN_TCB* tcb : GetGameState()->tasks[GameState::SlotSound]->Tcbs()) {
            const auto& work = *static_cast<SoundSETcbWork*>(tcb->pWork);
            sounds.push_back({tcb->name, work.entry, work.stop});
        }
        return sounds;
    }
    std::vector<std::u16string> PlayerTcbNames() {
        std::vector<std::u16string> names;
        for (tagQN_TCB* tcb : playerTask->Tcbs()) names.push_back(tcb->name);
        return names;
    }
    bool HasPlayerTcb(const std::u16string& name) {
        for (const std::u16string& n : PlayerTcbNames())
            if (n == name) return true;
        return false;
    }

    // Runs the routine as the own player's TCB would, in a TCB of the Player task for one frame.
    void RunAsPlayer(PlayerObject& player, void (*routine)()) {
        runner_ = routine;
        playerTask->CreateTcbEx(
            u"Runner",
            [] {
                runner_();
                QnDeleteCurrentTcb();
            },
            &player, 0x800, 0, nullptr, nullptr);
    }

    ShuttleFlightRecords& Records() { return GetShuttleFlightRecords(*GetGameState()); }
    AutoPilotDestination& Target() { return GetAutoPilotDestination(*GetGameState()); }
    float& Clock() { return objects.frameTimer; }

    GetOffSession getOffSession;
    SoundView soundView;

  private:
    static inline void (*runner_)() = nullptr;
};

}  // namespace shuttletest
