#pragma once

#include "client/logon/PanelSheet.h"
#include "client/logon/SequencePanel.h"
#include "client/ui/animation/BrvPlayer.h"

// Window 112: a timer animation while the Com task connects and logs in to the game server; it slides out
// when the game takes over (code 17).
class ConnectingPanel : public SequencePanel {
  public:
    static constexpr std::int32_t kId = 112;
    static constexpr std::uint32_t kTimerAnimation = 21315;

    explicit ConnectingPanel(LogonScene& scene) : SequencePanel(kId, scene) {}

    void Create() override;
    void OnAttached() override;
    void Reset() override;
    void Refresh() override;
    // The game-server login has completed: the panel slides out, once it has slid in when it is still
    // on its way (a close while opening would otherwise be lost and the game's UI would wait for ever).
    void Close();

    void DrawAnimations() override;
    void DrawSpriteSheet() override { sheet_.Draw(X(), Y()); }

  protected:
    void ActiveStep() override;
    // Waits while 16 is pending; any other code is taken.
    bool TakeStep(std::int32_t pending) override;

  private:
    void FocusText();

    CUiControl* text_ = nullptr;
    CBrvPlayer timer_;
    PanelSheet sheet_;
    bool closeWhenOpen_ = false;
};
