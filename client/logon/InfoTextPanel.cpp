/*
 * Drives a text window with one button, shared by two subclasses that differ in id, sheet and
 * layout builder. Pressing the button posts request 5 with direction 0, the slide-out keeps
 * posting it, and Take accepts that number alone before hiding the window.
 */
#include "client/logon/InfoTextPanel.h"

#include "client/gamewindow/WindowLayout.h"
#include "client/logon/GuidelinePanel.h"
#include "client/logon/LogonScene.h"
#include "client/ui/files/UiLayoutRegistry.h"
#include "client/ui/widgets/UiEditBox.h"

namespace {

constexpr std::uint32_t kTextBox = 200;
constexpr std::int32_t kAuthorisation = 5;

}  // namespace

void InfoTextPanel::OnAttached() {
    // The hook runs twice, from the create operation and on attachment: the sheet is read once.
    LoadSpriteSheet(sheetFile_);
    back_.SetUp(LogonButtonName::Back);
    text_ = Bind<CUiEditBox>(kTextBox);
    PlaceOffRight();
}

void InfoTextPanel::SetText(const tagQN_STRING& text) { SetPanelText(text_, text); }

void InfoTextPanel::DrawButtons() { back_.UpdateBottomLeft(); }

bool InfoTextPanel::Update() {
    LoginPanel::Update();
    if (!back_.IsPressed()) return false;
    BackPressed();
    Scene().SetDirection(0);
    return true;
}

bool InfoTextPanel::ClosingStep() {
    // The base step runs first and its result is kept, so the request is in place by the time the
    // end of the slide is reported and Take starts looking for it.
    const bool ended = LoginPanel::ClosingStep();
    Scene().SetRequest(kAuthorisation);
    return ended;
}

bool InfoTextPanel::Take() {
    if (Scene().GetRequest() != kAuthorisation) return false;
    Scene().TakeRequest();
    Scene().SetDirection(0);
    ClearBusy();
    Hide();
    return true;
}

void InfoTextPanel::SlideInForward() {
    // A text scrolled during an earlier visit opens at its beginning again.
    if (text_) text_->SetCaretPos(0);
    back_.SetState(LoginButton::FrameIn);
    LoginPanel::SlideInForward();
}

void InfoTextPanel::BackPressed() {
    back_.SetState(LoginButton::Click);
    Scene().SetRequest(kAuthorisation);
}

NewsPanel::NewsPanel(LogonScene& scene)
    : InfoTextPanel(kId, scene, u"./resource/DATA/DAT_0003/SPRITE_INFONEWS.SBD") {}

void NewsPanel::Create() {
    BuildWindowLayout(*this, kId);
    // Binds the text box and readies the button at once, after the layout has built the controls
    // that Bind looks up.
    OnAttached();
}

ReleaseHistoryPanel::ReleaseHistoryPanel(LogonScene& scene)
    : InfoTextPanel(kId, scene, u"./resource/DATA/DAT_0003/SPRITE_INFORELEASEHISTORY.SBD") {}

void ReleaseHistoryPanel::Create() {
    CUiLayoutRegistry::GetInstance().BuildWindow(*this, kId);
    OnAttached();
}
