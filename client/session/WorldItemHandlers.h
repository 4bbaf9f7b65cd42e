#pragma once
// Game-information handlers of the items lying in the world: those around the player, putting down and
// picking up, boarding, owners and the looting of containers. The session's receivers keep the stores;
// these decide what the player sees and what is asked next. Each answers whether it took its message.

bool OnGameInfoSpaceCircuitItem();
bool OnGameInfoSrandUpdateItemInfo();
bool OnGameInfoSpacePlacedItem();
bool OnGameInfoSpacePickUpItemBuff();
bool OnGameInfoChangeMachineOwner();
bool OnGameInfoLootMachineOwner();
bool OnGameInfoSpaceItemLockControl();
bool OnGameInfoSpaceContainerItemList();
