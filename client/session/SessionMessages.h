/*
 * Describes the session's messages as macro tables and expands them twice: into one type per
 * message for compile-time use, and into one constant array for look-ups at run time. Each table
 * takes a macro X and applies it to its rows, so both forms come from the same text and cannot
 * drift apart. The small row macros are undefined after use, while the tables stay defined so that
 * an including file can expand them with an X of its own. A new message needs one row, and its
 * record type must be declared before the expansions. The last table works the same way but is not
 * expanded here.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "client/protocol/CombatRecords.h"
#include "client/protocol/CoordinateRecords.h"
#include "client/protocol/EquipmentQuestRecords.h"
#include "client/protocol/ItemRequestRecords.h"
#include "client/protocol/ItemResultRecords.h"
#include "client/protocol/LoginRecords.h"
#include "client/protocol/PlayerRecords.h"
#include "client/protocol/ProductionRecords.h"
#include "client/protocol/RelayRecords.h"
#include "client/protocol/SpacePlacementRecords.h"
#include "client/protocol/UserLooksRecords.h"
#include "client/protocol/VectorRecords.h"
#include "client/session/ClientPackets.h"
#include "serial/serialbuffer.h"

// The session's two connections.
enum SessionConnection : int { kGameConnection = 0, kLoginConnection = 1 };

// Every message of the protocol session, each named once: (name, id, connection, record). The names are
// those of the operations that send or take them; nothing else in the session writes a message id.

// Requests, sent by the operation of the same name. A reply carries the request's id with bit 0x8000 set.
#define KQC_REQUEST_MESSAGES(X)                                                        \
    X(RequestSystemLogin, 0x30000, kLoginConnection, LS_SysLoginPacket)                \
    X(RequestUserInfo, 0x30001, kLoginConnection, KQ_IDMsg)                            \
    X(RequestPlayerInfo, 0x30002, kLoginConnection, KQ_IDMsg)                          \
    X(RequestCreatePlayer, 0x30003, kLoginConnection, KQ_CreatePlayerInfo)             \
    X(RequestDeletePlayer, 0x30004, kLoginConnection, KQ_IDMsg)                        \
    X(RequestReserveGameServer, 0x30005, kLoginConnection, LS_IDPacket)                \
    X(RequestRegistCoordMgr, 0x00, kGameConnection, KQ_PlayerCoordData)                \
    X(RequestUpdateCoord, 0x02, kGameConnection, KQ_PlayerCoordData)                   \
    X(RequestPlayerCoordDataList, 0x03, kGameConnection, KQ_SearchArea_Sphere)         \
    X(RequestSpaceCircuitItem, 0x05, kGameConnection, KQ_SpaceSearchSphere)            \
    X(RequestSimplePlayerInfo, 0x06, kGameConnection, KQ_IDMsg)                        \
    X(RequestDecrementCriminalCount, 0x08, kGameConnection, KQ_IDMsg)                  \
    X(RequestPlayerLooks, 0x0a, kGameConnection, KQ_IDMsg)                             \
    X(RequestChangeSkillManagement, 0x0b, kGameConnection, KQ_ChangeSkillManagement)   \
    X(RequestChangeStatusManagement, 0x0c, kGameConnection, KQ_ChangeStatusManagement) \
    X(RequestGrowBattleSkill, 0x0d, kGameConnection, KQ_SkillIDPack)                   \
    X(RequestAttack, 0x0f, kGameConnection, KQ_Attack)                                 \
    X(RequestAttackItem, 0x11, kGameConnection, KQ_AttackItem)                         \
    X(RequestChainExplosion, 0x12, kGameConnection, KQ_ChainExplosion)                 \
    X(RequestServerTime, 0x13, kGameConnection, KQ_IDMsg)                              \
    X(RequestLoginPlayerNumInfo, 0x14, kGameConnection, KQ_IDMsg)                      \
    X(RequestDeleteItem, 0x15, kGameConnection, KQ_PlayerItemIDPack)                   \
    X(RequestItemInfo, 0x16, kGameConnection, KQ_PlayerItemIDPack)                     \
    X(RequestMoveItem, 0x17, kGameConnection, KQ_RequestMoveItem)                      \
    X(RequestRepairItem, 0x18, kGameConnection, KQ_RequestShopping)                    \
    X(RequestUpdateDeposit, 0x19, kGameConnection, KQ_RequestUpdateNumber)             \
    X(RequestEquipItem, 0x1b, kGameConnection, KQ_RequestEquipItem)                    \
    X(RequestUseItem, 0x1c, kGameConnection, KQ_RequestUpdateNumber)                   \
    X(RequestUseItemWithTarget, 0x1d, kGameConnection, KQ_UseItemWithTarget)           \
    X(RequestBuyItem, 0x21, kGameConnection, KQ_RequestShopping)                       \
    X(RequestSellItems, 0x22, kGameConnection, KQ_RequestSellItem)                     \
    X(RequestPutDownItem, 0x23, kGameConnection, KQ_PlacedSpaceItem)                   \
    X(RequestPickUpItem, 0x24, kGameConnection, KQ_PickupSpaceItem)                    \
    X(RequestChangeMachineOwner, 0x25, kGameConnection, KQ_SpaceChangeOwner)           \
    X(RequestLockItem, 0x26, kGameConnection, KQ_SpaceItemLockControl)                 \
    X(RequestItemList, 0x27, kGameConnection, KQ_RequestContainerItemList)             \
    X(RequestProductItem, 0x28, kGameConnection, KQ_RequestProductItem)                \
    X(RequestCancelProductContainer, 0x29, kGameConnection, KQ_ReserveContainer)       \
    X(RequestSwapItem, 0x30, kGameConnection, KQ_SwapPlayersInfo)                      \
    X(RequestExcavation, 0x32, kGameConnection, KQ_ExcavationItem)                     \
    X(RequestReportMessage, 0x37, kGameConnection, KQ_Error)                           \
    X(RequestRegisterPlayer, 0x38, kGameConnection, KQ_IDMsg)                          \
    X(RelayToPlayerList, 0x39, kGameConnection, KQ_SendPlayerIDList)                   \
    X(RelayToSphere, 0x3a, kGameConnection, KQ_SendWithSphere)                         \
    X(RequestCompleteQuest, 0x3e, kGameConnection, KQ_ReqBGNpcQuest)                   \
    X(RequestSystemLogout, 0x3f, kGameConnection, KQ_LogoutMsg)                        \
    X(RequestReserveAnotherGameFE, 0x40, kGameConnection, KQ_ReserveGameFE)            \
    X(RequestLoginGameFE, 0x41, kGameConnection, KQ_LoginTicket)                       \
    X(RequestLogoutGameFE, 0x42, kGameConnection, KQ_LogoutMsg)                        \
    X(RequestCancelAnotherGameFEReservation, 0x43, kGameConnection, KQ_IDMsg)          \
    X(RequestDelayLogout, 0x55, kGameConnection, KQ_LogoutMsg)                         \
    X(RequestGCPlayerInfo, 0x5f, kGameConnection, KQ_IDMsg)

// Replies and notifications taken with the common steps by the receiver of the same name: a record
// decoded, or the payload's bytes (serialbuffer). Those relayed from other clients (the trade steps,
// 0x8010, 0x803b, 0x803c) are also the ids the relay senders put in their headers.
#define KQC_COMMON_NOTIFY_MESSAGES(X)                                                    \
    X(NotifyUserInfo, 0x38001, kLoginConnection, KQ_User)                                \
    X(NotifyPlayerInfo, 0x38002, kLoginConnection, KQ_LoginPlayerInfo)                   \
    X(NotifyCreatePlayer, 0x38003, kLoginConnection, KQ_ResultMsg)                       \
    X(NotifyDeletePlayer, 0x38004, kLoginConnection, KQ_ResultMsg)                       \
    X(NotifyLogoutGameFE, 0x8042, kGameConnection, KQ_ResultMsg)                         \
    X(NotifyRegisterPlayer, 0x8038, kGameConnection, KQ_ResultMsg)                       \
    X(NotifyDelayLogout, 0x8055, kGameConnection, KQ_ResultMsg)                          \
    X(NotifyReserveAnotherGameFE, 0x8040, kGameConnection, KQ_ReserveGameFEResult)       \
    X(NotifyCancelAnotherGameFEReservation, 0x8043, kGameConnection, KQ_ResultMsg)       \
    X(NotifyGCPlayerInfo, 0x805f, kGameConnection, KQ_LoginPlayerInfo)                   \
    X(NotifyUserStatusOnAcccountDB, 0x8061, kGameConnection, LS_SysTicketPacket)         \
    X(NotifySimplePlayerInfo, 0x8006, kGameConnection, KQ_SimplePlayerInfo)              \
    X(NotifyPlayerLooksBuff, 0x800a, kGameConnection, serialbuffer)                      \
    X(NotifyRegistCoordMgr, 0x8000, kGameConnection, KQ_ResultMsg)                       \
    X(NotifyUpdateLocate, 0x8046, kGameConnection, KQ_ResultMsg)                         \
    X(NotifyPlayerCoordDataList, 0x8003, kGameConnection, KQ_PlayerCoordDataList)        \
    X(NotifyPlayerCoordData, 0x8004, kGameConnection, KQ_PlayerCoordData)                \
    X(NotifyChangeStatus, 0x8034, kGameConnection, KQ_StatusUpdateNotify)                \
    X(NotifyChangeSkillManagement, 0x800b, kGameConnection, KQ_ResultMsg)                \
    X(NotifyChangeStatusManagement, 0x800c, kGameConnection, KQ_ResultMsg)               \
    X(NotifyGrowBattleSkill, 0x800d, kGameConnection, KQ_ResultMsg)                      \
    X(NotifyItemInfo, 0x8016, kGameConnection, KQ_GetItemResult)                         \
    X(NotifyUseItemBuff, 0x801c, kGameConnection, serialbuffer)                          \
    X(NotifyUseItemWithTarget, 0x801d, kGameConnection, KQ_UseItemWithTarget)            \
    X(NotifyMoveItem, 0x8017, kGameConnection, KQ_MoveItemResult)                        \
    X(NotifyEquipItem, 0x801b, kGameConnection, KQ_RequestEquipItem)                     \
    X(NotifyDeleteItem, 0x8015, kGameConnection, KQ_PlayerItemIDPack)                    \
    X(NotifyBuyItem, 0x8021, kGameConnection, KQ_ShoppingResult)                         \
    X(NotifySellItems, 0x8022, kGameConnection, KQ_RequestSellItem)                      \
    X(NotifyUpdateDeposit, 0x8019, kGameConnection, KQ_RequestUpdateNumber)              \
    X(NotifyCompleteQuestBuff, 0x803e, kGameConnection, serialbuffer)                    \
    X(NotifyPayRepair, 0x8018, kGameConnection, KQ_ShoppingResult)                       \
    X(NotifyStartSwapItem, 0x802a, kGameConnection, KQ_BeforeSwapItem)                   \
    X(NotifyResponseStartSwapItem, 0x802b, kGameConnection, KQ_BeforeSwapItem)           \
    X(NotifyTargetSwapItem, 0x802c, kGameConnection, KQ_SendTargetSwapItem)              \
    X(NotifyReplySwapItem, 0x802d, kGameConnection, KQ_BeforeSwapItem)                   \
    X(NotifyConfirmSwapItem, 0x802e, kGameConnection, KQ_BeforeSwapItem)                 \
    X(NotifyLastConfirmSwapItem, 0x802f, kGameConnection, KQ_BeforeSwapItem)             \
    X(NotifySwapItem, 0x8030, kGameConnection, KQ_SwapPlayersInfo)                       \
    X(NotifySwapCancel, 0x8031, kGameConnection, KQ_BeforeSwapItem)                      \
    X(NotifyServerTimePacket, 0x8013, kGameConnection, KQ_ResultMsg)                     \
    X(NotifyLoginPlayerNumInfo, 0x8014, kGameConnection, KQ_LoginPlayerNumInfo)          \
    X(NotifyClientPacket, 0x803b, kGameConnection, serialbuffer)                         \
    X(NotifyAttackResult, 0x800f, kGameConnection, KQ_AttackResult)                      \
    X(NotifyAttackAroundResult, 0x8036, kGameConnection, KQ_AttackResultForAround)       \
    X(NotifyLockOnPlayerPacket, 0x8010, kGameConnection, KQ_IDMsg)                       \
    X(NotifyChainExplosion, 0x8012, kGameConnection, KQ_ChainExplosionResult)            \
    X(NotifySpacePlacedItem, 0x8023, kGameConnection, KQ_PlacedSpaceItem)                \
    X(NotifySpacePickUpItemBuff, 0x8024, kGameConnection, serialbuffer)                  \
    X(NotifySpaceCircuitItem, 0x8005, kGameConnection, KQ_ItemCoordDataList)             \
    X(NotifySrandUpdateItemInfo, 0x8035, kGameConnection, KQ_UpdateSpaceItem)            \
    X(NotifyChangeMachineOwner, 0x8025, kGameConnection, KQ_SpaceResult)                 \
    X(NotifyLootMachineOwner, 0x801a, kGameConnection, KQ_SpaceResult)                   \
    X(NotifyAttackItem, 0x8011, kGameConnection, KQ_AttackItemResult)                    \
    X(NotifySpaceItemLockControl, 0x8026, kGameConnection, KQ_SpaceItemLockControl)      \
    X(NotifySpaceContainerItemList, 0x8027, kGameConnection, KQ_ResultContainerItemList) \
    X(NotifyProductItem, 0x8028, kGameConnection, KQ_RequestProductItem)                 \
    X(NotifyCancelProductContainer, 0x8029, kGameConnection, KQ_ReserveContainer)        \
    X(NotifyExcavation, 0x8032, kGameConnection, KQ_ExcavationItem)                      \
    X(NotifyMineInfo, 0x8033, kGameConnection, KQ_MineBlockData)                         \
    X(NotifyCompulsionMove, 0x803c, kGameConnection, KQC_CompulsionMove)                 \
    X(NotifyUpdateCriminalCount, 0x8008, kGameConnection, KQ_ResultMsg)                  \
    X(NotifyExilePlayer, 0x803d, kGameConnection, KQ_IDMsg)                              \
    X(NotifyUpdateProficiency, 0x800e, kGameConnection, KQ_IDMsg)                        \
    X(NotifyUpdateItemCount, 0x801f, kGameConnection, KQ_RequestUpdateNumber)            \
    X(NotifyFreeRepairWeapon, 0x8020, kGameConnection, KQ_RequestUpdateNumber)           \
    X(NotifyFreeReload, 0x801e, kGameConnection, KQ_RequestUpdateNumber)                 \
    X(NotifyForceLogout, 0x8052, kGameConnection, KQ_LogoutMsg)

// Replies whose receivers store what the session keeps or read their payload themselves.
#define KQC_OWN_NOTIFY_MESSAGES(X)                                                    \
    X(NotifySystemLogin, 0x38000, kLoginConnection, LS_SysTicketPacket)               \
    X(NotifyReserveGameServer, 0x38005, kLoginConnection, LS_ConnectGameFEInfo)       \
    X(NotifyAccountPacketBuff, 0x38013, kLoginConnection, std::vector<std::uint16_t>) \
    X(NotifyLoginGameFE, 0x8041, kGameConnection, KQ_ResultMsg)

// Joins the two notification tables by handing the same X to both. Code that treats the common
// replies alike can expand their table alone, while code that needs every reply uses this one. A
// row belongs in exactly one of the two: listed in both, it would define the same struct twice in
// namespace msg and fail to compile. The order here is also the order in kSessionMessages, with
// the session's own replies ahead of the common ones.
#define KQC_NOTIFY_MESSAGES(X) KQC_OWN_NOTIFY_MESSAGES(X) KQC_COMMON_NOTIFY_MESSAGES(X)

// One type per message: msg::NotifyUserInfo::id, ::connection, ::Record, ::name.
namespace msg {

// Turns a row into an empty struct whose members are all static or types, so it is used as a
// template argument or through its members and no object is needed. The parameters must not be
// called id, connection, name or Record, because the preprocessor would then replace the member
// names too. The semicolon is part of the macro, so rows are written without one. A record type
// with a comma outside parentheses, such as a template with two arguments, would be split into two
// macro arguments and needs an alias first.
#define KQC_MESSAGE_TYPE(message, messageId, messageConnection, MessageRecordType) \
    struct message {                                                               \
        static constexpr std::uint32_t id = messageId;                             \
        static constexpr int connection = messageConnection;                       \
        static constexpr const char* name = #message;                              \
        using Record = MessageRecordType;                                          \
    };
// Expanding inside the namespace keeps a type such as msg::RequestAttack apart from the session
// operation of the same name. A name used by two rows is caught here as a redefinition, but two
// rows with the same id compile without complaint, so a new id has to be checked by hand. The
// record is only named in an alias, so a declaration of it is enough at this point, while code
// that creates or decodes a Record needs its full definition.
KQC_REQUEST_MESSAGES(KQC_MESSAGE_TYPE)
KQC_NOTIFY_MESSAGES(KQC_MESSAGE_TYPE)
#undef KQC_MESSAGE_TYPE

}  // namespace msg

// The list as data, for look-ups by id or name (tools, peers and tests).
struct SessionMessage {
    // Points to the string literal made from the row's name, so it lives as long as the program
    // and must not be freed. Look-ups should compare the characters and not the pointers. A reply
    // cannot be found by swapping the prefix of its request's name: RequestAttack is answered by
    // NotifyAttackResult and RequestRepairItem by NotifyPayRepair, so pairs are matched by id.
    const char* name;
    // Needs more than 16 bits, since the login ids start at 0x30000. Setting bit 0x8000 leads from
    // a request to its reply: 0x0f becomes 0x800f, and 0x30001 becomes 0x38001. The table does not
    // hold both halves of every pair. RequestSystemLogout (0x3f) has no row at 0x803f, and
    // NotifyUpdateLocate (0x8046) has none at 0x46, so a look-up by the computed id must allow for
    // no result.
    std::uint32_t id;
    // Holds a SessionConnection value as a plain int, 0 for the game connection and 1 for the
    // login connection. The enum is unscoped, so its values convert without a cast, both here and
    // in the message types.
    int connection;
    // True for rows from the request table and false for both notification tables. In these rows
    // it agrees with the id: requests have bit 0x8000 clear and notifications have it set. It is
    // set by the table a row stands in and not worked out from the id, so a row put in the wrong
    // table would carry the wrong value.
    bool request;
};

// Makes one brace initialiser in the field order of SessionMessage, so a change to the order of
// those fields must be made here as well. The comma at the end separates the rows, and the one
// after the last row is allowed in an initialiser list. The record type is accepted but dropped: a
// type cannot be stored as data, yet the parameter has to be there because each row passes four
// arguments.
#define KQC_REQUEST_ROW(message, messageId, messageConnection, MessageRecordType) \
    {#message, messageId, messageConnection, true},
// Differs from the request form only in the last value. Rows do not say which way a message
// travels, so the direction has to come from the macro that is applied to the table.
// NotifyUserInfo, for example, becomes {"NotifyUserInfo", 0x38001, kLoginConnection, false}.
#define KQC_NOTIFY_ROW(message, messageId, messageConnection, MessageRecordType) \
    {#message, messageId, messageConnection, false},
// Being inline, the array is one object shared by all files that include this header. Its length
// comes from the rows, and there is no end marker, so loop over it by range or with std::size.
// Requests come first, then the notifications, in table order and not sorted by id: the login
// requests from 0x30000 stand ahead of 0x00. A look-up by id therefore has to scan the rows,
// because a binary search would miss entries.
inline constexpr SessionMessage kSessionMessages[] = {KQC_REQUEST_MESSAGES(KQC_REQUEST_ROW)
                                                          KQC_NOTIFY_MESSAGES(KQC_NOTIFY_ROW)};
#undef KQC_REQUEST_ROW
#undef KQC_NOTIFY_ROW

// Requests whose body is the caller's record with the session's player id put in, and nothing else:
// (operation, the record's player-id field).
#define KQC_PLAYER_RECORD_SENDERS(X)  \
    X(RequestItemInfo, _player_id)    \
    X(RequestMoveItem, _player_id)    \
    X(RequestSellItems, _player_id)   \
    X(RequestPutDownItem, _player_id) \
    X(RequestPickUpItem, _player_id)
