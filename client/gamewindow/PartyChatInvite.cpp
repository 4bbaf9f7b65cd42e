#include "client/gamewindow/PartyChatInvite.h"

#include "client/comms/ChatSessionManager.h"
#include "client/core/ConversationPort.h"
#include "client/core/MessageBoxPort.h"
#include "client/core/SupportTexts.h"
#include "client/gamewindow/MessageWindow.h"
#include "platform/text/WideFormat.h"

namespace {

constexpr std::int32_t kTextPartyChatInvite = 280;

ChatSessionManager* g_chats = nullptr;

}  // namespace

void SetPartyChatSessions(ChatSessionManager* chats) { g_chats = chats; }

std::u16string ShowPartyChatInvite(std::uint32_t sessionKind, const std::u16string& inviterName) {
    if (sessionKind != ConversationView::kPartyChat) return {};
    return platform::WideFormatString(ResourceText(kTextPartyChatInvite).c_str(), inviterName.c_str());
}

void ShowConfirmPartyChatInvite(const ChatSessionKey& key, const std::u16string& inviterName) {
    ChatSession* session = g_chats ? g_chats->Find(key) : nullptr;
    if (!session || session->Kind() != ConversationView::kPartyChat) return;
    const std::u16string text = ShowPartyChatInvite(session->Kind(), inviterName);
    ShowMessageBox(box_kind::kQuestion, u"PartyChat", text.c_str(),
                   MessageBoxAnswer(OnPartyChatInviteAnswer, key), false, false);
}

void OnPartyChatInviteAnswer(std::int32_t button, const ChatSessionKey& key) {
    ChatSession* session = g_chats ? g_chats->Find(key) : nullptr;
    if (!session || !session->window || button != kBoxAccept) return;
    session->window->Reset();
    session->window->SetControlsEnabled();
}
