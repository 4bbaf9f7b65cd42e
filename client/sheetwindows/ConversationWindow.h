#pragma once
// The conversation window of a chat session: layout 251 for a group chat, 252 for a party chat. All the
// windows of a kind share its id; the chat session manager makes one for each session.
#include <cstdint>
#include <string>
#include <vector>

#include "client/comms/ChatMember.h"
#include "client/core/ConversationPort.h"
#include "client/gamewindow/GameWindow.h"

class CUiButton;
class CUiEditBox;
class CUiLabel;
class CUiListBox;

class ConversationWindow final : public GameWindow, public ConversationView {
  public:
    static constexpr std::uint32_t kGroupChatLayout = 251;
    static constexpr std::uint32_t kPartyChatLayout = 252;
    static constexpr std::uint32_t kLeaveButton = 0, kLog = 200, kInput = 201, kParticipants = 202,
                                   kParticipantLabel = 203, kInviteButton = 204, kSendButton = 205;
    // The log keeps below this many characters: a line that would pass it drops the first kLogDrop.
    static constexpr std::size_t kLogLimit = 1999;
    static constexpr std::size_t kLogDrop = 1000;
    // A session takes its 16th member; with 16 an invitation is refused.
    static constexpr std::int32_t kMemberLimit = 15;

    explicit ConversationWindow(std::int32_t kind);
    ~ConversationWindow() override;

    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;

    std::int32_t ConversationKind() const override { return kind_; }
    ChatSession* Session() const override { return session_; }
    void SetSession(ChatSession* session) override { session_ = session; }
    void SetOwner(ChatSessionManager* owner) override { owner_ = owner; }
    void HideWindow() override { ShowEx(false, true, true); }
    void ShowWindow() override { ShowEx(true, true, true); }
    void CloseWindow() override { Close(); }

    // At the window's origin, without participants, input, last line or log; the participants sorted by
    // name.
    void Reset() override;
    void AddMemberLine(std::u16string_view name) override;
    void ClearMemberList() override;
    void AppendChatLine(std::u16string_view line) override;
    void SetParticipantCount(std::int32_t count) override;
    void DisableControl(std::int32_t control) override;
    void EnableControl() override;
    void EnableControls() override { SetControlsEnabledEx(true); }
    void SetControlsEnabled() override { SetControlsEnabledEx(false); }
    // The invite and send buttons, the input line, the log and the participant list together.
    void SetControlsEnabledEx(bool enabled);

    // The typed line to the session: a slash line is dropped, any other is sent with its placeholders
    // expanded.
    void SendTypedLine();
    // Group chat: the chosen members of the member list; party chat: the targeted player.
    void Invite();
    void Leave();

    std::u16string Log() const;
    std::vector<std::u16string> MemberLines() const;
    std::u16string ParticipantText() const;
    bool AreControlsEnabled() const;
    bool IsInvitationEnabled() const;
    const std::u16string& LastLine() const { return lastLine_; }

  private:
    void OnDrop();
    // The member announced, added and invited; false when the session is full (text 294 shown).
    bool InviteMember(const ChatMember& member);
    bool InviteFriend(std::uint32_t playerId);
    bool InvitePlayer(std::int32_t playerId);

    std::int32_t kind_;
    ChatSession* session_ = nullptr;
    ChatSessionManager* owner_ = nullptr;
    std::u16string lastLine_;
    CUiEditBox* log_ = nullptr;
    CUiEditBox* input_ = nullptr;
    CUiListBox* participants_ = nullptr;
    CUiLabel* participantLabel_ = nullptr;
    CUiButton* invite_ = nullptr;
    CUiButton* send_ = nullptr;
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
