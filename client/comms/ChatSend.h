#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The chat code's senders of a typed or composed line: ordinary (kind 0), alliance (3) and team (4) chat.
// commands: a line starting with '/' runs as a command; expand: placeholders are expanded before sending;
// source: the kind of the line's origin (5 from a command).
struct ChatLine {
    std::u16string text;
    std::int32_t chatKind = 0;
    bool commands = false;
    bool expand = false;
    std::int32_t source = 0;
    bool operator==(const ChatLine&) const = default;
};

// Until the communication client sends chat itself, the lines go to the sink it installs; with none
// installed nothing is sent.
using ChatLineSink = std::function<void(const ChatLine&)>;
void SetChatLineSink(ChatLineSink sink);

void SendChatMessage(const std::u16string& text, bool commands, bool expand, std::int32_t source);
void SendAllianceChatMessage(const std::u16string& text, bool commands, bool expand, std::int32_t source);
void SendTeamChatMessage(const std::u16string& text, bool commands, bool expand, std::int32_t source);
