#include "client/logon/LogonScene.h"

#include "client/core/GameState.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::int32_t kShowError = 6;
constexpr std::int32_t kCharacterSelection = 7;

}  // namespace

LogonScene* GetLogonScene() {
    tagQN_TASK* logon = GetGameState()->tasks[GameState::SlotLogon];
    return logon ? static_cast<LogonScene*>(logon->pData) : nullptr;
}

void ShowLogonError(const std::u16string* text) {
    LogonScene* scene = GetLogonScene();
    if (!scene) return;
    if (text) scene->errorText = *text;
    scene->SetRequest(text ? kShowError : kCharacterSelection);
}

void SetLogonSelectedPlayer(std::int32_t playerId) {
    if (LogonScene* scene = GetLogonScene()) scene->selectedPlayerId = playerId;
}
