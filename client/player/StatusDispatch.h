#pragma once

#include <cstdint>
#include <span>

#include "client/player/PlayerObject.h"

// The status dispatcher every control set runs in its control slot 0. A set gives a priority table for
// the sequence events (bits 1-19) and one for the frame events (bits 24-31); each frame the first row
// whose bit is pending is handled and nothing else of its table. While a waiting sequence runs (bit 0 of
// sequenceMask), only the sequence events its mask lets through are pending and no frame event is
// handled.

// A row's handler; true ends the dispatch for this frame.
using StatusHandler = bool (*)(PlayerObject& player);

struct StatusRow {
    std::uint32_t bit;
    StatusHandler handle;
};

struct StatusDispatchTable {
    std::span<const StatusRow> sequenceRows;
    // Run before the sequence row, when a sequence event is pending; may be null.
    void (*beforeSequenceEvent)(PlayerObject& player);
    // Bits 20-23 are cleared each frame by the sets that do not keep them.
    bool clearBits20To23;
    std::span<const StatusRow> frameRows;
    // Consulted after beforeSequenceEvent; an answer other than 0 skips the sequence rows this frame. May be
    // null.
    int (*sequenceHook)(PlayerObject* player);
    // The dispatch's last step while no sequence runs, unless a row ended the dispatch; may be null.
    void (*closing)(PlayerObject& player);
};

// One frame of the dispatcher. A pending sequence event without a row clears bits 1-19; a frame event
// without a row clears bits 24-31.
void DispatchStatus(PlayerObject& player, const StatusDispatchTable& table);

// Shared row actions.
// status = status AND 0xFFF00001: every sequence event is forgotten.
void ClearSequenceEvents(PlayerObject& player);
// The waiting sequence starts: sequenceMask keeps its bits 20-31 and gets bit 0.
void StartWaitSequence(PlayerObject& player);
// The running wait lets the sequence events of accepts through (accepts carries the wait bit).
void AcceptInWait(PlayerObject& player, std::uint32_t accepts);
// The waiting sequence ends: sequenceMask keeps its bits 20-31 only.
void EndWaitSequence(PlayerObject& player);

// Rows the sets share.
template <std::uint32_t kBit>
bool ClearStatusRow(PlayerObject& player) {
    player.status &= ~kBit;
    return false;
}
// The wait state goes into action slot 2 of the layer and the wait starts.
template <int kLayer, PlayerRoutine kWait, std::uint32_t kBit>
bool StartWaitRow(PlayerObject& player) {
    player.SetActionSlot(kLayer, 2, kWait, 0);
    StartWaitSequence(player);
    player.status &= ~kBit;
    return false;
}
// The form change begins and every sequence event is forgotten.
template <void (*kBeginFormChange)(PlayerObject*)>
bool FormChangeRow(PlayerObject& player) {
    kBeginFormChange(&player);
    ClearSequenceEvents(player);
    return true;
}
// The same, the bit raised again: it marks the event for the set the change installs.
template <void (*kBeginFormChange)(PlayerObject*), std::uint32_t kBit>
bool FormChangeRaisingRow(PlayerObject& player) {
    FormChangeRow<kBeginFormChange>(player);
    PlayerObject::AddStatus(&player, 1, kBit);
    return true;
}
// The frame event's starter runs and its bit is cleared.
template <int (*kStart)(), std::uint32_t kBit>
bool StartAndClearRow(PlayerObject& player) {
    kStart();
    return ClearStatusRow<kBit>(player);
}
