#pragma once

#include <string>

#include "client/gamewindow/GameWindow.h"
#include "client/logon/PanelSheet.h"

// The system message window (window 0): an error that ends the session, in front of every other window,
// over a darkened screen and its frame. It spans the screen's width at its own height, centred, its controls
// kept in the middle. Its accept button leaves the game.
class SystemMessageWindow : public GameWindow {
  public:
    static constexpr std::int32_t kId = 0;

    SystemMessageWindow() : GameWindow(kId) {}

    // The text control (200) and the accept button (201) bound, the darkening and the frame sheets read.
    void OnAttached() override;
    // Both controls are bound: a layout without one shows no message.
    bool IsBound() const { return textControl_ && acceptButton_; }
    // The text on the text control (200), when the window is bound.
    void SetMessage(const std::u16string& message);
    // Button 201 accepts; each frame keeps the window across the screen.
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    // Stretched to the screen's width and centred on its height; the controls move by half the width
    // gained.
    void Refresh() override;
    // The darkening sheet, then the frame sheet, round the screen's middle 800 x 600, under the window's
    // face and controls so that the text and the button stay clear.
    void DrawBody() override;
    // The accept button: the leave-game clean-up and the session leaving (mode 3); a logon scene goes back
    // to its authorisation panel and runs again, to end on its next frame.
    void Leave();

    // The message shown; empty while none could be shown.
    std::u16string text;

  private:
    CUiControl* textControl_ = nullptr;
    CUiControl* acceptButton_ = nullptr;
    PanelSheet darkening_, frame_;
};
