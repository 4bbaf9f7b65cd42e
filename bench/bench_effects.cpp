// One frame of 100 live muzzle flashes: the effect's Render (ageing, the 1,600 vertices written into its
// locked vertex buffer, one draw on the recording device that keeps no calls), against a plain loop
// writing the same 1,600 vertices (template points through the same transform, with their cells) into an
// array. And one frame of 100 tracers of 100 dots each: the tracer effect's UpdateAndRender (sort, dash
// walk, 10,000 points into its buffer, one point draw), against a plain loop writing the same points.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "client/render/effects/MuzzleFlashEffect.h"
#include "client/render/effects/TracerEffect.h"
#include "qn/QnGlobal.h"
#include "qn/graphics/QnGraphics.h"

namespace {

constexpr uint32_t kFlashes = 100, kVertices = 16;

// Shared by both flash benchmarks so that they transform by the same values. Flash 3 is turned by
// 0.3 about the first axis and stands at (3, 6, 3).
tagQN_3DQST FlashTransform(uint32_t i) {
    tagQN_3DQST transform;
    transform.rotation = tagQN_QUATERNION::FromEuler({0.1f * float(i), 0.2f, 0.3f});
    transform.translation = {float(i), 2.0f * float(i), 3.0f};
    return transform;
}

void BM_MuzzleFlashRender(benchmark::State& state) {
    auto backEnd = std::make_unique<QnRecordingBackEnd>();
    backEnd->keepCalls = false;
    CQnGraphics graphics(std::move(backEnd), 800, 600);
    // The effect reaches its graphics through the global, so the bench's own is put there for the
    // run. The inner block destroys the effect while that graphics is still in place; only then is
    // the old pointer put back, before the local graphics goes.
    CQnGraphics* saved = QN::g_pGlobal->pGraphics;
    QN::g_pGlobal->pGraphics = &graphics;
    {
        MuzzleFlashEffect flashes;
        for (uint32_t i = 0; i < kFlashes; ++i) flashes.Spawn(FlashTransform(i), 7.0f, i % 4, 1e9f);
        for (auto _ : state) flashes.Render();
    }
    QN::g_pGlobal->pGraphics = saved;
    state.SetItemsProcessed(state.iterations() * kFlashes * kVertices);
}

void BM_PlainLoopWritingTheSameVertices(benchmark::State& state) {
    struct Vertex {
        tagQN_3DVECTOR position;
        uint32_t colour;
        float u, v;
    };
    constexpr float kTemplate[kVertices][3] = {
        {-0.5f, -0.5f, 0},       {0.5f, -0.5f, 0},       {-0.5f, 0.5f, 0},   {0.5f, 0.5f, 0},
        {-0.5f, -0.87f, -0.25f}, {0.5f, 0.87f, -0.25f},  {-0.5f, -0.87f, 1}, {0.5f, 0.87f, 1},
        {-1, 0, -0.25f},         {1, 0, -0.25f},         {-1, 0, 1},         {1, 0, 1},
        {0.5f, -0.87f, -0.25f},  {-0.5f, 0.87f, -0.25f}, {0.5f, -0.87f, 1},  {-0.5f, 0.87f, 1}};
    std::array<tagQN_3DQST, kFlashes> transforms;
    // Built before the timing, so the loop pays for transforming points but not for making
    // rotations from angles.
    for (uint32_t i = 0; i < kFlashes; ++i) transforms[i] = FlashTransform(i);
    std::array<Vertex, kFlashes * kVertices> vertices{};
    for (auto _ : state) {
        for (uint32_t i = 0; i < kFlashes; ++i) {
            const tagQN_3DQST& t = transforms[i];
            for (uint32_t j = 0; j < kVertices; ++j) {
                // The template is scaled by the size of 7 in x and y, and by half as much again,
                // 10.5, in z.
                const tagQN_3DVECTOR local{kTemplate[j][0] * 7.0f, kTemplate[j][1] * 7.0f,
                                           kTemplate[j][2] * 10.5f};
                Vertex& out = vertices[i * kVertices + j];
                out.position = TransformPointByQst(local, t);
                out.colour = 0xFFFFFFFF;
                // The two low bits of j choose the corner of a cell an eighth of the texture wide:
                // j = 6 is binary 110, giving u = 0 and v = 0.125.
                out.u = float(j & 1) * 0.125f;
                out.v = float((j >> 1) & 1) * 0.125f;
            }
        }
        // Together with ClobberMemory this makes the compiler treat the array as read, so the
        // stores can't be dropped.
        benchmark::DoNotOptimize(vertices.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kFlashes * kVertices);
}

constexpr uint32_t kTracers = 100, kDotsEach = 100;
// With the head at 200 and dots 2 apart, the hundredth dot lies 198 behind it, at 2, so all of
// them fit between the origin and the head.
constexpr float kHead = 200.0f, kSpacing = 2.0f;

// The x of 1 keeps the vector from being zero, so it can be normalised for any i.
tagQN_3DVECTOR TracerDirection(uint32_t i) { return tagQN_3DVECTOR{1.0f, float(i), 2.0f}.Normalized(); }

void BM_TracerUpdateAndRender(benchmark::State& state) {
    auto backEnd = std::make_unique<QnRecordingBackEnd>();
    backEnd->keepCalls = false;
    CQnGraphics graphics(std::move(backEnd), 800, 600);
    // The whole global is copied, not just the graphics pointer, because frameTime is changed as
    // well; it is put back once the tracers are destroyed.
    tagQN_GLOBAL saved = *QN::g_pGlobal;
    QN::g_pGlobal->pGraphics = &graphics;
    QN::g_pGlobal->frameTime = 0.0f;  // the tracers stand still: the same dots every frame
    {
        TracerEffect tracers;
        // A single entry of 100 * 2 = 200, as long as the stretch the dots cover.
        const uint32_t pattern[] = {uint32_t(kDotsEach * kSpacing)};
        for (uint32_t i = 0; i < kTracers; ++i) {
            tracers.Add({}, TracerDirection(i) * 1000.0f, 1.0f, 1000.0f, 0xFFFFFFFF, 1, pattern, 10.0f);
            // Sets the tracer's progress directly instead of running frames up to it. With a frame
            // time of 0 it stays at 200, matching the head in the plain loop.
            tracers.Records()[i].elapsed = kHead;
        }
        for (auto _ : state) tracers.UpdateAndRender();
    }
    *QN::g_pGlobal = saved;
    state.SetItemsProcessed(state.iterations() * kTracers * kDotsEach);
}

void BM_PlainLoopWritingTheSamePoints(benchmark::State& state) {
    std::vector<ColouredEffectVertex> points(kTracers * kDotsEach);
    for (auto _ : state) {
        ColouredEffectVertex* out = points.data();
        for (uint32_t i = 0; i < kTracers; ++i) {
            // Computed inside the timed loop, so the baseline also pays for one normalisation per
            // tracer and frame.
            const tagQN_3DVECTOR direction = TracerDirection(i);
            const tagQN_3DVECTOR head = direction * kHead;
            for (uint32_t j = 0; j < kDotsEach; ++j)
                *out++ = {head - direction * (float(j) * kSpacing), 0xFFFFFFFF};
        }
        benchmark::DoNotOptimize(points.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTracers * kDotsEach);
}

BENCHMARK(BM_MuzzleFlashRender);
BENCHMARK(BM_PlainLoopWritingTheSameVertices);
BENCHMARK(BM_TracerUpdateAndRender);
BENCHMARK(BM_PlainLoopWritingTheSamePoints);

}  // namespace
