#include "client/sheetwindows/ConversationWindow.h"

#include <algorithm>
#include <memory>

#include "client/gamewindow/GroupMemberNotice.h"
#include "client/ui/UiManager.h"
#include "platform/text/WideFormat.h"

void ConversationWindow::Reset() {
    members_.clear();
    log_.clear();
    participants_.clear();
    scrolledToEnd_ = false;
}

void ConversationWindow::AppendChatLine(std::u16string_view line) {
    if (log_.size() + line.size() + 1 > kLogLimit) log_.erase(0, std::min(kLogDrop, log_.size()));
    log_ += line;
    log_ += u'\n';
    scrolledToEnd_ = true;
}

void ConversationWindow::SetParticipantCount(std::int32_t count) {
    participants_ = platform::WideFormatString(u"%d participants", count);
}

void ConversationWindow::DisableControl(std::int32_t control) {
    disabledControls_.insert(control);
    if (control == kInvitationControl) invitationEnabled_ = false;
}

void ConversationWindow::SwitchControls(bool on) {
    controlsEnabled_ = on;
    invitationEnabled_ = on;
    if (on) disabledControls_.clear();
}

ConversationView* ConversationWindows::CreateConversationWindow(std::int32_t kind, ChatSession* session) {
    std::uint32_t layout;
    if (kind == ConversationView::kGroupChat)
        layout = ConversationWindow::kGroupChatLayout;
    else if (kind == ConversationView::kPartyChat)
        layout = ConversationWindow::kPartyChatLayout;
    else
        return nullptr;
    auto window = std::make_unique<ConversationWindow>(kind);
    window->Create(0, layout, kUiNoSpriteSet, u"", 0, 0, 0, 0);
    window->Reset();
    window->ShowEx(false, false, false);
    auto* added = static_cast<ConversationWindow*>(CUiManager::GetInstance().AddWindow(std::move(window)));
    added->SetSession(session);
    return added;
}

void ConversationWindows::OnGroupMemberNotice(CommunicationClient& client, const GroupUserPayload& notice) {
    ::OnGroupMemberNotice(client, notice);
}
