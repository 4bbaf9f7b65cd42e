#pragma once

#include <string_view>

#include "client/logon/LoginButton.h"
#include "client/logon/PanelSheet.h"
#include "client/logon/SequencePanel.h"

// Window 111: one message of the logon (control 200) and a back button; it returns to where the panel that
// raised it posted, always leaving to the right.
class ErrorPanel : public SequencePanel {
  public:
    static constexpr std::int32_t kId = 111;

    explicit ErrorPanel(LogonScene& scene) : SequencePanel(kId, scene) {}

    void Create() override;
    void OnAttached() override;
    void Reset() override;
    void Refresh() override;
    // The message as it stands: it is never read as a format.
    void SetText(std::u16string_view text) override;
    void Close() { CloseBack(); }

    void DrawButtons() override { back_.UpdateBottomLeft(); }
    void DrawSpriteSheet() override { sheet_.Draw(X(), Y()); }

    LoginButton& Back() { return back_; }

  protected:
    void OnOpen(bool /*forward*/) override { back_.SetState(LoginButton::FrameIn); }
    void ActiveStep() override;
    bool TakeStep(std::int32_t pending) override;

  private:
    CUiControl* message_ = nullptr;
    LoginButton back_;
    PanelSheet sheet_;
};
