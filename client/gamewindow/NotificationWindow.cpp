/*
 * Shows the welcome notice with a random number and stores whether it should come up again.
 * ShowWelcomeNotice reads showWelcomeWindow and opens the window; the shown notification sets the
 * check box from that option, and the button writes the box back to it and hides the window.
 * Option and check mark are opposites: 0 in the option is a checked box.
 */
#include "client/gamewindow/NotificationWindow.h"

#include "client/core/AudioTimer.h"
#include "client/core/OptionSettings.h"
#include "client/ui/widgets/UiCheckButton.h"
#include "qn/random/QnRandom.h"

namespace {

constexpr std::uint32_t kNumberModulus = 99'999'999;
constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFF;

}  // namespace

void NotificationWindow::Create() {
    GameWindow::Create();
    digits_.Build(u"notification.dds", 512, 512, 368, 112, 128, 48, 8, 2, 10, 8, u"font_window.rss");
    tagQN_RANDOM random;
    random.Srand(static_cast<std::uint32_t>(GetAudioClockMs()));
    // The remainder lies between 0 and 99,999,998, so it fits eight digits; a draw of 100,000,000
    // becomes 1.
    digits_.value = static_cast<std::int32_t>(random.Next() % kNumberModulus);
}

void NotificationWindow::OnAttached() { checkBox_ = Bind<CUiCheckButton>(kCheckBox); }

void NotificationWindow::Draw() {
    GameWindow::Draw();
    const UiRect client = GetScreenRect();
    digits_.Draw(static_cast<std::int16_t>(client.x + kDigitsX),
                 static_cast<std::int16_t>(client.y + kDigitsY), 0.0f, ApplyFade(kOpaqueWhite), 0);
}

void NotificationWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kCommand && senderId == kButton) {
        if (OptionSettings* options = GetOptionSettings()) {
            // A checked box stores 0; an unchecked or missing one stores 1, which keeps the notice
            // on.
            options->showWelcomeWindow = checkBox_ && checkBox_->GetCheck() ? 0 : 1;
            options->changed = 1;
        }
        ShowEx(false, true, true);
    } else if (code == ui_notify::kShown) {
        OnShown();
    }
    GameWindow::OnNotify(senderId, code, argument);
}

void NotificationWindow::OnShown() {
    CenterOnScreen();
    SetModal(true);
    const OptionSettings* options = GetOptionSettings();
    // Missing options leave the box unchecked, the same as a notice that is on.
    if (checkBox_) checkBox_->SetCheck(options && options->showWelcomeWindow == 0, false);
}

void ShowWelcomeNotice() {
    const OptionSettings* options = GetOptionSettings();
    GameWindow* window = GameWindowRegistry::GetInstance().GetWindow(NotificationWindow::kId);
    if (!options || options->showWelcomeWindow == 0 || !window) return;
    window->ShowEx(true, true, true);
    window->SetModal(true);
    GameWindowRegistry::GetInstance().ActivateWindow(window);
}
