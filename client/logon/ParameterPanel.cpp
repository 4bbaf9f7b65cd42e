/*
 * Lets the player split a fixed budget over sliders and carries the result into the scene's
 * creation record. The sliders hold the working values: Assignment reads them back whenever they
 * are needed, and Store writes them to the record on leaving. A complete split shows next_, an
 * incomplete one its twin, and only next_ leads onward. A pressed button posts its request code
 * before the panel closes, and TakeStep then opens the panel for that code.
 */
#include "client/logon/ParameterPanel.h"

#include <string>

#include "client/gamewindow/WindowLayout.h"
#include "client/logon/LogonPanels.h"
#include "client/logon/LogonScene.h"
#include "client/logon/PanelSlide.h"
#include "client/logon/StartPointPanel.h"
#include "client/ui/UiManager.h"
#include "client/ui/widgets/UiScrollBar.h"

namespace {

constexpr char16_t kSheetFile[] = u"./resource/DATA/DAT_0003/SPRITE_ASIGNPARAMETER.SBD";

std::u16string Decimal(std::int32_t value) {
    // Digits and the minus sign are ASCII, so widening char by char gives valid UTF-16.
    const std::string text = std::to_string(value);
    return std::u16string(text.begin(), text.end());
}

}  // namespace

bool ParameterAssignment::IsComplete() const {
    for (std::int32_t value : values)
        if (value > kBudget) return false;
    return Remaining() == 0;
}

void ParameterPanel::Create() {
    BuildWindowLayout(*this, kId);
    // Runs after the layout is built, since it binds the sliders and labels by their ids.
    OnAttached();
    SetPosition(kPanelOffLeft, PanelOpenY());
}

void ParameterPanel::OnAttached() {
    for (std::size_t i = 0; i < kSliders.size(); ++i) {
        sliders_[i] = Bind<CUiScrollBar>(kSliders[i]);
        labels_[i] = Bind<CUiControl>(kLabels[i]);
    }
}

void ParameterPanel::Reset() {
    // Set before RefreshSliders, which copies the record into the sliders and labels.
    Scene().creation.Status.StatusArray = {ParameterAssignment::kBudget, 0, 0};
    RefreshSliders();
    back_.SetUp(LogonButtonName::Back);
    next_.SetUp(LogonButtonName::Next);
    nextTwin_.SetUp(LogonButtonName::Next, true);
    // With its left edge at the screen width, the panel is wholly out of view until it slides in.
    SetPosition(LogonScreenWidth(), PanelOpenY());
    sheet_.Load(kSheetFile);
    CUiManager::GetInstance().DisableInput();
}

void ParameterPanel::Refresh() { RefreshSliders(); }

ParameterAssignment ParameterPanel::Assignment() const {
    ParameterAssignment assignment;
    // A slider that was not bound leaves its entry at the default.
    for (std::size_t i = 0; i < assignment.values.size(); ++i)
        if (const CUiScrollBar* slider = Slider(i)) assignment.values[i] = slider->GetPos();
    return assignment;
}

void ParameterPanel::ShowValue(std::size_t i, std::int32_t value) {
    if (CUiScrollBar* slider = Slider(i)) slider->SetPos(static_cast<std::int16_t>(value), true);
    if (labels_[i]) labels_[i]->SetText(Decimal(value));
}

void ParameterPanel::RefreshSliders() {
    const auto& status = Scene().creation.Status.StatusArray;
    for (std::size_t i = 0; i < std::size(kSliders) && i < status.size(); ++i) ShowValue(i, status[i]);
}

void ParameterPanel::OnSliderMoved(std::size_t i) {
    const CUiScrollBar* slider = Slider(i);
    if (!slider) return;
    std::int32_t value = slider->GetPos();
    // The slider already stands at its new place, so the remainder includes the move. If it went
    // to 90 and that leaves -20, the value becomes 70 and the other sliders keep theirs.
    const std::int32_t remaining = Assignment().Remaining();
    // Past what is left: pulled back by the excess.
    if (remaining < 0) value += remaining;
    ShowValue(i, value);
}

void ParameterPanel::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == CUiScrollBar::kPositionChanged) {
        for (std::size_t i = 0; i < std::size(kSliders); ++i)
            if (senderId == kSliders[i]) OnSliderMoved(i);
    }
    // The base class gets every notification, slider moves included.
    SequencePanel::OnNotify(senderId, code, argument);
}

void ParameterPanel::Store() {
    const ParameterAssignment assignment = Assignment();
    // An incomplete split is dropped, so the record keeps the last one stored.
    if (!assignment.IsComplete()) return;
    KQ_Status status;
    for (std::size_t i = 0; i < assignment.values.size(); ++i)
        status.SetStatusValue(static_cast<std::uint32_t>(i),
                              static_cast<std::uint32_t>(assignment.values[i]));
    Scene().creation.Status = status;
}

void ParameterPanel::OnOpen(bool /*forward*/) {
    back_.SetState(LoginButton::FrameIn);
    const bool complete = Assignment().IsComplete();
    (complete ? next_ : nextTwin_).SetState(LoginButton::FrameIn);
    (complete ? nextTwin_ : next_).SetState(LoginButton::Hidden);
}

void ParameterPanel::ActiveStep() {
    const bool complete = Assignment().IsComplete();
    // Swaps the two only between Hidden and Default. While next_ is still in FrameIn, a split that
    // becomes incomplete has to wait until it reaches Default.
    if (complete && next_.GetState() == LoginButton::Hidden) {
        next_.SetState(LoginButton::Default);
        nextTwin_.SetState(LoginButton::Hidden);
    } else if (!complete && next_.GetState() == LoginButton::Default) {
        next_.SetState(LoginButton::Hidden);
        nextTwin_.SetState(LoginButton::Default);
    }
    // The twin's press is never tested, so an incomplete split cannot move on. The pressed button
    // is left alone and the other visible one gets FrameOut.
    if (next_.IsPressed()) {
        Store();
        back_.SetState(LoginButton::FrameOut);
        Scene().SetRequest(logon_code::kStartPoint);
        CloseForward();
    } else if (back_.IsPressed()) {
        // Going back stores a complete split too, so it is in the record when the player returns.
        Store();
        (next_.GetState() != LoginButton::Hidden ? next_ : nextTwin_).SetState(LoginButton::FrameOut);
        Scene().SetRequest(logon_code::kCreation);
        CloseBack();
    }
}

bool ParameterPanel::TakeStep(std::int32_t pending) {
    switch (pending) {
        case logon_code::kAuthorisation:
            // The authorisation panel is started by LogonAnimationTcb on its own TCB, so there is
            // no sequence panel to open for it.
            return false;
        case logon_code::kStartPoint:
            if (auto* start = FindLogonPanel<StartPointPanel>(StartPointPanel::kId)) start->OpenForward();
            break;
        case logon_code::kCreation:
            if (auto* creation = FindLogonPanel<SequencePanel>(logon_window::kCreation)) creation->OpenBack();
            break;
        default:
            break;
    }
    return true;
}

void ParameterPanel::DrawButtons() {
    // Both next buttons share the bottom right corner; their states decide which one shows.
    back_.UpdateBottomLeft();
    next_.UpdateBottomRight();
    nextTwin_.UpdateBottomRight();
}
