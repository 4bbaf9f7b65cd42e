#pragma once
// The fixed lines of group chats (kind 1) and party chats (kind 2), from the string table: each builder
// takes the kind and, where its line names a member, the name, and answers the line; a null name, or a
// kind other than 1 and 2, gives an empty text.
#include <cstdint>
#include <string>

#include "client/comms/ChatMember.h"

// "[%s] からの…への招待を断りました": the player declined the member's invitation.
std::u16string FormatInvitationDeclinedText(std::uint32_t kind, const char16_t* name);
std::u16string FormatMemberJoinedText(std::uint32_t kind, const char16_t* name);
std::u16string FormatMemberDeclinedText(std::uint32_t kind, const char16_t* name);
std::u16string FormatMemberLeftText(std::uint32_t kind, const char16_t* name);
std::u16string FormatSessionDeletedText(std::uint32_t kind);
// The player cannot open another chat of the kind.
std::u16string FormatSessionLimitText(std::uint32_t kind);

// Which departures get a line besides a member's who took part (state 2), who always left.
struct DepartureLines {
    // An invited member (state 1) declined.
    bool invitedDeclined = true;
    // The inviting member (state 4) left.
    bool inviterLeft = true;
};
// The line for the member gone from a chat of the kind, by the state the member had; empty for the
// other states.
std::u16string FormatDepartureText(std::uint32_t kind, const ChatMember& member, DepartureLines lines = {});
