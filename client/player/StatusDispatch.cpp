/*
 * Runs one frame of a control set's status events: the sequence table first, then the frame table,
 * with the state kept in the player's status and sequenceMask words. The wait helpers write the
 * mask that the dispatcher reads, so a handler that starts a wait also holds back the frame events
 * and the closing step of that same frame.
 */
#include "client/player/StatusDispatch.h"

namespace {

constexpr std::uint32_t kWaitBit = 1;
constexpr std::uint32_t kBits20To23 = 0x00F00000;
constexpr std::uint32_t kKeptBySequence = 0xFFF00001;

// The first row of the table whose bit is pending: true when its handler ended the dispatch.
bool HandleFirst(PlayerObject& player, std::uint32_t pending, std::span<const StatusRow> rows,
                 std::uint32_t unhandledBits) {
    for (const StatusRow& row : rows)
        if (pending & row.bit) return row.handle(player);
    // An event without a row would stay pending and come up again on the next frame, so its whole
    // group is dropped.
    player.status &= ~unhandledBits;
    return false;
}

}  // namespace

void DispatchStatus(PlayerObject& player, const StatusDispatchTable& table) {
    std::uint32_t pending = player.status & PlayerObject::kSequenceBits;
    const bool waiting = (player.sequenceMask & kWaitBit) != 0;
    if (waiting) pending &= player.sequenceMask;
    if (pending != 0) {
        if (table.beforeSequenceEvent) table.beforeSequenceEvent(player);
        const bool skipped = table.sequenceHook && table.sequenceHook(&player) != 0;
        if (!skipped && HandleFirst(player, pending, table.sequenceRows, PlayerObject::kSequenceBits)) return;
    }
    if (table.clearBits20To23) player.status &= ~kBits20To23;
    // A handler may have started or ended the wait.
    if (player.sequenceMask & kWaitBit) return;
    // Read afresh, since a sequence handler may have raised or cleared frame bits.
    const std::uint32_t frameEvents = player.status & PlayerObject::kFrameEventBits;
    if (frameEvents != 0) HandleFirst(player, frameEvents, table.frameRows, PlayerObject::kFrameEventBits);
    if (table.closing) table.closing(player);
}

void ClearSequenceEvents(PlayerObject& player) { player.status &= kKeptBySequence; }

void StartWaitSequence(PlayerObject& player) {
    player.sequenceMask = (player.sequenceMask & kKeptBySequence) | kWaitBit;
}

void AcceptInWait(PlayerObject& player, std::uint32_t accepts) {
    player.sequenceMask = (player.sequenceMask & kKeptBySequence) | accepts;
}

void EndWaitSequence(PlayerObject& player) {
    player.sequenceMask &= ~(PlayerObject::kSequenceBits | kWaitBit);
}
