#pragma once

#include <cstdint>
#include <vector>

#include "client/core/ClientHub.h"

// What the friend code asks of the community window (250): its friend list rebuilt from the friend
// groups, emptied, and the player ids of the friends the player has chosen in it. Without the window
// nothing is rebuilt and nobody is chosen.
class CommunityPort : public HubPort<CommunityPort> {
  public:
    virtual bool HasCommunityWindow() const { return false; }
    virtual void RefreshFriendList() {}
    // Empties the list and resets its state.
    virtual void ResetFriendList() {}
    // The player ids of the chosen rows (all marked rows of a list that allows several, else the current
    // row), in row order.
    virtual std::vector<std::uint32_t> ChosenPlayerIds() const { return {}; }
};
