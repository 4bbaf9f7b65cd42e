/*
 * Checks how input codes, names, bindings and the engine's input states turn into action states
 * and a steering vector. An input code carries its device in the upper 16 bits and a table index
 * in the lower 16, so 0x10003 is entry 3 of the mouse table. The lookup tests use static functions
 * alone, while the fixture tests set engine states, call Poll and then read the results. Poll
 * starts from cleared states, so a test sets up its keys, buttons and cursor before the call and
 * reads afterwards. ReleaseAll separates the cases inside a loop, because the engine states stay
 * set until something changes them.
 */
#include "client/model/objdata/ControlInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/ControlInputWorld.h"

namespace {

using A = ControlInput::Action;
// These are keyboard scan codes, which index the engine's key states. They differ from the table
// indices that bindings hold: CAPS LOCK is scan code 0x3A but input code 56 in the detection test
// below.
constexpr uint8_t kKeyR = 0x13;
constexpr uint8_t kKeyQ = 0x10;
constexpr uint8_t kKeyTab = 0x0F;
constexpr uint8_t kLeftAlt = 0x38;
constexpr uint8_t kRightAlt = 0xB8;
// Mouse states are bit masks, one bit per button: button index 0 is mask 1 and index 1 is mask 2.
constexpr uint32_t kLeftButton = 1;
constexpr uint32_t kRightButton = 2;

// Turns the null returned for an unknown code into a printable word, because building a
// std::u16string from a null pointer is undefined.
std::u16string Name(int32_t code) {
    const char16_t* name = ControlInput::NameOfInput(code);
    return name ? name : u"(none)";
}

// Adds nothing to its base; it gives these tests their own suite name. Key and Mouse from the base
// take a held state when the caller passes none, which the roll and steering tests rely on.
class ControlInputTest : public testsupport::ControlInputWorld {};

// CAPS LOCK shows both rules: the name occurs at 56 and at 110, the plain lookup returns the later
// one, and the enabled lookup returns 56 because 110 is not enabled. ESCAPE has the valid code 0,
// so a caller must compare with -1 and not test for zero to detect a miss. Matching is
// case-sensitive, as "caps lock" shows.
TEST(ControlInputNamesTest, ALookupByNameKeepsTheLastMatchAndTheEnabledLookupSkipsDisabledEntries) {
    struct Case {
        const char16_t* name;
        int32_t code, enabledCode;
    } const cases[] = {
        {u"CAPS LOCK", 110, 56},
        {u"\\", 82, 82},
        {u"KEYPAD *", 108, 108},
        {u"ESCAPE", 0, -1},
        {u"LEFT ALT", 109, -1},
        {u"PAGE DOWN", 117, 117},
        {u"MOUSE BUTTON 4", 0x10003, 0x10003},
        {u"PAD LEFT", 0x20000, 0x20000},
        {u"PAD BUTTON 16", 0x20013, 0x20013},
        {u"F13", -1, -1},
        {u"caps lock", -1, -1},
    };
    for (const Case& c : cases) {
        // The narrow copy exists for the failure message. The names in the table are plain ASCII,
        // so shortening each character loses nothing.
        const std::u16string name = c.name;
        EXPECT_EQ(ControlInput::CodeOfName(c.name), c.code) << std::string(name.begin(), name.end());
        EXPECT_EQ(ControlInput::CodeOfEnabledName(c.name), c.enabledCode)
            << std::string(name.begin(), name.end());
    }
    EXPECT_EQ(ControlInput::CodeOfName(nullptr), -1);
}

// The last accepted codes fix the table sizes: keys 0 to 117, mouse 0 to 7, pad 0 to 0x13, which
// makes 118, 8 and 20 entries. The index after each gives null, and so do a device number of 3 and
// the code -1.
TEST(ControlInputNamesTest, AnInputCodeNamesItsEntryOnlyInsideItsDevicesTable) {
    struct Case {
        int32_t code;
        const char16_t* name;
    } const cases[] = {
        {0, u"ESCAPE"},
        {117, u"PAGE DOWN"},
        {118, u"(none)"},
        {0x10003, u"MOUSE BUTTON 4"},
        {0x10007, u"MOUSE BUTTON 8"},
        {0x10008, u"(none)"},
        {0x20000, u"PAD LEFT"},
        {0x20013, u"PAD BUTTON 16"},
        {0x20014, u"(none)"},
        {0x30000, u"(none)"},
        {-1, u"(none)"},
    };
    for (const Case& c : cases) EXPECT_EQ(Name(c.code), c.name) << std::hex << c.code;
}

TEST_F(ControlInputTest, ABindingGoesToTheFieldItsCodeNamesAndIsRefusedBeyondItsTable) {
    ControlInput& input = Control();
    // The device argument disagrees with the code on purpose. Code 45 has zero in its upper half,
    // so it lands in the key field although the mouse device is passed; 0x10001 and 0x20004
    // likewise go to the mouse and pad fields.
    EXPECT_EQ(input.SetBinding(A::Fire, 45, ControlInput::kMouseDevice), 1) << "the code names the key";
    EXPECT_EQ(input.SetBinding(A::Fire, 0x10001, ControlInput::kKeyDevice), 1);
    EXPECT_EQ(input.SetBinding(A::Fire, 0x20004, ControlInput::kKeyDevice), 1);
    EXPECT_EQ(input.GetBinding(A::Fire, ControlInput::kKeyDevice), 45);
    EXPECT_EQ(input.GetBinding(A::Fire, ControlInput::kMouseDevice), 0x10001);
    EXPECT_EQ(input.GetBinding(A::Fire, ControlInput::kPadDevice), 0x20004);
    // Reading the field of an unknown device gives -1, the same value as an unbound field, so the
    // result does not tell the two apart.
    EXPECT_EQ(input.GetBinding(A::Fire, 3), -1);

    // The refused rows cover an index one past each table, an unknown device in the code, an
    // unknown device when clearing, and an action one past the last. A refusal returns 0 and
    // changes no field, which the three reads after the loop confirm.
    struct Refused {
        int32_t n, code, device;
        const char* why;
    } const refused[] = {
        {A::Fire, 118, 0, "a key index beyond the key table"},
        {A::Fire, 0x10008, 1, "a mouse index beyond the mouse table"},
        {A::Fire, 0x20014, 2, "a pad index beyond the pad table"},
        {A::Fire, 0x30000, 0, "no device 3"},
        {A::Fire, -1, 3, "clearing the field of no device"},
        {65, 3, 0, "no action 65"},
    };
    for (const Refused& r : refused) EXPECT_EQ(input.SetBinding(r.n, r.code, r.device), 0) << r.why;
    EXPECT_EQ(input.GetBinding(A::Fire, ControlInput::kKeyDevice), 45) << "nothing refused was stored";
    EXPECT_EQ(input.GetBinding(A::Fire, ControlInput::kMouseDevice), 0x10001);
    EXPECT_EQ(input.GetBinding(A::Fire, ControlInput::kPadDevice), 0x20004);

    // With -1 there is no device in the code, so here the device argument does decide which field
    // is cleared.
    EXPECT_EQ(input.SetBinding(A::Fire, -1, ControlInput::kMouseDevice), 1);
    EXPECT_EQ(input.GetBinding(A::Fire, ControlInput::kMouseDevice), -1) << "-1 clears the device's field";
    EXPECT_EQ(input.GetBinding(A::Fire, ControlInput::kKeyDevice), 45) << "and only that one";
    EXPECT_EQ(input.GetBinding(A::Fire, ControlInput::kPadDevice), 0x20004);
}

// A state is a stored integer and not a flag: 7 comes back as 7. Reading outside 0 to 64 gives 0,
// which looks the same as a clear action, while writing there returns 0 as the sign of refusal.
TEST_F(ControlInputTest, OnlyActionsZeroToSixtyFourHoldAState) {
    ControlInput& input = Control();
    EXPECT_EQ(input.SetActionState(64, 7), 1);
    EXPECT_EQ(input.GetActionState(64), 7);
    EXPECT_EQ(input.SetActionState(65, 1), 0);
    EXPECT_EQ(input.SetActionState(-1, 1), 0);
    EXPECT_EQ(input.GetActionState(65), 0);
    EXPECT_EQ(input.GetActionState(-1), 0);
}

// The key each layout binds by name (null: none), and the trigger kind and latch it gives.
struct LayoutRow {
    int32_t action;
    const char16_t* layout0;
    const char16_t* layout1;
    // The latch column is 1 on the camera rows and 0 elsewhere. It goes with the test of
    // ClearUnlatchedActions below, where the camera actions keep their state.
    int32_t kind, latch;
};
// Layout 1 puts several actions on one key: Q both rolls left and dashes, and R both moves up and
// reloads. The rows at the end with no key and kind 0 are actions that neither layout ties to a
// key.
constexpr LayoutRow kLayouts[] = {
    {A::Roll_Left, u"Q", u"Q", 1, 0},
    {A::Roll_Right, u"E", u"E", 1, 0},
    {A::Move_Front, u"LEFT SHIFT", u"W", 1, 0},
    {A::Move_Back, u"SPACE", u"S", 1, 0},
    {A::Move_Left, u"X", u"A", 1, 0},
    {A::Move_Right, u"C", u"D", 1, 0},
    {A::Move_Up, u"PAGE UP", u"R", 1, 0},
    {A::Move_Down, u"PAGE DOWN", u"F", 1, 0},
    {A::Stance_Toggle, nullptr, u"X", 3, 0},
    {A::Jump, u"LEFT CONTROL", u"SPACE", 1, 0},
    {A::Move_Dash, nullptr, u"Q", 1, 0},
    {A::Accel, u"Z", u"LEFT SHIFT", 1, 0},
    {A::Spare_17, nullptr, u"E", 1, 0},
    {A::Battle_Mode, u"TAB", u"TAB", 3, 0},
    {A::Reload, nullptr, u"R", 3, 0},
    // Layout 1 keeps the key the test binds first.
    {A::Shield, nullptr, u"H", 3, 0},
    {A::Spare_Minus, u"-", u"-", 3, 0},
    {A::Spare_Caret, u"^", u"^", 3, 0},
    {A::Weapon_Slot1, u"1", u"1", 3, 0},
    {A::Weapon_Slot7, u"7", u"7", 3, 0},
    {A::Spare_0, u"0", u"0", 3, 0},
    {A::Camera_ZoomIn, u"KEYPAD +", u"KEYPAD +", 1, 1},
    {A::Camera_ZoomOut, u"KEYPAD -", u"KEYPAD -", 1, 1},
    {A::Camera_Reset, u"KEYPAD 5", u"KEYPAD 5", 1, 1},
    {A::Camera_Left, u"LEFT ARROW", u"LEFT ARROW", 1, 1},
    {A::Camera_Down, u"DOWN ARROW", u"DOWN ARROW", 1, 1},
    {A::Camera_Num7, u"KEYPAD 7", u"KEYPAD 7", 1, 1},
    {A::Camera_Num9, u"KEYPAD 9", u"KEYPAD 9", 1, 1},
    {A::Camera_Num2, u"KEYPAD 2", u"KEYPAD 2", 1, 1},
    {A::Steer_Left, nullptr, nullptr, 0, 0},
    {A::Fire, nullptr, nullptr, 0, 0},
    {A::Gesture_1, nullptr, nullptr, 0, 0},
};

// An unbound action yields -1, which Name turns into "(none)", so the table's null entries can be
// compared as text.
std::u16string KeyName(const ControlInput& input, int32_t action) {
    return Name(input.GetBinding(action, ControlInput::kKeyDevice));
}

TEST_F(ControlInputTest, BothLayoutsBindTheirKeysAndTriggerKindsAndLeaveTheMouseAndPadFields) {
    ControlInput& input = Control();
    input.SetBinding(A::Shield, ControlInput::CodeOfName(u"H"), ControlInput::kKeyDevice);
    // The next two codes belong to the mouse and the pad, so they fill those fields despite the
    // key device argument. They are there to show that loading a layout leaves them alone.
    input.SetBinding(A::Move_Front, 0x10002, ControlInput::kKeyDevice);
    input.SetBinding(A::Camera_Left, 0x20000, ControlInput::kKeyDevice);
    // Layout 1 has to come first. It leaves the key of Shield as it finds it, so the H bound above
    // is still there to check; layout 0 clears that key, and running it first would make the
    // layout 1 row fail.
    for (int32_t layout : {1, 0}) {
        input.SetDefaultBindings(layout);
        for (const LayoutRow& row : kLayouts) {
            const char16_t* key = layout == 0 ? row.layout0 : row.layout1;
            EXPECT_EQ(KeyName(input, row.action), key ? key : u"(none)")
                << "layout " << layout << " action " << row.action;
            EXPECT_EQ(input.GetAction(row.action).triggerKind, row.kind) << row.action;
            EXPECT_EQ(input.GetAction(row.action).latch, row.latch) << row.action;
        }
        EXPECT_EQ(input.GetBinding(A::Move_Front, ControlInput::kMouseDevice), 0x10002);
        EXPECT_EQ(input.GetBinding(A::Camera_Left, ControlInput::kPadDevice), 0x20000);
    }
}

TEST_F(ControlInputTest, ANewInputHasLayoutZeroAndNoState) {
    // A second manager is loaded so that the input under test has had no bindings, states or polls
    // applied by the fixture.
    ObjectDataManager other;
    other.Load();
    const ControlInput& input = *other.GetControlInput();
    // These two actions tell the layouts apart: layout 1 would give W and Q here, where layout 0
    // gives LEFT SHIFT and no key.
    EXPECT_EQ(KeyName(input, A::Move_Front), u"LEFT SHIFT");
    EXPECT_EQ(KeyName(input, A::Move_Dash), u"(none)");
    for (int32_t n = 0; n < ControlInput::kActionCount; ++n) EXPECT_EQ(input.GetActionState(n), 0) << n;
}

TEST_F(ControlInputTest, OneKeyBoundToTwoActionsSetsBothInOnePoll) {
    Control().SetDefaultBindings(1);
    // The same key is marked held and gone up together, so that a single poll can satisfy both
    // trigger kinds. Layout 1 gives R to Move_Up with kind 1 and to Reload with kind 3.
    Key(kKeyR, CQnInput::kHeld);
    Key(kKeyR, CQnInput::kWentUp);
    PointAt(400, 400);
    Control().Poll();
    EXPECT_EQ(Control().GetActionState(A::Move_Up), 1) << "kind 1: held";
    EXPECT_EQ(Control().GetActionState(A::Reload), 1) << "kind 3: went up this frame";
}

// Each trigger kind reads one of the engine's states: 1 held, 2 went down, 3 went up, 4 the mouse's
// fourth (a double click), which ignores keys.
TEST_F(ControlInputTest, EachTriggerKindReadsItsOwnStateOfTheEngine) {
    struct Case {
        int32_t kind;
        int keyState;
        int mouseState;
        bool byKey, byMouse;
    } const cases[] = {
        {1, CQnInput::kHeld, CQnInput::kHeld, true, true},
        {1, CQnInput::kWentUp, CQnInput::kFourth, false, false},
        {2, CQnInput::kWentDown, CQnInput::kWentDown, true, true},
        {2, CQnInput::kHeld, CQnInput::kWentUp, false, false},
        {3, CQnInput::kWentUp, CQnInput::kWentUp, true, true},
        {3, CQnInput::kWentDown, CQnInput::kWentDown, false, false},
        {4, CQnInput::kFourth, CQnInput::kFourth, false, true},
        {0, CQnInput::kHeld, CQnInput::kHeld, false, false},
    };
    PointAt(400, 400);
    for (const Case& c : cases) {
        ControlInput& input = Control();
        // One action gets both a key and a mouse button, and the two are pressed in separate
        // polls. Each expectation therefore shows what one device contributes under the chosen
        // kind.
        input.SetTrigger(A::Spare_17, c.kind, 0);
        input.SetBinding(A::Spare_17, ControlInput::CodeOfName(u"G"), ControlInput::kKeyDevice);
        input.SetBinding(A::Spare_17, 0x10002, ControlInput::kMouseDevice);
        ReleaseAll();
        // 0x22 is the scan code of G, the key bound by name above.
        Key(0x22, c.keyState);
        input.Poll();
        EXPECT_EQ(input.GetActionState(A::Spare_17), c.byKey ? 1 : 0) << "key, kind " << c.kind;
        // Without this release the key would still be down in the second poll and could set the
        // action in place of the mouse button.
        ReleaseAll();
        // Bit 2 is the button that code 0x10002 names. The left and right buttons, bits 0 and 1,
        // are avoided because they also have fixed actions.
        Mouse(1u << 2, c.mouseState);
        input.Poll();
        EXPECT_EQ(input.GetActionState(A::Spare_17), c.byMouse ? 1 : 0) << "mouse, kind " << c.kind;
    }
}

TEST_F(ControlInputTest, AnAltKeyHeldLeavesEveryActionClearAndTheCursorWhereItWas) {
    PointAt(120, 130);
    // This poll without Alt records a known cursor position, which the later polls must leave
    // unchanged.
    Control().Poll();
    ASSERT_EQ(Control().cursorX, 120);
    for (uint8_t alt : {kLeftAlt, kRightAlt}) {
        ReleaseAll();
        // The state is set by hand to show that a poll under Alt still clears old states; it does
        // not just skip its work and leave them standing.
        Control().SetActionState(A::Camera_Up, 1);
        Key(alt);
        // Q, both buttons and a cursor in the corner would give a roll, fixed mouse actions and
        // full steering if Alt were up, so the zeros below prove that Alt suppresses them.
        Key(kKeyQ);
        Mouse(kLeftButton | kRightButton);
        PointAt(0, 0);
        Control().Poll();
        for (int32_t n = 0; n < ControlInput::kActionCount; ++n)
            EXPECT_EQ(Control().GetActionState(n), 0) << n;
        EXPECT_EQ(Control().SteeringVector, (tagQN_3DVECTOR{0, 0, 0}));
        EXPECT_EQ(Control().cursorX, 120);
        EXPECT_EQ(Control().cursorY, 130);
    }
}

TEST_F(ControlInputTest, TheMouseButtonsSetTheirFixedActions) {
    // These actions come from the left and right buttons without a binding. One state can set two
    // actions, as the press of the left button does, and its release sets none.
    struct Case {
        uint32_t button;
        int state;
        std::vector<int32_t> set;
    } const cases[] = {
        {kLeftButton, CQnInput::kHeld, {A::Fire}},
        {kLeftButton, CQnInput::kWentDown, {A::Mouse_Left_Trigger, A::Lock_On}},
        {kLeftButton, CQnInput::kFourth, {A::Mouse_Left_Extra}},
        {kLeftButton, CQnInput::kWentUp, {}},
        {kRightButton, CQnInput::kHeld, {A::Mouse_Steer}},
    };
    // With the cursor at the steering centre, holding the right button sets Mouse_Steer without
    // adding a steering direction.
    PointAt(400, 400);
    for (const Case& c : cases) {
        ReleaseAll();
        Mouse(c.button, c.state);
        Control().Poll();
        // Walking through the whole action range also catches an action that is set in addition to
        // the expected ones.
        for (int32_t n = 0; n < ControlInput::kActionCount; ++n) {
            const bool expected = std::find(c.set.begin(), c.set.end(), n) != c.set.end();
            EXPECT_EQ(Control().GetActionState(n), expected ? 1 : 0)
                << "button " << c.button << " state " << c.state << " action " << n;
        }
    }
}

// On 800 x 600 the steering centre is (400, 400); the dead zone reaches 5 pixels across, 5 up and 2 down;
// the edge zones are 100 wide, 100 high at the top and 50 at the bottom.
TEST_F(ControlInputTest, TheCursorSteersFromTheCentreWithFullDeflectionAtTheScreensEdges) {
    // Deflection is measured from the edge of the dead zone to the edge of the screen. At (790,
    // 199) the cursor is 390 right and 201 up, giving (390 - 5) / (400 - 5) = 0.97468 and (201 -
    // 5) / (400 - 5) = 0.496. Left is positive z and up is positive x. The point (-300, 900) lies
    // off the screen and is limited to full deflection.
    struct Case {
        int32_t x, y;
        tagQN_3DVECTOR steering;
        std::vector<int32_t> steer;
    } const cases[] = {
        {400, 400, {0, 0, 0}, {}},
        {395, 395, {0, 0, 0}, {}},
        {405, 402, {0, 0, 0}, {}},
        {0, 400, {0, 0, 1}, {A::Steer_Left}},
        {400, 600, {-1, 0, 0}, {A::Steer_Down}},
        {400, 0, {1, 0, 0}, {A::Steer_Up}},
        {800, 400, {0, 0, -1}, {A::Steer_Right}},
        {-300, 900, {-1, 0, 1}, {A::Steer_Left, A::Steer_Down}},
        {790, 199, {0.496f, 0, -0.97468f}, {A::Steer_Right, A::Steer_Up}},
    };
    for (const Case& c : cases) {
        // The vector is expected to be the same with and without the right button; the Steer
        // actions appear only while that button is held.
        for (bool button2 : {false, true}) {
            ReleaseAll();
            if (button2) Mouse(kRightButton);
            PointAt(c.x, c.y);
            Control().Poll();
            const tagQN_3DVECTOR& v = Control().SteeringVector;
            EXPECT_EQ(v.y, 0.0f);
            EXPECT_NEAR(v.x, c.steering.x, 0.01f) << c.x << "," << c.y;
            EXPECT_NEAR(v.z, c.steering.z, 0.0001f) << c.x << "," << c.y;
            // Full deflection sideways and downwards must be exactly 1 in size, without rounding
            // error. Upwards, the tolerance above is the test applied.
            if (c.steering.z == 1.0f || c.steering.z == -1.0f) {
                EXPECT_EQ(v.z, c.steering.z) << "exactly";
            }
            if (c.steering.x == -1.0f) {
                EXPECT_EQ(v.x, -1.0f) << "exactly";
            }
            for (int32_t n : {A::Steer_Left, A::Steer_Right, A::Steer_Up, A::Steer_Down}) {
                const bool expected =
                    button2 && std::find(c.steer.begin(), c.steer.end(), n) != c.steer.end();
                EXPECT_EQ(Control().GetActionState(n), expected ? 1 : 0) << c.x << "," << c.y << " " << n;
            }
        }
    }
}

// The left roll key wins when both are held, so the result is -1 and the two do not cancel to 0.
TEST_F(ControlInputTest, TheRollKeysGiveTheSteeringsMiddleComponentLeftFirst) {
    struct Case {
        bool left, right;
        float y;
    } const cases[] = {{false, false, 0}, {true, false, -1}, {false, true, 1}, {true, true, -1}};
    PointAt(400, 400);
    for (const Case& c : cases) {
        ReleaseAll();
        if (c.left) Key(kKeyQ);
        // 0x12 is the scan code of E, which layout 0 binds to the roll to the right.
        if (c.right) Key(0x12);
        Control().Poll();
        EXPECT_EQ(Control().SteeringVector, (tagQN_3DVECTOR{0, c.y, 0})) << c.left << c.right;
    }
}

TEST_F(ControlInputTest, ADoubleClickOfTheRightButtonInAnEdgeZoneSetsThatEdge) {
    // The zone borders are inclusive: x of 100 or 700 and y of 100 or 550 still count, while (101,
    // 549) is one pixel inside on both axes. At (50, 20) the left and top zones overlap and the
    // left one is chosen. An edge of -1 means none is expected.
    struct Case {
        int32_t x, y;
        int32_t edge;
    } const cases[] = {
        {100, 300, A::Edge_Left}, {700, 300, A::Edge_Right},
        {400, 100, A::Edge_Top},  {400, 550, A::Edge_Bottom},
        {50, 20, A::Edge_Left},   {400, 300, -1},
        {101, 549, -1},
    };
    for (const Case& c : cases) {
        // The run with the button merely held shows that position alone does not set an edge.
        for (bool doubleClick : {false, true}) {
            ReleaseAll();
            Mouse(kRightButton, doubleClick ? CQnInput::kFourth : CQnInput::kHeld);
            PointAt(c.x, c.y);
            Control().Poll();
            const bool any = doubleClick && c.edge >= 0;
            EXPECT_EQ(Control().GetActionState(A::Edge_Any), any ? 1 : 0) << c.x << "," << c.y;
            for (int32_t n : {A::Edge_Left, A::Edge_Right, A::Edge_Top, A::Edge_Bottom})
                EXPECT_EQ(Control().GetActionState(n), any && n == c.edge ? 1 : 0)
                    << c.x << "," << c.y << " " << n;
        }
    }
}

TEST_F(ControlInputTest, ThePollClearsLastFramesStatesAndTellsTheGameStateWhereTheCursorIs) {
    // States written by hand last until the next poll, so code that sets an action itself must do
    // so after Poll if the value is to be seen in that frame.
    Control().SetActionState(A::Gesture_1, 1);
    Control().SetActionState(A::Camera_Up, 1);
    PointAt(321, 123);
    Control().Poll();
    EXPECT_EQ(Control().GetActionState(A::Gesture_1), 0);
    EXPECT_EQ(Control().GetActionState(A::Camera_Up), 0);
    EXPECT_EQ(GetGameState()->cursorPoint[0], 321);
    EXPECT_EQ(GetGameState()->cursorPoint[1], 123);
}

TEST_F(ControlInputTest, ClearingTheUnlatchedActionsKeepsOnlyTheCameraKeys) {
    for (int32_t n = 0; n < ControlInput::kActionCount; ++n) Control().SetActionState(n, 1);
    Control().SteeringVector = {1, 1, 1};
    Control().ClearUnlatchedActions();
    // The survivors are picked out here as the numbers from Camera_ZoomIn to the end, so a new
    // unlatched action numbered after it would break this check. The steering vector is reset
    // along with the unlatched states.
    for (int32_t n = 0; n < ControlInput::kActionCount; ++n)
        EXPECT_EQ(Control().GetActionState(n), n >= A::Camera_ZoomIn ? 1 : 0) << n;
    EXPECT_EQ(Control().SteeringVector, (tagQN_3DVECTOR{0, 0, 0}));
    Control().ClearActions();
    for (int32_t n = 0; n < ControlInput::kActionCount; ++n) EXPECT_EQ(Control().GetActionState(n), 0) << n;
}

TEST_F(ControlInputTest, DetectionFindsTheLowestEnabledKeyReleasedOrButtonHeld) {
    EXPECT_EQ(ControlInput::DetectPressedInput(0), -1);
    // Three keys compete. CAPS LOCK and ESCAPE went up, but ESCAPE is disabled; scan code 0x11 is
    // merely held, which does not count for a key. That leaves code 56.
    Key(0x3A, CQnInput::kWentUp);
    Key(0x01, CQnInput::kWentUp);
    Key(0x11, CQnInput::kHeld);
    EXPECT_EQ(ControlInput::DetectPressedInput(0), 56) << "CAPS LOCK's enabled entry; ESCAPE is not offered";
    // For the mouse a held button is enough. Bits 3 and 5 are both set and the lower one gives
    // 0x10003.
    Mouse(1u << 3 | 1u << 5);
    EXPECT_EQ(ControlInput::DetectPressedInput(1), 0x10003);
    // Here input is the fixture's engine input and not a ControlInput. The search follows table
    // order and not bit order: 0x80000 is PAD DOWN at index 3, while bit 2 is PAD BUTTON 3 at
    // index 6, so the higher bit is reported.
    input.padButtons[CQnInput::kHeld] = 0x80000 | 1u << 2;
    EXPECT_EQ(ControlInput::DetectPressedInput(2), 0x20003) << "PAD DOWN comes before PAD BUTTON 3";
    EXPECT_EQ(ControlInput::DetectPressedInput(3), -1);
}

}  // namespace
