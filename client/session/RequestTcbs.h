#pragma once
// The creators of the request TCBs. Windows, commands, handlers and login steps call them; each creates
// its TCB on the request task "SendMessage" and returns at once (null when nothing was created), and the
// request leaves when the task runs in the frame. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "client/protocol/EquipmentQuestRecords.h"
#include "client/protocol/PlayerRecords.h"
#include "client/session/ProductMaterialEntry.h"
#include "qn/math/QnMath.h"

struct tagQN_TASK;
struct tagQN_TCB;

// The request task, which the Main routine creates and keeps in the game state.
tagQN_TASK* CreateRequestTask();
tagQN_TASK* GetRequestTask();

// Login, characters and change of server.
tagQN_TCB* CreateConnectLoginServer();
tagQN_TCB* CreateSystemLogin();
tagQN_TCB* CreateRequestUserInfoTcb();
tagQN_TCB* CreateRequestPlayerInfoTcb(std::uint32_t playerId);
tagQN_TCB* CreateCreatePlayer(const KQ_CreatePlayerInfo& info);
tagQN_TCB* CreateRequestDeletePlayer(std::uint32_t playerId);
tagQN_TCB* CreateReserveGameServer();
tagQN_TCB* CreateConnectGameServer(const std::string& address, std::uint16_t port);
tagQN_TCB* CreateLoginGameServer();
tagQN_TCB* CreateRegisterPlayer();
tagQN_TCB* CreateRequestServerTimeTcb();
tagQN_TCB* CreateRequestRegisterCMSvrTcb();
tagQN_TCB* CreateLoginPlayerNumInfo();
tagQN_TCB* CreateRequestGCPlayerInfo(std::uint32_t playerId);
tagQN_TCB* CreateRsvAnotherGS(std::uint16_t serverNumber);
// A logout that cannot be sent discards every request and tears the session down.
tagQN_TCB* CreateLogoutGameServer();
tagQN_TCB* CreateSystemLogout();
tagQN_TCB* CreateDelayLogout();
tagQN_TCB* CreateCancelAnotherGSRsv();

// Coordinates, other players and actions.
tagQN_TCB* CreateRequestPlayerMoveTcb();
tagQN_TCB* CreateRequestCoordListTcb();
tagQN_TCB* CreateRequestSimplePlayerInfoTcb(std::uint32_t playerId);
tagQN_TCB* CreateRequestLockOnPlayerTcb(std::uint32_t playerId);
tagQN_TCB* CreateRequestCompulsionMoveTcb(std::uint32_t playerId, const tagQN_3DVECTOR& position);
tagQN_TCB* CreateSendActionInfoTcb(std::int32_t action, float radius);

// Combat: at most one attack, item attack or reload awaits its reply; while one does these answer null.
tagQN_TCB* CreateRequestAttackTcb(std::uint32_t targetPlayerId, std::int32_t specialAttack);
tagQN_TCB* CreateRequestAttackItemTcb(std::uint64_t itemId, std::int32_t specialAttack);
tagQN_TCB* CreateRequestReloadAmmunitionTcb(std::uint64_t weaponId, std::uint64_t ammunitionId);
// Null unless the own player wears a vehicle.
tagQN_TCB* CreateChainExplosion(std::uint32_t explosionTemplateId);

// Items and containers.
tagQN_TCB* CreateRequestSimpleItemInfoTcb(std::uint64_t itemId);
tagQN_TCB* CreateRequestMoveItemTcb(std::uint64_t targetContainerId, std::uint64_t itemId,
                                    std::uint32_t count, std::int32_t position);
tagQN_TCB* CreateRequestUseItemTcb(std::uint64_t itemId, std::int64_t number, std::uint16_t section);
tagQN_TCB* CreateRequestRepairItemTcb(std::int32_t flag, std::uint32_t townId, std::uint32_t shopId);
tagQN_TCB* CreateRequestPutDownItemTcb(std::uint64_t itemId, const tagQN_3DVECTOR& position,
                                       std::uint32_t count);
tagQN_TCB* CreateRequestPutDownItemTcb2(std::uint64_t itemId, std::uint64_t containerId, std::uint32_t count);
tagQN_TCB* CreateRequestPickUpItemTcb(std::uint64_t itemId, std::uint64_t count, std::int32_t toBank);
tagQN_TCB* CreatePickUpItemToTradeContainerTcb(std::uint64_t itemId, std::uint64_t count);
tagQN_TCB* CreateRequestLockItemTcb(std::uint64_t itemId);
tagQN_TCB* CreateRequestItemListTcb(std::uint64_t containerId);
tagQN_TCB* CreateRequestDressUpTcb();
tagQN_TCB* CreateEquipWeaponTcb(const std::vector<KQ_EquipmentItem>& weapons);

// Money.
tagQN_TCB* CreateRequestAddMoneyTcb(std::uint64_t moneyItemId, std::uint64_t amount);
tagQN_TCB* CreateRequestDivideMoneyTcb(std::uint64_t moneyItemId, std::uint64_t amount);
tagQN_TCB* CreateRequestDepositMoney(std::int64_t amount);
tagQN_TCB* CreateRequestWithdrawMoney(std::int64_t amount);
tagQN_TCB* CreateRequestPutDownMoneyTcb(const tagQN_3DVECTOR& position, std::uint64_t amount,
                                        std::int32_t fromBank);

// Player-to-player trade.
tagQN_TCB* CreateRequestStartSwapItemTcb(std::int32_t partnerPlayerId, std::int32_t rootFlag);
tagQN_TCB* CreateRequestResponseStartSwapItemTcb();
tagQN_TCB* CreateRequestTargetSwapItemTcb(std::uint64_t itemId);
tagQN_TCB* CreateRequestReplySwapItemTcb();
tagQN_TCB* CreateRequestConfirmSwapItemTcb();
tagQN_TCB* CreateRequestLastConfirmSwapItemTcb();
tagQN_TCB* CreateRequestSwapItemTcb();
tagQN_TCB* CreateRequestSwapCancelTcb(std::uint32_t playerId);

// Shop and quests.
tagQN_TCB* CreateRequestBuyItemTcb(std::uint64_t containerId, std::uint32_t templateId, std::uint32_t count,
                                   std::int32_t material, std::int32_t mode, std::uint32_t townId,
                                   std::uint32_t shopId);
tagQN_TCB* CreateSellItem(std::uint64_t itemId, std::uint64_t number, std::uint32_t townId,
                          std::uint32_t shopId);
tagQN_TCB* CreateCompleteQuest(std::uint32_t questId, const std::vector<KQ_QuestItemInfo>& items);

// Production.
tagQN_TCB* CreateRequestProduceItemTcb(std::uint32_t productTemplateId, std::uint32_t productNumber,
                                       std::uint64_t productContainerId,
                                       const std::vector<ProductMaterialEntry>& materials,
                                       std::uint32_t townId, std::uint32_t factoryId, std::uint32_t atrId,
                                       std::uint32_t kind, std::uint8_t colourIndex);
tagQN_TCB* CreateRequestDismantleItemTcb(std::uint64_t containerId, std::uint32_t townId,
                                         std::uint32_t factoryId, std::uint32_t atrId);
tagQN_TCB* CreateRequestImproveVehicle(std::uint16_t section, std::uint64_t vehicleItemId,
                                       std::uint64_t containerId,
                                       const std::vector<ProductMaterialEntry>& materials,
                                       std::uint32_t townId, std::uint32_t factoryId, std::uint32_t atrId);
tagQN_TCB* CreateRequestCancelProductContainerTcb(std::uint64_t containerId);
// The excavation of the mine block the mining window works; a refusal closes that window with the mine
// error.
tagQN_TCB* CreateRequestExcavate(std::int32_t blockId);

// Vehicles, transport and ownership.
tagQN_TCB* CreateRequestGetOnVehicleTcb(std::uint64_t itemId);
tagQN_TCB* CreateRequestGetOffVehicleTcb();
tagQN_TCB* CreateGetOnVehicleInHangar(std::uint64_t itemId);
tagQN_TCB* CreateGetOnTransporter(std::uint32_t templateId, std::uint32_t targetTownId,
                                  std::uint32_t targetFacilityId, const tagQN_3DVECTOR& destination,
                                  std::int32_t flag);
tagQN_TCB* CreateGetOnTransporterTo(std::uint32_t templateId, std::int32_t flag);
tagQN_TCB* CreateChangeMachineOwnerTcb(std::uint64_t itemId, std::uint32_t newOwnerId);

// Skills and status.
tagQN_TCB* CreateChangeSkillManagement();
tagQN_TCB* CreateChangeStatusManagement();
tagQN_TCB* CreateGrowVehicleOperationSkill();
tagQN_TCB* CreateDecrementCriminalCount();
