#include "client/hud/CommandRegistry.h"

void CommandRegistry::OpenCheckedFriendsGroupChat() {}
