/*
 * Keeps position reports and coordinate lists going in a loop that renews itself: an arriving list
 * creates a timed wait on the "Com" task, and when the wait runs out it issues the requests and
 * deletes itself. The answer to the list request then starts the next wait, so a slow server slows
 * the loop instead of piling up requests. The handle ComTaskData::coordWaitTcb is the shared state
 * that keeps the loop single. The other handlers each take one message and pass its content on to
 * the clock, a message box or the window port.
 */
#include "client/session/CoordinateCycle.h"

#include "client/core/GameState.h"
#include "client/core/SysErrMsgBoxRequest.h"
#include "client/core/WindowsPort.h"
#include "client/player/GamePlayers.h"
#include "client/session/ClientSession.h"
#include "client/session/ComTask.h"
#include "client/session/RequestTcbs.h"
#include "client/world/coords/WorldCoordinates.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"
#include "qn/time/QnControlTimer.h"

namespace {

constexpr std::uint32_t kWaitOrder = 64;
constexpr std::size_t kReservedPlayers = 50;
constexpr std::uint16_t kLocateRefused = 1;

}  // namespace

bool OnGameInfoPlayerCoordDataList() {
    KQ_PlayerCoordDataList list;
    list.List.reserve(kReservedPlayers);
    if (!GetClientSession()->NotifyPlayerCoordDataList(list)) {
        ShowSysErrMsgBox(82);
        return false;
    }
    // Reached only with a decoded list; after a failed read this handler starts no new wait.
    CreateWaitForPlayerCoordList();
    return true;
}

bool OnGameInfoUpdateLocate() {
    KQ_ResultMsg result;
    if (!GetClientSession()->NotifyUpdateLocate(result)) {
        ShowSysErrMsgBox(78);
        return false;
    }
    if (result.resultCode == kLocateRefused) ShowSysErrMsgBox(79);
    return true;
}

bool OnGameInfoServerTimePacket() {
    std::uint32_t seconds = 0;
    if (!GetClientSession()->ReceiveServerTime(seconds)) {
        ShowSysErrMsgBox(45);
        return false;
    }
    GameClock& clock = GetGameState()->gameClock;
    clock.Set(seconds);
    clock.Update();
    return true;
}

bool OnGameInfoLoginPlayerNumInfo() {
    KQ_LoginPlayerNumInfo numbers;
    if (!GetClientSession()->NotifyLoginPlayerNumInfo(numbers)) return false;
    const auto count = [](std::uint32_t value) { return static_cast<std::int32_t>(value); };
    WindowsPort::Get().ShowLoginPlayerNumbers(
        numbers.clusterID, count(numbers.clusterPlayerNum), count(numbers.clusterMaxPlayerNum),
        count(numbers.clusterQueuePlayerNum), count(numbers.worldPlayerNum), count(numbers.worldMaxPlayerNum),
        count(numbers.worldQueuePlayerNum));
    return true;
}

tagQN_TCB* CreateWaitForPlayerCoordList() {
    ComTaskData* data = GetComTaskData();
    if (!data) return nullptr;
    // One wait at a time: a second would double the polling and outlive the logout.
    if (data->coordWaitTcb) return nullptr;
    data->coordWaitTcb = GetComTask()->CreateTcbWith<tagQN_CONTROLTIMER>(u"WaitForPlayerCoordList",
                                                                         kWaitOrder, WaitForPlayerCoordList);
    // The TCB's work area is the timer itself, which is why pWork is cast here and
    // WaitForPlayerCoordList reads it with CurrentWork. The restart makes the interval count from
    // this moment.
    if (data->coordWaitTcb)
        static_cast<tagQN_CONTROLTIMER*>(data->coordWaitTcb->pWork)->Control(tagQN_CONTROLTIMER::kRestart);
    return data->coordWaitTcb;
}

void WaitForPlayerCoordList() {
    ComTaskData& data = *GetComTaskData();
    if (CurrentWork<tagQN_CONTROLTIMER>().Control(tagQN_CONTROLTIMER::kRead) <= data.coordRequestInterval)
        return;
    CreateRequestPlayerMoveTcb();
    CreateRequestCoordListTcb();
    data.AdvanceCoordRequestCounter();
    // The counter is advanced first, so the server time is asked for only in the cycles where it
    // has come round to 0.
    if (data.coordRequestCounter == 0) CreateRequestServerTimeTcb();
    ClientSession& session = *GetClientSession();
    SimpleItemInfo vehicle;
    if (session.GetWornVehicle(vehicle)) {
        Vect3DB position;
        LocalToServerCoord(GetOwnPlayerTransform(*GetGameState()).translation, position);
        if (session.vehicleOperationTracker.Update(position, vehicle._item_id, vehicle._item_template_id)) {
            CreateGrowVehicleOperationSkill();
        }
    }
    // The handle must be cleared along with the TCB: if it stayed set,
    // CreateWaitForPlayerCoordList would take the wait as still running and refuse the next one.
    data.coordWaitTcb = nullptr;
    QnDeleteCurrentTcb();
}
