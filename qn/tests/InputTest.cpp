/*
 * Drives the input object and the message chain through a headless window, with no real devices.
 * Scripted events wait in the window: Refresh turns them into per-frame key, mouse and pad states,
 * while window messages are peeked and dispatched to a procedure. The chain passes a message along
 * until a procedure returns something other than 0. Plain function procedures have no state of
 * their own, so they log to globals that a case clears before use.
 */
#include "qn/input/QnInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/HeadlessWindow.h"
#include "qn/input/QnMsgProc.h"

namespace {

using platform::HeadlessWindow;
using platform::Point;

// Key codes index a keyboard state array, while kPadUp is a bit to be tested in a pad button mask.
constexpr uint32_t kKeyW = 0x11;
constexpr uint32_t kKeyReturn = 0x1C;
constexpr uint32_t kPadUp = 0x40000;

// Handles nothing itself, so the window keeps its default behaviour while input is tested.
intptr_t Ignore(platform::AppWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return window->DefaultProcedure(message, wParam, lParam);
}

// Gives each case a created window and an input object that already holds the device.
class InputTest : public testing::Test {
  protected:
    InputTest() {
        // A clock that stands still keeps the results independent of how fast the case runs.
        window.SetTickSource([] { return 0u; });
        window.Create({u"Input", 0, Ignore, 0}, u"input", 0, 640, 480);
        // Without this, Refresh would drop the scripted events and each state would read released.
        input.AcquireDevice();
    }

    // The states of one key after the frame's refresh: held, went down, went up, fourth.
    std::vector<bool> KeyStates(uint32_t code) const {
        std::vector<bool> states;
        for (int s = 0; s < CQnInput::kStateCount; ++s)
            states.push_back(input.keyboard[s][code] & CQnInput::kActive);
        return states;
    }
    // Each entry is a mask with one bit per button, unlike the keyboard, which has one array
    // element per key.
    std::vector<uint32_t> MouseStates() const {
        return {input.mouseButtons[0], input.mouseButtons[1], input.mouseButtons[2], input.mouseButtons[3]};
    }

    HeadlessWindow window;
    CQnInput input;
};

// The edge states last for exactly one refresh, while the held state stays until the key goes up.
TEST_F(InputTest, AKeyHeldForThreeFramesShowsItsEdgesOnce) {
    window.ScriptKey(kKeyW, true);
    input.Refresh(&window, 0);
    EXPECT_EQ(KeyStates(kKeyW), (std::vector<bool>{true, true, false, true})) << "the frame it went down";
    input.Refresh(&window, 0);
    EXPECT_EQ(KeyStates(kKeyW), (std::vector<bool>{true, false, false, false}));
    input.Refresh(&window, 0);
    EXPECT_EQ(KeyStates(kKeyW), (std::vector<bool>{true, false, false, false}));
    window.ScriptKey(kKeyW, false);
    input.Refresh(&window, 0);
    EXPECT_EQ(KeyStates(kKeyW), (std::vector<bool>{false, false, true, false})) << "the frame it went up";
    input.Refresh(&window, 0);
    EXPECT_EQ(KeyStates(kKeyW), (std::vector<bool>{false, false, false, false}));

    // A tap within one frame is seen going down and up, and is not held.
    window.ScriptKey(kKeyReturn, true);
    window.ScriptKey(kKeyReturn, false);
    input.Refresh(&window, 0);
    // For the keyboard the fourth state goes with the press, here as in the first frame of a
    // longer hold.
    EXPECT_EQ(KeyStates(kKeyReturn), (std::vector<bool>{false, true, true, true}));
    // The four keyboard states lie one after another, so the fourth is 0x300 bytes after the first.
    EXPECT_EQ(&input.keyboard[3][0] - &input.keyboard[0][0], 0x300);
}

// Checks the states of several devices in one refresh, then their release in the next. For the
// mouse, the fourth state is the mask handed to Refresh.
TEST_F(InputTest, MouseAndPadStatesAndTheMouseFourthStateIsItsDoubleClicks) {
    window.ScriptMouseButton(1, true, Point{3, 4});
    // Motions within a frame are added up: 5 + 1 = 6 and -2 + 1 = -1.
    window.ScriptMouseMotion(5, -2);
    window.ScriptMouseMotion(1, 1);
    window.ScriptWheel(-1);
    window.ScriptPadButton(kPadUp, true);
    window.ScriptPadAxis(1, -20000);
    // Button 1 is bit 1, so the double-click mask 0b10 names the button pressed above.
    input.Refresh(&window, 0b10);
    EXPECT_EQ(MouseStates(), (std::vector<uint32_t>{0b10, 0b10, 0, 0b10}));
    EXPECT_EQ(input.mouseX, 6);
    EXPECT_EQ(input.mouseY, -1);
    EXPECT_EQ(input.mouseWheel, -1);
    EXPECT_EQ(input.padButtons[CQnInput::kHeld], kPadUp);
    EXPECT_EQ(input.padButtons[CQnInput::kWentDown], kPadUp);
    EXPECT_EQ(input.padAxes[1], -20000);
    window.ScriptMouseButton(1, false, Point{3, 4});
    window.ScriptPadButton(kPadUp, false);
    // A mask of 0 clears the fourth state even though button 1 is released in this same frame.
    input.Refresh(&window, 0);
    EXPECT_EQ(MouseStates(), (std::vector<uint32_t>{0, 0, 0b10, 0}));
    EXPECT_EQ(input.mouseX, 0) << "movement counts start again each frame";
    EXPECT_EQ(input.padButtons[CQnInput::kWentUp], kPadUp);
}

TEST_F(InputTest, WithoutTheDeviceEverythingReadsReleased) {
    window.ScriptKey(kKeyW, true);
    input.Refresh(&window, 0);
    // The states are cleared at once, with no refresh in between, so a held key cannot stick.
    input.UnacquireDevice();
    EXPECT_EQ(KeyStates(kKeyW), (std::vector<bool>{false, false, false, false}));
    window.ScriptKey(kKeyReturn, true);
    // This refresh takes the waiting key press out of the window and discards it, so it does not
    // show up once the device is acquired again.
    input.Refresh(&window, 0);
    EXPECT_EQ(KeyStates(kKeyReturn), (std::vector<bool>{false, false, false, false})) << "dropped, not kept";
    input.AcquireDevice();
    input.Refresh(&window, 0);
    EXPECT_EQ(KeyStates(kKeyReturn), (std::vector<bool>{false, false, false, false}));
}

// The message chain and the input method.
std::vector<std::string> g_chain;

// Consumes just one message by returning a value other than 0; for others the chain goes on to the
// next procedure.
intptr_t First(platform::AppWindow*, uint32_t message, uintptr_t, intptr_t) {
    g_chain.push_back("first");
    return message == platform::WM_USER + 10 ? 7 : 0;
}
intptr_t Second(platform::AppWindow*, uint32_t, uintptr_t, intptr_t) {
    g_chain.push_back("second");
    return 9;
}

// Each answer identifies the procedure that gave it: 7 from the first, 9 from the second.
TEST(MsgProc, ProceduresRunInTheOrderAddedUntilOneConsumes) {
    HeadlessWindow window;
    window.Create({u"Chain", 0, Ignore, 0}, u"chain", 0, 10, 10);
    CQnMsgProc chain;
    chain.AddMsgProc(First);
    // A null procedure must not break the chain, and the calls below run past it.
    chain.AddMsgProc(nullptr);
    chain.AddMsgProc(Second);
    g_chain.clear();
    EXPECT_EQ(chain.Execute(&window, platform::WM_USER + 10, 0, 0), 7);
    EXPECT_EQ(g_chain, std::vector<std::string>{"first"});
    g_chain.clear();
    EXPECT_EQ(chain.Execute(&window, platform::WM_USER + 11, 0, 0), 9);
    EXPECT_EQ(g_chain, (std::vector<std::string>{"first", "second"}));

    CQnMsgProc empty;
    EXPECT_EQ(empty.Execute(&window, platform::WM_CLOSE, 0, 0), 0);
    EXPECT_FALSE(window.IsAlive()) << "the default handling answers what nobody consumes";
}

// What a listener on the chain saw of the input method, message by message.
std::vector<std::u16string> g_ime;

// Writes each message down as a short text, so that order and content can be compared in one list.
// It reads the input context while the message is being handled.
intptr_t ImeListener(platform::AppWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    const platform::InputContext& ime = window->Ime();
    switch (message) {
        case platform::WM_IME_STARTCOMPOSITION:
            g_ime.push_back(u"start");
            return 1;
        case platform::WM_IME_COMPOSITION:
            // The flag in lParam tells a committed result from a composition still being edited;
            // both arrive as the same message.
            if (lParam & platform::GCS_RESULTSTR) {
                g_ime.push_back(u"result " + ime.ResultString());
            } else {
                std::u16string marks;
                // Each attribute becomes one digit, so two characters marked 1 give "11". The
                // cursor is written the same way, which holds for positions 0 to 9.
                for (uint8_t a : ime.CompositionAttributes()) marks += static_cast<char16_t>(u'0' + a);
                g_ime.push_back(u"compose " + ime.CompositionString() + u" " + marks + u" " +
                                static_cast<char16_t>(u'0' + ime.CursorPosition()));
            }
            return 1;
        case platform::WM_IME_ENDCOMPOSITION:
            g_ime.push_back(u"end");
            return 1;
        case platform::WM_CHAR:
            g_ime.push_back(u"char " + std::u16string(1, static_cast<char16_t>(wParam)));
            return 1;
        default:
            return 0;
    }
}

// The window takes a plain function, which cannot carry a chain with it, so the chain is reached
// through this pointer. It must be set before the window is created.
CQnMsgProc* g_listenerChain = nullptr;
intptr_t ThroughChain(platform::AppWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return g_listenerChain->Execute(window, message, wParam, lParam);
}

TEST(InputMethod, ACompositionAndItsCommitReachTheListenerInOrder) {
    CQnMsgProc chain;
    chain.AddMsgProc(ImeListener);
    g_listenerChain = &chain;
    HeadlessWindow window;
    window.Create({u"Ime", 0, ThroughChain, 0}, u"ime", 0, 10, 10);
    g_ime.clear();
    // All of it happens before the messages are handled: each message still sees its own state.
    window.ScriptComposition(u"に", 1, 0, 0);
    // The second argument comes back as the cursor position. The last two bound the characters
    // marked 1: 0 to 2 covers both here, 0 to 0 above covers none.
    window.ScriptComposition(u"日本", 2, 0, 2);
    window.ScriptCommit(u"日本");
    window.ScriptCommit(u"a");  // no composition: plain characters
    platform::WindowMessage m;
    while (window.Peek(m, true)) window.Dispatch(m);
    // Two compositions give a single start, because the second continues the first. The commit
    // brings the result before the end.
    EXPECT_EQ(g_ime, (std::vector<std::u16string>{u"start", u"compose に 0 1", u"compose 日本 11 2",
                                                  u"result 日本", u"end", u"char a"}));
    EXPECT_FALSE(window.Ime().IsComposing());
    EXPECT_TRUE(window.Ime().CompositionString().empty());

    // Opening the input method is announced once.
    g_ime.clear();
    window.SetImeOpenStatus(true);
    // The status is already open, so this call must not add a second notice.
    window.SetImeOpenStatus(true);
    EXPECT_TRUE(window.Ime().GetOpenStatus());
    std::vector<uint32_t> notices;
    while (window.Peek(m, true)) notices.push_back(m.message);
    EXPECT_EQ(notices, std::vector<uint32_t>{platform::WM_IME_NOTIFY});
}

}  // namespace
