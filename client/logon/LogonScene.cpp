/*
 * Keeps the state the logon panels share and lets other code reach it through the Logon task's
 * data pointer. The constructor and ResetCreation give the same starting character. The free
 * functions look the scene up on each call and do nothing while the task slot is empty.
 */
#include "client/logon/LogonScene.h"

#include <string.h>

#include "client/core/GameState.h"
#include "client/logon/CreationPreview.h"
#include "client/logon/ErrorPanel.h"
#include "client/logon/LogonPanels.h"
#include "client/xm/Xm3DObject.h"
#include "qn/task/QnTask.h"

namespace {

// The same numbers as logon_code::kError and logon_code::kSelection.
constexpr std::int32_t kShowError = 6;
constexpr std::int32_t kCharacterSelection = 7;

constexpr std::uint8_t kMale = 1;
constexpr std::uint16_t kFirstFaction = 1;
constexpr std::int32_t kFirstParameter = 170;
constexpr std::uint16_t kFirstCity = 8;

}  // namespace

LogonScene::LogonScene() { ResetCreation(); }

void LogonScene::ResetCreation() {
    creation.name.clear();
    creation.sex = kMale;
    creation.nationality = kFirstFaction;
    creation.Status.StatusArray = {kFirstParameter, 0, 0};
    creation.LocationID = kFirstCity;
    looks.clear();
}

LogonScene::~LogonScene() {
    WipePassword();
    creation_preview::Release(*this);
}

void LogonScene::WipePassword() {
    // The whole buffer, also what a longer earlier password left beyond the current end.
    password.resize(password.capacity());
    // A plain memset before clear() could be optimised away. Resizing to the capacity does not
    // reallocate, so it is the old buffer itself that gets overwritten.
    explicit_bzero(password.data(), password.size() * sizeof(char16_t));
    password.clear();
}

LogonScene* GetLogonScene() {
    tagQN_TASK* logon = GetGameState()->tasks[GameState::SlotLogon];
    return logon ? static_cast<LogonScene*>(logon->pData) : nullptr;
}

void ShowLogonError(const std::u16string* text) {
    LogonScene* scene = GetLogonScene();
    if (!scene) return;
    if (text) {
        // Kept in the scene even when there is no error panel to show it.
        scene->errorText = *text;
        // The text as it stands: a reply's text is never read as a format.
        if (auto* error = FindLogonPanel<ErrorPanel>(ErrorPanel::kId)) error->SetText(*text);
    }
    scene->SetRequest(text ? kShowError : kCharacterSelection);
}

void SetLogonSelectedPlayer(std::int32_t playerId) {
    if (LogonScene* scene = GetLogonScene()) scene->selectedPlayerId = playerId;
}
