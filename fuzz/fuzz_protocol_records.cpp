// Every protocol record read from untrusted bytes, as a reply or notification body is.
#include "client/protocol/CombatRecords.h"
#include "client/protocol/CoordinateRecords.h"
#include "client/protocol/EquipmentQuestRecords.h"
#include "client/protocol/InfoServerCodecs.h"
#include "client/protocol/ItemIdentityRecords.h"
#include "client/protocol/ItemRequestRecords.h"
#include "client/protocol/ItemResultRecords.h"
#include "client/protocol/ItemViewRecords.h"
#include "client/protocol/LoginRecords.h"
#include "client/protocol/MessageRecord.h"
#include "client/protocol/PlayerRecords.h"
#include "client/protocol/ProductionRecords.h"
#include "client/protocol/RecordDumper.h"
#include "client/protocol/RecordWalk.h"
#include "client/protocol/RelayRecords.h"
#include "client/protocol/SpacePlacementRecords.h"
#include "client/protocol/TeamRecords.h"
#include "client/protocol/TerrainClusterBattleRecords.h"
#include "client/protocol/UserLooksRecords.h"
#include "client/protocol/VectorRecords.h"
#include "client/session/ClientPackets.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/RecordFuzz.h"

namespace {

using Records = fuzz::RecordSet<
    MessageRecord, KQC_ActionPacket, KQC_ClientPacket, KQC_CompulsionMove, KQ_Attack, KQ_AttackItem,
    KQ_AttackItemResult, KQ_AttackResult, KQ_AttackResultForAround, KQ_BattleInfo, KQ_BeforeSwapItem,
    KQ_ChainExplosion, KQ_ChainExplosionResult, KQ_ChangeSkillManagement, KQ_ChangeStatusManagement,
    KQ_ClientSimpleContainer, KQ_ClientSimpleItem, KQ_ClientSimpleVector, KQ_Cluster, KQ_CreatePlayerInfo,
    KQ_EquipmentItem, KQ_Error, KQ_ExcavationItem, KQ_GetItemResult, KQ_IDMsg, KQ_ItemCoordDataList,
    KQ_ItemIDCount, KQ_ItemIDPack, KQ_Location, KQ_LoginPlayerInfo, KQ_LoginPlayerNumInfo, KQ_LoginTicket,
    KQ_LogoutMsg, KQ_Material, KQ_MineBlockData, KQ_MineData, KQ_MoveItemResult, KQ_PickupSpaceItem,
    KQ_PlacedSpaceItem, KQ_Player, KQ_PlayerCID, KQ_PlayerCoordData, KQ_PlayerCoordDataList,
    KQ_PlayerItemIDPack, KQ_PlayerLooksInfo, KQ_ProductMaterial, KQ_QuestItemInfo, KQ_ReqBGNpcQuest,
    KQ_RequestAddTeamMember, KQ_RequestCreateTeam, KQ_RequestDismissTeamMember, KQ_RequestEquipItem,
    KQ_RequestLeaveTeam, KQ_RequestMoveItem, KQ_RequestProductItem, KQ_RequestSellItem, KQ_RequestShopping,
    KQ_RequestUpdateNumber, KQ_ReserveContainer, KQ_ReserveGameFE, KQ_ReserveGameFEResult,
    KQ_ResultContainerItemList, KQ_ResultMsg, KQ_ResultRepairItem, KQ_SearchArea_Sphere, KQ_SectionCodePack,
    KQ_SendPlayerIDList, KQ_SendTargetSwapItem, KQ_SendWithSphere, KQ_ShoppingResult, KQ_SimplePlayerInfo,
    KQ_Skill, KQ_SkillIDPack, KQ_SpaceChangeOwner, KQ_SpaceCoordItem, KQ_SpaceResult, KQ_SpaceSearchSphere,
    KQ_Status, KQ_StatusUpdateNotify, KQ_SwapPlayersInfo, KQ_TeamInfo, KQ_TeamPlayerInfo,
    KQ_TeamPlayerInfoList, KQ_TerrainMesh, KQ_UpdateSkill, KQ_UpdateSpaceItem, KQ_UpdateStatus,
    KQ_UseItemWithTarget, KQ_User, KQ_VehicleLooksInfo, LS_ConnectGameFEInfo, LS_IDPacket, LS_SysLoginPacket,
    LS_SysTicketPacket, KQ_SpaceItemLockControl, KQ_RequestContainerItemList, Vect3DF>;

}  // namespace

// The input goes to the record set whole. No byte is taken off here to choose a record and an
// empty input is not filtered out, so both matters are left to Records::Fuzz. A return of 0 tells
// libFuzzer that the input was run and may be kept in the corpus.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The Records alias is the one place that says which records are covered. A record type has to
    // be added to that list, with the header that defines it included above, before this call can
    // reach it.
    Records::Fuzz(data, size);
    return 0;
}

// The seeds come from the same alias as the fuzzing, so the two cannot cover different sets of
// records: a type added to the list is there for both, and one removed is gone from both. Like the
// fuzzing entry, this adds no leading byte of its own, so whatever layout Seeds() produces is
// exactly what Records::Fuzz() later receives.
std::vector<std::string> KqFuzzSeeds() { return Records::Seeds(); }
