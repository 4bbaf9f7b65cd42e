// The facility, shop, machine, equipment and player-action commands,
// which wait for the services they drive: registered under their words, each answers 0 and does nothing.
#include "client/hud/SlashCommands.h"

#define KQ_COMMAND_NOT_YET(name) \
    std::int32_t name::Execute(const CommandTokens&) { return 0; }
KQ_COMMAND_NOT_YET(OrganizeCommand)
KQ_COMMAND_NOT_YET(DisbandCommand)
KQ_COMMAND_NOT_YET(LaunchCommand)
KQ_COMMAND_NOT_YET(ReentryCommand)
#undef KQ_COMMAND_NOT_YET
