/*
 * Gives window back ends and window procedures a shared Win32 vocabulary of plain records and
 * constants. A message carries two pointer-sized parameters whose meaning depends on its number.
 * Two 16-bit values often share one parameter: the sender packs them with MakeLParam, and the
 * receiver takes them apart with LowWord and HighWord, which restore the sign.
 */
#pragma once

#include <cstdint>

// The window messages, styles and codes that the application window delivers and its procedure handles.
// The values are those of the system the client was written for, so its window procedure and the engine's
// message chain read them as documented.
namespace platform {

struct Point {
    int32_t x = 0;
    int32_t y = 0;
};

struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    // Both edges count as inside: with left 0 and right 10, x = 10 is contained although Width()
    // is 10. Two rectangles that share an edge therefore both contain its points.
    bool Contains(Point p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
    bool operator==(const Rect&) const = default;
};

// WM_GETMINMAXINFO's record, filled by the window procedure.
struct MinMaxInfo {
    // Unused by Win32 too; it keeps the points in the order of the system's MINMAXINFO.
    Point reserved;
    Point maxSize;
    Point maxPosition;
    Point minTrackSize;
    Point maxTrackSize;
};

struct WindowMessage {
    uint32_t message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

// Low and high 16-bit halves of a message parameter, as positions and sizes are packed.
constexpr intptr_t MakeLParam(int32_t low, int32_t high) {
    // Masking the low half keeps the sign bits of a negative value out of the high half: (-5, 10)
    // packs to 0x000AFFFB. Values beyond 16 bits wrap, so a width of 40000 reads back through
    // LowWord as -25536.
    return static_cast<intptr_t>((static_cast<uint32_t>(low) & 0xFFFF) | (static_cast<uint32_t>(high) << 16));
}
// The signed result matters for points left of or above the origin: 0xFFFB reads as -5, not 65531.
constexpr int16_t LowWord(intptr_t v) { return static_cast<int16_t>(static_cast<uintptr_t>(v) & 0xFFFF); }
constexpr int16_t HighWord(intptr_t v) {
    // The mask drops bits above 31, so a sign-extended 64-bit parameter reads the same as a 32-bit
    // one.
    return static_cast<int16_t>((static_cast<uintptr_t>(v) >> 16) & 0xFFFF);
}

constexpr uint32_t WM_CREATE = 0x0001;
constexpr uint32_t WM_DESTROY = 0x0002;
constexpr uint32_t WM_SIZE = 0x0005;
constexpr uint32_t WM_ACTIVATE = 0x0006;
constexpr uint32_t WM_PAINT = 0x000F;
constexpr uint32_t WM_CLOSE = 0x0010;
constexpr uint32_t WM_QUIT = 0x0012;
constexpr uint32_t WM_SETCURSOR = 0x0020;
constexpr uint32_t WM_GETMINMAXINFO = 0x0024;
constexpr uint32_t WM_NCHITTEST = 0x0084;
constexpr uint32_t WM_INITDIALOG = 0x0110;
constexpr uint32_t WM_COMMAND = 0x0111;
constexpr uint32_t WM_KEYDOWN = 0x0100;
constexpr uint32_t WM_KEYUP = 0x0101;
constexpr uint32_t WM_CHAR = 0x0102;
// Takes the place of WM_KEYDOWN while Alt is held, and for F10 and Alt themselves, so key handling
// has to look at both pairs.
constexpr uint32_t WM_SYSKEYDOWN = 0x0104;
constexpr uint32_t WM_SYSKEYUP = 0x0105;
constexpr uint32_t WM_IME_STARTCOMPOSITION = 0x010D;
constexpr uint32_t WM_IME_ENDCOMPOSITION = 0x010E;
constexpr uint32_t WM_IME_COMPOSITION = 0x010F;
constexpr uint32_t WM_SYSCOMMAND = 0x0112;
constexpr uint32_t WM_TIMER = 0x0113;
constexpr uint32_t WM_MOUSEMOVE = 0x0200;
constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr uint32_t WM_LBUTTONUP = 0x0202;
constexpr uint32_t WM_LBUTTONDBLCLK = 0x0203;
constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr uint32_t WM_RBUTTONUP = 0x0205;
constexpr uint32_t WM_RBUTTONDBLCLK = 0x0206;
constexpr uint32_t WM_MBUTTONDOWN = 0x0207;
constexpr uint32_t WM_MBUTTONUP = 0x0208;
constexpr uint32_t WM_MBUTTONDBLCLK = 0x0209;
// The high word of wParam is the signed turn, 120 per step, so two steps towards the user give
// -240. Unlike the other mouse messages here, lParam holds screen coordinates.
constexpr uint32_t WM_MOUSEWHEEL = 0x020A;
constexpr uint32_t WM_ENTERMENULOOP = 0x0211;
constexpr uint32_t WM_EXITMENULOOP = 0x0212;
constexpr uint32_t WM_POWERBROADCAST = 0x0218;
constexpr uint32_t WM_ENTERSIZEMOVE = 0x0231;
constexpr uint32_t WM_IME_SETCONTEXT = 0x0281;
constexpr uint32_t WM_IME_NOTIFY = 0x0282;
constexpr uint32_t WM_IME_CHAR = 0x0286;
// Start of the range left to programs for their own messages; the system's numbers above lie below
// it.
constexpr uint32_t WM_USER = 0x0400;

// What a WM_IME_COMPOSITION says is ready in the input context.
constexpr intptr_t GCS_COMPSTR = 0x0008;
// These are separate bits, so one message can announce several: string, attributes and caret
// together are 0x0098. Test them with a mask, not with equality.
constexpr intptr_t GCS_COMPATTR = 0x0010;
constexpr intptr_t GCS_CURSORPOS = 0x0080;
constexpr intptr_t GCS_RESULTSTR = 0x0800;
// WM_IME_NOTIFY's commands.
constexpr uintptr_t IMN_CHANGECANDIDATE = 3;
constexpr uintptr_t IMN_CLOSECANDIDATE = 4;
constexpr uintptr_t IMN_OPENCANDIDATE = 5;
constexpr uintptr_t IMN_SETOPENSTATUS = 8;
constexpr uint32_t WM_EXITSIZEMOVE = 0x0232;

// WM_SIZE kinds.
constexpr uintptr_t SIZE_RESTORED = 0;
constexpr uintptr_t SIZE_MINIMIZED = 1;
constexpr uintptr_t SIZE_MAXIMIZED = 2;
constexpr uintptr_t SIZE_MAXSHOW = 3;
constexpr uintptr_t SIZE_MAXHIDE = 4;

// WM_ACTIVATE states (low word of wParam).
constexpr uintptr_t WA_INACTIVE = 0;
constexpr uintptr_t WA_ACTIVE = 1;

// WM_SYSCOMMAND commands.
constexpr uintptr_t SC_SIZE = 0xF000;
// Windows uses the low four bits of wParam itself, so mask it with 0xFFF0 before comparing it with
// these commands.
constexpr uintptr_t SC_MOVE = 0xF010;
constexpr uintptr_t SC_MINIMIZE = 0xF020;
constexpr uintptr_t SC_MAXIMIZE = 0xF030;
constexpr uintptr_t SC_KEYMENU = 0xF100;
constexpr uintptr_t SC_SCREENSAVE = 0xF140;
constexpr uintptr_t SC_MONITORPOWER = 0xF170;

// WM_POWERBROADCAST events.
constexpr uintptr_t PBT_APMPOWERSTATUSCHANGE = 10;

// WM_NCHITTEST answers.
constexpr intptr_t HTCLIENT = 1;

// Virtual keys.
constexpr uintptr_t VK_BACK = 0x08;
// Letters and digits need no constants, as their codes are the ASCII values of 'A' to 'Z' and '0'
// to '9'.
constexpr uintptr_t VK_TAB = 0x09;
constexpr uintptr_t VK_RETURN = 0x0D;
constexpr uintptr_t VK_SHIFT = 0x10;
constexpr uintptr_t VK_CONTROL = 0x11;
constexpr uintptr_t VK_MENU = 0x12;
constexpr uintptr_t VK_ESCAPE = 0x1B;
constexpr uintptr_t VK_SPACE = 0x20;
constexpr uintptr_t VK_PRIOR = 0x21;
constexpr uintptr_t VK_NEXT = 0x22;
constexpr uintptr_t VK_END = 0x23;
constexpr uintptr_t VK_HOME = 0x24;
constexpr uintptr_t VK_LEFT = 0x25;
constexpr uintptr_t VK_UP = 0x26;
constexpr uintptr_t VK_RIGHT = 0x27;
constexpr uintptr_t VK_DOWN = 0x28;
constexpr uintptr_t VK_INSERT = 0x2D;
constexpr uintptr_t VK_DELETE = 0x2E;
constexpr uintptr_t VK_F1 = 0x70;
constexpr uintptr_t VK_F10 = 0x79;

// Window styles.
constexpr uint32_t WS_POPUP = 0x80000000;
constexpr uint32_t WS_VISIBLE = 0x10000000;
// Contains the WS_BORDER bit, so a caption test must compare the whole mask: a style with only
// WS_BORDER also gives a nonzero result.
constexpr uint32_t WS_CAPTION = 0x00C00000;
constexpr uint32_t WS_BORDER = 0x00800000;
constexpr uint32_t WS_SYSMENU = 0x00080000;
constexpr uint32_t WS_THICKFRAME = 0x00040000;
constexpr uint32_t WS_MINIMIZEBOX = 0x00020000;
constexpr uint32_t WS_MAXIMIZEBOX = 0x00010000;
constexpr uint32_t WS_OVERLAPPEDWINDOW =
    WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// Window class styles.
constexpr uint32_t CS_DBLCLKS = 0x0008;

// Message box types and answers.
constexpr uint32_t MB_OK = 0x0000;
constexpr uint32_t MB_OKCANCEL = 0x0001;
constexpr uint32_t MB_YESNO = 0x0004;
constexpr uint32_t MB_ICONERROR = 0x0010;
// Shares a bit with MB_ICONERROR (0x30 & 0x10 is nonzero), so the icon is a value to compare after
// masking with 0xF0, not a flag.
constexpr uint32_t MB_ICONWARNING = 0x0030;
constexpr uint32_t MB_ICONINFORMATION = 0x0040;
// The second button is the default one.
constexpr uint32_t MB_DEFBUTTON2 = 0x0100;
// The answers are positive, which leaves negative values free to report that a box could not be
// shown.
constexpr int32_t IDOK = 1;
constexpr int32_t IDCANCEL = 2;
constexpr int32_t IDYES = 6;
constexpr int32_t IDNO = 7;

}  // namespace platform
