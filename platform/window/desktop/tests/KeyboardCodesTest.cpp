/*
 * Checks KeyboardCodeFor, which takes an SDL scancode (the key's place on the board) and an SDL
 * key code (what the layout makes of that key) and gives the key's numeric code. The first test
 * walks one table of bindable keys. The second covers keys outside that table and scancodes that
 * stand for no key, passing 0 as the key code so that the answer rests on the scancode. The
 * function is called directly, so no window is opened and SDL is not started.
 */
#include "platform/window/desktop/KeyboardCodes.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using platform::KeyboardCodeFor;

// Both SDL values are needed, since neither settles the code alone. SDL_SCANCODE_EQUALS gives 0x0D
// with SDLK_EQUALS but 0x90 with SDLK_CARET, while SDLK_BACKSLASH gives 0x2B from
// SDL_SCANCODE_BACKSLASH but 0x7D from SDL_SCANCODE_INTERNATIONAL3.
struct Key {
    // Only labels a failed check; it takes no part in the lookup.
    const char* name;
    SDL_Scancode scancode;
    // Matters where a layout puts another character on the key: SDL_SCANCODE_LEFTBRACKET must give
    // 0x1A with SDLK_LEFTBRACKET and 0x91 with SDLK_AT.
    SDL_Keycode keycode;
    // Fits in one byte (0x02 to 0xD3 in the table) and is never 0 there, because 0 is the answer
    // for no key.
    uint32_t code;
};

// Every key that the key-configuration file can bind, with the key its code stands for on a US layout
// (the layout's own key code given where the code depends on it).
constexpr Key kBindableKeys[] = {
    {"1", SDL_SCANCODE_1, SDLK_1, 0x02},
    {"2", SDL_SCANCODE_2, SDLK_2, 0x03},
    {"3", SDL_SCANCODE_3, SDLK_3, 0x04},
    {"4", SDL_SCANCODE_4, SDLK_4, 0x05},
    {"5", SDL_SCANCODE_5, SDLK_5, 0x06},
    {"6", SDL_SCANCODE_6, SDLK_6, 0x07},
    {"7", SDL_SCANCODE_7, SDLK_7, 0x08},
    {"8", SDL_SCANCODE_8, SDLK_8, 0x09},
    {"9", SDL_SCANCODE_9, SDLK_9, 0x0A},
    {"0", SDL_SCANCODE_0, SDLK_0, 0x0B},
    {"-", SDL_SCANCODE_MINUS, SDLK_MINUS, 0x0C},
    {"=", SDL_SCANCODE_EQUALS, SDLK_EQUALS, 0x0D},
    {"TAB", SDL_SCANCODE_TAB, SDLK_TAB, 0x0F},
    {"Q", SDL_SCANCODE_Q, SDLK_q, 0x10},
    {"W", SDL_SCANCODE_W, SDLK_w, 0x11},
    {"E", SDL_SCANCODE_E, SDLK_e, 0x12},
    {"R", SDL_SCANCODE_R, SDLK_r, 0x13},
    {"T", SDL_SCANCODE_T, SDLK_t, 0x14},
    {"Y", SDL_SCANCODE_Y, SDLK_y, 0x15},
    {"U", SDL_SCANCODE_U, SDLK_u, 0x16},
    {"I", SDL_SCANCODE_I, SDLK_i, 0x17},
    {"O", SDL_SCANCODE_O, SDLK_o, 0x18},
    {"P", SDL_SCANCODE_P, SDLK_p, 0x19},
    {"[", SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET, 0x1A},
    {"]", SDL_SCANCODE_RIGHTBRACKET, SDLK_RIGHTBRACKET, 0x1B},
    {"RETURN", SDL_SCANCODE_RETURN, SDLK_RETURN, 0x1C},
    {"LEFT CONTROL", SDL_SCANCODE_LCTRL, SDLK_LCTRL, 0x1D},
    {"A", SDL_SCANCODE_A, SDLK_a, 0x1E},
    {"S", SDL_SCANCODE_S, SDLK_s, 0x1F},
    {"D", SDL_SCANCODE_D, SDLK_d, 0x20},
    {"F", SDL_SCANCODE_F, SDLK_f, 0x21},
    {"G", SDL_SCANCODE_G, SDLK_g, 0x22},
    {"H", SDL_SCANCODE_H, SDLK_h, 0x23},
    {"J", SDL_SCANCODE_J, SDLK_j, 0x24},
    {"K", SDL_SCANCODE_K, SDLK_k, 0x25},
    {"L", SDL_SCANCODE_L, SDLK_l, 0x26},
    {";", SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, 0x27},
    {"'", SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, 0x28},
    {"`", SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, 0x29},
    {"LEFT SHIFT", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, 0x2A},
    {"\\ (by Enter)", SDL_SCANCODE_BACKSLASH, SDLK_BACKSLASH, 0x2B},
    {"Z", SDL_SCANCODE_Z, SDLK_z, 0x2C},
    {"X", SDL_SCANCODE_X, SDLK_x, 0x2D},
    {"C", SDL_SCANCODE_C, SDLK_c, 0x2E},
    {"V", SDL_SCANCODE_V, SDLK_v, 0x2F},
    {"B", SDL_SCANCODE_B, SDLK_b, 0x30},
    {"N", SDL_SCANCODE_N, SDLK_n, 0x31},
    {"M", SDL_SCANCODE_M, SDLK_m, 0x32},
    {",", SDL_SCANCODE_COMMA, SDLK_COMMA, 0x33},
    {".", SDL_SCANCODE_PERIOD, SDLK_PERIOD, 0x34},
    {"/", SDL_SCANCODE_SLASH, SDLK_SLASH, 0x35},
    {"RIGHT SHIFT", SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, 0x36},
    {"KEYPAD *", SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, 0x37},
    {"SPACE", SDL_SCANCODE_SPACE, SDLK_SPACE, 0x39},
    {"CAPS LOCK", SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, 0x3A},
    {"F1", SDL_SCANCODE_F1, SDLK_F1, 0x3B},
    {"F2", SDL_SCANCODE_F2, SDLK_F2, 0x3C},
    {"F3", SDL_SCANCODE_F3, SDLK_F3, 0x3D},
    {"F4", SDL_SCANCODE_F4, SDLK_F4, 0x3E},
    {"F5", SDL_SCANCODE_F5, SDLK_F5, 0x3F},
    {"F6", SDL_SCANCODE_F6, SDLK_F6, 0x40},
    {"F7", SDL_SCANCODE_F7, SDLK_F7, 0x41},
    {"F8", SDL_SCANCODE_F8, SDLK_F8, 0x42},
    {"F9", SDL_SCANCODE_F9, SDLK_F9, 0x43},
    {"F10", SDL_SCANCODE_F10, SDLK_F10, 0x44},
    {"KEYPAD 7", SDL_SCANCODE_KP_7, SDLK_KP_7, 0x47},
    {"KEYPAD 8", SDL_SCANCODE_KP_8, SDLK_KP_8, 0x48},
    {"KEYPAD 9", SDL_SCANCODE_KP_9, SDLK_KP_9, 0x49},
    {"KEYPAD 4", SDL_SCANCODE_KP_4, SDLK_KP_4, 0x4B},
    {"KEYPAD 5", SDL_SCANCODE_KP_5, SDLK_KP_5, 0x4C},
    {"KEYPAD 6", SDL_SCANCODE_KP_6, SDLK_KP_6, 0x4D},
    {"KEYPAD 1", SDL_SCANCODE_KP_1, SDLK_KP_1, 0x4F},
    {"KEYPAD 2", SDL_SCANCODE_KP_2, SDLK_KP_2, 0x50},
    {"KEYPAD 3", SDL_SCANCODE_KP_3, SDLK_KP_3, 0x51},
    {"KEYPAD 0", SDL_SCANCODE_KP_0, SDLK_KP_0, 0x52},
    {"OEM_102", SDL_SCANCODE_NONUSBACKSLASH, SDLK_LESS, 0x56},
    {"F11", SDL_SCANCODE_F11, SDLK_F11, 0x57},
    {"F12", SDL_SCANCODE_F12, SDLK_F12, 0x58},
    {"\\ (yen)", SDL_SCANCODE_INTERNATIONAL3, SDLK_BACKSLASH, 0x7D},
    {"^ (Japanese layout)", SDL_SCANCODE_EQUALS, SDLK_CARET, 0x90},
    {"@ (Japanese layout)", SDL_SCANCODE_LEFTBRACKET, SDLK_AT, 0x91},
    {": (Japanese layout)", SDL_SCANCODE_APOSTROPHE, SDLK_COLON, 0x92},
    {"RIGHT CONTROL", SDL_SCANCODE_RCTRL, SDLK_RCTRL, 0x9D},
    {"KEYPAD ,", SDL_SCANCODE_KP_COMMA, SDLK_KP_COMMA, 0xB3},
    {"PAUSE", SDL_SCANCODE_PAUSE, SDLK_PAUSE, 0xC5},
    {"HOME", SDL_SCANCODE_HOME, SDLK_HOME, 0xC7},
    {"UP ARROW", SDL_SCANCODE_UP, SDLK_UP, 0xC8},
    {"LEFT ARROW", SDL_SCANCODE_LEFT, SDLK_LEFT, 0xCB},
    {"RIGHT ARROW", SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0xCD},
    {"END", SDL_SCANCODE_END, SDLK_END, 0xCF},
    {"DOWN ARROW", SDL_SCANCODE_DOWN, SDLK_DOWN, 0xD0},
    {"INSERT", SDL_SCANCODE_INSERT, SDLK_INSERT, 0xD2},
    {"DELETE", SDL_SCANCODE_DELETE, SDLK_DELETE, 0xD3},
    {"KEYPAD -", SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, 0x4A},
    {"KEYPAD +", SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, 0x4E},
    {"KEYPAD .", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, 0x53},
    {"KEYPAD /", SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, 0xB5},
    {"PAGE UP", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 0xC9},
    {"PAGE DOWN", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, 0xD1},
};

// EXPECT_EQ does not stop the loop, so one run names every key whose code is wrong.
TEST(KeyboardCodes, EveryBindableKeyHasItsCode) {
    for (const Key& key : kBindableKeys) {
        EXPECT_EQ(KeyboardCodeFor(key.scancode, key.keycode), key.code) << key.name;
    }
}

// Twin keys must stay apart: left Alt is 0x38 and right Alt 0xB8, and keypad Enter is 0x9C where
// the table has 0x1C for RETURN. In both pairs the codes differ by 0x80.
TEST(KeyboardCodes, TheShellsKeysAndUnknownScancodes) {
    struct Case {
        const char* name;
        SDL_Scancode scancode;
        uint32_t code;
    };
    // The last case, SDL_SCANCODE_UNKNOWN, lies inside the scancode range but names no key, so it
    // must give 0.
    for (const Case& c :
         {Case{"ESCAPE", SDL_SCANCODE_ESCAPE, 0x01}, Case{"KEYPAD ENTER", SDL_SCANCODE_KP_ENTER, 0x9C},
          Case{"LEFT ALT", SDL_SCANCODE_LALT, 0x38}, Case{"RIGHT ALT", SDL_SCANCODE_RALT, 0xB8},
          Case{"BACKSPACE", SDL_SCANCODE_BACKSPACE, 0x0E}, Case{"none", SDL_SCANCODE_UNKNOWN, 0}}) {
        // Key code 0 is SDLK_UNKNOWN: these keys must be found without any help from the layout.
        EXPECT_EQ(KeyboardCodeFor(c.scancode, 0), c.code) << c.name;
    }
    // The two values just outside the range: one below the first scancode, and SDL_NUM_SCANCODES,
    // which is the count and so one past the last. Both must answer 0, as an unknown key does.
    EXPECT_EQ(KeyboardCodeFor(-1, 0), 0u);
    EXPECT_EQ(KeyboardCodeFor(SDL_NUM_SCANCODES, 0), 0u);
}

}  // namespace
