#pragma once

#include "client/logon/LoginButton.h"
#include "client/logon/LoginPanel.h"

class CUiCheckButton;
class CUiControl;

// Window 110: names the character chosen on the selection panel (label 200) and lets the user accept its
// deletion (code 13, the countdown) only while the check box 201 is ticked; back returns to the selection.
class DeleteConfirmPanel : public LoginPanel {
  public:
    static constexpr std::int32_t kId = 110;

    explicit DeleteConfirmPanel(LogonScene& scene) : LoginPanel(kId, scene) {}

    void Create() override;
    void OnAttached() override;

    void DrawButtons() override;
    void DrawSpriteSheet() override { DrawOwnSheet(); }
    bool Update() override;
    bool Take() override;
    void SlideInForward() override;
    void SlideInBack() override;

    // The selected character is in the account's list and the box is ticked.
    bool CanDelete() const;

    LoginButton& Back() { return back_; }
    LoginButton& Accept() { return accept_; }
    LoginButton& AcceptTwin() { return acceptTwin_; }
    CUiControl* NameLabel() const { return name_; }
    CUiCheckButton* Confirmation() const { return check_; }

  private:
    void ShowSelectedName();

    LoginButton back_, accept_, acceptTwin_;
    CUiControl* name_ = nullptr;
    CUiCheckButton* check_ = nullptr;
};
