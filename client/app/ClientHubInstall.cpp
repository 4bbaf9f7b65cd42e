/*
 * Connects the hub's ports to the objects that answer them, so that code using a port needs no
 * knowledge of the class behind it. Some of these objects are function-local statics made here,
 * the others come from their own accessors. Install receives addresses, so an object has to
 * outlive the use of its port, and none may be an ordinary local variable.
 */
#include "client/app/ClientHubInstall.h"

#include "client/app/ShellManager.h"
#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/hud/ChatCommands.h"
#include "client/hud/HudManager.h"
#include "client/logon/LogonManager.h"
#include "client/npc/BackNpcStoreMaker.h"
#include "client/npc/items/BackObjectQueries.h"
#include "client/player/OwnPlayerQueries.h"
#include "client/render/WorldViewManager.h"
#include "client/scenes/CutSceneAreaActions.h"
#include "client/session/ClientSessionPort.h"
#include "client/sheetwindows/CommunityWindow.h"
#include "client/sheetwindows/ConversationWindow.h"
#include "client/sheetwindows/TeamWindows.h"
#include "client/sheetwindows/WindowsManager.h"
#include "client/ui/UiManagerPort.h"

void InstallClientHub() {
    // A local static is made when control first reaches it and lasts until the program exits. A
    // second call would install the same objects again, not new ones.
    static ClientSessionPort session;
    SessionPort::Install(&session);
    static UiManagerPort ui;
    UiPort::Install(&ui);
    WindowsPort::Install(&WindowsManager::GetInstance());
    static ConversationWindows conversations;
    ConversationPort::Install(&conversations);
    static CommunityWindows community;
    CommunityPort::Install(&community);
    MessageBoxPort::Install(&GetMessageBoxStatic());
    TeamWindowsPort::Install(&TeamWindows::GetInstance());
    LogonPort::Install(&LogonManager::GetInstance());
    HudPort::Install(&HudManager::GetInstance());
    static ChatCommands chatCommands;
    ChatCommandPort::Install(&chatCommands);
    ShellPort::Install(&ShellManager::GetInstance());
    static WorldViewManager worldView;
    WorldViewPort::Install(&worldView);
    static BackNpcStoreMaker npcs;
    BackNpcPort::Install(&npcs);
    static CutSceneAreaActions areaActions;
    AreaActionsPort::Install(&areaActions);
    static BackObjectCollision backObjects;
    ItemObjectsPort::Install(&backObjects);
    static OwnPlayerQueries ownPlayer;
    PlayersPort::Install(&ownPlayer);
}
