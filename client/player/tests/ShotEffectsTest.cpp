/*
 * Checks what a shot shows and sounds like, from the muzzle to the hit or the ground, by recording
 * the calls made to the world view port. The fixture builds a small object folder in memory, with
 * link files that lead from a machine and a weapon template to a gun file, and points the engine's
 * globals at its own graphics and files. Tests either load a gun part directly or let a shooter's
 * cached looks lead to it. Flashes, sounds, trails and guard dust go into one list of strings, so
 * their order is checked too, while scattered bursts are kept as numbers and checked by range.
 */
#include "client/player/ShotEffects.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/WorldViewPort.h"
#include "client/model/ModelObject.h"
#include "client/model/objdata/AttachedPart.h"
#include "client/model/objdata/FrameBulletList.h"
#include "client/model/objdata/WeaponPart.h"
#include "client/player/PlayerObject.h"
#include "client/playerdata/KQC_PlayerUtility.h"
#include "client/world/GroundHeight.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "tests/support/PlayerWorld.h"
#include "tests/support/ScopedPort.h"

namespace {

constexpr std::uint32_t kMachine = 410001;
constexpr std::uint32_t kGunTemplate = 280001;
constexpr std::uint32_t kGunModel = 3;

// Hit bursts and sand pillars arrive with the same arguments, so one record serves both. The
// position stays unrounded because the tests measure its scatter.
struct Burst {
    tagQN_3DVECTOR position;
    float size;
    std::uint32_t row;
    std::int32_t sound;
    float delay;
};

class RecordedShots : public WorldViewPort {
  public:
    void TriggerMuzzleFlash(GameState&, const tagQN_3DQST& at, std::int32_t kind,
                            std::int32_t size) override {
        // The kind comes before the size, so \"flash 4 2\" is effect 4 of size 2.
        calls.push_back("flash " + std::to_string(kind) + " " + std::to_string(size) + " at " +
                        Of(at.translation));
    }
    void PlayWeaponSound(const tagQN_3DVECTOR& at, const std::uint32_t* values) override {
        calls.push_back("sound " + std::to_string(values[0]) + " at " + Of(at));
    }
    void SpawnTrail(GameState&, const tagQN_3DVECTOR& from, const tagQN_3DVECTOR& to, std::uint32_t first,
                    const std::vector<std::uint32_t>& pattern, const std::uint32_t*) override {
        calls.push_back("trail " + Of(from) + " to " + Of(to) + " " + std::to_string(first) + "/" +
                        std::to_string(pattern.size()));
    }
    void TriggerHitBurst(GameState&, const tagQN_3DVECTOR& at, float size, std::uint32_t row,
                         std::int32_t sound, float delay) override {
        hits.push_back({at, size, row, sound, delay});
    }
    void TriggerSandPillar(GameState&, const tagQN_3DVECTOR& at, float size, std::uint32_t row,
                           std::int32_t sound, float delay) override {
        pillars.push_back({at, size, row, sound, delay});
    }
    void SpawnGuardDust(GameState&, const tagQN_3DVECTOR& at, float size) override {
        calls.push_back("guard " + std::to_string(int(size)) + " at " + Of(at));
    }
    // The ring size caps how many bursts one hit may start. At the default of 50 the gun's 3
    // sparks pass uncapped; a test lowers it to reach the cap.
    std::uint32_t HitBurstRingSize(GameState&, float, std::uint32_t) override { return ring; }
    std::uint32_t SandPillarRingSize(GameState&, float) override { return ring; }

    // Rounding to whole units keeps float noise out of the compared strings: 5.9999 and 6 both
    // read as 6.
    static std::string Of(const tagQN_3DVECTOR& v) {
        return std::to_string(int(std::lround(v.x))) + "," + std::to_string(int(std::lround(v.y))) + "," +
               std::to_string(int(std::lround(v.z)));
    }
    std::vector<std::string> calls;
    std::vector<Burst> hits, pillars;
    std::uint32_t ring = 50;
};

class ShotSession : public testsupport::PlayerSessionStub {
  public:
    const KQC_PlayerUtility* OwnPlayerData() override { return &data; }
    KQC_PlayerUtility data;
};

// The player world with the engine's graphics, the gun (weapon model 3 of machine 410001) in the weapon
// folder, and the shots recorded.
class ShotEffectsTest : public testsupport::PlayerWorld {
  protected:
    ShotEffectsTest() {
        // The globals are copied before any is replaced, so the destructor can put them back. The
        // replacements must be in place before the objects are loaded and the draw element is
        // created.
        saved_ = *QN::g_pGlobal;
        QN::g_pGlobal->pGraphics = &graphics;
        QN::g_pGlobal->pHierarchy = &hierarchy;
        QN::g_pGlobal->pFile = &file;
        QN::g_pGlobal->pFileSystem = &files;
        // The files form a chain: WeaponLink turns template 280001 on machine 410001 into model 3,
        // WeaponList names gun.WEF for model 3, and that file holds the part. A changed number in
        // one of them breaks the way to the gun.
        files.AddFile("resource/OBJECT/IDLink.bin", testsupport::WriteIdLinkFile({}));
        files.AddFile("resource/OBJECT/OBJ_0007/WeaponLink.bin",
                      testsupport::WriteLinkFile({{kGunTemplate, {{kMachine, kGunModel}}}}));
        files.AddFile("resource/OBJECT/OBJ_0007/EquipLink.bin", testsupport::WriteLinkFile({}));
        files.AddFile("resource/OBJECT/OBJ_0007/WeaponList.wlf",
                      testsupport::WriteWeaponList({{kGunModel, 0x10000, u"gun.WEF"}}));
        AddWeapon("gun.WEF", Gun(0));
        EXPECT_TRUE(Objects().Load());
        // Bullets start from a frame of a draw element, so this one has a muzzle frame under its
        // root; both stay at the origin.
        muzzles =
            hierarchy.CreateDrawElement(u"muzzles", {{.name = "root"}, {.name = "muzzle", .parent = 0}}, 1);
    }
    ~ShotEffectsTest() override {
        // Bullets and tasks go first, while the graphics and hierarchy they may refer to still
        // exist: members are destroyed only after this body has run.
        if (FrameBulletList* bullets = FindFrameBulletList()) bullets->Clear();
        tasks.DeleteAllTask();
        *QN::g_pGlobal = saved_;
        // The task list must stay reachable after the other globals are restored, since the
        // members and the base class are still to be destroyed.
        QN::g_pGlobal->pTask = &tasks;
    }

    // A gun of the shot kind: trail values, sound 9, muzzle effect 4 of size 2, 3 sparks of size 8 spaced 2.
    static testsupport::WeaponPartFixture Gun(std::uint32_t kind) {
        testsupport::WeaponPartFixture gun;
        gun.weaponNumber = kGunModel;
        gun.muzzle = true;
        // The kind decides how the shot travels: the tests use 0 for a trail and 2 for a bullet.
        gun.muzzleKind = kind;
        gun.muzzleCount = 1;
        gun.trailFirst = 7;
        gun.trailValues = {3, 1};
        gun.projectileValues[0] = 0;
        // The part stores floats as raw bits in 32-bit words. A plain conversion would store the
        // integer 100, which reads back as a tiny float instead of 100.0.
        gun.projectileValues[1] = std::bit_cast<std::uint32_t>(100.0f);
        gun.commonValues[0] = 9;
        gun.commonValues[3] = 4;
        gun.commonValues[4] = 2;
        gun.effectValues[0] = 3;
        gun.effectValues[2] = std::bit_cast<std::uint32_t>(8.0f);
        gun.effectValues[5] = std::bit_cast<std::uint32_t>(2.0f);
        return gun;
    }
    void AddWeapon(const std::string& name, const testsupport::WeaponPartFixture& part) {
        files.AddFile("resource/OBJECT/OBJ_0007/" + name, testsupport::WriteWeaponPart(part));
    }
    // Writes the part under one fixed name and reads it back through the real loader, so each call
    // replaces the file of the call before. This name is not in the weapon list; the part is
    // reached by its path alone.
    std::unique_ptr<WeaponPart> Load(const testsupport::WeaponPartFixture& part) {
        AddWeapon("loaded.WEF", part);
        auto weapon = std::make_unique<WeaponPart>();
        EXPECT_TRUE(LoadWeaponPartFile(*weapon, u"./resource/OBJECT/OBJ_0007/loaded.WEF"));
        return weapon;
    }
    // Another player aboard the machine, holding the gun by its looks (and, when asked, with its action
    // state cached: weapon slot 0).
    PlayerObject* Shooter(const tagQN_3DVECTOR& at, bool withAction = false) {
        // The player is built on the first call in a test and only moved by later ones, so
        // withAction counts on that first call alone.
        if (!shooter_) {
            shooter_ = Other(0x21);
            shooter_->installedForm = shooter_->requestedForm = static_cast<std::int32_t>(kMachine);
            shooter_->machineModel = std::make_unique<ModelObject>();
            if (withAction) {
                KQ_PlayerCoordDataList list;
                list.List.resize(1);
                list.List[0]._player_id = 0x21;
                list.List[0]._vehicleTmpID = kMachine;
                shots.data.PlayerCache().UpdateCoordData(list, {}, 0);
            }
            KQ_VehicleLooksInfo looks;
            looks._player_id = 0x21;
            // The looks carry the weapon's template number, not its model; the link files lead
            // from one to the other.
            looks._equipment_list = {kGunTemplate};
            shots.data.PlayerCache().AddVehicleLooks(looks, 0);
        }
        shooter_->pose.translation = at;
        return shooter_;
    }

    // Declaration order matters here: the file object and the hierarchy are built from members
    // above them, and the scoped ports come after the objects they install, so they are destroyed
    // before those objects.
    QnMemoryFileSystem files;
    CQnFile file{files};
    CQnGraphics graphics{std::make_unique<QnRecordingBackEnd>(), 800, 600};
    CQnfHierarchy hierarchy{graphics};
    RecordedShots view;
    ShotSession shots;
    ScopedPort<WorldViewPort> installedView{&view};
    ScopedPort<SessionPort> installedShots{&shots};
    tagQNF_DRAWELEMENT* muzzles = nullptr;

  private:
    tagQN_GLOBAL saved_;
    PlayerObject* shooter_ = nullptr;
};

TEST_F(ShotEffectsTest, ATrailShotAtTheMuzzleFlashesAndSoundsWithoutATrail) {
    const auto weapon = Load(Gun(0));
    tagQN_3DQST muzzle, away, atMuzzle;
    muzzle.translation = atMuzzle.translation = {1, 2, 3};
    away.translation = {1, 50, 3};
    // Three targets in turn: at the muzzle with sound gives flash and sound but no trail; away
    // without sound gives the trail, then the flash; no target gives the flash alone. In the
    // trail's \"7/2\", 7 is the first value and 2 the length of the pattern.
    PlayMuzzleTrail(*weapon, muzzle, &atMuzzle, 1);
    PlayMuzzleTrail(*weapon, muzzle, &away, 0);
    PlayMuzzleTrail(*weapon, muzzle, nullptr, 0);
    EXPECT_EQ(view.calls,
              (std::vector<std::string>{"flash 4 2 at 1,2,3", "sound 9 at 1,2,3", "trail 1,2,3 to 1,50,3 7/2",
                                        "flash 4 2 at 1,2,3", "flash 4 2 at 1,2,3"}));
}

TEST_F(ShotEffectsTest, ABulletShotFliesUnlessTheTargetIsAtTheMuzzleOrItsModelIsMissing) {
    const auto plain = Load(Gun(2));
    MuzzleRecord slot;
    slot.frame = muzzles->FindFrame("muzzle");
    tagQN_3DQST atMuzzle, away;
    away.translation = {0, 80, 0};
    SpawnMuzzleBullet(*plain, slot, &atMuzzle, 1);
    // A target at the muzzle leaves no distance to fly, so the flash and sound come but the list
    // stays empty.
    EXPECT_EQ(FindFrameBulletList()->Count(), 0u);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"flash 4 2 at 0,0,0", "sound 9 at 0,0,0"}));
    view.calls.clear();
    SpawnMuzzleBullet(*plain, slot, &away, 0);
    ASSERT_EQ(FindFrameBulletList()->Count(), 1u);
    // The slot points at the holder that the list's entry owns, so it is good only while that
    // entry lives.
    EXPECT_EQ(slot.bullet, FindFrameBulletList()->At(0).holder.get());
    EXPECT_EQ(FindFrameBulletList()->At(0).speed, 100.0f);
    EXPECT_EQ(view.calls, std::vector<std::string>{"flash 4 2 at 0,0,0"});

    // One name has no file behind it and the other climbs out of the object folder. Neither may
    // add a bullet, so the count stays at the one fired above.
    for (const std::u16string& model :
         {std::u16string(u"missing.DET"), std::u16string(u"../../escape.DET")}) {
        testsupport::WeaponPartFixture named = Gun(2);
        named.projectileTexts = {model, u"shell.rss", u"shell"};
        const auto weapon = Load(named);
        view.calls.clear();
        SpawnMuzzleBullet(*weapon, slot, &away, 1);
        EXPECT_TRUE(view.calls.empty()) << "no flash or sound for a bullet that cannot be made";
        EXPECT_EQ(FindFrameBulletList()->Count(), 1u);
    }
}

TEST_F(ShotEffectsTest, HitBurstsTakeTheirRowScatterAndSoundOnlyOnTheFirst) {
    struct Case {
        std::uint32_t shotKind, effectKind, row;
    } const cases[] = {{1, 0, 2}, {0, 0, 1}, {0, 3, 1}, {0, 1, 0}, {2, 2, 0}, {0, 4, 2}, {0, 0xFFFFFFFF, 2}};
    // For shot kind 0, effects 0 and 3 take row 1, effect 1 takes row 0, and values past the known
    // ones, such as 4 and 0xFFFFFFFF, fall to row 2. Shot kind 1 takes row 2 even with effect 0.
    tagQN_3DQST hit;
    hit.translation = {100, 200, 10};
    for (const Case& c : cases) {
        testsupport::WeaponPartFixture gun = Gun(c.shotKind);
        gun.commonValues[3] = c.effectKind;
        view.hits.clear();
        SpawnShotHitBursts(*Load(gun), hit);
        ASSERT_EQ(view.hits.size(), 3u);
        for (std::size_t i = 0; i < view.hits.size(); ++i) {
            const Burst& burst = view.hits[i];
            EXPECT_EQ(burst.row, c.row) << c.effectKind;
            // The three bursts start at 0, 0.032 and 0.064 seconds, and only the first asks for
            // the sound, so one hit is heard once.
            EXPECT_EQ(burst.sound, i == 0 ? 1 : 0);
            EXPECT_FLOAT_EQ(burst.delay, 0.032f * float(i));
            // Half the part's spark size of 8.
            EXPECT_EQ(burst.size, 4.0f);
            const tagQN_3DVECTOR off = burst.position - hit.translation;
            for (const float o : {off.x, off.y, off.z}) {
                // The scatter is in whole units from -5 to 4 on each axis, so the upper end is one
                // short of the lower.
                EXPECT_GE(o, -5.0f);
                EXPECT_LE(o, 4.0f);
                EXPECT_EQ(o, std::floor(o));
            }
        }
    }
    testsupport::WeaponPartFixture many = Gun(0);
    // The largest possible count must still stop at the ring size, here 20; without that cap the
    // loop would run for billions of bursts.
    many.effectValues[0] = 0xFFFFFFFF;
    view.hits.clear();
    view.ring = 20;
    SpawnShotHitBursts(*Load(many), hit);
    EXPECT_EQ(view.hits.size(), 20u) << "no more bursts than the ring shows";
}

TEST_F(ShotEffectsTest, AHitFacesTheShooterAndAShooterAtTheTargetShowsItFacingY) {
    struct Case {
        const char* what;
        tagQN_3DVECTOR shooter;
        // The hit lies on the target's radius of 6 on the side of the shooter: one at +x gives (6,
        // 0, 0). A shooter at the target has no direction, so +y stands in.
        tagQN_3DVECTOR centre;
    } const cases[] = {
        {"from +x", {500, 0, 0}, {6, 0, 0}},
        {"from -y", {0, -300, 0}, {0, -6, 0}},
        {"at the target", {0, 0, 0}, {0, 6, 0}},
    };
    tagQN_3DQST target;
    for (const Case& c : cases) {
        PlayerObject* shooter = Shooter(c.shooter);
        view.hits.clear();
        view.calls.clear();
        PlayerObject::FireWeaponEffect(shooter, target, 6.0f, 1);
        ASSERT_EQ(view.hits.size(), 3u) << c.what;
        for (const Burst& burst : view.hits) {
            const tagQN_3DVECTOR off = burst.position - c.centre;
            // At most 5 of scatter on each of three axes adds up to 15.
            EXPECT_LE(std::abs(off.x) + std::abs(off.y) + std::abs(off.z), 15.0f) << c.what;
        }
        EXPECT_EQ(view.calls, std::vector<std::string>{"guard 6 at " + RecordedShots::Of(c.centre)})
            << c.what;
    }
}

TEST_F(ShotEffectsTest, AMissStrikesTheGroundFourRadiiBehindTheTarget) {
    // Flat ground at height 0 everywhere, so the target's z is its height above the ground.
    SetGroundHeightSource([](float, float) { return std::optional<float>(0.0f); });
    tagQN_3DQST target;
    target.translation = {10, 20, 0.2f};
    PlayGroundImpact(nullptr, target, 2.0f);
    EXPECT_TRUE(view.pillars.empty()) << "0.2 above the ground: off it";
    target.translation.z = 0.1f;
    PlayGroundImpact(nullptr, target, 2.0f);
    ASSERT_EQ(view.pillars.size(), 1u);
    // Without a shooter, behind means toward -y: 20 - 4 * 2 = 12. The height is the ground's, not
    // the target's 0.1.
    EXPECT_EQ(view.pillars[0].position, (tagQN_3DVECTOR{10, 12, 0})) << "4 r behind, on the ground";
    EXPECT_EQ(view.pillars[0].size, 30.0f);

    view.pillars.clear();
    // From y 500 the shot also travels toward -y, so the impact centre is again (10, 12). With the
    // action state cached, the gun's own 3 sparks replace the single pillar of size 30.
    PlayerObject* shooter = Shooter({10, 500, 0}, true);
    PlayGroundImpact(shooter, target, 2.0f);
    ASSERT_EQ(view.pillars.size(), 3u) << "the gun's sparks";
    for (const Burst& burst : view.pillars) {
        EXPECT_LE(std::abs(burst.position.x - 10.0f), 15.0f);
        EXPECT_LE(std::abs(burst.position.y - 12.0f), 15.0f);
        // Pillars scatter only sideways; a change in height would lift them off the ground or bury
        // them.
        EXPECT_EQ(burst.position.z, view.pillars[0].position.z) << "on the ground";
    }
    EXPECT_EQ(view.pillars[0].sound, 1);

    // The target is still low enough to strike, so only the change of area can stop the pillar.
    State().areaNumber = GameState::kFirstSpaceArea;
    view.pillars.clear();
    PlayGroundImpact(nullptr, target, 2.0f);
    EXPECT_TRUE(view.pillars.empty()) << "no ground in space";
    SetGroundHeightSource(nullptr);
}

}  // namespace
