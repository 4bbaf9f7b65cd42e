/*
 * Turns the child records of a layout into controls. UiMakeLayoutNode picks a class by kind,
 * Fields moves that class's extra values after its parent's, and Build makes the control. Some
 * controls come from the UiCreate functions, whose result is checked for null before it is used;
 * scroll bars, gauges, radio lists, images and grids are made here and handed to the window
 * through Add. The order of calls in each Fields is the file's format, so moving one changes how
 * existing files are read.
 */
#include "client/ui/files/UiLayoutNodes.h"

#include <memory>

#include "client/ui/UiImage.h"
#include "client/ui/UiWindow.h"
#include "client/ui/widgets/UiButton.h"
#include "client/ui/widgets/UiCheckButton.h"
#include "client/ui/widgets/UiClickArea.h"
#include "client/ui/widgets/UiEditBox.h"
#include "client/ui/widgets/UiFactories.h"
#include "client/ui/widgets/UiFillBox.h"
#include "client/ui/widgets/UiGauge.h"
#include "client/ui/widgets/UiGrid.h"
#include "client/ui/widgets/UiLabel.h"
#include "client/ui/widgets/UiListBox.h"
#include "client/ui/widgets/UiNumberEdit.h"
#include "client/ui/widgets/UiRadioButton.h"
#include "client/ui/widgets/UiRadioGroup.h"
#include "client/ui/widgets/UiRadioList.h"
#include "client/ui/widgets/UiScrollBar.h"

namespace {

// The scroll parts' faces of a layout's edit and list boxes: bar, thumb, and the two arrow buttons.
constexpr uint32_t kScrollBarFace = 0;
constexpr uint32_t kScrollThumbFace = 6022;
constexpr uint32_t kScrollUpFace = 6020;
constexpr uint32_t kScrollDownFace = 6021;
// The edit box's style bit asking for a vertical scroll bar.
constexpr uint32_t kEditScrollBarStyle = 0x10000;

// A decimal number at the start of the text (an optional sign, then digits); 0 when there is none.
int32_t DecimalValue(const std::u16string& text) {
    // Stops at the first character that is not a digit: "-12px" gives -12 and "+7" gives 7, but "
    // 5" gives 0 because leading blanks are not skipped.
    size_t i = 0;
    const bool negative = i < text.size() && text[i] == u'-';
    if (negative || (i < text.size() && text[i] == u'+')) ++i;
    int64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i] - u'0');
        // Holding the value at 2147483648 keeps the next multiplication far from overflowing 64
        // bits, however many digits follow. It is one more than INT32_MAX so that the lowest
        // negative number can still be reached.
        if (value > INT32_MAX) value = int64_t(INT32_MAX) + 1;
    }
    // A held value of 2147483648 becomes 2147483647 without a minus sign and -2147483648 with one.
    return int32_t(negative ? -value : value > INT32_MAX ? INT32_MAX : value);
}

// Adds a control the window's factories did not add themselves.
template <typename Control>
Control* Add(CUiWindow& window, std::unique_ptr<Control> control) {
    // The caller's unique_ptr is given up here, so callers must go on with the returned pointer.
    // The cast relies on AddChild returning the control it was given.
    return static_cast<Control*>(window.AddChild(std::move(control)));
}

// The finish shared by text and number edit boxes. The scroll bar depends on one style bit:
// 0x10001 gets one, 0x1 does not.
void EditBoxExtras(CUiEditBox& edit, uint32_t colour, uint32_t style, int16_t maxTextLength) {
    edit.SetColor(colour);
    edit.SetMaxLength(maxTextLength);
    if (style & kEditScrollBarStyle)
        edit.CreateScrollBar(kScrollBarFace, kScrollThumbFace, kScrollUpFace, kScrollDownFace);
}

}  // namespace

// The factory takes the font and colour too, so nothing is left to set and a null result is simply
// passed on.
CUiControl* CUiLabelNode::Build(CUiWindow& window) {
    return UiCreateLabel(&window, style, id, text, x, y, width, height, font, colour);
}

// The limits follow the common record directly, so a subclass's own fields come after them in the
// file.
void CUiButtonNode::Fields(UiLayoutIo& io) {
    CUiLayoutNode::Fields(io);
    SizeLimitFields(io);
}

// The cast is unchecked: the argument must really be a CUiButton or derive from it.
void CUiButtonNode::ApplyClickSound(CUiControl& button) const {
    const std::u16string& sound = ChosenSound(1);
    // With no name the setter is not called, so the button keeps whatever sound it has.
    if (!sound.empty()) static_cast<CUiButton&>(button).SetSoundByName(sound.c_str());
}

CUiControl* CUiButtonNode::Build(CUiWindow& window) {
    CUiButton* button = UiCreateButton(&window, style, id, spriteSet, text, x, y, width, height, font);
    if (!button) return nullptr;
    ApplyColourAndSizes(*button);
    ApplyClickSound(*button);
    return button;
}

CUiControl* CUiFrameButtonNode::Build(CUiWindow& window) {
    CUiButton* button = UiCreateFrameButton(&window, style, id, spriteSet, text, width, height);
    if (!button) return nullptr;
    // Font and colour are set one by one: the factory takes neither, and ApplyColourAndSizes would
    // bring in the size limits as well.
    button->SetFont(font);
    button->SetColor(colour);
    ApplyClickSound(*button);
    return button;
}

void CUiButtonExNode::Fields(UiLayoutIo& io) {
    CUiButtonNode::Fields(io);
    io.Field(buttonChar);
}

CUiControl* CUiButtonExNode::Build(CUiWindow& window) {
    // UiLayoutIo has no field for a single character, so it travels as a 16-bit number and is
    // turned back here with its value unchanged.
    CUiButton* button = UiCreateButtonEx(&window, style, id, spriteSet, char16_t(buttonChar), text, x, y,
                                         width, height, font);
    if (!button) return nullptr;
    ApplyColourAndSizes(*button);
    ApplyClickSound(*button);
    return button;
}

CUiControl* CUiCheckButtonNode::Build(CUiWindow& window) {
    CUiCheckButton* button =
        UiCreateCheckButton(&window, style, id, spriteSet, text, x, y, width, height, font);
    if (!button) return nullptr;
    ApplyColourAndSizes(*button);
    ApplyClickSound(*button);
    return button;
}

// Only the id is used; the record's position, size and text play no part.
CUiControl* CUiRadioGroupNode::Build(CUiWindow& window) { return UiCreateRadioGroup(&window, id); }

// The check button adds no fields of its own, so groupId comes right after the size limits.
void CUiRadioButtonNode::Fields(UiLayoutIo& io) {
    CUiCheckButtonNode::Fields(io);
    io.Field(groupId);
}

CUiControl* CUiRadioButtonNode::Build(CUiWindow& window) {
    // The group is given by its id, not by a pointer to the group's control.
    CUiRadioButton* button =
        UiCreateRadioButton(&window, groupId, style, id, spriteSet, text, x, y, width, height, font);
    if (!button) return nullptr;
    // Unlike for a check button, the size limits in the record are not applied.
    button->SetColor(colour);
    ApplyClickSound(*button);
    return button;
}

void CUiEditBoxNode::Fields(UiLayoutIo& io) {
    CUiLayoutNode::Fields(io);
    io.Field(maxTextLength);
}

CUiControl* CUiEditBoxNode::Build(CUiWindow& window) {
    CUiEditBox* edit = UiCreateEditBox(&window, style, id, spriteSet, text, x, y, width, height, font);
    if (edit) EditBoxExtras(*edit, colour, style, maxTextLength);
    return edit;
}

CUiControl* CUiNumberEditNode::Build(CUiWindow& window) {
    // The record's text is parsed, not shown as it stands: "250" starts the box at 250, and an
    // empty text or one without a leading number at 0.
    CUiNumberEdit* edit = UiCreateNumberEdit(
        &window, style, id, spriteSet, text.empty() ? 0 : DecimalValue(text), x, y, width, height, font);
    if (edit) EditBoxExtras(*edit, colour, style, maxTextLength);
    return edit;
}

void CUiListBoxNode::Fields(UiLayoutIo& io) {
    CUiLayoutNode::Fields(io);
    io.Field(highlightSpriteSet);
    io.Field(itemHeight);
    io.Field(scrollBarFlag);
    io.Field(itemLayout1);
    io.Field(itemLayout2);
    io.Field(itemLayout2);
    io.Field(itemLayout4);
}

CUiControl* CUiListBoxNode::Build(CUiWindow& window) {
    CUiListBox* list =
        UiCreateListBox(&window, style, id, spriteSet, highlightSpriteSet, text, x, y, width, height, font);
    if (!list) return nullptr;
    list->SetColor(colour);
    list->SetItemHeight(itemHeight);
    if (scrollBarFlag == 1)
        list->CreateScrollBar(kScrollBarFace, kScrollThumbFace, kScrollUpFace, kScrollDownFace);
    if (itemLayout1 != 0) list->SetItemLayout(itemLayout1, itemLayout2, itemLayout3, itemLayout4, 0xFFFFFFFF);
    return list;
}

CUiControl* CUiClickAreaNode::Build(CUiWindow& window) {
    CUiClickArea* area = UiCreateClickArea(&window, style, id, spriteSet, x, y, width, height);
    // The factory has no text parameter, so the text is set on the finished control. The record's
    // font and colour are not used.
    if (area) area->SetText(text);
    return area;
}

CUiControl* CUiFillBoxNode::Build(CUiWindow& window) {
    CUiFillBox* box = UiCreateFillBox(&window, style, id, spriteSet, x, y, width, height);
    // As with the click area, the text is set afterwards and the font and colour are not used.
    if (box) box->SetText(text);
    return box;
}

void CUiScrollBarNode::Fields(UiLayoutIo& io) {
    CUiLayoutNode::Fields(io);
    io.Field(thumbSpriteSet);
    io.Field(rangeMin);
    io.Field(rangeMax);
    io.Field(orientation);
}

CUiControl* CUiScrollBarNode::Build(CUiWindow& window) {
    auto bar = std::make_unique<CUiScrollBar>();
    // The control takes its id and both faces as 16-bit values.
    bar->Create(&window, style, uint16_t(id), uint16_t(spriteSet), uint16_t(thumbSpriteSet), x, y, width,
                height, orientation != 0);
    // The range is set while this function still holds the bar; after the move into Add, the local
    // pointer is empty.
    bar->SetRange(rangeMin, rangeMax);
    return Add(window, std::move(bar));
}

void CUiGaugeNode::Fields(UiLayoutIo& io) {
    CUiLayoutNode::Fields(io);
    io.Field(rangeMin);
    io.Field(rangeMax);
}

CUiControl* CUiGaugeNode::Build(CUiWindow& window) {
    auto gauge = std::make_unique<CUiGauge>();
    // The picture set is given separately below, so Create gets 0 for it, and the record's text is
    // not used.
    gauge->Create(&window, style, uint16_t(id), 0, u"", x, y, width, height);
    // The 16-bit values are widened with their sign before they become unsigned: 100 stays 100,
    // while -1 arrives as 4294967295.
    gauge->SetRange(uint32_t(rangeMin), uint32_t(rangeMax));
    gauge->SetPictureSet(spriteSet);
    return Add(window, std::move(gauge));
}

void CUiRadioListNode::Fields(UiLayoutIo& io) {
    CUiRadioGroupNode::Fields(io);
    // Holds the number to write; when reading, the next line replaces it with the file's count.
    uint32_t count = uint32_t(options.size());
    io.Field(count);
    // A count that fails ends the record before the options already held are cleared.
    if (!io.Ok()) return;
    if (io.Reading()) {
        options.clear();
        // The count sizes nothing; the first option that fails ends the list.
        for (uint32_t i = 0; i < count && io.Ok(); ++i) {
            UiRadioListOption option;
            io.Field(option.id);
            io.Field(option.text);
            // Only complete options are kept: if the third of five fails, the list holds two and
            // the loop ends.
            if (io.Ok()) options.push_back(std::move(option));
        }
        return;
    }
    for (UiRadioListOption& option : options) {
        io.Field(option.id);
        io.Field(option.text);
    }
}

CUiControl* CUiRadioListNode::Build(CUiWindow& window) {
    auto list = std::make_unique<CUiRadioList>();
    list->SetFont(font);
    list->SetColor(colour);
    list->Create(&window, style, uint16_t(id), spriteSet, x, y, width, height);
    // The local list is empty after the move, so the sound and the options go through the returned
    // pointer.
    CUiRadioList* added = Add(window, std::move(list));
    const std::u16string& sound = ChosenSound(1);
    if (!sound.empty()) added->SetOptionSoundName(sound);
    for (const UiRadioListOption& option : options) added->AddOption(option.id, option.text);
    // Runs once, after the last option has been added; an option added later would not be covered
    // by this call.
    added->Arrange();
    return added;
}

CUiControl* CUiImageNode::Build(CUiWindow& window) {
    auto image = std::make_unique<CUiImage>();
    image->Create(&window, style, uint16_t(id), spriteSet, u"", x, y, width, height);
    CUiImage* added = Add(window, std::move(image));
    // Create was given an empty text; the record's own text is set only after the image has been
    // handed to the window.
    added->SetText(text);
    return added;
}

void CUiGridNode::Fields(UiLayoutIo& io) {
    CUiLayoutNode::Fields(io);
    io.Field(secondSpriteSet);
    io.Field(cellSpriteSet);
    io.Field(cellWidth);
    io.Field(cellHeight);
    io.Field(spareValue);
}

CUiControl* CUiGridNode::Build(CUiWindow& window) {
    auto grid = std::make_unique<CUiGrid>();
    grid->SetFont(font);
    grid->SetColor(colour);
    grid->Create(&window, style, uint16_t(id), spriteSet, text, x, y, width, height);
    CUiGrid* added = Add(window, std::move(grid));
    // The grid's record holds no size limits, so for a node read from a file they stay 0 and this
    // only sets the colour again.
    ApplyColourAndSizes(*added);
    // The order differs from the record, where secondSpriteSet comes first; swapping the arguments
    // would exchange the two faces.
    added->SetCellSpriteSets(cellSpriteSet, secondSpriteSet);
    // Only the width decides: 0 by 20 skips the call, while 20 by 0 is passed on as it is.
    if (uint16_t(cellWidth) != 0) added->SetCellSize(cellWidth, cellHeight);
    return added;
}

// The numbers are part of the file format and match those the classes' default constructors pass
// on. Kind 1, the layout itself, gives null, so a layout cannot hold another layout.
std::unique_ptr<CUiLayoutNode> UiMakeLayoutNode(uint32_t kind) {
    switch (kind) {
        case 2:
            return std::make_unique<CUiLabelNode>();
        case 3:
            return std::make_unique<CUiButtonNode>();
        case 4:
            return std::make_unique<CUiFrameButtonNode>();
        case 5:
            return std::make_unique<CUiButtonExNode>();
        case 6:
            return std::make_unique<CUiCheckButtonNode>();
        case 7:
            return std::make_unique<CUiRadioGroupNode>();
        case 8:
            return std::make_unique<CUiRadioButtonNode>();
        case 9:
            return std::make_unique<CUiEditBoxNode>();
        case 10:
            return std::make_unique<CUiNumberEditNode>();
        case 11:
            return std::make_unique<CUiListBoxNode>();
        case 12:
            // Needs its class although it builds no control, because the class reads the record
            // and so brings the archive to the next child.
            return std::make_unique<CUiListViewNode>();
        case 13:
            return std::make_unique<CUiClickAreaNode>();
        case 14:
            return std::make_unique<CUiFillBoxNode>();
        case 15:
            return std::make_unique<CUiScrollBarNode>();
        case 16:
            return std::make_unique<CUiGaugeNode>();
        case 17:
            return std::make_unique<CUiRadioListNode>();
        case 18:
            return std::make_unique<CUiImageNode>();
        case 19:
            return std::make_unique<CUiGridNode>();
        default:
            return nullptr;
    }
}
