#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "client/render/effects/EffectGeometry.h"
#include "client/render/effects/EffectInstances.h"
#include "qn/math/QnMath.h"

struct tagQN_TEXTURE;
struct tagQN_VERTEXBUFFER;

// The visible path of a shot: a dashed line of glowing point sprites leaving the muzzle towards the target
// at the tracer's speed, clipped to the nearer of the target and the maximum length.
struct TracerRecord {
    static constexpr uint32_t kMaxPattern = 12;

    tagQN_3DVECTOR start;
    tagQN_3DVECTOR target;
    tagQN_3DVECTOR direction;
    float speed = 0.0f;    // distance a unit of frame time
    float elapsed = 0.0f;  // the frame time steps since it was added
    float visibleLength = 0.0f;
    uint32_t colour = 0;  // A8R8G8B8
    float pointSize = 0.0f;
    // Even entries dash lengths, odd ones gaps.
    std::array<uint32_t, kMaxPattern> pattern{};
    uint32_t patternTotal = 0;
    uint32_t patternCount = 0;

    // The orders of the size sort: equal sizes are in neither.
    bool SizeLess(const TracerRecord& other) const { return pointSize < other.pointSize; }
    bool SizeGreater(const TracerRecord& other) const { return pointSize > other.pointSize; }
};

// The dots of one point size, drawn by one call.
struct TracerBatch {
    float pointSize = 0.0f;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
};

class TracerEffect {
  public:
    static constexpr uint32_t kMaxDots = 10000;

    TracerEffect();
    ~TracerEffect();
    TracerEffect(const TracerEffect&) = delete;
    TracerEffect& operator=(const TracerEffect&) = delete;

    // False, nothing stored, for a start equal to its target (no direction), a maximum length, point size or
    // pattern entry count out of range, no pattern or colour 0.
    bool Add(const tagQN_3DVECTOR& start, const tagQN_3DVECTOR& target, float speed, float maximumLength,
             uint32_t colour, uint32_t patternCount, const uint32_t* pattern, float pointSize);
    // The world's origin moved: every tracer's start and target move by the offset.
    void Shift(const tagQN_3DVECTOR& offset);
    // Ages the tracers, drops those whose tail has passed the end, and draws the rest, one point list a
    // size; at most 10,000 dots a frame (the tracers after the one that fills them wait a frame).
    void UpdateAndRender();

    EffectInstanceList<TracerRecord>& Records() { return records_; }

  private:
    // The record's dots behind its head; false once the buffer is full.
    bool WriteDots(const TracerRecord& record, std::span<ColouredEffectVertex> out);
    void Draw();

    EffectInstanceList<TracerRecord> records_;
    std::vector<TracerBatch> batches_;
    tagQN_VERTEXBUFFER* vertices_ = nullptr;
    uint32_t verticesWritten_ = 0;
    uint32_t batchStart_ = 0;
    tagQN_TEXTURE* texture_ = nullptr;
};
