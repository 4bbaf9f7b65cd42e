/*
 * Ties the lifetime of the game state's area table to an engine task: the start callback fills the
 * slot and the end callback empties it. The four forwarding functions give port methods the plain
 * function pointer form that the table's action slots take. They look the port up on each call, so
 * registration does not bind them to one port object.
 */
#include "client/world/collision/CollisionTask.h"

#include "client/core/AreaActionsPort.h"
#include "client/core/GameState.h"
#include "client/world/coords/AreaTable.h"
#include "client/world/towns/TownAreaActions.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"

namespace {

constexpr unsigned kCollisionTaskOrder = 0x50000;

// The upper layers' actions, reached through their port.
int BackNpcAction(int phase, int from, int to, int value) {
    return AreaActionsPort::Get().LoadBackNpcDataADF(phase, from, to, value);
}
int ZoneMapAction(int phase, int from, int to, int value) {
    return AreaActionsPort::Get().ZoneMapAreaHandler(phase, from, to, value);
}
int AreaMapAction(int phase, int from, int to, int value) {
    return AreaActionsPort::Get().AreaMapAreaHandler(phase, from, to, value);
}
int CutSceneAction(int phase, int from, int to, int value) {
    return AreaActionsPort::Get().CutSceneAreaHandler(phase, from, to, value);
}

struct AreaActionEntry {
    int kind;
    AreaActionRoutine routine;
    std::uint8_t defer;
};

// Kind 2 keeps what the table holds for it.
constexpr AreaActionEntry kAreaActions[] = {
    {0, TownAreaChangeHandler, 0}, {1, LoadCityNameList, 1},  {3, ZoneMapAction, 0},  {4, AreaMapAction, 0},
    {5, BackNpcAction, 0},         {6, LoadMineBlockGrid, 0}, {7, CutSceneAction, 0},
};

}  // namespace

tagQN_TASK* CreateCollisionTask() {
    return QN::g_pGlobal->pTask->CreateTaskEx(u"Collision", nullptr, kCollisionTaskOrder, 0, 0,
                                              CollisionTaskInit, CollisionTaskEnd);
}

void CollisionTaskInit(tagQN_TASK* /*task*/) {
    GameState& state = *GetGameState();
    if (!state.areaTable) {
        state.areaTable = new AreaTable();
        // A failed read leaves the table in the slot with bare zones, so no area action runs until
        // attributes are loaded and attached.
        state.areaTable->Initialize();
    }
    for (const AreaActionEntry& action : kAreaActions)
        state.areaTable->SetAreaAction(action.kind, action.routine, action.defer);
}

void CollisionTaskEnd(tagQN_TASK* /*task*/) {
    GameState& state = *GetGameState();
    delete state.areaTable;
    // An empty slot lets a later start build a new table, and a second end then deletes null,
    // which does nothing.
    state.areaTable = nullptr;
}
