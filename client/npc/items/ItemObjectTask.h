#pragma once

#include <vector>

#include "client/playerdata/SpaceItemStore.h"

struct tagQN_TASK;

// The task "ItemObject" (order 0x40000): it owns the game state's object directory, places every item the
// space-item searches returned each frame through the directory, has the directory draw and clear its
// queues in the 3D scene pass, and hosts the background set pieces. Its order puts the placement before
// the drawing and clearing of the same frame.

// Made once by the game scene, which keeps the handle in its "ItemObject" slot.
tagQN_TASK* CreateItemObjectTask();
// Creation callback: "InitItemObject", and the directory with whichever of its stores is missing.
void ItemObjectTaskInit(tagQN_TASK* task);
// Deletion callback: the pick targets of the world items go, and the directory with its stores.
void ItemObjectTaskEnd(tagQN_TASK* task);
// Before an area transfer: every TCB of the task ends (the set pieces unload), placing and drawing start
// afresh, the world items' pick targets and the model instance pool are emptied. The game scene makes the
// set pieces of the new area itself (CreateBackObjects) once it is set.
void ResetItemObjects(tagQN_TASK* task);

// TCB routines.
// First frame: the set pieces of the area, then "UpdateItemTcb" and "CreateItemDrawTcb".
void InitItemObject();
// Places the items of scale lists 0 to 2, or 1 to 2 while the own player pilots a machine.
void UpdateItemTcb();
// Makes this frame's "SurroundingItemDrawTcb" and "ClearItemDrawTcb" in the 3D scene pass.
void CreateItemDrawTcb();
void SurroundingItemDrawTcb();
void ClearItemDrawTcb();

// Places the items of one copied scale list at their server poses, on the ground in ground areas.
void PlaceSpaceItems(const std::vector<SpaceListEntry>& list);
