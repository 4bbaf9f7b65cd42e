#include "client/sheetwindows/CommunityWindow.h"

#include "client/comms/CommunicationClient.h"

void CommunityWindow::RefreshFriendList() {
    ++refreshes_;
    std::vector<MemberEntry> friends;
    GetCommunicationClient().FriendGroups().CopyMembers(1, friends);
    rows_.clear();
    for (const MemberEntry& entry : friends) rows_.push_back(entry.data.playerId);
}

void CommunityWindow::ResetFriendList() {
    ++resets_;
    rows_.clear();
    chosen.clear();
}

CommunityWindow* CommunityWindows::Window() {
    return GameWindowRegistry::GetInstance().Find<CommunityWindow>(CommunityWindow::kId);
}

void CommunityWindows::RefreshFriendList() {
    if (CommunityWindow* window = Window()) window->RefreshFriendList();
}

void CommunityWindows::ResetFriendList() {
    if (CommunityWindow* window = Window()) window->ResetFriendList();
}

std::vector<std::uint32_t> CommunityWindows::ChosenPlayerIds() const {
    CommunityWindow* window = Window();
    return window ? window->chosen : std::vector<std::uint32_t>{};
}
