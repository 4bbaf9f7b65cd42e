/*
 * Turns a line and a chat kind into a string-table id, loads that text and, where a member is
 * concerned, formats the name into it. The public builders choose the line and go through Named or
 * TextOf, while FormatDepartureText chooses among them by the member's state. A kind that TextOf
 * does not know gives an empty text, which the steps above pass on unchanged.
 */
#include "client/comms/ChatSessionTexts.h"

#include "client/comms/ChatSession.h"
#include "client/core/SupportTexts.h"
#include "platform/text/WideFormat.h"

namespace {

// The lines in string-table order: each has its party chat's text, then its group chat's.
enum class Line : std::int32_t {
    kInvitationDeclined,
    kMemberJoined,
    kMemberDeclined,
    kMemberLeft,
    kSessionDeleted,
    kSessionLimit,
};
constexpr std::int32_t kFirstText = 282;

std::u16string TextOf(Line line, std::uint32_t kind) {
    // Two ids belong to each line, so the order of the enum fixes them: kMemberLeft is 3, which
    // gives 282 + 6 = 288 for a party chat and 289 for a group chat.
    std::int32_t id = kFirstText + 2 * static_cast<std::int32_t>(line);
    if (kind == kGroupChatSession)
        ++id;
    else if (kind != kPartyChatSession)
        return {};
    return ResourceText(id);
}

std::u16string Named(Line line, std::uint32_t kind, const char16_t* name) {
    if (!name) return {};
    const std::u16string format = TextOf(line, kind);
    // The table text itself is the format, with the name as its only argument.
    return format.empty() ? format : platform::WideFormatString(format.c_str(), name);
}

}  // namespace

std::u16string FormatInvitationDeclinedText(std::uint32_t kind, const char16_t* name) {
    return Named(Line::kInvitationDeclined, kind, name);
}
std::u16string FormatMemberJoinedText(std::uint32_t kind, const char16_t* name) {
    return Named(Line::kMemberJoined, kind, name);
}
std::u16string FormatMemberDeclinedText(std::uint32_t kind, const char16_t* name) {
    return Named(Line::kMemberDeclined, kind, name);
}
std::u16string FormatMemberLeftText(std::uint32_t kind, const char16_t* name) {
    return Named(Line::kMemberLeft, kind, name);
}
std::u16string FormatSessionDeletedText(std::uint32_t kind) { return TextOf(Line::kSessionDeleted, kind); }
std::u16string FormatSessionLimitText(std::uint32_t kind) { return TextOf(Line::kSessionLimit, kind); }

std::u16string FormatDepartureText(std::uint32_t kind, const ChatMember& member, DepartureLines lines) {
    switch (member.GetState()) {
        case 1:
            return lines.invitedDeclined ? FormatMemberDeclinedText(kind, member.GetName())
                                         : std::u16string();
        case 2:
            return FormatMemberLeftText(kind, member.GetName());
        case 4:
            return lines.inviterLeft ? FormatMemberLeftText(kind, member.GetName()) : std::u16string();
        default:
            return {};
    }
}
