/*
 * Makes radio buttons from texts and lays them out in a row or a column. AddOption hands each
 * button to the window, which owns it, and keeps a plain pointer as a group member; Arrange walks
 * those members in the order they joined. The font, colour, face and sound are read when an option
 * is added, so they have to be set before it.
 */
#include "client/ui/widgets/UiRadioList.h"

#include <memory>

#include "client/ui/UiWindow.h"
#include "client/ui/widgets/UiRadioButton.h"

bool CUiRadioList::Create(CUiControl* parent, uint32_t style, uint32_t id, uint32_t optionSpriteSetId,
                          int16_t x, int16_t y, int16_t width, int16_t height) {
    optionSpriteSetId_ = optionSpriteSetId;
    return CUiControl::Create(parent, style, id, 0, u"", x, y, width, height);
}

void CUiRadioList::OnNotify(uint32_t senderId, uint32_t code, uint32_t argument) {
    if (code == ui_notify::kMoved && senderId == id_) Arrange();
    CUiRadioGroup::OnNotify(senderId, code, argument);
}

bool CUiRadioList::AddOption(uint32_t id, std::u16string_view text) {
    auto* window = dynamic_cast<CUiWindow*>(parent_);
    if (!window) return false;
    auto button = std::make_unique<CUiRadioButton>();
    button->SetFont(font_);
    button->SetColor(GetDrawColor());
    if (!button->Create(window, this, 1, id, optionSpriteSetId_, text, 0, 0, 0, 0)) return false;
    if (!optionSound_.empty()) button->SetSoundByName(optionSound_.c_str());
    // The pointer is taken here because the move into the window empties the unique_ptr.
    AddMember(button.get());
    window->AddChild(std::move(button));
    return true;
}

// Stacked from (10, 20), options 18 high land at y 20, 38 and 56.
void CUiRadioList::Arrange() {
    int32_t x = rect_.x, y = rect_.y;
    for (CUiRadioButton* option : Members()) {
        option->SetPosition(int16_t(x), int16_t(y));
        const UiRect& r = option->GetRect();
        if (style_ & kVertical)
            y += r.height;
        else
            x += r.width;
    }
}
