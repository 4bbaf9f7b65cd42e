#pragma once

#include <cstdint>

struct KQ_ItemIDPack;
struct tagQN_TCB;

// Window work that waits for the next frame or for data, on the game state's "2DObjectTask" at the
// windows' priority (ThumbnailTcbs.h); without that task nothing is made and null is answered.

// "ShowWindowTcb": on the next frame the window of the id is shown with the notification argument and the
// activate flag and gets the modal flag; an id no window has shows nothing. Either way the TCB then ends.
// An ordinary window is shown with (id, 1, 1, 0).
tagQN_TCB* CreateShowWindowTcb(std::int32_t windowId, std::int32_t notify, std::int32_t activate,
                               std::int32_t modal);
// Whether a "ShowWindowTcb" waits to show the window of the id.
bool IsWindowShowPending(std::int32_t windowId);

// "WaitPlayerSimpleInfo_LockOnItemTcb": waits each frame until the player cache holds the player's
// received simple information; a player of the own nationality then gets the action confirmation in
// mode 5, and the TCB ends. There is one such wait: a second call retargets it.
tagQN_TCB* CreateWaitPlayerSimpleInfoTcb(std::uint32_t playerId, const KQ_ItemIDPack& item);
