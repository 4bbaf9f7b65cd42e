/*
 * Turns typed text into a line ready to send, or runs it as a command and leaves nothing to send.
 * PrepareChatText decides between the two and hands commands to RunCommand, while CutSessionText
 * applies the separate length rule of group-chat lines; both finish by replacing line feeds.
 */
#include "client/comms/ChatText.h"

#include <algorithm>
#include <string>
#include <vector>

#include "client/core/ChatCommandPort.h"
#include "client/core/TextSplit.h"

namespace {

// The chat records' text buffer, its terminator included.
constexpr std::size_t kChatBuffer = 256;
// A group-chat line longer than this loses all but kSessionCut characters.
constexpr std::size_t kSessionWhole = 255;
constexpr std::size_t kSessionCut = 254;

std::u16string Decimal(std::int32_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

void RunCommand(std::u16string_view text, std::int32_t channel) {
    std::vector<std::u16string> words;
    SplitWideText(text, words, u' ');
    std::vector<std::u16string> arguments;
    if (!words.empty()) arguments.push_back(words.front());
    // On channel 4, "/w Ann hi" becomes "/w", "4", "Ann", "hi"; a lone "/w" stays a single word,
    // and kFromCommand adds no channel.
    if (words.size() >= 2 && channel != chat_channel::kFromCommand) arguments.push_back(Decimal(channel));
    if (words.size() >= 2) arguments.insert(arguments.end(), words.begin() + 1, words.end());
    ChatCommandPort::Get().RunTokens(arguments);
}

std::u16string WithoutLineFeeds(std::u16string text) {
    std::replace(text.begin(), text.end(), u'\n', u'_');
    return text;
}

}  // namespace

bool PrepareChatText(const char16_t* text, bool commands, bool placeholders, std::u16string& out,
                     std::int32_t channel) {
    if (!text || !*text) return false;
    const std::u16string_view typed(text);
    if (commands && StartsWithSlash(typed)) {
        RunCommand(typed, channel);
        return false;
    }
    std::u16string working =
        placeholders ? ChatCommandPort::Get().ExpandPlaceholders(typed, u'<', u'>') : std::u16string(typed);
    // The cut follows the expansion, which can change the length; 255 characters leave room for
    // the terminator.
    if (working.size() >= kChatBuffer) working.resize(kChatBuffer - 1);
    out = WithoutLineFeeds(std::move(working));
    return true;
}

std::u16string CutSessionText(std::u16string_view text) {
    // 255 characters stay whole, but 256 come out as 254, not 255.
    std::u16string cut(text.size() > kSessionWhole ? text.substr(0, kSessionCut) : text);
    return WithoutLineFeeds(std::move(cut));
}
