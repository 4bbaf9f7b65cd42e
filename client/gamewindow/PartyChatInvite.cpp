/*
 * Asks the player about a party-chat invitation and acts on the reply, even when the session has
 * ended in the meantime. ShowConfirmPartyChatInvite finds the session, builds the text and opens a
 * box that carries the key and the window pointer. OnPartyChatInviteAnswer looks the key up again:
 * a session still there is opened or refused, otherwise the leftover window is shown with the
 * deleted text or closed.
 */
#include "client/gamewindow/PartyChatInvite.h"

#include <algorithm>

#include "client/comms/ChatSessionOperations.h"
#include "client/comms/ChatSessionTexts.h"
#include "client/comms/CommunicationClient.h"
#include "client/core/ConversationPort.h"
#include "client/core/MessageBoxPort.h"
#include "client/core/SupportTexts.h"
#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/gamewindow/MessageWindow.h"
#include "platform/text/WideFormat.h"

namespace {

constexpr std::int32_t kTextPartyChatInvite = 280;

// The window of a session gone since the box opened, while the manager lists it detached; else null. A
// closed window is no longer listed, and a listed one with a session is another chat's, made where the
// closed one was.
ConversationView* DetachedWindow(const ChatSessionManager& sessions, ConversationView* window) {
    const auto& windows = sessions.Windows();
    // Only the address is compared here; the pointer may be stale and must not be dereferenced
    // until it has been found in the list.
    if (std::find(windows.begin(), windows.end(), window) == windows.end()) return nullptr;
    return window->Session() ? nullptr : window;
}

}  // namespace

std::u16string ShowPartyChatInvite(std::uint32_t sessionKind, const std::u16string& inviterName) {
    if (sessionKind != ConversationView::kPartyChat) return {};
    return platform::WideFormatString(ResourceText(kTextPartyChatInvite).c_str(), inviterName.c_str());
}

void MessageBoxCatalogue::ShowConfirmPartyChatInvite(const ChatSessionKey& key,
                                                     const std::u16string& inviterName) {
    ChatSession* session = GetCommunicationClient().Sessions().Find(key);
    if (!session || session->Kind() != kPartyChatSession) return;
    const std::u16string text = ShowPartyChatInvite(session->Kind(), inviterName);
    ShowMessageBox(box_kind::kQuestion, u"PartyChat", text.c_str(),
                   MessageBoxAnswer(OnPartyChatInviteAnswer, PartyChatInvitation{key, session->window}),
                   false, false);
}

void OnPartyChatInviteAnswer(std::int32_t button, const PartyChatInvitation& invitation) {
    CommunicationClient& client = GetCommunicationClient();
    ChatSessionManager& sessions = client.Sessions();
    if (ChatSession* session = sessions.Find(invitation.key)) {
        if (button == kBoxAccept) {
            OpenChatSessionWindow(client, invitation.key);
        } else {
            // The refusal goes out first because it needs the session, which the next call closes.
            client.SendGroupStatus7(*session);
            CloseChatSession(client, invitation.key, 1);
        }
        return;
    }
    ConversationView* window = DetachedWindow(sessions, invitation.window);
    if (!window) return;
    if (button == kBoxAccept) {
        // The window is emptied before the deleted text is appended; the other way round the text
        // would be lost.
        window->Reset();
        window->SetControlsEnabled();
        window->ShowWindow();
        window->AppendChatLine(
            FormatSessionDeletedText(static_cast<std::uint32_t>(window->ConversationKind())));
    } else {
        // The window is closed before the manager drops it, while the pointer is still known to be
        // valid.
        window->CloseWindow();
        sessions.RemoveWindow(window);
    }
}
