/*
 * Runs a window with two text boxes and two buttons, whose outcome reaches the rest of the logon
 * as a request number and a direction stored in the scene. A press seen in Update posts both and
 * ends the active phase; after the slide-out, Take consumes the request and hides the window. The
 * boxes are bound in OnAttached, so texts set before that are dropped.
 */
#include "client/logon/GuidelinePanel.h"

#include "client/logon/LogonScene.h"
#include "client/ui/files/UiLayoutRegistry.h"
#include "client/ui/widgets/UiEditBox.h"

namespace {

constexpr char16_t kSheetFile[] = u"./resource/DATA/DAT_0003/SPRITE_GUIDELINE.SBD";
constexpr std::uint32_t kGuidelineBox = 200;
constexpr std::uint32_t kInformationBox = 201;
constexpr std::int32_t kQuit = 1;
constexpr std::int32_t kAuthorisation = 5;

}  // namespace

void SetPanelText(CUiEditBox* box, const tagQN_STRING& text) {
    if (!box) return;
    box->Clear();
    box->SetText(text.str());
    box->SetCaretPos(0);
}

void GuidelinePanel::Create() { CUiLayoutRegistry::GetInstance().BuildWindow(*this, kId); }

void GuidelinePanel::OnAttached() {
    LoadSpriteSheet(kSheetFile);
    accept_.SetUp(LogonButtonName::Accept);
    deny_.SetUp(LogonButtonName::Deny);
    guideline_ = Bind<CUiEditBox>(kGuidelineBox);
    information_ = Bind<CUiEditBox>(kInformationBox);
    if (guideline_) guideline_->Clear();
    if (information_) information_->Clear();
    PlaceOffRight();
}

void GuidelinePanel::SetTexts(const tagQN_STRING& guideline, const tagQN_STRING& information) {
    SetPanelText(guideline_, guideline);
    SetPanelText(information_, information);
}

void GuidelinePanel::DrawButtons() {
    accept_.UpdateBottomRight();
    deny_.UpdateBottomLeft();
}

bool GuidelinePanel::Update() {
    LoginPanel::Update();
    // The pressed flag is raised by the button's own update inside DrawButtons, so this reads the
    // result of the latest draw. Accept is tested first and wins if both flags are up.
    if (accept_.IsPressed()) {
        accept_.SetState(LoginButton::Click);
        deny_.SetState(LoginButton::FrameOut);
        Scene().SetRequest(kAuthorisation);
        Scene().SetDirection(1);
        return true;
    }
    if (deny_.IsPressed()) {
        deny_.SetState(LoginButton::Click);
        accept_.SetState(LoginButton::FrameOut);
        Scene().SetRequest(kQuit);
        Scene().SetDirection(0);
        return true;
    }
    return false;
}

bool GuidelinePanel::Take() {
    const std::int32_t pending = Scene().GetRequest();
    // A request for some other panel stays posted; returning false makes the caller ask again on
    // its next run.
    if (pending != kAuthorisation && pending != kQuit) return false;
    Scene().TakeRequest();
    if (pending == kAuthorisation) Scene().SetDirection(1);
    ClearBusy();
    Hide();
    return true;
}

void GuidelinePanel::SlideInForward() {
    accept_.SetState(LoginButton::FrameIn);
    deny_.SetState(LoginButton::FrameIn);
    LoginPanel::SlideInForward();
}
