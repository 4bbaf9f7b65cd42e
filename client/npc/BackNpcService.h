#pragma once

#include <cstdint>

class BackNpcManager;
struct BackNpcAction;
struct BackNpcModel;

// The background NPCs' entry points for the rest of the client.

// The hour of the local game day, 0 to 23, at a count of game minutes: minute 0 is 9 o'clock.
std::uint16_t GetLocalHour(std::uint32_t minutes);
// The hour at the game state's clock.
std::uint16_t GetLocalHour();
// The manager of the game state's object directory; null without a directory or its NPC layer.
BackNpcManager* GetBackNpcManager();
// The manager's first model and action with the id; null without a manager.
const BackNpcModel* FindBackNpcModel(std::int32_t modelId);
const BackNpcAction* FindBackNpcAction(std::int32_t actionId);
