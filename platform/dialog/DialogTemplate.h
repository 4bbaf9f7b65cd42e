#pragma once
// What a dialog is made of: its controls by id, placed in dialog units (a quarter of the font's average
// character width across, an eighth of its height down), and the small pictures its icon controls show.
#include <cstdint>
#include <string>
#include <vector>

namespace platform::dialog {

enum class ControlKind : std::uint8_t {
    PushButton,
    DefaultPushButton,  // answers the Return key
    Text,
    RightText,
    SunkenText,    // framed, several lines
    ProgressBar,   // smooth, with a border
    Icon,          // shows an Icon at its top-left corner
    ReadOnlyEdit,  // several lines with a border, scrolls, cannot be edited
};

struct DialogRect {
    std::int16_t x = 0, y = 0, width = 0, height = 0;
};

struct ControlTemplate {
    std::uint16_t id = 0;
    ControlKind kind = ControlKind::Text;
    std::u16string text;
    DialogRect place;
    bool visible = true;
};

struct DialogTemplate {
    std::uint16_t id = 0;
    std::u16string caption;
    std::int16_t width = 0, height = 0;
    std::u16string font;
    std::int32_t pointSize = 9;
    // In tab order; the push buttons are the tab stops.
    std::vector<ControlTemplate> controls;

    const ControlTemplate* Find(std::uint16_t controlId) const {
        for (const ControlTemplate& control : controls)
            if (control.id == controlId) return &control;
        return nullptr;
    }
};

// Straight (not premultiplied) 0xAARRGGBB pixels, rows top down.
struct Icon {
    std::int32_t width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
};

}  // namespace platform::dialog
