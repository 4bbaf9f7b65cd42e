/*
 * Checks the effects one by one and then together under EffectManager, by measuring what reaches
 * the recording device. A typical test spawns instances, moves the manual clock, renders a frame
 * and compares vertices, texture cells, draw arguments, sound calls and surviving instances.
 * Muzzle flashes and explosions take 16 vertices apiece, a flat quad (0 to 3) and three upright
 * ones (4 to 15), so a second instance starts at vertex 16; a ring takes 34. Particle emitters are
 * followed through the records of their set instead of device draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "client/render/EffectManager.h"
#include "client/render/effects/EffectTrailSet.h"
#include "client/render/effects/FirePillarEffect.h"
#include "client/render/effects/MuzzleFlashEffect.h"
#include "client/render/effects/NukeExplosionEffect.h"
#include "client/render/effects/SandDustEffect.h"
#include "client/render/effects/tests/EffectsFixture.h"
#include "qn/graphics/QnConstants.h"

namespace {

using effecttest::EffectTest;

float Length(const tagQN_3DVECTOR& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

tagQN_3DQST At(tagQN_3DVECTOR translation) {
    tagQN_3DQST transform;
    transform.translation = translation;
    return transform;
}

// Starts inverted, so the first vertex sets both ends of each range.
struct Extent {
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
};
// Both ends are included: 4 to 15 covers the three upright quads of the first instance.
Extent ExtentOf(const std::vector<TexturedEffectVertex>& vertices, uint32_t first, uint32_t last) {
    Extent e;
    for (uint32_t i = first; i <= last; ++i) {
        e.minX = std::min(e.minX, vertices[i].position.x);
        e.maxX = std::max(e.maxX, vertices[i].position.x);
        e.minZ = std::min(e.minZ, vertices[i].position.z);
        e.maxZ = std::max(e.maxZ, vertices[i].position.z);
    }
    return e;
}

// The top-left corner of a frame's cell in the 8 x 8 sheets.
std::pair<float, float> CellOf(uint32_t frame) { return {float(frame % 8) / 8.0f, float(frame / 8) / 8.0f}; }

TEST_F(EffectTest, TheListHoldsAHundredAndRemovesExpiredInstancesInOrder) {
    MuzzleFlashEffect flashes;
    ASSERT_NE(flashes.Spawn(At({}), 1, 0, 0.1f), nullptr);  // expires first
    for (int i = 1; i < 100; ++i) ASSERT_NE(flashes.Spawn(At({float(i), 0, 0}), 1, 0, 10.0f), nullptr);
    EXPECT_EQ(flashes.Spawn(At({}), 1, 0, 10.0f), nullptr) << "the 101st";
    AdvanceSeconds(0.2);
    EXPECT_EQ(flashes.Spawn(At({}), 1, 0, 10.0f), nullptr)
        << "still 100 until a Render drops the expired one";
    // 99 survivors at 16 vertices each; this Render is what frees the slot for the Spawn below.
    EXPECT_EQ(Frame<TexturedEffectVertex>(flashes).size(), 99u * 16);
    EXPECT_NE(flashes.Spawn(At({}), 1, 0, 10.0f), nullptr);

    // Neighbours expiring in one frame both go; the survivors keep their order and their slots follow it.
    MuzzleFlashEffect pair;
    // The two short-lived ones lie next to each other, so a loop that stepped on after a removal
    // would leave the one at x = 3.
    for (const auto& [x, duration] : {std::pair{1.0f, 5.0f}, {2.0f, 0.1f}, {3.0f, 0.1f}, {4.0f, 5.0f}})
        pair.Spawn(At({x, 0, 0}), 1, 0, duration);
    AdvanceSeconds(0.2);
    const std::vector<TexturedEffectVertex> drawn = Frame<TexturedEffectVertex>(pair);
    ASSERT_EQ(pair.Instances().Count(), 2u);
    EXPECT_EQ(pair.Instances()[0].spawn.translation.x, 1.0f);
    EXPECT_EQ(pair.Instances()[1].spawn.translation.x, 4.0f);
    ASSERT_EQ(drawn.size(), 32u);
    // A size 1 plate of this kind is 1.5 wide, so its edge lies 0.75 from the centre; vertex 16
    // belongs to the second survivor, now in slot 1.
    EXPECT_NEAR(drawn[0].position.x, 1.0f - 0.75f, 1e-5f);
    EXPECT_NEAR(drawn[16].position.x, 4.0f - 0.75f, 1e-5f);
}

TEST_F(EffectTest, EmptyEffectsDrawNothingAndSetNoState) {
    EffectManager effects;
    // Counted after the manager is built, so that its construction does not enter the comparison.
    const size_t events = graphics->Events().size();
    recorder->calls.clear();
    effects.CriticalHits().Render();
    effects.SandDust().Render();
    effects.Explosions().Render();
    effects.MuzzleFlashes().Render();
    EXPECT_TRUE(recorder->calls.empty());
    EXPECT_EQ(graphics->Events().size(), events);
}

TEST_F(EffectTest, AFailedLockDrawsNothingAndAgesNothingOut) {
    MuzzleFlashEffect flashes;
    flashes.Spawn(At({}), 1, 0, 0.1f);
    AdvanceSeconds(0.5);
    // One lock fails: the instance, at 0.5 s well past its 0.1 s, outlives that frame and goes in
    // the next, whose lock works.
    recorder->failLocks = 1;
    EXPECT_TRUE(Frame<TexturedEffectVertex>(flashes).empty());
    EXPECT_EQ(flashes.Instances().Count(), 1u);
    Frame<TexturedEffectVertex>(flashes);
    EXPECT_EQ(flashes.Instances().Count(), 0u);
}

TEST_F(EffectTest, TheRingGrowsAndFadesForHalfASecond) {
    EffectTrailSet rings;
    tagQN_3DQST machine = At({100, 200, 300});
    ASSERT_NE(rings.Spawn(machine, 20), nullptr);  // start radius 10
    EXPECT_EQ(SoundCalls("PlayVoice").size(), 1u);
    ASSERT_EQ(SoundCalls("SetVoice3D").size(), 1u);
    // The sound's x is the ring's negated: 100 becomes -100.
    EXPECT_NE(SoundCalls("SetVoice3D")[0].find("(-100, 200, 300) distances 150..10000"), std::string::npos)
        << SoundCalls("SetVoice3D")[0];
    EXPECT_EQ(rings.Sounds().VoiceCounter(), 1u);

    // The advances add up to ages of 0, 0.25 and 0.5 s. The radius grows by 100 a second (10, 35,
    // 60) while the colour falls evenly to black: 0x60 is 0x30 at half the time. At 0.5 s the ring
    // is still drawn; 0.01 s later it is gone.
    const struct {
        double advance;
        uint32_t outer;
        float innerRadius;
    } ages[] = {{0.0, 0xFF606040, 10}, {0.25, 0xFF303020, 35}, {0.25, 0xFF000000, 60}};
    for (const auto& age : ages) {
        AdvanceSeconds(age.advance);
        const std::vector<ColouredEffectVertex> ring = Frame<ColouredEffectVertex>(rings);
        // 17 pairs of an outer (even) and an inner (odd) vertex bound 16 segments; the last pair
        // repeats the first, which is why vertex 32 meets vertex 0.
        ASSERT_EQ(ring.size(), 34u);
        for (uint32_t i = 0; i < 34; ++i) {
            const bool outer = i % 2 == 0;
            EXPECT_EQ(ring[i].colour, outer ? age.outer : 0xFF000000) << i;
            EXPECT_NEAR(Length(ring[i].position - machine.translation), age.innerRadius + (outer ? 10 : 0),
                        1e-3f)
                << i;
        }
        EXPECT_NEAR(ring[0].position.x, ring[32].position.x, 1e-3f) << "the ring closes";
    }
    AdvanceSeconds(0.01);
    EXPECT_TRUE(Frame<ColouredEffectVertex>(rings).empty());
    EXPECT_EQ(rings.Instances().Count(), 0u);

    rings.Spawn(machine, 20);
    rings.Spawn(machine, 20);
    recorder->calls.clear();
    rings.Render();
    const std::vector<QnDeviceCall> draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    // Both rings share one call: 2 x 34 = 68 vertices, and 2 x 16 segments x 2 triangles = 64
    // triangles, or 192 indices.
    EXPECT_EQ(draws[0].args, (std::vector<uint32_t>{D3DPT_TRIANGLELIST, 0, 0, 68, 0, 64}));
    EXPECT_NE(rings.Instances()[0].spawn.rotation, rings.Instances()[1].spawn.rotation)
        << "each ring its own tilt and spin";
    ASSERT_EQ(draws[0].indices.size(), 192u * sizeof(uint16_t));
    const auto* indices = reinterpret_cast<const uint16_t*>(draws[0].indices.data());
    EXPECT_EQ((std::vector<uint16_t>(indices, indices + 6)), (std::vector<uint16_t>{0, 1, 3, 0, 3, 2}));
    // A ring takes 96 indices, and the second ring's are the first's plus 34.
    EXPECT_EQ((std::vector<uint16_t>(indices + 96, indices + 102)),
              (std::vector<uint16_t>{34, 35, 37, 34, 37, 36}))
        << "the second ring's copy";

    // Two rings are live already and the clock stands still, so 98 more fill the list.
    for (int i = 2; i < 100; ++i) rings.Spawn(machine, 20);
    const uint32_t voices = rings.Sounds().VoiceCounter();
    EXPECT_EQ(rings.Spawn(machine, 20), nullptr);
    EXPECT_EQ(rings.Sounds().VoiceCounter(), voices) << "no sound for a refused ring";
}

TEST_F(EffectTest, TheRingDrawsWithItsStateAndNoTextureOrMaterial) {
    EffectTrailSet rings;
    rings.Spawn(At({}), 20);
    // Set to ones first, so the zero expected below must come from the Render.
    g_CBSems.values[QnSemMaterialDiffuse] = {1, 1, 1, 1};
    recorder->calls.clear();
    rings.Render();
    ASSERT_EQ(graphics->CurrentStateBlock(0)->source, u"3DFX_criticalhit.rss");
    EXPECT_EQ(graphics->CurrentMaterial(), nullptr);
    EXPECT_EQ(g_CBSems.values[QnSemMaterialDiffuse].w, 0.0f);
    EXPECT_EQ(graphics->GetDevice()->State().textures[0], nullptr);
    EXPECT_EQ(graphics->GetDevice()->State().fvf, ColouredEffectVertex::kFvf);
    // Three position floats and a 32-bit colour make 16 bytes.
    EXPECT_EQ(graphics->GetDevice()->State().stream.stride, 16u);
}

TEST_F(EffectTest, ExplosionSizesSoundsAndFrames) {
    // The expectations fit r * 240 held at 160 or more: 0.6666 gives 159.98 and so 160, while 0.9
    // gives 216.
    for (const double r : {0.0, 0.5, 0.6666}) EXPECT_EQ(NukeExplosionSize(r, 160, 240), 160.0f) << r;
    EXPECT_NEAR(NukeExplosionSize(0.9, 160, 240), 216.0f, 1e-3f);
    // 0.2 and 0.7 both belong to sound 1, so an even spread of r2 gives the three sounds 20, 50
    // and 30 percent.
    const struct {
        double r2;
        uint32_t sound;
    } sounds[] = {{0.0, 0}, {0.1999, 0}, {0.2, 1}, {0.5, 1}, {0.7, 1}, {0.7001, 2}, {0.99, 2}};
    for (const auto& s : sounds) EXPECT_EQ(NukeExplosionSound(s.r2), s.sound) << s.r2;
    // 24 cells over two seconds: at age 1 the step is 23 / 2 = 11.5, cut to 11, hence 24 + 11 =
    // 35. Kind 1 shows the flat quad's cells on the upright ones too.
    const struct {
        float age;
        int32_t kind;
        uint32_t flat, upright;
    } frames[] = {
        {0.0f, 0, 24, 0}, {2.0f, 0, 47, 23}, {1.0f, 0, 35, 11}, {0.0f, 1, 24, 24}, {2.0f, 1, 47, 47}};
    for (const auto& f : frames) {
        const NukeExplosionFrames got = NukeExplosionFramesAt(f.age, f.kind);
        EXPECT_EQ(got.flat, f.flat) << f.age << " kind " << f.kind;
        EXPECT_EQ(got.upright, f.upright) << f.age << " kind " << f.kind;
    }
}

TEST_F(EffectTest, ExplosionsRefuseBadKindsAndSizes) {
    NukeExplosionEffect explosions;
    const struct {
        bool owner;
        float size;
        int32_t kind;
        int expected;
    } cases[] = {{true, 100, 0, 1}, {true, 100, 1, 1}, {true, 100, 2, 0}, {true, 100, -1, 0},
                 {true, 0, 0, 0},   {true, -5, 0, 0},  {false, 100, 0, 0}};
    for (const auto& c : cases) {
        // Made anew for each case, so its emitters go at the end of the pass and the group count
        // after the loop can be 0.
        NukeExplosionInstance instance;
        EXPECT_EQ(instance.Init(c.owner ? &explosions : nullptr, c.size, c.kind), c.expected)
            << c.size << " kind " << c.kind;
        if (c.expected) {
            ASSERT_NE(instance.smoke, nullptr);
            ASSERT_NE(instance.dust, nullptr);
            EXPECT_FLOAT_EQ(instance.smoke->particleSize, 0.05f * c.size);
            EXPECT_FLOAT_EQ(instance.dust->particleSize, 0.002f * c.size);
            EXPECT_EQ(instance.dust->speed, c.kind == 0 ? 3.0f : 10.0f);
            EXPECT_EQ(instance.dust->acceleration.z, -0.07f);
        } else {
            EXPECT_EQ(instance.owner, nullptr);
            EXPECT_EQ(instance.size, 1.0f);
        }
    }
    EXPECT_EQ(explosions.ParticleSet()->GroupCount(), 0u) << "every emitter went with its instance";

    // A set that gives no dust emitter fails the explosion and keeps no smoke: fill it until a smoke's
    // particles are left but not a dust's as well.
    constexpr uint32_t smoke = NukeExplosionEffect::kSmokeParticles;
    // The division plus one gives the first count that leaves fewer than smoke + dust particles.
    // With a set of 1000, a smoke of 30 and a dust of 20 it would be 950 / 30 + 1 = 32, leaving
    // 40: enough for a smoke, too few for both.
    constexpr uint32_t fillers =
        (NukeExplosionEffect::kParticleCount - smoke - NukeExplosionEffect::kDustParticles) / smoke + 1;
    for (uint32_t i = 0; i < fillers; ++i)
        ASSERT_NE(explosions.ParticleSet()->CreateEmitter(smoke, 0), nullptr);
    EXPECT_EQ(explosions.Trigger(At({}), 100, 100, 0), nullptr);
    // An unchanged count shows that the refused explosion left no smoke group behind.
    EXPECT_EQ(explosions.ParticleSet()->GroupCount(), fillers);
    EXPECT_TRUE(SoundCalls("PlayVoice").empty()) << "no sound for a refused explosion";
}

TEST_F(EffectTest, AHundredExplosionsLiveAtOnceEachWithItsSmokeAndDust) {
    NukeExplosionEffect explosions;
    for (int i = 0; i < 100; ++i) {
        const NukeExplosionInstance* explosion = explosions.Trigger(At({float(i), 0, 0}), 100, 100, i % 2);
        ASSERT_NE(explosion, nullptr) << "explosion " << i;
        EXPECT_NE(explosion->smoke, nullptr) << i;
        EXPECT_NE(explosion->dust, nullptr) << i;
    }
    EXPECT_EQ(explosions.Trigger(At({}), 100, 100, 0), nullptr) << "the 101st";
    EXPECT_EQ(explosions.Instances().Count(), 100u);
    // Two groups an explosion, so the set's particles must suffice for a full list.
    EXPECT_EQ(explosions.ParticleSet()->GroupCount(), 200u);
    EXPECT_EQ(Frame<TexturedEffectVertex>(explosions).size(), 100u * 16) << "every flash drawn";
}

TEST_F(EffectTest, ExplosionsStandOrCentreAndLastTwoSeconds) {
    NukeExplosionEffect explosions;
    // Equal lower and upper bounds fix the size at 200, so the extents below can be exact.
    ASSERT_NE(explosions.Trigger(At({1000, 0, 50}), 200, 200, 0), nullptr);
    ASSERT_NE(explosions.Trigger(At({-1000, 0, 50}), 200, 200, 1), nullptr);
    EXPECT_EQ(SoundCalls("PlayVoice").size(), 2u);
    EXPECT_EQ(explosions.Sounds().VoiceCounter(), 2u);

    const std::vector<TexturedEffectVertex> drawn = Frame<TexturedEffectVertex>(explosions);
    ASSERT_EQ(drawn.size(), 32u);
    // Kind 0: a square of side 200 on its base and upright planes from it up to 200.
    const Extent standingBase = ExtentOf(drawn, 0, 3), standing = ExtentOf(drawn, 4, 15);
    EXPECT_NEAR(standingBase.minX, 900, 1e-2f);
    EXPECT_NEAR(standingBase.maxX, 1100, 1e-2f);
    EXPECT_NEAR(standingBase.maxZ, 50, 1e-2f);
    EXPECT_NEAR(standing.minZ, 50, 1e-2f);
    EXPECT_NEAR(standing.maxZ, 250, 1e-2f);
    // Kind 1: the same square, the planes centred on it.
    const Extent centred = ExtentOf(drawn, 20, 31);
    EXPECT_NEAR(centred.minZ, -50, 1e-2f);
    EXPECT_NEAR(centred.maxZ, 150, 1e-2f);
    EXPECT_NEAR(ExtentOf(drawn, 16, 19).maxX, -900, 1e-2f);

    // Frame 24 on the flat quad, frame 0 on the upright ones of kind 0, at age 0.
    const auto [flatU, flatV] = CellOf(24);
    // Vertex 3 of a quad carries the cell's top-left corner and vertex 0 its right edge, 1/8
    // further. Frame 24 is column 0, row 3, so the corner is (0, 0.375).
    EXPECT_FLOAT_EQ(drawn[3].u, flatU);
    EXPECT_FLOAT_EQ(drawn[3].v, flatV);
    EXPECT_FLOAT_EQ(drawn[0].u, flatU + 0.125f);
    EXPECT_FLOAT_EQ(drawn[7].u, 0.0f);
    EXPECT_FLOAT_EQ(drawn[7].v, 0.0f);

    const size_t renders = explosions.ParticleSet()->Records().size();
    AdvanceSeconds(2.0);
    const std::vector<TexturedEffectVertex> last = Frame<TexturedEffectVertex>(explosions);
    ASSERT_EQ(last.size(), 32u) << "drawn at 2.0";
    // Frame 47 is column 7, row 5, so its corner is (0.875, 0.625).
    const auto [lastU, lastV] = CellOf(47);
    EXPECT_FLOAT_EQ(last[3].u, lastU);
    EXPECT_FLOAT_EQ(last[3].v, lastV);
    EXPECT_FLOAT_EQ(last[7].u, CellOf(23).first);
    EXPECT_GT(explosions.ParticleSet()->Records().size(), renders);

    AdvanceSeconds(0.01);
    // Records from this index on belong to the frame that removes the last explosions.
    const size_t before = explosions.ParticleSet()->Records().size();
    EXPECT_TRUE(Frame<TexturedEffectVertex>(explosions).empty()) << "removed at 2.01";
    EXPECT_EQ(explosions.Instances().Count(), 0u);
    for (size_t i = before; i < explosions.ParticleSet()->Records().size(); ++i)
        EXPECT_NE(explosions.ParticleSet()->Records()[i].kind, QnParticleRecord::Kind::Render)
            << "the set is not drawn once the last explosion has gone";
}

TEST_F(EffectTest, MuzzleFlashFramesAndShapes) {
    // Kinds 0 and 3 run through their cells with t: kind 3 at 0.5 adds 3 / 2, cut to 1, to 36 and
    // 32. The rows for kinds 1 and 2 fit one cell picked by r: 4 + 2 = 6 and 2 for kind 1, 12 + 1
    // = 13 and 8 + 1 = 9 for kind 2.
    const struct {
        uint32_t kind;
        float t;
        uint32_t r;
        uint32_t across, along;
    } frames[] = {{0, 0, 0, 24, 16},    {0, 1, 0, 31, 23},  {3, 1, 0, 39, 35},
                  {3, 0.5f, 2, 37, 33}, {1, 0.3f, 2, 6, 2}, {2, 0.9f, 1, 13, 9}};
    for (const auto& f : frames) {
        const MuzzleFlashFrames got = MuzzleFlashFramesAt(f.kind, f.t, f.r);
        EXPECT_EQ(got.across, f.across) << "kind " << f.kind << " t " << f.t;
        EXPECT_EQ(got.along, f.along) << "kind " << f.kind << " t " << f.t;
    }

    MuzzleFlashEffect flashes;
    EXPECT_EQ(flashes.Spawn(At({}), 10, 4, 0.2f), nullptr) << "kind 4";
    EXPECT_EQ(flashes.Spawn(At({}), 10, 0, 0.0f), nullptr) << "no duration";
    EXPECT_EQ(flashes.Spawn(At({}), 10, 0, -1.0f), nullptr);
    // The same size as the next flash but twice the scale: equal vertices show that the
    // transform's scale is not applied.
    tagQN_3DQST doubled = At({});
    doubled.scale = {2, 2, 2};
    flashes.Spawn(doubled, 10, 0, 0.2f);
    flashes.Spawn(At({}), 10, 0, 0.2f);
    flashes.Spawn(At({}), 10, 3, 0.2f);
    // Age and duration are now equal, so t is 1 and the last cells are due.
    AdvanceSeconds(0.2);
    const std::vector<TexturedEffectVertex> drawn = Frame<TexturedEffectVertex>(flashes);
    ASSERT_EQ(drawn.size(), 48u) << "drawn while the age is at most the duration";
    for (uint32_t j = 0; j < 16; ++j)
        EXPECT_EQ(drawn[j].position, drawn[16 + j].position) << "scale 2: " << j;
    // Kinds 0 to 2: a plate of 1.5 s and planes from 0.46875 s behind to 1.875 s ahead.
    EXPECT_NEAR(ExtentOf(drawn, 0, 3).maxX, 7.5f, 1e-4f);
    EXPECT_NEAR(ExtentOf(drawn, 4, 15).minZ, -4.6875f, 1e-4f);
    EXPECT_NEAR(ExtentOf(drawn, 4, 15).maxZ, 18.75f, 1e-4f);
    // Kind 3: a plate of s and planes from the muzzle to 1.125 s ahead.
    EXPECT_NEAR(ExtentOf(drawn, 32, 35).maxX, 5.0f, 1e-4f);
    EXPECT_NEAR(ExtentOf(drawn, 36, 47).minZ, 0.0f, 1e-4f);
    EXPECT_NEAR(ExtentOf(drawn, 36, 47).maxZ, 11.25f, 1e-4f);
    // At t = 1: kind 0 frames 31 and 23, kind 3 frames 39 and 35; the planes run u along the barrel.
    EXPECT_FLOAT_EQ(drawn[19].u, CellOf(31).first);
    // Vertex 19 is corner 3 of the second flash's plate; 21 and 23 are corners 1 and 3 of its
    // first plane. 35 and 37 are the plate's corner 3 and the first plane's corner 1 of the kind 3
    // flash.
    EXPECT_FLOAT_EQ(drawn[19].v, CellOf(31).second);
    EXPECT_FLOAT_EQ(drawn[21].u, CellOf(23).first);
    EXPECT_FLOAT_EQ(drawn[21].v, CellOf(23).second);
    EXPECT_FLOAT_EQ(drawn[23].u, CellOf(23).first + 0.125f);
    EXPECT_FLOAT_EQ(drawn[35].u, CellOf(39).first);
    EXPECT_FLOAT_EQ(drawn[37].v, CellOf(35).second);

    AdvanceSeconds(0.01);
    EXPECT_TRUE(Frame<TexturedEffectVertex>(flashes).empty()) << "removed in the first frame after";
}

TEST_F(EffectTest, SandDustPuffsFollowTheirEmitters) {
    SandDustEffect dust;
    tagQN_3DQST foot = At({10, 20, 30});
    // A scale other than 1, so that the unscaled placement checked below proves something.
    foot.scale = {3, 3, 3};
    SandDustInstance* small = dust.Spawn(foot, 0);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->spawn.translation.z, 30.0f) << "size 0 is not raised";
    EXPECT_EQ(small->emitter->particleSize, 1.0f) << "and keeps the engine's particle size";
    SandDustInstance* large = dust.Spawn(foot, 4);
    // Raised by half its size: 30 + 4 / 2.
    EXPECT_EQ(large->spawn.translation.z, 32.0f);
    EXPECT_EQ(large->emitter->particleSize, 4.0f);
    EXPECT_EQ(large->emitter->stateBlock->source, u"3DFX_sanddust.rss");

    tagQN_PARTICLESET& set = *dust.ParticleSet();
    // Counts the renders of the whole set since the start; the two puffs share one a frame.
    auto renders = [&] {
        return std::count_if(set.Records().begin(), set.Records().end(), [](const QnParticleRecord& r) {
            return r.kind == QnParticleRecord::Kind::Render;
        });
    };
    dust.Render();
    EXPECT_EQ(renders(), 1);
    for (const QnParticleRecord& record : set.Records()) {
        if (record.kind != QnParticleRecord::Kind::Update) continue;
        EXPECT_EQ(record.placement.scale, (tagQN_3DVECTOR{1, 1, 1})) << "emitters move unscaled";
        EXPECT_EQ(record.placement.translation.x, 10.0f);
    }
    // Frames of half a second: a puff's particle lives two seconds, then its emitter ends.
    for (int frame = 0; frame < 6 && dust.Instances().Count(); ++frame) dust.Render();
    // The loop above is capped at six renders, so a puff that never ended would fail here instead
    // of hanging the test.
    EXPECT_EQ(dust.Instances().Count(), 0u);
    const auto drawnBefore = renders();
    dust.Render();
    EXPECT_EQ(renders(), drawnBefore) << "no set drawn once every puff ended";
    EXPECT_EQ(set.GroupCount(), 0u);

    for (int i = 0; i < 100; ++i) ASSERT_NE(dust.Spawn(foot, 1), nullptr);
    EXPECT_EQ(dust.Spawn(foot, 1), nullptr) << "the 101st";
}

TEST_F(EffectTest, SandDustWithoutItsSetRefusesEverySpawn) {
    // The effect finds no graphics while it is built and so has no particle set. They are back
    // before Spawn, which shows that the refusal comes from the absent set.
    QN::g_pGlobal->pGraphics = nullptr;
    SandDustEffect dust;
    QN::g_pGlobal->pGraphics = graphics.get();
    EXPECT_EQ(dust.ParticleSet(), nullptr);
    EXPECT_EQ(dust.Spawn(At({}), 1), nullptr);
    dust.Render();
}

TEST_F(EffectTest, TheManagerStartsShiftsAndRendersInItsOrder) {
    EffectManager effects;
    // Of these five calls the first alone leaves an instance in the three lists checked below.
    effects.TriggerMuzzleFlash(At({}), 4, 1);  // a fire pillar of size 20
    effects.TriggerMuzzleFlash(At({}), 4, 4);
    effects.TriggerMuzzleFlash(At({}), 0, 4);
    effects.TriggerMuzzleFlash(At({}), 7, 1);
    effects.TriggerExplosion(At({}), 0, 4);
    EXPECT_EQ(effects.MuzzleFlashes().Instances().Count(), 0u);
    ASSERT_EQ(effects.FirePillars().Instances().Count(), 1u);
    EXPECT_EQ(effects.FirePillars().Instances()[0].size, 20.0f);
    EXPECT_EQ(effects.Explosions().Instances().Count(), 0u);

    for (int i = 0; i < 3; ++i) effects.TriggerMuzzleFlash(At({}), 1, 1);
    EXPECT_EQ(effects.MuzzleFlashes().Instances()[0].extent.x, 7.0f);
    EXPECT_EQ(effects.MuzzleFlashes().Instances()[0].duration, 0.2f);
    for (int i = 0; i < 2; ++i) effects.TriggerExplosion(At({}), 1, 3);
    EXPECT_GE(effects.Explosions().Instances()[0].size, 800.0f);
    effects.CriticalHits().Spawn(At({}), 10);
    effects.SandDust().Spawn(At({}), 1);

    // Everything was spawned at the origin, so each position equals the shift; the size 1 dust was
    // raised by 0.5 and ends at 7.5.
    effects.UpdateNearPlayer({5, 6, 7});
    EXPECT_EQ(effects.MuzzleFlashes().Instances()[2].spawn.translation, (tagQN_3DVECTOR{5, 6, 7}));
    EXPECT_EQ(effects.Explosions().Instances()[1].spawn.translation, (tagQN_3DVECTOR{5, 6, 7}));
    EXPECT_EQ(effects.CriticalHits().Instances()[0].spawn.translation, (tagQN_3DVECTOR{5, 6, 7}));
    EXPECT_EQ(effects.SandDust().Instances()[0].spawn.translation, (tagQN_3DVECTOR{5, 6, 7.5f}));
    EXPECT_EQ(effects.FirePillars().Instances()[0].spawn.translation, (tagQN_3DVECTOR{5, 6, 7}));

    recorder->calls.clear();
    effects.Render3D();
    std::vector<uint32_t> vertexCounts;
    for (const QnDeviceCall& draw : Draws()) vertexCounts.push_back(draw.args[3]);
    // One draw an effect: 34 for the ring, then 2 x 16, 3 x 16 and 16. The dust adds no indexed
    // draw.
    EXPECT_EQ(vertexCounts, (std::vector<uint32_t>{34, 32, 48, 16})) << "ring, explosions, flashes, pillar";
    // No state block may stay current for whatever is drawn next.
    EXPECT_EQ(graphics->CurrentStateBlock(0), nullptr);
    EXPECT_EQ(graphics->CurrentStateBlock(1), nullptr);
}

}  // namespace
