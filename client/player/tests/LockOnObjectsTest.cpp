/*
 * Tests locking onto items lying in space, which need a row in the session's item store and a
 * placed model in the object directory. The fixture puts in-memory files and its own services into
 * the global block, loads one box model for three templates, and arms the own player. Lay then
 * adds an item to store and directory, PointAhead puts the cursor over it, and ClickedObject runs
 * the update and reports the locked id. Set-up order matters, since the model list is read through
 * the global file services.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "client/masterdata/records/ItemKindTemplates.h"
#include "client/model/pool/ModelNameTable.h"
#include "client/model/pool/ObjectDirectory.h"
#include "client/player/LockOnList.h"
#include "client/player/tests/LockOnFixture.h"
#include "client/protocol/PlayerRecords.h"
#include "client/xm/XmRootManager.h"
#include "client/xm/tests/XmSceneFixture.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/formats/ModelFile.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "tests/support/ObjectDataFiles.h"
#include "tests/support/SampleTableFiles.h"

namespace {

// Templates: a crate (kind 30, never locked), a target (kind 33), a camp (kind 34) and a machine.
constexpr std::uint32_t kCrate = 300001, kTarget = 330001, kCamp = 340001, kMachine = 410001;
constexpr std::uint32_t kStranger = 0x99;
constexpr std::uint8_t kOwnNation = 1;

// The lock-on world with the objects' models in files, an object directory whose pool holds them, and a
// camp template of the own nation.
class LockOnObjectsTest : public lockontest::LockOnTest {
  protected:
    // The global pointers are saved before they are replaced, and the files are added before
    // LoadModelList reads the list. EXPECT is used because the ASSERT macros cannot be used in a
    // constructor.
    LockOnObjectsTest() {
        tagQN_GLOBAL& g = *QN::g_pGlobal;
        saved_ = {g.pFileSystem, g.pFile, g.pHierarchy, g.pGraphics};
        g.pFileSystem = &files;
        g.pFile = &file;
        g.pHierarchy = &hierarchy;
        g.pGraphics = &graphics;
        CXmRootManager::Start();
        CXmRootManager::GetInstance().GetObjectManager()->Initialize();
        files.AddFile("resource/OBJECT/obj_0012/box.DET",
                      WriteModelFile({xmtest::SquareFrame("root", -1), xmtest::SquareFrame("BOX", 0),
                                      xmtest::SquareFrame("body", 1, "wood")}));
        std::vector<testsupport::ModelListEntryFixture> models;
        for (std::uint32_t model : {kCrate, kTarget, kCamp})
            models.push_back({model, u"box", u"BOX", u"box.DET", u"box.DET"});
        files.AddFile("resource/OBJECT/obj_0012/ItemData.elt", testsupport::WriteModelList(models));
        EXPECT_TRUE(ModelNameTable::Instance().LoadModelList(ModelNameTable::kModelListPath));
        WorldObjectDirectory() = std::make_unique<ObjectDirectory>();
        WorldObjectDirectory()->CreateOwners();
        std::vector<CampTemplate> camps(2);
        // Camp template 340001 takes its nation from row 1, hence two rows with the first left at
        // its defaults.
        camps[1].nationality = kOwnNation;
        EXPECT_TRUE(LoadKindRows(lockSession.data.Registry(), camps, 34));
        // The nation sits in the top byte of the flags: nation 1 gives 0x01000000.
        own->flags |= std::uint32_t{kOwnNation} << 24;
        Arm();
    }
    // The directory, the name table and the root manager go while the files, the hierarchy and the
    // global pointers are still in place; the pointers are put back last. The base destructor then
    // empties the lock list.
    ~LockOnObjectsTest() override {
        WorldObjectDirectory().reset();
        ModelNameTable::DestroyInstance();
        CXmRootManager::Destroy();
        tagQN_GLOBAL& g = *QN::g_pGlobal;
        std::tie(g.pFileSystem, g.pFile, g.pHierarchy, g.pGraphics) = saved_;
    }

    // An item of the template lying ahead at (x, y, 0), owned by the player, listed in scale class 1 by
    // its distance y; it is put in the directory unless it is a machine.
    LockOnEntry Lay(std::uint64_t id, std::uint32_t templateId, float x, float y,
                    std::uint32_t owner = kOwnId, std::int32_t durability = 1) {
        KQ_SpaceCoordItem item;
        item.ItemID = id;
        item.TemplateID = templateId;
        // Stored in quarter units, so y = 200 becomes 800. The x value goes only into the
        // directory's transform below.
        item.Coord.y = static_cast<std::int32_t>(y * 4);
        item.PlayerID = owner;
        item.Durability = durability;
        item.OwnerTimeLimit = 0xFFFFFFFF;
        lockSession.data.SpaceItems().AddItem(0, 1, 0, SpaceItemStore::kNoActingPlayer, item, {});
        // The fixture lists no model for the machine template, so its item is put in the store
        // alone.
        if (templateId != kMachine) {
            tagQNF_FRAME* frame = nullptr;
            tagQNF_DRAWELEMENT* element = nullptr;
            EXPECT_TRUE(WorldObjectDirectory()->CreateObject(templateId, id, frame, element, 0)) << id;
            tagQN_3DQST at;
            at.translation = {x, y, 0};
            EXPECT_TRUE(WorldObjectDirectory()->SetTransform(templateId, id, &at)) << id;
        }
        return LockOnEntry::OnObject(id, static_cast<std::int32_t>(templateId));
    }
    // The cursor on the point straight ahead, where the items laid at x = 0 are seen.
    void PointAhead() {
        // The camera looks along +y from the origin, so points on that axis share one pixel: items
        // at y = 200 and y = 300 are both under this cursor.
        const tagQN_VIEWPORT::ScreenPoint screen = view.viewport->Convert3DtoScreen({0, 100, 0});
        State().cursorPoint[0] = static_cast<std::int32_t>(std::lround(screen.x));
        State().cursorPoint[1] = static_cast<std::int32_t>(std::lround(screen.y));
    }
    // The id of the object a click locks; 0 when nothing is locked.
    std::uint64_t ClickedObject() {
        LockOnEntry out;
        if (!UpdateLockOn(out, 0)) return 0;
        return out.ObjectId() ? *out.ObjectId() : 0;
    }

    // Built in this order before the constructor body runs: file refers to files, and hierarchy to
    // the base fixture's graphics.
    QnMemoryFileSystem files;
    CQnFile file{files};
    CQnfHierarchy hierarchy{graphics};

  private:
    std::tuple<decltype(tagQN_GLOBAL::pFileSystem), decltype(tagQN_GLOBAL::pFile),
               decltype(tagQN_GLOBAL::pHierarchy), decltype(tagQN_GLOBAL::pGraphics)>
        saved_;
};

// Within one scale class the item laid last wins: 502 at 300 beats 501 at 200. Distance does not
// decide here, unlike between the candidates given to ChooseLockOnCandidate.
TEST_F(LockOnObjectsTest, OfTwoObjectsUnderTheCursorTheLaterOfTheClassIsLockedEvenWhenFarther) {
    Lay(501, kTarget, 0, 200);
    Lay(502, kTarget, 0, 300);
    PointAhead();
    EXPECT_EQ(ClickedObject(), 502u);
    ASSERT_EQ(GetLockOnList().size(), 1u);
    EXPECT_EQ(*GetLockOnList().front().ObjectId(), 502u);
    EXPECT_EQ(view.sounds.size(), 1u);
}

TEST_F(LockOnObjectsTest, OnlyLockableKindsNotLyingVehiclesCanBeLocked) {
    struct Case {
        const char* what;
        std::uint32_t templateId;
        std::int32_t durability;
        LockOnCheck check;
    } const cases[] = {
        {"a camp", kCamp, 1, kLockable},
        {"a target", kTarget, 1, kLockable},
        {"a crate", kCrate, 1, kInvalidTarget},
        {"a machine lying in space", kMachine, 0, kInvalidTarget},
    };
    std::uint64_t id = 600;
    for (const Case& c : cases)
        EXPECT_EQ(CheckLockOnTarget(Lay(++id, c.templateId, 0, 200, kOwnId, c.durability)), c.check)
            << c.what;
    EXPECT_EQ(CheckLockOnTarget(LockOnEntry::OnObject(999, kCamp)), kInvalidTarget)
        << "an item not in the store";
    GetLockOnList() = {};
    PointAhead();
    // Items 601 to 604 were laid at the same point. The crate and the machine came after the
    // target but cannot be locked, so the last lockable one, 602, is taken.
    EXPECT_EQ(ClickedObject(), 602u) << "the lockable one under the cursor";
}

TEST_F(LockOnObjectsTest, ACampOfTheOwnNationOfAnotherPlayerAsksForConfirmation) {
    struct Case {
        const char* what;
        std::uint32_t owner;
        std::uint8_t nation;
        bool asks;
    } const cases[] = {
        {"another player's camp of the own nation", kStranger, kOwnNation, true},
        {"the own camp", kOwnId, kOwnNation, false},
        {"another nation's camp", kStranger, kOwnNation + 1, false},
    };
    std::uint64_t id = 700;
    for (const Case& c : cases) {
        // The old nation is masked out first; OR alone would turn 1 into 3 when nation 2 is set.
        own->flags = (own->flags & 0x00FFFFFFu) | (std::uint32_t{c.nation} << 24);
        Lay(++id, kCamp, 0, 200, c.owner);
        PointAhead();
        windows.confirms.clear();
        EXPECT_EQ(ClickedObject(), id) << c.what;
        const std::vector<std::vector<std::int32_t>> campConfirm = {{5, -1}};
        EXPECT_EQ(windows.confirms, c.asks ? campConfirm : decltype(campConfirm){}) << c.what;
        EXPECT_TRUE(windows.waits.empty()) << c.what << ": a camp waits for no owner";
        EXPECT_TRUE(lockSession.infoRequests.empty()) << c.what;
        // Takes the camp out of store, directory and lock list, so that the next case has a single
        // camp under the cursor and its click is a new lock.
        lockSession.data.SpaceItems().Clear();
        WorldObjectDirectory()->RemoveObject(kCamp, id);
        GetLockOnList() = {};
    }
}

TEST_F(LockOnObjectsTest, AnotherPlayersItemWaitsForItsOwnersSimpleInfo) {
    Lay(801, kTarget, 0, 200, kStranger);
    PointAhead();
    ASSERT_EQ(ClickedObject(), 801u);
    EXPECT_EQ(lockSession.infoRequests, std::vector<std::uint32_t>{kStranger});
    EXPECT_EQ(windows.waits, (std::vector<std::pair<std::uint32_t, std::uint64_t>>{{kStranger, 801}}));

    // Known already: nothing is asked, the item still waits to be shown.
    GetLockOnList() = {};
    lockSession.infoRequests.clear();
    windows.waits.clear();
    KQ_SimplePlayerInfo info;
    info.PlayerID = kStranger;
    lockSession.data.PlayerCache().AddSimplePlayerInfo(info, 0);
    ASSERT_EQ(ClickedObject(), 801u);
    EXPECT_TRUE(lockSession.infoRequests.empty());
    EXPECT_EQ(windows.waits, (std::vector<std::pair<std::uint32_t, std::uint64_t>>{{kStranger, 801}}));
    EXPECT_TRUE(windows.confirms.empty());
}

TEST_F(LockOnObjectsTest, WithoutAnObjectDirectoryNoObjectCanBeLocked) {
    const LockOnEntry camp = Lay(901, kCamp, 0, 200);
    ASSERT_EQ(CheckLockOnTarget(camp), kLockable);
    // The item stays in the store, so the changed answer comes from the missing directory alone.
    // The fixture's destructor resets the empty pointer again, which does nothing.
    WorldObjectDirectory().reset();
    EXPECT_EQ(CheckLockOnTarget(camp), kInvalidTarget);
    PointAhead();
    EXPECT_EQ(ClickedObject(), 0u);
}

}  // namespace
