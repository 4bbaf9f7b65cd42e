/*
 * Forwards each port call to the scene or the connecting panel as found at that moment, keeping no
 * pointer of its own. While the scene or panel is absent, commands do nothing and queries give a
 * fixed answer.
 */
#include "client/logon/LogonManager.h"

#include "client/core/LongLived.h"
#include "client/logon/ConnectingPanel.h"
#include "client/logon/LogonPanels.h"
#include "client/logon/LogonScene.h"

LogonManager& LogonManager::GetInstance() {
    static LongLivedSlot<LogonManager> manager;
    return manager.Get();
}

void LogonManager::SetLogonRequest(std::int32_t code) {
    if (LogonScene* scene = GetLogonScene()) scene->SetRequest(code);
}

void LogonManager::TakeLogonRequest() {
    if (LogonScene* scene = GetLogonScene()) scene->TakeRequest();
}

bool LogonManager::IsCurrentLogonRequest(std::int32_t code) const {
    const LogonScene* scene = GetLogonScene();
    return scene && scene->GetCurrent() == code;
}

// The leading :: picks the free function; without it the member would call itself.
void LogonManager::ShowLogonError(const std::u16string* text) { ::ShowLogonError(text); }
void LogonManager::SetLogonSelectedPlayer(std::int32_t playerId) { ::SetLogonSelectedPlayer(playerId); }

bool LogonManager::IsConnectingPanelIdle() const {
    const auto* panel = FindLogonPanel<ConnectingPanel>(ConnectingPanel::kId);
    // A missing panel counts as idle, so a caller waiting for idle is not held up by it.
    return !panel || panel->GetPhase() == SequencePanel::Idle;
}

void LogonManager::OpenConnectingPanel() {
    if (auto* panel = FindLogonPanel<ConnectingPanel>(ConnectingPanel::kId)) panel->OpenForward();
}

void LogonManager::CloseConnectingPanel() {
    if (auto* panel = FindLogonPanel<ConnectingPanel>(ConnectingPanel::kId)) panel->Close();
}
