#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "client/core/ClientHub.h"

// What the chat text asks of the slash-command registry: a typed command run by its words, and the
// placeholders of a chat line expanded. Without the registry no command runs and the text stays as typed.
class ChatCommandPort : public HubPort<ChatCommandPort> {
  public:
    // The command of the first word runs with the others as its arguments.
    virtual void RunTokens(std::vector<std::u16string>& /*words*/) {}
    virtual std::u16string ExpandPlaceholders(std::u16string_view text, char16_t /*opener*/,
                                              char16_t /*closer*/) {
        return std::u16string(text);
    }
};
