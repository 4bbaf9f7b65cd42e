#include "client/machine/MachineAutoPilots.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "client/core/GameState.h"
#include "client/model/objdata/ControlInput.h"
#include "client/player/BodyParameters.h"
#include "client/player/HumanInput.h"
#include "client/player/InputEmulation.h"
#include "client/player/PlayerObject.h"
#include "client/player/PlayerTcbs.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::uint32_t kAutoPilotFlag = 2;
constexpr std::uint32_t kOrder = 64;
constexpr float kMetresPerCell = 1000.0f;
constexpr float kArrivalBox = 10.0f;
constexpr float kGroundSlowBox = 30.0f;
constexpr float kSpaceSlowBox = 50.0f;
constexpr float kTimeOutMargin = 10.0f;
const tagQN_3DVECTOR kForward{0.0f, 1.0f, 0.0f};

// What tells the two autopilots apart.
struct AutoPilotKind {
    const char16_t* name;
    QnTcbRoutine routine;
    // The Battle Frame's: Move_Dash in space areas, the time-out in stateTimer, the larger slow-down box
    // in space areas and Move_Front released at the end.
    bool battleFrame;
};

constexpr AutoPilotKind kBattleFrame{u"BfAutoPilot", BfAutoPilotTcb, true};
constexpr AutoPilotKind kGroundVehicle{u"VehicleTerraAutoPilot", VehicleTerraAutoPilotTcb, false};

void SetAction(std::uint32_t action, std::int32_t value) {
    if (ControlInput* input = FindControlInput()) input->SetActionState(action, value);
}

tagQN_TCB* CreateAutoPilot(const AutoPilotKind& kind) {
    GameState& state = *GetGameState();
    PlayerObject* own = state.GetOwnPlayer();
    tagQN_TASK* task = state.tasks[GameState::SlotPlayer];
    if (state.TestFlags(kAutoPilotFlag) || !own || !task) return nullptr;
    state.SetFlags(kAutoPilotFlag, 1);
    tagQN_TCB* tcb = task->CreateTcbEx(kind.name, kind.routine, own, kOrder, 0, nullptr, nullptr);
    if (kind.battleFrame) own->stateTimer = 0.0f;
    return tcb;
}

void EndAutoPilot(const AutoPilotKind& kind, GameState& state) {
    SetAction(Move_Back, 1);
    if (kind.battleFrame) SetAction(Move_Front, 0);
    state.SetFlags(kAutoPilotFlag, 0);
    QnDeleteCurrentTcb();
}

bool InsideBox(const tagQN_3DVECTOR& v, float half) {
    return -half < v.x && v.x < half && -half < v.y && v.y < half && -half < v.z && v.z < half;
}

tagQN_3DVECTOR Normalised(const tagQN_3DVECTOR& v) {
    const float scale = 1.0f / std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x * scale, v.y * scale, v.z * scale};
}

// The Battle Frame's time-out, |V| / S + 10 seconds at the top speed S of the area's body; a machine
// without speed (overloaded) still gives up after the 10 seconds.
float TimeOutFor(const tagQN_3DVECTOR& toGo, bool groundArea) {
    const float speed = groundArea ? GetBodySpeedParam(1) : GetBodySpeedParam(3) * GetBodyParam(3);
    const float distance = std::sqrt(toGo.x * toGo.x + toGo.y * toGo.y + toGo.z * toGo.z);
    return speed > 0.0f ? distance * (1.0f / speed) + kTimeOutMargin : kTimeOutMargin;
}

// Counts the time-out down; true once it has run out. The frame that starts it never times out. A timer
// of 0 is one not started yet, so a count that lands on 0 exactly has run out too (else it would start
// anew).
bool TimedOut(PlayerObject& player, const tagQN_3DVECTOR& toGo, bool groundArea) {
    if (player.stateTimer == 0.0f) {
        player.stateTimer = TimeOutFor(toGo, groundArea);
        return false;
    }
    player.stateTimer -= QN::g_pGlobal->frameTime;
    return player.stateTimer <= 0.0f;
}

void StepAutoPilot(const AutoPilotKind& kind) {
    GameState& state = *GetGameState();
    PlayerObject& player = *static_cast<PlayerObject*>(QnCurrentTcb()->pWork);
    if (ControlInput* input = FindControlInput()) input->ClearUnlatchedActions();
    const bool groundArea = state.IsGroundArea();
    if (kind.battleFrame && state.IsSpaceArea()) SetAction(Move_Dash, 1);
    if (!state.TestFlags(kAutoPilotFlag)) return EndAutoPilot(kind, state);

    const AutoPilotDestination& destination = GetAutoPilotDestination(state);
    // Cell differences in 64 bits: two far cells do not overflow.
    struct {
        std::int64_t x, y, z;
    } cells{std::int64_t{destination.cell.x} - state.worldOrigin.x,
            std::int64_t{destination.cell.y} - state.worldOrigin.y,
            std::int64_t{destination.cell.z} - state.worldOrigin.z};
    tagQN_3DVECTOR offset = destination.offset - player.pose.translation;
    // Over the ground only the horizontal axes count.
    if (groundArea) cells.z = 0, offset.z = 0.0f;

    const bool far = std::llabs(cells.x) > 1 || std::llabs(cells.y) > 1 || std::llabs(cells.z) > 1;
    if (far) {
        const tagQN_3DVECTOR cellDirection{static_cast<float>(cells.x), static_cast<float>(cells.y),
                                           static_cast<float>(cells.z)};
        return EmulateSteeringInput(kForward, Normalised(cellDirection));
    }
    const tagQN_3DVECTOR toGo{static_cast<float>(cells.x) * kMetresPerCell + offset.x,
                              static_cast<float>(cells.y) * kMetresPerCell + offset.y,
                              static_cast<float>(cells.z) * kMetresPerCell + offset.z};
    const bool timedOut = kind.battleFrame && TimedOut(player, toGo, groundArea);
    const float slowBox = kind.battleFrame && !groundArea ? kSpaceSlowBox : kGroundSlowBox;
    if (InsideBox(toGo, slowBox)) {
        if (InsideBox(toGo, kArrivalBox)) return EndAutoPilot(kind, state);
        EmulateSteeringInput(kForward, Normalised(toGo));
        SetAction(Accel, 0);
    } else {
        EmulateSteeringInput(kForward, Normalised(toGo));
    }
    if (timedOut) EndAutoPilot(kind, state);
}

}  // namespace

tagQN_TCB* CreateBfAutoPilotTcb() { return CreateAutoPilot(kBattleFrame); }
tagQN_TCB* CreateVehicleTerraAutoPilotTcb() { return CreateAutoPilot(kGroundVehicle); }

void BfAutoPilotTcb() { StepAutoPilot(kBattleFrame); }
void VehicleTerraAutoPilotTcb() { StepAutoPilot(kGroundVehicle); }
