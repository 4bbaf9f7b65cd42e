#include "client/gamewindow/LeaveGame.h"

#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/GameWindowIds.h"
#include "client/itemwindows/MessageLog.h"
#include "client/session/ClientSession.h"

void LeaveGameCleanup() {
    ClientSession& session = *GetClientSession();
    session.GetItemWindowState()->ClearWindowList();
    GameWindowRegistry::GetInstance().CloseAll();
    session.GetSwapItemState()->phase = 0;
    GetMessageLog().Clear();
    RefreshWindow(window_id::kJournal);
}
