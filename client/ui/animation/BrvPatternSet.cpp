/*
 * Reads pattern files into patterns, frames, sprites and sounds. Load makes one Reader per file
 * and hands it the lines in order; the Reader remembers the current pattern, frame and texture
 * size, since a keyword applies to whatever was opened before it. PATTERN_NAME opens a pattern,
 * FRAME_NUMBER appends a frame to it, and HEIGHT cuts the frame's sprite from the values read so
 * far. AddPattern stores a pattern and files a bare pointer to it under its name; Clear drops
 * both, and the sprites with them.
 */
#include "client/ui/animation/BrvPatternSet.h"

#include <cstdio>
#include <string>

#include "client/ui/animation/BrvText.h"
#include "qn/QnGlobal.h"
#include "qn/audio/QnAudio.h"
#include "qn/draw2d/QnSpriteSet.h"
#include "qn/file/QnPath.h"

namespace {

// Sounds a pattern file names are made as the UI's sounds.
constexpr uint32_t kPatternSoundFlags = 0x400C0;
// Frame sprites are made with the creation flag 1 and no state block.
constexpr uint32_t kFrameSpriteFlag = 1;

float IntAsFloat(std::string_view value) { return float(BrvParseInt(value)); }
// Keeps the low 16 bits, so a number outside the short range wraps: 65535 becomes -1 and 40000
// becomes -25536.
int16_t Short(std::string_view value) { return int16_t(uint16_t(uint32_t(BrvParseInt(value)))); }

// The frame keywords that only set the frame (WIDTH and HEIGHT also touch the set).
const CBrvKey<CBrvFrame> kFrameKeys[] = {
    {"WIN_TITLE", [](CBrvFrame& f, std::string_view v) { f.winTitle = tagQN_STRING(BrvWiden(v)); }},
    {"DELAY", [](CBrvFrame& f, std::string_view v) { f.delay = BrvParseInt(v); }},
    {"SRC_X", [](CBrvFrame& f, std::string_view v) { f.sourceX = Short(v); }},
    {"SRC_Y", [](CBrvFrame& f, std::string_view v) { f.sourceY = Short(v); }},
    {"DEST_X", [](CBrvFrame& f, std::string_view v) { f.offset.x = BrvParseReal(v); }},
    {"DEST_Y", [](CBrvFrame& f, std::string_view v) { f.offset.y = BrvParseReal(v); }},
    {"COORD_TYPE", [](CBrvFrame& f, std::string_view v) { f.coordType = BrvParseInt(v); }},
    {"OFFSET_TYPE", [](CBrvFrame& f, std::string_view v) { f.offsetType = BrvParseInt(v); }},
    {"SCALE_TYPE", [](CBrvFrame& f, std::string_view v) { f.scaleType = BrvParseInt(v); }},
    {"COLOR_TYPE", [](CBrvFrame& f, std::string_view v) { f.colourType = BrvParseInt(v); }},
    {"ROTATE_TYPE", [](CBrvFrame& f, std::string_view v) { f.rotateType = BrvParseInt(v); }},
    {"SOUND", [](CBrvFrame& f, std::string_view v) { f.sound = BrvParseInt(v); }},
    {"COLI_RECT_X", [](CBrvFrame& f, std::string_view v) { f.collision.x = IntAsFloat(v); }},
    {"COLI_RECT_Y", [](CBrvFrame& f, std::string_view v) { f.collision.y = IntAsFloat(v); }},
    {"COLI_RECT_W", [](CBrvFrame& f, std::string_view v) { f.collision.w = IntAsFloat(v); }},
    {"COLI_RECT_H", [](CBrvFrame& f, std::string_view v) { f.collision.h = IntAsFloat(v); }},
    {"CATCH_X", [](CBrvFrame& f, std::string_view v) { f.catchRect.x = IntAsFloat(v); }},
    {"CATCH_Y", [](CBrvFrame& f, std::string_view v) { f.catchRect.y = IntAsFloat(v); }},
    {"CATCH_W", [](CBrvFrame& f, std::string_view v) { f.catchRect.w = IntAsFloat(v); }},
    {"CATCH_H", [](CBrvFrame& f, std::string_view v) { f.catchRect.h = IntAsFloat(v); }},
    {"ATTACK_X", [](CBrvFrame& f, std::string_view v) { f.attack.x = IntAsFloat(v); }},
    {"ATTACK_Y", [](CBrvFrame& f, std::string_view v) { f.attack.y = IntAsFloat(v); }},
    {"ATTACK_W", [](CBrvFrame& f, std::string_view v) { f.attack.w = IntAsFloat(v); }},
    {"ATTACK_H", [](CBrvFrame& f, std::string_view v) { f.attack.h = IntAsFloat(v); }},
};

}  // namespace

// What carries from line to line while one file is read.
class CBrvPatternSet::Reader {
  public:
    Reader(CBrvPatternSet& set, const char16_t* path) : set_(set), path_(path) {}

    void Line(std::string_view line) {
        std::string key, value;
        if (!BrvSplitKeyValue(line.data(), line.size(), key, value)) return;
        if (key == "PATTERN_NAME") return StartPattern(value);
        if (key == "SOUNDNAME") return AddSound(value);
        // The texture size is held in the reader, not the frame, so it may stand before
        // FRAME_NUMBER; it lasts until the next HEIGHT of a frame uses it up.
        if (key == "TEX_W") return void(textureWidth_ = BrvTruncate(BrvParseReal(value)));
        if (key == "TEX_H") return void(textureHeight_ = BrvTruncate(BrvParseReal(value)));
        if (key == "FRAME_NUMBER") {
            // Frames are numbered by their order; a frame before any pattern has nowhere to go.
            if (pattern_) frame_ = pattern_->frames.Append(std::make_unique<CBrvFrame>());
            return;
        }
        // Frame keywords before the first frame of the file have no record.
        if (!frame_) return;
        if (key == "FILENAME") return SetTexture(value);
        if (key == "WIDTH") {
            frame_->width = BrvParseReal(value);
            // The maximum starts at 0 and only grows, across all files loaded into the set: widths
            // 32, 64 and 48 leave 64.
            if (frame_->width > set_.maxWidth_) set_.maxWidth_ = frame_->width;
            return;
        }
        if (key == "HEIGHT") {
            frame_->height = BrvParseReal(value);
            if (frame_->height > set_.maxHeight_) set_.maxHeight_ = frame_->height;
            // The sprite is cut here, once per HEIGHT line. A FILENAME, SRC_X, SRC_Y or WIDTH that
            // follows still changes the frame, but not the sprite already made.
            return CutSprite();
        }
        if (!BrvApplyTransformKey(*frame_, key, value))
            BrvApplyKey<CBrvFrame>(kFrameKeys, *frame_, key, value);
    }

  private:
    // The pattern joins the set, under its final name, before its frames are read; later lines
    // fill the set's own record through pattern_.
    void StartPattern(std::string_view value) {
        auto pattern = std::make_unique<CBrvPattern>();
        pattern->path = tagQN_STRING(path_);
        if (value.empty()) {
            char name[16];
            // Nameless patterns are numbered from 0 within one file: SCT0000, then SCT0001. The
            // count starts again with each Load, so two files can bring the same made-up name into
            // one set.
            std::snprintf(name, sizeof name, "SCT%04ld", long(unnamed_++));
            pattern->name = tagQN_STRING(BrvWiden(name));
        } else {
            pattern->name = tagQN_STRING(BrvWiden(value));
        }
        pattern_ = set_.AddPattern(std::move(pattern));
    }
    // Sounds and textures are plain names under the resource folders; a refused name makes nothing.
    void AddSound(std::string_view value) {
        auto sound = std::make_unique<CBrvPatternSound>();
        sound->fileName = tagQN_STRING(BrvWiden(value));
        if (!BrvIsPlainName(sound->fileName)) return;
        if (CQnAudio* audio = QN::g_pGlobal->pAudio)
            sound->sound =
                audio->CreateSound(sound->fileName.c_str(), 0, 0, kPatternSoundFlags, QN_GUID_NULL, 0);
        // Without an audio engine the record is still kept, with its name and a null sound.
        set_.sounds_.Append(std::move(sound));
    }
    void SetTexture(const std::string& value) {
        const std::u16string name = BrvWiden(QnGetFileName(value.c_str(), nullptr));
        // A refused name leaves the texture empty, even if an earlier FILENAME had set one, and
        // CutSprite then makes no sprite.
        frame_->textureFile = BrvIsPlainName(name) ? tagQN_STRING(name) : tagQN_STRING();
    }
    void CutSprite() {
        const tagQN_FXRECT source{frame_->sourceX, frame_->sourceY, BrvTruncate(frame_->width),
                                  BrvTruncate(frame_->height)};
        const uint32_t width = uint32_t(textureWidth_), height = uint32_t(textureHeight_);
        // The size is used up before the early returns below, so a frame that gets no sprite does
        // not hand its size to the next one. A frame without TEX_W and TEX_H passes 0 for both.
        textureWidth_ = textureHeight_ = 0;
        tagQN_SPRITESET* sprites = QN::g_pGlobal->pSpriteSet;
        // Set before anything can fail: the field's default of 0 would otherwise pass for a real
        // index, as only negative results count as failure.
        frame_->sprite = CBrvFrame::kNoSprite;
        if (!sprites || frame_->textureFile.IsEmpty()) return;
        const int32_t sprite =
            sprites->CreateSprite(frame_->textureFile.c_str(), width, height, source, kFrameSpriteFlag,
                                  static_cast<tagQN_STATEBLOCK*>(nullptr));
        if (sprite < 0) return;
        frame_->sprite = uint32_t(sprite);
        // The frame holds just the index and does not delete its sprite; this list is what Clear
        // deletes from.
        set_.sprites_.push_back(sprite);
    }

    CBrvPatternSet& set_;
    // Borrowed from the caller of Load; the reader does not outlive that call.
    const char16_t* path_;
    CBrvPattern* pattern_ = nullptr;
    CBrvFrame* frame_ = nullptr;
    int32_t textureWidth_ = 0;
    int32_t textureHeight_ = 0;
    uint32_t unnamed_ = 0;
};

CBrvPatternSet::~CBrvPatternSet() { Clear(); }

// Adds to what the set already holds, so several files can share it. A null path answers 0 without
// touching the set.
int CBrvPatternSet::Load(const char16_t* path) {
    if (!path) return 0;
    Reader reader(*this, path);
    return BrvForEachLine(path, kBrvKeywordLineBuffer, [&](std::string_view line) { reader.Line(line); }) ? 1
                                                                                                          : 0;
}

CBrvPattern* CBrvPatternSet::FindPattern(const char16_t* name) const { return names_.Lookup(name); }

CBrvPattern* CBrvPatternSet::AddPattern(std::unique_ptr<CBrvPattern> pattern) {
    if (!pattern) return nullptr;
    // The pattern lives on the heap, so this pointer and the one in the name table stay valid when
    // the vector grows.
    CBrvPattern* added = patterns_.emplace_back(std::move(pattern)).get();
    names_.Insert(added->name.c_str(), added);
    return added;
}

void CBrvPatternSet::Clear() {
    // The name table goes first, because its pointers would dangle once the patterns are deleted.
    // Pointers answered by FindPattern or AddPattern end here as well.
    names_ = CBrvNameTable();
    patterns_.clear();
    if (tagQN_SPRITESET* sprites = QN::g_pGlobal->pSpriteSet)
        for (const int32_t sprite : sprites_) sprites->DeleteSprite(sprite);
    sprites_.clear();
}
