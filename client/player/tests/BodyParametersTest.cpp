/*
 * Checks how the body getters turn a machine's rows into movement values and how pilot skill and
 * carried load scale them. The fixture installs a session that hands out its own player data and
 * puts the own player into a machine, so the getters find both through the session port and the
 * game state. Tests then change the weight, the flags or the form and read the getters again.
 */
#include "client/player/BodyParameters.h"

#include <gtest/gtest.h>

#include <vector>

#include "client/core/SessionPort.h"
#include "client/player/PlayerObject.h"
#include "client/playerdata/KQC_PlayerUtility.h"
#include "tests/support/ControlInputWorld.h"
#include "tests/support/OutputCapture.h"
#include "tests/support/SampleTableFiles.h"

namespace {

constexpr std::int32_t kMachine = 410001;

class OwnDataSession : public SessionPort {
  public:
    const KQC_PlayerUtility* OwnPlayerData() override { return data; }
    const KQC_PlayerUtility* data = nullptr;
};

// The own player aboard machine 410001, whose rows N carry acceleration 20, speed 36 km/h, cruise speed
// 72 km/h, factor 0.5 and turn rate 2 (row 2 half of each), with a load capacity of 1000.
class BodyParametersTest : public testsupport::ControlInputWorld {
  protected:
    // The port in place is remembered before this one replaces it, so the destructor can restore
    // it. Session and player are members here and must not stay registered after the test.
    BodyParametersTest() : installed_(&SessionPort::Get()) {
        session.data = &utility;
        SessionPort::Install(&session);
        utility.Skills().types[0].values.assign(21, 0);
        own.installedForm = kMachine;
        GetGameState()->SetOwnPlayer(&own);
        for (std::int32_t n = 0; n < 4; ++n) {
            const float s = n == 2 ? 0.5f : 1.0f;
            objects.SetBodyParams(n, {20.0f * s, 36.0f * s, 72.0f * s, 0.5f * s, 2.0f * s});
        }
        objects.SetMachineCapacity(1000);
    }
    ~BodyParametersTest() override {
        GetGameState()->SetOwnPlayer(nullptr);
        SessionPort::Install(installed_);
    }
    // The pilot lacks a skill the machine asks for.
    void LimitThePilot() {
        std::vector<VehicleTemplate> vehicles(2);
        SkillRequirement requirement;
        requirement.skillIndex = 4;
        requirement.requiredValue = 300;
        vehicles[1].skillRequirements = {requirement};
        ASSERT_TRUE(LoadKindRows(utility.Registry(), vehicles, 41));
        // Confirms that the requirement placed on the second vehicle reaches machine 410001 and
        // that the pilot's zero skill misses its 300. A failed ASSERT ends only this helper, not
        // the calling test.
        ASSERT_TRUE(utility.IsLimitAbility(kMachine));
    }
    // The carried weight as a percentage of the capacity.
    void Carry(double percent) { utility.otherItemWeight = std::int64_t(percent * 10000.0 + 0.5); }

    // The ability check reports a machine the registry lacks.
    testsupport::DumpCapture dumps;
    OwnDataSession session;
    KQC_PlayerUtility utility;
    PlayerObject own;

  private:
    SessionPort* installed_;
};

TEST_F(BodyParametersTest, TheLoadFactorFallsFromAFullLoadToHalfAgainOverIt) {
    struct Case {
        double percent;
        float ratio, factor;
    } const cases[] = {
        {0, 0.0f, 1.0f},       {100, 100.0f, 1.0f}, {125, 125.0f, 0.545f},
        {140, 140.0f, 0.272f}, {150, 150.0f, 0.0f}, {300, 300.0f, 0.0f},
    };
    // Above a full load each percent costs 0.0182: at 125 the factor is 1 - 25 x 0.0182 = 0.545,
    // at 140 it is 0.272. At 150 that line would still give 0.09, but the expected factor is
    // already 0.
    for (const Case& c : cases) {
        Carry(c.percent);
        EXPECT_NEAR(GetLoadRatio(), c.ratio, 1e-3f) << c.percent;
        EXPECT_NEAR(GetLoadSpeedFactor(), c.factor, 1e-5f) << c.percent;
    }
    objects.applyLoadFactor = false;
    EXPECT_EQ(GetLoadSpeedFactor(), 1.0f) << "without the load flag the load does not count";
}

TEST_F(BodyParametersTest, AMachineWithoutCapacityIsUnloadedWhenEmptyAndOverloadedOtherwise) {
    objects.SetMachineCapacity(0);
    Carry(0);
    EXPECT_EQ(GetLoadRatio(), 0.0f);
    EXPECT_EQ(GetLoadSpeedFactor(), 1.0f);
    // Without a capacity there is nothing to divide by, so the smallest weight counts as 150
    // percent, where the factor is 0.
    utility.otherItemWeight = 1;
    EXPECT_EQ(GetLoadRatio(), 150.0f);
    EXPECT_EQ(GetLoadSpeedFactor(), 0.0f);
}

TEST_F(BodyParametersTest, APilotLackingTheMachinesSkillsGetsThirtyPercentWhileTheAbilityFlagIsSet) {
    Carry(50);
    // Speeds are stored in km/h and come out in metres per second: 36 gives 10 and 72 gives 20.
    // Thirty percent of acceleration 20, speed 10 and cruise speed 20 are the 6, 3 and 6 below.
    EXPECT_FLOAT_EQ(GetBodyParamLimited(1), 20.0f);
    EXPECT_FLOAT_EQ(GetBodySpeedParam(1), 10.0f);
    LimitThePilot();
    EXPECT_FLOAT_EQ(GetBodyParamLimited(1), 6.0f);
    EXPECT_FLOAT_EQ(GetBodySpeedParam(1), 3.0f);
    EXPECT_FLOAT_EQ(GetBodyCruiseSpeed(1), 6.0f);
    Carry(125);
    EXPECT_NEAR(GetBodySpeedParam(1), 3.0f * 0.545f, 1e-5f) << "and the load on top";
    objects.applyAbilityLimit = false;
    EXPECT_FLOAT_EQ(GetBodyParamLimited(1), 20.0f);
    EXPECT_FLOAT_EQ(GetBodySpeedParam(1), 10.0f) << "without the flag neither skill nor load counts";
    EXPECT_FLOAT_EQ(GetBodyCruiseSpeed(1), 20.0f);
}

TEST_F(BodyParametersTest, ALimitedPilotAtHalfTheLoadFactorCruisesAtOnePointFive) {
    LimitThePilot();
    objects.SetBodyParams(0, {0, 0, 36.0f, 0, 0});
    // 0.5 / 0.0182 is about 27.47 percent above a full load, which costs half the factor. The
    // row's 36 km/h are 10 metres per second, 3 for the limited pilot and 1.5 with the load.
    Carry(100.0 + 0.5 / 0.0182);
    ASSERT_NEAR(GetLoadSpeedFactor(), 0.5f, 1e-5f);
    EXPECT_NEAR(GetBodyCruiseSpeed(0), 1.5f, 1e-4f);
}

TEST_F(BodyParametersTest, TheSpeedLimitHoldsOnlyWhileTheLoadFlagIsSet) {
    Carry(125);
    EXPECT_NEAR(LimitBodySpeed(1, 100.0f), 10.0f * 0.545f, 1e-5f);
    EXPECT_EQ(LimitBodySpeed(1, 2.0f), 2.0f) << "a slower speed is kept";
    objects.applyLoadFactor = false;
    EXPECT_EQ(LimitBodySpeed(1, 100.0f), 100.0f);
}

TEST_F(BodyParametersTest, TheMachinesRowsGiveTheTurnRateAndFactor) {
    // Row 2 holds half of the other rows' values, so a getter that ignored its number would show.
    EXPECT_FLOAT_EQ(GetBodyTurnRate(2), 1.0f);
    EXPECT_FLOAT_EQ(GetBodyParam(2), 0.25f);
    EXPECT_FLOAT_EQ(GetBodyCruiseSpeed(2), 10.0f);
}

TEST_F(BodyParametersTest, InHumanFormTheGettersAnswerTheHumanBody) {
    own.installedForm = PlayerObject::kHumanForm;
    // Five times a full load, which must leave the human values untouched.
    Carry(500);
    struct Case {
        std::int32_t n;
        float limited, speed, turn, limit, param, cruise;
    } const cases[] = {
        {0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {1, 10.0f, 4.1666665f, 1.0f, 4.1666665f, 1.0f, 0.2777778f},
        {2, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {3, 10.0f, 13.888889f, 0.0f, 0.0f, 1.0f, 2.7777779f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(GetBodyParamLimited(c.n), c.limited) << c.n;
        EXPECT_FLOAT_EQ(GetBodySpeedParam(c.n), c.speed) << c.n;
        EXPECT_FLOAT_EQ(GetBodyTurnRate(c.n), c.turn) << c.n;
        // 99 is above the speeds in the table, so the limit itself comes back.
        EXPECT_FLOAT_EQ(LimitBodySpeed(c.n, 99.0f), c.limit) << c.n;
        EXPECT_FLOAT_EQ(GetBodyParam(c.n), c.param) << c.n;
        EXPECT_FLOAT_EQ(GetBodyCruiseSpeed(c.n), c.cruise) << c.n;
    }
    EXPECT_EQ(GetLoadRatio(), 0.0f);
}

TEST_F(BodyParametersTest, ANumberOfFourOrNoObjectDataAnswersZero) {
    using Getter = float (*)(std::int32_t);
    const Getter getters[] = {GetBodyParamLimited, GetBodySpeedParam, GetBodyTurnRate, GetBodyParam,
                              GetBodyCruiseSpeed};
    for (Getter get : getters) {
        EXPECT_EQ(get(4), 0.0f);
        EXPECT_EQ(get(-1), 0.0f);
    }
    EXPECT_EQ(LimitBodySpeed(4, 5.0f), 0.0f);
    GetGameState()->objectDataManager = nullptr;
    for (Getter get : getters) EXPECT_EQ(get(1), 0.0f);
    // Without object data the factor is 0, unlike the 1 that a cleared load flag gives.
    EXPECT_EQ(GetLoadSpeedFactor(), 0.0f);
    EXPECT_EQ(GetLoadRatio(), 0.0f);
}

}  // namespace
