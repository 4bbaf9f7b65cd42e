/*
 * Shows a timer animation on a panel that is closed by a call to Close, not by the user. Reset
 * parks it past the right edge, loads its pictures and disables input. A close during the slide in
 * is only noted, and ActiveStep carries it out.
 */
#include "client/logon/ConnectingPanel.h"

#include "client/gamewindow/WindowLayout.h"
#include "client/logon/LogonPanels.h"
#include "client/logon/PanelSlide.h"
#include "client/ui/UiManager.h"
#include "client/ui/animation/BrvLibrary.h"

namespace {

constexpr char16_t kSheetFile[] = u"./resource/DATA/DAT_0003/SPRITE_CONNECTING.SBD";
constexpr std::uint32_t kText = 200;
constexpr std::int16_t kTimerX = 207;
constexpr std::int16_t kTimerY = 307;
constexpr std::int32_t kLoop = 0;

}  // namespace

void ConnectingPanel::FocusText() { CUiManager::GetInstance().SetFocus(text_); }

void ConnectingPanel::Create() {
    BuildWindowLayout(*this, kId);
    OnAttached();
    SetPosition(kPanelOffLeft, PanelOpenY());
    // Needs the text_ that OnAttached has bound.
    FocusText();
}

void ConnectingPanel::OnAttached() { text_ = Bind<CUiControl>(kText); }

void ConnectingPanel::Reset() {
    const CBrvLibrary& library = CBrvLibrary::GetInstance();
    timer_.SetSources(library.patternSet, library.soundList);
    timer_.SetSequence(library.Find(kTimerAnimation), 0);
    SetPosition(LogonScreenWidth(), PanelOpenY());
    sheet_.Load(kSheetFile);
    CUiManager::GetInstance().DisableInput();
    FocusText();
    if (text_) text_->SetText(u"");
}

void ConnectingPanel::Refresh() {
    // Drops a close noted earlier, which would otherwise end the next showing at once.
    closeWhenOpen_ = false;
    FocusText();
}

void ConnectingPanel::Close() {
    if (GetPhase() == Opening)
        closeWhenOpen_ = true;
    else
        CloseForward();
}

void ConnectingPanel::ActiveStep() {
    if (!closeWhenOpen_) return;
    // Cleared first, so one noted close leads to one CloseForward.
    closeWhenOpen_ = false;
    CloseForward();
}

bool ConnectingPanel::TakeStep(std::int32_t pending) {
    return pending != 0 && pending != logon_code::kConnecting;
}

void ConnectingPanel::DrawAnimations() {
    timer_.Draw({std::int16_t(X() + kTimerX), std::int16_t(Y() + kTimerY)}, kLoop, nullptr);
}
