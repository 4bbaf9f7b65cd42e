// The commands that speak: alliance chat, gestures with a line, the party chat.
#include "client/comms/ChatSend.h"
#include "client/core/GameState.h"
#include "client/hud/SlashCommands.h"
#include "client/player/PlayerObject.h"
#include "qn/string/QnString.h"

namespace {
constexpr std::uint32_t kAllianceChat = 3;
constexpr std::uint32_t kLastGesture = 99;
// The line of a command is sent as from a command.
constexpr std::int32_t kFromCommand = 5;
}  // namespace

void JoinCommandTokens(const CommandTokens& tokens, std::size_t first, std::u16string& out) {
    out.clear();
    // Tokens "/x", "3", "hello", "all" joined from index 2 give "hello all " with the closing
    // blank kept.
    for (std::size_t i = first; i < tokens.size(); ++i) {
        out += tokens[i];
        out += u' ';
    }
}

std::uint32_t CommandNumber(const std::u16string& token) { return tagQN_STRING(token).Dword(10); }

std::int32_t AllianceCommand::Execute(const CommandTokens& tokens) {
    // A command with no text after the chat kind is answered with 1 and sends nothing, while one
    // from another chat kind is answered with 0.
    if (tokens.size() < 3) return 1;
    if (CommandNumber(tokens[1]) != kAllianceChat) return 0;
    std::u16string text;
    JoinCommandTokens(tokens, 2, text);
    SendAllianceChatMessage(text, false, true, kAllianceChat);
    return 1;
}

std::int32_t GestureCommand::Execute(const CommandTokens& tokens) {
    if (tokens.size() < 3) return 0;
    const std::uint32_t kind = CommandNumber(tokens[1]);
    const std::uint32_t gesture = CommandNumber(tokens[2]);
    // Text that is no number also reads as 0, so gesture 0 is accepted only when typed exactly as
    // "0"; "abc" and "00" are refused.
    if (gesture == 0 && tokens[2] != u"0") return 0;
    if (gesture > kLastGesture) return 0;
    // The gesture is set before the line is looked at, so a command with only a gesture number
    // still gestures, though it answers 0.
    if (PlayerObject* own = GetGameState()->GetOwnPlayer())
        PlayerObject::AddStatusWithValue(own, 0, PlayerObject::kGesture, static_cast<std::int32_t>(gesture));
    if (tokens.size() <= 3) return 0;
    std::u16string text;
    JoinCommandTokens(tokens, 3, text);
    if (text.empty()) return 0;
    // The chat kind the command was typed in picks where the line goes; with a kind not listed
    // here the gesture plays but no line is sent.
    switch (kind) {
        case 0:
            SendChatMessage(text, false, true, kFromCommand);
            return 1;
        case 3:
            SendAllianceChatMessage(text, false, true, kFromCommand);
            return 1;
        case 4:
            SendTeamChatMessage(text, false, true, kFromCommand);
            return 1;
        default:
            return 0;
    }
}
