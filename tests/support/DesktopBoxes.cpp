/*
 * Runs dialogs on the real desktop back end without a user: a watcher records what a dialog shows
 * and then ends it with a preset answer. The records outlive the dialogs, so a test can examine
 * them afterwards, for instance by redrawing the text and comparing it with the captured pixels.
 * The X11 lookups give 0 when there is no window or it is not an X11 one.
 */
#include "tests/support/DesktopBoxes.h"

#include <gtest/gtest.h>
// After the test framework, whose names Xlib's macros (None, Status) would replace.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace testsupport {

namespace {

std::optional<SDL_SysWMinfo> X11InfoOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads the version from the structure to learn its layout, so it must be filled in before
    // the query.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    return info;
}

}  // namespace

unsigned long X11WindowOf(SDL_Window* window) {
    const auto info = X11InfoOf(window);
    return info ? info->info.x11.window : 0;
}

unsigned long TransientForOf(SDL_Window* window) {
    const auto info = X11InfoOf(window);
    if (!info) return 0;
    ::Window owner = 0;
    return XGetTransientForHint(info->info.x11.display, info->info.x11.window, &owner) ? owner : 0;
}

std::vector<ShownDesktopBox> ShowOnTheDesktop(const std::function<void()>& show, std::int32_t answer) {
    std::vector<ShownDesktopBox> boxes;
    platform::dialog::BackEnd* desktop = platform::dialog::DesktopBackEnd();
    // An EXPECT and not an ASSERT, because ASSERT can only be used in functions returning void;
    // the return below does the leaving.
    EXPECT_NE(desktop, nullptr) << "no display";
    if (!desktop) return boxes;
    platform::dialog::InstallBackEnd(desktop);
    platform::dialog::WatchDesktopDialogs([&](platform::dialog::Dialog& dialog) {
        ShownDesktopBox box;
        box.caption = dialog.Caption();
        if (const auto text = dialog.Control(platform::dialog::kBoxTextId)) box.text = text->text;
        box.picture = platform::dialog::CaptureDialog(dialog).value_or(platform::dialog::Picture{});
        box.textRect = platform::dialog::ControlPixelRect(dialog, platform::dialog::kBoxTextId)
                           .value_or(platform::dialog::PixelRect{});
        box.transientFor = TransientForOf(platform::dialog::DialogWindow(dialog));
        boxes.push_back(std::move(box));
        // Ending comes last, after the picture and the owner have been taken from the live dialog.
        dialog.End(answer);
    });
    show();
    // The watcher refers to the local list and answer, so it is removed before they go out of
    // scope.
    platform::dialog::WatchDesktopDialogs({});
    platform::dialog::InstallBackEnd(nullptr);
    return boxes;
}

int TextPixelsDiffering(const ShownDesktopBox& box) {
    const auto font = platform::dialog::DialogFont::Open(9);
    const platform::dialog::PixelRect& rect = box.textRect;
    if (!font || box.picture.width == 0 || rect.width == 0) return -1;
    platform::dialog::Picture expected{rect.width, rect.height, {}};
    expected.argb.assign(std::size_t(rect.width) * std::size_t(rect.height), box.picture.At(0, 0));
    std::int32_t top = 0;
    // With "ab\ncd" the lines start at 0 and 3, and the next start, 6, exceeds the size 5 and ends
    // the loop.
    for (std::size_t start = 0; start <= box.text.size(); top += font->LineHeight()) {
        std::size_t end = box.text.find(u'\n', start);
        if (end == std::u16string::npos) end = box.text.size();
        std::u16string_view line(box.text.data() + start, end - start);
        if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
        font->Draw(expected, line, 0, top + font->Ascent(), 0xFF000000, {0, 0, rect.width, rect.height});
        start = end + 1;
    }
    int differing = 0, drawn = 0;
    for (std::int32_t y = 0; y < rect.height; ++y) {
        for (std::int32_t x = 0; x < rect.width; ++x) {
            const std::uint32_t want = expected.At(x, y);
            drawn += want != box.picture.At(0, 0);
            // The top byte, alpha, is left out of the comparison.
            differing += (box.picture.At(rect.x + x, rect.y + y) & 0xFFFFFF) != (want & 0xFFFFFF);
        }
    }
    // If the redrawing left no mark, a blank box would match it perfectly, so -1 is returned
    // instead of 0.
    return drawn == 0 ? -1 : differing;
}

}  // namespace testsupport
