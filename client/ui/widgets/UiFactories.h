#pragma once

#include <cstdint>
#include <string_view>

class CUiButton;
class CUiCheckButton;
class CUiStateButton;
class CUiClickArea;
class CUiEditBox;
class CUiFillBox;
class CUiLabel;
class CUiListBox;
class CUiNumberEdit;
class CUiRadioButton;
class CUiRadioGroup;
class CUiWindow;

// Each factory makes one control inside the parent window in one call, in the shape a layout node
// describes it: construct, font (and colour), creation, handed to the parent, then any extra setting. A
// creation that fails (a face the registry lacks) still leaves the control with its parent. Font -1 is the
// UI manager's default font. Without a parent nothing is made (null).
inline constexpr int32_t kUiDefaultFont = -1;

// A zero width or height is the text's measured one in the label's font.
CUiLabel* UiCreateLabel(CUiWindow* parent, uint32_t style, uint32_t id, std::u16string_view text, int16_t x,
                        int16_t y, int16_t width, int16_t height, int32_t font, uint32_t colour);
CUiButton* UiCreateButton(CUiWindow* parent, uint32_t style, uint32_t id, uint32_t spriteSetId,
                          std::u16string_view text, int16_t x, int16_t y, int16_t width, int16_t height,
                          int32_t font);
// A button with a caption character before its text.
CUiButton* UiCreateButtonEx(CUiWindow* parent, uint32_t style, uint32_t id, uint32_t spriteSetId,
                            char16_t captionChar, std::u16string_view text, int16_t x, int16_t y,
                            int16_t width, int16_t height, int32_t font);
CUiCheckButton* UiCreateCheckButton(CUiWindow* parent, uint32_t style, uint32_t id, uint32_t spriteSetId,
                                    std::u16string_view text, int16_t x, int16_t y, int16_t width,
                                    int16_t height, int32_t font);
// A three-state button (values 0 to 2, see CUiStateButton) at value 0.
CUiStateButton* UiCreateStateButton(CUiWindow* parent, uint32_t style, uint32_t id, uint32_t spriteSetId,
                                    std::u16string_view text, int16_t x, int16_t y, int16_t width,
                                    int16_t height, int32_t font);
// The group is the parent's child (or frame button) of the group id when the button is made; the button
// joins it. Without one the button has no group.
CUiRadioButton* UiCreateRadioButton(CUiWindow* parent, uint32_t groupId, uint32_t style, uint32_t id,
                                    uint32_t spriteSetId, std::u16string_view text, int16_t x, int16_t y,
                                    int16_t width, int16_t height, int32_t font);
CUiRadioGroup* UiCreateRadioGroup(CUiWindow* parent, uint32_t id);
CUiEditBox* UiCreateEditBox(CUiWindow* parent, uint32_t style, uint32_t id, uint32_t spriteSetId,
                            std::u16string_view text, int16_t x, int16_t y, int16_t width, int16_t height,
                            int32_t font);
// The text is the number in decimal.
CUiNumberEdit* UiCreateNumberEdit(CUiWindow* parent, uint32_t style, uint32_t id, uint32_t spriteSetId,
                                  int32_t number, int16_t x, int16_t y, int16_t width, int16_t height,
                                  int32_t font);
CUiListBox* UiCreateListBox(CUiWindow* parent, uint32_t style, uint32_t id, uint32_t spriteSetId,
                            uint32_t highlightSpriteSetId, std::u16string_view text, int16_t x, int16_t y,
                            int16_t width, int16_t height, int32_t font);
CUiClickArea* UiCreateClickArea(CUiWindow* parent, uint32_t style, uint32_t id, uint32_t spriteSetId,
                                int16_t x, int16_t y, int16_t width, int16_t height);
CUiFillBox* UiCreateFillBox(CUiWindow* parent, uint32_t style, uint32_t id, uint32_t spriteSetId, int16_t x,
                            int16_t y, int16_t width, int16_t height);
// A button at (0, 0) among the window's frame buttons, not its children (FindChild still finds it); null
// when the frame buttons are full. The font stays the default.
CUiButton* UiCreateFrameButton(CUiWindow* window, uint32_t style, uint32_t id, uint32_t spriteSetId,
                               std::u16string_view text, int16_t width, int16_t height);
// The creation of a window already constructed; its result.
bool UiCreateWindow(CUiWindow& window, uint32_t style, uint32_t id, uint32_t spriteSetId,
                    std::u16string_view text, int16_t x, int16_t y, int16_t width, int16_t height);
