#pragma once

// When the player leaves the game (the logout window, or the system message window sending the player back
// to the logon), in this order: the next logon skips the guideline panel; the item windows' results close;
// the trade is forgotten, then every game window hides (they stay made), so that hiding the trade window
// asks nothing of the server; the message log is forgotten and the journal shows the empty log; nothing in
// the world stays selected.
void LeaveGameCleanup();

// Empties the destination lists of windows 303, 274, 276, 275 and 306 and hides them; when an
// area-transfer cut-scene starts.
void CloseDestinationListWindows();
