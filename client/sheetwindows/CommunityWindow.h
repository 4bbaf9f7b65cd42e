#pragma once
// The community window (250): the player's member list of the chat service, one row a member with its
// name and condition. It adds the targeted player or one dragged in from the world, deletes the chosen
// members after a question, lets a member be dragged out and opens a group chat with the chosen members.
// The members themselves are the communication client's friend groups.
#include <cstdint>
#include <string>
#include <vector>

#include "client/comms/MemberEntry.h"
#include "client/core/CommunityPort.h"
#include "client/gamewindow/GameWindow.h"

class CUiButton;
class CUiListView;

class CommunityWindow final : public GameWindow {
  public:
    static constexpr std::int32_t kId = 250;
    static constexpr std::uint32_t kCloseButton = 1, kList = 200, kDeleteButton = 201, kAddButton = 202,
                                   kGroupChatButton = 203;
    static constexpr std::uint32_t kNoPlayer = 0xFFFFFFFF;
    // Friend group 0 takes no more members than this.
    static constexpr std::int32_t kMemberLimit = 50;
    // A longer name is sent empty.
    static constexpr std::size_t kNameLimit = 30;

    CommunityWindow() : GameWindow(kId) {}

    void Create() override;
    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    void OnResize(std::int16_t width, std::int16_t height, std::int16_t oldWidth,
                  std::int16_t oldHeight) override;
    // No rows, and the four orders: name up and down, condition down and up.
    void Reset() override;
    // The rows of friend group 1 anew, sorted, the selected player kept (else the first row).
    void Refresh() override;

    void AddTargetedPlayer();
    void DeleteChosenMembers();
    void StartGroupChat();
    // The group-0 entries of the chosen rows.
    void CollectChosenMembers(std::vector<MemberEntry>& out) const;
    std::vector<std::uint32_t> CollectChosenPlayerIds() const;
    std::uint32_t GetSelectedPlayerId() const;
    void SelectPlayerRow(std::uint32_t playerId);

    // The text of a condition index: 306 offline, 305 online, 307 the transmit mark; else empty.
    static std::u16string GetConditionText(std::uint32_t condition);
    // The condition index a member shows.
    static std::uint32_t ConditionOf(const MemberEntry& entry);

    CUiListView* List() const { return list_; }

  private:
    void OnDragBegin();
    void OnDrop();
    void AddMemberRow(const MemberEntry& entry);
    void ClearRows();
    // The add request for the player, unless group 0 is full (text 311) or holds the player already.
    void RequestAdd(std::int32_t playerId);
    std::vector<std::int32_t> ChosenRows() const;

    CUiListView* list_ = nullptr;
    CUiButton* delete_ = nullptr;
    CUiButton* add_ = nullptr;
    CUiButton* groupChat_ = nullptr;
};

// The community window's side of the client hub: window 250 of the registry, when it is a community
// window.
class CommunityWindows final : public CommunityPort {
  public:
    bool HasCommunityWindow() const override { return Window() != nullptr; }
    void RefreshFriendList() override;
    void ResetFriendList() override;
    std::vector<std::uint32_t> ChosenPlayerIds() const override;

  private:
    static CommunityWindow* Window();
};
