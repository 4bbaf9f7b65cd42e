// The UI manager's frame: DrawAll of 40 windows of 30 framed controls each, every window and control a
// nine-part face, against two baselines built from one recorded frame: the 2D layer drawing the same
// sprites in the same order, each under the draw order and clip DrawAll gave it, then flushing on the
// recording device; and a plain loop writing the same quads' vertices into one buffer drawn in one call.
// A counting allocator counts each frame's allocations: none may come per sprite.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "client/ui/UiFaceTree.h"
#include "client/ui/UiManager.h"
#include "client/ui/UiWindow.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnDraw2D.h"
#include "qn/draw2d/QnSpriteSet.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/file/QnPath.h"
#include "qn/formats/DdsFile.h"
#include "qn/graphics/QnGraphics.h"

namespace {

// Every allocation of the program, so a frame's can be counted.
std::atomic<std::size_t> g_allocations{0};

}  // namespace

void* operator new(std::size_t bytes) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(bytes ? bytes : 1)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

constexpr int kWindows = 40;
constexpr int kControls = 30;

// The engine on the recording device, with the faces and windows of the measure.
struct UiScene {
    explicit UiScene(bool keepCalls) {
        saved = *QN::g_pGlobal;
        tagQN_GLOBAL& g = *QN::g_pGlobal;
        g.pFileSystem = &files;
        g.pPath = &paths;
        paths.SetPath(QnPathSlot::Sprite, u"SPRITE", -1);
        const QnImage white{64, 64, std::vector<uint32_t>(64 * 64, 0xFFFFFFFF)};
        files.AddFile("SPRITE/face.dds", WriteDdsFile(QnDdsFormat::A8R8G8B8, 64, 64, 1,
                                                      PackDdsPixels(QnDdsFormat::A8R8G8B8, white)));
        auto backEnd = std::make_unique<QnRecordingBackEnd>();
        backEnd->keepCalls = keepCalls;
        graphics = std::make_unique<CQnGraphics>(std::move(backEnd), 1024, 768);
        g.pGraphics = graphics.get();
        g.screenWidth = g.backBufferWidth = 1024;
        g.screenHeight = g.backBufferHeight = 768;
        drawer = std::make_unique<CQnDraw2D>(*graphics);
        g.pDraw2D = drawer.get();
        sprites = std::make_unique<tagQN_SPRITESET>(*graphics, *drawer);
        g.pSpriteSet = sprites.get();

        CUiFaceTree tree;
        for (uint32_t face : {1u, 2u}) {
            const int16_t edge = face == 1 ? 8 : 4;
            for (uint32_t piece = 0; piece < 9; ++piece) {
                CUiFaceEntry e;
                e.faceId = face;
                e.frameType = 3;
                e.state = 0;
                e.piece = piece;
                e.texture = u"face.dds";
                e.textureWidth = e.textureHeight = 64;
                e.width = piece == 1 || piece == 2 || piece >= 5 ? edge : 16;
                e.height = piece == 3 || piece == 4 || piece >= 5 ? edge : 16;
                e.colour = 0xFFFFFFFF;
                tree.AddEntry(e);
            }
        }
        CUiManager& manager = CUiManager::GetInstance();
        tree.BuildRegistry(manager.GetFaceRegistry());
        for (int w = 0; w < kWindows; ++w) {
            auto window = std::make_unique<CUiWindow>();
            window->Create(0, uint32_t(w), 1, u"", int16_t(20 + 30 * (w % 5)), int16_t(20 + 30 * (w / 5)),
                           300, 240);
            for (int c = 0; c < kControls; ++c) {
                auto control = std::make_unique<CUiControl>();
                control->Create(window.get(), 0, uint32_t(c), 2, u"", int16_t(4 + 95 * (c % 3)),
                                int16_t(4 + 22 * (c / 3)), 90, 20);
                window->AddChild(std::move(control));
            }
            manager.AddWindow(std::move(window))->Show(true);
        }
    }
    ~UiScene() {
        CUiManager::DestroyInstance();
        sprites.reset();
        drawer.reset();
        graphics.reset();
        *QN::g_pGlobal = saved;
    }
    void Frame() {
        UiResetDrawOrder();
        CUiManager::GetInstance().DrawAll();
        drawer->Flush(0);
    }

    tagQN_GLOBAL saved;
    QnMemoryFileSystem files;
    CQnPath paths;
    std::unique_ptr<CQnGraphics> graphics;
    std::unique_ptr<CQnDraw2D> drawer;
    std::unique_ptr<tagQN_SPRITESET> sprites;
};

// The sprites of one frame as DrawAll asked for them, each with the draw order and clip in force.
std::vector<QnDraw2DRecord> RecordedSprites() {
    UiScene recorded(true);
    recorded.Frame();
    std::vector<QnDraw2DRecord> draws;
    for (const QnDraw2DRecord& r : recorded.drawer->Records())
        if (r.kind == QnDraw2DRecord::Kind::Sprite) draws.push_back(r);
    return draws;
}

// Runs the frame once to settle the drawer's and device's buffers, then times it, counting the
// allocations of the timed frames.
template <class Frame>
void TimeFrames(benchmark::State& state, std::size_t sprites, Frame frame) {
    frame();
    const std::size_t before = g_allocations.load(std::memory_order_relaxed);
    for (auto _ : state) frame();
    const double allocations = double(g_allocations.load(std::memory_order_relaxed) - before);
    const double frames = double(state.iterations());
    state.SetItemsProcessed(state.iterations() * std::int64_t(sprites));
    state.counters["sprites"] = double(sprites);
    state.counters["allocations_per_frame"] = allocations / frames;
    if (allocations / frames >= double(sprites)) state.SkipWithError("the frame allocates for every sprite");
}

void BM_UiDrawAll(benchmark::State& state) {
    const std::size_t sprites = RecordedSprites().size();
    UiScene scene(false);
    TimeFrames(state, sprites, [&scene] { scene.Frame(); });
}

// The 2D layer drawing the same sprites in the same order, each under its own draw order and clip.
void BM_Draw2DReplayOfTheSameSprites(benchmark::State& state) {
    const std::vector<QnDraw2DRecord> draws = RecordedSprites();
    UiScene scene(false);
    CQnDraw2D& drawer = *scene.drawer;
    TimeFrames(state, draws.size(), [&] {
        for (const QnDraw2DRecord& r : draws) {
            drawer.SetDrawOrder(r.order);
            drawer.SetClipRect(r.clip);
            drawer.SetClip(r.clipOn);
            scene.sprites->Draw2DSprite(r.topLeft, r.bottomRight, r.id, r.colour, r.flags, nullptr);
        }
        drawer.Flush(0);
    });
}

// One quad as the plain loop has it: the pixel rectangle, colour and texture corners.
struct PlainQuad {
    float x0, y0, x1, y1;
    D3DCOLOR colour;
    float u0, v0, u1, v1;
};

// A plain loop writing the same quads' six vertices each (no sorting or clipping) into one buffer, drawn
// in one call on the same device.
void BM_PlainLoopWritingTheSameQuads(benchmark::State& state) {
    const std::vector<QnDraw2DRecord> draws = RecordedSprites();
    UiScene scene(false);
    std::vector<PlainQuad> quads;
    for (const QnDraw2DRecord& r : draws) {
        const tagQN_FXRECT source = scene.sprites->GetSource(r.id);
        quads.push_back({float(r.topLeft.x) - 0.5f, float(r.topLeft.y) - 0.5f, float(r.bottomRight.x) + 0.5f,
                         float(r.bottomRight.y) + 0.5f, r.colour, float(source.x) / 64.0f,
                         float(source.y) / 64.0f, float(source.x + source.width) / 64.0f,
                         float(source.y + source.height) / 64.0f});
    }
    std::vector<QnDraw2DVertex> vertices(quads.size() * 6);
    QnDevice& device = *scene.graphics->GetDevice();
    device.SetFVF(kQnDraw2DFvf);
    TimeFrames(state, draws.size(), [&] {
        QnDraw2DVertex* out = vertices.data();
        for (const PlainQuad& q : quads) {
            const QnDraw2DVertex a{q.x0, q.y0, 0.0f, 1.0f, q.colour, q.u0, q.v0};
            const QnDraw2DVertex b{q.x1, q.y0, 0.0f, 1.0f, q.colour, q.u1, q.v0};
            const QnDraw2DVertex c{q.x1, q.y1, 0.0f, 1.0f, q.colour, q.u1, q.v1};
            const QnDraw2DVertex d{q.x0, q.y1, 0.0f, 1.0f, q.colour, q.u0, q.v1};
            *out++ = a;
            *out++ = b;
            *out++ = c;
            *out++ = a;
            *out++ = c;
            *out++ = d;
        }
        device.DrawPrimitiveUP(D3DPT_TRIANGLELIST, uint32_t(quads.size() * 2), vertices.data(),
                               sizeof(QnDraw2DVertex));
    });
}

}  // namespace

BENCHMARK(BM_UiDrawAll);
BENCHMARK(BM_Draw2DReplayOfTheSameSprites);
BENCHMARK(BM_PlainLoopWritingTheSameQuads);
