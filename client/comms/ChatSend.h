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

// A sink, when installed, takes every line instead of the senders (the commands' tests watch what they
// send through it).
using ChatLineSink = std::function<void(const ChatLine&)>;
void SetChatLineSink(ChatLineSink sink);

// The prepared line (PrepareChatText) to the communication server as chat of kind 0, addressed to every
// player the client tracks, in the player list's order.
void SendChatMessage(const std::u16string& text, bool commands, bool expand, std::int32_t source);
// The prepared line as chat of kind 1 to the tracked players of the own nationality (the list may be
// empty), and as chat of kind 2 to the other members of the own team.
void SendAllianceChatMessage(const std::u16string& text, bool commands, bool expand, std::int32_t source);
void SendTeamChatMessage(const std::u16string& text, bool commands, bool expand, std::int32_t source);
