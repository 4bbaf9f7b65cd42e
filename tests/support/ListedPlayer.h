/*
 * Enters a player in the game state's playerList for the life of the object. The list holds the
 * address of link_, which points to tcb_, which points to player, so the object must stay where it
 * was built and cannot be copied.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/player/PlayerObject.h"
#include "qn/task/QnTask.h"

namespace testsupport {

// Another player in the game state's player list while it lives.
class ListedPlayer {
  public:
    ListedPlayer(std::uint32_t id, const std::u16string& name) {
        player.playerId = static_cast<std::int32_t>(id);
        player.name = name;
        tcb_.pWork = &player;
        link_ = {static_cast<std::int32_t>(id), &tcb_, 0.0f};
        GetGameState()->playerList.push_back(&link_);
    }
    // Erases by the link's address, so another entry with the same id stays in the list.
    ~ListedPlayer() { std::erase(GetGameState()->playerList, &link_); }
    ListedPlayer(const ListedPlayer&) = delete;
    ListedPlayer& operator=(const ListedPlayer&) = delete;

    PlayerObject player;

  private:
    tagQN_TCB tcb_;
    PlayerLink link_;
};

}  // namespace testsupport
