#pragma once

#include <cstdint>
#include <string>

// The only writers of message-log lines. The journal kinds reach the log only while the journal window
// exists (it exists for the whole game scene); the talk lines always do.
namespace journal_kind {
inline constexpr std::uint32_t kInfo = 0x1;
inline constexpr std::uint32_t kStatusRaised = 0x2;
inline constexpr std::uint32_t kStatusLowered = 0x4;
inline constexpr std::uint32_t kSkillRaised = 0x8;
inline constexpr std::uint32_t kSkillLowered = 0x10;
inline constexpr std::uint32_t kCombat = 0x100;
inline constexpr std::uint32_t kNotice = 0x400;
inline constexpr std::uint32_t kPromotion = 0x800;
inline constexpr std::uint32_t kDemotion = 0x1000;
inline constexpr std::uint32_t kTalk = 0x2000;
}  // namespace journal_kind

void PostJournalMessage(const std::u16string& text, std::uint32_t kind);
void PostJournalInfo(const std::u16string& text);
void PostJournalNotice(const std::u16string& text);
void PostLogMessage(const std::u16string& text);
