/*
 * Checks the particle effects that hand out the groups of one set in turn, and the manager that
 * owns them together with the pillars, flashes and thrusters. The fixture first writes scripts and
 * sounds into the test's file system, since some effects load when they are constructed and others
 * only when a field mode is set. The tests then trigger, shift and render, and read the outcome
 * from ring placements and from the recorded particle, sound and graphics events. Those logs
 * accumulate, so several tests clear them or note their length before the step they measure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/render/EffectManager.h"
#include "client/render/effects/ClassedEffects.h"
#include "client/render/effects/FirePillarEffect.h"
#include "client/render/effects/MuzzleFlashEffect.h"
#include "client/render/effects/RingEffects.h"
#include "client/render/effects/ThrusterEffect.h"
#include "client/render/effects/tests/EffectsFixture.h"
#include "qn/formats/ResourceDefiner.h"
#include "qn/graphics/QnParticles.h"
#include "qn/graphics/QnStateBlock.h"
#include "qn/graphics/QnViewport.h"

namespace {

// Effect scripts of one group of one emitter (a burst of 4 living 1 second), and the effects' sounds.
class RingEffectsTest : public effecttest::EffectTest {
  protected:
    RingEffectsTest() {
        const std::vector<uint8_t> wav =
            testsupport::WavBytes(testsupport::SineSamples(1, 22050, 0.1, 440, 0.5), 1, 22050);
        for (const char* name :
             {"KQSE09001.RSR", "KQSE09002.RSR", "KQSE09003.RSR", "KQSE09005.RSR", "KQSE09016.RSR"})
            files.AddFile(std::string("SE/") + name, wav);
        // Only the explosions get a second script under the space prefix. The hits have none, and
        // the tests of a failed space load rely on that.
        Script("3DFX_PARTICLE_GUARD_DUST_LEVEL1");
        for (const char* size : {"1", "2", "3"}) {
            Script(std::string("3DFX_PARTICLE_EXPLOSION_NORMAL_LEVEL") + size);
            Script(std::string("3DFX_PARTICLE_EXPLOSION_NORMAL_LEVEL") + size, "3DFX_SPACE_");
            Script(std::string("3DFX_PARTICLE_SANDPILLAR_LEVEL") + size);
            for (const char* kind : {"LIVE", "BEAM", "CANNON"})
                Script(std::string("3DFX_PARTICLE_HIT_") + kind + "_LEVEL" + size);
        }
    }
    // The script of the set, under the prefix's file name.
    void Script(const std::string& set, const std::string& prefix = "") {
        QnEmitterDefinition burst;
        burst.count = 4;
        burst.life = 1.0f;
        burst.word = 1;
        QnResourceDefinitions definitions;
        // The set keeps its full name inside the file even when the file name has another prefix.
        definitions.particleSets.push_back(
            {.name = set, .flags = 0, .count = 1000, .stateBlock = "", .groups = {{burst}}});
        // The prefix replaces the leading "3DFX_": with "3DFX_SPACE_", the set
        // 3DFX_PARTICLE_EXPLOSION_NORMAL_LEVEL1 goes into
        // 3DFX_SPACE_PARTICLE_EXPLOSION_NORMAL_LEVEL1.rdr. The five characters are cut off
        // unchecked, so a set passed with a prefix must begin with them.
        const std::string file = prefix.empty() ? set : prefix + set.substr(std::string("3DFX_").size());
        files.AddFile("resource/DATA/DAT_0011/" + file + ".rdr",
                      std::string_view(WriteResourceDefiner(definitions)));
    }
    static std::vector<bool> Active(const ParticleRing& ring) {
        std::vector<bool> active;
        for (uint32_t i = 0; i < ring.Set()->GroupCount(); ++i)
            active.push_back(ring.Set()->Group(i)->IsActive());
        return active;
    }
    // Counts over all the records the set holds, not over one frame, so a second render adds to
    // the first.
    size_t Renders(const ParticleRing& ring) const {
        size_t renders = 0;
        for (const QnParticleRecord& record : ring.Set()->Records())
            renders += record.kind == QnParticleRecord::Kind::Render;
        return renders;
    }
};

TEST_F(RingEffectsTest, GuardDustReusesItsHundredGroupsInTurnAndSoundsMirrored) {
    GuardDustEffect dust;
    ASSERT_TRUE(dust.Usable());
    const ParticleRing& ring = dust.Ring();
    EXPECT_EQ(ring.Set()->GroupCount(), 100u);
    dust.Render();
    EXPECT_EQ(Renders(ring), 0u) << "no group shows before its first trigger";

    // Drops what was logged up to here, so that exactly one placed voice can be expected from the
    // trigger below.
    sound->calls.clear();
    EXPECT_EQ(dust.Trigger({10, 0, 5}, 0), 1);
    const std::vector<std::string> placed = SoundCalls("SetVoice3D");
    ASSERT_EQ(placed.size(), 1u);
    // The sound's x has the opposite sign to the burst's: 10 becomes -10, while y and z stay.
    EXPECT_NE(placed[0].find("(-10, 0, 5)"), std::string::npos) << placed[0];

    // The trigger above took group 0. Here i = 1 to 99 take groups 1 to 99 and i = 100 wraps round
    // to group 0, which leaves the index at 1.
    for (int i = 1; i <= 100; ++i) dust.Trigger({float(i), 0, 0}, 0);
    EXPECT_EQ(ring.RingIndex(), 1u);
    EXPECT_EQ(ring.Placement(0).translation.x, 100.0f) << "the 101st burst restarted group 0";
    EXPECT_EQ(ring.Placement(1).translation.x, 1.0f) << "group 1 runs on";
    dust.Render();
    EXPECT_EQ(Renders(ring), 1u) << "one render for all the groups that moved";
}

TEST_F(RingEffectsTest, AShiftMovesOnlyTheGroupsThatShow) {
    ScriptEffect mining;  // no script: unusable and silent
    EXPECT_FALSE(mining.Usable());
    EXPECT_EQ(mining.Spawn({1, 2, 3}, 1.0f), 0);

    GuardDustEffect dust;
    dust.Trigger({1, 0, 0}, 0);
    // Group 0 goes from 1 to 11. Group 1 must stay at 0 until a trigger places it; the trigger
    // below then gives 2, not 12.
    dust.Shift({10, 0, 0});
    EXPECT_EQ(dust.Ring().Placement(0).translation.x, 11.0f);
    EXPECT_EQ(dust.Ring().Placement(1).translation.x, 0.0f) << "group 1 has not shown yet";
    dust.Trigger({2, 0, 0}, 0);
    EXPECT_EQ(dust.Ring().Placement(1).translation.x, 2.0f) << "placed by its trigger alone";
}

TEST_F(RingEffectsTest, ARingStaysWithinItsSlotsWhenTheScriptHasMoreGroups) {
    QnEmitterDefinition burst;
    QnResourceDefinitions definitions;
    // Two groups in the script make the set one group larger than the ring's 50 slots. An index
    // that wrapped at the group count would stand at 50 after the loop below, not at 0.
    definitions.particleSets.push_back({.name = "3DFX_POLY_MOVIE_TIERSMOKE",
                                        .flags = 0,
                                        .count = 1000,
                                        .stateBlock = "",
                                        .groups = {{burst}, {burst}}});
    // The fixture has no script of this name, so it must be written before the effect is
    // constructed.
    files.AddFile("resource/DATA/DAT_0011/3DFX_POLY_MOVIE_TIERSMOKE.rdr",
                  std::string_view(WriteResourceDefiner(definitions)));
    TierSmokeEffect smoke;
    ASSERT_TRUE(smoke.Usable());
    EXPECT_EQ(smoke.Ring().Set()->GroupCount(), 51u);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(smoke.Spawn(tagQN_3DQST{}, 0), 1);
    EXPECT_EQ(smoke.Ring().RingIndex(), 0u) << "wrapped at the 50 slots";
    EXPECT_EQ(smoke.Ring().Set()->Group(0)->emitters[0]->word, 0u) << "the smoke's emitters burst once";
}

TEST_F(RingEffectsTest, SizesSelectTheirClassesAndTriggersWaitForTheFieldMode) {
    RdrExplosionEffect explosions;
    RdrSoundEffect hits;
    WeaponRdrEffect sandPillars;
    EXPECT_EQ(explosions.Trigger({}, 10, 1), 0) << "before the first field mode";
    EXPECT_EQ(hits.Trigger({}, 10, 0, 1, 0), 0);
    ASSERT_TRUE(sandPillars.Usable()) << "loaded at once";
    // Each size pairs with the class at the same position, so both lists of a case need the same
    // length. The values sit on and just below the limits: a size equal to a limit belongs to the
    // larger class, as 7.5 does for the explosions and 15 for the hits. NaN falls into class 0,
    // which is still a valid class.
    const struct {
        const ClassedRingEffect& effect;
        std::vector<float> sizes;
        std::vector<uint32_t> classes;
    } cases[] = {{explosions, {7.49f, 7.5f, 14.9f, 15.0f, NAN}, {0, 1, 1, 2, 0}},
                 {hits, {14.9f, 15.0f, 24.9f, 25.0f, NAN}, {0, 1, 1, 2, 0}},
                 {sandPillars, {14.9f, 15.0f, 24.9f, 25.0f}, {0, 1, 1, 2}}};
    for (const auto& c : cases)
        for (size_t i = 0; i < c.sizes.size(); ++i)
            EXPECT_EQ(c.effect.ClassOf(c.sizes[i]), c.classes[i]) << c.sizes[i];

    ASSERT_EQ(hits.Load(FieldMode::Ground), 1);
    // The fixture writes three hit kinds, so 0 to 2 are valid and 3 is the first one refused.
    EXPECT_EQ(hits.Trigger({}, 10, 3, 0, 0), 0) << "no hit kind 3";
    EXPECT_EQ(sandPillars.Trigger({}, 10, 1, 0, 0), 0) << "the sand pillar has kind 0 alone";
    // Size 20 lies between the limits 15 and 25, hence class 1.
    for (int i = 0; i < 30; ++i) ASSERT_EQ(hits.Trigger({float(i), 0, 0}, 20, 1, 0, 0), 1);
    EXPECT_EQ(hits.Ring(1, 1).RingIndex(), 0u) << "class 1 has 30 groups: the 31st reuses group 0";
    hits.Trigger({99, 0, 0}, 20, 1, 0, 0);
    EXPECT_EQ(hits.Ring(1, 1).Placement(0).translation.x, 99.0f);

    EXPECT_EQ(explosions.Load(FieldMode::Space), 1);
    EXPECT_EQ(explosions.Trigger({}, 10, 0), 1);
    // The ground scripts loaded above do not stay in use after this failure: the same trigger that
    // returned 1 before now returns 0.
    EXPECT_EQ(hits.Load(FieldMode::Space), 0) << "the hits have no space scripts here";
    EXPECT_FALSE(hits.Usable());
    EXPECT_EQ(hits.Trigger({}, 20, 1, 0, 0), 0) << "a failed load leaves the effect silent";
}

TEST_F(RingEffectsTest, ADelayHoldsTheBurstStillWhileItsSoundPlaysAtOnce) {
    WeaponRdrEffect sandPillars;
    sound->calls.clear();
    // Size 0 selects class 0, so the burst is found in Ring(0, 0).
    ASSERT_EQ(sandPillars.Trigger({1, 2, 3}, 0, 0, 1, 0.5f), 1);  // frame time 0.5
    EXPECT_EQ(SoundCalls("PlayVoice").size(), 1u);
    const ParticleRing& ring = sandPillars.Ring(0, 0);
    sandPillars.Render();
    EXPECT_EQ(Renders(ring), 1u) << "the delay is used up in the first frame";
    WeaponRdrEffect held;
    // A frame takes 0.5 off the delay: 0.75 leaves 0.25 after the first render, which holds the
    // burst back, and the second render uses up the rest and shows it.
    held.Trigger({1, 2, 3}, 0, 0, 0, 0.75f);
    held.Render();
    EXPECT_EQ(Renders(held.Ring(0, 0)), 0u) << "0.25 still to wait";
    held.Render();
    EXPECT_EQ(Renders(held.Ring(0, 0)), 1u);
}

}  // namespace

namespace {

class EffectManagerTest : public RingEffectsTest {
  protected:
    // Returns the names in the order they were logged, from the start of the log. Callers compare
    // counts or cut off the older part to see what one step did.
    std::vector<std::u16string> ParticleSetEvents(QnGraphicsEvent::Kind kind) const {
        std::vector<std::u16string> names;
        for (const QnGraphicsEvent& event : graphics->Events())
            if (event.kind == kind && event.type == "particleset") names.push_back(event.name);
        return names;
    }
};

TEST_F(EffectManagerTest, TheFieldModeLoadsOnceAndAFailedLoadIsNotRetried) {
    EffectManager effects;
    EXPECT_EQ(effects.FieldMode(), EffectManager::kNoFieldMode);
    // 2 loads nothing and returns 0 but is stored, while -1 is refused and leaves the 2 in place.
    EXPECT_EQ(effects.SetFieldMode(2), 0);
    EXPECT_EQ(effects.SetFieldMode(-1), 0);
    EXPECT_EQ(effects.FieldMode(), 2);
    EXPECT_EQ(effects.ScriptExplosions().Trigger({}, 10, 0), 0);

    // The manager's constructor has already made some sets, so only the increase counts.
    const size_t before = ParticleSetEvents(QnGraphicsEvent::Kind::Create).size();
    EXPECT_EQ(effects.SetFieldMode(0), 1);
    const size_t loaded = ParticleSetEvents(QnGraphicsEvent::Kind::Create).size();
    EXPECT_EQ(loaded, before + 3 + 9) << "three explosion classes, three hit kinds of three classes";
    EXPECT_EQ(effects.SetFieldMode(0), 1);
    EXPECT_EQ(ParticleSetEvents(QnGraphicsEvent::Kind::Create).size(), loaded) << "loaded once";

    // Space: the explosions have their scripts, the hits not here.
    EXPECT_EQ(effects.SetFieldMode(1), 0);
    EXPECT_EQ(effects.FieldMode(), 1) << "kept all the same";
    EXPECT_TRUE(effects.ScriptExplosions().Usable());
    EXPECT_FALSE(effects.Hits().Usable());
    // The 1 only says that the mode is already set. Whether an effect can play has to be asked of
    // Usable(), which stays false for the hits.
    EXPECT_EQ(effects.SetFieldMode(1), 1) << "the same mode is not retried";
    EXPECT_FALSE(effects.Hits().Usable());

    // A fresh manager, so that the space scripts load without a ground load before them. The
    // result is still 0 because of the hits.
    EffectManager space;
    EXPECT_EQ(space.SetFieldMode(1), 0);
    EXPECT_TRUE(space.ScriptExplosions().Usable()) << "a first 1 loads the space variants";
}

TEST_F(EffectManagerTest, MembersAreMadeAndDeletedInOrderAndTheThrustersDrawLast) {
    files.AddFile("STATE/3DFX_thruster.rss", std::string_view("LIGHTING = FALSE;"));
    // The thrusters draw nothing without a current viewport, and the check of the draw order below
    // needs them to draw.
    tagQN_VIEWPORT* camera = graphics->CreateViewport(u"camera", 1, {}, 1);
    QnSetViewport(camera);
    const size_t created = ParticleSetEvents(QnGraphicsEvent::Kind::Create).size();
    {
        // The manager lives only in this block, so its deletions are in the log when the block
        // ends.
        EffectManager effects;
        const std::vector<std::u16string> made = ParticleSetEvents(QnGraphicsEvent::Kind::Create);
        const std::vector<std::u16string> order(made.begin() + std::ptrdiff_t(created), made.end());
        // No explosion or hit set appears here, because those wait for a field mode.
        EXPECT_EQ(order, (std::vector<std::u16string>{
                             u"SandDust", u"Nukeexp", u"Firepillar", u"3DFX_PARTICLE_GUARD_DUST_LEVEL1",
                             u"3DFX_PARTICLE_SANDPILLAR_LEVEL1", u"3DFX_PARTICLE_SANDPILLAR_LEVEL2",
                             u"3DFX_PARTICLE_SANDPILLAR_LEVEL3", u"Thruster"}));

        // Kind 4 starts a fire pillar and no muzzle flash, here of size 30 for a last argument of
        // 3.
        effects.TriggerMuzzleFlash(tagQN_3DQST{}, 4, 3);
        ASSERT_EQ(effects.FirePillars().Instances().Count(), 1u);
        EXPECT_EQ(effects.FirePillars().Instances()[0].size, 30.0f);
        effects.TriggerMuzzleFlash(tagQN_3DQST{}, 5, 1);
        EXPECT_EQ(effects.MuzzleFlashes().Instances().Count(), 0u) << "weapon kind 5 starts nothing";

        // An effect without flames renders nothing, so one is added; kNoKind is accepted without
        // choosing an animation.
        ThrusterInstance* flame =
            effects.Thrusters().AddInstance(tagQN_3DQST{}, ThrusterInstance::kNoKind, 1, 0.125f, nullptr);
        ASSERT_NE(flame, nullptr);
        effects.GuardDust().Trigger({1, 0, 0}, 0);
        effects.UpdateNearPlayer({10, 0, 0});
        EXPECT_EQ(flame->transform.translation.x, 0.0f) << "the thrusters follow their tracks, not the shift";
        EXPECT_EQ(effects.GuardDust().Ring().Placement(0).translation.x, 11.0f);

        // Skips the events of construction and of the triggers, leaving only those of Render3D.
        const size_t from = graphics->Events().size();
        effects.Render3D();
        std::vector<QnGraphicsEvent::Kind> slots;
        for (size_t i = from; i < graphics->Events().size(); ++i) {
            const QnGraphicsEvent& event = graphics->Events()[i];
            if (event.kind == QnGraphicsEvent::Kind::MakeCurrent ||
                event.kind == QnGraphicsEvent::Kind::ClearCurrent)
                slots.push_back(event.kind);
        }
        // Two entries must exist before end()[-2] is read.
        ASSERT_GE(slots.size(), 2u);
        EXPECT_EQ(slots.back(), QnGraphicsEvent::Kind::MakeCurrent) << "the thrusters' block, last";
        EXPECT_EQ(slots.end()[-2], QnGraphicsEvent::Kind::ClearCurrent) << "after the slots were cleared";
        EXPECT_EQ(graphics->CurrentStateBlock(0)->source, u"3DFX_thruster.rss");
    }
    const std::vector<std::u16string> deleted = ParticleSetEvents(QnGraphicsEvent::Kind::Delete);
    // The comparison steps back eight entries from the end, so at least eight must be there. Plain
    // members would be destroyed in the reverse of the order they were made, so the order expected
    // here depends on how the manager tears itself down.
    ASSERT_GE(deleted.size(), 8u);
    EXPECT_EQ(std::vector<std::u16string>(deleted.end() - 8, deleted.end()),
              (std::vector<std::u16string>{
                  u"SandDust", u"Nukeexp", u"Firepillar", u"3DFX_PARTICLE_GUARD_DUST_LEVEL1",
                  u"3DFX_PARTICLE_SANDPILLAR_LEVEL1", u"3DFX_PARTICLE_SANDPILLAR_LEVEL2",
                  u"3DFX_PARTICLE_SANDPILLAR_LEVEL3", u"Thruster"}))
        << "deleted in the order they were made";
    // The current viewport is global while the camera comes from this test's graphics, so it must
    // not stay set for the next test.
    QnSetViewport(nullptr);
}

}  // namespace
