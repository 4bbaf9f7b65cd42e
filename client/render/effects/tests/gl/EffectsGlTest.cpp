// An explosion and a critical-hit ring through the OpenGL back end: run under a virtual X server (the test
// registration starts one). The frame is read back: the flash's texels inside the explosion's screen box,
// the ring's outer colour in its band and the clear colour inside it; a guard-dust burst's particles around
// its screen point.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "client/render/effects/EffectTrailSet.h"
#include "client/render/effects/NukeExplosionEffect.h"
#include "client/render/effects/ParticleRing.h"
#include "qn/QnGlobal.h"
#include "qn/formats/DdsFile.h"
#include "qn/formats/ResourceDefiner.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/time/QnClock.h"
#include "tests/support/GlPixels.h"
#include "tests/support/GlScene.h"

namespace {

constexpr uint32_t kWidth = 320, kHeight = 240;
constexpr uint32_t kFlashColour = 0xFFFF8020;
constexpr uint32_t kClearColour = 0xFF000000;

class EffectsGlTest : public testsupport::GlScene {
  protected:
    EffectsGlTest() : GlScene(u"EffectsGlTest", kWidth, kHeight) {}

    void SetUp() override {
        GlScene::SetUp();
        if (HasFatalFailure()) return;
        QN::g_pGlobal->pAudio = nullptr;
        paths.SetPath(QnPathSlot::StateBlock, u"STATE", -1);
        paths.SetPath(QnPathSlot::Texture, u"TEXTURE", -1);
        for (const char* name : {"3DFX_nkexp.rss", "3DFX_criticalhit.rss"})
            files.AddFile(std::string("STATE/") + name,
                          std::string_view("LIGHTING = FALSE; CULLMODE = NONE; ZENABLE = FALSE;"));
        std::vector<uint8_t> flash;
        for (int i = 0; i < 64 * 64; ++i)
            for (int shift : {0, 8, 16, 24}) flash.push_back(uint8_t(kFlashColour >> shift));
        files.AddFile("TEXTURE/3DFX_nuke_image.dds", WriteDdsFile(QnDdsFormat::A8R8G8B8, 64, 64, 1, flash));

        // Looking along +y from 500 before the origin.
        viewport = graphics->CreateViewport(u"effects", 1, {}, 1);
        viewport->SetPerspectiveRH(0.785398f, 1.0f, 5000.0f);
        viewport->SetViewRH({0, -500, 0}, {0, 0, 0}, {0, 0, 1});
        viewport->UpdateViewFrustum();
        graphics->SetCurrentViewport(viewport);
    }

    std::vector<uint32_t> DrawFrame(auto draw) {
        graphics->BeginScene();
        graphics->ClearScreen(kClearColour, 3, 0);
        draw();
        graphics->EndScene();
        return ReadFrame();
    }
    uint32_t PixelAt(const std::vector<uint32_t>& screen, const tagQN_3DVECTOR& world) const {
        const tagQN_VIEWPORT::ScreenPoint p = viewport->Convert3DtoScreen(world);
        EXPECT_TRUE(p.onScreen);
        return screen[size_t(p.y) * kWidth + size_t(p.x)];
    }

    QnManualClock clock{1'000'000'000};
    QnScopedClock scopedClock{clock};
    tagQN_VIEWPORT* viewport = nullptr;
};

TEST_F(EffectsGlTest, TheFlashFillsTheExplosionsBoxAndTheRingShowsItsBand) {
    NukeExplosionEffect explosions;
    tagQN_3DQST blast;
    blast.translation = {-120, 0, 0};
    ASSERT_NE(explosions.Trigger(blast, 100, 100, 1), nullptr);  // centred, 100 across

    // A ring facing the camera (its plane turned up into x-z), tilted a little by its random turn.
    EffectTrailSet rings;
    tagQN_3DQST hit;
    hit.translation = {120, 0, 0};
    hit.rotation = tagQN_QUATERNION::FromEuler({1.570796f, 0, 0});
    ASSERT_NE(rings.Spawn(hit, 60), nullptr);  // the band from 30 to 40 at birth

    const std::vector<uint32_t> screen = DrawFrame([&] {
        explosions.Render();
        rings.Render();
    });

    // (Its smoke and dust start at its very centre.)
    testsupport::ExpectPixelNear(PixelAt(screen, {-120 + 25, 0, 25}), kFlashColour, "inside its box");
    testsupport::ExpectPixelNear(PixelAt(screen, {-120 - 40, 0, -40}), kFlashColour, "near its corner");
    testsupport::ExpectPixelNear(PixelAt(screen, {-120, 0, 80}), kClearColour, "above its box");

    testsupport::ExpectPixelNear(PixelAt(screen, {120, 0, 0}), kClearColour, "inside the ring");
    // Outward from the ring's centre the band's colour rises towards its outer edge's (96, 96, 64).
    const tagQN_VIEWPORT::ScreenPoint centre = viewport->Convert3DtoScreen(hit.translation);
    uint32_t brightest = 0;
    for (uint32_t x = uint32_t(centre.x); x < kWidth; ++x) {
        const uint32_t pixel = screen[size_t(centre.y) * kWidth + x];
        if (((pixel >> 16) & 0xFF) > ((brightest >> 16) & 0xFF)) brightest = pixel;
    }
    const int red = int((brightest >> 16) & 0xFF), green = int((brightest >> 8) & 0xFF),
              blue = int(brightest & 0xFF);
    EXPECT_GE(red, 70) << std::hex << brightest;
    EXPECT_LE(red, 99) << std::hex << brightest;
    EXPECT_NEAR(green, red, 3) << std::hex << brightest;
    EXPECT_NEAR(blue, red * 2 / 3, 4) << std::hex << brightest;
}

TEST_F(EffectsGlTest, AGuardDustBurstInksAroundItsPointOnly) {
    files.AddFile("STATE/dust.rss", std::string_view("LIGHTING = FALSE; CULLMODE = NONE; ZENABLE = FALSE;"));
    const std::vector<uint8_t> white(8 * 8 * 4, 0xFF);
    files.AddFile("TEXTURE/dust.dds", WriteDdsFile(QnDdsFormat::A8R8G8B8, 8, 8, 1, white));
    QnEmitterDefinition burst;
    burst.count = 50;
    burst.life = 10.0f;
    burst.size = 8.0f;
    burst.extent = {10, 10, 10};
    burst.texture = "dust.dds";
    burst.stateBlock = "dust.rss";
    QnResourceDefinitions script;
    script.particleSets.push_back({.name = "3DFX_PARTICLE_GUARD_DUST_LEVEL1",
                                   .flags = 0,
                                   .count = 1000,
                                   .stateBlock = "",
                                   .groups = {{burst}}});
    files.AddFile("resource/DATA/DAT_0011/3DFX_PARTICLE_GUARD_DUST_LEVEL1.rdr",
                  std::string_view(WriteResourceDefiner(script)));
    // The guard dust's ring (the effect itself would want its sound too, and this test has no audio).
    ParticleRing ring;
    ASSERT_TRUE(ring.Load(u"./resource/DATA/DAT_0011/3DFX_PARTICLE_GUARD_DUST_LEVEL1.rdr",
                          u"3DFX_PARTICLE_GUARD_DUST_LEVEL1", 4, false));
    tagQN_3DQST at;
    at.translation = {60, 0, 0};
    ring.Restart(at);
    const std::vector<uint32_t> screen = DrawFrame([&] { ring.Render(); });

    const tagQN_VIEWPORT::ScreenPoint centre = viewport->Convert3DtoScreen(at.translation);
    uint32_t near = 0, far = 0;
    for (uint32_t y = 0; y < kHeight; ++y) {
        for (uint32_t x = 0; x < kWidth; ++x) {
            if (screen[size_t(y) * kWidth + x] == kClearColour) continue;
            const float dx = float(x) - centre.x, dy = float(y) - centre.y;
            (dx * dx + dy * dy < 30.0f * 30.0f ? near : far) += 1;
        }
    }
    EXPECT_GT(near, 50u) << "the burst's particles around its point";
    EXPECT_EQ(far, 0u);
}

}  // namespace
