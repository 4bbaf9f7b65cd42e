/*
 * Fires one shot from a weapon part with several muzzles and checks which calls reach the world
 * view, and in what order. The fixture writes the part into its file set and installs a recorder
 * as the view; the test loads the part by number and fires, and the recorder appends one word for
 * each call.
 */
#include "client/player/ShotEffects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/WorldViewPort.h"
#include "client/model/objdata/AttachedPart.h"
#include "client/model/tests/ModelFixture.h"
#include "tests/support/ScopedPort.h"

namespace {

class RecordedMuzzles : public WorldViewPort {
  public:
    void TriggerMuzzleFlash(GameState&, const tagQN_3DQST&, std::int32_t, std::int32_t) override {
        calls.push_back("flash");
    }
    void PlayWeaponSound(const tagQN_3DVECTOR&, const std::uint32_t*) override { calls.push_back("sound"); }
    void SpawnTrail(GameState&, const tagQN_3DVECTOR&, const tagQN_3DVECTOR&, std::uint32_t,
                    const std::vector<std::uint32_t>&, const std::uint32_t*) override {
        calls.push_back("trail");
    }
    std::vector<std::string> calls;
};

// The gun of the model fixture with two muzzles (its "grip" and "root" frames) and a third that names no
// frame, firing trail shots.
class MuzzleShotsTest : public modeltest::ModelTest {
  protected:
    MuzzleShotsTest() {
        // The count says 3 but "none" matches no frame, so two usable muzzles are left and the
        // cursor wraps before the count is used up.
        files.AddFile("resource/OBJECT/OBJ_0007/gun.WEF",
                      testsupport::WriteWeaponPart({.weaponNumber = modeltest::kGun,
                                                    .kind = 11,
                                                    .modelFile = u"part.DET",
                                                    .muzzleFrames = {u"grip", u"none", u"root"},
                                                    .muzzleCount = 3,
                                                    .muzzle = true,
                                                    .muzzleKind = 0,
                                                    .trailValues = {1},
                                                    .commonValues = {9, 0, 0, 0xFFFFFFFF, 0},
                                                    .attachPoints = {{0xFFFFFFFF, u"grip"}}}));
    }

    RecordedMuzzles view;
    // Declared after the recorder, so it is destroyed first, while the recorder it points to still
    // exists.
    ScopedPort<WorldViewPort> installedView{&view};
};

TEST_F(MuzzleShotsTest, TwoMuzzlesAtAMuzzleCountOfThreeFireTwiceAndOnlyTheFirstSounds) {
    AttachedPart part;
    // A failed load ends the test here, because the weapon record is dereferenced below.
    ASSERT_TRUE(part.LoadByNumber(modeltest::kGun));
    tagQN_3DQST target;
    target.translation = {0, 100, 0};
    PlayShotAtMuzzles(*part.GetWeaponRecord(), part, &target);
    // The whole list is compared, so an extra flash, a second sound or a changed order fails too.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"trail", "sound", "trail"}))
        << "the cursor came back to its start after two muzzles; no muzzle effect (-1)";
    EXPECT_EQ(part.MuzzleCursor(), 0u);
}

}  // namespace
