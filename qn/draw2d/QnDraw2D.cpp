#include "qn/draw2d/QnDraw2D.h"

#include <algorithm>
#include <array>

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

CQnDraw2D::CQnDraw2D(CQnGraphics& graphics) : graphics_(graphics) {
    baseBlock_ = graphics_.CreateStateBlock(kBaseStates, 1);
}

CQnDraw2D::~CQnDraw2D() {
    graphics_.DeleteStateBlock(baseBlock_);
    graphics_.DeleteStateBlock(defaultBlock_);
}

bool CQnDraw2D::IsRecording() const { return graphics_.GetDevice()->BackEnd().CallLog() != nullptr; }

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
    defaultBlock_ = file ? graphics_.CreateStateBlock(file, 1) : nullptr;
    return defaultBlock_;
}

void CQnDraw2D::QueueQuad(const std::array<QnDraw2DVertex, 4>& corners, const QnDeviceTexture* texture,
                          tagQN_STATEBLOCK* block) {
    const auto first = uint32_t(vertices_.size());
    AppendTriangles(corners);
    queue_.push_back(
        {texture, block ? block : defaultBlock_, order_, first, uint32_t(vertices_.size()) - first});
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
        vertices_.insert(vertices_.end(),
                         {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]});
        return;
    }
    if (IsPlainRectangle(corners)) {
        // Cut as a rectangle: the same area and texture as the general cut, without its corner walk.
        const QnDraw2DVertex& a = corners[0];
        const QnDraw2DVertex& c = corners[2];
        const float x0 = std::max(a.x, bounds.left), x1 = std::min(c.x, bounds.right);
        const float y0 = std::max(a.y, bounds.top), y1 = std::min(c.y, bounds.bottom);
        if (x0 >= x1 || y0 >= y1) return;
        const auto u = [&](float x) { return a.u + (c.u - a.u) * ((x - a.x) / (c.x - a.x)); };
        const auto v = [&](float y) { return a.v + (c.v - a.v) * ((y - a.y) / (c.y - a.y)); };
        const QnDraw2DVertex topLeft{x0, y0, a.z, a.rhw, a.colour, u(x0), v(y0)};
        const QnDraw2DVertex topRight{x1, y0, a.z, a.rhw, a.colour, u(x1), v(y0)};
        const QnDraw2DVertex bottomRight{x1, y1, a.z, a.rhw, a.colour, u(x1), v(y1)};
        const QnDraw2DVertex bottomLeft{x0, y1, a.z, a.rhw, a.colour, u(x0), v(y1)};
        vertices_.insert(vertices_.end(), {topLeft, topRight, bottomRight, topLeft, bottomRight, bottomLeft});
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
    for (size_t i = 1; i + 1 < polygon.size; ++i)
        vertices_.insert(vertices_.end(), {polygon.corners[0], polygon.corners[i], polygon.corners[i + 1]});
}

void CQnDraw2D::SortQueue() {
    // Further back first, equal orders as queued: the key is the inverted order above the place.
    sortKeys_.clear();
    for (size_t i = 0; i < queue_.size(); ++i) sortKeys_.push_back(uint64_t(~queue_[i].order) << 32 | i);
    std::sort(sortKeys_.begin(), sortKeys_.end());
    sortedQueue_.clear();
    sortedVertices_.clear();
    for (const uint64_t key : sortKeys_) {
        Quad quad = queue_[size_t(key & 0xFFFFFFFFu)];
        const auto from = vertices_.begin() + quad.first;
        quad.first = uint32_t(sortedVertices_.size());
        sortedVertices_.insert(sortedVertices_.end(), from, from + quad.count);
        sortedQueue_.push_back(quad);
    }
    queue_.swap(sortedQueue_);
    vertices_.swap(sortedVertices_);
}

int CQnDraw2D::Flush(uint32_t) {
    Record({.kind = QnDraw2DRecord::Kind::Flush, .sprites = sprites_, .strings = strings_});
    sprites_ = strings_ = 0;
    if (queue_.empty()) return 1;
    // Most frames queue in order already (the UI steps its order down as it goes).
    const auto further = [](const Quad& a, const Quad& b) { return a.order > b.order; };
    if (!std::is_sorted(queue_.begin(), queue_.end(), further)) SortQueue();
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
    vertices_.clear();
    return ok;
}
