/*
 * Empties the client's game-scene state in one pass, with the windows hidden before the trade
 * phase and the log are reset.
 */
#include "client/itemwindows/LeaveGame.h"

#include "client/core/GameState.h"
#include "client/core/GameWindowIds.h"
#include "client/gamewindow/GameWindow.h"
#include "client/itemwindows/MessageLog.h"
#include "client/session/ClientSession.h"

void LeaveGameCleanup() {
    ClientSession& session = *GetClientSession();
    session.GetItemWindowState()->ClearWindowList();
    GameWindowRegistry::GetInstance().HideAll();
    session.GetSwapItemState()->phase = 0;
    // Must precede the refresh, or the journal would keep the old lines.
    GetMessageLog().Clear();
    RefreshWindow(window_id::kJournal);
    // Whoever has played sees the guideline no more in this run.
    GetGameState()->skipGuideline = 1;
}
