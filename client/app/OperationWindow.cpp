/*
 * Polls the held keys once a frame and passes them on to the windows and the weapon keys, keeping
 * no state of its own. The windows are looked up anew on each call, and one that is not registered
 * is passed over.
 */
#include "client/app/OperationWindow.h"

#include "client/core/GameState.h"
#include "client/gamewindow/GameWindow.h"
#include "client/hud/TargetSelection.h"
#include "client/hud/WeaponKeys.h"
#include "client/model/objdata/ControlInput.h"
#include "client/sheetwindows/ChatInputWindow.h"
#include "client/sheetwindows/MainMenuWindow.h"
#include "client/ui/UiManager.h"
#include "qn/QnGlobal.h"
#include "qn/input/QnInput.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::uint32_t kOrder = 256;
constexpr std::uint8_t kEscape = 0x01, kReturn = 0x1C, kPadEnter = 0x9C;
constexpr std::int32_t kMainMenu = 249;
constexpr std::uint32_t kAlertFlag = 0x1;
constexpr std::uint32_t kAlertHighlight = 0xFFFF6040, kWorldHighlight = 0xFF80FF00;

// Without an input object no key counts as held.
bool KeyHeld(std::uint8_t key) {
    const CQnInput* input = QN::g_pGlobal->pInput;
    return input && (input->keyboard[CQnInput::kHeld][key] & CQnInput::kActive) != 0;
}

bool WindowInFront() { return CUiManager::GetInstance().GetTopWindow() != nullptr; }

// Escape clears the selection, or with nothing selected opens or closes the logout window, while no
// window is in front (and, for the logout window, no input-method candidates are up).
void OnEscape() {
    if (WindowInFront()) return;
    TargetSelection& selection = TargetSelection::GetInstance();
    if (selection.HasReference()) {
        selection.Clear();
        // Ends here so that one call does one thing: the Escape that clears the selection does not
        // also toggle the logout window.
        return;
    }
    if (CUiManager::GetInstance().GetImeListener().IsCandidateListShown()) return;
    if (auto* menu = GameWindowRegistry::GetInstance().Find<MainMenuWindow>(kMainMenu))
        menu->ToggleLogoutWindow();
}

void OperationWindowTcb() {
    GameWindowRegistry& registry = GameWindowRegistry::GetInstance();
    if (KeyHeld(kReturn) || KeyHeld(kPadEnter))
        if (auto* chat = registry.Find<ChatInputWindow>(ChatInputWindow::kId)) chat->OnEnterPressed();
    // Without a control input the weapon keys are left out for this frame.
    if (const ControlInput* input = FindControlInput()) RunHeldWeaponKey(*input);
    if (KeyHeld(kEscape)) OnEscape();
    // Set on every call, so a change of the flag shows without any notice. The game scene starts
    // with flags 0, which gives 0xFF80FF00, the colour it sets itself.
    registry.SetHighlightColour((GetGameState()->flags & kAlertFlag) ? kAlertHighlight : kWorldHighlight);
}

}  // namespace

tagQN_TCB* CreateOperationWindowTcb() {
    tagQN_TASK* task = GetGameState()->tasks[GameState::SlotRendWin];
    return task ? task->CreateTcb(u"OperationWindow", OperationWindowTcb, 0, kOrder, 0, nullptr, nullptr)
                : nullptr;
}
