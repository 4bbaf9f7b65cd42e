/*
 * Runs the /shield command on a player's rack and cargo and checks which shield is changed, what
 * is queued and how long the change lasts. A mounted shield is taken off; with none mounted, the
 * least damaged fitting one from the cargo goes on. An accepted change leaves an EquipWeapon entry
 * on the request task and a wait entry on the control task, and a second command is refused until
 * the wait ends. ShieldChangeTest keeps the request task suspended so its entries can be read;
 * ShieldRequestTest resumes it and compares the bytes a loopback server receives.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "client/core/GameWindowIds.h"
#include "client/core/SupportTexts.h"
#include "client/hud/ShieldChange.h"
#include "client/hud/tests/HudFixture.h"
#include "client/masterdata/records/ItemKindTemplates.h"
#include "client/masterdata/records/VehicleEquipmentTemplates.h"
#include "client/masterdata/records/VehicleTemplate.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/session/tests/SessionTestSupport.h"
#include "client/sheetwindows/MachineWindow.h"
#include "qn/task/QnTask.h"
#include "tests/peers/GameServerPeer.h"
#include "tests/support/JournalTexts.h"

namespace {

using testsupport::JournalTexts;

using testsupport::kArmedGun;
using testsupport::kArmedGunId;
using testsupport::kArmedMachine;

constexpr std::uint64_t kWeaponRackId = 2001, kCargoId = 2002;
constexpr std::uint32_t kWeaponRack = 120002, kCargoBag = 110005;
constexpr std::uint32_t kShieldMount = 2;      // the mount type the shield slot accepts
constexpr std::uint32_t kWideShield = 360004;  // a mount type no slot accepts

// The armed machine with a weapon slot and a shield slot (slot 1), and four shield templates: 360001 to
// 360003 fit the shield slot and change in 100, 200 and 300 ms; 360004 fits nowhere.
class ShieldChangeTest : public hudtest::HudTest {
  protected:
    ShieldChangeTest() {
        clock.AdvanceMs(1000);
        State().tasks[GameState::SlotRequest] = tasks.CreateTask(u"Request", 0, 0x10, 0, 0, nullptr, nullptr);
        // While the task is suspended, EquipWeapon stays queued for Names to find.
        tasks.SuspendTask(State().tasks[GameState::SlotRequest]);
        State().tasks[GameState::SlotControl] = tasks.CreateTask(u"Control", 0, 4, 0, 0, nullptr, nullptr);
        AddWindow(window_id::kJournal);
        machine = static_cast<MachineWindow*>(testsupport::AddGameWindow(std::make_unique<MachineWindow>()));
        Board();
        UseEquipment(7, {0, VehicleEquipmentTemplate::kShieldSlot});
        // The index becomes the low part of the template id: with kind 36, row 1 is 360001. Row 0
        // is a filler that no test uses.
        std::vector<ShieldTemplate> shields(5);
        for (std::uint32_t i = 1; i <= 3; ++i) {
            shields[i].subType = kShieldMount;
            shields[i].changeTime = 100 * i;
        }
        shields[4].subType = 5;
        EXPECT_TRUE(LoadKindRows(GetClientSession()->Registry(), shields, 36));
    }

    // The worn machine's equipment record becomes the one of the id, with these slot kinds; every slot
    // accepts the shields' mount type.
    void UseEquipment(std::uint32_t id, const std::vector<std::uint32_t>& kinds) {
        TemplateRegistry& registry = GetClientSession()->Registry();
        // Row 1 of kind 41 is the worn machine. Its equipment id links it to the record loaded
        // below, so both must carry the same id.
        std::vector<VehicleTemplate> machines(2);
        machines[1].equipmentId = id;
        EXPECT_TRUE(LoadKindRows(registry, machines, 41));
        std::vector<VehicleEquipmentTemplate> equipment(1);
        equipment[0].equipmentId = id;
        equipment[0].slotKinds = kinds;
        // The list is indexed by mount type: {0, 0, 1} sets entry 2, which is kShieldMount, and
        // has no entry for the wide shield's type 5.
        equipment[0].weaponMounts =
            std::vector<CompactList<std::uint8_t>>(kinds.size(), CompactList<std::uint8_t>{0, 0, 1});
        EXPECT_TRUE(LoadRows(&TemplateRegistry::ReadVehicleEquipmentTemplate, registry, equipment));
    }

    // The weapon rack's slots and the cargo's shields, each shield with its durability out of 100.
    struct Carried {
        std::uint64_t id;
        std::uint32_t templateId;
        std::int32_t durability;
    };
    // The position in rack is the slot number, so a shield listed second sits in slot 1. Mounted
    // shields are named twice, in the rack for their place and in mountedShields for their
    // durability. A failed ASSERT leaves this helper but not the test that called it.
    void Equip(const std::vector<KQ_ItemIDPack>& rack, const std::vector<Carried>& cargo,
               const std::vector<Carried>& mountedShields = {}) {
        PlayerItemStore& store = GetClientSession()->ItemStore();
        ASSERT_TRUE(testsupport::StoreItemRecord(store, kWeaponRackId,
                                                 testsupport::RackBytes(kWeaponRackId, kWeaponRack, rack)));
        std::vector<KQ_ItemIDPack> packs;
        for (const Carried& shield : cargo) packs.push_back({shield.id, shield.templateId});
        ASSERT_TRUE(
            testsupport::StoreItemRecord(store, kCargoId, testsupport::BagBytes(kCargoId, kCargoBag, packs)));
        // Rack and bag hold just item and template ids, so the shields' durability has to come
        // from item records of their own.
        std::vector<Carried> records = cargo;
        records.insert(records.end(), mountedShields.begin(), mountedShields.end());
        for (const Carried& shield : records) {
            KQ_ClientSimpleItem item;
            item._item_id = shield.id;
            item._item_template_id = shield.templateId;
            item._item_count = 1;
            item._durability = {shield.durability, 100, 0, 0, 0, 0, 0};
            serialbuffer bytes;
            item.Serialize(bytes);
            ASSERT_TRUE(testsupport::StoreItemRecord(store, shield.id, bytes));
        }
    }
    std::vector<std::u16string> Names(GameState::TaskSlot slot) {
        std::vector<std::u16string> names;
        for (tagQN_TCB* tcb : State().tasks[slot]->Tcbs()) names.push_back(tcb->name);
        return names;
    }
    // Frames until the wait has gone; the milliseconds it took.
    std::uint64_t FramesOfTheWait() {
        std::uint64_t waited = 0;
        // The 10000 ms bound ends the loop should the wait entry stay; a frame counts as 16 ms.
        while (!Names(GameState::SlotControl).empty() && waited < 10000) {
            Frame();
            waited += 16;
        }
        return waited;
    }

    MachineWindow* machine = nullptr;
};

// The wait tells which shield was used: 2 * 300 = 600 ms is passed after 38 frames, 608 ms,
// whereas the spare 360001 would give 208.
TEST_F(ShieldChangeTest, AMountedShieldComesOffEvenWithSparesCarried) {
    Equip({{kArmedGunId, kArmedGun}, {5000, 360003}}, {{5001, 360001, 90}}, {{5000, 360003, 50}});
    EXPECT_EQ(Run({u"/shield", u"0"}), 1);
    EXPECT_EQ(Names(GameState::SlotRequest), std::vector<std::u16string>{u"EquipWeapon"});
    EXPECT_EQ(Names(GameState::SlotControl), std::vector<std::u16string>{u"WaitChangeEquipShieldTcb"});
    EXPECT_TRUE(Objects().GetStateFlag());
    EXPECT_TRUE(machine->IsShieldChangePending());
    EXPECT_FALSE(machine->IsShieldControlEnabled());
    EXPECT_EQ(FramesOfTheWait(), 608u) << "past twice the taken-off shield's 300 ms";
}

// Least damaged means the highest durability, and cargo order settles ties. The wait must be
// passed, not just reached: 2 * 200 = 400 ms is exactly 25 frames, yet the expected time is 26
// frames, 416 ms.
TEST_F(ShieldChangeTest, TheLeastDamagedFittingShieldGoesOnTheEarlierOnTies) {
    struct Case {
        const char* name;
        std::vector<Carried> cargo;
        std::uint64_t wait;  // the first whole frame past twice the chosen shield's change time
    };
    const std::vector<Case> cases = {
        {"one shield", {{5001, 360002, 40}}, 416},
        {"the least damaged", {{5001, 360003, 30}, {5002, 360001, 70}}, 208},
        {"the earlier of equals", {{5001, 360002, 50}, {5002, 360001, 50}}, 416},
        {"one that fits no slot is passed over", {{5001, kWideShield, 10}, {5002, 360003, 90}}, 608},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Equip({{kArmedGunId, kArmedGun}}, c.cargo);
        EXPECT_EQ(Run({u"/shield", u"0"}), 1);
        EXPECT_EQ(Run({u"/shield", u"0"}), 0) << "a second change during the wait";
        EXPECT_EQ(FramesOfTheWait(), c.wait);
        EXPECT_FALSE(Objects().GetStateFlag());
        EXPECT_FALSE(machine->IsShieldChangePending());
        EXPECT_TRUE(machine->IsShieldControlEnabled());
        // The suspended request task still holds this case's entry, so it is deleted by hand
        // before the next one.
        State().tasks[GameState::SlotRequest]->DeleteAllTcb();
    }
}

TEST_F(ShieldChangeTest, NoFittingShieldIsToldAndSendsNothing) {
    for (const std::vector<Carried>& cargo :
         {std::vector<Carried>{}, std::vector<Carried>{{5001, kWideShield, 80}}}) {
        // Clearing the log on both passes keeps the expected list at one text, 533.
        GetMessageLog().Clear();
        Equip({{kArmedGunId, kArmedGun}}, cargo);
        EXPECT_EQ(Run({u"/shield", u"0"}), 0);
        EXPECT_EQ(JournalTexts(), std::vector<std::u16string>{ResourceText(533)});
        EXPECT_TRUE(Names(GameState::SlotRequest).empty());
        EXPECT_TRUE(Names(GameState::SlotControl).empty());
        EXPECT_FALSE(Objects().GetStateFlag());
    }
}

// Slot indexes 0 to 7 are considered. Index 8 is tried twice, first as the shield slot in the
// equipment record, then as the mounted shield's place in the rack.
TEST_F(ShieldChangeTest, AShieldBeyondTheEightListedSlotsIsNotChanged) {
    UseEquipment(8, {0, 0, 0, 0, 0, 0, 0, 0, VehicleEquipmentTemplate::kShieldSlot});
    Equip({{kArmedGunId, kArmedGun}}, {{5001, 360001, 80}});
    EXPECT_EQ(Run({u"/shield", u"0"}), 0) << "the shield slot is the ninth";
    UseEquipment(9, {VehicleEquipmentTemplate::kShieldSlot});
    // Id 0 with template 0xFFFFFFFF stands for an empty slot. The cargo is empty too, so there is
    // no spare that the second command could put on instead.
    std::vector<KQ_ItemIDPack> rack(9, KQ_ItemIDPack{0, 0xFFFFFFFF});
    rack[8] = {5000, 360001};
    Equip(rack, {}, {{5000, 360001, 50}});
    EXPECT_EQ(Run({u"/shield", u"0"}), 0) << "the mounted shield sits ninth";
    EXPECT_TRUE(Names(GameState::SlotRequest).empty());
    EXPECT_TRUE(Names(GameState::SlotControl).empty());
}

// The answer is twice the item's change time, 2 * 200 = 400 for 360002. Item 540001 and machine
// 410009 make the call return false, and the wait is compared only where it returns true.
TEST_F(ShieldChangeTest, WaitTimesNeedTheMachineAndAShieldOrWeapon) {
    struct Case {
        std::uint32_t vehicle;
        KQ_ItemIDPack item;
        bool known;
        std::int32_t wait;
    };
    const std::vector<Case> cases = {
        {kArmedMachine, {5001, 360002}, true, 400},
        {kArmedMachine, {5001, 540001}, false, -1},
        {410009, {5001, 360002}, false, -1},
    };
    for (const Case& c : cases) {
        std::int32_t wait = -1;
        EXPECT_EQ(GetShieldChangeWaitTime(c.vehicle, c.item, wait), c.known) << c.item._templateID;
        if (c.known) {
            EXPECT_EQ(wait, c.wait);
        }
    }
    // With nothing to choose from, the candidate carries the empty slot's template id.
    EXPECT_EQ(GetShieldCandidate({}, 0)._templateID, 0xFFFFFFFFu);
}

// The shield change on a game server on loopback, the request task running.
class ShieldRequestTest : public ShieldChangeTest {
  protected:
    static constexpr std::uint32_t kOwnPlayer = 0x11, kEquipItem = 0x1b;

    ShieldRequestTest() {
        ClientSession& session = *GetClientSession();
        // The key has to match the test keys the peer is built with, and the player id set next is
        // the one expected in the request's body.
        session.SetProtocolKey(sessiontest::kTestKey, sessiontest::TestTable());
        session.SetPlayer(kOwnPlayer, 1);
        EXPECT_TRUE(session.ReadyToConnectServer(kqc_Freedom::kGameServer, "127.0.0.1",
                                                 static_cast<std::int16_t>(peer.Port())));
        EXPECT_TRUE(peer.Accept());
        // The status is polled until it reads connected, and only then is the request task
        // resumed, so no request runs without a server.
        EXPECT_TRUE(sessiontest::Eventually(
            [&] { return session.GetServerStatus(kqc_Freedom::kGameServer) == kServerConnected; }));
        tasks.ResumeTask(State().tasks[GameState::SlotRequest]);
        // A gun of the mount type every slot takes, so that the server is asked for the whole rack.
        testsupport::ArmedGun gun;
        gun.weapon.subType = kShieldMount;
        EXPECT_TRUE(testsupport::ArmPlayer(session, gun));
        // Called again after ArmPlayer so that the record with the shield in slot 1 is the one in
        // force.
        UseEquipment(7, {0, VehicleEquipmentTemplate::kShieldSlot});
    }
    // Closing here happens while peer still exists, since members are destroyed after this body
    // has run.
    ~ShieldRequestTest() override { GetClientSession()->AllCloseServer(); }

    // Members are initialised before the constructor's body, so the port is known when the session
    // connects.
    testpeers::GameServerPeer peer{sessiontest::TestKeys()};
};

// The request lists the rack as it will be after the change, not the difference. A mount is
// written as a 16-bit 0, the 8-bit slot, an 8-bit 4 and the 64-bit item id, so the spare in slot 1
// becomes 0, 1, 4, 5001.
TEST_F(ShieldRequestTest, TheShieldsChangeLeavesAsTheEquipRecordsLayoutSays) {
    // Taking the mounted shield off leaves the gun the only mounted weapon; putting the spare on lists it in
    // the shield slot.
    const struct Case {
        const char* why;
        std::vector<Carried> mounted;
        std::vector<std::uint8_t> mounts;
    } cases[] = {
        {"the mounted shield off",
         {{5000, 360003, 50}},
         testpeers::BodyWriter().Count(1).U16(0).U8(0).U8(4).U64(kArmedGunId).Bytes()},
        {"the spare put on",
         {},
         testpeers::BodyWriter()
             .Count(2)
             .U16(0)
             .U8(0)
             .U8(4)
             .U64(kArmedGunId)
             .U16(0)
             .U8(1)
             .U8(4)
             .U64(5001)
             .Bytes()},
    };
    for (const Case& c : cases) {
        std::vector<KQ_ItemIDPack> rack{{kArmedGunId, kArmedGun}};
        for (const Carried& shield : c.mounted) rack.push_back({shield.id, shield.templateId});
        Equip(rack, {{5001, 360001, 90}}, c.mounted);
        machine->ClearShieldChangePending();
        ASSERT_EQ(Run({u"/shield", u"0"}), 1) << c.why;
        // One frame lets the resumed request task send what the command queued.
        Frame();
        const std::optional<testpeers::Frame> frame = peer.ReceiveRequest();
        ASSERT_TRUE(frame) << c.why;
        EXPECT_EQ(frame->code, kEquipItem) << c.why;
        // Section 2 (weapons), code 0, the player, no vehicle id, then each mount that holds an item: its
        // section 0, the mount, container type 4 and the item.
        std::vector<std::uint8_t> want = testpeers::BodyWriter().U16(2).U16(0).U32(kOwnPlayer).U64(0).Bytes();
        want.insert(want.end(), c.mounts.begin(), c.mounts.end());
        EXPECT_EQ(frame->body, want) << c.why;
        // The wait is run out because a command given during it returns 0, which would fail the
        // next case.
        FramesOfTheWait();
    }
}

}  // namespace
