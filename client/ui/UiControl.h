#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "client/ui/UiFrameGeometry.h"
#include "client/ui/UiGeometry.h"
#include "client/ui/UiSpriteSet.h"
#include "qn/draw2d/QnDraw2D.h"
#include "qn/math/QnMath.h"

// The vocabulary of the whole toolkit.
namespace ui_notify {
constexpr uint32_t kFrame = 1;
constexpr uint32_t kAttached = 2;
constexpr uint32_t kCommand = 4;
constexpr uint32_t kFocusGained = 8;
constexpr uint32_t kFocusLost = 16;
constexpr uint32_t kResized = 32;
constexpr uint32_t kConfirmed = 64;
constexpr uint32_t kShown = 128;
constexpr uint32_t kHidden = 1024;
constexpr uint32_t kDragBegun = 4096;
constexpr uint32_t kDroppedOn = 8192;
constexpr uint32_t kMoved = 0x10000;
constexpr uint32_t kCreated = 0x20000;
}  // namespace ui_notify

namespace ui_style {
constexpr uint32_t kTabStop = 0x4;
constexpr uint32_t kNeverFaded = 0x8;
constexpr uint32_t kFollowWidth = 0x10;
constexpr uint32_t kFollowHeight = 0x20;
constexpr uint32_t kFollowRight = 0x40;
constexpr uint32_t kFollowBottom = 0x80;
constexpr uint32_t kResizable = 0x100;
constexpr uint32_t kFixed = 0x200;
constexpr uint32_t kCloseButton = 0x400;
constexpr uint32_t kModal = 0x2000;
constexpr uint32_t kSeeThroughButton = 0x4000;
constexpr uint32_t kSystemModal = 0x8000;
constexpr uint32_t kCaptionLeft = 0x100000;
constexpr uint32_t kCaptionRight = 0x200000;
constexpr uint32_t kCaptionTop = 0x400000;
constexpr uint32_t kCaptionArea = 0xF00000;
constexpr uint32_t kCentreX = 0x20000000;
constexpr uint32_t kCentreY = 0x40000000;
}  // namespace ui_style

inline constexpr uint32_t kUiNoSpriteSet = 0xFFFFFFFF;

// The base of every 2D control and window: its rectangle (relative to the parent's client area), id, style,
// face, text, colour, font, fade and picture state; the frame of up to nine pieces that its face gives it;
// notifications; and the mouse basics every control shares.
class CUiControl {
  public:
    CUiControl();
    virtual ~CUiControl();
    CUiControl(const CUiControl&) = delete;
    CUiControl& operator=(const CUiControl&) = delete;

    virtual void Draw();
    // Id kUiNoSpriteSet drops the face. An id the face registry lacks answers false and keeps the face in
    // use (the id is stored all the same).
    virtual bool SetSpriteSet(uint32_t id);
    virtual void RefreshSpriteSet();
    virtual void SetFade(uint16_t percent) { fade_ = percent; }
    virtual void SetColorAdd(uint32_t rgb) { colorAdd_ = rgb & 0xFFFFFF; }
    // Non-zero when the message was consumed.
    virtual int MsgProc(uint32_t message, uintptr_t wParam, intptr_t lParam);
    virtual void SetText(std::u16string_view text) { text_ = text; }
    // Adds to the text; nothing is notified and an edit box's caret stays where it is.
    void AppendText(std::u16string_view text) { text_ += text; }
    virtual void SetVisible(bool visible);
    virtual void SetEnabled(bool enabled);
    virtual void OnNotify(uint32_t /*senderId*/, uint32_t /*code*/, uint32_t /*argument*/) {}
    virtual void DrawBody();
    virtual void DrawBorder();
    virtual void DrawChildren() {}
    virtual void DrawCaption() {}
    virtual int OnMouseMove(uintptr_t wParam, int16_t x, int16_t y);
    virtual void OnBeginDrag(uintptr_t wParam, int16_t x, int16_t y);
    virtual void OnDrop(uintptr_t wParam, int16_t x, int16_t y);
    virtual void OnStateChanged(uint16_t /*oldState*/, uint16_t /*newState*/) {}

    bool Create(CUiControl* parent, uint32_t style, uint32_t id, uint32_t spriteSetId,
                std::u16string_view text, int16_t x, int16_t y, int16_t width, int16_t height);

    void SetPosition(int16_t x, int16_t y);
    void GetPosition(int16_t& x, int16_t& y) const;
    void SetSize(int16_t width, int16_t height);
    void GetSize(int16_t& width, int16_t& height) const;
    void SetMinSize(int16_t width, int16_t height);
    void SetMaxSize(int16_t width, int16_t height);
    void GetMinSize(int16_t& width, int16_t& height) const;
    void GetMaxSize(int16_t& width, int16_t& height) const;
    void SetWidthWithFrame(int16_t innerWidth);

    const UiRect& GetRect() const { return rect_; }
    UiRect GetClientRect() const;
    UiRect GetScreenRect() const;
    // Adds the client origin of the parent and of each further ancestor.
    void AddParentOrigins(const UiRect& in, UiRect& out) const;
    UiRect GetFramePieceRect(uint16_t piece) const;
    int16_t GetFramePieceWidth(uint16_t piece) const;
    int16_t GetFramePieceHeight(uint16_t piece) const;

    bool SetState(uint16_t state);
    uint16_t GetState() const { return state_; }
    bool HasFocus() const;
    void SetFocus();

    std::u16string GetText() const { return text_; }
    uint32_t GetDrawColor() const { return ApplyFade(colour_); }
    uint32_t ApplyFade(uint32_t colour) const;
    void NotifyParent(uint32_t code, uint32_t argument);
    void SendNotify(uint32_t senderId, uint32_t code, uint32_t argument) {
        OnNotify(senderId, code, argument);
    }

    void DrawFramePiece(uint16_t piece);
    void DrawTiledFramePiece(uint16_t piece);

    uint32_t GetId() const { return id_; }
    uint32_t GetStyle() const { return style_; }
    void SetStyle(uint32_t style) { style_ = style; }
    CUiControl* GetParent() const { return parent_; }
    bool IsVisible() const { return visible_; }
    bool IsEnabled() const { return enabled_; }
    uint16_t GetFade() const { return fade_; }
    uint32_t GetColorAdd() const { return colorAdd_; }
    uint32_t GetColor() const { return colour_; }
    void SetColor(uint32_t colour) { colour_ = colour; }
    int32_t GetFont() const { return font_; }
    void SetFont(int32_t font) { font_ = font; }
    uint32_t GetSpriteSetId() const { return spriteSetId_; }
    // Added to the screen position where a control draws its text (labels); (0, 0) at first.
    tagQN_FX2DVECTOR GetTextOffset() const { return textOffset_; }
    void SetTextOffset(tagQN_FX2DVECTOR offset) { textOffset_ = offset; }
    // The face in use; null when none, and when the registry was rebuilt since it was looked up.
    const CUiSpriteSet* GetSpriteSet() const;

  protected:
    int OnLButtonDown(int16_t x, int16_t y);
    int OnLButtonUp(uintptr_t wParam, int16_t x, int16_t y);
    const CUiSpritePiece* Piece(uint16_t piece) const;
    // The piece's colour faded, plus the colour-add value as one 32-bit addition.
    uint32_t PieceColour(const CUiSpritePiece& piece) const { return ApplyFade(piece.colour) + colorAdd_; }
    void ResetDragStart() { dragX_ = dragY_ = -1; }

    bool enabled_ = true;
    uint32_t style_ = 1;
    uint32_t colour_;
    int32_t font_;
    uint32_t spriteSetId_ = 0;
    bool visible_ = true;
    std::u16string text_;
    CUiControl* parent_ = nullptr;
    UiRect rect_;
    int16_t minWidth_ = 0, minHeight_ = 0;
    int16_t maxWidth_ = 0, maxHeight_ = 0;
    uint32_t id_ = 0xFFFFFFFF;
    uint16_t fade_ = 0;
    uint32_t colorAdd_ = 0;
    uint16_t state_ = 0;
    int16_t dragX_ = -1, dragY_ = -1;
    tagQN_FX2DVECTOR textOffset_;

  private:
    // What the frame's layout is worked out from: a face (of a registry generation, with its count of
    // pieces), a picture state and a rectangle.
    struct FrameLayoutKey {
        const CUiSpriteSet* face = nullptr;
        uint32_t generation = 0;
        std::size_t pieceCount = 0;
        uint16_t state = 0;
        UiRect rect;
        bool operator==(const FrameLayoutKey&) const = default;
    };
    // The frame's pieces, their rectangles and the client rectangle, as worked out for its key; worked out
    // again when the key has changed.
    struct FrameLayout {
        FrameLayoutKey key;
        bool valid = false;
        std::array<const CUiSpritePiece*, 9> pieces{};
        std::array<UiRect, 9> rects{};
        UiRect client;
    };
    const FrameLayout& Layout() const;

    // What a part of the frame (its body, its border) was drawn from, and what the drawer queued for it:
    // queued again as it was while all of this is the same.
    struct KeptDrawSource {
        FrameLayoutKey layout;
        UiRect origin;
        uint16_t fade = 0;
        uint32_t colorAdd = 0;
        uint32_t style = 0;
        const void* block = nullptr;
        const void* drawer = nullptr;
        const void* sprites = nullptr;
        uint32_t spriteChanges = 0;
        uint32_t defaultBlockChanges = 0;
        int32_t clipX = 0, clipY = 0, clipWidth = 0, clipHeight = 0;
        bool clipOn = false;
        uint32_t clipDepth = 0;
        UiRect clipTop;
        uint32_t screenWidth = 0, screenHeight = 0;
        bool operator==(const KeptDrawSource&) const = default;
    };
    struct KeptDraw {
        bool valid = false;
        KeptDrawSource source;
        QnDraw2DKept queued;
    };
    // Runs draw, or queues again what it queued when the frame's part was drawn from the same source
    // (the layout in force and the origin among it).
    template <class DrawPart>
    void DrawKept(KeptDraw& kept, const FrameLayout& layout, const UiRect& origin, DrawPart draw);

    // The client origins of the parent and each further ancestor added up (x and y; no size), and a
    // rectangle moved by them: a control's pieces share the one sum.
    UiRect ParentOrigins() const;
    static UiRect Moved(UiRect rect, const UiRect& origin);
    // A piece's picture at the screen rectangle: once, stretched, or tiled under the rectangle's clip.
    void DrawFixed(const CUiSpritePiece& piece, const UiRect& r) const;
    void DrawTiled(const CUiSpritePiece& piece, const UiRect& r) const;

    const CUiSpriteSet* spriteSet_ = nullptr;
    uint32_t spriteSetGeneration_ = 0;
    mutable FrameLayout layout_;
    KeptDraw keptBody_;
    KeptDraw keptBorder_;
};
