#pragma once

#include <array>
#include <cstdint>

#include "client/gamewindow/GameWindow.h"
#include "qn/math/QnMath.h"

class CUiControl;

// The position window (307), a developer tool that places the own player by hand: every frame it shows
// the player's world position (km) and its turn (three angles, degrees); typed values are applied, the
// player is moved by a step along its own axes and turned by a step about one of them; and the slope of
// the ground under it is shown. It sends no request: the player's next position report carries the move,
// and the server decides what to make of it.
class PositionWindow : public GameWindow {
  public:
    static constexpr std::int32_t kId = 307;
    static constexpr std::array<std::uint32_t, 3> kPositionBoxes = {201, 204, 207},
                                                  kAngleBoxes = {210, 213, 216},
                                                  kPositionLabels = {202, 205, 208},
                                                  kAngleLabels = {211, 214, 217};
    static constexpr std::uint32_t kSlope = 218, kApply = 219, kReload = 220, kTurnStepBox = 222,
                                   kMoveStepBox = 230;

    PositionWindow() : GameWindow(kId) {}

    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    // The read-outs, the boxes with the current values and the steps, and the slope.
    void Refresh() override;
    bool IsReady() const;

    float moveStep = 0.0f;
    float turnStep = 0.0f;

  private:
    void UpdateReadouts();
    void Apply();
    // The step (km) along the player's own axes.
    void MoveBy(const tagQN_3DVECTOR& step);
    // The turn (degrees) about one of the player's own axes.
    void TurnBy(const tagQN_3DVECTOR& degrees);
    void ShowSlope();

    std::array<CUiControl*, 3> positionBoxes_{};
    std::array<CUiControl*, 3> angleBoxes_{};
    std::array<CUiControl*, 3> positionLabels_{};
    std::array<CUiControl*, 3> angleLabels_{};
    CUiControl* moveStepBox_ = nullptr;
    CUiControl* turnStepBox_ = nullptr;
    CUiControl* slope_ = nullptr;
    tagQN_3DVECTOR position_{};
    tagQN_3DVECTOR angles_{};
};
