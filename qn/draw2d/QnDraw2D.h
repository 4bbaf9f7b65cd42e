#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "qn/graphics/QnGraphics.h"
#include "qn/math/QnMath.h"

// The 2D drawer: sprites and text are queued as screen-space quads and drawn at Flush, back to front by
// their draw order (a larger value lies further back; equal values in the order queued), each cut to the
// clip rectangle in force when it was queued. The UI sets the order counter each frame and steps it down,
// so later draws come out in front.

// A corner of a queued quad: a pre-transformed vertex with its colour and texture coordinates.
struct QnDraw2DVertex {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float rhw = 1.0f;
    D3DCOLOR colour = 0xFFFFFFFF;
    float u = 0.0f;
    float v = 0.0f;
};
constexpr uint32_t kQnDraw2DFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// An upright quad of one colour from (x0, y0) to (x1, y1), its texture corners (u0, v0) there and (u1, v1)
// at the other corner: a sprite as the sprite set draws it.
struct QnDraw2DRectangle {
    float x0, y0, x1, y1;
    D3DCOLOR colour;
    float u0, v0, u1, v1;
};

// What the drawer did, for tests: each sprite, pattern and string as asked for, clip changes and flushes.
struct QnDraw2DRecord {
    enum class Kind : uint8_t { Sprite, Pattern, String, Clip, Flush };
    Kind kind = Kind::Sprite;
    int32_t id = -1;
    tagQN_FX2DVECTOR topLeft;
    tagQN_FX2DVECTOR bottomRight;
    D3DCOLOR colour = 0;
    uint32_t flags = 0;
    bool rotated = false;
    tagQN_FX2DVECTOR centre;
    float angle = 0.0f;
    const tagQN_STATEBLOCK* block = nullptr;
    tagQN_FXRECT clip;
    bool clipOn = false;
    uint32_t order = 0;
    // Strings: the text, font number and string box; flushes: the sprites and strings they drew.
    std::u16string text;
    int32_t font = 0;
    tagQN_FXRECT box;
    uint32_t sprites = 0;
    uint32_t strings = 0;
};

// What the drawer queued between a mark and the keeping (vertices, queue runs, counts, records and the
// clip left in force), to be queued again as it was while nothing it was drawn from has changed. It also
// notes where in which of the drawer's queues its vertices were last put: a queue that reaches the same
// place the next time finds them still there and does not copy them.
struct QnDraw2DKept {
    struct Run {
        const QnDeviceTexture* texture;
        tagQN_STATEBLOCK* block;
        uint32_t vertices;
    };
    // A keeping of more runs than this is not made (a frame's nine pieces have at most eight textures).
    static constexpr size_t kMostRuns = 8;
    std::vector<QnDraw2DVertex> vertices;
    // Held here rather than on the heap: queueing again reads them and nothing else of the keeping.
    std::array<Run, kMostRuns> runs{};
    size_t runCount = 0;
    size_t quads = 0;
    uint32_t sprites = 0;
    uint32_t strings = 0;
    // Kept only while the device keeps its calls; a keeping made otherwise is not queued then.
    bool recorded = false;
    std::vector<QnDraw2DRecord> records;
    tagQN_FXRECT clip;
    bool clipOn = false;
    const void* placedIn = nullptr;
    uint32_t placedAt = 0;
    uint32_t placedQueue = 0;
};

class CQnDraw2D {
  public:
    explicit CQnDraw2D(CQnGraphics& graphics);
    ~CQnDraw2D();
    CQnDraw2D(const CQnDraw2D&) = delete;
    CQnDraw2D& operator=(const CQnDraw2D&) = delete;

    // The clip rectangle (x, y, width, height) and its switch; a change is made (and recorded) only when
    // the value differs.
    void SetClipRect(const tagQN_FXRECT& rect);
    const tagQN_FXRECT& GetClipRect() const { return clip_; }
    void SetClip(bool on);
    bool IsClip() const { return clipOn_; }
    uint32_t GetDrawOrder() const { return order_; }
    void SetDrawOrder(uint32_t order) { order_ = order; }

    // A ".rss" name from the state-block folders (or statement text); the block every 2D draw without
    // its own uses. Null (or an unreadable file) leaves none.
    tagQN_STATEBLOCK* SetDefaultStateBlock(const char16_t* file);
    tagQN_STATEBLOCK* GetDefaultStateBlock() const { return defaultBlock_; }

    // Queues a quad (corners top left, top right, bottom right, bottom left) with its texture (null:
    // colour only) and state block (null: the default one).
    void QueueQuad(const std::array<QnDraw2DVertex, 4>& corners, const QnDeviceTexture* texture,
                   tagQN_STATEBLOCK* block);
    // The same for an upright rectangle, its corners in the same order.
    void QueueRectangle(const QnDraw2DRectangle& rectangle, const QnDeviceTexture* texture,
                        tagQN_STATEBLOCK* block);
    // Queues columns x rows copies of the upright rectangle first (x0 < x1, y0 < y1), the copies of a row
    // stepX apart and the rows stepY apart: a tiled area, each tile cut to the clip as QueueRectangle
    // cuts it.
    void QueueTiles(const QnDraw2DRectangle& first, int32_t columns, int32_t rows, float stepX, float stepY,
                    const QnDeviceTexture* texture, tagQN_STATEBLOCK* block);
    // Counts a sprite or string drawn since the last flush, and records what was asked for. A sprite's
    // record is made (by make) only while the device keeps its calls.
    template <class MakeRecord>
    void NoteSprite(MakeRecord make) {
        ++sprites_;
        if (IsRecording()) RecordSprite(make());
    }
    // The same for count sprites drawn as one, make(i) making the record of the i-th.
    template <class MakeRecord>
    void NoteSprites(uint32_t count, MakeRecord make) {
        sprites_ += count;
        if (IsRecording()) {
            for (uint32_t i = 0; i < count; ++i) RecordSprite(make(i));
        }
    }
    void NoteString(QnDraw2DRecord record);
    uint32_t SpriteCount() const { return sprites_; }
    uint32_t StringCount() const { return strings_; }

    // Where the queue stands, so that what is queued after it can be kept.
    struct Mark {
        uint32_t vertices;
        size_t queue;
        size_t quads;
        uint32_t sprites;
        uint32_t strings;
        size_t records;
        uint32_t flushes;
    };
    Mark MarkQueue() const {
        return {vertexCount_, queue_.size(), queuedQuads_, sprites_, strings_, records_.size(), flushes_};
    }
    // Keeps what was queued since the mark; false (and nothing worth queueing kept) when the queue was
    // flushed since, a quad had no texture (its texture not loaded yet), or the quads took more runs of
    // one texture and state block than a keeping holds.
    bool KeepSince(const Mark& mark, QnDraw2DKept& kept) const;
    // Queues what was kept again at the draw order in force, and leaves its clip in force; false, doing
    // nothing, when it was kept with the device's calls kept and now they are not, or the other way. The
    // vertices are copied in unless the last queue put them where this one has come to, and nothing has
    // written or moved them since.
    bool QueueKept(QnDraw2DKept& kept);
    // Counts the changes of the default state block, which kept queues name.
    uint32_t DefaultBlockChanges() const { return defaultBlockChanges_; }

    // Draws the queue through the device and empties it; the counters start again. 1 on success.
    int Flush(uint32_t flags);
    size_t QueuedQuads() const { return queuedQuads_; }

    // The records, kept while the device keeps its calls.
    const std::vector<QnDraw2DRecord>& Records() const { return records_; }

  private:
    // Queued quads of one texture, state block and draw order, queued one after the other: their triangles
    // are count vertices from first in the queue's vertices, already cut to the clip in force when each
    // was queued.
    struct Quad {
        const QnDeviceTexture* texture;
        tagQN_STATEBLOCK* block;
        uint32_t order;
        uint32_t first;
        uint32_t count;
    };
    bool IsRecording() const;
    void Record(QnDraw2DRecord record);
    void RecordSprite(QnDraw2DRecord record);
    // The quad's triangles, cut to the clip rectangle when clipping is on, appended to the vertices.
    void AppendTriangles(const std::array<QnDraw2DVertex, 4>& corners);
    // Room for count more vertices after the ones in use, which the caller fills and then adds with Use.
    QnDraw2DVertex* Room(uint32_t count) {
        if (size_t{vertexCount_} + count > vertices_.size()) Grow(count);
        return vertices_.data() + vertexCount_;
    }
    // Makes the vertices room for count more after the ones in use (at least doubling them).
    void Grow(uint32_t count);
    void Use(uint32_t count) { vertexCount_ += count; }
    // The quad a, b, c, d (in turn round it) as the triangles a, b, c and a, c, d.
    void AppendTwoTriangles(const QnDraw2DVertex& a, const QnDraw2DVertex& b, const QnDraw2DVertex& c,
                            const QnDraw2DVertex& d);
    // Puts the vertices from first to the end, of the given count of quads, into the queue, joined to the
    // last entry when that is of the same texture, block and order.
    void Enqueue(const QnDeviceTexture* texture, tagQN_STATEBLOCK* block, uint32_t first, size_t quads);
    // Puts the queue in draw order (it usually is already), its vertices gathered in that order.
    void SortQueue();

    CQnGraphics& graphics_;
    // The device's back end, asked for every sprite whether it keeps its calls.
    QnDeviceBackEnd& backEnd_;
    tagQN_STATEBLOCK* baseBlock_ = nullptr;
    tagQN_STATEBLOCK* defaultBlock_ = nullptr;
    uint32_t defaultBlockChanges_ = 0;
    tagQN_FXRECT clip_;
    bool clipOn_ = false;
    uint32_t order_ = 0;
    // The queue and its quads' vertices, side by side in queueing order; a flush draws each run of quads
    // of one texture and state block straight from the vertices. The first vertexCount_ vertices are in
    // use, the ones after them room for more. The members after these are room for sorting; all are kept
    // from frame to frame so that no frame allocates.
    std::vector<Quad> queue_;
    std::vector<QnDraw2DVertex> vertices_;
    uint32_t vertexCount_ = 0;
    size_t queuedQuads_ = 0;
    std::vector<uint64_t> sortKeys_;
    std::vector<Quad> sortedQueue_;
    std::vector<QnDraw2DVertex> sortedVertices_;
    uint32_t sprites_ = 0;
    uint32_t strings_ = 0;
    // Counts the flushes, so that a mark made before one is known, and whether the last one sorted the
    // vertices (so that none is where it was queued).
    uint32_t flushes_ = 0;
    bool sortedLastFlush_ = false;
    std::vector<QnDraw2DRecord> records_;
};
