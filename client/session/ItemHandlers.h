#pragma once
// Game-information handlers of the own items: each takes its message through the session's receiver
// (which updates the player data), releases the request that waited for the reply and starts what
// follows; each answers whether it took its message.

bool OnGameInfoDeleteItem();
// An item's information; a container's or machine's contents are asked for one level further.
bool OnGameInfoItemInfo();
bool OnGameInfoMoveItem();
bool OnGameInfoEquipItem();
bool OnGameInfoUseItemBuff();
bool OnGameInfoUseItemWithTarget();
bool OnGameInfoFreeReload();
bool OnGameInfoUpdateItemCount();
bool OnGameInfoFreeRepairWeapon();

// The money the windows show: the backpack's line, the character sheet, the bank and, when shown, the
// shop windows.
void RefreshMoneyWindows();

#include <cstdint>

#include "client/core/WindowsPort.h"

struct tagQN_TCB;

// Finishes boarding or buying a machine, on the running task: the own player shows it and its kind's
// status is raised.
tagQN_TCB* CreateRideOnVehicleFinishedTcb();
// Asks for the new machine's item information and finishes the boarding once every reply is in.
void FinishRideAfterReplies(std::uint64_t itemId);
void RideOnVehicleFinishedTcb();
