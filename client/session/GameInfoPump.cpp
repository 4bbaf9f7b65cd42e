/*
 * Routes queued game messages to their handlers and takes the whole session down again. A table
 * built at compile time maps message ids to functions, and GameInfoPump looks up each queued id in
 * it. Teardown is not done on the spot: SetComStateTeardown swaps the receiver's routine, and
 * ComTeardown then runs in the pump's place. It works from the outside in, first the interface and
 * pending requests, then the connections and session state, and last the task's own TCBs and
 * handles.
 */
#include "client/session/GameInfoPump.h"

#include <utility>

#include "client/core/GameState.h"
#include "client/core/ShellPort.h"
#include "client/core/WindowsPort.h"
#include "client/session/ClientSession.h"
#include "client/session/ComGameServer.h"
#include "client/session/ComTask.h"
#include "client/session/ComWait.h"
#include "client/session/CombatHandlers.h"
#include "client/session/CommerceHandlers.h"
#include "client/session/CommsServerConnection.h"
#include "client/session/CoordinateCycle.h"
#include "client/session/ItemHandlers.h"
#include "client/session/MiningAndAccountHandlers.h"
#include "client/session/PlayerHandlers.h"
#include "client/session/RequestTcbs.h"
#include "client/session/StatusChangeHandler.h"
#include "client/session/SwapHandlers.h"
#include "client/session/WorldItemHandlers.h"
#include "qn/QnGlobal.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::pair<std::uint32_t, GameInfoHandler> kHandlers[] = {
    {0x8003, OnGameInfoPlayerCoordDataList},
    {0x8005, OnGameInfoSpaceCircuitItem},
    {0x8006, OnGameInfoSimplePlayerInfo},
    {0x8008, OnGameInfoUpdateCriminalCount},
    {0x800a, OnGameInfoPlayerLooksBuff},
    {0x800b, OnGameInfoChangeSkillManagement},
    {0x800c, OnGameInfoChangeStatusManagement},
    {0x800d, OnGameInfoGrowBattleSkill},
    {0x800e, OnGameInfoUpdateProficiency},
    {0x800f, OnGameInfoAttackResult},
    {0x8010, OnGameInfoLockOnPlayerPacket},
    {0x8011, OnGameInfoAttackItem},
    {0x8012, OnGameInfoChainExplosion},
    {0x8013, OnGameInfoServerTimePacket},
    {0x8014, OnGameInfoLoginPlayerNumInfo},
    {0x8015, OnGameInfoDeleteItem},
    {0x8016, OnGameInfoItemInfo},
    {0x8017, OnGameInfoMoveItem},
    {0x8018, OnGameInfoPayRepair},
    {0x8019, OnGameInfoUpdateDeposit},
    {0x801a, OnGameInfoLootMachineOwner},
    {0x801b, OnGameInfoEquipItem},
    {0x801c, OnGameInfoUseItemBuff},
    {0x801d, OnGameInfoUseItemWithTarget},
    {0x801e, OnGameInfoFreeReload},
    {0x801f, OnGameInfoUpdateItemCount},
    {0x8020, OnGameInfoFreeRepairWeapon},
    {0x8021, OnGameInfoBuyItem},
    {0x8022, OnGameInfoSellItems},
    {0x8023, OnGameInfoSpacePlacedItem},
    {0x8024, OnGameInfoSpacePickUpItemBuff},
    {0x8025, OnGameInfoChangeMachineOwner},
    {0x8026, OnGameInfoSpaceItemLockControl},
    {0x8027, OnGameInfoSpaceContainerItemList},
    {0x8028, OnGameInfoProductItem},
    {0x8029, OnGameInfoCancelProductContainer},
    {0x802a, OnGameInfoStartSwapItem},
    {0x802b, OnGameInfoResponseStartSwapItem},
    {0x802c, OnGameInfoTargetSwapItem},
    {0x802d, OnGameInfoReplySwapItem},
    {0x802e, OnGameInfoConfirmSwapItem},
    {0x802f, OnGameInfoLastConfirmSwapItem},
    {0x8030, OnGameInfoSwapItem},
    {0x8031, OnGameInfoSwapCancel},
    {0x8032, OnGameInfoExcavation},
    {0x8033, OnGameInfoMineInfo},
    {0x8034, OnGameInfoChangeStatus},
    {0x8035, OnGameInfoSrandUpdateItemInfo},
    {0x8036, OnGameInfoAttackAroundResult},
    {0x803b, OnGameInfoClientPacket},
    {0x803c, OnGameInfoCompulsionMove},
    {0x803d, OnGameInfoExilePlayer},
    {0x803e, OnGameInfoCompleteQuestBuff},
    {0x8040, OnGameInfoReserveAnotherGameFE},
    {0x8043, OnGameInfoCancelAnotherGameFEReservation},
    {0x8046, OnGameInfoUpdateLocate},
    {0x8052, OnGameInfoForceLogout},
    {0x8061, OnGameInfoUserStatusOnAcccountDB},
};

// Turns the id list into a direct index: 0x8003 goes to slot 0, 0x8016 to slot 19 and 0x8061 to
// slot 94, the last of 95. Ids absent from the list, such as 0x8004, keep the null that table{}
// gives them. As kTable is constexpr, an id outside the range stops the build; an id listed twice
// does not, and the later entry wins.
constexpr std::array<GameInfoHandler, kGameInfoIds> BuildTable() {
    std::array<GameInfoHandler, kGameInfoIds> table{};
    for (const auto& [id, handler] : kHandlers) table[id - kFirstGameInfoId] = handler;
    return table;
}

constexpr std::array<GameInfoHandler, kGameInfoIds> kTable = BuildTable();

}  // namespace

const std::array<GameInfoHandler, kGameInfoIds>& GameInfoHandlers() { return kTable; }

void GameInfoPump() {
    com::ForEachQueuedGameMessage([](std::uint32_t id) {
        // The subtraction is unsigned, so an id below the first one wraps to a huge index (0x8002
        // gives 0xFFFFFFFF) and the single comparison below rejects ids on both sides of the
        // range. The null check must come before the call.
        const std::uint32_t index = id - kFirstGameInfoId;
        return index < kGameInfoIds && kTable[index] && kTable[index]();
    });
}

void SetComStateTeardown() {
    // The teardown waits for the receiver's next run, so code that still uses the session can call
    // this and finish its work first.
    if (tagQN_TCB* receiver = CreateReceiverTcb()) receiver->routine = ComTeardown;
}

void ComTeardown() {
    ClientSession& session = *GetClientSession();
    // No server's answer is awaited any more (a logout's waits ran under the busy cursor).
    WindowsPort::Get().SetBusyCursor(0);
    WindowsPort::Get().CloseGameUi();
    // Pending requests go before the connections close and the request state is reset, so that
    // none of them runs later against a session that is already gone.
    if (tagQN_TASK* requests = GetRequestTask()) requests->DeleteAllTcb();
    GetCommsServerConnection().Close();
    session.AllCloseServer();
    session.GetSwapItemState()->Reset();
    session.GetResultWaiter()->ResetResult();
    session.ResetRequestState();
    session.ClearReservedServer();
    ShellPort::Get().RemoveEngineHook();
    ComTaskData* data = GetComTaskData();
    if (data && data->restoreCallback) {
        // The callback is taken off the graphics object while its handle is still known; the
        // handle is cleared even when there is no graphics object.
        if (CQnGraphics* graphics = QN::g_pGlobal->pGraphics)
            graphics->DeleteRestoreCallback(data->restoreCallback);
        data->restoreCallback = nullptr;
    }
    if (tagQN_TASK* com = GetComTask()) com->DeleteAllTcb();
    // The TCBs behind these handles have just been deleted, so the handles must not survive them.
    // A coordWaitTcb left set would block the coordinate cycle of the next session, and StopPoll
    // would write its stop flag into the work area of a deleted TCB. The remaining values put the
    // task's data back to its starting state for the next login.
    if (data) {
        data->receiverTcb = nullptr;
        data->crimeCountTcb = nullptr;
        data->serverStatePollTcb = nullptr;
        data->noticePollTcb = nullptr;
        data->announcementPollTcb = nullptr;
        data->coordWaitTcb = nullptr;
        data->stage = 0;
        data->queueCount = 0;
        data->logoutKind = 1;
        data->logoutBound.reset();
    }
    GetGameState()->GameSessionPhase = 0;
}
