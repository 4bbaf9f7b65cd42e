/*
 * Runs a cancellable countdown and then asks for the selected character's deletion. OpeningStep
 * stamps the start time, and both the drawing of the cells and the deadline in Update are worked
 * out from it, so no separate counter is kept. Update posts a request code and Take waits until
 * that code becomes selection or error before it opens the next panel.
 */
#include "client/logon/DeleteCountdownPanel.h"

#include "client/logon/CharacterSelectPanel.h"
#include "client/logon/ErrorPanel.h"
#include "client/logon/LogonPanels.h"
#include "client/logon/LogonScene.h"
#include "client/logon/PanelSlide.h"
#include "client/session/ComTask.h"
#include "client/session/RequestTcbs.h"
#include "client/ui/animation/BrvLibrary.h"
#include "client/ui/widgets/UiFactories.h"

namespace {

constexpr char16_t kSheetFile[] = u"./resource/DATA/DAT_0003/SPRITE_DELETING.SBD";
constexpr std::int16_t kWidth = 800;
constexpr std::int16_t kHeight = 600;
// Compared with <=, so the request goes out at 11 whole seconds: 10,999 ms still counts as 10 and
// waits, 11,000 ms does not.
constexpr std::uint32_t kLastWaitedSecond = 10;
constexpr std::int32_t kCellX = 288;
constexpr std::int32_t kCellStep = 24;
constexpr std::int32_t kCellY = 332;
constexpr std::int32_t kPlayOnce = 2;
constexpr std::int32_t kHoldStart = 4;

}  // namespace

void DeleteCountdownPanel::Create() { UiCreateWindow(*this, 0, kId, 0, u"", 0, 0, kWidth, kHeight); }

void DeleteCountdownPanel::OnAttached() {
    back_.SetUp(LogonButtonName::Back);
    PlaceOffRight();
    const CBrvLibrary& library = CBrvLibrary::GetInstance();
    // The sources stay the same for the panel's life; StartCells and Take change only the
    // sequence.
    for (CBrvPlayer& cell : cells_) cell.SetSources(library.patternSet, library.soundList);
    LoadSpriteSheet(kSheetFile);
}

std::uint32_t DeleteCountdownPanel::ElapsedSeconds() const { return (LogonClockMs() - startMs_) / 1000; }

void DeleteCountdownPanel::DrawAnimations() {
    const std::uint32_t elapsed = ElapsedSeconds();
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        // The offset uses i + 1, so the first cell stands at X() + 312 and the tenth at X() + 528.
        const tagQN_FX2DVECTOR at{
            static_cast<std::int16_t>(X() + kCellX + kCellStep * static_cast<std::int32_t>(i + 1)),
            static_cast<std::int16_t>(Y() + kCellY)};
        // Cell i changes mode when elapsed reaches i + 1: at 3 seconds cells 0 to 2 play and the
        // rest hold. All ten play from second 10, which leaves the last one a second before the
        // deadline.
        cells_[i].Draw(at, i < elapsed ? kPlayOnce : kHoldStart, nullptr);
    }
}

bool DeleteCountdownPanel::OpeningStep() {
    const bool ended = LoginPanel::OpeningStep();
    // Stamped when the slide ends, so the time spent sliding in does not shorten the user's chance
    // to cancel.
    if (ended) startMs_ = LogonClockMs();
    return ended;
}

bool DeleteCountdownPanel::Update() {
    LoginPanel::Update();
    // Tested before the deadline, so a press in the same frame as the eleventh second still
    // cancels.
    if (back_.IsPressed()) {
        Scene().SetRequest(logon_code::kSelection);
        Scene().SetDirection(0);
        return true;
    }
    if (ElapsedSeconds() <= kLastWaitedSecond) return false;
    // Stores the panel's own code, which Take does not handle, so the panel stays until another
    // code replaces it.
    Scene().SetRequest(logon_code::kDeletionCountdown);
    CreateRequestDeletePlayer(static_cast<std::uint32_t>(Scene().selectedPlayerId));
    SetComStateWaitDeletePlayer();
    Scene().SetDirection(1);
    return true;
}

bool DeleteCountdownPanel::Take() {
    switch (Scene().GetRequest()) {
        case logon_code::kSelection:
            // Cleared for a cancel and a finished deletion alike. The direction tells them apart:
            // 0 from back reopens the selection backwards, 1 from the deadline forwards.
            Scene().selectedPlayerId = -1;
            if (auto* selection = FindLogonPanel<CharacterSelectPanel>(CharacterSelectPanel::kId)) {
                if (Scene().GetDirection())
                    selection->OpenForward();
                else
                    selection->OpenBack();
            }
            break;
        case logon_code::kError:
            if (auto* error = FindLogonPanel<ErrorPanel>(ErrorPanel::kId)) error->OpenForward();
            break;
        default:
            // The request's own 13 included: the Com task's answer is awaited.
            return false;
    }
    Scene().TakeRequest();
    // An error panel, too, returns to the selection.
    Scene().SetRequest(logon_code::kSelection);
    ClearBusy();
    // Drops the sequence so the cells are idle while the panel is away; StartCells sets it again
    // on either slide-in.
    for (CBrvPlayer& cell : cells_) cell.SetSequence(nullptr, 0);
    return true;
}

void DeleteCountdownPanel::StartCells() {
    back_.SetState(LoginButton::FrameIn);
    const CBrvAnimationSet* sequence = CBrvLibrary::GetInstance().Find(kCellSequence);
    for (CBrvPlayer& cell : cells_) cell.SetSequence(sequence, 0);
}

void DeleteCountdownPanel::SlideInForward() {
    StartCells();
    LoginPanel::SlideInForward();
}

void DeleteCountdownPanel::SlideInBack() {
    StartCells();
    LoginPanel::SlideInBack();
}
