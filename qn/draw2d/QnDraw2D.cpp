#include "qn/draw2d/QnDraw2D.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The device states every 2D draw starts from: no depth, lighting or fog, both faces, alpha blending,
// texture times vertex colour.
constexpr const char* kBaseStates =
    "ZENABLE = FALSE; ZWRITEENABLE = FALSE; LIGHTING = FALSE; FOGENABLE = FALSE; CULLMODE = NONE;"
    "ALPHATESTENABLE = FALSE; ALPHABLENDENABLE = TRUE; SRCBLEND = SRCALPHA; DESTBLEND = INVSRCALPHA;"
    "STAGE0.COLOROP = MODULATE; STAGE0.COLORARG1 = TEXTURE; STAGE0.COLORARG2 = DIFFUSE;"
    "STAGE0.ALPHAOP = MODULATE; STAGE0.ALPHAARG1 = TEXTURE; STAGE0.ALPHAARG2 = DIFFUSE;"
    "STAGE1.COLOROP = DISABLE; STAGE1.ALPHAOP = DISABLE;";

QnDraw2DVertex Between(const QnDraw2DVertex& a, const QnDraw2DVertex& b, float t) {
    auto mix = [t](float p, float q) { return p + (q - p) * t; };
    D3DCOLOR colour = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float channel = mix(float((a.colour >> shift) & 0xFF), float((b.colour >> shift) & 0xFF));
        colour |= uint32_t(std::clamp(channel + 0.5f, 0.0f, 255.0f)) << shift;
    }
    return {mix(a.x, b.x), mix(a.y, b.y), mix(a.z, b.z), mix(a.rhw, b.rhw),
            colour,        mix(a.u, b.u), mix(a.v, b.v)};
}

// A quad cut by the four clip edges: each cut adds at most one corner to a convex polygon, so eight is
// the most. A twisted quad could need more; its corners past eight are dropped.
struct ClippedPolygon {
    std::array<QnDraw2DVertex, 8> corners;
    size_t size = 0;

    void Add(const QnDraw2DVertex& corner) {
        if (size < corners.size()) corners[size++] = corner;
    }
};

// Pixel x covers x - 0.5 to x + 0.5 for the vertices of a pre-transformed draw.
struct ClipBounds {
    float left, right, top, bottom;

    explicit ClipBounds(const tagQN_FXRECT& c)
        : left(float(c.x) - 0.5f),
          right(float(c.x + c.width) - 0.5f),
          top(float(c.y) - 0.5f),
          bottom(float(c.y + c.height) - 0.5f) {}
    bool Holds(const QnDraw2DVertex& p) const {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }
};

// Whether the quad is an upright rectangle of one colour, depth and rhw (top left, top right, bottom
// right, bottom left, texture corners to match): a sprite as the sprite set queues it.
bool IsPlainRectangle(const std::array<QnDraw2DVertex, 4>& q) {
    const auto same = [&q](const QnDraw2DVertex& p) {
        return p.colour == q[0].colour && p.z == q[0].z && p.rhw == q[0].rhw;
    };
    return q[0].x < q[1].x && q[0].y < q[3].y && q[1].y == q[0].y && q[2].x == q[1].x && q[2].y == q[3].y &&
           q[3].x == q[0].x && q[1].v == q[0].v && q[2].u == q[1].u && q[2].v == q[3].v && q[3].u == q[0].u &&
           same(q[1]) && same(q[2]) && same(q[3]);
}

// The part of the upright rectangle from a (top left) to c (bottom right) inside the clip, as its four
// corners in turn from the top left: the same area and texture as the general cut, without its corner
// walk. False when nothing is inside.
bool CutRectangle(const QnDraw2DVertex& a, const QnDraw2DVertex& c, const ClipBounds& bounds,
                  std::array<QnDraw2DVertex, 4>& cut) {
    const float x0 = std::max(a.x, bounds.left), x1 = std::min(c.x, bounds.right);
    const float y0 = std::max(a.y, bounds.top), y1 = std::min(c.y, bounds.bottom);
    if (x0 >= x1 || y0 >= y1) return false;
    const auto u = [&](float x) { return a.u + (c.u - a.u) * ((x - a.x) / (c.x - a.x)); };
    const auto v = [&](float y) { return a.v + (c.v - a.v) * ((y - a.y) / (c.y - a.y)); };
    cut = {{{x0, y0, a.z, a.rhw, a.colour, u(x0), v(y0)},
            {x1, y0, a.z, a.rhw, a.colour, u(x1), v(y0)},
            {x1, y1, a.z, a.rhw, a.colour, u(x1), v(y1)},
            {x0, y1, a.z, a.rhw, a.colour, u(x0), v(y1)}}};
    return true;
}

// The triangles top left, top right, bottom right and top left, bottom right, bottom left of the upright
// rectangle from (x0, y0) to (x1, y1), written where they go.
inline void PutRectangle(QnDraw2DVertex* out, float x0, float y0, float x1, float y1, D3DCOLOR colour,
                         float u0, float v0, float u1, float v1) {
    const QnDraw2DVertex topLeft{x0, y0, 0.0f, 1.0f, colour, u0, v0};
    const QnDraw2DVertex topRight{x1, y0, 0.0f, 1.0f, colour, u1, v0};
    const QnDraw2DVertex bottomRight{x1, y1, 0.0f, 1.0f, colour, u1, v1};
    const QnDraw2DVertex bottomLeft{x0, y1, 0.0f, 1.0f, colour, u0, v1};
    out[0] = topLeft;
    out[1] = topRight;
    out[2] = bottomRight;
    out[3] = topLeft;
    out[4] = bottomRight;
    out[5] = bottomLeft;
}

// Writes the triangles of the upright rectangle r (x0 < x1, y0 < y1) at out, cut to the clip when it is on;
// the vertices written, 6 or none.
uint32_t WriteRectangle(const QnDraw2DRectangle& r, bool clipOn, const ClipBounds& bounds,
                        QnDraw2DVertex* out) {
    if (!clipOn ||
        (r.x0 >= bounds.left && r.x1 <= bounds.right && r.y0 >= bounds.top && r.y1 <= bounds.bottom)) {
        PutRectangle(out, r.x0, r.y0, r.x1, r.y1, r.colour, r.u0, r.v0, r.u1, r.v1);
        return 6;
    }
    std::array<QnDraw2DVertex, 4> cut;
    if (!CutRectangle({r.x0, r.y0, 0.0f, 1.0f, r.colour, r.u0, r.v0},
                      {r.x1, r.y1, 0.0f, 1.0f, r.colour, r.u1, r.v1}, bounds, cut))
        return 0;
    PutRectangle(out, cut[0].x, cut[0].y, cut[2].x, cut[2].y, r.colour, cut[0].u, cut[0].v, cut[2].u,
                 cut[2].v);
    return 6;
}

// The polygon's part on the inner side of one clip edge (x or y at most or at least the limit).
void CutEdge(const ClippedPolygon& polygon, ClippedPolygon& out, bool alongX, float limit, bool keepBelow) {
    out.size = 0;
    auto value = [alongX](const QnDraw2DVertex& p) { return alongX ? p.x : p.y; };
    auto inside = [&](const QnDraw2DVertex& p) { return keepBelow ? value(p) <= limit : value(p) >= limit; };
    for (size_t i = 0; i < polygon.size; ++i) {
        const QnDraw2DVertex& a = polygon.corners[i];
        const QnDraw2DVertex& b = polygon.corners[(i + 1) % polygon.size];
        if (inside(a)) out.Add(a);
        if (inside(a) != inside(b)) out.Add(Between(a, b, (limit - value(a)) / (value(b) - value(a))));
    }
}

}  // namespace

CQnDraw2D::CQnDraw2D(CQnGraphics& graphics) : graphics_(graphics), backEnd_(graphics.GetDevice()->BackEnd()) {
    baseBlock_ = graphics_.CreateStateBlock(kBaseStates, 1);
}

CQnDraw2D::~CQnDraw2D() {
    graphics_.DeleteStateBlock(baseBlock_);
    graphics_.DeleteStateBlock(defaultBlock_);
}

bool CQnDraw2D::IsRecording() const { return backEnd_.CallLog() != nullptr; }

void CQnDraw2D::Record(QnDraw2DRecord record) {
    if (IsRecording()) records_.push_back(std::move(record));
}

void CQnDraw2D::SetClipRect(const tagQN_FXRECT& rect) {
    if (rect.x == clip_.x && rect.y == clip_.y && rect.width == clip_.width && rect.height == clip_.height)
        return;
    clip_ = rect;
    if (IsRecording()) Record({.kind = QnDraw2DRecord::Kind::Clip, .clip = clip_, .clipOn = clipOn_});
}

void CQnDraw2D::SetClip(bool on) {
    if (on == clipOn_) return;
    clipOn_ = on;
    if (IsRecording()) Record({.kind = QnDraw2DRecord::Kind::Clip, .clip = clip_, .clipOn = clipOn_});
}

tagQN_STATEBLOCK* CQnDraw2D::SetDefaultStateBlock(const char16_t* file) {
    graphics_.DeleteStateBlock(defaultBlock_);
    ++defaultBlockChanges_;
    defaultBlock_ = file ? graphics_.CreateStateBlock(file, 1) : nullptr;
    return defaultBlock_;
}

void CQnDraw2D::Grow(uint32_t count) {
    vertices_.resize(std::max(size_t{vertexCount_} + count, vertices_.size() * 2));
}

void CQnDraw2D::AppendTwoTriangles(const QnDraw2DVertex& a, const QnDraw2DVertex& b, const QnDraw2DVertex& c,
                                   const QnDraw2DVertex& d) {
    QnDraw2DVertex* out = Room(6);
    out[0] = a;
    out[1] = b;
    out[2] = c;
    out[3] = a;
    out[4] = c;
    out[5] = d;
    Use(6);
}

void CQnDraw2D::Enqueue(const QnDeviceTexture* texture, tagQN_STATEBLOCK* block, uint32_t first,
                        size_t quads) {
    queuedQuads_ += quads;
    if (!block) block = defaultBlock_;
    if (!queue_.empty()) {
        Quad& last = queue_.back();
        if (last.texture == texture && last.block == block && last.order == order_) {
            last.count = vertexCount_ - last.first;
            return;
        }
    }
    queue_.push_back({texture, block, order_, first, vertexCount_ - first});
}

void CQnDraw2D::QueueQuad(const std::array<QnDraw2DVertex, 4>& corners, const QnDeviceTexture* texture,
                          tagQN_STATEBLOCK* block) {
    const uint32_t first = vertexCount_;
    AppendTriangles(corners);
    Enqueue(texture, block, first, 1);
}

void CQnDraw2D::QueueRectangle(const QnDraw2DRectangle& r, const QnDeviceTexture* texture,
                               tagQN_STATEBLOCK* block) {
    if (!(r.x0 < r.x1 && r.y0 < r.y1)) {
        // A rectangle turned inside out goes through the quad's cut.
        QueueQuad({{{r.x0, r.y0, 0.0f, 1.0f, r.colour, r.u0, r.v0},
                    {r.x1, r.y0, 0.0f, 1.0f, r.colour, r.u1, r.v0},
                    {r.x1, r.y1, 0.0f, 1.0f, r.colour, r.u1, r.v1},
                    {r.x0, r.y1, 0.0f, 1.0f, r.colour, r.u0, r.v1}}},
                  texture, block);
        return;
    }
    const uint32_t first = vertexCount_;
    Use(WriteRectangle(r, clipOn_, ClipBounds(clip_), Room(6)));
    Enqueue(texture, block, first, 1);
}

void CQnDraw2D::QueueTiles(const QnDraw2DRectangle& tile, int32_t columns, int32_t rows, float stepX,
                           float stepY, const QnDeviceTexture* texture, tagQN_STATEBLOCK* block) {
    if (columns <= 0 || rows <= 0) return;
    const ClipBounds bounds(clip_);
    // The columns and rows from the first inside to the last inside need no clip test (where tiles step
    // forwards, those inside the clip in x and in y lie side by side).
    const auto insideSpan = [&](float from, float to, float step, int32_t count, float low, float high) {
        std::pair<int32_t, int32_t> span{count, count};
        if (!clipOn_) return std::pair<int32_t, int32_t>{0, count};
        if (!(step > 0.0f)) return span;
        for (int32_t i = 0; i < count; ++i) {
            const bool inside = from + float(i) * step >= low && to + float(i) * step <= high;
            if (inside && span.first == count) span.first = i;
            if (inside) span.second = i + 1;
        }
        return span;
    };
    const auto [insideColumn, pastColumn] =
        insideSpan(tile.x0, tile.x1, stepX, columns, bounds.left, bounds.right);
    const auto [insideRow, pastRow] = insideSpan(tile.y0, tile.y1, stepY, rows, bounds.top, bounds.bottom);
    const uint32_t first = vertexCount_;
    QnDraw2DRectangle r = tile;
    for (int32_t row = 0; row < rows; ++row) {
        r.y0 = tile.y0 + float(row) * stepY;
        r.y1 = tile.y1 + float(row) * stepY;
        const bool rowInside = row >= insideRow && row < pastRow;
        QnDraw2DVertex* out = Room(6 * uint32_t(columns));
        uint32_t written = 0;
        for (int32_t column = 0; column < columns; ++column) {
            r.x0 = tile.x0 + float(column) * stepX;
            r.x1 = tile.x1 + float(column) * stepX;
            if (rowInside && column >= insideColumn && column < pastColumn) {
                PutRectangle(out + written, r.x0, r.y0, r.x1, r.y1, r.colour, r.u0, r.v0, r.u1, r.v1);
                written += 6;
            } else {
                written += WriteRectangle(r, clipOn_, bounds, out + written);
            }
        }
        Use(written);
    }
    Enqueue(texture, block, first, size_t(columns) * size_t(rows));
}

bool CQnDraw2D::KeepSince(const Mark& mark, QnDraw2DKept& kept) const {
    kept.runCount = 0;
    kept.vertices.clear();
    kept.records.clear();
    if (mark.flushes != flushes_ || vertexCount_ < mark.vertices || queue_.size() < mark.queue ||
        sprites_ < mark.sprites || strings_ < mark.strings || queuedQuads_ < mark.quads ||
        records_.size() < mark.records)
        return false;
    // The last entry before the mark may have been joined by what came after it.
    for (size_t i = mark.queue == 0 ? 0 : mark.queue - 1; i < queue_.size(); ++i) {
        const Quad& quad = queue_[i];
        const uint32_t from = std::max(quad.first, mark.vertices), to = quad.first + quad.count;
        if (to <= from) continue;
        if (!quad.texture || kept.runCount == kept.runs.size()) return false;
        kept.runs[kept.runCount++] = {quad.texture, quad.block, to - from};
    }
    kept.vertices.assign(vertices_.begin() + mark.vertices, vertices_.begin() + vertexCount_);
    kept.quads = queuedQuads_ - mark.quads;
    kept.sprites = sprites_ - mark.sprites;
    kept.strings = strings_ - mark.strings;
    kept.recorded = IsRecording();
    kept.records.assign(records_.begin() + std::ptrdiff_t(mark.records), records_.end());
    kept.clip = clip_;
    kept.clipOn = clipOn_;
    kept.placedIn = this;
    kept.placedAt = mark.vertices;
    kept.placedQueue = flushes_;
    return true;
}

bool CQnDraw2D::QueueKept(QnDraw2DKept& kept) {
    if (kept.recorded != IsRecording()) return false;
    // The queue writes its vertices one after another from the start and only a sorting flush moves
    // them, so those the last queue put here are still here until this one passes them.
    const bool inPlace = kept.placedIn == this && kept.placedQueue + 1 == flushes_ && !sortedLastFlush_ &&
                         kept.placedAt == vertexCount_ &&
                         size_t{vertexCount_} + kept.vertices.size() <= vertices_.size();
    if (!inPlace)
        std::copy_n(kept.vertices.data(), kept.vertices.size(), Room(uint32_t(kept.vertices.size())));
    kept.placedIn = this;
    kept.placedAt = vertexCount_;
    kept.placedQueue = flushes_;
    size_t quads = kept.quads;
    for (size_t i = 0; i < kept.runCount; ++i) {
        const QnDraw2DKept::Run& run = kept.runs[i];
        const uint32_t first = vertexCount_;
        Use(run.vertices);
        Enqueue(run.texture, run.block, first, std::exchange(quads, 0));
    }
    queuedQuads_ += quads;
    sprites_ += kept.sprites;
    strings_ += kept.strings;
    for (QnDraw2DRecord record : kept.records) {
        if (record.kind == QnDraw2DRecord::Kind::Sprite || record.kind == QnDraw2DRecord::Kind::String)
            record.order = order_;
        records_.push_back(std::move(record));
    }
    clip_ = kept.clip;
    clipOn_ = kept.clipOn;
    return true;
}

void CQnDraw2D::RecordSprite(QnDraw2DRecord record) {
    record.clip = clip_;
    record.clipOn = clipOn_;
    record.order = order_;
    Record(std::move(record));
}

void CQnDraw2D::NoteString(QnDraw2DRecord record) {
    ++strings_;
    record.kind = QnDraw2DRecord::Kind::String;
    record.clip = clip_;
    record.clipOn = clipOn_;
    record.order = order_;
    Record(std::move(record));
}

void CQnDraw2D::AppendTriangles(const std::array<QnDraw2DVertex, 4>& corners) {
    const ClipBounds bounds(clip_);
    // A quad inside the clip rectangle would come out of the cuts unchanged.
    if (!clipOn_ || std::all_of(corners.begin(), corners.end(),
                                [&bounds](const QnDraw2DVertex& p) { return bounds.Holds(p); })) {
        AppendTwoTriangles(corners[0], corners[1], corners[2], corners[3]);
        return;
    }
    if (IsPlainRectangle(corners)) {
        std::array<QnDraw2DVertex, 4> cut;
        if (CutRectangle(corners[0], corners[2], bounds, cut))
            AppendTwoTriangles(cut[0], cut[1], cut[2], cut[3]);
        return;
    }
    ClippedPolygon polygon;
    ClippedPolygon cut;
    std::copy(corners.begin(), corners.end(), polygon.corners.begin());
    polygon.size = corners.size();
    CutEdge(polygon, cut, true, bounds.left, false);
    CutEdge(cut, polygon, true, bounds.right, true);
    CutEdge(polygon, cut, false, bounds.top, false);
    CutEdge(cut, polygon, false, bounds.bottom, true);
    for (size_t i = 1; i + 1 < polygon.size; ++i) {
        QnDraw2DVertex* out = Room(3);
        out[0] = polygon.corners[0];
        out[1] = polygon.corners[i];
        out[2] = polygon.corners[i + 1];
        Use(3);
    }
}

void CQnDraw2D::SortQueue() {
    // Further back first, equal orders as queued: the key is the inverted order above the place.
    sortKeys_.clear();
    for (size_t i = 0; i < queue_.size(); ++i) sortKeys_.push_back(uint64_t(~queue_[i].order) << 32 | i);
    std::sort(sortKeys_.begin(), sortKeys_.end());
    sortedQueue_.clear();
    if (sortedVertices_.size() < vertices_.size()) sortedVertices_.resize(vertices_.size());
    uint32_t sorted = 0;
    for (const uint64_t key : sortKeys_) {
        Quad quad = queue_[size_t(key & 0xFFFFFFFFu)];
        std::copy_n(vertices_.begin() + quad.first, quad.count, sortedVertices_.begin() + sorted);
        quad.first = sorted;
        sorted += quad.count;
        sortedQueue_.push_back(quad);
    }
    queue_.swap(sortedQueue_);
    vertices_.swap(sortedVertices_);
}

int CQnDraw2D::Flush(uint32_t) {
    Record({.kind = QnDraw2DRecord::Kind::Flush, .sprites = sprites_, .strings = strings_});
    sprites_ = strings_ = 0;
    ++flushes_;
    sortedLastFlush_ = false;
    if (queue_.empty()) return 1;
    // Most frames queue in order already (the UI steps its order down as it goes).
    const auto further = [](const Quad& a, const Quad& b) { return a.order > b.order; };
    sortedLastFlush_ = !std::is_sorted(queue_.begin(), queue_.end(), further);
    if (sortedLastFlush_) SortQueue();
    QnDevice& device = *graphics_.GetDevice();
    const bool based = baseBlock_ && baseBlock_->Capture() && baseBlock_->Apply();
    device.SetFVF(kQnDraw2DFvf);
    int ok = 1;
    for (size_t first = 0; first < queue_.size();) {
        // A run of quads with one texture and one state block is one draw.
        size_t end = first + 1;
        while (end < queue_.size() && queue_[end].texture == queue_[first].texture &&
               queue_[end].block == queue_[first].block) {
            ++end;
        }
        // The run's vertices lie side by side.
        const uint32_t from = queue_[first].first;
        const uint32_t vertices = queue_[end - 1].first + queue_[end - 1].count - from;
        tagQN_STATEBLOCK* block = queue_[first].block;
        const bool applied = block && block->Capture() && block->Apply();
        device.SetTexture(0, queue_[first].texture);
        if (vertices != 0 &&
            FAILED(device.DrawPrimitiveUP(D3DPT_TRIANGLELIST, vertices / 3, vertices_.data() + from,
                                          sizeof(QnDraw2DVertex)))) {
            ok = 0;
        }
        if (applied) block->Restore();
        first = end;
    }
    device.SetTexture(0, nullptr);
    if (based) baseBlock_->Restore();
    queue_.clear();
    vertexCount_ = 0;
    queuedQuads_ = 0;
    return ok;
}
