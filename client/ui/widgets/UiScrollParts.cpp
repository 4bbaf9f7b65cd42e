/*
 * Builds an up arrow, a down arrow and a scroll bar for an owner control and fits them into the
 * right edge of its frame. Creation gives the parts no real place or size, so the layout has to
 * run afterwards, and again when the owner's size changes. The layout places the buttons first,
 * since the bar takes its x, width and height from where they ended up.
 */
#include "client/ui/widgets/UiScrollParts.h"

#include "client/ui/widgets/UiButton.h"
#include "client/ui/widgets/UiScrollBar.h"

namespace {

// The offset of piece 0 in picture state 0 of the part's face; (0, 0) without one.
tagQN_FX2DVECTOR PieceOffset(const CUiSpriteSet* face) {
    const CUiSpritePiece* piece = face ? face->FindPiece(0, 0) : nullptr;
    return piece ? tagQN_FX2DVECTOR{piece->offsetX, piece->offsetY} : tagQN_FX2DVECTOR{};
}

}  // namespace

bool UiCreateScrollParts(CUiControl& owner, uint32_t barSpriteSetId, uint32_t thumbSpriteSetId,
                         uint32_t upSpriteSetId, uint32_t downSpriteSetId, std::unique_ptr<CUiButton>& up,
                         std::unique_ptr<CUiButton>& down, std::unique_ptr<CUiScrollBar>& bar) {
    // One existing part refuses the whole call, so no live part is replaced.
    if (bar || up || down) return false;
    up = std::make_unique<CUiButton>();
    up->Setup(&owner, 1, ui_scroll_part::kUpArrowId, upSpriteSetId, u"", 0, 0, 0, 0);
    down = std::make_unique<CUiButton>();
    down->Setup(&owner, 1, ui_scroll_part::kDownArrowId, downSpriteSetId, u"", 0, 0, 0, 0);
    bar = std::make_unique<CUiScrollBar>();
    bar->Create(&owner, 1, ui_scroll_part::kScrollBarId, barSpriteSetId, thumbSpriteSetId, 0, 0, 10, 10,
                true);
    return true;
}

void UiLayoutScrollParts(const CUiControl& owner, CUiButton& up, CUiButton& down, CUiButton* extra,
                         CUiScrollBar& bar) {
    const CUiSpriteSet* face = owner.GetSpriteSet();
    if (!face || face->GetFrameType() != ui_frame::kNinePart) return;
    const UiRect client = owner.GetClientRect();
    const CUiSpritePiece* rightEdge = face->FindPiece(2, 0);
    const int32_t edge = rightEdge ? rightEdge->width : 0;
    // Centred in the right edge, at the given top.
    auto place = [&](CUiControl& part, int32_t y) {
        const UiRect size = part.GetClientRect();
        const tagQN_FX2DVECTOR offset = PieceOffset(part.GetSpriteSet());
        // With a client width of 200, an edge of 20 and a part 16 wide, x is 200 + (20 - 16) / 2 =
        // 202, plus the face's own offset.
        part.SetPosition(int16_t(client.width + (edge - size.width) / 2 + offset.x), int16_t(y + offset.y));
    };
    place(up, 0);
    const int32_t top = up.GetRect().y + up.GetRect().height;
    int32_t bottom = client.height;
    // Works upwards from the bottom: with a height of 300 and two 16-pixel buttons without
    // offsets, the extra one sits at 284 and the down arrow at 268. Without an extra button the
    // down arrow takes 284.
    for (CUiButton* part : {extra, &down}) {
        if (!part) continue;
        place(*part, bottom - part->GetClientRect().height);
        bottom = part->GetRect().y;
    }
    const tagQN_FX2DVECTOR thumb = PieceOffset(bar.Thumb().GetSpriteSet());
    bar.SetPosition(int16_t(up.GetRect().x + thumb.x), int16_t(top + thumb.y));
    // The thumb's vertical offset comes off both ends: between 16 and 268 with an offset of 2, the
    // bar starts at 18 and is 248 high.
    bar.SetSize(up.GetClientRect().width, int16_t(bottom - top - 2 * thumb.y));
}
