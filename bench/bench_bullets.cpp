// One frame of the frame bullets: FrameBulletList::UpdateAll of 1,000 bullets in flight (each tested
// against its target, moved straight on, its frame tree placed and walked for drawing), against a plain
// loop doing the same test, move, placement and walk over an array of the same bullets' values. The frames
// are not drawable, so nothing is queued by either; the targets lie far enough that none arrives.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "client/model/objdata/FrameBulletList.h"
#include "qn/QnGlobal.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/hierarchy/QnHierarchy.h"

namespace {

constexpr int kBullets = 1000;

void Hide(tagQNF_FRAME* frame) {
    frame->flags &= ~kQnFrameDrawable;
    for (tagQNF_FRAME* child = frame->firstChild; child; child = child->nextSibling) Hide(child);
}

void Walk(tagQNF_FRAME* frame, int& drawable) {
    if (frame->flags & kQnFrameDrawable) ++drawable;
    for (tagQNF_FRAME* child = frame->firstChild; child; child = child->nextSibling) Walk(child, drawable);
}

// The engine's graphics and hierarchy, a weapon model with a bullet frame of two frames, and 1,000
// bullets fired from a row of muzzles along +y.
struct Scene {
    Scene() {
        saved = *QN::g_pGlobal;
        QN::g_pGlobal->pGraphics = &graphics;
        QN::g_pGlobal->pHierarchy = &hierarchy;
        QN::g_pGlobal->frameTime = 0.016f;
        weapon = hierarchy.CreateDrawElement(
            u"weapon", {{.name = "root"}, {.name = "shell", .parent = 0}, {.name = "tracer", .parent = 1}},
            1);
        tagQNF_FRAME* shell = weapon->FindFrame("shell");
        Hide(shell);
        for (int i = 0; i < kBullets; ++i) {
            tagQN_3DQST start;
            start.translation = {float(i % 40) - 20.0f, 0.0f, float(i / 40)};
            bullets.Add(shell, start, start.translation + tagQN_3DVECTOR{0.0f, 1.0e6f, 0.0f}, 0.01f, nullptr);
        }
    }
    ~Scene() {
        bullets.Clear();
        *QN::g_pGlobal = saved;
    }

    tagQN_GLOBAL saved;
    CQnGraphics graphics{std::make_unique<QnRecordingBackEnd>(), 800, 600};
    CQnfHierarchy hierarchy{graphics};
    tagQNF_DRAWELEMENT* weapon = nullptr;
    FrameBulletList bullets;
};

void BM_UpdateAll(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.bullets.UpdateAll();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBullets);
}

// The same values in a plain array, moved and placed by hand.
struct PlainBullet {
    tagQN_3DQST pose;
    tagQN_3DVECTOR target;
    tagQN_3DVECTOR direction;
    float speed;
    tagQNF_FRAME* frame;
};

void BM_PlainLoopOfTheSameMoves(benchmark::State& state) {
    Scene scene;
    std::vector<PlainBullet> plain;
    for (std::size_t i = 0; i < scene.bullets.Count(); ++i) {
        const FrameBullet& bullet = scene.bullets.At(i);
        plain.push_back({bullet.pose, bullet.target, bullet.direction, bullet.speed, bullet.frame});
    }
    int drawable = 0;
    const float seconds = QN::g_pGlobal->frameTime;
    for (auto _ : state) {
        for (PlainBullet& bullet : plain) {
            if ((bullet.target - bullet.pose.translation).Dot(bullet.direction) <= 0.0f) continue;
            bullet.pose.translation += bullet.direction * (bullet.speed * seconds);
            bullet.frame->UpdateFrame(bullet.pose, 2, nullptr);
            Walk(bullet.frame, drawable);
        }
        benchmark::DoNotOptimize(drawable);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBullets);
}

BENCHMARK(BM_UpdateAll);
BENCHMARK(BM_PlainLoopOfTheSameMoves);

}  // namespace
