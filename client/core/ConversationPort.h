#pragma once

#include <cstdint>
#include <string_view>

#include "client/core/ClientHub.h"

class ChatSession;
class ChatSessionManager;
class CommunicationClient;
struct GroupUserPayload;

// A conversation window as the chat code sees it: the window of one group chat (kind 1) or party chat
// (kind 2). It keeps a pointer to its session, which the chat code clears before the session goes.
class ConversationView {
  public:
    static constexpr std::int32_t kGroupChat = 1;
    static constexpr std::int32_t kPartyChat = 2;
    // The invitation control: off in a party chat the player joined.
    static constexpr std::int32_t kInvitationControl = 1;

    virtual ~ConversationView() = default;

    virtual std::int32_t ConversationKind() const = 0;
    virtual ChatSession* Session() const = 0;
    virtual void SetSession(ChatSession* session) = 0;
    // The session manager that lists the window; a window that goes leaves its list and its session.
    virtual void SetOwner(ChatSessionManager* /*owner*/) {}
    virtual void HideWindow() = 0;
    // Shows the window in front.
    virtual void ShowWindow() = 0;
    // Hides the window; the UI deletes it at its next frame.
    virtual void CloseWindow() = 0;

    // Empties the member list, the texts and the list state.
    virtual void Reset() = 0;
    virtual void AddMemberLine(std::u16string_view name) = 0;
    virtual void ClearMemberList() = 0;
    // Appends the line and a line break to the log and scrolls to the end.
    virtual void AppendChatLine(std::u16string_view line) = 0;
    // Shows "%d participants".
    virtual void SetParticipantCount(std::int32_t count) = 0;
    virtual void DisableControl(std::int32_t control) = 0;
    // The invitation control on.
    virtual void EnableControl() = 0;
    // All controls on, or all off.
    virtual void EnableControls() = 0;
    virtual void SetControlsEnabled() = 0;
};

// What the chat sessions ask of the windows: a conversation window of a kind for a session, built, reset,
// hidden, in the UI and shown the session. Without the windows there is none.
class ConversationPort : public HubPort<ConversationPort> {
  public:
    virtual ConversationView* CreateConversationWindow(std::int32_t /*kind*/, ChatSession* /*session*/) {
        return nullptr;
    }
    // A member dropped from a chat (the chat server's notice on the group queue): its line in the chat's
    // conversation, and the chat's end when it was a party chat's leader. Without the windows, nothing.
    virtual void OnGroupMemberNotice(CommunicationClient& /*client*/, const GroupUserPayload& /*notice*/) {}
};
