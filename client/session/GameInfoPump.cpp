#include "client/session/GameInfoPump.h"

#include <utility>

#include "client/app/GameState.h"
#include "client/session/ClientSession.h"
#include "client/session/ComGameServer.h"
#include "client/session/ComTask.h"
#include "client/session/ComWait.h"
#include "client/session/CommerceHandlers.h"
#include "client/session/CommsServerConnection.h"
#include "client/session/CoordinateCycle.h"
#include "client/session/ItemHandlers.h"
#include "client/session/PlayerHandlers.h"
#include "client/session/RequestTcbs.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::pair<std::uint32_t, GameInfoHandler> kHandlers[] = {
    {0x8003, OnGameInfoPlayerCoordDataList},
    {0x8006, OnGameInfoSimplePlayerInfo},
    {0x8008, OnGameInfoUpdateCriminalCount},
    {0x800a, OnGameInfoPlayerLooksBuff},
    {0x800b, OnGameInfoChangeSkillManagement},
    {0x800c, OnGameInfoChangeStatusManagement},
    {0x800d, OnGameInfoGrowBattleSkill},
    {0x800e, OnGameInfoUpdateProficiency},
    {0x8013, OnGameInfoServerTimePacket},
    {0x8014, OnGameInfoLoginPlayerNumInfo},
    {0x8015, OnGameInfoDeleteItem},
    {0x8016, OnGameInfoItemInfo},
    {0x8017, OnGameInfoMoveItem},
    {0x8018, OnGameInfoPayRepair},
    {0x8019, OnGameInfoUpdateDeposit},
    {0x801b, OnGameInfoEquipItem},
    {0x801c, OnGameInfoUseItemBuff},
    {0x801d, OnGameInfoUseItemWithTarget},
    {0x801e, OnGameInfoFreeReload},
    {0x801f, OnGameInfoUpdateItemCount},
    {0x8020, OnGameInfoFreeRepairWeapon},
    {0x8021, OnGameInfoBuyItem},
    {0x8022, OnGameInfoSellItems},
    {0x8028, OnGameInfoProductItem},
    {0x8029, OnGameInfoCancelProductContainer},
    {0x803c, OnGameInfoCompulsionMove},
    {0x803d, OnGameInfoExilePlayer},
    {0x803e, OnGameInfoCompleteQuestBuff},
    {0x8043, OnGameInfoCancelAnotherGameFEReservation},
    {0x8046, OnGameInfoUpdateLocate},
    {0x8052, OnGameInfoForceLogout},
};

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
        const std::uint32_t index = id - kFirstGameInfoId;
        return index < kGameInfoIds && kTable[index] && kTable[index]();
    });
}

void SetComStateTeardown() {
    if (tagQN_TCB* receiver = CreateReceiverTcb()) receiver->routine = ComTeardown;
}

void ComTeardown() {
    ClientSession& session = *GetClientSession();
    if (tagQN_TASK* requests = GetRequestTask()) requests->DeleteAllTcb();
    GetCommsServerConnection().Close();
    session.AllCloseServer();
    session.GetSwapItemState()->Reset();
    session.GetResultWaiter()->ResetResult();
    session.ResetRequestState();
    session.ClearReservedServer();
    if (tagQN_TASK* com = GetComTask()) com->DeleteAllTcb();
    if (ComTaskData* data = GetComTaskData()) {
        data->receiverTcb = nullptr;
        data->crimeCountTcb = nullptr;
        data->serverStatePollTcb = nullptr;
        data->noticePollTcb = nullptr;
        data->announcementPollTcb = nullptr;
        data->coordWaitTcb = nullptr;
        data->stage = 0;
        data->queueCount = 0;
        data->logoutKind = 1;
    }
    GetGameState()->GameSessionPhase = 0;
}
