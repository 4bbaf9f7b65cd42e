#pragma once

#include "client/hud/CommandBase.h"

// "/fps" with "on" or "off" (exactly so) as its argument: the frame-rate overlay shown (its task resumed)
// or hidden. Fewer than three tokens answer 0; any other argument does nothing and answers 1.
class FpsCommand final : public SlashCommand {
  public:
    FpsCommand();
    std::int32_t Execute(const CommandTokens& tokens) override;

    static void On();
    static void Off();
};
