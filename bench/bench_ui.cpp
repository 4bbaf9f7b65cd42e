// The UI manager's frame: DrawAll of 20 windows of 30 framed controls each, every window and control a
// nine-part face, against a plain loop of the same sprite draws (the corners and colours DrawAll asked
// for, taken from one recorded frame). Both end with the drawer's flush on the recording device.
#include <benchmark/benchmark.h>

#include <memory>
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

constexpr int kWindows = 20;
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

void BM_UiDrawAll(benchmark::State& state) {
    UiScene scene(false);
    for (auto _ : state) scene.Frame();
    state.SetItemsProcessed(state.iterations() * kWindows * (kControls + 1));
}

void BM_PlainSpriteLoop(benchmark::State& state) {
    std::vector<QnDraw2DRecord> draws;
    {
        UiScene recorded(true);
        recorded.Frame();
        for (const QnDraw2DRecord& r : recorded.drawer->Records())
            if (r.kind == QnDraw2DRecord::Kind::Sprite) draws.push_back(r);
    }
    UiScene scene(false);
    for (auto _ : state) {
        for (const QnDraw2DRecord& r : draws)
            scene.sprites->Draw2DSprite(r.topLeft, r.bottomRight, r.id, r.colour, r.flags, nullptr);
        scene.drawer->Flush(0);
    }
    state.SetItemsProcessed(state.iterations() * kWindows * (kControls + 1));
    state.counters["sprites"] = double(draws.size());
}

}  // namespace

BENCHMARK(BM_UiDrawAll);
BENCHMARK(BM_PlainSpriteLoop);
