#pragma once

#include <cstdint>
#include <memory>

class CUiButton;
class CUiControl;
class CUiScrollBar;

// The scroll parts that list and edit boxes keep as children of their own: an up arrow (id 0xfff2), a
// down arrow (0xfff3) and a vertical scroll bar (0xfff1) in the right edge of the owner's nine-part frame.
namespace ui_scroll_part {
constexpr uint32_t kScrollBarId = 0xfff1;
constexpr uint32_t kUpArrowId = 0xfff2;
constexpr uint32_t kDownArrowId = 0xfff3;
}  // namespace ui_scroll_part

// Makes the three parts unless any of them exists; true when they were made.
bool UiCreateScrollParts(CUiControl& owner, uint32_t barSpriteSetId, uint32_t thumbSpriteSetId,
                         uint32_t upSpriteSetId, uint32_t downSpriteSetId, std::unique_ptr<CUiButton>& up,
                         std::unique_ptr<CUiButton>& down, std::unique_ptr<CUiScrollBar>& bar);
// Only with a nine-part frame: the up arrow at the top of the right edge, then from the bottom the extra
// button (when there is one) and the down arrow, and the bar between, as wide as the up arrow.
void UiLayoutScrollParts(const CUiControl& owner, CUiButton& up, CUiButton& down, CUiButton* extra,
                         CUiScrollBar& bar);
