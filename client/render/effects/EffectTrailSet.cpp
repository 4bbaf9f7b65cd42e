/*
 * Spawns, ages and draws flat rings that widen with time. Spawn fixes a randomly turned transform
 * and a start time and plays the sound. Render then works out each ring's radius, colours and
 * vertices from its age alone, so a ring keeps no state from frame to frame. The live rings are
 * written to one vertex batch and drawn with one Draw call.
 */
#include "client/render/effects/EffectTrailSet.h"

#include <array>
#include <cmath>
#include <memory>

#include "qn/QnGlobal.h"
#include "qn/graphics/QnGraphics.h"

namespace {

CQnGraphics* Graphics() { return QN::g_pGlobal->pGraphics; }

constexpr uint32_t kSegments = 16;
constexpr float kDegrees = 0.0174533f;
constexpr float kGrowth = 100.0f;    // units a second
constexpr float kBandWidth = 10.0f;  // the outer edge beyond the inner one
constexpr uint32_t kInnerColour = 0xFF000000;
constexpr float kSoundMinDistance = 150.0f;

// Each segment q joins outer 2q, inner 2q + 1 to the next pair.
constexpr std::array<uint16_t, kSegments * 6> RingIndices() {
    // Segment 0 gives 0, 1, 3 and 0, 3, 2. Segment 15 reaches vertex 33, the last of a ring's 34,
    // so kSegments and kVerticesPerRing must change together.
    std::array<uint16_t, kSegments * 6> indices{};
    for (uint16_t q = 0; q < kSegments; ++q) {
        const uint16_t a = uint16_t(2 * q);
        const uint16_t triangles[6] = {a, uint16_t(a + 1), uint16_t(a + 3),
                                       a, uint16_t(a + 3), uint16_t(a + 2)};
        for (int k = 0; k < 6; ++k) indices[q * 6 + k] = triangles[k];
    }
    return indices;
}
constexpr std::array<uint16_t, kSegments* 6> kRingIndices = RingIndices();

// Point k of the unit circle from (0, 1) counter-clockwise by 22.5 degrees; point 16 closes the ring.
tagQN_3DVECTOR Outline(uint32_t k) {
    const float angle = 22.5f * float(k) * kDegrees;
    return {-std::sin(angle), std::cos(angle), 0.0f};
}

}  // namespace

uint32_t EffectTrailOuterColour(float age) {
    // At age 0.25 the fade is 0.5, so g is 48, b is 32 and the result is 0xFF303020. An age above
    // 0.5 would make the fade negative; Render removes such rings before asking for a colour.
    const float fade = 1.0f - 2.0f * age;
    const uint32_t g = uint32_t(int32_t(96.0f * fade)) & 0xFF, b = uint32_t(int32_t(64.0f * fade)) & 0xFF;
    return 0xFF000000 + g * 0x10000 + g * 0x100 + b;
}

EffectTrailInstance::EffectTrailInstance(EffectTrailSet* effect, float ringSize)
    : size(ringSize), startRadius(0.5f * ringSize) {
    owner = effect;
}

EffectTrailSet::EffectTrailSet()
    : block_(Graphics() ? Graphics()->CreateStateBlock(u"3DFX_criticalhit.rss", 1) : nullptr),
      batch_(ColouredEffectVertex::kFvf, kVerticesPerRing, kRingIndices),
      sounds_({u"KQSE09004.RSR"}) {}

EffectTrailSet::~EffectTrailSet() {
    if (CQnGraphics* graphics = Graphics()) graphics->DeleteStateBlock(block_);
}

EffectTrailInstance* EffectTrailSet::Spawn(const tagQN_3DQST& transform, float size) {
    if (instances_.Full()) return nullptr;
    auto ring = std::make_unique<EffectTrailInstance>(this, size);
    const uint32_t b = clock_.Raw(), c = clock_.Raw();
    // The tilt runs from -22.5 to 21.5 degrees and the spin from 0 to 179, both in whole-degree
    // steps.
    const float tilt = float(b % 45) - 22.5f, spin = float(c % 180);
    const tagQN_QUATERNION random = tagQN_QUATERNION::FromEuler({tilt * kDegrees, 0.0f, spin * kDegrees});
    ring->spawn = transform;
    ring->spawn.rotation = transform.rotation * random;
    ring->startTime = clock_.Now();
    // The list owns the ring from here; the returned pointer lasts until Render drops the ring or
    // the list is cleared.
    EffectTrailInstance* added = instances_.Append(std::move(ring));
    sounds_.Play(0, transform.translation, kSoundMinDistance);
    return added;
}

void EffectTrailSet::Render() {
    if (instances_.Empty()) return;
    const float now = clock_.Now();
    const std::span<ColouredEffectVertex> vertices = batch_.Lock<ColouredEffectVertex>();
    if (vertices.empty()) return;
    const uint32_t drawn = instances_.Walk(
        [now](const EffectTrailInstance& ring) { return now - ring.startTime > kLifetime; },
        [&](EffectTrailInstance& ring, uint32_t slot) {
            const float age = now - ring.startTime;
            const uint32_t outer = EffectTrailOuterColour(age);
            // A ring of size 20 starts with an inner radius of 10 and ends at 60, with the outer
            // edge always 10 further out.
            const float inner = kGrowth * age + ring.startRadius;
            for (uint32_t i = 0; i < kVerticesPerRing; ++i) {
                const bool isOuter = i % 2 == 0;
                const tagQN_3DVECTOR point = Outline(i / 2) * (inner + (isOuter ? kBandWidth : 0.0f));
                // slot counts live rings only, so the vertices stay packed from the start of the
                // batch and drawn covers exactly the rings written.
                vertices[slot * kVerticesPerRing + i] = {TransformPointByQst(point, ring.spawn),
                                                         isOuter ? outer : kInnerColour};
            }
        });
    batch_.Unlock();
    batch_.Draw(drawn, block_, nullptr);
}
