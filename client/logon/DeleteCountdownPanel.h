#pragma once

#include <array>

#include "client/logon/LoginButton.h"
#include "client/logon/LoginPanel.h"
#include "client/ui/animation/BrvPlayer.h"

// Window 5000 (an 800 x 600 window without layout): ten cells start playing one a second once the panel
// has slid in; back cancels within that time, and when eleven whole seconds have passed the deletion of
// the selected character is requested and the panel waits for the Com task's 7 (or 6).
class DeleteCountdownPanel : public LoginPanel {
  public:
    static constexpr std::int32_t kId = 5000;
    static constexpr std::uint32_t kCellSequence = 21313;
    static constexpr std::size_t kCellCount = 10;

    explicit DeleteCountdownPanel(LogonScene& scene) : LoginPanel(kId, scene) {}

    void Create() override;
    void OnAttached() override;

    void DrawAnimations() override;
    void DrawButtons() override { back_.UpdateBottomLeft(); }
    void DrawSpriteSheet() override { DrawOwnSheet(); }
    bool OpeningStep() override;
    bool Update() override;
    bool Take() override;
    void SlideInForward() override;
    void SlideInBack() override;

    // Whole seconds since the slide-in ended.
    std::uint32_t ElapsedSeconds() const;

    LoginButton& Back() { return back_; }
    const CBrvPlayer& Cell(std::size_t i) const { return cells_[i]; }

  private:
    void StartCells();

    LoginButton back_;
    std::array<CBrvPlayer, kCellCount> cells_;
    std::uint32_t startMs_ = 0;
};
