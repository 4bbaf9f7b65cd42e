#pragma once

#include "client/core/ChatCommandPort.h"

// The command registry as the chat text reaches it.
class ChatCommands final : public ChatCommandPort {
  public:
    void RunTokens(std::vector<std::u16string>& words) override;
    std::u16string ExpandPlaceholders(std::u16string_view text, char16_t opener, char16_t closer) override;
};
