/*
 * Carries a panel through its visit as a chain of task routines: start, slide in, opening, active,
 * slide out, closing, take. One TCB in the logon task holds the panel as its work area, and each
 * routine calls the panel's virtual steps and names its successor when a step reports its end.
 * While the panel is visible, each run also queues one-shot draw TCBs in the render task. The
 * scene's direction picks the side of each slide, and Stop ends the chain from any point.
 */
#include "client/logon/LoginPanel.h"

#include "client/core/GameState.h"
#include "client/logon/LoginDrawOrders.h"
#include "client/logon/LogonScene.h"
#include "client/logon/PanelSlide.h"
#include "client/ui/UiManager.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::uint32_t kLoginMainOrder = 3;
using login_draw_order::kAseq;
using login_draw_order::kButton;
using login_draw_order::kSprite;

LoginPanel& CurrentPanel() { return *static_cast<LoginPanel*>(QnCurrentTcb()->pWork); }
// Replaces the routine for the following run; the current one still finishes its remaining lines.
void Then(QnTcbRoutine next) { QnCurrentTcb()->routine = next; }

void LoginMainTakeTcb() {
    // Until Take returns true this routine stays installed and asks again, so a panel can wait for
    // a request it accepts.
    if (CurrentPanel().Take()) CurrentPanel().Stop();
}

void LoginMainClosingTcb() {
    LoginPanel& panel = CurrentPanel();
    if (panel.ClosingStep()) {
        // Once the slide has ended the window is hidden and nothing more is drawn; the TCB lives
        // on just to wait for Take.
        panel.ShowEx(false, false, true);
        Then(LoginMainTakeTcb);
    } else {
        panel.CreateDrawTcbs();
    }
}

void LoginMainSlideOutTcb() {
    LoginPanel& panel = CurrentPanel();
    // Read after the active phase, so the direction that the panel's Update set along with its
    // request already applies here.
    if (panel.Scene().GetDirection())
        panel.SlideOutForward();
    else
        panel.SlideOutBack();
    panel.CreateDrawTcbs();
    Then(LoginMainClosingTcb);
}

void LoginMainActiveTcb() {
    LoginPanel& panel = CurrentPanel();
    if (panel.Update()) Then(LoginMainSlideOutTcb);
    // Drawn even on the run that ends the active phase, which avoids a blank frame before the
    // slide-out.
    panel.CreateDrawTcbs();
}

void LoginMainOpeningTcb() {
    LoginPanel& panel = CurrentPanel();
    // The window is shown only now, when the slide has been set up.
    if (!panel.IsShown()) panel.ShowEx(true, false, true);
    if (panel.OpeningStep()) Then(LoginMainActiveTcb);
    panel.CreateDrawTcbs();
}

void LoginMainSlideInTcb() {
    LoginPanel& panel = CurrentPanel();
    if (panel.Scene().GetDirection())
        panel.SlideInForward();
    else
        panel.SlideInBack();
    Then(LoginMainOpeningTcb);
}

void LoginMainStartTcb() {
    CurrentPanel().OnStart();
    Then(LoginMainSlideInTcb);
}

// The work area is the panel: a panel deletes its own draw TCBs when it goes, so this one is alive.
template <void (LoginPanel::*Draw)()>
void DrawOnce() {
    (static_cast<LoginPanel*>(QnCurrentTcb()->pWork)->*Draw)();
    // One draw per TCB: the routines above queue a new set on each run, so a TCB that stayed would
    // draw the panel again and pile up.
    QnDeleteCurrentTcb();
}

}  // namespace

LoginPanel::LoginPanel(std::int32_t id, LogonScene& scene) : GameWindow(id), scene_(scene) {}

LoginPanel::~LoginPanel() {
    // Both tasks hold raw pointers to the panel. The logon TCB goes first, so that no further draw
    // TCBs get queued, then those still waiting in the render task are removed.
    Stop();
    tagQN_TASK* render = GetGameState()->tasks[GameState::SlotRend2D];
    if (!render) return;
    for (tagQN_TCB* tcb : render->Tcbs())
        if (static_cast<void*>(tcb->pWork) == this) render->DeleteTcb(tcb);
}

bool LoginPanel::SceneActive() const { return scene_.activeFlag != 0; }

void LoginPanel::Start(std::int32_t forward) {
    scene_.SetDirection(forward);
    busy_ = 1;
    tagQN_TASK* logon = GetGameState()->tasks[GameState::SlotLogon];
    // Without a logon task no TCB exists, yet the panel counts as busy until Stop, Take or
    // ClearBusy resets it.
    tcb_ = logon ? logon->CreateTcbEx(u"LoginMain TCB", LoginMainStartTcb, this, kLoginMainOrder, 0, nullptr,
                                      nullptr)
                 : nullptr;
}

void LoginPanel::Stop() {
    if (tcb_) {
        if (tagQN_TASK* logon = GetGameState()->tasks[GameState::SlotLogon]) logon->DeleteTcb(tcb_);
    }
    // Clearing the pointer makes a second Stop harmless, as happens when a step stops the panel
    // and the take routine stops it again.
    tcb_ = nullptr;
    busy_ = 0;
}

void LoginPanel::CreateDrawTcbs() {
    tagQN_TASK* render = GetGameState()->tasks[GameState::SlotRend2D];
    if (!render) return;
    // The order value sets the layering, not the sequence of these calls: the sheet is created
    // last but has the lowest order.
    render->CreateTcbEx(u"DrawLoginAseqTcb", DrawOnce<&LoginPanel::DrawAnimations>, this, kAseq, 0, nullptr,
                        nullptr);
    render->CreateTcbEx(u"DrawLoginButtonTcb", DrawOnce<&LoginPanel::DrawButtons>, this, kButton, 0, nullptr,
                        nullptr);
    render->CreateTcbEx(u"DrawLoginSpriteTcb", DrawOnce<&LoginPanel::DrawSpriteSheet>, this, kSprite, 0,
                        nullptr, nullptr);
}

bool LoginPanel::OpeningStep() {
    if (!SceneActive()) Stop();
    float value = 0.0f;
    std::int32_t ended = 0;
    slide_.Evaluate(LogonClockMs(), value, &ended);
    // Exactly the right edge is the value before the slide has begun: the place stays.
    if (value != LogonScreenWidth()) x_ = static_cast<std::int16_t>(value);
    y_ = PanelOpenY();
    MoveWindow();
    CUiManager::GetInstance().EnableInput();
    return ended != 0;
}

bool LoginPanel::Update() {
    if (!SceneActive()) Stop();
    // The open place is set afresh on each run, so the panel follows a change in the computed
    // position.
    x_ = PanelOpenX();
    y_ = PanelOpenY();
    MoveWindow();
    // The base class never ends the active phase by itself; a derived Update returns true to start
    // the slide-out.
    return false;
}

bool LoginPanel::ClosingStep() {
    if (!SceneActive()) Stop();
    float value = 0.0f;
    std::int32_t ended = 0;
    slide_.Evaluate(LogonClockMs(), value, &ended);
    // A value equal to the open place leaves x alone, which SlideOutForward or SlideOutBack has
    // already put there.
    if (value != PanelOpenX()) x_ = static_cast<std::int16_t>(value);
    y_ = PanelOpenY();
    MoveWindow();
    // The slide-out's set-up held input back for one frame only: the user reaches the UI again.
    CUiManager::GetInstance().EnableInput();
    return ended != 0;
}

bool LoginPanel::Take() {
    if (!SceneActive()) Stop();
    // The base accepts whatever request is pending and leaves it posted; panels that wait for
    // particular numbers override this.
    busy_ = 0;
    return true;
}

void LoginPanel::SlideInForward() { SetUpPanelSlide(slide_, PanelSlide::InForward); }
void LoginPanel::SlideInBack() { SetUpPanelSlide(slide_, PanelSlide::InBack); }

void LoginPanel::SlideOutForward() {
    SetUpPanelSlide(slide_, PanelSlide::OutForward);
    x_ = PanelOpenX();
    y_ = PanelOpenY();
}

void LoginPanel::SlideOutBack() {
    SetUpPanelSlide(slide_, PanelSlide::OutBack);
    x_ = PanelOpenX();
    y_ = PanelOpenY();
}

void LoginPanel::PlaceOffRight() {
    // With its left edge at the screen's width, the whole window lies outside the view until a
    // slide brings it in.
    x_ = LogonScreenWidth();
    y_ = PanelOpenY();
    MoveWindow();
}

void LoginPanel::LoadSpriteSheet(const char16_t* file) { sheet_.Load(file); }

void LoginPanel::DrawOwnSheet() {
    std::int16_t x = 0, y = 0;
    // The sheet is drawn at the window's own position, so it moves along with the controls during
    // a slide.
    GetPosition(x, y);
    sheet_.Draw(x, y);
}
