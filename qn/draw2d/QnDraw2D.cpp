#include "qn/draw2d/QnDraw2D.h"

#include <algorithm>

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

// The polygon's part on the inner side of one clip edge (x or y at most or at least the limit).
std::vector<QnDraw2DVertex> CutEdge(const std::vector<QnDraw2DVertex>& polygon, bool alongX, float limit,
                                    bool keepBelow) {
    std::vector<QnDraw2DVertex> out;
    auto value = [alongX](const QnDraw2DVertex& p) { return alongX ? p.x : p.y; };
    auto inside = [&](const QnDraw2DVertex& p) { return keepBelow ? value(p) <= limit : value(p) >= limit; };
    for (size_t i = 0; i < polygon.size(); ++i) {
        const QnDraw2DVertex& a = polygon[i];
        const QnDraw2DVertex& b = polygon[(i + 1) % polygon.size()];
        if (inside(a)) out.push_back(a);
        if (inside(a) != inside(b)) out.push_back(Between(a, b, (limit - value(a)) / (value(b) - value(a))));
    }
    return out;
}

}  // namespace

CQnDraw2D::CQnDraw2D(CQnGraphics& graphics) : graphics_(graphics) {
    baseBlock_ = graphics_.CreateStateBlock(kBaseStates, 1);
}

CQnDraw2D::~CQnDraw2D() {
    graphics_.DeleteStateBlock(baseBlock_);
    graphics_.DeleteStateBlock(defaultBlock_);
}

void CQnDraw2D::Record(QnDraw2DRecord record) {
    if (graphics_.GetDevice()->BackEnd().CallLog()) records_.push_back(std::move(record));
}

void CQnDraw2D::SetClipRect(const tagQN_FXRECT& rect) {
    if (rect.x == clip_.x && rect.y == clip_.y && rect.width == clip_.width && rect.height == clip_.height)
        return;
    clip_ = rect;
    Record({.kind = QnDraw2DRecord::Kind::Clip, .clip = clip_, .clipOn = clipOn_});
}

void CQnDraw2D::SetClip(bool on) {
    if (on == clipOn_) return;
    clipOn_ = on;
    Record({.kind = QnDraw2DRecord::Kind::Clip, .clip = clip_, .clipOn = clipOn_});
}

tagQN_STATEBLOCK* CQnDraw2D::SetDefaultStateBlock(const char16_t* file) {
    graphics_.DeleteStateBlock(defaultBlock_);
    defaultBlock_ = file ? graphics_.CreateStateBlock(file, 1) : nullptr;
    return defaultBlock_;
}

void CQnDraw2D::QueueQuad(const std::array<QnDraw2DVertex, 4>& corners, const QnDeviceTexture* texture,
                          tagQN_STATEBLOCK* block) {
    queue_.push_back({corners, texture, block ? block : defaultBlock_, clip_, clipOn_, order_});
}

void CQnDraw2D::NoteSprite(QnDraw2DRecord record) {
    ++sprites_;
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

void CQnDraw2D::AppendTriangles(const Quad& quad, std::vector<QnDraw2DVertex>& triangles) {
    const auto& corners = quad.corners;
    if (!quad.clipOn) {
        triangles.insert(triangles.end(),
                         {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]});
        return;
    }
    std::vector<QnDraw2DVertex> polygon(corners.begin(), corners.end());
    // Pixel x covers x - 0.5 to x + 0.5 for the vertices of a pre-transformed draw.
    const tagQN_FXRECT& c = quad.clip;
    polygon = CutEdge(polygon, true, float(c.x) - 0.5f, false);
    polygon = CutEdge(polygon, true, float(c.x + c.width) - 0.5f, true);
    polygon = CutEdge(polygon, false, float(c.y) - 0.5f, false);
    polygon = CutEdge(polygon, false, float(c.y + c.height) - 0.5f, true);
    for (size_t i = 1; i + 1 < polygon.size(); ++i)
        triangles.insert(triangles.end(), {polygon[0], polygon[i], polygon[i + 1]});
}

int CQnDraw2D::Flush(uint32_t) {
    Record({.kind = QnDraw2DRecord::Kind::Flush, .sprites = sprites_, .strings = strings_});
    sprites_ = strings_ = 0;
    if (queue_.empty()) return 1;
    // Most frames queue in order already (the UI steps its order down as it goes).
    const auto further = [](const Quad& a, const Quad& b) { return a.order > b.order; };
    if (!std::is_sorted(queue_.begin(), queue_.end(), further))
        std::stable_sort(queue_.begin(), queue_.end(), further);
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
        triangles_.clear();
        for (size_t i = first; i < end; ++i) AppendTriangles(queue_[i], triangles_);
        tagQN_STATEBLOCK* block = queue_[first].block;
        const bool applied = block && block->Capture() && block->Apply();
        device.SetTexture(0, queue_[first].texture);
        if (!triangles_.empty() &&
            FAILED(device.DrawPrimitiveUP(D3DPT_TRIANGLELIST, uint32_t(triangles_.size() / 3),
                                          triangles_.data(), sizeof(QnDraw2DVertex)))) {
            ok = 0;
        }
        if (applied) block->Restore();
        first = end;
    }
    device.SetTexture(0, nullptr);
    if (based) baseBlock_->Restore();
    queue_.clear();
    return ok;
}
