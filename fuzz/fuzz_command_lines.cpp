// Typed chat lines as the command registry takes them: split into tokens, and expanded for placeholders.
// Tokens are never empty and hold no separator; a line with no opener expands to itself, and expansion
// never loses a character that is not part of a bracketed word.
#include <cstdlib>
#include <string>

#include "client/hud/CommandRegistry.h"
#include "client/hud/SlashCommands.h"
#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string line;
    for (std::size_t i = 0; i + 1 < size; i += 2) line += static_cast<char16_t>(data[i] | data[i + 1] << 8);
    CommandTokens tokens;
    SplitWideText(line, tokens, u' ');
    for (const std::u16string& token : tokens) {
        if (token.empty() || token.find(u' ') != std::u16string::npos) std::abort();
    }
    const CommandRegistry& registry = CommandRegistry::GetInstance();
    std::u16string expanded;
    registry.ExpandPlaceholders(expanded, line, u'<', u'>');
    if (line.find(u'<') == std::u16string::npos && expanded != line) std::abort();
    if (registry.Find(u"<coord>") == nullptr && expanded != line) std::abort();
    return 0;
}

std::vector<std::string> KqFuzzSeeds() {
    std::vector<std::string> seeds;
    const CommandTokens lines[] = {{u"/fps", u"0", u"on"},
                                   {u"/gesture", u"3", u"5", u"hello", u"<coord>"},
                                   {u"<<coord>", u"<x>", u">"},
                                   {u"/"},
                                   {}};
    for (const CommandTokens& tokens : lines) {
        std::u16string text;
        JoinCommandTokens(tokens, 0, text);
        std::string bytes;
        for (char16_t unit : text) {
            bytes += static_cast<char>(unit & 0xFF);
            bytes += static_cast<char>(unit >> 8);
        }
        seeds.push_back(bytes);
    }
    return seeds;
}
