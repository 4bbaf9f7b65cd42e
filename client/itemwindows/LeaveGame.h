#pragma once

// When the player leaves the game (the logout window, or the system message window sending the player back
// to the logon): the item windows' results close, every game window hides, the trade and the message log
// are forgotten and the journal shows the empty log.
void LeaveGameCleanup();
