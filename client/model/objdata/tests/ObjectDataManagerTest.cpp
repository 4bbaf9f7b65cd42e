/*
 * Drives ObjectDataManager's Load, Clear and machine setup against in-memory files and a client
 * session. The load tests spoil one of the three link files, which are read in the order id,
 * weapon, equip, and check which tables and sub-objects exist afterwards. The machine test gives
 * the session a player, templates and a fitted machine, then checks the scaled numbers that
 * SetupMachineParameters works out from them. The rest covers the state words and index limits.
 */
#include "client/model/objdata/ObjectDataManager.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "client/model/objdata/ControlInput.h"
#include "client/model/objdata/FrameBulletList.h"
#include "client/model/objdata/ObjectFactory.h"
#include "client/model/objdata/WeaponPartCache.h"
#include "client/model/objdata/tests/ObjectDataFixture.h"
#include "client/player/PlayerObject.h"
#include "client/session/ClientSession.h"
#include "qn/time/QnControlTimer.h"
#include "tests/support/ItemRecordBytes.h"
#include "tests/support/SampleTableFiles.h"

namespace {

constexpr char kIdLink[] = "resource/OBJECT/IDLink.bin";
constexpr char kWeaponLink[] = "resource/OBJECT/OBJ_0007/WeaponLink.bin";
constexpr char kEquipLink[] = "resource/OBJECT/OBJ_0007/EquipLink.bin";

// The three link files with a row each, and a weapon list of one entry.
class ObjectDataManagerTest : public objdatatest::ObjectDataTest {
  protected:
    ObjectDataManagerTest() {
        AddLinkFiles(files);
        AddWeaponList({{3, 0x10000, u"p.WEF"}});
    }
    static void AddLinkFiles(QnMemoryFileSystem& to, const char* except = "") {
        if (std::string_view(except) != kIdLink)
            to.AddFile(kIdLink,
                       testsupport::WriteIdLinkFile({{.modelId = 0x400005, .name = u"machine.set"}}));
        if (std::string_view(except) != kWeaponLink)
            to.AddFile(kWeaponLink, testsupport::WriteLinkFile({{7, {{0x400005, 3}}}}));
        if (std::string_view(except) != kEquipLink)
            to.AddFile(kEquipLink, testsupport::WriteLinkFile({{0x400005, {{7, 1}}}}));
    }
    bool HasSubObjects() const {
        return objects.GetObjectFactory() && objects.GetWeaponPartCache() && objects.GetFrameBulletList() &&
               objects.GetControlInput();
    }

    ObjectDataManager objects;
};

TEST_F(ObjectDataManagerTest, EachMissingLinkFileStopsTheLoadBeforeAnySubObjectIsMade) {
    // One manager serves all three cases, so they run from the fewest tables read to the most:
    // each false is checked before a successful read could have filled that table.
    struct Case {
        const char* missing;
        bool idLinks, weaponLinks;
    } const cases[] = {{kIdLink, false, false}, {kWeaponLink, true, false}, {kEquipLink, true, true}};
    for (const Case& c : cases) {
        QnMemoryFileSystem without;
        CQnFile file{without};
        AddLinkFiles(without, c.missing);
        // The global points at this pass's file object only during Load. It must go back to the
        // fixture's before the local one is destroyed at the end of the pass.
        QN::g_pGlobal->pFile = &file;
        EXPECT_FALSE(objects.Load()) << c.missing;
        QN::g_pGlobal->pFile = &this->file;
        EXPECT_EQ(objects.FindIdLink(0x400005) != nullptr, c.idLinks) << c.missing;
        EXPECT_EQ(objects.FindWeaponLink(7) != nullptr, c.weaponLinks) << c.missing;
        EXPECT_EQ(objects.FindEquipLink(0x400005), nullptr) << c.missing;
        EXPECT_EQ(objects.GetObjectFactory(), nullptr) << c.missing;
        EXPECT_EQ(objects.GetWeaponPartCache(), nullptr) << c.missing;
        EXPECT_EQ(objects.GetFrameBulletList(), nullptr) << c.missing;
        EXPECT_EQ(objects.GetControlInput(), nullptr) << c.missing;
    }
    ASSERT_TRUE(objects.Load());
    EXPECT_NE(objects.FindEquipLink(0x400005), nullptr);
    ASSERT_TRUE(HasSubObjects());
    EXPECT_EQ(objects.GetWeaponPartCache()->FindWeaponIndex(3), 0)
        << "the weapon list is read with the cache";
    const ObjectFactory& factory = *objects.GetObjectFactory();
    EXPECT_NE(factory.NewControlTimer(), nullptr);
}

TEST_F(ObjectDataManagerTest, ABadTableStillMakesTheSubObjectsButLeavesTheLaterTablesUnread) {
    // The file is there but has version 256, which the reader refuses. Load still fails, but not
    // as for an absent file: the id links before it are in, the equip links after it are not, and
    // the sub-objects are made all the same.
    files.AddFile(kWeaponLink, testsupport::WriteLinkFile({{7, {{1, 3}}}}, 256));
    EXPECT_FALSE(objects.Load());
    EXPECT_NE(objects.FindIdLink(0x400005), nullptr);
    EXPECT_EQ(objects.FindEquipLink(0x400005), nullptr);
    EXPECT_TRUE(HasSubObjects());
    objects.Clear();
    EXPECT_EQ(objects.FindIdLink(0x400005), nullptr);
    EXPECT_FALSE(HasSubObjects() || objects.GetObjectFactory() || objects.GetWeaponPartCache());
}

TEST_F(ObjectDataManagerTest, StateWordsAndValuesKeepTheirBitsAndDefaults) {
    // Bit 0 is worth 1 and the flag 2, so both make 3 and dropping bit 0 leaves 2, which is not
    // zero. The control state setter below acts on a second, separate value.
    objects.SetStateBit0(true);
    EXPECT_FALSE(objects.GetStateFlag());
    objects.SetStateFlag(true);
    EXPECT_EQ(objects.StateWord(), 3);
    EXPECT_TRUE(objects.GetStateFlag());
    objects.SetStateBit0(false);
    EXPECT_FALSE(objects.IsStateWordZero());
    objects.SetStateFlag(false);
    EXPECT_TRUE(objects.IsStateWordZero());

    objects.SetControlStateFlag(true);
    EXPECT_FALSE(objects.IsStateValueZero());
    objects.ClearStateValue();
    EXPECT_TRUE(objects.IsStateValueZero());

    for (const int32_t index : {4, -1}) {
        EXPECT_EQ(objects.GetBodyParamX(index), 0.0f);
        EXPECT_EQ(objects.GetBodyParamY(index), 0.0f);
        EXPECT_EQ(objects.GetBodyParamB(index), 0.0f);
    }
    EXPECT_EQ(objects.GetModelSlot(2), nullptr);
    EXPECT_NE(objects.GetModelSlot(1), nullptr);
    EXPECT_EQ(objects.ReleaseModelSlot(2), 0);
    EXPECT_EQ(objects.ReleaseModelSlot(0), 0) << "an empty slot";
    objects.SetPlayerPosition({1, 2, 3});
    EXPECT_EQ(objects.GetPlayerPositionRef().y, 2.0f);
}

// The own player wears machine 2000 (vehicle template 410001) fitted with engine 290001.
class MachineParametersTest : public ObjectDataManagerTest {
  protected:
    static constexpr uint64_t kMachine = 2000;
    static constexpr uint32_t kVehicle = 410001, kEngine = 290001, kRack = 120001;

    MachineParametersTest() {
        ClientSession& session = *GetClientSession();
        KQ_Player player;
        // Containers get the ids 1000 and up, so the rack stored as item 1001 is the player's
        // container at place 1, and machine 2000 belongs to the player by lying in it.
        for (size_t place = 0; place < player.FixedContainerIDs.size(); ++place)
            player.FixedContainerIDs[place] = 1000 + place;
        session.SetPlayerRecord(player);
        // Row 1 of each table is the one used: template 410001 is row 1 of kind 41 and engine
        // 290001 row 1 of kind 29. Row 0 stays at its defaults.
        std::vector<VehicleTemplate> vehicles(2);
        vehicles[1].slotRows = {{100, 200, 300, 400}, {1000, 2000, 3000, 4000}};
        vehicles[1].engineScale1 = 10000;
        vehicles[1].engineScale2 = 20000;
        vehicles[1].value17 = 250;
        EXPECT_TRUE(LoadKindRows(session.Registry(), vehicles, 41));
        std::vector<EngineTemplate> engines(2);
        engines[1].points = {{100, 200, 300}, {10, 20, 30}, {1, 2, 3}};
        EXPECT_TRUE(LoadKindRows(session.Registry(), engines, 29));
        EXPECT_TRUE(testsupport::StoreItemRecord(
            session.ItemStore(), 1001, testsupport::RackBytes(1001, kRack, {{kMachine, kVehicle}})));
        KQ_ClientSimpleVector machine;
        machine._item_id = kMachine;
        machine._item_template_id = kVehicle;
        machine._item_count = 1;
        // Durability entry 17 of the machine holds the template id of its engine, which is how
        // setup gets from the machine to the engine's points.
        machine.SetDurability(17, int32_t(kEngine));
        serialbuffer bytes;
        machine.Serialize(bytes);
        EXPECT_TRUE(testsupport::StoreItemRecord(session.ItemStore(), kMachine, bytes));
    }
    ~MachineParametersTest() override { DestroyClientSession(); }
};

TEST_F(MachineParametersTest, EngineVectorsAreScaledByAHundredthAndTemplateSettingsByATenThousandth) {
    objects.SetStateFlag(true);
    objects.SetControlStateBit0(true);
    ASSERT_TRUE(objects.SetupMachineParameters(kMachine));
    // Engine point 0 is (100, 200, 300); a hundredth of it at the first scale, 10000 / 10000 = 1,
    // gives 1 and 3. The settings come from the vehicle's rows: 100 / 10000 = 0.01 and 3000 /
    // 10000 = 0.3.
    EXPECT_FLOAT_EQ(objects.GetBodyParamX(0), 1.0f);
    EXPECT_FLOAT_EQ(objects.GetBodyParamZ(0), 3.0f);
    EXPECT_FLOAT_EQ(objects.GetBodyParamA(0), 0.01f);
    EXPECT_FLOAT_EQ(objects.GetBodyParamB(2), 0.3f);
    // Point 1 has y 20: 20 / 100 = 0.2, times the second scale 20000 / 10000 = 2, gives 0.4.
    EXPECT_FLOAT_EQ(objects.GetBodyParamY(1), 0.4f) << "the secondary vector: point 1 at the second scale";
    EXPECT_EQ(objects.GetBodyParamX(3), 0.0f) << "the engine has no fourth point";
    // The vehicle's fourth setting, 400, would give 0.04, but it is not used without an engine
    // point to go with it.
    EXPECT_EQ(objects.GetBodyParamA(3), 0.0f);
    EXPECT_EQ(objects.MachineCapacity(), 250);
    EXPECT_EQ(objects.MachineItemId(), kMachine);
    EXPECT_TRUE(objects.IsStateWordZero() && objects.IsStateValueZero()) << "both words reset";

    objects.SetStateBit0(true);
    objects.Clear();
    EXPECT_EQ(objects.MachineCapacity(), 1);
    EXPECT_EQ(objects.MachineItemId(), 0u);
    EXPECT_EQ(objects.GetBodyParamX(0), 0.0f);
    EXPECT_EQ(objects.StateWord(), 1) << "the state words stay";

    EXPECT_FALSE(objects.SetupMachineParameters(9999)) << "an item the player does not own";
    // A refused setup still records the item id it was asked for, so the id alone does not show
    // that a machine is set up.
    EXPECT_EQ(objects.MachineItemId(), 9999u);
    EXPECT_EQ(objects.MachineCapacity(), 1);
}

}  // namespace
