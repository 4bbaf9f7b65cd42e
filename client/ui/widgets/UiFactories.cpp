/*
 * Builds UI controls of many kinds in one call each, and gives each new control to its parent
 * window while the caller gets back a raw pointer it does not own. Most factories run through
 * Make, which fixes the order of steps and takes the one step that differs, the creation call, as
 * a lambda. MakeButton, MakePlain and MakeArea supply that lambda for kinds that share a call
 * shape, and the remaining factories write their own. Frame buttons go to the window by another
 * path, and UiCreateWindow only sets up an object the caller already holds.
 */
#include "client/ui/widgets/UiFactories.h"

#include <memory>
#include <optional>

#include "client/ui/UiManager.h"
#include "client/ui/UiWindow.h"
#include "client/ui/widgets/UiButton.h"
#include "client/ui/widgets/UiCheckButton.h"
#include "client/ui/widgets/UiClickArea.h"
#include "client/ui/widgets/UiEditBox.h"
#include "client/ui/widgets/UiFillBox.h"
#include "client/ui/widgets/UiLabel.h"
#include "client/ui/widgets/UiListBox.h"
#include "client/ui/widgets/UiNumberEdit.h"
#include "client/ui/widgets/UiRadioButton.h"
#include "client/ui/widgets/UiRadioGroup.h"
#include "client/ui/widgets/UiStateButton.h"

namespace {

// The controls without a font argument keep the default their constructor gave them.
constexpr std::optional<int32_t> kKeepFont;

// The one way every factory goes: construct, font (before the creation measures with it), the creation
// step, then the parent takes the control.
template <class Control, class Creation>
Control* Make(CUiWindow* parent, std::optional<int32_t> font, Creation create) {
    // Tested before anything is constructed, so the creation lambdas can use the parent without a
    // test of their own.
    if (!parent) return nullptr;
    auto made = std::make_unique<Control>();
    // The test is for the presence of a font, not its value: font 0 is still set, -1 is replaced
    // by the manager's default, and only an empty optional (kKeepFont) skips SetFont.
    if (font) made->SetFont(*font == kUiDefaultFont ? CUiManager::GetInstance().GetDefaultFont() : *font);
    // The lambdas capture by reference, which holds because they run here, before the factory that
    // owns the arguments returns.
    create(*made);
    // The move empties made, so the pointer AddChild returns is the one left to hand out. The
    // static_cast relies on it being the control just passed in; a null stays null.
    return static_cast<Control*>(parent->AddChild(std::move(made)));
}

// A push button or one of its kinds, set up at picture state 0.
template <class Button>
Button* MakeButton(CUiWindow* parent, uint32_t style, uint32_t id, uint32_t spriteSetId,
                   std::u16string_view text, int16_t x, int16_t y, int16_t width, int16_t height,
                   int32_t font) {
    // Buttons are created through Setup, where MakePlain calls Create; the argument list is the
    // same.
    return Make<Button>(
        parent, font, [&](Button& b) { b.Setup(parent, style, id, spriteSetId, text, x, y, width, height); });
}

// A control whose creation is the base control's.
template <class Control>
Control* MakePlain(CUiWindow* parent, uint32_t style, uint32_t id, uint32_t spriteSetId,
                   std::u16string_view text, int16_t x, int16_t y, int16_t width, int16_t height,
                   int32_t font) {
    return Make<Control>(parent, font, [&](Control& c) {
        c.Create(parent, style, id, spriteSetId, text, x, y, width, height);
    });
}

// A click area or a kind of it: no text, no font.
template <class Area>
Area* MakeArea(CUiWindow* parent, uint32_t style, uint32_t id, uint32_t spriteSetId, int16_t x, int16_t y,
               int16_t width, int16_t height) {
    // These controls take no text in Create, and kKeepFont means SetFont is not called on them.
    return Make<Area>(parent, kKeepFont,
                      [&](Area& a) { a.Create(parent, style, id, spriteSetId, x, y, width, height); });
}

}  // namespace

CUiLabel* UiCreateLabel(CUiWindow* parent, uint32_t style, uint32_t id, std::u16string_view text, int16_t x,
                        int16_t y, int16_t width, int16_t height, int32_t font, uint32_t colour) {
    return Make<CUiLabel>(parent, font, [&](CUiLabel& label) {
        // The colour is set inside the creation step, ahead of Create, so the label already has
        // both its font and its colour when Create runs.
        label.SetColor(colour);
        label.Create(parent, style, id, text, x, y, width, height);
    });
}

CUiButton* UiCreateButton(CUiWindow* parent, uint32_t style, uint32_t id, uint32_t spriteSetId,
                          std::u16string_view text, int16_t x, int16_t y, int16_t width, int16_t height,
                          int32_t font) {
    return MakeButton<CUiButton>(parent, style, id, spriteSetId, text, x, y, width, height, font);
}

CUiButton* UiCreateButtonEx(CUiWindow* parent, uint32_t style, uint32_t id, uint32_t spriteSetId,
                            char16_t captionChar, std::u16string_view text, int16_t x, int16_t y,
                            int16_t width, int16_t height, int32_t font) {
    CUiButton* button = UiCreateButton(parent, style, id, spriteSetId, text, x, y, width, height, font);
    // The caption character is applied once the button is set up and its parent has it. The test
    // covers the null that comes back when there is no parent.
    if (button) button->SetCaptionChar(captionChar);
    return button;
}

CUiCheckButton* UiCreateCheckButton(CUiWindow* parent, uint32_t style, uint32_t id, uint32_t spriteSetId,
                                    std::u16string_view text, int16_t x, int16_t y, int16_t width,
                                    int16_t height, int32_t font) {
    return MakeButton<CUiCheckButton>(parent, style, id, spriteSetId, text, x, y, width, height, font);
}

CUiStateButton* UiCreateStateButton(CUiWindow* parent, uint32_t style, uint32_t id, uint32_t spriteSetId,
                                    std::u16string_view text, int16_t x, int16_t y, int16_t width,
                                    int16_t height, int32_t font) {
    return MakeButton<CUiStateButton>(parent, style, id, spriteSetId, text, x, y, width, height, font);
}

CUiRadioButton* UiCreateRadioButton(CUiWindow* parent, uint32_t groupId, uint32_t style, uint32_t id,
                                    uint32_t spriteSetId, std::u16string_view text, int16_t x, int16_t y,
                                    int16_t width, int16_t height, int32_t font) {
    // Make has the same test, but FindChild is called on the parent before Make is reached.
    if (!parent) return nullptr;
    // The result is null both when no control has this id and when the id belongs to something
    // other than a radio group. The group must therefore be created before its buttons: a button
    // made first stays without one, as nothing here links it later.
    auto* group = dynamic_cast<CUiRadioGroup*>(parent->FindChild(groupId));
    CUiRadioButton* button = Make<CUiRadioButton>(parent, font, [&](CUiRadioButton& b) {
        b.Create(parent, group, style, id, spriteSetId, text, x, y, width, height);
    });
    // The link runs both ways: the button was given its group in Create, and the group now gets
    // the button. This half has to wait for Make, which yields the pointer.
    if (group) group->AddMember(button);
    return button;
}

CUiRadioGroup* UiCreateRadioGroup(CUiWindow* parent, uint32_t id) {
    return Make<CUiRadioGroup>(parent, kKeepFont, [&](CUiRadioGroup& g) { g.Create(parent, id); });
}

CUiEditBox* UiCreateEditBox(CUiWindow* parent, uint32_t style, uint32_t id, uint32_t spriteSetId,
                            std::u16string_view text, int16_t x, int16_t y, int16_t width, int16_t height,
                            int32_t font) {
    return MakePlain<CUiEditBox>(parent, style, id, spriteSetId, text, x, y, width, height, font);
}

CUiNumberEdit* UiCreateNumberEdit(CUiWindow* parent, uint32_t style, uint32_t id, uint32_t spriteSetId,
                                  int32_t number, int16_t x, int16_t y, int16_t width, int16_t height,
                                  int32_t font) {
    return Make<CUiNumberEdit>(parent, font, [&](CUiNumberEdit& edit) {
        edit.Create(parent, style, id, spriteSetId, u"", x, y, width, height);
        // The number is written after Create, which is given no text for it, and before the parent
        // takes the control. For 250 the text becomes "250".
        edit.SetValue(number);
    });
}

CUiListBox* UiCreateListBox(CUiWindow* parent, uint32_t style, uint32_t id, uint32_t spriteSetId,
                            uint32_t highlightSpriteSetId, std::u16string_view text, int16_t x, int16_t y,
                            int16_t width, int16_t height, int32_t font) {
    return Make<CUiListBox>(parent, font, [&](CUiListBox& list) {
        list.Create(parent, style, id, spriteSetId, text, x, y, width, height);
        // The highlight has a sprite set of its own, set apart from the one passed to Create.
        list.SetHighlightSpriteSet(highlightSpriteSetId);
    });
}

CUiClickArea* UiCreateClickArea(CUiWindow* parent, uint32_t style, uint32_t id, uint32_t spriteSetId,
                                int16_t x, int16_t y, int16_t width, int16_t height) {
    return MakeArea<CUiClickArea>(parent, style, id, spriteSetId, x, y, width, height);
}

CUiFillBox* UiCreateFillBox(CUiWindow* parent, uint32_t style, uint32_t id, uint32_t spriteSetId, int16_t x,
                            int16_t y, int16_t width, int16_t height) {
    return MakeArea<CUiFillBox>(parent, style, id, spriteSetId, x, y, width, height);
}

CUiButton* UiCreateFrameButton(CUiWindow* window, uint32_t style, uint32_t id, uint32_t spriteSetId,
                               std::u16string_view text, int16_t width, int16_t height) {
    if (!window) return nullptr;
    auto button = std::make_unique<CUiButton>();
    button->Setup(window, style, id, spriteSetId, text, 0, 0, width, height);
    // The pointer is kept before the move on the next line, which leaves button empty.
    CUiButton* made = button.get();
    // This path bypasses Make because AddFrameButtonControl reports whether the button was
    // accepted. When it was not, null is returned in place of a pointer to a button the window
    // does not hold.
    return window->AddFrameButtonControl(std::move(button)) ? made : nullptr;
}

bool UiCreateWindow(CUiWindow& window, uint32_t style, uint32_t id, uint32_t spriteSetId,
                    std::u16string_view text, int16_t x, int16_t y, int16_t width, int16_t height) {
    // No ownership changes here, and unlike the control factories this one passes the result of
    // the creation back to the caller.
    return window.Create(style, id, spriteSetId, text, x, y, width, height);
}
