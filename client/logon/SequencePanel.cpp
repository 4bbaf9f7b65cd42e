/*
 * Slides a panel in and out and hands over to the next one. Open and Close set up the slide,
 * switch the input off and move the phase; Update then does the step of the phase it finds, and
 * the subclass fills in the rest through OnOpen, ActiveStep, TakeStep and OnTaken. The input comes
 * back when an opening slide ends, not when a closing one does.
 */
#include "client/logon/SequencePanel.h"

#include "client/logon/LogonScene.h"
#include "client/logon/PanelSlide.h"
#include "client/ui/UiManager.h"

SequencePanel::SequencePanel(std::int32_t id, LogonScene& scene) : GameWindow(id), scene_(scene) {}

void SequencePanel::OpenForward() { Open(true); }
void SequencePanel::OpenBack() { Open(false); }
void SequencePanel::CloseForward() { Close(true); }
void SequencePanel::CloseBack() { Close(false); }

void SequencePanel::Open(bool forward) {
    SetUpPanelSlide(slide_, forward ? PanelSlide::InForward : PanelSlide::InBack);
    OnOpen(forward);
    x_ = forward ? LogonScreenWidth() : kPanelOffLeft;
    y_ = PanelOpenY();
    SetPosition(x_, y_);
    // The phase moves on from Idle alone, so a panel already under way keeps its phase.
    if (phase_ == Idle) phase_ = Opening;
    CUiManager::GetInstance().DisableInput();
    Refresh();
}

void SequencePanel::Close(bool forward) {
    SetUpPanelSlide(slide_, forward ? PanelSlide::OutForward : PanelSlide::OutBack);
    if (phase_ == Active) phase_ = Closing;
    CUiManager::GetInstance().DisableInput();
}

void SequencePanel::Update() {
    float value = 0.0f;
    std::int32_t ended = 0;
    switch (phase_) {
        case Opening:
            // Shown from the first step at which the scene's activeFlag is set.
            if (!IsShown() && scene_.activeFlag) ShowEx(true, false, true);
            slide_.Evaluate(LogonClockMs(), value, &ended);
            // At either edge the slide has not begun yet: the place stays.
            if (value != kPanelOffLeft && value != LogonScreenWidth()) x_ = static_cast<std::int16_t>(value);
            y_ = PanelOpenY();
            SetPosition(x_, y_);
            if (ended) {
                phase_ = Active;
                CUiManager::GetInstance().EnableInput();
            }
            break;
        case Active:
            x_ = PanelOpenX();
            y_ = PanelOpenY();
            ActiveStep();
            break;
        case Closing:
            slide_.Evaluate(LogonClockMs(), value, &ended);
            if (value != PanelOpenX()) x_ = static_cast<std::int16_t>(value);
            y_ = PanelOpenY();
            SetPosition(x_, y_);
            if (ended) {
                ShowEx(false, false, true);
                phase_ = Taking;
            }
            break;
        case Taking:
            if (TakeStep(scene_.GetRequest())) {
                // Idle is set and the code taken before OnTaken runs, so a request OnTaken posts
                // is left pending for the scene.
                phase_ = Idle;
                OnTaken(scene_.TakeRequest());
            }
            break;
        default:
            break;
    }
}
