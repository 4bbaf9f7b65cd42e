/*
 * Gives UI controls their shared behaviour: a face and state, a rectangle relative to the parent's
 * client area, drawing and mouse handling. Layout caches the pieces and rectangles that follow
 * from face, state and rectangle, and both the geometry queries and the drawing read it. Draw puts
 * the border over the children, and body and border are replayed from kept draws while their
 * inputs are unchanged. A press inside the control records a drag start, a long enough move turns
 * it into a drag, and a release over the control while an object is carried becomes a drop.
 */
#include "client/ui/UiControl.h"

#include <cstdlib>

#include "client/ui/UiDraw.h"
#include "client/ui/UiFrameGeometry.h"
#include "client/ui/UiManager.h"
#include "client/ui/widgets/UiDragObject.h"
#include "platform/window/WindowMessages.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnSpriteSet.h"

namespace {

// The distance in pixels that a move must exceed on at least one axis: after a press at x 100, a
// move to 105 starts no drag and one to 106 does.
constexpr int32_t kDragDistance = 5;

void DrawStretched(const CUiSpritePiece& piece, const UiRect& r, uint32_t colour) {
    tagQN_SPRITESET* sprites = QN::g_pGlobal->pSpriteSet;
    if (!sprites) return;
    // The second corner names the last pixel covered, not the one after it: x 10 with width 20
    // gives 29.
    sprites->Draw2DSprite({r.x, r.y}, {int16_t(r.x + r.width - 1), int16_t(r.y + r.height - 1)}, piece.sprite,
                          colour, piece.drawFlags, CUiManager::GetInstance().spriteBlock);
}

}  // namespace

CUiControl::CUiControl()
    : colour_(CUiManager::GetInstance().GetDefaultColor()),
      font_(CUiManager::GetInstance().GetDefaultFont()) {}

CUiControl::~CUiControl() {
    // Existing is asked instead of GetInstance and may answer null, so a control that outlives the
    // manager is destroyed without calling on it.
    if (CUiManager* manager = CUiManager::Existing()) manager->ForgetControl(this);
}

bool CUiControl::Create(CUiControl* parent, uint32_t style, uint32_t id, uint32_t spriteSetId,
                        std::u16string_view text, int16_t x, int16_t y, int16_t width, int16_t height) {
    parent_ = parent;
    style_ = style;
    // Only the low 16 bits of the id are kept, so 0x10005 is stored as 5; notifications carry the
    // cut value.
    id_ = id & 0xFFFF;
    SetText(text);
    SetSpriteSet(spriteSetId);
    // A zero width or height is taken from the picture of a single-piece face, which is why the
    // face is set before the rectangle. With any other frame type, or when the face was not found,
    // the zero stays.
    if (const CUiSpriteSet* face = GetSpriteSet(); face && face->GetFrameType() == ui_frame::kSingle) {
        if (const CUiSpritePiece* picture = face->FindPiece(0, 0)) {
            if (width == 0) width = picture->width;
            if (height == 0) height = picture->height;
        }
    }
    rect_ = {x, y, width, height};
    // Sent last, so that a handler finds the parent, text, face and rectangle already in place.
    SendNotify(id_, ui_notify::kCreated, 0);
    return true;
}

const CUiSpriteSet* CUiControl::GetSpriteSet() const {
    // The pointer belongs to the registry generation it was looked up in. Once the generation has
    // moved on it must not be followed, so the control counts as faceless until RefreshSpriteSet
    // or SetSpriteSet looks the face up again. Code here should therefore go through this method
    // and not read spriteSet_ directly.
    if (spriteSet_ && spriteSetGeneration_ != CUiManager::GetInstance().GetFaceRegistry().Generation())
        return nullptr;
    return spriteSet_;
}

bool CUiControl::SetSpriteSet(uint32_t id) {
    // The id is remembered even when the lookup below fails. The previous face then stays in use,
    // and a later RefreshSpriteSet tries the new id.
    spriteSetId_ = id;
    if (id == kUiNoSpriteSet) {
        spriteSet_ = nullptr;
        return true;
    }
    // A stale face reads as null here, so setting the same id again after a generation change does
    // a fresh lookup instead of returning early.
    const CUiSpriteSet* current = GetSpriteSet();
    if (current && current->GetId() == id) return true;
    const CUiFaceRegistry& registry = CUiManager::GetInstance().GetFaceRegistry();
    const CUiSpriteSet* found = registry.Find(id);
    if (!found) return false;
    spriteSet_ = found;
    spriteSetGeneration_ = registry.Generation();
    return true;
}

void CUiControl::RefreshSpriteSet() {
    if (spriteSetId_ == 0) return;
    const CUiFaceRegistry& registry = CUiManager::GetInstance().GetFaceRegistry();
    // Unlike SetSpriteSet, an id that is not found leaves the control without a face, since the
    // old pointer may not be carried over into the new generation.
    spriteSet_ = registry.Find(spriteSetId_);
    spriteSetGeneration_ = registry.Generation();
}

void CUiControl::SetVisible(bool visible) {
    visible_ = visible;
    SendNotify(id_, visible ? ui_notify::kShown : ui_notify::kHidden, 0);
}

void CUiControl::SetEnabled(bool enabled) {
    // State 1 is the disabled look and 0 the normal one. A face without that state refuses the
    // change, but the enabled flag below is set all the same. OnStateChanged runs inside this call
    // and still sees the old flag.
    SetState(enabled ? 0 : 1);
    enabled_ = enabled;
}

bool CUiControl::SetState(uint16_t state) {
    const CUiSpriteSet* face = GetSpriteSet();
    if (!face || !face->HasState(state)) return false;
    const uint16_t old = state_;
    state_ = state;
    OnStateChanged(old, state);
    return true;
}

bool CUiControl::HasFocus() const { return CUiManager::GetInstance().GetFocus() == this; }
void CUiControl::SetFocus() { CUiManager::GetInstance().SetFocus(this); }

uint32_t CUiControl::ApplyFade(uint32_t colour) const {
    if (style_ & ui_style::kNeverFaded) return colour;
    const uint32_t alpha = colour >> 24;
    // The fade is a percentage taken off the alpha, rounded down: alpha 255 with fade 25 loses 63
    // and becomes 192. The colour channels are unchanged.
    return ((alpha - alpha * fade_ / 100) << 24) | (colour & 0xFFFFFF);
}

void CUiControl::NotifyParent(uint32_t code, uint32_t argument) {
    if (parent_) parent_->OnNotify(id_, code, argument);
}

// Geometry.

void CUiControl::SetPosition(int16_t x, int16_t y) {
    if (x == rect_.x && y == rect_.y) return;
    rect_.x = x;
    rect_.y = y;
    SendNotify(id_, ui_notify::kMoved, 0);
}

void CUiControl::GetPosition(int16_t& x, int16_t& y) const {
    x = rect_.x;
    y = rect_.y;
}

void CUiControl::SetSize(int16_t width, int16_t height) {
    const UiRect old = GetClientRect();
    // A limit of zero or less means no limit. The minimum is tested first, so it wins should it be
    // larger than the maximum.
    if (minWidth_ > 0 && width < minWidth_)
        width = minWidth_;
    else if (maxWidth_ > 0 && width > maxWidth_)
        width = maxWidth_;
    if (minHeight_ > 0 && height < minHeight_)
        height = minHeight_;
    else if (maxHeight_ > 0 && height > maxHeight_)
        height = maxHeight_;
    rect_.width = width;
    rect_.height = height;
    if (width == old.width && height == old.height) return;
    // The argument carries the client size from before the change, width in the low 16 bits and
    // height in the high ones: 100 by 20 is 0x00140064.
    SendNotify(id_, ui_notify::kResized,
               uint32_t(uint16_t(old.width)) | uint32_t(uint16_t(old.height)) << 16);
}

void CUiControl::GetSize(int16_t& width, int16_t& height) const {
    width = rect_.width;
    height = rect_.height;
}

void CUiControl::SetMinSize(int16_t width, int16_t height) {
    minWidth_ = width;
    minHeight_ = height;
    // The rectangle is adjusted directly, without SetSize, so no kResized notification goes out;
    // SetMaxSize does the same.
    if (rect_.width < width) rect_.width = width;
    if (rect_.height < height) rect_.height = height;
}

void CUiControl::SetMaxSize(int16_t width, int16_t height) {
    maxWidth_ = width;
    maxHeight_ = height;
    if (rect_.width > width) rect_.width = width;
    if (rect_.height > height) rect_.height = height;
}

void CUiControl::GetMinSize(int16_t& width, int16_t& height) const {
    width = minWidth_;
    height = minHeight_;
}

void CUiControl::GetMaxSize(int16_t& width, int16_t& height) const {
    width = maxWidth_;
    height = maxHeight_;
}

void CUiControl::SetWidthWithFrame(int16_t innerWidth) {
    const CUiSpriteSet* face = GetSpriteSet();
    if (!face) return;
    const uint32_t type = face->GetFrameType();
    // Pieces 1 and 2 stand at the two sides of these frame types, so their widths are added: an
    // inner width of 100 between two 8 pixel pieces gives 116. Other frame types take the inner
    // width as it is.
    rect_.width = (type == ui_frame::kAcross || type == ui_frame::kNinePart)
                      ? int16_t(innerWidth + GetFramePieceWidth(1) + GetFramePieceWidth(2))
                      : innerWidth;
    if (rect_.width < minWidth_) rect_.width = minWidth_;
}

const CUiControl::FrameLayout& CUiControl::Layout() const {
    const CUiSpriteSet* face = GetSpriteSet();
    const std::size_t pieceCount = face ? face->PieceCount() : 0;
    FrameLayout& l = layout_;
    // Everything the cached layout is computed from must be in this key. The generation guards
    // against a new face at an old address, and the piece count against pieces added to the same
    // face. The returned reference is to the one cached layout, which a later call overwrites when
    // the key has changed.
    const FrameLayoutKey key{face, spriteSetGeneration_, pieceCount, state_, rect_};
    if (l.valid && l.key == key) return l;
    l = {key, true, {}, {}, UiFrameClientRect(face, state_, rect_)};
    for (uint16_t piece = 0; piece < l.pieces.size(); ++piece) {
        l.pieces[piece] = face ? face->FindPiece(piece, state_) : nullptr;
        l.rects[piece] = UiFramePieceRect(face, state_, rect_, piece);
    }
    return l;
}

const CUiSpritePiece* CUiControl::Piece(uint16_t piece) const {
    // Only the first pieces have a slot in the cache; a higher index is looked up in the face on
    // each call.
    if (piece < layout_.pieces.size()) return Layout().pieces[piece];
    const CUiSpriteSet* face = GetSpriteSet();
    return face ? face->FindPiece(piece, state_) : nullptr;
}

int16_t CUiControl::GetFramePieceWidth(uint16_t piece) const {
    return UiFramePieceWidth(GetSpriteSet(), state_, piece);
}

int16_t CUiControl::GetFramePieceHeight(uint16_t piece) const {
    return UiFramePieceHeight(GetSpriteSet(), state_, piece);
}

UiRect CUiControl::GetClientRect() const { return Layout().client; }

UiRect CUiControl::ParentOrigins() const {
    UiRect origin{};
    // Each client rectangle is relative to the next ancestor's client area, so the origins add up:
    // a parent's client at (10, 5) inside a grandparent's at (60, 40) gives (70, 45). Only x and y
    // of the result are used.
    for (const CUiControl* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
        const UiRect client = ancestor->GetClientRect();
        origin.x = int16_t(origin.x + client.x);
        origin.y = int16_t(origin.y + client.y);
    }
    return origin;
}

void CUiControl::AddParentOrigins(const UiRect& in, UiRect& out) const { out = Moved(in, ParentOrigins()); }

UiRect CUiControl::Moved(UiRect rect, const UiRect& origin) {
    rect.x = int16_t(rect.x + origin.x);
    rect.y = int16_t(rect.y + origin.y);
    return rect;
}

UiRect CUiControl::GetScreenRect() const {
    UiRect out;
    AddParentOrigins(rect_, out);
    return out;
}

UiRect CUiControl::GetFramePieceRect(uint16_t piece) const {
    if (piece < layout_.rects.size()) return Layout().rects[piece];
    return UiFramePieceRect(GetSpriteSet(), state_, rect_, piece);
}

// Drawing.

void CUiControl::Draw() {
    if (!visible_) return;
    DrawBody();
    UiStepDrawOrder();
    DrawChildren();
    DrawBorder();
    UiStepDrawOrder();
    DrawCaption();
}

// Runs the draw callback, or queues again what it queued last time. The callback may depend only
// on what KeptDrawSource records; a new input left out of it would keep an outdated picture on the
// screen.
template <class DrawPart>
void CUiControl::DrawKept(KeptDraw& kept, const FrameLayout& layout, const UiRect& origin, DrawPart draw) {
    const tagQN_GLOBAL& g = *QN::g_pGlobal;
    CQnDraw2D* drawer = g.pDraw2D;
    const CUiClipStack& clip = CUiManager::GetInstance().GetClipStack();
    // A piece's clip pushed past the stack's depth is refused and counted, which a kept draw would not do.
    if (!drawer || (g.pSpriteSet && &g.pSpriteSet->Drawer() != drawer) ||
        clip.Depth() >= CUiClipStack::kMaxDepth) {
        kept.valid = false;
        draw();
        return;
    }
    const tagQN_FXRECT& engineClip = drawer->GetClipRect();
    // The engine's clip is part of the comparison because CUiClipStack sets it only when it
    // differs, so what a draw queues depends on the clip it starts from. The change counters cover
    // edits made to the sprites or default block behind unchanged pointers.
    const KeptDrawSource source{layout.key,
                                origin,
                                fade_,
                                colorAdd_,
                                style_,
                                CUiManager::GetInstance().spriteBlock,
                                drawer,
                                g.pSpriteSet,
                                g.pSpriteSet ? g.pSpriteSet->Changes() : 0,
                                drawer->DefaultBlockChanges(),
                                engineClip.x,
                                engineClip.y,
                                engineClip.width,
                                engineClip.height,
                                drawer->IsClip(),
                                clip.Depth(),
                                clip.Top(),
                                g.backBufferWidth,
                                g.backBufferHeight};
    // QueueKept can still refuse, and then the part is drawn and kept afresh.
    if (kept.valid && kept.source == source && drawer->QueueKept(kept.queued)) return;
    // The mark must be taken before drawing, as KeepSince gathers what was queued after it.
    const CQnDraw2D::Mark mark = drawer->MarkQueue();
    draw();
    kept.valid = drawer->KeepSince(mark, kept.queued);
    kept.source = source;
}

void CUiControl::DrawBody() {
    const FrameLayout& layout = Layout();
    const CUiSpriteSet* face = layout.key.face;
    if (!face) return;
    const UiRect origin = ParentOrigins();
    const CUiSpritePiece* found = layout.pieces[0];
    if (!found) return;
    DrawKept(keptBody_, layout, origin, [&] {
        // Piece 0 is the body. A single-piece face stretches it over its rectangle, while the
        // other frame types fill theirs through DrawTiled.
        if (face->GetFrameType() == ui_frame::kSingle)
            DrawFixed(*found, Moved(layout.rects[0], origin));
        else
            DrawTiled(*found, Moved(layout.rects[0], origin));
    });
}

void CUiControl::DrawBorder() {
    const FrameLayout& layout = Layout();
    const CUiSpriteSet* face = layout.key.face;
    if (!face) return;
    const UiRect origin = ParentOrigins();
    DrawKept(keptBorder_, layout, origin, [&] {
        UiForEachBorderPiece(face->GetFrameType(), [&](uint16_t piece, bool tiled) {
            const CUiSpritePiece* found = layout.pieces[piece];
            if (!found) return;
            if (tiled)
                DrawTiled(*found, Moved(layout.rects[piece], origin));
            else
                DrawFixed(*found, Moved(layout.rects[piece], origin));
        });
    });
}

void CUiControl::DrawFramePiece(uint16_t piece) {
    if (const CUiSpritePiece* found = Piece(piece))
        DrawFixed(*found, Moved(GetFramePieceRect(piece), ParentOrigins()));
}

void CUiControl::DrawTiledFramePiece(uint16_t piece) {
    if (const CUiSpritePiece* found = Piece(piece))
        DrawTiled(*found, Moved(GetFramePieceRect(piece), ParentOrigins()));
}

void CUiControl::DrawFixed(const CUiSpritePiece& piece, const UiRect& r) const {
    // Skips rectangles without area and those wholly left of or above the screen: x -20 with width
    // 20 ends at 0 and is dropped.
    if (r.width < 1 || r.height < 1 || r.x + r.width < 1 || r.y + r.height < 1) return;
    DrawStretched(piece, r, PieceColour(piece));
}

void CUiControl::DrawTiled(const CUiSpritePiece& piece, const UiRect& r) const {
    CUiManager& manager = CUiManager::GetInstance();
    if (manager.GetClipStack().Push(r)) {
        const uint32_t colour = PieceColour(piece);
        if (piece.flags & CUiSpritePiece::kStretch)
            DrawStretched(piece, r, colour);
        else
            UiDrawTiled(piece.sprite, r.x, r.y, r.width, r.height, piece.width, piece.height, colour,
                        piece.drawFlags, manager.spriteBlock);
    }
    // The Pop is due even when Push answered false, because an invisible rectangle still took a
    // level and a refused one was counted.
    manager.GetClipStack().Pop();
}

// Mouse.

int CUiControl::MsgProc(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // The coordinates are signed 16-bit values, so positions left of or above the window come out
    // negative.
    const int16_t x = platform::LowWord(lParam), y = platform::HighWord(lParam);
    switch (message) {
        case platform::WM_MOUSEMOVE:
            return OnMouseMove(wParam, x, y);
        case platform::WM_LBUTTONDOWN:
            return OnLButtonDown(x, y);
        case platform::WM_LBUTTONUP:
            return OnLButtonUp(wParam, x, y);
        default:
            return 0;
    }
}

int CUiControl::OnLButtonDown(int16_t x, int16_t y) {
    if (UiRectHolds(GetScreenRect(), x, y)) {
        SetFocus();
        dragX_ = x;
        dragY_ = y;
    }
    return 0;
}

int CUiControl::OnLButtonUp(uintptr_t wParam, int16_t x, int16_t y) {
    // A release elsewhere is ignored. The result is 1 only when a carried object was dropped here;
    // a plain click gives 0.
    if (!UiRectHolds(GetScreenRect(), x, y)) return 0;
    ResetDragStart();
    if (!CUiManager::GetInstance().GetDragObject()) return 0;
    OnDrop(wParam, x, y);
    return 1;
}

int CUiControl::OnMouseMove(uintptr_t wParam, int16_t x, int16_t y) {
    // A drag start counts only while both coordinates are positive, so a press in column 0 or row
    // 0 begins no drag. The pointer may have left the control by now, as its rectangle is not
    // tested here.
    if (dragX_ > 0 && dragY_ > 0 &&
        (std::abs(x - dragX_) > kDragDistance || std::abs(y - dragY_) > kDragDistance)) {
        // The handler gets the point of the press, not the current position, so it must run before
        // the start is reset.
        OnBeginDrag(wParam, dragX_, dragY_);
        ResetDragStart();
    }
    return 0;
}

void CUiControl::OnBeginDrag(uintptr_t, int16_t, int16_t) { NotifyParent(ui_notify::kDragBegun, 0); }

void CUiControl::OnDrop(uintptr_t, int16_t, int16_t) {
    // The parent is told while the manager still holds the drag object, so its handler can look at
    // what was dropped. The object is fetched again afterwards because that handler may have
    // cleared it.
    NotifyParent(ui_notify::kDroppedOn, 0);
    CUiManager& manager = CUiManager::GetInstance();
    if (CUiDragObject* carried = manager.GetDragObject()) {
        carried->OnDragEnd();
        manager.SetDragObject(nullptr);
    }
}
