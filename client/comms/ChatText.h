#pragma once
// Typed chat text before it is sent: a slash command runs instead of going out; any other line has its
// placeholders expanded, is cut to what the chat records carry and loses its line feeds.
#include <cstdint>
#include <string>
#include <string_view>

// The inputs a line comes from.
namespace chat_channel {
inline constexpr std::int32_t kChat = 0;
inline constexpr std::int32_t kAlliance = 3;
inline constexpr std::int32_t kTeam = 4;
// Text a slash command hands over: its commands never get the channel word.
inline constexpr std::int32_t kFromCommand = 5;
}  // namespace chat_channel

// True when there is a line to send, then in out. With commands set a line starting with '/' runs as a
// command (its first word, the channel in decimal unless it is alone or from a command, the other words)
// and false is answered. A null or empty text is false.
bool PrepareChatText(const char16_t* text, bool commands, bool placeholders, std::u16string& out,
                     std::int32_t channel);
// A group-chat line: whole up to 255 characters, else its first 254; line feeds as '_'.
std::u16string CutSessionText(std::u16string_view text);
