#include "client/gamewindow/PartyChatInvite.h"

#include <map>

#include "client/comms/ChatSessionManager.h"
#include "client/core/ConversationPort.h"
#include "client/core/MessageBoxPort.h"
#include "client/core/SupportTexts.h"
#include "client/gamewindow/MessageWindow.h"
#include "platform/text/WideFormat.h"

namespace {

constexpr std::int32_t kTextPartyChatInvite = 280;

ChatSessionManager* g_chats = nullptr;

// The keys of the open invitations by the context their boxes carry.
std::map<std::uint32_t, ChatSessionKey>& PendingKeys() {
    static std::map<std::uint32_t, ChatSessionKey> keys;
    return keys;
}
std::uint32_t g_nextContext = 0;

}  // namespace

void SetPartyChatSessions(ChatSessionManager* chats) {
    g_chats = chats;
    PendingKeys().clear();
}

std::u16string ShowPartyChatInvite(std::uint32_t sessionKind, const std::u16string& inviterName) {
    if (sessionKind != ConversationView::kPartyChat) return {};
    return platform::WideFormatString(ResourceText(kTextPartyChatInvite).c_str(), inviterName.c_str());
}

void ShowConfirmPartyChatInvite(const ChatSessionKey& key, const std::u16string& inviterName) {
    ChatSession* session = g_chats ? g_chats->Find(key) : nullptr;
    if (!session || session->Kind() != ConversationView::kPartyChat) return;
    const std::u16string text = ShowPartyChatInvite(session->Kind(), inviterName);
    const std::uint32_t context = ++g_nextContext;
    PendingKeys()[context] = key;
    ShowMessageBox(box_kind::kQuestion, u"PartyChat", text.c_str(), OnPartyChatInviteAnswer, context, false,
                   false);
}

void OnPartyChatInviteAnswer(std::int32_t button, std::uint32_t context) {
    auto& keys = PendingKeys();
    const auto found = keys.find(context);
    if (found == keys.end()) return;
    const ChatSessionKey key = found->second;
    keys.erase(found);
    ChatSession* session = g_chats ? g_chats->Find(key) : nullptr;
    if (!session || !session->window || button != kBoxAccept) return;
    session->window->Reset();
    session->window->SetControlsEnabled();
}
