#pragma once
// Everything the game server pushes once the player is in the game is handled by one "Receiver" routine,
// which drains the game connection's queue every frame and hands each message to its handler by id.
#include <array>
#include <cstdint>

// A handler takes the front message through its receiver and answers whether it did; a message whose body
// does not decode stays at the front, and the pump drops it.
using GameInfoHandler = bool (*)();

inline constexpr std::uint32_t kFirstGameInfoId = 0x8003;
inline constexpr std::uint32_t kLastGameInfoId = 0x8061;
inline constexpr std::size_t kGameInfoIds = kLastGameInfoId - kFirstGameInfoId + 1;

// The handler of each id from 0x8003 to 0x8061 (index: id - 0x8003); null where the message is dropped.
const std::array<GameInfoHandler, kGameInfoIds>& GameInfoHandlers();

// Handles the messages queued on the game connection when the frame began: each by its handler, or
// dropped unread. Messages that arrive meanwhile wait for the next frame.
void GameInfoPump();

// Makes sure the "Receiver" exists and sets it to tear the session down in its next run.
void SetComStateTeardown();
// Runs once: closes the game's windows (their layouts and faces go too), discards every pending request,
// closes the connections, resets the request state and the reserved server, deletes every TCB of the "Com"
// task and ends the session phase.
void ComTeardown();
