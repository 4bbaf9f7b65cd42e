/*
 * Reads, writes and draws compositions of sprites and texts. One field list per element type
 * serves both directions, with a Reader or a Writer passed in as the operation on a field. Read
 * makes the engine sprites and the destructor deletes them. Draw picks a way of drawing by kind,
 * and the sprite ways go through WithinBox, which sets the clip rectangle before and clears it
 * after. The sprite set, drawer and font set come from the engine global, which must exist before
 * Read or any drawing.
 */
#include "client/ui/files/UiSpriteSheet.h"

#include <string>

#include "client/ui/files/UiDataFile.h"
#include "client/xm/XmFileBase.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnDraw2D.h"
#include "qn/draw2d/QnFontSet.h"
#include "qn/draw2d/QnSpriteSet.h"
#include "serial/serializer.h"

namespace {

constexpr uint32_t kSheetSpriteMode = 1;

// One pass over an element's fields for reading or writing; false once any field failed.
template <class Io>
bool SpriteFields(Io&& field, UiSheetSprite& e) {
    // The order of these calls is the order of the fields in the file, for reading and writing
    // alike, so moving one changes the format. The &= does not short-circuit: the fields after a
    // failed one are still tried, and only the result tells that the element is unusable.
    bool ok = field(e.texture);
    for (int16_t* v : {&e.textureWidth, &e.textureHeight, &e.sourceX, &e.sourceY, &e.sourceWidth,
                       &e.sourceHeight, &e.boxX, &e.boxY, &e.boxWidth, &e.boxHeight})
        ok &= field(*v);
    for (uint32_t* v : {&e.colour, &e.drawFlags, &e.kind}) ok &= field(*v);
    ok &= field(e.label);
    return ok;
}

template <class Io>
bool TextFields(Io&& field, UiSheetText& e) {
    // As with the sprites, the call order is the file order: text, position, font, size, colour,
    // label.
    bool ok = field(e.text);
    for (int16_t* v : {&e.x, &e.y, &e.font, &e.fontSize}) ok &= field(*v);
    ok &= field(e.colour);
    ok &= field(e.label);
    return ok;
}

// The field's declared type picks the overload and with it the width read, so changing a member's
// type in an element struct changes the file format too.
struct Reader {
    serializer& in;
    bool operator()(std::u16string& v) { return in.ReadWString(v); }
    bool operator()(int16_t& v) { return in.ReadInt16(v); }
    bool operator()(uint32_t& v) { return in.ReadUInt32(v); }
};

// The counterpart of Reader, with the same three field types. It takes its values without changing
// them.
struct Writer {
    serializer& out;
    bool operator()(const std::u16string& v) { return out.WriteWString(v); }
    bool operator()(int16_t v) { return out.WriteInt16(v); }
    bool operator()(uint32_t v) { return out.WriteUInt32(v); }
};

// The box's part on the screen as the clip rectangle, clipping on; false, nothing changed, for a box
// wholly off the screen.
bool ClipToBox(CQnDraw2D& drawer, int16_t left, int16_t top, int16_t width, int16_t height) {
    const int32_t screenWidth = int32_t(QN::g_pGlobal->screenWidth);
    const int32_t screenHeight = int32_t(QN::g_pGlobal->screenHeight);
    if (left + width < 0 || left >= screenWidth || top + height < 0 || top >= screenHeight) return false;
    // Cutting the left or top edge shortens the size by the same amount, so the opposite edge
    // stays put: left -10 with width 50 gives x 0, w 40. The far edges are cut afterwards from the
    // moved origin: on a screen 800 wide, left 780 with width 50 gives w 20.
    int32_t x = left, y = top, w = width, h = height;
    if (x < 0) w += x, x = 0;
    if (y < 0) h += y, y = 0;
    if (x + w > screenWidth) w = screenWidth - x;
    if (y + h > screenHeight) h = screenHeight - y;
    drawer.SetClipRect({x, y, w, h});
    drawer.SetClip(true);
    return true;
}

// Draws within the element's box, clipped to it while it is on the screen.
template <class Draw>
void WithinBox(const UiSheetSprite& e, int16_t x, int16_t y, Draw&& draw) {
    CQnDraw2D* drawer = QN::g_pGlobal->pDraw2D;
    tagQN_SPRITESET* sprites = QN::g_pGlobal->pSpriteSet;
    if (!drawer || !sprites) return;
    const int16_t left = int16_t(x + e.boxX), top = int16_t(y + e.boxY);
    ClipToBox(*drawer, left, top, e.boxWidth, e.boxHeight);
    draw(*sprites, drawer->GetDefaultStateBlock(), left, top);
    // The clip state belongs to the shared drawer; left on, it would cut whatever is drawn next.
    drawer->SetClipRect({0, 0, 0, 0});
    drawer->SetClip(false);
}

}  // namespace

// The engine global or its sprite set may already be gone when a sheet dies, and then there is
// nothing to delete from. Only sprites still in the vector are deleted, so an element removed
// earlier must have its sprite deleted by whoever removes it.
CUiSpriteSheet::~CUiSpriteSheet() {
    tagQN_SPRITESET* engineSprites = QN::g_pGlobal ? QN::g_pGlobal->pSpriteSet : nullptr;
    if (!engineSprites) return;
    for (const UiSheetSprite& e : sprites) engineSprites->DeleteSprite(e.sprite);
}

// Elements are appended to those the sheet already holds, while the name is overwritten, so the
// sheet matches the file only when it starts empty.
bool CUiSpriteSheet::Read(serializer& in) {
    Reader field{in};
    bool ok = in.ReadWString(name);
    uint32_t count = 0;
    ok &= in.ReadUInt32(count);
    for (uint32_t i = 0; ok && i < count; ++i) {
        UiSheetSprite e;
        if (!SpriteFields(field, e)) return false;
        tagQN_SPRITESET* engineSprites = QN::g_pGlobal->pSpriteSet;
        // The sprite is made only after all fields were read, and the element is stored right
        // after, so a failed element leaves no sprite that the destructor does not know of. The
        // element is kept without a sprite too, which lets Write put it back into a file.
        if (engineSprites && !e.texture.empty() && XmStaysUnderRoot(e.texture))
            e.sprite = engineSprites->CreateSprite(e.texture.c_str(), uint16_t(e.textureWidth),
                                                   uint16_t(e.textureHeight),
                                                   {e.sourceX, e.sourceY, e.sourceWidth, e.sourceHeight},
                                                   kSheetSpriteMode, static_cast<tagQN_STATEBLOCK*>(nullptr));
        sprites.push_back(std::move(e));
    }
    // After an earlier failure the second count is not read, and the loop below is skipped through
    // ok.
    ok &= ok && in.ReadUInt32(count);
    for (uint32_t i = 0; ok && i < count; ++i) {
        UiSheetText e;
        if (!TextFields(field, e)) return false;
        texts.push_back(std::move(e));
    }
    return ok;
}

bool CUiSpriteSheet::Write(serializer& out) const {
    Writer field{out};
    bool ok = out.WriteWString(name) && out.WriteUInt32(uint32_t(sprites.size()));
    // Copies, because the shared field lists take a non-const element for the sake of reading.
    for (UiSheetSprite e : sprites) ok &= SpriteFields(field, e);
    ok &= out.WriteUInt32(uint32_t(texts.size()));
    for (UiSheetText e : texts) ok &= TextFields(field, e);
    return ok;
}

// List order is painting order: a later sprite covers an earlier one, and the texts lie on top of
// all sprites.
void CUiSpriteSheet::Draw(int16_t x, int16_t y) const {
    for (const UiSheetSprite& e : sprites) {
        if (e.kind == 0)
            DrawSingle(e, x, y);
        else if (e.kind == 1)
            DrawTiled(e, x, y);
        else if (e.kind == 2)
            DrawStretched(e, x, y);
    }
    for (const UiSheetText& e : texts) DrawText(e, x, y);
}

void CUiSpriteSheet::DrawSingle(const UiSheetSprite& e, int16_t x, int16_t y) const {
    WithinBox(e, x, y, [&](tagQN_SPRITESET& s, tagQN_STATEBLOCK* block, int16_t left, int16_t top) {
        // The second corner is the last pixel, not one past it: a source 40 wide drawn at left 10
        // ends at 49. The picture keeps its source size, and the clip cuts what exceeds the box.
        s.Draw2DSprite({left, top}, {int16_t(left + e.sourceWidth - 1), int16_t(top + e.sourceHeight - 1)},
                       e.sprite, e.colour, e.drawFlags, block);
    });
}

void CUiSpriteSheet::DrawTiled(const UiSheetSprite& e, int16_t x, int16_t y) const {
    // The source size divides the box size below, so a zero must not get there.
    if (e.sourceWidth == 0 || e.sourceHeight == 0) return;
    WithinBox(e, x, y, [&](tagQN_SPRITESET& s, tagQN_STATEBLOCK* block, int16_t left, int16_t top) {
        // The division rounds down and the extra tile covers the remainder: a box 100 high with a
        // source 32 high takes 100 / 32 + 1 = 4 rows, 128 pixels, and the clip cuts the surplus
        // 28. When the size divides evenly, the whole last row or column falls outside the box.
        const int32_t rows = e.boxHeight / e.sourceHeight + 1;
        const int32_t columns = e.boxWidth / e.sourceWidth + 1;
        for (int32_t row = 0; row < rows; ++row)
            for (int32_t column = 0; column < columns; ++column) {
                const int16_t tx = int16_t(left + column * e.sourceWidth);
                const int16_t ty = int16_t(top + row * e.sourceHeight);
                s.Draw2DSprite({tx, ty}, {int16_t(tx + e.sourceWidth - 1), int16_t(ty + e.sourceHeight - 1)},
                               e.sprite, e.colour, e.drawFlags, block);
            }
    });
}

void CUiSpriteSheet::DrawStretched(const UiSheetSprite& e, int16_t x, int16_t y) const {
    WithinBox(e, x, y, [&](tagQN_SPRITESET& s, tagQN_STATEBLOCK* block, int16_t left, int16_t top) {
        s.Draw2DSprite({left, top}, {int16_t(left + e.boxWidth), int16_t(top + e.boxHeight)}, e.sprite,
                       e.colour, e.drawFlags, block);
    });
}

void CUiSpriteSheet::DrawText(const UiSheetText& e, int16_t x, int16_t y) const {
    tagQN_FONTSET* fonts = QN::g_pGlobal->pFontSet;
    CQnDraw2D* drawer = QN::g_pGlobal->pDraw2D;
    if (!fonts || !drawer) return;
    int32_t width = 0, height = 0;
    // The font set is shared, so its size is remembered here and put back after the text is drawn.
    fonts->GetFontSize(width, height);
    fonts->SetExtraFont(e.font);
    fonts->SetFontSize(e.fontSize, e.fontSize);
    fonts->DrawString({int16_t(x + e.x), int16_t(y + e.y)}, e.text.c_str(), e.colour, int32_t(e.text.size()),
                      drawer->GetDefaultStateBlock());
    fonts->SetFontSize(width, height);
}

bool CUiSpriteSheetLoader::Load(CUiSpriteSheet& sheet, const char16_t* fileName) {
    return UiReadDataFile(fileName, kUiSheetMagic, kUiSheetVersion,
                          [&](serializer& in) { return sheet.Read(in); });
}

std::vector<uint8_t> UiWriteSpriteSheetFile(const CUiSpriteSheet& sheet) {
    return UiWriteDataFile(kUiSheetMagic, kUiSheetVersion, [&](serializer& out) { sheet.Write(out); });
}
