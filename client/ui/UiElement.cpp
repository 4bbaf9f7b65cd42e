/*
 * Lays out and draws framed pop-up rectangles and the text variant built on them. Create looks up
 * the face and sets the rectangle; Draw then works out every position afresh from the rectangle,
 * the state, the margins and the parents. Pieces go through DrawPiece, which clips them with the
 * UI manager's clip stack. The face pointer belongs to the manager's registry and is used only
 * while the registry generation stored with it still matches.
 */
#include "client/ui/UiElement.h"

#include <algorithm>

#include "client/ui/UiControl.h"
#include "client/ui/UiDraw.h"
#include "client/ui/UiFrameGeometry.h"
#include "client/ui/UiManager.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnFontSet.h"
#include "qn/draw2d/QnSpriteSet.h"

bool CUiElement::SetSpriteSet(uint32_t id) {
    if (id == kUiNoSpriteSet) {
        spriteSet_ = nullptr;
        return true;
    }
    // GetSpriteSet answers null after a registry rebuild, so the same id is then looked up again
    // instead of being taken as already set.
    const CUiSpriteSet* current = GetSpriteSet();
    if (current && current->GetId() == id) return true;
    const CUiFaceRegistry& registry = CUiManager::GetInstance().GetFaceRegistry();
    spriteSet_ = registry.Find(id);
    spriteSetGeneration_ = registry.Generation();
    return spriteSet_ != nullptr;
}

const CUiSpriteSet* CUiElement::GetSpriteSet() const {
    // The generation is compared before the pointer is handed out, because a rebuilt registry may
    // no longer hold the face it points to.
    if (spriteSet_ && spriteSetGeneration_ != CUiManager::GetInstance().GetFaceRegistry().Generation())
        return nullptr;
    return spriteSet_;
}

bool CUiElement::Create(uint32_t spriteSetId, int16_t x, int16_t y, int16_t width, int16_t height,
                        tagQN_STATEBLOCK* block) {
    if (!SetSpriteSet(spriteSetId)) return false;
    // The face can be null even here, since kUiNoSpriteSet succeeds without one; width and height
    // then stay as given.
    if (const CUiSpriteSet* face = GetSpriteSet(); face && face->GetFrameType() == ui_frame::kSingle) {
        if (const CUiSpritePiece* picture = face->FindPiece(0, 0)) {
            if (width == 0) width = picture->width;
            if (height == 0) height = picture->height;
        }
    }
    rect_ = {x, y, width, height};
    block_ = block;
    return true;
}

UiRect CUiElement::GetClientRect() const {
    // Margins shrink the frame's client area: a client width of 100 with left 4 and right 6 gives
    // x + 4 and width 90.
    const UiRect frame = UiFrameClientRect(GetSpriteSet(), state_, rect_);
    const auto [left, top, right, bottom] = margins_;
    return {int16_t(frame.x + left), int16_t(frame.y + top), int16_t(frame.width - left - right),
            int16_t(frame.height - top - bottom)};
}

void CUiElement::AddParentOrigins(const UiRect& in, UiRect& out) const {
    out = in;
    // Starts at the parent because the input is already relative to the parent's client area. With
    // client origins 10 and 200 above it, x 5 becomes 215.
    for (const CUiElement* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
        const UiRect client = ancestor->GetClientRect();
        out.x = int16_t(out.x + client.x);
        out.y = int16_t(out.y + client.y);
    }
}

UiRect CUiElement::GetFramePieceRect(uint16_t piece) const {
    return UiFramePieceRect(GetSpriteSet(), state_, rect_, piece);
}

int16_t CUiElement::GetFramePieceWidth(uint16_t piece) const {
    return UiFramePieceWidth(GetSpriteSet(), state_, piece);
}

int16_t CUiElement::GetFramePieceHeight(uint16_t piece) const {
    return UiFramePieceHeight(GetSpriteSet(), state_, piece);
}

void CUiElement::Draw() {
    if (!visible_) return;
    // PreDraw may move the rectangle, so it runs before any position is worked out.
    PreDraw();
    DrawBody();
    UiRect content;
    AddParentOrigins(GetClientRect(), content);
    DrawContents(content);
    DrawBorder();
    PostDraw();
}

void CUiElement::DrawBody() {
    const CUiSpriteSet* face = GetSpriteSet();
    // A one-picture face is drawn once over the rectangle; for other frame types piece 0 is the
    // middle and is tiled.
    if (face) DrawPiece(0, face->GetFrameType() != ui_frame::kSingle);
}

void CUiElement::DrawBorder() {
    const CUiSpriteSet* face = GetSpriteSet();
    if (!face) return;
    UiForEachBorderPiece(face->GetFrameType(),
                         [this](uint16_t piece, bool tiled) { DrawPiece(piece, tiled); });
}

void CUiElement::DrawPiece(uint16_t piece, bool tiled) {
    const CUiSpriteSet* face = GetSpriteSet();
    const CUiSpritePiece* found = face ? face->FindPiece(piece, state_) : nullptr;
    tagQN_SPRITESET* sprites = QN::g_pGlobal->pSpriteSet;
    if (!found || !sprites) return;
    UiRect r;
    AddParentOrigins(GetFramePieceRect(piece), r);
    CUiManager& manager = CUiManager::GetInstance();
    tagQN_STATEBLOCK* block = block_ ? block_ : manager.spriteBlock;
    // The mask can only clear bits of the piece's colour; the default mask leaves it unchanged.
    const uint32_t colour = found->colour & colourMask_;
    // The clip also cuts the overhang of the last tiles. Pop stands outside the condition, so it
    // runs whatever Push answers.
    if (manager.GetClipStack().Push(r)) {
        if (tiled && !(found->flags & CUiSpritePiece::kStretch))
            UiDrawTiled(found->sprite, r.x, r.y, r.width, r.height, found->width, found->height, colour,
                        found->drawFlags, block);
        else
            sprites->Draw2DSprite({r.x, r.y}, {int16_t(r.x + r.width - 1), int16_t(r.y + r.height - 1)},
                                  found->sprite, colour, found->drawFlags, block);
    }
    manager.GetClipStack().Pop();
}

CUiTextElement::CUiTextElement(std::string_view kind) {
    // Copies at most four characters into five zeroed bytes, which leaves the terminator that
    // GetKind relies on.
    std::copy_n(kind.begin(), std::min<size_t>(kind.size(), 4), kind_.begin());
}

void CUiTextElement::PreDraw() {
    const tagQN_GLOBAL& g = *QN::g_pGlobal;
    // The lower bound is applied last, so an element wider than the screen starts at 0. On a 1024
    // wide screen, x 900 with width 200 becomes 824.
    rect_.x = int16_t(std::max<int32_t>(0, std::min<int32_t>(rect_.x, int32_t(g.screenWidth) - rect_.width)));
    rect_.y =
        int16_t(std::max<int32_t>(0, std::min<int32_t>(rect_.y, int32_t(g.screenHeight) - rect_.height)));
}

void CUiTextElement::DrawContents(const UiRect& content) {
    tagQN_FONTSET* fonts = QN::g_pGlobal->pFontSet;
    if (!fonts) return;
    // The extra font and string size are state of the shared font set, so both are saved here and
    // put back after drawing.
    const int32_t savedFont = fonts->GetExtraFont();
    int32_t savedWidth = 0, savedHeight = 0;
    fonts->GetStringSize(savedWidth, savedHeight);
    fonts->SetExtraFont(font_);
    fonts->SetStringSize(content.width, content.height);
    fonts->DrawString({content.x, content.y}, text_.c_str(), textColour_, -1,
                      CUiManager::GetInstance().textBlock);
    fonts->SetStringSize(savedWidth, savedHeight);
    fonts->SetExtraFont(savedFont);
}
