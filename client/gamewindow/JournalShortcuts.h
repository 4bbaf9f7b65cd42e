#pragma once

#include <cstdint>
#include <string>

#include "client/core/WindowsPort.h"
#include "client/gamewindow/JournalPosting.h"

// Journal lines of one fixed kind each, for the handlers that post only that kind.
template <std::uint32_t Kind>
void PostJournalOfKind(const std::u16string& text) {
    PostJournalMessage(text, Kind);
}

// A status value rose or fell; a fractional (skill) value rose or fell.
inline constexpr auto PostJournalKind2 = &PostJournalOfKind<journal_kind::kStatusRaised>;
inline constexpr auto PostJournalKind4 = &PostJournalOfKind<journal_kind::kStatusLowered>;
inline constexpr auto PostJournalKind8 = &PostJournalOfKind<journal_kind::kSkillRaised>;
inline constexpr auto PostJournalKind16 = &PostJournalOfKind<journal_kind::kSkillLowered>;
// The local chat of the own faction and of the other, and the communication client's lines.
inline constexpr auto PostJournalKind32 = &PostJournalOfKind<journal_kind::kChatOwnFaction>;
inline constexpr auto PostJournalKind64 = &PostJournalOfKind<journal_kind::kChatOtherFaction>;
inline constexpr auto PostJournalKind128 = &PostJournalOfKind<journal_kind::kChatSystem>;
// The damage pop-ups ("Critical Hit!", "Amazing Damage!").
inline constexpr auto PostJournalKind256 = &PostJournalOfKind<journal_kind::kCombat>;
// A promotion and a demotion.
inline constexpr auto PostJournalKind2048 = &PostJournalOfKind<journal_kind::kPromotion>;
inline constexpr auto PostJournalKind4096 = &PostJournalOfKind<journal_kind::kDemotion>;
