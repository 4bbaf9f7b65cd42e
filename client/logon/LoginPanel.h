#pragma once

#include <cstdint>
#include <memory>

#include "client/gamewindow/GameWindow.h"
#include "client/logon/PanelSheet.h"
#include "client/ui/widgets/UiKeyTrack.h"
#include "qn/string/QnString.h"

class LogonScene;
struct tagQN_TCB;

// A logon panel driven by its own "LoginMain TCB": it slides in, lets the user act until its Update posts
// the next request code, slides out and then waits in Take until the pending code is one it knows. The
// steps are virtual so that each panel adds its buttons and its way of leaving.
class LoginPanel : public GameWindow {
  public:
    LoginPanel(std::int32_t id, LogonScene& scene);
    // A panel that goes while its TCB runs takes the TCB with it.
    ~LoginPanel() override;

    virtual void DrawAnimations() {}
    virtual void DrawButtons() {}
    virtual void DrawSpriteSheet() {}
    virtual std::int32_t OnStart() { return 1; }
    // The slide-in evaluated; true once it has ended.
    virtual bool OpeningStep();
    // The panel held open; true once it has posted where to go.
    virtual bool Update();
    // The slide-out evaluated; true once it has ended.
    virtual bool ClosingStep();
    // True once the pending code has been dealt with.
    virtual bool Take();
    virtual void SlideInForward();
    virtual void SlideInBack();
    virtual void SlideOutForward();
    virtual void SlideOutBack();

    // The scene's direction set, the panel busy and its "LoginMain TCB" made in the "Logon" task.
    void Start(std::int32_t forward);
    // The TCB deleted, the panel no longer busy.
    void Stop();
    // The three one-shot draw TCBs of this frame in the 2D render task.
    void CreateDrawTcbs();

    bool IsBusy() const { return busy_ != 0; }
    tagQN_TCB* RecordedTcb() const { return tcb_; }
    std::int16_t X() const { return x_; }
    std::int16_t Y() const { return y_; }
    LogonScene& Scene() const { return scene_; }

  protected:
    // The window to the panel's place.
    void MoveWindow() { SetPosition(x_, y_); }
    // The panel's place before it first slides: beyond the right edge, at the open height.
    void PlaceOffRight();
    // The sheet read into the panel, once.
    void LoadSpriteSheet(const char16_t* file);
    // The loaded sheet at the window's place; nothing without one.
    void DrawOwnSheet();
    void ClearBusy() { busy_ = 0; }
    bool SceneActive() const;

    CUiKeyTrack slide_;
    std::int16_t x_ = 0, y_ = 0;

  private:
    tagQN_TCB* tcb_ = nullptr;
    std::int32_t busy_ = 0;
    LogonScene& scene_;
    PanelSheet sheet_;
};
