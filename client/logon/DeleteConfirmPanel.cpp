/*
 * Asks for a second consent before a character is deleted. Accept and its twin share the bottom
 * right corner, and Update swaps them as CanDelete changes, the twin standing in while deletion is
 * not allowed. A press stores a request code and a direction in the scene; Take later acts on the
 * code, opens the selection or error panel if it names one, and resets the check box.
 */
#include "client/logon/DeleteConfirmPanel.h"

#include "client/logon/CharacterSelectPanel.h"
#include "client/logon/ErrorPanel.h"
#include "client/logon/LogonPanels.h"
#include "client/logon/LogonScene.h"
#include "client/session/ClientSession.h"
#include "client/ui/files/UiLayoutRegistry.h"
#include "client/ui/widgets/UiCheckButton.h"

namespace {

constexpr char16_t kSheetFile[] = u"./resource/DATA/DAT_0003/SPRITE_CONFIRMDELETE.SBD";
constexpr std::uint32_t kNameLabel = 200;
constexpr std::uint32_t kCheckBox = 201;

// Looked up afresh on each call, so no entry pointer is kept while the list changes. The id is
// signed and can be -1, as the countdown panel sets it, which the cast turns into 4294967295.
const KQ_LoginPlayerInfo* SelectedEntry(const LogonScene& scene) {
    return GetClientSession()->FindPlayerEntry(static_cast<std::uint32_t>(scene.selectedPlayerId));
}

}  // namespace

void DeleteConfirmPanel::Create() { CUiLayoutRegistry::GetInstance().BuildWindow(*this, kId); }

void DeleteConfirmPanel::OnAttached() {
    back_.SetUp(LogonButtonName::Back);
    accept_.SetUp(LogonButtonName::Accept);
    acceptTwin_.SetUp(LogonButtonName::Accept, true);
    name_ = Bind<CUiControl>(kNameLabel);
    check_ = Bind<CUiCheckButton>(kCheckBox);
    PlaceOffRight();
    LoadSpriteSheet(kSheetFile);
}

bool DeleteConfirmPanel::CanDelete() const {
    return SelectedEntry(Scene()) != nullptr && check_ && check_->GetCheck();
}

void DeleteConfirmPanel::DrawButtons() {
    back_.UpdateBottomLeft();
    accept_.UpdateBottomRight();
    acceptTwin_.UpdateBottomRight();
}

bool DeleteConfirmPanel::Update() {
    LoginPanel::Update();
    // Handled before CanDelete is read, so the swap below cannot hide a button that has just been
    // pressed.
    if (accept_.IsPressed()) {
        back_.SetState(LoginButton::FrameOut);
        Scene().SetRequest(logon_code::kDeletionCountdown);
        Scene().SetDirection(1);
        return true;
    }
    // Read once for two uses: the swap while the panel stays, and the choice of which button of
    // the pair frames out when back is pressed.
    const bool allowed = CanDelete();
    if (!back_.IsPressed()) {
        // Testing the present state makes the swap happen once per change. After a tick accept
        // leaves Hidden, so on the next frame neither branch runs and no button state is set
        // again.
        if (allowed && accept_.GetState() == LoginButton::Hidden) {
            accept_.SetState(LoginButton::Default);
            acceptTwin_.SetState(LoginButton::Hidden);
        } else if (!allowed && accept_.GetState() != LoginButton::Hidden) {
            accept_.SetState(LoginButton::Hidden);
            acceptTwin_.SetState(LoginButton::Default);
        }
        return false;
    }
    (allowed ? accept_ : acceptTwin_).SetState(LoginButton::FrameOut);
    Scene().SetRequest(logon_code::kSelection);
    Scene().SetDirection(0);
    return true;
}

bool DeleteConfirmPanel::Take() {
    switch (Scene().GetRequest()) {
        case logon_code::kSelection:
            if (auto* selection = FindLogonPanel<CharacterSelectPanel>(CharacterSelectPanel::kId))
                selection->OpenBack();
            Scene().TakeRequest();
            break;
        case logon_code::kError:
            if (auto* error = FindLogonPanel<ErrorPanel>(ErrorPanel::kId)) error->OpenForward();
            // The error's code is taken first and the selection code stored after it, because
            // ErrorPanel::TakeStep uses that code to decide where its own back leads.
            Scene().TakeRequest();
            Scene().SetRequest(logon_code::kSelection);
            break;
        case logon_code::kDeletionCountdown:
            // "Animation TCB" starts the countdown once its code is current.
            Scene().TakeRequest();
            break;
        default:
            return false;
    }
    // Reached on each handled exit, so the tick given for one character does not carry over to the
    // next.
    if (check_) check_->SetCheck(false, false);
    ClearBusy();
    return true;
}

void DeleteConfirmPanel::ShowSelectedName() {
    if (!name_) return;
    const KQ_LoginPlayerInfo* entry = SelectedEntry(Scene());
    name_->SetText(entry ? std::u16string_view(entry->_player.name) : std::u16string_view());
}

void DeleteConfirmPanel::SlideInForward() {
    ShowSelectedName();
    back_.SetState(LoginButton::FrameIn);
    accept_.SetState(LoginButton::Hidden);
    // The twin comes in first because the box starts unticked; Update brings accept once the box
    // is ticked.
    acceptTwin_.SetState(LoginButton::FrameIn);
    LoginPanel::SlideInForward();
}

void DeleteConfirmPanel::SlideInBack() {
    ShowSelectedName();
    back_.SetState(LoginButton::FrameIn);
    // Accept comes in here whatever the box says; if CanDelete is false, the next Update without a
    // press puts the twin in its place.
    accept_.SetState(LoginButton::FrameIn);
    acceptTwin_.SetState(LoginButton::Hidden);
    LoginPanel::SlideInBack();
}
