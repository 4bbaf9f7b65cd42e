#pragma once

#include <vector>

#include "client/comms/MemberEntry.h"
#include "client/gamewindow/GameWindow.h"

// The community window (250) as the chat actions read it: the member entries it lists, each with its
// condition (1: checked). First version: it lists what it is handed; its lists and controls come with
// its layout.
class CommunityWindow : public GameWindow {
  public:
    static constexpr std::int32_t kId = 250;

    CommunityWindow() : GameWindow(kId) {}
    void CollectChosenMembers(std::vector<MemberEntry>& out) const { out = listed; }

    std::vector<MemberEntry> listed;
};

// The entries of the community window, when it exists; the vector is emptied first.
void ClearCommunityWindowList(std::vector<MemberEntry>& out);
