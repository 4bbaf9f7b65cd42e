/*
 * Triggers fire pillars, moves the clock on and checks the vertices and particle records that the
 * next frame leaves behind. The first test covers the capacity, the size and a failed buffer lock;
 * the second covers the cell animation, expiry and the origin shift. Ageing happens in the frame
 * itself, so what a frame returns depends on the time advanced before it and on whether its lock
 * succeeded.
 */
#include "client/render/effects/FirePillarEffect.h"

#include <gtest/gtest.h>

#include <vector>

#include "client/render/effects/tests/EffectsFixture.h"
#include "qn/graphics/QnParticles.h"

namespace {

class FirePillarTest : public effecttest::EffectTest {
  protected:
    static tagQN_3DQST At(const tagQN_3DVECTOR& translation) {
        tagQN_3DQST transform;
        transform.translation = translation;
        // A scale other than 1, so that a pillar taking it over from the placement would show.
        transform.scale = {3, 3, 3};
        return transform;
    }
};

TEST_F(FirePillarTest, TheHundredAndFirstIsRefusedAndPillarsStandAtTheirSize) {
    FirePillarEffect pillars;
    ASSERT_NE(pillars.ParticleSet(), nullptr);
    FirePillarInstance* first = pillars.Trigger(At({10, 0, 0}), 20);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->spawn.scale, (tagQN_3DVECTOR{1, 1, 1})) << "the placement's scale is ignored";
    // Starts at 1 because the first pillar already holds a slot: 1 + 99 fills the 100.
    for (int i = 1; i < 100; ++i) ASSERT_NE(pillars.Trigger(At({}), 20), nullptr);
    EXPECT_EQ(pillars.Trigger(At({}), 20), nullptr);

    const std::vector<TexturedEffectVertex> v = Frame<TexturedEffectVertex>(pillars);
    ASSERT_EQ(v.size(), 100u * 16) << "one draw of 16 vertices a pillar";
    // Half of size 20 is 10, times 1.3 is 13, so the first corner lies at 10 - 13 = -3.
    EXPECT_NEAR(v[0].position.x, 10.0f - 13.0f, 1e-4f) << "the foot 1.3 x half the size";
    EXPECT_NEAR(v[0].position.y, -13.0f, 1e-4f);
    EXPECT_EQ(v[6].position.z, 20.0f) << "the upright quads as tall as the size";

    AdvanceSeconds(1.0);
    recorder->failLocks = 1;
    EXPECT_EQ(Frame<TexturedEffectVertex>(pillars).size(), 100u * 16)
        << "a failed lock ages nothing and still draws";
    EXPECT_TRUE(Frame<TexturedEffectVertex>(pillars).empty()) << "then all have gone";
}

TEST_F(FirePillarTest, CellsRunOverTheLifeAndAnExpiredPillarGivesItsSlotAway) {
    EXPECT_EQ(FirePillarCellsAt(0.0f).upright, 0u);
    EXPECT_EQ(FirePillarCellsAt(0.0f).foot, 4u);
    EXPECT_EQ(FirePillarCellsAt(0.2f).upright, 3u);
    EXPECT_EQ(FirePillarCellsAt(0.2f).foot, 7u);

    FirePillarEffect pillars;
    pillars.Trigger(At({1, 0, 0}), 20);
    AdvanceSeconds(0.1);
    pillars.Trigger(At({2, 0, 0}), 20);
    AdvanceSeconds(0.1);
    std::vector<TexturedEffectVertex> v = Frame<TexturedEffectVertex>(pillars);
    ASSERT_EQ(v.size(), 32u) << "an age of 0.2 is still drawn";
    // Cell 7 of the 4 x 4 sheet on the foot (its first corner (U + C, V + C)), cell 3 upright.
    EXPECT_FLOAT_EQ(v[0].u, 1.0f);
    // Cell 7 is column 3, row 1: it begins at (0.75, 0.25) and a cell is 0.25 wide and high.
    EXPECT_FLOAT_EQ(v[0].v, 0.5f);
    EXPECT_FLOAT_EQ(v[4].u, 0.75f);
    EXPECT_FLOAT_EQ(v[4].v, 0.25f);

    // The ages become 0.25 and 0.15, so only the second pillar is left.
    AdvanceSeconds(0.05);
    v = Frame<TexturedEffectVertex>(pillars);
    ASSERT_EQ(v.size(), 16u) << "the first gone";
    EXPECT_NEAR(v[0].position.x, 2.0f - 13.0f, 1e-4f) << "the second in the first slot";

    // Shifted with the world's origin, the pillar and its smoke.
    pillars.Instances().ShiftOrigin({5, 0, 0});
    v = Frame<TexturedEffectVertex>(pillars);
    EXPECT_NEAR(v[0].position.x, 7.0f - 13.0f, 1e-4f);
    EXPECT_EQ(pillars.ParticleSet()->Records().back().kind, QnParticleRecord::Kind::Render);
    const QnParticleRecord& update = pillars.ParticleSet()->Records().end()[-2];
    EXPECT_EQ(update.kind, QnParticleRecord::Kind::Update);
    EXPECT_EQ(update.placement.translation.x, 7.0f);
}

}  // namespace
