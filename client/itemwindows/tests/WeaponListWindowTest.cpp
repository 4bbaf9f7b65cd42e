/*
 * Opens the weapon list for an armed machine whose mounts each test chooses, then checks its rows,
 * the candidates on offer, the plan and what Apply() sends. Two numberings run through the tests:
 * a row of the window and the index of a mount. Row 1 is kept for the shield, so without a shield
 * mount the second mount stands on row 2. Choosing a candidate changes the plan for the selected
 * row's mount, and Apply() turns the plan into one request. The last fixture adds a loopback game
 * server to compare that request's bytes.
 */
#include "client/itemwindows/WeaponListWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/gamewindow/WindowTips.h"
#include "client/gamewindow/tests/GameWindowFixture.h"
#include "client/masterdata/records/VehicleEquipmentTemplates.h"
#include "client/masterdata/records/VehicleTemplate.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/session/kqc_Freedom.h"
#include "client/session/tests/SessionTestSupport.h"
#include "client/ui/widgets/UiCell.h"
#include "client/ui/widgets/UiListView.h"
#include "client/ui/widgets/UiRadioButton.h"
#include "client/ui/widgets/UiRadioGroup.h"
#include "platform/window/WindowMessages.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"
#include "tests/peers/GameServerPeer.h"
#include "tests/support/ArmedPlayerData.h"

namespace {

using List = WeaponListWindow;
using testsupport::kArmedGun;
using testsupport::kArmedGunId;

constexpr std::uint64_t kCargoId = 2002, kShellsId = 4000, kSpareGunId = 3001;
constexpr std::uint32_t kCargoBag = 110005, kShell = 540001;
constexpr std::uint32_t kMountType = 2;

// The weapon list of the sample layout in the armed machine: its gun ("Cannon", 120 rounds a magazine) on
// the first mount, a spare gun with 30 rounds in the cargo; every mount takes the guns' mount type.
class WeaponListWindowTest : public gamewindowtest::GameWindowTest {
  protected:
    WeaponListWindowTest() {
        LoadSampleUi();
        RequestTask();
        // The game state gets the address of a member of this fixture, so the destructor has to
        // take it back before the member goes.
        GetGameState()->objectDataManager = &objects;
        testsupport::ArmedGun gun;
        gun.weapon.displayName = u"Cannon";
        gun.weapon.subType = kMountType;
        gun.weapon.ammunitionCapacity = 120;
        EXPECT_TRUE(testsupport::ArmPlayer(Session(), gun));
        KQ_ClientSimpleItem spare;
        spare._item_id = kSpareGunId;
        // The spare shares the mounted gun's template, so both show as "Cannon" with a capacity of
        // 120. Tests tell them apart by id, or by the 30 rounds stored below.
        spare._item_template_id = kArmedGun;
        spare._item_count = 1;
        spare._durability = {10, 50, 0, 0, 0, 0, 0};
        spare._auxiliary = {30};
        serialbuffer spareBytes;
        spare.Serialize(spareBytes);
        PlayerItemStore& store = Session().ItemStore();
        // The cargo bag names the spare and the shells, and the spare's own record follows. The
        // shells never appear in the lists of candidates the tests expect.
        EXPECT_TRUE(testsupport::StoreItemRecord(
            store, kCargoId,
            testsupport::BagBytes(kCargoId, kCargoBag, {{kShellsId, kShell}, {kSpareGunId, kArmedGun}})));
        EXPECT_TRUE(testsupport::StoreItemRecord(store, kSpareGunId, spareBytes));
        // Makes the gun on the first mount the active weapon, which is the row selected when the
        // list opens.
        Session().activeWeaponIndex = 0;
    }
    // The body runs before the members are destroyed, so the game state never points at a dead
    // manager.
    ~WeaponListWindowTest() override { GetGameState()->objectDataManager = nullptr; }

    template <class W = List>
    W& OpenWith(const std::vector<std::uint32_t>& kinds) {
        // The templates are loaded before the window opens, as it builds its rows from them. The
        // machine finds its equipment through the shared id 7, and each entry of kinds becomes one
        // mount: {2, 12} gives a manipulator and a shoulder.
        TemplateRegistry& registry = Session().Registry();
        std::vector<VehicleTemplate> machines(2);
        machines[1].equipmentId = 7;
        EXPECT_TRUE(LoadKindRows(registry, machines, 41));
        std::vector<VehicleEquipmentTemplate> equipment(1);
        equipment[0].equipmentId = 7;
        equipment[0].slotKinds = kinds;
        // Each mount gets the same list, whose one set entry is at index 2, the value of
        // kMountType; the guns therefore fit on any mount a test asks for.
        equipment[0].weaponMounts =
            std::vector<CompactList<std::uint8_t>>(kinds.size(), CompactList<std::uint8_t>{0, 0, 1});
        EXPECT_TRUE(LoadRows(&TemplateRegistry::ReadVehicleEquipmentTemplate, registry, equipment));
        return Open<W>();
    }

    std::u16string Text(const List& list, std::uint32_t id) { return list.FindChild(id)->GetText(); }
    std::u16string MountName(const List& list, std::int32_t row) {
        return Text(list, List::kRows[row].mountName);
    }
    bool Enabled(const List& list, std::int32_t row) {
        return list.FindChild(List::kRows[row].button)->IsEnabled();
    }
    CUiListView& Candidates(const List& list) {
        return dynamic_cast<CUiListView&>(*list.FindChild(List::kCandidateList));
    }
    std::vector<std::uint64_t> ListedIds(const List& list) {
        std::vector<std::uint64_t> ids;
        for (const KQ_ItemIDPack& item : list.Listed()) ids.push_back(item._itemID);
        return ids;
    }
    // The candidate at the row chosen in the list, as a click on it would.
    void Choose(List& list, std::int32_t row) {
        // Setting the selection and telling the window are separate steps here, so both are done:
        // the first marks the row, the second makes the window plan that candidate.
        Candidates(list).SetCurSel(row);
        list.OnNotify(List::kCandidateList, CUiListBox::kSelectionChanged, static_cast<std::uint32_t>(row));
    }

    ObjectDataManager objects;
};

TEST_F(WeaponListWindowTest, TheShieldMountHasRowOneAndWithoutOneRowOneStaysBlank) {
    List& shielded = OpenWith({2, 1, 12});
    EXPECT_EQ(MountName(shielded, 0), u"Manipulator 1");
    EXPECT_EQ(MountName(shielded, 1), u"Shield");
    EXPECT_EQ(MountName(shielded, 2), u"Shoulder 1");
    EXPECT_EQ(Text(shielded, List::kRows[0].weaponName), u"Cannon");
    // Three mounts fill rows 0 to 2, so row 3 has no mount and its button is disabled.
    EXPECT_FALSE(Enabled(shielded, 3));
}

// The list that writes down the senders of the commands it is told of.
class HeardList : public List {
  public:
    // Notes the sender first and then passes the call on, so the list behaves as usual while it is
    // being listened to.
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override {
        if (code == ui_notify::kCommand) commands.push_back(senderId);
        List::OnNotify(senderId, code, argument);
    }
    std::vector<std::uint32_t> commands;
};

// Each show checks the active weapon's row in the row group; without a shield mount that is the row past
// the blank shield row, and row 0 while no weapon is active. The refresh checks it telling nobody: a
// command from the group would be taken for the player's choice of a row.
TEST_F(WeaponListWindowTest, TheRowGroupChecksTheActiveWeaponsRowTellingNobody) {
    // selectedRow and checked are kept apart because they differ when no weapon is active: the
    // window then has no selected row, while the group still checks row 0.
    struct Case {
        std::int32_t active, selectedRow;
        std::uint32_t checked;
    };
    const Case cases[] = {
        {1, 2, List::kRows[2].button},
        {0, 0, List::kRows[0].button},
        {List::kNoRow, List::kNoRow, List::kRows[0].button},
    };
    // The mounts 0, 1 and 2 stand on rows 0, 2 and 3, as no shield takes row 1. Active weapon 1 is
    // therefore expected on row 2.
    HeardList& list = OpenWith<HeardList>({2, 12, 13});
    const auto* group = dynamic_cast<const CUiRadioGroup*>(list.FindChild(List::kRowGroup));
    ASSERT_NE(group, nullptr);
    for (const Case& c : cases) {
        // Hidden first so that the Show() below is a real one that reads the new active weapon.
        // The commands are cleared just before it, which leaves out anything heard while hiding.
        list.Hide();
        Session().activeWeaponIndex = c.active;
        list.commands.clear();
        list.Show();
        list.Refresh();
        EXPECT_EQ(list.SelectedRow(), c.selectedRow) << "active " << c.active;
        ASSERT_NE(group->GetChecked(), nullptr) << "active " << c.active;
        EXPECT_EQ(group->GetChecked()->GetId(), c.checked) << "active " << c.active;
        EXPECT_EQ(list.commands, std::vector<std::uint32_t>{}) << "active " << c.active;
    }
}

TEST_F(WeaponListWindowTest, TheSelectedCandidatesTooltipShowsOnAClickAndGoesOffItOrOnARightPress) {
    List& list = OpenWith({2, 12});
    ASSERT_EQ(Candidates(list).GetCurSel(), 0) << "the mounted gun";
    // The manager holds one current tooltip, so comparing its address with the item tip's tells
    // whether this very tip is up.
    const auto TipShown = [&] { return Manager().toolTip == &Registry().GetItemTip(); };
    list.OnNotify(List::kCandidateList, ui_notify::kCommand, 0);
    EXPECT_TRUE(TipShown()) << "the gun's tooltip";
    list.MsgProc(platform::WM_RBUTTONDOWN, 0, 0);
    EXPECT_FALSE(TipShown()) << "a right press drops it";

    const UiRect rows = Candidates(list).GetScreenRect();
    // Sets the cursor and passes the same point to the handler, so the list gets one answer
    // whether it reads the cursor or the arguments.
    const auto MoveTo = [&](int y) {
        const platform::Point at{rows.x + 10, y};
        window.SetCursorScreenPosition(window.ClientToScreen(at));
        list.OnMouseMove(0, static_cast<std::int16_t>(at.x), static_cast<std::int16_t>(at.y));
    };
    // Clicked again because the right press above dropped the tooltip; the moves need it showing.
    list.OnNotify(List::kCandidateList, ui_notify::kCommand, 0);
    MoveTo(rows.y + 6);
    EXPECT_TRUE(TipShown()) << "still on the selected candidate";
    // Six pixels above the list's lower edge lies below the first row, which is the selected one,
    // so the tooltip must go.
    MoveTo(rows.y + rows.height - 6);
    EXPECT_FALSE(TipShown()) << "off the selected candidate";
}

TEST_F(WeaponListWindowTest, WithoutAShieldMountRowOneIsBlankAndDisabled) {
    List& list = OpenWith({2, 12});
    EXPECT_EQ(MountName(list, 0), u"Manipulator 1");
    EXPECT_EQ(MountName(list, 1), u"");
    EXPECT_FALSE(Enabled(list, 1));
    EXPECT_EQ(MountName(list, 2), u"Shoulder 1");
    EXPECT_TRUE(Enabled(list, 2));
    // Row 2 leads to mount 1: the blank shield row takes a place in the window but no index among
    // the mounts.
    EXPECT_EQ(list.GetWeaponIndex(2), 1);
}

TEST_F(WeaponListWindowTest, AWeaponPlannedOnOneMountIsNotOfferedForAnother) {
    List& list = OpenWith({2, 12});
    EXPECT_EQ(ListedIds(list), (std::vector<std::uint64_t>{kArmedGunId, kSpareGunId}))
        << "the mounted gun once";
    EXPECT_EQ(Candidates(list).GetCurSel(), 0) << "the mount's own weapon selected";
    // The 30 comes from the spare's auxiliary value and the 120 from the capacity in the gun's
    // template.
    EXPECT_EQ(*Candidates(list).GetRowCells(1)->GetText(1), u"30 / 120");
    // The mounted gun is already planned on mount 0, so mount 1 is offered the spare alone.
    list.SelectRow(2);
    EXPECT_EQ(ListedIds(list), std::vector<std::uint64_t>{kSpareGunId});
    EXPECT_EQ(Candidates(list).GetCurSel(), -1) << "nothing planned on the mount";
    Choose(list, 0);
    // The plan is indexed by mount, not by row: the choice made on row 2 lands in entry 1. Going
    // back to row 0 then leaves out the spare, now planned elsewhere.
    EXPECT_EQ(list.Planned()[1]._itemID, kSpareGunId);
    EXPECT_EQ(Text(list, List::kRows[2].weaponName), u"Cannon");
    list.SelectRow(0);
    EXPECT_EQ(ListedIds(list), std::vector<std::uint64_t>{kArmedGunId});
}

// The active gun stays on mount 0 and the spare is added on mount 1. With the active weapon
// untouched no change has to run, so the request is queued and the window closes straight away.
TEST_F(WeaponListWindowTest, APlanThatKeepsTheActiveWeaponIsSentAtOnce) {
    List& list = OpenWith({2, 12});
    list.SelectRow(2);
    Choose(list, 0);
    Click(*list.FindChild(List::kApplyButton));
    EXPECT_EQ(Requests(), std::vector<std::u16string>{u"EquipWeapon"});
    EXPECT_FALSE(list.IsChangingWeapon());
    EXPECT_FALSE(list.IsShown());
}

TEST_F(WeaponListWindowTest, RemovingTheActiveWeaponStartsTheChangeOrSendsNothing) {
    List& list = OpenWith({2, 12});
    // With the flag set, Apply() must hold back: no request is queued and the window stays open
    // for another try.
    objects.SetStateFlag(true);  // a change runs
    list.RemoveFromMount();
    list.Apply();
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(list.IsShown());
    objects.SetStateFlag(false);
    // The same plan is applied again without a second removal, so the refused attempt must have
    // kept it. This time the list itself raises the flag, which shows that the change has started.
    list.Apply();
    EXPECT_EQ(Requests(), std::vector<std::u16string>{u"EquipWeapon"});
    EXPECT_TRUE(list.IsChangingWeapon());
    EXPECT_TRUE(objects.GetStateFlag());
}

// The list's session connected to the game server on loopback.
class WeaponListRequestTest : public WeaponListWindowTest {
  protected:
    static constexpr std::uint32_t kOwnPlayer = 0x11, kEquipItem = 0x1b;

    // The key is set before connecting, and the peer is built from the test keys, so both ends can
    // read each other. The connection completes in the background, hence the wait for the
    // connected status; a request run earlier would find no server.
    WeaponListRequestTest() {
        ClientSession& session = Session();
        session.SetProtocolKey(sessiontest::kTestKey, sessiontest::TestTable());
        session.SetPlayer(kOwnPlayer, 1);
        EXPECT_TRUE(session.ReadyToConnectServer(kqc_Freedom::kGameServer, "127.0.0.1",
                                                 static_cast<std::int16_t>(peer.Port())));
        EXPECT_TRUE(peer.Accept());
        EXPECT_TRUE(sessiontest::Eventually(
            [&] { return session.GetServerStatus(kqc_Freedom::kGameServer) == kServerConnected; }));
    }
    // Closes the connections while the peer still exists, as members are destroyed after this
    // body.
    ~WeaponListRequestTest() override { Session().AllCloseServer(); }

    // Runs at most three frames and stops as soon as the queue is empty. The check before the read
    // tells a request that never left the queue from one the peer did not get.
    std::optional<testpeers::Frame> Received() {
        for (int frame = 0; frame < 3 && !Requests().empty(); ++frame) QN::g_pGlobal->pTask->ExecuteAllTask();
        EXPECT_TRUE(Requests().empty()) << "a request is still waiting";
        return peer.ReceiveRequest();
    }

    testpeers::GameServerPeer peer{sessiontest::TestKeys()};
};

// Expects the kept gun and the newly chosen spare in one record, in mount order. The spare was
// chosen on row 2 but is written as mount 1, since the record counts mounts and not the window's
// rows.
TEST_F(WeaponListRequestTest, ThePlanLeavesAsTheEquipRecordsLayoutSays) {
    List& list = OpenWith({2, 12});
    list.SelectRow(2);
    Choose(list, 0);
    list.Apply();
    const std::optional<testpeers::Frame> frame = Received();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->code, kEquipItem);
    // Section 2 (weapons), code 0, the player, no vehicle id, then each mount that holds a weapon: its
    // section 0, the mount, container type 4 and the item.
    const std::vector<std::uint8_t> want = testpeers::BodyWriter()
                                               .U16(2)
                                               .U16(0)
                                               .U32(kOwnPlayer)
                                               .U64(0)
                                               .Count(2)
                                               .U16(0)
                                               .U8(0)
                                               .U8(4)
                                               .U64(kArmedGunId)
                                               .U16(0)
                                               .U8(1)
                                               .U8(4)
                                               .U64(kSpareGunId)
                                               .Bytes();
    EXPECT_EQ(frame->body, want);
}

}  // namespace
