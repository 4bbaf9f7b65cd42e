/*
 * Answers from the client session whether the account may use developer windows; without a session
 * the answer is no.
 */
#include "client/sheetwindows/DeveloperAccess.h"

#include "client/gamewindow/GameWindow.h"
#include "client/session/ClientSession.h"

bool IsDeveloperAccount() {
    const ClientSession* session = GetClientSession();
    return session && session->HasAccountAttribute1();
}

bool HideUnlessDeveloper(GameWindow& window) {
    if (IsDeveloperAccount()) return false;
    window.ShowEx(false, false, false);
    return true;
}
