/*
 * Draws shots as dashed lines of additive point sprites. Add checks a shot and stores it as a
 * record whose direction and clipped length stay fixed from then on. Once a frame UpdateAndRender
 * sorts the records by point size, ages them, has WriteDots put their dots into the locked vertex
 * buffer and closes a batch where the size changes; Draw then draws batch by batch.
 * verticesWritten_ and batchStart_ carry the write position between these steps, so the batches
 * cover adjoining ranges of one buffer.
 */
#include "client/render/effects/TracerEffect.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>
#include <numeric>

#include "client/render/DeviceBindings.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnPath.h"
#include "qn/graphics/QnGraphics.h"

namespace {

CQnGraphics* Graphics() { return QN::g_pGlobal->pGraphics; }

constexpr float kDotSpacing = 0.2f;  // of the point size
constexpr int kTexturePathEntry = 5;

// Direct3D takes render states as 32-bit integers, so a float state goes in as its bit pattern; a
// plain cast would turn 0.5f into 0.
uint32_t FloatState(float value) { return std::bit_cast<uint32_t>(value); }

}  // namespace

TracerEffect::TracerEffect() {
    CQnGraphics* graphics = Graphics();
    if (!graphics) return;
    // Locking with D3DLOCK_DISCARD needs a dynamic buffer, and Direct3D 9 does not allow those in
    // the managed pool.
    vertices_ = graphics->CreateVertexBuffer(ColouredEffectVertex::kFvf, kMaxDots, nullptr,
                                             D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC | D3DUSAGE_POINTS,
                                             D3DPOOL_DEFAULT, 1);
    if (CQnPath* paths = QN::g_pGlobal->pPath)
        paths->SetPath(QnPathSlot::Texture, u"./resource/TEXTURE/TEX_0006", kTexturePathEntry, 0);
    texture_ = graphics->CreateTexture(u"particle.dds", 0, 0, 0, 0, 0, 0, 1, 1);
    if (texture_) texture_->Prefetch();
}

TracerEffect::~TracerEffect() {
    records_.Clear();
    if (CQnGraphics* graphics = Graphics()) {
        graphics->DeleteVertexBuffer(vertices_);
        graphics->DeleteTexture(texture_);
    }
}

bool TracerEffect::Add(const tagQN_3DVECTOR& start, const tagQN_3DVECTOR& target, float speed,
                       float maximumLength, uint32_t colour, uint32_t patternCount, const uint32_t* pattern,
                       float pointSize) {
    const tagQN_3DVECTOR line = target - start;
    const float distance = line.Length();
    // Written as !(x > 0) so that a NaN is refused too. A positive distance also keeps the
    // division below from dividing by zero.
    if (!(maximumLength > 0.0f) || colour == 0 || patternCount < 1 ||
        patternCount > TracerRecord::kMaxPattern || !pattern || !(pointSize > 0.0f) || !(distance > 0.0f))
        return false;
    auto record = std::make_unique<TracerRecord>();
    record->start = start;
    record->target = target;
    record->visibleLength = std::min(maximumLength, distance);
    record->direction = line * (1.0f / distance);
    record->speed = speed;
    record->colour = colour;
    record->pointSize = pointSize;
    record->patternCount = patternCount;
    std::copy_n(pattern, patternCount, record->pattern.begin());
    // Gaps count as well: {30, 10, 20} gives 60, the distance from the head to the end of the last
    // dash.
    record->patternTotal = std::accumulate(pattern, pattern + patternCount, uint32_t{0});
    records_.Append(std::move(record));
    return true;
}

void TracerEffect::Shift(const tagQN_3DVECTOR& offset) {
    // Direction and visible length are differences of positions, so a shift leaves them valid.
    for (uint32_t i = 0; i < records_.Count(); ++i) {
        records_[i].start += offset;
        records_[i].target += offset;
    }
}

// Walks the pattern back from the head; offset is the distance from the head to the front of the
// current dash.
bool TracerEffect::WriteDots(const TracerRecord& record, std::span<ColouredEffectVertex> out) {
    const float head = record.elapsed * record.speed;
    const float length = record.visibleLength;
    const float spacing = record.pointSize * kDotSpacing;
    const tagQN_3DVECTOR headAt = record.start + record.direction * head;
    uint32_t offset = 0;
    for (uint32_t i = 0; i < record.patternCount; i += 2) {
        const float dash = float(record.pattern[i]);
        const float front = head - float(offset);
        if (front < 0.0f) break;       // this dash, and every later one, has not left the muzzle yet
        if (front <= length + dash) {  // beyond, the dash has left the line
            float first = float(offset), visible = std::min(dash, front);
            if (front > length) {
                // With a dash of 30, a length of 100 and the head at 120, excess is 20: the dash
                // now starts 20 behind the head, at the line's end, and 10 of it is left to draw.
                const float excess = front - length;
                first += excess;
                visible = std::max(visible - excess, 0.0f);
            }
            // At least one dot, so a dash shorter than the spacing still shows. A point size of 5
            // gives a spacing of 1, and 10 visible units then give 10 dots.
            const uint32_t dots = std::max(1u, uint32_t(visible / spacing));
            for (uint32_t j = 0; j < dots; ++j) {
                out[verticesWritten_] = {headAt - record.direction * (first + float(j) * spacing),
                                         record.colour};
                // Stops as the last slot is filled, so the next index cannot leave the span.
                if (++verticesWritten_ == kMaxDots) return false;
            }
        }
        offset += record.pattern[i];
        if (i + 1 < record.patternCount) offset += record.pattern[i + 1];
    }
    return true;
}

void TracerEffect::UpdateAndRender() {
    if (records_.Empty()) return;
    verticesWritten_ = 0;
    // Equal sizes must lie side by side, or one size would be split over several batches. The
    // largest come last and are the ones left out when the buffer fills.
    records_.Sort([](const TracerRecord& a, const TracerRecord& b) { return a.SizeLess(b); });
    float size = records_[0].pointSize;
    tagQN_VERTEXBUFFER* buffer = vertices_;
    auto* locked = buffer ? static_cast<ColouredEffectVertex*>(buffer->Lock(D3DLOCK_DISCARD)) : nullptr;
    if (locked) {
        const std::span<ColouredEffectVertex> out(locked, kMaxDots);
        batchStart_ = 0;
        const float step = QN::g_pGlobal->frameTime;
        for (uint32_t i = 0; i < records_.Count();) {
            TracerRecord& record = records_[i];
            // The batch closes before this record writes, so it ends with the last dot of the old
            // size. It is empty when the records of that size expired or wrote nothing, and Draw
            // skips it.
            if (record.pointSize != size) {
                batches_.push_back({size, batchStart_, verticesWritten_ - batchStart_});
                batchStart_ = verticesWritten_;
                size = record.pointSize;
            }
            record.elapsed += step;
            // The tail is patternTotal behind the head: with 60 and a visible length of 100, the
            // record goes once the head has run past 160.
            if (record.elapsed * record.speed > float(record.patternTotal) + record.visibleLength) {
                records_.RemoveAt(i);
                continue;
            }
            ++i;
            if (!WriteDots(record, out)) break;
        }
        if (!records_.Empty()) batches_.push_back({size, batchStart_, verticesWritten_ - batchStart_});
        buffer->Unlock();
    }
    if (verticesWritten_ > 0) Draw();
    batches_.clear();
}

void TracerEffect::Draw() {
    CQnGraphics* graphics = Graphics();
    if (!graphics) return;
    QnDevice& device = *graphics->GetDevice();
    graphics->MakeStateBlockCurrent(0, nullptr);
    device.SetVertexShader(nullptr);
    device.SetPixelShader(nullptr);
    // Additive blending gives the same sum in any order, so the dots need no depth sort. Direct3D
    // scales a point by viewport height / sqrt(A + B*d + C*d*d): at distance 10 the root is about
    // 10.25, so size 1 in a 600-pixel viewport is about 59 pixels wide.
    const std::pair<uint32_t, uint32_t> states[] = {{D3DRS_LIGHTING, 0},
                                                    {D3DRS_ZWRITEENABLE, 0},
                                                    {D3DRS_ALPHABLENDENABLE, 1},
                                                    {D3DRS_SRCBLEND, D3DBLEND_ONE},
                                                    {D3DRS_DESTBLEND, D3DBLEND_ONE},
                                                    {D3DRS_POINTSPRITEENABLE, 1},
                                                    {D3DRS_POINTSCALEENABLE, 1},
                                                    {D3DRS_POINTSIZE_MIN, FloatState(0.1f)},
                                                    {D3DRS_POINTSCALE_A, FloatState(0.1f)},
                                                    {D3DRS_POINTSCALE_B, FloatState(0.5f)},
                                                    {D3DRS_POINTSCALE_C, FloatState(1.0f)}};
    for (const auto& [state, value] : states) device.SetRenderState(state, value);
    device.SetFVF(ColouredEffectVertex::kFvf);
    SetWorldTransform(tagQN_4DMATRIX{});
    SetStageTexture(0, texture_);
    SetStreamBuffer(0, vertices_, 0);
    for (const TracerBatch& batch : batches_) {
        if (batch.vertexCount == 0) continue;
        device.SetRenderState(D3DRS_POINTSIZE, FloatState(batch.pointSize));
        device.DrawPrimitive(D3DPT_POINTLIST, batch.firstVertex, batch.vertexCount);
    }
    // Direct3D's defaults for these states, so later drawing does not inherit the blending.
    const std::pair<uint32_t, uint32_t> reset[] = {
        {D3DRS_POINTSPRITEENABLE, 0}, {D3DRS_POINTSCALEENABLE, 0},    {D3DRS_ZWRITEENABLE, 1},
        {D3DRS_ALPHABLENDENABLE, 0},  {D3DRS_SRCBLEND, D3DBLEND_ONE}, {D3DRS_DESTBLEND, D3DBLEND_ZERO},
        {D3DRS_LIGHTING, 1}};
    for (const auto& [state, value] : reset) device.SetRenderState(state, value);
}
