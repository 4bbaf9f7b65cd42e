/*
 * Checks the thruster flames: which instances are accepted, the geometry of a frame, and what
 * happens when there is no flame, no camera or no buffer lock. The fixture sets up the hierarchy,
 * animation files, state blocks and camera before a test constructs its effect, because the effect
 * has its three animations as soon as it exists. The tests add flames, run UpdateAndRender, and
 * read the vertices from the recorded device calls and the smoke from the particle set's records.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "client/render/effects/ThrusterEffect.h"
#include "client/render/effects/tests/EffectsFixture.h"
#include "qn/formats/AnimationFile.h"
#include "qn/graphics/QnParticles.h"
#include "qn/graphics/QnViewport.h"
#include "qn/hierarchy/QnHierarchy.h"

namespace {

constexpr float kPi = 3.14159265f;

float Distance(const tagQN_3DVECTOR& a, const tagQN_3DVECTOR& b) { return (a - b).Length(); }

// The effects' engine with a hierarchy that loads the three thruster animations, the thruster's state
// blocks and a current camera looking along +y.
class ThrusterTest : public effecttest::EffectTest {
  protected:
    ThrusterTest() {
        // Has to be in place before an effect is constructed. The member is already built here,
        // since members are initialised before the constructor's body runs.
        QN::g_pGlobal->pHierarchy = &hierarchy;
        // An animation without tracks is enough: the tests need it to load, not to move anything.
        const std::vector<uint8_t> aet = WriteAnimationFile({.length = 10, .tracks = {}});
        for (const char* name : {"THRUSTER_NORMAL.AET", "THRUSTER_PUMPING.AET", "THRUSTER_PUMPING_LOW.AET"})
            files.AddFile(std::string("OBJECT/thruster/") + name, aet);
        for (const char* name : {"3DFX_thruster.rss", "particle.rss"})
            files.AddFile(std::string("STATE/") + name, std::string_view("LIGHTING = FALSE;"));
        camera = graphics->CreateViewport(u"camera", 1, {}, 1);
        camera->SetViewRH({0, -100, 0}, {0, 0, 0}, {0, 0, 1});
        QnSetViewport(camera);
    }
    ~ThrusterTest() override { QnSetViewport(nullptr); }

    static tagQN_3DQST At(const tagQN_3DVECTOR& translation, const tagQN_3DVECTOR& scale = {1, 1, 1}) {
        tagQN_3DQST transform;
        transform.translation = translation;
        transform.scale = scale;
        return transform;
    }
    // The frame's one flame draw.
    std::vector<TexturedEffectVertex> Frame(ThrusterEffect& thrusters) {
        // Without this the draws of earlier frames would be counted too, and the check for a
        // single draw would fail.
        recorder->calls.clear();
        thrusters.UpdateAndRender();
        const std::vector<QnDeviceCall> draws = Draws();
        // EXPECT and not ASSERT, which needs a function returning void. With no draw the result is
        // empty, and the callers' size checks report it.
        EXPECT_EQ(draws.size(), 1u);
        return draws.empty() ? std::vector<TexturedEffectVertex>{} : Vertices<TexturedEffectVertex>(draws[0]);
    }
    // Totals the renders of all frames so far, so tests compare it with an earlier value.
    size_t ParticleRenders(const ThrusterEffect& thrusters) const {
        size_t renders = 0;
        for (const QnParticleRecord& record : thrusters.ParticleSet()->Records())
            renders += record.kind == QnParticleRecord::Kind::Render;
        return renders;
    }

    // Built from the base class's graphics, which exists before this member and outlives it.
    CQnfHierarchy hierarchy{*graphics};
    tagQN_VIEWPORT* camera = nullptr;
};

TEST_F(ThrusterTest, AddRefusesTheHundredAndFirstUnknownKindsAndNoSpin) {
    ThrusterEffect thrusters;
    ASSERT_EQ(thrusters.AnimationCount(), 3u);
    EXPECT_EQ(thrusters.AddAnimation(nullptr), -1);
    EXPECT_EQ(thrusters.AddAnimation(u"missing.AET"), -1);

    // With three animations the kinds run from 0 to 2.
    EXPECT_EQ(thrusters.AddInstance(At({}), 3, 1, 0.125f, nullptr), nullptr) << "kind 3 of three animations";
    EXPECT_EQ(thrusters.AddInstance(At({}), 0, 0, 0.125f, nullptr), nullptr) << "no spin";
    EXPECT_EQ(thrusters.AddInstance(At({}), 0, -1, 0.125f, nullptr), nullptr) << "a negative spin";
    ThrusterInstance* none = thrusters.AddInstance(At({}), ThrusterInstance::kNoKind, 1, 0.125f, nullptr);
    ASSERT_NE(none, nullptr) << "no kind at all is accepted";
    ASSERT_NE(none->emitter, nullptr);
    EXPECT_EQ(none->emitter->particleLife, 0.125f) << "the emitter value";
    EXPECT_TRUE(none->emitter->flags & kQnEmitterWorldSpace);

    // The flame without a kind already takes one place, so 99 more make 100.
    for (int i = 1; i < 100; ++i) ASSERT_NE(thrusters.AddInstance(At({}), 2, 1, 0.125f, nullptr), nullptr);
    EXPECT_EQ(thrusters.AddInstance(At({}), 0, 1, 0.125f, nullptr), nullptr) << "the 101st";
    // Never added to the effect, so removing it must fail and leave the count alone.
    ThrusterInstance stranger(nullptr);
    EXPECT_FALSE(thrusters.RemoveInstance(&stranger));
    EXPECT_EQ(thrusters.Instances().Count(), 100u);
    EXPECT_TRUE(thrusters.RemoveInstance(none));
    // The removed instance is compared by address only; it must not be read any more.
    EXPECT_NE(&thrusters.Instances()[0], none);
    EXPECT_NE(thrusters.AddInstance(At({}), 0, 1, 0.125f, nullptr), nullptr) << "room again after a remove";
}

TEST_F(ThrusterTest, TheFlameSpinsSixtyFourDegreesAFrameAndReachesEighteenToTwentyTwo) {
    ThrusterEffect thrusters;
    ThrusterInstance* first = thrusters.AddInstance(At({}), 0, 1, 0.125f, nullptr);
    // A second flame, to show that both share one random length within a frame.
    ThrusterInstance* second = thrusters.AddInstance(At({100, 0, 0}), 0, 1, 0.125f, nullptr);
    ASSERT_TRUE(first && second);
    AdvanceSeconds(1.0);
    const std::vector<TexturedEffectVertex> v = Frame(thrusters);
    ASSERT_EQ(v.size(), 40u);
    EXPECT_NEAR(first->elapsed, 1.0f, 1e-4f);

    // 3,840 degrees is 240 degrees: the quad along x turned by it (vertex 4 lies at (-0.5, 0) x 18).
    const float turn = 240.0f * kPi / 180.0f;
    // One second at 64 degrees a frame and 60 frames is 3,840 degrees, ten full turns and 240. The
    // cosine of 240 is -0.5, so x is -9 x -0.5 = 4.5, and y comes to about 7.79.
    EXPECT_NEAR(v[4].position.x, -9.0f * std::cos(turn), 1e-2f);
    EXPECT_NEAR(v[4].position.y, -9.0f * std::sin(turn), 1e-2f);
    EXPECT_EQ(v[4].position.z, 0.0f);

    const float jitter = v[2].position.z - 18.0f;
    EXPECT_GE(jitter, 0.0f);
    EXPECT_LE(jitter, 4.0f);
    // The extra length is a whole number from 0 to 4, which gives a reach of 18 to 22.
    EXPECT_EQ(jitter, std::floor(jitter));
    for (uint32_t flame = 0; flame < 2; ++flame) {
        // The last two vertices of each of the four flame quads lie at the far end. Vertices 16 to
        // 19 belong to the glow and are left out.
        for (uint32_t j : {2u, 3u, 6u, 7u, 10u, 11u, 14u, 15u})
            EXPECT_EQ(v[flame * 20 + j].position.z, 18.0f + jitter) << "every far end of the frame alike";
    }
    EXPECT_EQ(v[2].u, 0.5f);
    EXPECT_EQ(v[2].colour, 0xFFFFFFFFu);

    const QnDeviceCall draw = Draws()[0];
    EXPECT_EQ(draw.args[3], 40u) << "20 vertices a flame";
    // Five quads of two triangles make the 10 a flame, so two flames give 20.
    EXPECT_EQ(draw.args[5], 20u) << "10 triangles a flame";
}

TEST_F(ThrusterTest, TheGlowFacesTheCameraAtHalfTheNozzleDepth) {
    ThrusterEffect thrusters;
    // The x and z scales differ, so that swapping them would show: 14 x 2 = 28 and 14 x 3 = 42.
    tagQN_3DQST nozzle = At({10, 20, 30}, {2, 2, 3});
    nozzle.rotation = tagQN_QUATERNION().Vector({0, 0, 1}, {1, 0, 0});  // the flame points along +x
    ASSERT_NE(thrusters.AddInstance(nozzle, 1, 1, 0.125f, nullptr), nullptr);
    camera->SetViewRH({-100, 20, 30}, {10, 20, 30}, {0, 0, 1});  // looking along +x
    const std::vector<TexturedEffectVertex> v = Frame(thrusters);
    ASSERT_EQ(v.size(), 20u);
    const tagQN_3DVECTOR a = v[16].position, b = v[17].position, c = v[18].position, d = v[19].position;
    EXPECT_NEAR(Distance(a, b), 28.0f, 1e-3f) << "14 x the nozzle's x scale";
    EXPECT_NEAR(Distance(a, c), 42.0f, 1e-3f) << "14 x its z scale";
    const tagQN_3DVECTOR normal = (b - a).Cross(c - a).Normalized();
    // Only the axis matters, so the sign that comes from the order of the corners is dropped.
    EXPECT_NEAR(std::fabs(normal.x), 1.0f, 1e-4f) << "square to the camera's viewing axis";
    const tagQN_3DVECTOR centre = (a + b + c + d) * 0.25f;
    // Half of the z scale 3 is 1.5, and the flame points along +x, so the centre moves from x = 10
    // to 11.5.
    EXPECT_NEAR(Distance(centre, {11.5f, 20, 30}), 0.0f, 1e-3f) << "half the z scale along the flame";
    EXPECT_EQ(v[16].u, 0.5f);
    EXPECT_EQ(v[19].u, 1.0f);
}

TEST_F(ThrusterTest, NothingRendersWithoutAFlameOrACameraAndAFailedLockStillDraws) {
    ThrusterEffect thrusters;
    // A particle life of 10 keeps the smoke alive over the frames of this test.
    ThrusterInstance* flame = thrusters.AddInstance(At({}), 0, 1, 10.0f, nullptr);
    ASSERT_NE(flame, nullptr);
    thrusters.UpdateAndRender();
    EXPECT_GT(thrusters.ParticleSet()->LiveParticles(), 0u);
    EXPECT_EQ(ParticleRenders(thrusters), 1u);

    QnSetViewport(nullptr);
    recorder->calls.clear();
    // Called directly because Frame expects exactly one draw and here there must be none.
    thrusters.UpdateAndRender();
    EXPECT_TRUE(Draws().empty()) << "no camera";
    QnSetViewport(camera);

    recorder->failLocks = 1;
    // Counts records of every kind, so one more after the frame means a render without an update.
    const size_t updates = thrusters.ParticleSet()->Records().size();
    EXPECT_EQ(Frame(thrusters).size(), 20u) << "the draw is issued all the same";
    EXPECT_EQ(thrusters.ParticleSet()->Records().size(), updates + 1) << "only the render: no emission";

    // The particles of a removed flame's emitter are gone with it; an empty effect renders no set.
    ThrusterInstance* other = thrusters.AddInstance(At({}), 0, 1, 10.0f, nullptr);
    thrusters.UpdateAndRender();
    thrusters.RemoveInstance(flame);
    thrusters.RemoveInstance(other);
    // Taken after both flames are removed, so the next frame must leave the total unchanged and
    // make no device call at all.
    const size_t renders = ParticleRenders(thrusters);
    recorder->calls.clear();
    thrusters.UpdateAndRender();
    EXPECT_TRUE(recorder->calls.empty());
    EXPECT_EQ(ParticleRenders(thrusters), renders);
}

}  // namespace
