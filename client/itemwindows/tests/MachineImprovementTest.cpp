// The machine facility's dismantling and improvement of a machine in the product container: the checks of
// window 212, the dismantle confirmation (215), the improvement choice (217) and confirmation (216), a
// machine dropped in from the world, and the two requests as a game server on loopback receives them.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/WindowsPort.h"
#include "client/itemwindows/DevelopWindow.h"
#include "client/itemwindows/MachineJobWindows.h"
#include "client/itemwindows/tests/ShopWindowFixture.h"
#include "client/masterdata/records/FacilityTemplates.h"
#include "client/masterdata/records/ImprovementTemplates.h"
#include "client/masterdata/records/ProductionTemplates.h"
#include "client/masterdata/records/TownTemplates.h"
#include "client/masterdata/records/VehicleTemplate.h"
#include "client/ui/widgets/UiCell.h"

namespace {

using namespace itemwindowtest;
using gamewindowtest::AddNode;
using gamewindowtest::Layout;
using testpeers::BodyWriter;

constexpr std::uint64_t kProductContainer = kBackpack + 7;
// Three separate ids for the machine in the container, the ore in the cargo and the machine lying
// in the world, so a request's bytes show which of them it took.
constexpr std::uint64_t kInContainer = 7300, kOreStack = 8200, kWorldMachine = 9100;
// Machines of kind 41: the tank improves (improvement 7) and is built by factory 9; the scout has no
// production and no improvement.
constexpr std::uint32_t kScout = 410000, kTank = 410001;
constexpr std::uint32_t kImprovement = 7, kFactory = 9, kOtherFactory = 10;
constexpr std::uint32_t kTown = 21, kAtr = 22;
// Dismantling and improving share this frame code; the first word of the body tells them apart, 5
// for a dismantle and 8 for a power improvement.
constexpr std::uint32_t kProduceItem = 0x28;

// Group and index address the player's skill as types[group].values[index]. The value is the least
// that passes: with 10 required, 9 is short and 10 is enough.
SkillRequirementInfo Requirement(std::int8_t group, std::int16_t index, std::int32_t value) {
    SkillRequirementInfo requirement;
    requirement.skillGroup = group;
    requirement.skillIndex = index;
    requirement.requiredValue = value;
    return requirement;
}

ProductionMaterial Material(std::uint32_t templateId, std::int32_t count) {
    ProductionMaterial material;
    material.materialTemplate = templateId;
    material.count = count;
    return material;
}

// Keeps the facility window and its three follow-up windows registered but hidden, and loads
// template rows that link machine, production, improvement and factory by their ids. The starting
// state lets the tank be dismantled and improved; each test then changes one condition at a time
// to reach a single refusal.
class MachineImprovementTest : public LoopbackWindowTest {
  protected:
    MachineImprovementTest() {
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        auto& develop = *layouts.emplace_back(Layout(DevelopWindow212::kId, 320, 260));
        AddNode<CUiListBoxNode>(develop, DevelopWindow::kList, 10, 30, 300, 170);
        AddNode<CUiLabelNode>(develop, DevelopWindow::kCount, 10, 236, 100, 16);
        // The x positions run 10, 60, 110, 160, 210. The ids are unsigned, so the subtraction
        // relies on the loop starting at 202.
        for (std::uint32_t id = 202; id <= 206; ++id)
            AddNode<CUiButtonNode>(develop, id, 10 + 50 * (id - 202), 210, 48, 20);
        auto& dismantle = *layouts.emplace_back(Layout(DismantleWindow::kId, 300, 200));
        AddNode<CUiImageNode>(dismantle, MachineJobWindow::kPicture, 10, 30, 64, 64);
        AddNode<CUiLabelNode>(dismantle, MachineJobWindow::kName, 80, 30, 200, 16);
        AddNode<CUiListViewNode>(dismantle, DismantleWindow::kList, 10, 60, 280, 80);
        AddNode<CUiButtonNode>(dismantle, DismantleWindow::kDismantle, 10, 160, 60, 20);
        AddNode<CUiButtonNode>(dismantle, DismantleWindow::kBack, 80, 160, 60, 20);
        auto& choice = *layouts.emplace_back(Layout(ImprovementChoiceWindow::kId, 300, 200));
        AddNode<CUiImageNode>(choice, MachineJobWindow::kPicture, 10, 30, 64, 64);
        AddNode<CUiLabelNode>(choice, MachineJobWindow::kName, 80, 30, 200, 16);
        AddNode<CUiRadioGroupNode>(choice, ImprovementChoiceWindow::kGroup, 0, 0, 0, 0);
        // Each button is tied to the group node added above through groupId. The y follows from
        // the id: 204 gives 60, 205 gives 80.
        for (std::uint32_t id : {ImprovementChoiceWindow::kPower, ImprovementChoiceWindow::kAccuracy,
                                 ImprovementChoiceWindow::kDefence})
            AddNode<CUiRadioButtonNode>(choice, id, 10, static_cast<int16_t>(60 + 20 * (id - 204)), 20, 20)
                .groupId = ImprovementChoiceWindow::kGroup;
        AddNode<CUiButtonNode>(choice, ImprovementChoiceWindow::kNext, 10, 160, 60, 20);
        AddNode<CUiButtonNode>(choice, ImprovementChoiceWindow::kBack, 80, 160, 60, 20);
        auto& confirm = *layouts.emplace_back(Layout(ImprovementConfirmWindow::kId, 300, 240));
        AddNode<CUiImageNode>(confirm, MachineJobWindow::kPicture, 10, 30, 64, 64);
        // The four labels stand at y 20, 40, 60 and 80, above the material list at 110.
        for (std::uint32_t id = 202; id <= 205; ++id)
            AddNode<CUiLabelNode>(confirm, id, 80, static_cast<int16_t>(20 * (id - 201)), 200, 16);
        AddNode<CUiListViewNode>(confirm, ImprovementConfirmWindow::kList, 10, 110, 280, 60);
        AddNode<CUiLabelNode>(confirm, ImprovementConfirmWindow::kCount, 10, 175, 100, 16);
        AddNode<CUiButtonNode>(confirm, ImprovementConfirmWindow::kImprove, 10, 200, 60, 20);
        AddNode<CUiButtonNode>(confirm, ImprovementConfirmWindow::kBack, 80, 200, 60, 20);
        LoadLayouts(layouts);
        // The windows are opened once and hidden, because the tests look them up by id and use the
        // result without creating anything.
        develop_ = &Open<DevelopWindow212>();
        develop_->Hide();
        Open<DismantleWindow>().Hide();
        Open<ImprovementChoiceWindow>().Hide();
        Open<ImprovementConfirmWindow>().Hide();

        // The position is the last part of the template id: row 0 becomes 410000, the scout, and
        // row 1 becomes 410001, the tank.
        std::vector<VehicleTemplate> machines(2);
        machines[0].displayName = u"Scout";
        machines[1].displayName = u"Tank";
        // The scout's row gets no improvement id, which is what its refusal in the improvement
        // test rests on.
        machines[1].improvementId = kImprovement;
        EXPECT_TRUE(LoadKindRows(Session().Registry(), machines, 41));
        VehicleProductionTemplate production;
        // A production is found by the template id of the machine it builds. The scout has none,
        // so the facility refuses to dismantle it.
        production.productionId = kTank;
        production.materials = {Material(kOre, 3), Material(kPlate, 7)};
        production.vehiclePart.skillRequirements = {Requirement(0, 3, 10)};
        EXPECT_TRUE(LoadRows(&TemplateRegistry::ReadVehicleProduction, Session().Registry(),
                             std::vector{production}));
        VehicleImprovementTemplate improvement;
        // The chain is the machine's improvementId, then this id, then the improvementId of the
        // level rows below; a different number in one of them would break it.
        improvement.id = kImprovement;
        EXPECT_TRUE(LoadRows(&TemplateRegistry::ReadVehicleImprovement, Session().Registry(),
                             std::vector{improvement}));
        // Levels 1 to 3: each power step takes two ore; the third asks skill (0, 4) of 20.
        std::vector<VehicleImprovementLevelInfo> levels(3);
        // The index starts at 0 and the level at 1, so levels[2] is level 3.
        for (std::size_t i = 0; i < levels.size(); ++i) {
            levels[i].improvementId = kImprovement;
            levels[i].level = static_cast<std::uint8_t>(i + 1);
            // Kind 8 is power. The other two kinds get no material here, so the tests stay with
            // power, which the choice window has checked from the start.
            levels[i].kind8Value.id = kOre;
            levels[i].kind8Value.value = 2;
        }
        // The fixture raises only skill (0, 3), so the step from level 2 to level 3 is the one
        // that fails for lack of skill.
        levels[2].skillRequirements = {Requirement(0, 4, 20)};
        EXPECT_TRUE(
            LoadRows(&TemplateRegistry::ReadVehicleImprovementLevelInfo, Session().Registry(), levels));
        std::vector<FactoryInfoTemplate> factories(2);
        factories[0].facilityType = FacilityBasicInfoTemplate::kFactoryType;
        factories[0].facilityId = kFactory;
        // Each of the three lists holds 0, the position of the one product row loaded below. The
        // other factory's lists are empty, so it builds neither machine.
        factories[0].productsByNationality = {{0}, {0}, {0}};
        factories[1].facilityType = FacilityBasicInfoTemplate::kFactoryType;
        factories[1].facilityId = kOtherFactory;
        factories[1].productsByNationality = {{}, {}, {}};
        EXPECT_TRUE(LoadRows(&TemplateRegistry::ReadFactoryInfo, Session().Registry(), factories));
        FactoryProductEntry products;
        products.caption = u"Machines";
        products.value = 1;
        // The scout is among the products on purpose: its refusals then come from its missing
        // production or improvement and not from the factory.
        products.products = {kTank, kScout};
        EXPECT_TRUE(
            LoadRows(&TemplateRegistry::ReadFactoryProductList, Session().Registry(), std::vector{products}));
        // Exactly what the tank's production asks for, so one point less is already short.
        Session().Skills().types[0].values[3] = 10;
        Session().GetItemWindowState()->SetIds(kTown, kAtr, kFactory);
        // Five ore in the cargo, enough for two power steps of two each.
        WearVehicle({{kOreStack, kOre, 5}});
    }
    // Message boxes that a test left waiting are dropped here, so they cannot show up in the next
    // one.
    ~MachineImprovementTest() override { Registry().Queue().Clear(); }

    // The product container holding the machine whose improvement word (item parameter 18) is given.
    void MachineInContainer(std::uint32_t templateId, std::int32_t levels = 0) {
        Store(kProductContainer, BagBytes(kProductContainer, PlaceTemplate(7), {{kInContainer, templateId}}));
        // The record is built by hand because the improvement word has to go in before it is
        // serialised. The container's own record above carries just the machine's id and template.
        KQ_ClientSimpleItem machine;
        machine._item_id = kInContainer;
        machine._item_template_id = templateId;
        machine._item_count = 1;
        machine.SetDurability(18, levels);
        serialbuffer bytes;
        machine.Serialize(bytes);
        Store(kInContainer, bytes);
    }
    // Hidden first, since an earlier case may have left the window open, so each call is a real
    // showing over the container as it now stands. Call it after the container is filled.
    DevelopWindow212& OpenDevelop() {
        develop_->Hide();
        develop_->Show();
        return *develop_;
    }
    static void Press(GameWindow& window, std::uint32_t id) { window.OnNotify(id, ui_notify::kCommand, 0); }
    // Runs a frame before looking, because a follow-up window appears only then. The call
    // therefore also moves the client on, and checks that follow it see the state after that
    // frame. A window that is not registered counts as not shown.
    bool ShownNow(std::int32_t id) {
        Frame();
        GameWindow* window = Registry().GetWindow(id);
        return window && window->IsShown();
    }
    // The expected frames take the place from the session, so they hold whatever place the item
    // was given. A failed lookup is reported, but the function still has to return a value, which
    // rules out ASSERT.
    std::int32_t PlaceOf(std::uint64_t item) {
        SimpleItemInfo info;
        EXPECT_TRUE(Session().GetSimpleInfo(item, info));
        return info._place;
    }

    DevelopWindow212* develop_ = nullptr;
};

TEST_F(MachineImprovementTest, TheMachineFacilityOpensTheChoiceOnlyBelowTheImprovementTotal) {
    // Each refused case differs from an allowed one in a single point, so its notice has one
    // cause. The scout and the foreign factory get the same text, while a tank at the total gets
    // another.
    struct Case {
        const char* name;
        std::uint32_t machine;
        std::int32_t levels;
        std::uint32_t factory;
        std::u16string notice;
    } const cases[] = {
        {"3, 2 and 2 reach the total", kTank, 0x223, kFactory, u"この機体はこれ以上強化できません"},
        {"6 in all may rise by one", kTank, 0x222, kFactory, u""},
        {"no improvement of its own", kScout, 0, kFactory, u"この機体は強化できません"},
        {"a facility that does not build it", kTank, 0, kOtherFactory, u"この機体は強化できません"},
    };
    for (const Case& c : cases) {
        // Without this the box of the case before would still be the one read.
        Registry().Queue().Clear();
        Session().GetItemWindowState()->SetIds(kTown, kAtr, c.factory);
        MachineInContainer(c.machine, c.levels);
        auto& develop = OpenDevelop();
        Press(develop, DevelopWindow212::kImprove);
        EXPECT_EQ(ShownBox(), c.notice) << c.name;
        // An empty notice stands for success. The two outcomes exclude each other: either a notice
        // appears and window 212 stays, or the choice opens and takes its place.
        const bool opens = c.notice.empty();
        EXPECT_EQ(ShownNow(ImprovementChoiceWindow::kId), opens) << c.name;
        EXPECT_EQ(develop.IsShown(), !opens) << c.name;
        if (opens) {
            EXPECT_EQ(LabelText(*Registry().GetWindow(ImprovementChoiceWindow::kId), MachineJobWindow::kName),
                      u"Tank ")
                << c.name;
        }
        // Hidden again so that the next case does not find it open from this one.
        Registry().GetWindow(ImprovementChoiceWindow::kId)->Hide();
    }
}

TEST_F(MachineImprovementTest, AnItemThatIsNoMachineIsNeitherImprovedNorDismantled) {
    Store(kProductContainer, BagBytes(kProductContainer, PlaceTemplate(7), {{kInContainer, kPlate}}));
    Store(kInContainer, ItemBytes(kInContainer, kPlate, 1));
    auto& develop = OpenDevelop();
    // Called directly and not through the buttons. Both turn the plate away without a notice,
    // unlike a machine that is refused.
    develop.Improve();
    develop.Dismantle();
    EXPECT_EQ(ShownBox(), u"");
    EXPECT_FALSE(ShownNow(ImprovementChoiceWindow::kId));
    EXPECT_FALSE(ShownNow(DismantleWindow::kId));
    EXPECT_TRUE(develop.IsShown());
}

TEST_F(MachineImprovementTest, TheChoiceChecksTheNextLevelItsSkillsAndMaterialsBeforeTheConfirmation) {
    struct Case {
        const char* name;
        std::int32_t power;
        std::int64_t oreHeld;
        std::u16string notice;
    } const cases[] = {
        {"no level after the third", 3, 5, u"この機体はこれ以上強化できません"},
        {"the third level's skill is short", 2, 5, u"この機体を強化するにはスキルが足りません"},
        {"the cargo holds too little ore", 1, 1, u"材料が足りません"},
        {"two ore held in five", 1, 5, u""},
    };
    for (const Case& c : cases) {
        Registry().Queue().Clear();
        MachineInContainer(kTank, c.power);
        // Replaces the cargo for this case, so the count held is exactly the one in the table.
        WearVehicle({{kOreStack, kOre, c.oreHeld}});
        auto& develop = OpenDevelop();
        Press(develop, DevelopWindow212::kImprove);
        ASSERT_TRUE(ShownNow(ImprovementChoiceWindow::kId)) << c.name;
        auto& choice = *Registry().Find<ImprovementChoiceWindow>(ImprovementChoiceWindow::kId);
        Press(choice, ImprovementChoiceWindow::kNext);
        EXPECT_EQ(ShownBox(), c.notice) << c.name;
        const bool opens = c.notice.empty();
        EXPECT_EQ(ShownNow(ImprovementConfirmWindow::kId), opens) << c.name;
        EXPECT_EQ(choice.IsShown(), !opens) << c.name;
        // Both windows are put away so that the next case starts from the facility window alone.
        choice.Hide();
        Registry().GetWindow(ImprovementConfirmWindow::kId)->Hide();
    }
    // The last case got through, so the confirmation still holds what it was given then, although
    // the loop has hidden it.
    auto& confirm = *Registry().Find<ImprovementConfirmWindow>(ImprovementConfirmWindow::kId);
    EXPECT_EQ(confirm.Kind(), 8) << "power is checked from the start";
    EXPECT_EQ(LabelText(confirm, ImprovementConfirmWindow::kKindLabel), u"Power");
    // The tank of the last case has power 1, so this names level 1 and the next label names level
    // 2.
    EXPECT_EQ(LabelText(confirm, ImprovementConfirmWindow::kLevelLabel), u"Good");
    EXPECT_EQ(LabelText(confirm, ImprovementConfirmWindow::kNextLevelLabel), u"Very Good");
    // Shown again because the loop hid it; the material rows are read after that.
    confirm.Show();
    EXPECT_EQ(Rows(confirm, ImprovementConfirmWindow::kList), std::vector<std::u16string>{u"Ore 2"});
    const auto* list = dynamic_cast<const CUiListView*>(confirm.FindChild(ImprovementConfirmWindow::kList));
    // The row's text carries the two needed, while the cell at index 2, counted from 0, carries
    // the five held.
    EXPECT_EQ(list->GetRowCells(0)->GetCellAt(2)->text, u"5") << "what the cargo holds";
}

TEST_F(MachineImprovementTest, TheConfirmationImprovesOnlyWithAMaterialRowChosenAndWaitsForTheAnswer) {
    MachineInContainer(kTank, 1);
    auto& develop = OpenDevelop();
    Press(develop, DevelopWindow212::kImprove);
    ASSERT_TRUE(ShownNow(ImprovementChoiceWindow::kId));
    Press(*Registry().GetWindow(ImprovementChoiceWindow::kId), ImprovementChoiceWindow::kNext);
    ASSERT_TRUE(ShownNow(ImprovementConfirmWindow::kId));
    auto& confirm = *Registry().Find<ImprovementConfirmWindow>(ImprovementConfirmWindow::kId);
    auto* list = dynamic_cast<CUiListView*>(confirm.FindChild(ImprovementConfirmWindow::kList));
    // Takes the selection away, so that the first Improve meets a list without a chosen row.
    list->SetCurSel(-1);
    // Taken after the windows have opened, so requests from the steps before do not count.
    const std::size_t before = Requests().size();
    confirm.Improve();
    EXPECT_EQ(Requests().size(), before) << "no row chosen";
    list->SetCurSel(0);
    confirm.Improve();
    ASSERT_EQ(Requests().size(), before + 1);
    EXPECT_EQ(Requests().back(), u"RequestImproveVehicle");
    // Both buttons are off while the answer is awaited, so the player can neither send a second
    // request nor leave the window.
    EXPECT_FALSE(confirm.FindChild(ImprovementConfirmWindow::kImprove)->IsEnabled());
    EXPECT_FALSE(confirm.FindChild(ImprovementConfirmWindow::kBack)->IsEnabled());
    // The dismantle puts the item window state into the same mode.
    EXPECT_EQ(Session().GetItemWindowState()->Mode(), 5);
    // Stands for the server's refusal arriving: the window stays and its buttons come back, so the
    // player may try again.
    WindowsPort::Get().ImprovementRefused();
    EXPECT_TRUE(confirm.FindChild(ImprovementConfirmWindow::kImprove)->IsEnabled()) << "refused: again";
    EXPECT_TRUE(confirm.FindChild(ImprovementConfirmWindow::kBack)->IsEnabled());
}

TEST_F(MachineImprovementTest, TheMachineFacilityDismantlesAMachineItBuildsForTheSkilled) {
    struct Case {
        const char* name;
        std::uint32_t machine;
        std::int32_t skill;
        std::uint32_t factory;
        std::u16string notice;
    } const cases[] = {
        {"no vehicle production, so no dismantle flag", kScout, 10, kFactory, u"この機体は解体できません"},
        {"skills short", kTank, 9, kFactory, u"この機体を解体するにはスキルが足りません"},
        {"a facility that does not build it", kTank, 10, kOtherFactory, u"この機体は解体できません"},
        {"dismantled", kTank, 10, kFactory, u""},
    };
    // The dismantle window is not hidden between the cases. That works because the opening case is
    // the last one; a refused case placed after it would find the window still open.
    for (const Case& c : cases) {
        Registry().Queue().Clear();
        Session().Skills().types[0].values[3] = static_cast<std::uint32_t>(c.skill);
        Session().GetItemWindowState()->SetIds(kTown, kAtr, c.factory);
        MachineInContainer(c.machine);
        auto& develop = OpenDevelop();
        Press(develop, DevelopWindow212::kDismantle);
        EXPECT_EQ(ShownBox(), c.notice) << c.name;
        const bool opens = c.notice.empty();
        EXPECT_EQ(ShownNow(DismantleWindow::kId), opens) << c.name;
        EXPECT_EQ(develop.IsShown(), !opens) << c.name;
    }
    auto& confirm = *Registry().Find<DismantleWindow>(DismantleWindow::kId);
    // The yield: 7 plates x 70 / 100, rounded down.
    EXPECT_EQ(confirm.Yield().amount, 4);
    // A single row: the production's three ore do not appear beside the plates.
    EXPECT_EQ(Rows(confirm, DismantleWindow::kList), std::vector<std::u16string>{u"Plate 4"});
    EXPECT_EQ(LabelText(confirm, MachineJobWindow::kName), u"Tank ") << "a machine's name text";
    Press(confirm, DismantleWindow::kBack);
    EXPECT_FALSE(confirm.IsShown());
    EXPECT_TRUE(Registry().GetWindow(DevelopWindow212::kId)->IsShown()) << "back to the facility";
}

TEST_F(MachineImprovementTest, AMachineFromTheWorldGoesInWhenItMayBeDismantledAndIsTheOwnOne) {
    // In the first case the dropped tank is the player's own and could be dismantled, so the full
    // container is the only obstacle. The two cases after it leave the container empty and fail on
    // the machine or on its owner.
    struct Case {
        const char* name;
        std::uint32_t machine;
        std::uint32_t owner;
        bool containerHoldsOne;
        std::vector<std::u16string> journal;
        bool sends;
    } const cases[] = {
        {"the container holds one already", kTank, kOwnId, true, {}, false},
        {"no production to dismantle",
         kScout,
         kOwnId,
         false,
         {u"このアイテムを ware house に入れることはできません"},
         false},
        {"another player's", kTank, kOwnId + 1, false, {u"あなたはこの機体の持ち主ではありません"}, false},
        {"the own tank", kTank, kOwnId, false, {}, true},
    };
    for (const Case& c : cases) {
        Registry().Queue().Clear();
        GetMessageLog().Clear();
        // The container gets a record in both branches; in the second it is known but empty, and
        // does not keep the machine of an earlier case.
        if (c.containerHoldsOne)
            MachineInContainer(kTank);
        else
            Store(kProductContainer, BagBytes(kProductContainer, PlaceTemplate(7), {}));
        KQ_SpaceCoordItem lying;
        lying.ItemID = kWorldMachine;
        lying.TemplateID = c.machine;
        lying.ItemCount = 1;
        // The ownership check goes by this id; the case with another player's machine uses the own
        // id plus one.
        lying.PlayerID = c.owner;
        Session().SpaceItems().StoreItem(kWorldMachine, lying, 0, 0);
        auto& develop = OpenDevelop();
        const std::size_t before = Requests().size();
        DropOn(develop, DevelopWindow::kList, -1, -1, -1, {kWorldMachine, c.machine});
        // The drag ends in each case, also when the drop is refused.
        EXPECT_EQ(Manager().GetDragObject(), nullptr) << c.name;
        EXPECT_EQ(testsupport::JournalTexts(), c.journal) << c.name;
        // A full container is answered with a message box, while the other two refusals go to the
        // journal and open no box.
        EXPECT_EQ(ShownBox().empty(), !c.containerHoldsOne) << "the ware house is full: " << c.name;
        // The count before was taken once the window was open, so the difference is what the drop
        // alone added.
        EXPECT_EQ(Requests().size() - before, c.sends ? 1u : 0u) << c.name;
        Frame();
    }
}

TEST_F(MachineImprovementTest, TheDismantleLeavesAsAProduceOfSectionFiveWithTheMachineAsItsMaterial) {
    MachineInContainer(kTank);
    auto& develop = OpenDevelop();
    Press(develop, DevelopWindow212::kDismantle);
    ASSERT_TRUE(ShownNow(DismantleWindow::kId));
    Press(*Registry().GetWindow(DismantleWindow::kId), DismantleWindow::kDismantle);
    EXPECT_EQ(Session().GetItemWindowState()->Mode(), 5);
    EXPECT_FALSE(develop.IsShown());
    const std::optional<testpeers::Frame> frame = Sent();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->code, kProduceItem);
    // section 5, code, player, town, factory, atr, the machine's template, number 1, the product container
    // and its place, no time, the machine as its one material (state 7, held in the container, one used),
    // colour unset, no level, no target.
    BodyWriter body;
    // The widths matter as much as the values: section and code take 16 bits, ids of templates and
    // players 32, ids of items and containers 64. The container's place follows its id, and
    // 0xFFFFFFFF stands where no time is given.
    body.U16(5)
        .U16(0)
        .U32(kOwnId)
        .U32(kTown)
        .U32(kFactory)
        .U32(kAtr)
        .U32(kTank)
        .U32(1)
        .U64(kProductContainer)
        .U32(static_cast<std::uint32_t>(PlaceOf(kProductContainer)))
        .U32(0xFFFFFFFF)
        .Count(1);
    // After the item come its container, that container's template and the item's own place in it.
    // The number used takes 64 bits, although the number to produce above takes 32.
    body.U32(7)
        .U32(kTank)
        .U64(kInContainer)
        .U64(kProductContainer)
        .U32(PlaceTemplate(7))
        .U32(static_cast<std::uint32_t>(PlaceOf(kInContainer)))
        .U64(1);
    body.U8(0xFF).U8(0).U64(0);
    const std::vector<std::uint8_t> want = body.Bytes();
    // The whole body is compared, so a missing field, a changed width or a swapped order fails
    // even where the values are the same.
    EXPECT_EQ(frame->body, want);
}

TEST_F(MachineImprovementTest, TheImprovementLeavesWithItsKindAsSectionTheNextLevelAndTheMachineAsTarget) {
    // Power 1 makes the next level 2, which needs ore but no skill.
    MachineInContainer(kTank, 0x001);
    auto& develop = OpenDevelop();
    Press(develop, DevelopWindow212::kImprove);
    ASSERT_TRUE(ShownNow(ImprovementChoiceWindow::kId));
    Press(*Registry().GetWindow(ImprovementChoiceWindow::kId), ImprovementChoiceWindow::kNext);
    ASSERT_TRUE(ShownNow(ImprovementConfirmWindow::kId));
    auto& confirm = *Registry().GetWindow(ImprovementConfirmWindow::kId);
    // The improvement sends nothing without a chosen row, so the one material is selected first.
    dynamic_cast<CUiListView*>(confirm.FindChild(ImprovementConfirmWindow::kList))->SetCurSel(0);
    Press(confirm, ImprovementConfirmWindow::kImprove);
    const std::optional<testpeers::Frame> frame = Sent();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->code, kProduceItem);
    // section 8 (power), code, player, town, factory, atr, no product template, number 1, the product
    // container and its place, no time, two of the cargo's ore, colour unset, level 2, the machine.
    BodyWriter body;
    // The product template is 0xFFFFFFFF because nothing new is made. The machine is named at the
    // end as the target and is not listed as a material.
    body.U16(8)
        .U16(0)
        .U32(kOwnId)
        .U32(kTown)
        .U32(kFactory)
        .U32(kAtr)
        .U32(0xFFFFFFFF)
        .U32(1)
        .U64(kProductContainer)
        .U32(static_cast<std::uint32_t>(PlaceOf(kProductContainer)))
        .U32(0xFFFFFFFF)
        .Count(1);
    // The ore comes out of the cargo, so the container and its template are the cargo's and not
    // those of the product container. Two of the five pieces are taken, as the level's row asks.
    body.U32(7)
        .U32(kOre)
        .U64(kOreStack)
        .U64(kCargo)
        .U32(kBox)
        .U32(static_cast<std::uint32_t>(PlaceOf(kOreStack)))
        .U64(2);
    // Here the level is the one to be reached, 2, and not the present 1; the dismantle leaves both
    // level and target at 0.
    body.U8(0xFF).U8(2).U64(kInContainer);
    const std::vector<std::uint8_t> want = body.Bytes();
    EXPECT_EQ(frame->body, want);
}

}  // namespace
