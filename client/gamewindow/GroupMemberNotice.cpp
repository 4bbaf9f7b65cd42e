#include "client/gamewindow/GroupMemberNotice.h"

#include "client/comms/ChatSessionManager.h"
#include "client/core/ConversationPort.h"
#include "client/core/SupportTexts.h"
#include "platform/text/WideFormat.h"

namespace {

struct KindTexts {
    std::int32_t declined, left, deleted;
};
constexpr KindTexts kGroupTexts{287, 289, 291};
constexpr KindTexts kPartyTexts{286, 288, 290};

const KindTexts* TextsOf(std::uint32_t sessionKind) {
    if (sessionKind == ConversationView::kGroupChat) return &kGroupTexts;
    if (sessionKind == ConversationView::kPartyChat) return &kPartyTexts;
    return nullptr;
}

}  // namespace

std::u16string GroupMemberNoticeText(std::uint32_t sessionKind, const ChatMember& member) {
    const KindTexts* texts = TextsOf(sessionKind);
    if (!texts) return {};
    std::int32_t textId = 0;
    switch (member.GetState()) {
        case 2:
        case 4:
            textId = texts->left;
            break;
        case 1:
            textId = texts->declined;
            break;
        default:
            return {};
    }
    const std::u16string name(member.Name());
    return platform::WideFormatString(ResourceText(textId).c_str(), name.c_str());
}

std::u16string GetChatClosedText(std::uint32_t sessionKind) {
    const KindTexts* texts = TextsOf(sessionKind);
    return texts ? ResourceText(texts->deleted) : std::u16string();
}

void OnGroupMemberNotice(ChatSessionManager& chats, const GroupMemberNotice& notice) {
    ChatSession* session = chats.Find(notice.key);
    if (!session || notice.member.GetPlayerId() == ChatMember::kNoPlayer) return;
    const std::u16string line = GroupMemberNoticeText(session->Kind(), notice.member);
    if (!line.empty() && session->window) session->window->AppendChatLine(line);
    const bool ownerLeft = static_cast<std::uint32_t>(notice.memberId) == notice.key.LeaderId;
    if (!ownerLeft || session->Kind() != ConversationView::kPartyChat) return;
    if (ConversationView* window = session->window) {
        window->AppendChatLine(GetChatClosedText(session->Kind()));
        // The conversation stays on screen with the line; its session is gone.
        window->SetSession(nullptr);
    }
    chats.Remove(notice.key);
}
