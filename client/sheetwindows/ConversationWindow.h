#pragma once
// The conversation window of a chat session: layout 251 for a group chat, 252 for a party chat. This
// first version keeps what it is told (its log, member lines, participant text and control switches)
// until the layouts are built from the UI definition files.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "client/core/ConversationPort.h"
#include "client/ui/UiWindow.h"

class ConversationWindow final : public CUiWindow, public ConversationView {
  public:
    static constexpr std::uint32_t kGroupChatLayout = 251;
    static constexpr std::uint32_t kPartyChatLayout = 252;
    // The log keeps below this many characters: a line that would pass it drops the first kLogDrop.
    static constexpr std::size_t kLogLimit = 1999;
    static constexpr std::size_t kLogDrop = 1000;

    explicit ConversationWindow(std::int32_t kind) : kind_(kind) {}

    std::int32_t ConversationKind() const override { return kind_; }
    ChatSession* Session() const override { return session_; }
    void SetSession(ChatSession* session) override { session_ = session; }
    void HideWindow() override { ShowEx(false, true, true); }
    void ShowWindow() override { ShowEx(true, true, true); }
    void CloseWindow() override { Close(); }

    void Reset() override;
    void AddMemberLine(std::u16string_view name) override { members_.emplace_back(name); }
    void ClearMemberList() override { members_.clear(); }
    void AppendChatLine(std::u16string_view line) override;
    void SetParticipantCount(std::int32_t count) override;
    void DisableControl(std::int32_t control) override;
    void EnableControl() override { invitationEnabled_ = true; }
    void EnableControls() override { SwitchControls(true); }
    void SetControlsEnabled() override { SwitchControls(false); }

    const std::u16string& Log() const { return log_; }
    bool IsScrolledToEnd() const { return scrolledToEnd_; }
    const std::vector<std::u16string>& MemberLines() const { return members_; }
    const std::u16string& ParticipantText() const { return participants_; }
    bool AreControlsEnabled() const { return controlsEnabled_; }
    bool IsInvitationEnabled() const { return invitationEnabled_; }
    bool IsControlDisabled(std::int32_t control) const { return disabledControls_.count(control) != 0; }

  private:
    void SwitchControls(bool on);

    std::int32_t kind_;
    ChatSession* session_ = nullptr;
    std::u16string log_;
    bool scrolledToEnd_ = false;
    std::vector<std::u16string> members_;
    std::u16string participants_;
    bool controlsEnabled_ = true;
    bool invitationEnabled_ = true;
    std::set<std::int32_t> disabledControls_;
};

// The conversation windows' side of the client hub: a window of the session's kind, created, reset,
// hidden until the player opens or joins the chat, in the UI manager's list and given the session; and
// the chat server's notice of a member dropped from a chat, which writes into the chat's window
// (GroupMemberNotice.h).
class ConversationWindows final : public ConversationPort {
  public:
    ConversationView* CreateConversationWindow(std::int32_t kind, ChatSession* session) override;
    void OnGroupMemberNotice(CommunicationClient& client, const GroupUserPayload& notice) override;
};
