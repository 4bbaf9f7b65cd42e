#pragma once

// The receivers of kqc_Freedom that take their message with the common steps: take the front
// message when it has the receiver's id, decode or copy it, and log "can't receive data." when
// nothing came. One row per receiver: (operation, message id, connection index).
// Connection 0 is the game server, 1 the login server.

// The payload is decoded into the caller's record.
#define KQC_FREEDOM_RECORD_RECEIVERS(RECEIVER)                \
    RECEIVER(NotifyUserInfo, 0x38001, 1)                      \
    RECEIVER(NotifyPlayerInfo, 0x38002, 1)                    \
    RECEIVER(NotifyCreatePlayer, 0x38003, 1)                  \
    RECEIVER(NotifyDeletePlayer, 0x38004, 1)                  \
    RECEIVER(NotifyLogoutGameFE, 0x8042, 0)                   \
    RECEIVER(NotifyRegisterPlayer, 0x8038, 0)                 \
    RECEIVER(NotifyDelayLogout, 0x8055, 0)                    \
    RECEIVER(NotifyReserveAnotherGameFE, 0x8040, 0)           \
    RECEIVER(NotifyCancelAnotherGameFEReservation, 0x8043, 0) \
    RECEIVER(NotifyGCPlayerInfo, 0x805f, 0)                   \
    RECEIVER(NotifyUserStatusOnAcccountDB, 0x8061, 0)         \
    RECEIVER(NotifySimplePlayerInfo, 0x8006, 0)               \
    RECEIVER(NotifyRegistCoordMgr, 0x8000, 0)                 \
    RECEIVER(NotifyUpdateLocate, 0x8046, 0)                   \
    RECEIVER(NotifyPlayerCoordDataList, 0x8003, 0)            \
    RECEIVER(NotifyPlayerCoordData, 0x8004, 0)                \
    RECEIVER(NotifyChangeStatus, 0x8034, 0)                   \
    RECEIVER(NotifyChangeSkillManagement, 0x800b, 0)          \
    RECEIVER(NotifyChangeStatusManagement, 0x800c, 0)         \
    RECEIVER(NotifyGrowBattleSkill, 0x800d, 0)                \
    RECEIVER(NotifyItemInfo, 0x8016, 0)                       \
    RECEIVER(NotifyUseItemWithTarget, 0x801d, 0)              \
    RECEIVER(NotifyMoveItem, 0x8017, 0)                       \
    RECEIVER(NotifyEquipItem, 0x801b, 0)                      \
    RECEIVER(NotifyDeleteItem, 0x8015, 0)                     \
    RECEIVER(NotifyBuyItem, 0x8021, 0)                        \
    RECEIVER(NotifySellItems, 0x8022, 0)                      \
    RECEIVER(NotifyUpdateDeposit, 0x8019, 0)                  \
    RECEIVER(NotifyPayRepair, 0x8018, 0)                      \
    RECEIVER(NotifyStartSwapItem, 0x802a, 0)                  \
    RECEIVER(NotifyResponseStartSwapItem, 0x802b, 0)          \
    RECEIVER(NotifyTargetSwapItem, 0x802c, 0)                 \
    RECEIVER(NotifyReplySwapItem, 0x802d, 0)                  \
    RECEIVER(NotifyConfirmSwapItem, 0x802e, 0)                \
    RECEIVER(NotifyLastConfirmSwapItem, 0x802f, 0)            \
    RECEIVER(NotifySwapItem, 0x8030, 0)                       \
    RECEIVER(NotifySwapCancel, 0x8031, 0)                     \
    RECEIVER(NotifyServerTimePacket, 0x8013, 0)               \
    RECEIVER(NotifyLoginPlayerNumInfo, 0x8014, 0)             \
    RECEIVER(NotifyAttackResult, 0x800f, 0)                   \
    RECEIVER(NotifyAttackAroundResult, 0x8036, 0)             \
    RECEIVER(NotifyLockOnPlayerPacket, 0x8010, 0)             \
    RECEIVER(NotifyChainExplosion, 0x8012, 0)                 \
    RECEIVER(NotifySpacePlacedItem, 0x8023, 0)                \
    RECEIVER(NotifySpaceCircuitItem, 0x8005, 0)               \
    RECEIVER(NotifySrandUpdateItemInfo, 0x8035, 0)            \
    RECEIVER(NotifyChangeMachineOwner, 0x8025, 0)             \
    RECEIVER(NotifyLootMachineOwner, 0x801a, 0)               \
    RECEIVER(NotifyAttackItem, 0x8011, 0)                     \
    RECEIVER(NotifySpaceItemLockControl, 0x8026, 0)           \
    RECEIVER(NotifySpaceContainerItemList, 0x8027, 0)         \
    RECEIVER(NotifyProductItem, 0x8028, 0)                    \
    RECEIVER(NotifyCancelProductContainer, 0x8029, 0)         \
    RECEIVER(NotifyExcavation, 0x8032, 0)                     \
    RECEIVER(NotifyMineInfo, 0x8033, 0)                       \
    RECEIVER(NotifyCompulsionMove, 0x803c, 0)                 \
    RECEIVER(NotifyUpdateCriminalCount, 0x8008, 0)            \
    RECEIVER(NotifyExilePlayer, 0x803d, 0)                    \
    RECEIVER(NotifyUpdateProficiency, 0x800e, 0)              \
    RECEIVER(NotifyUpdateItemCount, 0x801f, 0)                \
    RECEIVER(NotifyFreeRepairWeapon, 0x8020, 0)               \
    RECEIVER(NotifyFreeReload, 0x801e, 0)                     \
    RECEIVER(NotifyForceLogout, 0x8052, 0)

// The payload bytes are copied into the caller's buffer unchanged.
#define KQC_FREEDOM_RAW_RECEIVERS(RECEIVER)      \
    RECEIVER(NotifyPlayerLooksBuff, 0x800a, 0)   \
    RECEIVER(NotifyUseItemBuff, 0x801c, 0)       \
    RECEIVER(NotifyCompleteQuestBuff, 0x803e, 0) \
    RECEIVER(NotifyClientPacket, 0x803b, 0)      \
    RECEIVER(NotifySpacePickUpItemBuff, 0x8024, 0)
