/*
 * Plays one animation sequence per button state and turns cursor and mouse input into state
 * changes. SetUp picks the sequences from the library by computed id and leaves the button hidden
 * until SetState starts it. Each Update then clears the result flags, hit-tests, may switch state
 * and draws, so the flags describe the latest Update and must be read before the next one.
 */
#include "client/logon/LoginButton.h"

#include "client/ui/animation/BrvLibrary.h"
#include "platform/window/AppWindow.h"
#include "qn/QnGlobal.h"
#include "qn/input/QnInput.h"

namespace {

constexpr std::uint32_t kFirstButton = 20481;
constexpr std::uint32_t kButtonStride = 16;
constexpr std::uint32_t kOkButton = 20737;
constexpr std::uint32_t kQuitButton = 20753;
constexpr std::uint32_t kStartButton = 20769;
// The deny button's default stands apart from its other sequences.
constexpr std::uint32_t kDenyDefault = 20777;
constexpr std::uint32_t kDenyClick = 20784;

constexpr std::int16_t kMargin = 80;
constexpr std::int16_t kRowOne = 80;
constexpr std::int16_t kRowTwo = 176;
constexpr std::int32_t kPlayOnce = 2;
constexpr std::uint32_t kLeftButton = 1;

const CBrvAnimationSet* Find(LogonButtonName name, LogonButtonSequence sequence) {
    return CBrvLibrary::GetInstance().Find(LogonButtonSequenceId(name, sequence));
}

// The rows lie 96 apart, which leaves 24 between two buttons 72 high.
std::int16_t RowY(std::int32_t row) { return row == 1 ? kRowOne : row == 2 ? kRowTwo : 0; }
std::int16_t ScreenWidth() { return static_cast<std::int16_t>(QN::g_pGlobal->screenWidth); }
std::int16_t ScreenHeight() { return static_cast<std::int16_t>(QN::g_pGlobal->screenHeight); }

}  // namespace

std::uint32_t LogonButtonSequenceId(LogonButtonName name, LogonButtonSequence sequence) {
    const auto k = static_cast<std::uint32_t>(sequence);
    switch (name) {
        case LogonButtonName::OK:
            return kOkButton + k;
        case LogonButtonName::Quit:
            return kQuitButton + k;
        case LogonButtonName::Start:
            return kStartButton + k;
        case LogonButtonName::Deny:
            // Start's eight ids end at 20776 and Deny's default follows at 20777, while its
            // remaining sequences count from 20784: Click is 20784, Over 20785.
            return k == 0 ? kDenyDefault : kDenyClick + k - 1;
        default:
            // Sixteen ids are set aside per name, of which eight are used: Back with Over gives
            // 20481 + 16 + 2 = 20499. The names after Next have bases of their own, so their enum
            // values do not enter the sum.
            return kFirstButton + kButtonStride * static_cast<std::uint32_t>(name) + k;
    }
}

LoginButton::Sequences LoginButton::FromLibrary(LogonButtonName name) {
    using S = LogonButtonSequence;
    // The order is that of the struct's fields, not of the enum: click comes before default.
    return {Find(name, S::Click), Find(name, S::Default), Find(name, S::Over), Find(name, S::FrameOut),
            Find(name, S::FrameIn)};
}

LoginButton::Sequences LoginButton::InactiveFromLibrary(LogonButtonName name) {
    using S = LogonButtonSequence;
    const CBrvAnimationSet* still = Find(name, S::InactiveDefault);
    return {still, still, still, Find(name, S::InactiveFrameOut), Find(name, S::InactiveFrameIn)};
}

void LoginButton::SetSequences(std::int16_t width, std::int16_t height, const Sequences& sequences) {
    width_ = width;
    height_ = height;
    sequences_ = sequences;
    SetState(Default);
}

void LoginButton::SetUp(LogonButtonName name, bool inactive) {
    const CBrvLibrary& library = CBrvLibrary::GetInstance();
    SetSources(library.patternSet, library.soundList);
    SetSequences(kSize, kSize, inactive ? InactiveFromLibrary(name) : FromLibrary(name));
    // SetSequences has just left the button in its default state; hiding it here keeps it undrawn
    // and deaf to the mouse until a panel frames it in.
    SetState(Hidden);
}

const CBrvAnimationSet* LoginButton::SequenceOf(std::int32_t state) const {
    switch (state) {
        case Click:
            return sequences_.click;
        case Default:
            return sequences_.normal;
        case Over:
            return sequences_.over;
        case FrameIn:
            return sequences_.frameIn;
        case FrameOut:
            return sequences_.frameOut;
        default:
            return nullptr;
    }
}

// Setting the state the button already has restarts its sequence, which is why Update compares
// before it switches to Default or Over.
void LoginButton::SetState(std::int32_t state) {
    SetSequence(SequenceOf(state), state);
    Rewind();
    state_ = state;
}

bool LoginButton::Update(std::int16_t x, std::int16_t y) {
    x_ = x;
    y_ = y;
    finished_ = pressed_ = hover_ = 0;
    if (state_ == Hidden) return false;
    // Click and the two frame states skip the hit test, so a button cannot be pressed while it
    // moves in or out, nor twice during one click.
    if (state_ == Default || state_ == Over) {
        const tagQN_GLOBAL& g = *QN::g_pGlobal;
        const platform::Point cursor = g.pWindow ? g.pWindow->CursorClientPosition() : platform::Point{};
        // The place is the centre and the far edges are excluded: a 72 wide button at x 80 covers
        // 44 to 115.
        const bool inside = cursor.x >= x - width_ / 2 && cursor.x < x + width_ / 2 &&
                            cursor.y >= y - height_ / 2 && cursor.y < y + height_ / 2;
        // This reads the held state, so a mouse button that is already down when the cursor
        // arrives also counts as a press.
        const bool down = g.pInput && (g.pInput->mouseButtons[CQnInput::kHeld] & kLeftButton) != 0;
        if (!inside) {
            if (state_ != Default) SetState(Default);
        } else if (down) {
            pressed_ = 1;
            SetState(Click);
        } else {
            if (state_ != Over) SetState(Over);
            hover_ = 1;
        }
    }
    if (Draw({x, y}, kPlayOnce, nullptr)) {
        if (state_ == Click || state_ == FrameOut) {
            finished_ = 1;
            return true;
        }
        // The end of the frame-in makes the button live: from the next update on it takes part in
        // the hit test.
        if (state_ == FrameIn) SetState(Default);
    }
    return false;
}

// The margin is measured to the button's centre; on a 1024 x 768 screen the bottom right place is
// (944, 688).
bool LoginButton::UpdateBottomLeft() { return Update(kMargin, ScreenHeight() - kMargin); }
bool LoginButton::UpdateBottomRight() { return Update(ScreenWidth() - kMargin, ScreenHeight() - kMargin); }
bool LoginButton::UpdateLeftColumn(std::int32_t row) { return Update(kMargin, RowY(row)); }
bool LoginButton::UpdateRightColumn(std::int32_t row) { return Update(ScreenWidth() - kMargin, RowY(row)); }
