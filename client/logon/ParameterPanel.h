#pragma once

#include <array>
#include <cstdint>

#include "client/logon/LoginButton.h"
#include "client/logon/PanelSheet.h"
#include "client/logon/SequencePanel.h"

class CUiScrollBar;

// The three status parameters of a new character and the points they share.
struct ParameterAssignment {
    static constexpr std::int32_t kBudget = 170;

    std::array<std::int32_t, 3> values{};

    std::int32_t Remaining() const { return kBudget - (values[0] + values[1] + values[2]); }
    // Every point given and none above the budget.
    bool IsComplete() const;
};

// Window 107: the creation's second step (code 9). Sliders 201, 203 and 205 (labels 200, 202 and 204)
// share the budget; a slider moved past what is left is pulled back to it. Next (to the start point, 10)
// shows only while every point is given; both ways out store the values when they are complete.
class ParameterPanel : public SequencePanel {
  public:
    static constexpr std::int32_t kId = 107;

    explicit ParameterPanel(LogonScene& scene) : SequencePanel(kId, scene) {}

    void Create() override;
    void OnAttached() override;
    void Reset() override;
    void Refresh() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;

    void DrawButtons() override;
    void DrawSpriteSheet() override { sheet_.Draw(X(), Y()); }

    // The sliders' positions.
    ParameterAssignment Assignment() const;
    CUiScrollBar* Slider(std::size_t i) const { return i < sliders_.size() ? sliders_[i] : nullptr; }

    LoginButton& Back() { return back_; }
    LoginButton& Next() { return next_; }
    LoginButton& NextTwin() { return nextTwin_; }

  protected:
    void OnOpen(bool forward) override;
    void ActiveStep() override;
    bool TakeStep(std::int32_t pending) override;

  private:
    void RefreshSliders();
    void ShowValue(std::size_t i, std::int32_t value);
    void OnSliderMoved(std::size_t i);
    void Store();

    static constexpr std::array<std::uint32_t, 3> kSliders = {201, 203, 205};
    static constexpr std::array<std::uint32_t, 3> kLabels = {200, 202, 204};

    std::array<CUiScrollBar*, kSliders.size()> sliders_{};
    std::array<CUiControl*, kLabels.size()> labels_{};
    LoginButton back_, next_, nextTwin_;
    PanelSheet sheet_;
};
