#pragma once

#include <cstdint>

#include "client/ui/animation/BrvPlayer.h"

class CBrvAnimationSet;

// The logon's buttons by the name part of their sequence files (logon/button_NAME_STATE.asq).
enum class LogonButtonName : std::int32_t {
    Accept = 0,
    Back = 1,
    Create = 3,
    Delete = 4,
    Finish = 5,
    History = 6,
    Login = 7,
    News = 8,
    Next = 9,
    OK,
    Quit,
    Start,
    Deny,
};

// The states of a sequence file, in the order of their library ids.
enum class LogonButtonSequence : std::int32_t {
    Default = 0,
    Click,
    Over,
    FrameOut,
    FrameIn,
    InactiveDefault,
    InactiveFrameOut,
    InactiveFrameIn,
};

// The id the animation library keeps a button's sequence under.
std::uint32_t LogonButtonSequenceId(LogonButtonName name, LogonButtonSequence sequence);

// An animated button of the logon panels: one sequence a state, drawn centred on its place. A press counts
// as soon as the left mouse button goes down over it, in its default or over state only; the click then
// plays on wherever the cursor goes.
class LoginButton : public CBrvPlayer {
  public:
    enum State : std::int32_t { Hidden = 0, Click, Default, Over, FrameIn, FrameOut };

    struct Sequences {
        const CBrvAnimationSet* click = nullptr;
        const CBrvAnimationSet* normal = nullptr;
        const CBrvAnimationSet* over = nullptr;
        const CBrvAnimationSet* frameOut = nullptr;
        const CBrvAnimationSet* frameIn = nullptr;
    };

    static constexpr std::int16_t kSize = 72;

    // The button's own sequences from the library; the inactive twin shows the inactive default for its
    // click, default and over states.
    static Sequences FromLibrary(LogonButtonName name);
    static Sequences InactiveFromLibrary(LogonButtonName name);

    // State 2 afterwards.
    void SetSequences(std::int16_t width, std::int16_t height, const Sequences& sequences);
    // A logon button of the library's sequences, 72 x 72, hidden.
    void SetUp(LogonButtonName name, bool inactive = false);
    // The state's sequence from its start; state 0 draws none.
    void SetState(std::int32_t state);
    std::int32_t GetState() const { return state_; }

    // Hit test, state change and draw at the place; true when a click or frame-out has just ended.
    bool Update(std::int16_t x, std::int16_t y);
    bool UpdateBottomLeft();
    bool UpdateBottomRight();
    // Rows 1 and 2 of the columns; any other row is at y 0.
    bool UpdateLeftColumn(std::int32_t row);
    bool UpdateRightColumn(std::int32_t row);

    bool IsPressed() const { return pressed_ != 0; }
    bool IsHovered() const { return hover_ != 0; }
    bool IsFinished() const { return finished_ != 0; }
    std::int16_t X() const { return x_; }
    std::int16_t Y() const { return y_; }

  private:
    const CBrvAnimationSet* SequenceOf(std::int32_t state) const;

    std::int16_t x_ = 0, y_ = 0;
    std::int16_t width_ = 0, height_ = 0;
    Sequences sequences_;
    std::int32_t state_ = Hidden;
    std::int32_t finished_ = 0, pressed_ = 0, hover_ = 0;
};
