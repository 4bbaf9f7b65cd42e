/*
 * Hands the chat's split words and raw text to the one command registry, so both go through the
 * same word table.
 */
#include "client/hud/ChatCommands.h"

#include "client/hud/CommandRegistry.h"

void ChatCommands::RunTokens(std::vector<std::u16string>& words) {
    CommandRegistry::GetInstance().Dispatch(words);
}

std::u16string ChatCommands::ExpandPlaceholders(std::u16string_view text, char16_t opener, char16_t closer) {
    std::u16string out;
    CommandRegistry::GetInstance().ExpandPlaceholders(out, text, opener, closer);
    return out;
}
