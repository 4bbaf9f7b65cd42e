#pragma once

#include "client/logon/LoginButton.h"
#include "client/logon/LoginPanel.h"

class CUiControl;

// Window 102: the user's place in the game server's queue (label 200) until it reaches 0; back cancels
// the wait and returns to the character selection.
class QueueWaitPanel : public LoginPanel {
  public:
    static constexpr std::int32_t kId = 102;

    explicit QueueWaitPanel(LogonScene& scene) : LoginPanel(kId, scene) {}

    void Create() override;
    void OnAttached() override;

    void DrawButtons() override { back_.UpdateBottomLeft(); }
    void DrawSpriteSheet() override { DrawOwnSheet(); }
    bool Update() override;
    bool Take() override;
    void SlideInForward() override;
    void SlideInBack() override;

    LoginButton& Back() { return back_; }
    CUiControl* PositionLabel() const { return position_; }

  private:
    void FrameInButtons();

    LoginButton back_;
    // Set up and switched with back, never drawn.
    LoginButton backTwin_;
    CUiControl* position_ = nullptr;
};
