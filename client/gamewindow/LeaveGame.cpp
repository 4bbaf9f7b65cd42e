#include "client/gamewindow/LeaveGame.h"

#include "client/comms/ChatLeave.h"
#include "client/comms/FriendStatus.h"
#include "client/core/GameState.h"
#include "client/core/GameWindowIds.h"
#include "client/core/HudPort.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/MessageLog.h"
#include "client/gamewindow/WindowAbilities.h"
#include "client/session/ClientSession.h"
#include "client/session/ItemWindowState.h"
#include "client/session/SwapItemState.h"

void LeaveGameCleanup() {
    GetGameState()->skipGuideline = 1;
    HudPort::Get().ClearTargetSelection();
    CloseAllChatSessions(1);
    SendOfflineNoticeToFriends();
    ResetFriendLists();
    ClientSession& session = *GetClientSession();
    session.GetItemWindowState()->CloseAllProgressWindows();
    // The exchange ends with the session, before the windows are hidden: hiding the trade window of an
    // exchange under way would cancel it and send its offer back, requests of a session that is leaving.
    session.GetSwapItemState()->phase = 0;
    GameWindowRegistry::GetInstance().HideAll();
    GetMessageLog().Clear();
    RefreshWindow(window_id::kJournal);
}

void CloseDestinationListWindows() {
    const GameWindowRegistry& registry = GameWindowRegistry::GetInstance();
    for (std::int32_t id : {303, window_id::kAutopilot, 276, 275, 306}) {
        if (auto* holder = registry.Find<DestinationListHolder>(id)) holder->ClearList();
        if (GameWindow* window = registry.GetWindow(id)) window->ShowEx(false, false, true);
    }
}
