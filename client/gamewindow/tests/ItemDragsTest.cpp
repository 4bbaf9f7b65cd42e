/*
 * Checks room for items, moves between the player's places, drags out of windows and drags out of
 * the world. The fixtures build on one another: the first sets up a player, templates, item
 * records, a request task, ports and a scripted picking checker; the next adds windows and ends
 * drags beside them; the last starts drags from the world. A drag lives in CUiManager as its drag
 * object until OnDragEnd. Results are read from the names of the queued requests, from recording
 * windows and from a recording HUD.
 */
#include "client/gamewindow/ItemDrags.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "client/core/GameState.h"
#include "client/core/HudPort.h"
#include "client/gamewindow/DragPayload.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/MessageWindow.h"
#include "client/gamewindow/MessageWindowQueue.h"
#include "client/gamewindow/WindowAbilities.h"
#include "client/gamewindow/WorldDrag.h"
#include "client/gamewindow/tests/GameWindowFixture.h"
#include "client/masterdata/records/ItemTemplate.h"
#include "client/masterdata/records/VehicleTemplate.h"
#include "client/player/PlayerObject.h"
#include "client/session/ClientSession.h"
#include "client/session/ClientSessionPort.h"
#include "client/session/RequestTcbs.h"
#include "client/ui/files/UiLayoutNodes.h"
#include "client/xm/XmObjectManager.h"
#include "client/xm/XmPicking.h"
#include "client/xm/XmRootManager.h"
#include "qn/QnGlobal.h"
#include "qn/hierarchy/QnFrame.h"
#include "qn/task/QnTask.h"
#include "tests/support/GameWindows.h"
#include "tests/support/ItemRecordBytes.h"
#include "tests/support/SampleTableFiles.h"

namespace {

using testsupport::BagBytes;
using testsupport::ItemBytes;

// A template id here is its kind times 10000 plus its row: 540001 is row 1 of kind 54, which is
// why the fixture sets the shell's stack limit on goods[1]. An id such as 549999 has no row and so
// stands for an unknown template.
constexpr std::uint32_t kMoney = 500000;
constexpr std::uint32_t kShell = 540001;  // countable, stack 30, carried goods
constexpr std::uint32_t kPlate = 540002;  // a piece of vehicle goods
constexpr std::uint32_t kCamp = 340001;
constexpr std::uint32_t kTarget = 330001;
constexpr std::uint32_t kBox = 110001;
constexpr std::uint32_t kMachine = 400001;
// These ids are 1000 plus the place, so the bank is place 2 and its purse place 10. They must
// agree with the loop in the fixture's constructor that numbers the containers.
constexpr std::uint64_t kBackpack = 1000, kWorn = 1001, kBank = 1002, kPurse = 1003, kBankPurse = 1010;
constexpr std::uint64_t kVehicle = 8000, kMounts = 8050, kCargo = 8100;

// Every hit the checker is asked for, and the targets under the cursor with their distances.
class ScriptedPicking : public CXmPickingChecker {
  public:
    struct Pick {
        float limit;
        std::uint32_t mask;
    };
    // The user data is kept as a bare pointer, so the caller must keep the object alive for as
    // long as the target can be picked.
    void Add(std::uint32_t kind, void* userData, float distance) {
        auto target = std::make_unique<CXmObjectData>();
        target->Initialize(&frame_, kind, 0);
        target->userData = userData;
        targets_.push_back({std::move(target), distance});
    }
    // Each question is recorded, even one that finds nothing. The answer is the first target added
    // that shares a bit with the mask and lies within the limit, not the nearest one. A figure at
    // 20 is missed with limit 10 and hit with limit 50. On a miss, out is left unwritten.
    bool CheckPicking(const tagQN_2DVECTOR&, CXmObjectData** out, float limit, std::uint32_t mask) override {
        picks.push_back({limit, mask});
        for (const Target& target : targets_) {
            if ((target.data->TargetType() & mask) && target.distance <= limit) {
                *out = target.data.get();
                return true;
            }
        }
        return false;
    }
    // Only the targets go; the recorded questions stay until a test clears picks itself.
    void Clear() { targets_.clear(); }
    std::vector<Pick> picks;

  private:
    struct Target {
        // Held by pointer so that the address handed out by CheckPicking stays valid when the
        // vector grows.
        std::unique_ptr<CXmObjectData> data;
        float distance;
    };
    // All targets are initialized with this one frame. It is declared before them and is therefore
    // destroyed after them.
    tagQNF_FRAME frame_;
    std::vector<Target> targets_;
};

// The selections the HUD would make: every item and player is selectable.
class RecordingHud : public HudPort {
  public:
    void ClearTargetSelection() override { ++clears; }
    std::int32_t SelectSpaceItem(const KQ_ItemIDPack& item) override {
        selected.push_back(item);
        return 1;
    }
    std::int32_t SelectPlayerById(std::int32_t playerId) override {
        selectedPlayers.push_back(playerId);
        return 1;
    }
    int clears = 0;
    std::vector<KQ_ItemIDPack> selected;
    std::vector<std::int32_t> selectedPlayers;
};

// A window that records what an item drop asks of it.
class DropTarget : public GameWindow, public ItemDropWindow, public PendingModeWindow {
  public:
    using GameWindow::GameWindow;
    void TakeSpaceItem(const KQ_SpaceCoordItem& item) override { taken.push_back(item.ItemID); }
    void OpenWithdrawMoneyAmount() override { ++withdrawals; }
    void SetPendingMode(std::int32_t mode) override { pendingMode = mode; }
    std::int32_t PendingMode() const override { return pendingMode; }
    std::vector<std::uint64_t> taken;
    int withdrawals = 0;
    // Starts at 0, so a window that was never put into a waiting mode can be told from one set to
    // 4.
    std::int32_t pendingMode = 0;
};

// An amount window that keeps its request.
class AmountTarget : public GameWindow, public AmountWindow {
  public:
    using GameWindow::GameWindow;
    void SetAmountRequest(const AmountRequest& request) override { last = request; }
    // The reset also wipes the stored request. A test that finds one reset and a filled request
    // has thereby shown that the reset came first and the request second.
    void Reset() override {
        ++resets;
        last = {};
    }
    AmountRequest last;
    int resets = 0;
};

// The own player's places are 1000 + place; templates of money, two goods, a camp, a target, a container
// and a machine. The request task and the asset library's picking checker are the test's.
class ItemDragsTest : public gamewindowtest::GameWindowTest {
  protected:
    ItemDragsTest() {
        // The global scheduler is replaced by the fixture's own, and the destructor puts the old
        // one back. The request task is created after the swap.
        savedScheduler_ = QN::g_pGlobal->pTask;
        QN::g_pGlobal->pTask = &tasks;
        GetGameState()->tasks[GameState::SlotRequest] = CreateRequestTask();
        SessionPort::Install(&port);
        HudPort::Install(&hud);
        CXmRootManager::Start();
        auto checker = std::make_unique<ScriptedPicking>();
        // The bare pointer has to be taken before the move below empties checker. The object
        // manager owns the checker from then on, and picking may be used until CXmRootManager is
        // destroyed.
        picking = checker.get();
        CXmRootManager::GetInstance().GetObjectManager()->SetPickingChecker(std::move(checker));

        KQ_Player player;
        // Gives place n the id 1000 + n, for example 1003 to the carried purse at place 3.
        for (std::size_t place = 0; place < player.FixedContainerIDs.size(); ++place)
            player.FixedContainerIDs[place] = kBackpack + place;
        session.SetPlayerRecord(player);
        std::vector<ItemTemplate> goods(3);
        // Only the shells stack. The plates in row 2 keep the template's defaults, so each plate
        // takes a backpack entry of its own.
        goods[1].countable = true;
        goods[1].maximumCount = 30;
        goods[1].lightItem = true;
        goods[1].secondName = u"Shells";
        LoadUsable(goods, 54);
        std::vector<MoneyTemplate> money(1);
        money[0].countable = true;
        // The stack limit is far above the 999,999,999 that may be carried, so the money tests
        // meet the carrying limit and never the stack's.
        money[0].maximumCount = 0xFFFFFFFF;
        LoadKindRows(session.Registry(), money, 50);
        LoadUsable(std::vector<CampTemplate>(2), 34);
        LoadUsable(std::vector<ItemTemplate>(2), 33);
        LoadKindRows(session.Registry(), std::vector<ContainerTemplate>(2), 11);
        LoadKindRows(session.Registry(), std::vector<VehicleTemplate>(2), 40);
        // A test begins with an empty backpack, no machine worn and a purse holding 0.
        Backpack({});
        Store(kWorn, BagBytes(kWorn, PlaceTemplate(1), {}));
        Store(kPurse, ItemBytes(kPurse, PlaceTemplate(3), 0));
    }
    ~ItemDragsTest() override {
        // CUiManager outlives the fixture, so a drag left over from this test would otherwise
        // still be there in the next.
        CUiManager::GetInstance().SetDragObject(nullptr);
        CXmRootManager::Destroy();
        // The installed ports are members of this fixture, so the earlier ones have to be back
        // before the members are destroyed.
        HudPort::Install(savedHud_);
        SessionPort::Install(savedSession_);
        // The tasks are deleted while the fixture's scheduler is still the global one; the old
        // scheduler returns last.
        tasks.DeleteAllTask();
        DestroyGameState();
        QN::g_pGlobal->pTask = savedScheduler_;
    }

    // Asks the session which template belongs to a place instead of fixing the number here. A
    // failed query marks the test as failed but still returns the default id.
    std::uint32_t PlaceTemplate(std::int32_t place) {
        SimpleItemInfo info;
        EXPECT_TRUE(session.GetWornSimpleItemInfo(place, info));
        return static_cast<std::uint32_t>(info._item_template_id);
    }
    void Store(std::uint64_t id, const serialbuffer& bytes) {
        // A failed ASSERT leaves only this function. The calling test carries on, though it is
        // already marked as failed.
        ASSERT_TRUE(testsupport::StoreItemRecord(session.ItemStore(), id, bytes)) << id;
    }
    struct Held {
        std::uint64_t id;
        std::uint32_t templateId;
        std::int64_t count = 1;
    };
    // A container's record lists only ids and templates, while the count sits in each item's own
    // record, so both have to be written. Filling a container again replaces its list; records of
    // items no longer listed stay in the store.
    void Fill(std::uint64_t container, std::uint32_t containerTemplate, const std::vector<Held>& items) {
        std::vector<KQ_ItemIDPack> contents;
        for (const Held& item : items) contents.emplace_back(item.id, item.templateId);
        Store(container, BagBytes(container, containerTemplate, contents));
        for (const Held& item : items) Store(item.id, ItemBytes(item.id, item.templateId, item.count));
    }
    void Backpack(const std::vector<Held>& items) { Fill(kBackpack, PlaceTemplate(0), items); }
    // The worn machine with its cargo.
    void WearVehicle(const std::vector<Held>& cargo = {}) {
        // The cargo is reached by a chain of records: the worn bag 1001 holds machine 8000, which
        // holds container 8100. Each link must be stored for the cargo to be found.
        Store(kWorn, BagBytes(kWorn, PlaceTemplate(1), {{kVehicle, kMachine}}));
        // The weapon mounts come first, the cargo second.
        Store(kVehicle, BagBytes(kVehicle, kMachine, {{kMounts, kBox}, {kCargo, kBox}}));
        Fill(kMounts, kBox, {});
        Fill(kCargo, kBox, cargo);
    }
    // The ids run upwards from 6100, so Plates(10) uses 6100 to 6109 and stays clear of the 6000
    // to 6004 that the tests give to single items.
    static std::vector<Held> Plates(std::size_t n, std::uint64_t first = 6100) {
        std::vector<Held> plates;
        for (std::size_t i = 0; i < n; ++i) plates.push_back({first + i, kPlate});
        return plates;
    }
    template <class W = GameWindow>
    W* AddWindow(std::int32_t id, bool shown = false) {
        // The window is handed over to the UI, and the returned pointer only refers to it. All
        // windows cover the same square from (0, 0), so (50, 50) lies inside each of them and
        // (300, 300) outside. They stay hidden unless shown is set.
        auto* window = static_cast<W*>(testsupport::AddGameWindow(std::make_unique<W>(id)));
        window->SetPosition(0, 0);
        window->SetSize(100, 100);
        if (shown) window->Show();
        return window;
    }
    // No test here runs the request task, so the list holds the requests made since that task was
    // created, in the order Tcbs returns them.
    std::vector<std::u16string> RequestNames() const {
        std::vector<std::u16string> names;
        for (tagQN_TCB* tcb : GetRequestTask()->Tcbs()) names.push_back(tcb->name);
        return names;
    }
    static KQ_SpaceCoordItem WorldItem(std::uint32_t templateId) {
        KQ_SpaceCoordItem item;
        // World items share the id 9000, under which the tests also store them in the session's
        // space items.
        item.ItemID = 9000;
        item.TemplateID = templateId;
        return item;
    }
    // Rows every account may use.
    template <class R>
    void LoadUsable(std::vector<R> rows, std::uint32_t kind) {
        for (R& row : rows) row.usablePlace = 0;
        LoadKindRows(session.Registry(), rows, kind);
    }
    // The pointer as the application window reports it now, the cursor as the last control poll kept it,
    // and both.
    void PointerAt(std::int32_t x, std::int32_t y) {
        window.SetCursorScreenPosition(window.ClientToScreen({x, y}));
    }
    void PolledCursorAt(std::int32_t x, std::int32_t y) {
        GetGameState()->cursorPoint[0] = x;
        GetGameState()->cursorPoint[1] = y;
    }
    void CursorAt(std::int32_t x, std::int32_t y) {
        PointerAt(x, y);
        PolledCursorAt(x, y);
    }

    CQnTask tasks;
    ClientSessionPort port;
    RecordingHud hud;
    ScriptedPicking* picking = nullptr;
    ClientSession& session = *GetClientSession();

  private:
    CQnTask* savedScheduler_ = nullptr;
    // The program's ports, installed again after the test; the own player's data is the client session's.
    HudPort* savedHud_ = &HudPort::Get();
    // Member initializers run before the constructor's body, so both pointers hold the ports from
    // before Install. Read after Install, they would hold the fixture's own ports and nothing
    // would be restored.
    SessionPort* savedSession_ = &SessionPort::Get();
};

TEST_F(ItemDragsTest, TheBackpackAndTheCargoTakeWhatTheirEntriesAndStacksLeaveRoomFor) {
    struct Case {
        const char* what;
        std::vector<Held> backpack;
        std::uint32_t templateId;
        std::uint64_t count;
        std::int32_t room;
    };
    // Nine plates and one stack of shells make ten entries. The stack holds 25 of 30, so 5 more
    // fit without a new entry and 6 more don't.
    std::vector<Held> nineAndShells = Plates(9);
    nineAndShells.push_back({6000, kShell, 25});
    const Case cases[] = {
        {"10 entries refuse a new kind of stack", Plates(10), kShell, 1, 0},
        {"10 entries take more of a held stack up to its limit", nineAndShells, kShell, 5, 1},
        {"one past the stack's limit", nineAndShells, kShell, 6, 0},
        {"9 entries take one piece", Plates(9), kPlate, 1, 1},
        {"9 entries refuse two pieces", Plates(9), kPlate, 2, 0},
        {"a count near 2^64 does not wrap into room", Plates(1), kPlate, ~std::uint64_t{0}, 0},
        {"an unknown template", {}, 549999, 1, 0},
    };
    for (const Case& c : cases) {
        // The cases differ in what is carried, so the backpack is written anew each time. For the
        // huge count, one held entry plus 2^64 - 1 would wrap to 0 and look like room.
        Backpack(c.backpack);
        EXPECT_EQ(HasBackpackRoom(c.templateId, c.count), c.room) << c.what;
    }
}

// The limit is 999,999,999: 999,999,000 + 999 just reaches it and + 1000 passes it by one. In the
// last case 5 + (2^64 - 3) would wrap to 2 in 64 bits and seem to fit, so the sum must not be
// formed carelessly.
TEST_F(ItemDragsTest, CarriedMoneyFitsUpToTheLimitLessWhatIsCarried) {
    struct Case {
        std::int64_t carried;
        std::uint64_t added;
        std::int32_t room;
    } cases[] = {
        {999'999'000, 999, 1}, {999'999'000, 1000, 0}, {0, 999'999'999, 1}, {5, ~std::uint64_t{0} - 2, 0}};
    for (const Case& c : cases) {
        Store(kPurse, ItemBytes(kPurse, PlaceTemplate(3), c.carried));
        EXPECT_EQ(HasCarriedMoneyRoom(kMoney, c.added), c.room) << c.carried << " + " << c.added;
        // For money the general room check has to give the same answer as the purse check,
        // whatever the backpack's entries are.
        EXPECT_EQ(HasBackpackRoom(kMoney, c.added), c.room) << c.carried << " + " << c.added;
    }
    EXPECT_EQ(HasCarriedMoneyRoom(kPlate, ~std::uint64_t{0}), 1) << "goods are not money";
}

TEST_F(ItemDragsTest, TheCargoHasRoomForAnUnknownTemplateAndNoneWithoutAMachine) {
    EXPECT_EQ(HasVehicleCargoRoom(549999, 1), 0) << "no machine worn";
    WearVehicle({{6000, kShell, 10}});
    // The cargo differs from the backpack here, which refuses the same unknown template.
    EXPECT_EQ(HasVehicleCargoRoom(549999, 1), 1);
    // The stack holds 10, so 20 more reach the limit of 30 and 21 pass it.
    EXPECT_EQ(HasVehicleCargoRoom(kShell, 20), 1) << "a held stack grows to its limit";
    EXPECT_EQ(HasVehicleCargoRoom(kShell, 21), 0);
}

TEST_F(ItemDragsTest, AStackOfOneMovesAtOnceAndAStackOfTwoOpensTheMoveAmountWindow) {
    auto* amounts = AddWindow<AmountTarget>(279);
    Fill(kBank, PlaceTemplate(2), {{6000, kShell, 1}, {6001, kShell, 2}});

    // The two calls differ only in the item's id, so the choice between moving at once and asking
    // for an amount rests on the stored counts, 1 for item 6000 and 2 for item 6001.
    MoveOwnedItem(266, 200, 2, {kBank, PlaceTemplate(2)}, {6000, kShell}, 0);
    EXPECT_EQ(RequestNames(), std::vector<std::u16string>{u"RequestMoveItemTcb"});
    EXPECT_FALSE(amounts->IsShown());

    MoveOwnedItem(266, 200, 2, {kBank, PlaceTemplate(2)}, {6001, kShell}, 0);
    EXPECT_EQ(RequestNames().size(), 1u) << "no second request";
    EXPECT_TRUE(amounts->IsShown());
    EXPECT_TRUE(amounts->GetStyle() & ui_style::kModal);
    EXPECT_EQ(amounts->last.item, KQ_ItemIDPack(6001, kShell));
    EXPECT_EQ(amounts->last.count, 2u);
}

TEST_F(ItemDragsTest, AMoveIntoAFullBackpackAsksForNothing) {
    Backpack(Plates(10));
    // A single plate would move at once if there were room, so the empty request list comes from
    // the full backpack and not from an amount window.
    Fill(kBank, PlaceTemplate(2), {{6000, kPlate, 1}});
    MoveOwnedItem(266, 200, 2, {kBank, PlaceTemplate(2)}, {6000, kPlate}, 0);
    EXPECT_TRUE(RequestNames().empty());
}

TEST_F(ItemDragsTest, TheSplitWindowOpensAtTheCursorOnlyForMoreThanOne) {
    auto* split = AddWindow<AmountTarget>(281);
    CursorAt(40, 30);
    EXPECT_FALSE(OpenSplitAmountWindow({.item = {6000, kShell}, .count = 1}));
    EXPECT_FALSE(split->IsShown());
    EXPECT_TRUE(OpenSplitAmountWindow({.item = {6000, kShell}, .count = 5}));
    EXPECT_TRUE(split->IsShown());
    // AddWindow put the window at (0, 0), so these coordinates show that opening moved it to the
    // cursor.
    EXPECT_EQ(split->GetRect().x, 40);
    EXPECT_EQ(split->GetRect().y, 30);
    EXPECT_EQ(split->last.count, 5u);
}

TEST_F(ItemDragsTest, TheSectionAmountWindowOpensResetWithRoomElseTheFullBoxNamesTheSectionsContainer) {
    std::vector<std::unique_ptr<CUiLayout>> layouts;
    for (std::uint32_t id : {237u, 238u, 239u, 240u}) {
        // The reference is to the layout itself and not to the vector's element, so it stays valid
        // when the vector grows.
        auto& box = *layouts.emplace_back(gamewindowtest::Layout(id, 300, 120));
        gamewindowtest::AddNode<CUiLabelNode>(box, 200, 20, 20, 100, 16);
        gamewindowtest::AddNode<CUiButtonNode>(box, 201, 100, 80, 60, 20);
    }
    LoadLayouts(layouts);
    auto* amounts = AddWindow<AmountTarget>(280);
    struct Case {
        const char* what;
        std::int64_t carried;
        std::int64_t bank;
        std::uint32_t templateId;
        std::int32_t section;
        const char16_t* box;  // null: the window opens
    };
    const Case cases[] = {
        {"money into the carried purse with room", 999'999'000, 0, kMoney, 3, nullptr},
        {"money into a full carried purse: the backpack's box", 999'999'999, 0, kMoney, 3,
         u"これ以上 backpack にアイテムを入れる事は出来ません"},
        {"money into the bank with room", 0, 5, kMoney, 10, nullptr},
        {"money into a full bank: the bank's box", 0, 999'999'999, kMoney, 10,
         u"これ以上 bank にアイテムを入れる事は出来ません"},
        {"money into a section that keeps none: its own container's box", 0, 0, kMoney, 5,
         u"これ以上 container にアイテムを入れる事は出来ません"},
        {"goods into the backpack with room", 0, 0, kShell, 0, nullptr},
    };
    for (const Case& c : cases) {
        // Clears what the case before may have left: a queued box, a shown window and a counted
        // reset.
        Registry().Queue().Clear();
        amounts->Hide();
        amounts->resets = 0;
        // Both purses are written in each case, but only the one of the section counts: section 3
        // looks at the carried purse and section 10 at the bank's.
        Store(kPurse, ItemBytes(kPurse, PlaceTemplate(3), c.carried));
        Store(kBankPurse, ItemBytes(kBankPurse, PlaceTemplate(10), c.bank));
        OpenAmountWindow280({.item = {6000, c.templateId},
                             .name = u"goods",
                             .count = 7,
                             .section = c.section,
                             .context = 266});
        EXPECT_EQ(amounts->IsShown(), c.box == nullptr) << c.what;
        if (c.box) {
            ASSERT_NE(Registry().Queue().Shown(), nullptr) << c.what;
            EXPECT_EQ(Registry().Queue().Shown()->Text(), c.box) << c.what;
            // A refusal comes before the window is touched, so not even a reset has happened.
            EXPECT_EQ(amounts->resets, 0) << c.what;
            continue;
        }
        // The queue may not exist, which counts as no box.
        EXPECT_EQ(Registry().ExistingQueue() ? Registry().ExistingQueue()->Count() : 0u, 0u) << c.what;
        EXPECT_EQ(amounts->resets, 1) << c.what;
        EXPECT_TRUE(amounts->GetStyle() & ui_style::kModal) << c.what;
        EXPECT_EQ(amounts->last.count, 7u) << c.what;
        EXPECT_EQ(amounts->last.section, c.section) << c.what;
        EXPECT_EQ(amounts->last.item, KQ_ItemIDPack(6000, c.templateId)) << c.what;
    }
}

// A window whose preview the player turns by dragging: it counts the ends of the turning.
class PreviewSource : public GameWindow, public PreviewDragSource {
  public:
    using GameWindow::GameWindow;
    void EndPreviewDrag() override { ++ends; }
    int ends = 0;
};

TEST_F(ItemDragsTest, APreviewDragsEndClearsTheTurningAnywhereAndDoesNothingOnceItsWindowIsGone) {
    auto* source = AddWindow<PreviewSource>(254, true);
    const auto dragFrom = [](std::int32_t windowId) {
        // The payload names its source window by id and holds no pointer to it. That is why a drag
        // can outlive its window and end without harm.
        auto payload = std::make_unique<PreviewDragPayload>();
        payload->sourceWindowId = windowId;
        CUiManager::GetInstance().SetDragObject(std::move(payload));
    };
    // The first point lies over the source window and the second outside every window.
    for (auto [x, y] : {std::pair{50, 50}, std::pair{300, 300}}) {
        CursorAt(x, y);
        dragFrom(254);
        CUiManager::GetInstance().OnDragEnd(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
        EXPECT_EQ(CUiManager::GetInstance().GetDragObject(), nullptr);
    }
    EXPECT_EQ(source->ends, 2) << "over its window and outside every window";
    dragFrom(-1);
    CUiManager::GetInstance().OnDragEnd(0, 0);
    // The source id -1 matches no window, so the count stays at 2.
    EXPECT_EQ(source->ends, 2) << "a payload without source";
    // The window is destroyed here, so source must not be read any more; what is left to check is
    // that the drag object is dropped.
    CUiManager::GetInstance().DeleteWindow(source);
    dragFrom(254);
    CUiManager::GetInstance().OnDragEnd(0, 0);
    EXPECT_EQ(CUiManager::GetInstance().GetDragObject(), nullptr) << "dropped all the same";
}

// The drag of an item out of a window (or out of the world for window -1) ended with the cursor at
// (300, 300), outside the test's windows, which sit at (0, 0).
class ItemDropTest : public ItemDragsTest {
  protected:
    ItemDropTest() {
        backpackWindow = AddWindow<DropTarget>(242);
        containerWindow = AddWindow<DropTarget>(243);
        bankWindow = AddWindow<DropTarget>(266);
        split = AddWindow<AmountTarget>(281);
        // Puts both the pointer and the polled cursor beside the windows. Tests that need a drop
        // over a window move them again.
        CursorAt(300, 300);
    }
    void Drop(std::int32_t window, std::int32_t element, std::int32_t kind, const KQ_ItemIDPack& item) {
        StartItemDrag(item, u"label", 7, window, element, kind, {0, 0xFFFFFFFF});
        // The point (0, 0) passed here lies inside the windows' square, but it doesn't decide
        // where the drop lands. The pointer set through CursorAt or PointerAt does.
        CUiManager::GetInstance().OnDragEnd(0, 0);
    }
    // The own figure under the cursor at the distance.
    void FigureAt(float distance) { picking->Add(256, nullptr, distance); }
    DropTarget* backpackWindow;
    DropTarget* containerWindow;
    DropTarget* bankWindow;
    AmountTarget* split;
};

TEST_F(ItemDropTest, AWorldItemIsTakenOnlyWhenDroppedOnTheOwnFigureWithinReach) {
    struct Case {
        const char* what;
        bool vehicle;
        bool figure;
        std::size_t backpackTakes;
        float limit;
    } cases[] = {
        {"back into the world", false, false, 0, 10.0f},
        {"on the figure 20 away on foot", false, true, 0, 10.0f},
        {"on the figure 20 away in a vehicle", true, true, 1, 50.0f},
    };
    // The dragged pack carries just an id and a template; the item itself is stored under that id
    // in the session's space items.
    session.SpaceItems().StoreItem(9000, WorldItem(kShell), 0, 0);
    for (const Case& c : cases) {
        backpackWindow->taken.clear();
        picking->picks.clear();
        // The cases build on one another. The machine stays worn and the figure stays in place, so
        // the case on foot must come before the one in the vehicle. The same distance of 20 is
        // beyond the reach of 10 and within that of 50.
        if (c.vehicle) WearVehicle();
        if (c.figure) FigureAt(20.0f);
        Drop(-1, -1, kWorldItemKind, {9000, kShell});
        EXPECT_EQ(backpackWindow->taken.size(), c.backpackTakes) << c.what;
        // Guards the calls of back() below, which need at least one recorded question.
        ASSERT_FALSE(picking->picks.empty()) << c.what;
        EXPECT_EQ(picking->picks.back().limit, c.limit) << c.what;
        EXPECT_EQ(picking->picks.back().mask, 256u) << c.what;
    }
}

// Source window, control, kind, template and stored count decide together. Five shells open the
// split window and make no request, while one shell is put down at once. The same single shell
// makes no request from control 205 or from window 250.
TEST_F(ItemDropTest, AnItemLeavingItsWindowIsSplitPutDownOrLeftByItsKindAndSource) {
    struct Case {
        const char* what;
        std::int32_t window;
        std::int32_t element;
        std::int32_t kind;
        KQ_ItemIDPack item;
        std::vector<std::u16string> requests;
        bool splits;
    };
    const std::vector<std::u16string> item = {u"RequestPutDownItemTcb"};
    const std::vector<std::u16string> money = {u"RequestPutDownMoneyTcb"};
    const Case cases[] = {
        {"5 countable items from the backpack", 242, 200, 0, {6000, kShell}, {}, true},
        {"a single countable item", 242, 201, 0, {6001, kShell}, item, false},
        {"a piece from the container", 243, 200, 5, {6002, kPlate}, item, false},
        {"carried money", 242, 200, 3, {6003, kMoney}, money, false},
        {"money of the backpack", 242, 202, 0, {6003, kMoney}, money, false},
        {"bank money not on the figure", 266, 200, 10, {6003, kMoney}, money, false},
        {"money from the hangar", 244, 200, 4, {6003, kMoney}, {}, false},
        {"the backpack's other control", 242, 205, 0, {6001, kShell}, {}, false},
        {"another window", 250, 200, 0, {6001, kShell}, {}, false},
        {"a camp", 242, 200, 0, {6004, kCamp}, {}, false},
    };
    // The counts come from these records and not from the drag, which is why items 6000 and 6001
    // behave differently with the same template.
    Backpack({{6000, kShell, 5}, {6001, kShell, 1}, {6002, kPlate, 1}, {6003, kMoney, 1}, {6004, kCamp, 1}});
    for (const Case& c : cases) {
        // Deleting all tasks also removes the request task, so a new one is created at once.
        // Without this step the requests of earlier cases would be counted again.
        tasks.DeleteAllTask();
        GetGameState()->tasks[GameState::SlotRequest] = CreateRequestTask();
        // Hidden again so that a split window opened by one case isn't taken for the result of the
        // next.
        split->Hide();
        Drop(c.window, c.element, c.kind, c.item);
        EXPECT_EQ(RequestNames(), c.requests) << c.what;
        EXPECT_EQ(split->IsShown(), c.splits) << c.what;
    }
}

TEST_F(ItemDropTest, MoneyIsPutDownFromTheBankOnlyWithTheBankFlag) {
    // Mirrors the start of the request's work block. Its bytes are read through this type, so the
    // order and sizes of the fields must match those the request writes.
    struct PutDownMoneyWork {
        tagQN_3DVECTOR position;
        std::uint64_t amount;
        std::int32_t fromBank;
    };
    // One piece of the counted money template: a larger stack opens the split window first.
    Backpack({{6003, kMoney, 1}});
    for (std::int32_t kind : {0, 3, 10}) {
        tasks.DeleteAllTask();
        GetGameState()->tasks[GameState::SlotRequest] = CreateRequestTask();
        // Kind 10 is dragged from the bank window 266, kinds 0 and 3 from the backpack window 242.
        // Only the first may set the bank flag.
        Drop(kind == 10 ? 266 : 242, 200, kind, {6003, kMoney});
        const std::vector<tagQN_TCB*> requests = GetRequestTask()->Tcbs();
        ASSERT_EQ(requests.size(), 1u) << kind;
        const auto* work = static_cast<const PutDownMoneyWork*>(static_cast<void*>(requests[0]->pWork));
        EXPECT_EQ(work->fromBank, kind == 10 ? 1 : 0) << kind;
        EXPECT_EQ(work->amount, 1u) << kind;
    }
}

TEST_F(ItemDropTest, BankMoneyOnTheFigureOpensTheWithdrawDialog) {
    Backpack({{6003, kMoney, 40}});
    // A distance of 1 is within the reach of 10 that holds on foot. Without a figure, bank money
    // dragged out makes a put-down request instead.
    FigureAt(1.0f);
    Drop(266, 201, 10, {6003, kMoney});
    EXPECT_EQ(bankWindow->withdrawals, 1);
    EXPECT_TRUE(RequestNames().empty());
}

// The hangar is shown but lies at (0, 0), so the drop at (300, 300) is outside it. The plate makes
// a request, and the window is then disabled with mode 4 pending.
TEST_F(ItemDropTest, AHangarPutDownThatWasRequestedLeavesTheHangarDisabledInMode4) {
    auto* hangar = AddWindow<DropTarget>(244, true);
    Backpack({{6002, kPlate, 1}});
    Drop(244, 200, 4, {6002, kPlate});
    EXPECT_EQ(RequestNames(), std::vector<std::u16string>{u"RequestPutDownItemTcb"});
    EXPECT_FALSE(hangar->IsEnabled());
    EXPECT_EQ(hangar->pendingMode, 4);
}

TEST_F(ItemDropTest, AHangarDragThatAsksForNothingLeavesTheHangarAsItWas) {
    auto* hangar = AddWindow<DropTarget>(244, true);
    // Money out of the hangar and a camp without the put-down window make no request.
    Backpack({{6003, kMoney, 1}, {6004, kCamp, 1}});
    // Both drops run on the same hangar without a reset between them, so the checks below hold for
    // the two together.
    Drop(244, 200, 4, {6003, kMoney});
    Drop(244, 200, 4, {6004, kCamp});
    EXPECT_TRUE(RequestNames().empty());
    EXPECT_TRUE(hangar->IsEnabled());
    EXPECT_EQ(hangar->pendingMode, 0);
}

// Without window 281 in the scene (the drop tests add it): a stack dragged out of the hangar opens nothing.
TEST_F(ItemDragsTest, AStackFromTheHangarWithoutTheSplitWindowLeavesTheHangarAsItWas) {
    auto* hangar = AddWindow<DropTarget>(244, true);
    Backpack({{6000, kShell, 5}});
    // Does by hand what the drop fixture's constructor and its Drop do, since that fixture would
    // add window 281.
    CursorAt(300, 300);
    StartItemDrag({6000, kShell}, u"label", 7, 244, 200, 4, {0, 0xFFFFFFFF});
    CUiManager::GetInstance().OnDragEnd(0, 0);
    EXPECT_TRUE(RequestNames().empty());
    EXPECT_TRUE(hangar->IsEnabled()) << "no split window opened, so no answer will come";
    EXPECT_EQ(hangar->pendingMode, 0);
}

TEST_F(ItemDropTest, NothingMovesWhileTheTradeWindowIsShownOrOverAWindow) {
    Backpack({{6001, kShell, 1}});
    GameWindow* trade = AddWindow(271, true);
    // One shell from control 200 would normally be put down, so the empty list comes from the
    // trade window alone.
    Drop(242, 200, 0, {6001, kShell});
    EXPECT_TRUE(RequestNames().empty()) << "the gate refuses";
    // With the trade window hidden, the second drop is refused only because the backpack window is
    // shown and lies under the pointer.
    trade->Hide();
    backpackWindow->Show();
    CursorAt(50, 50);
    Drop(242, 200, 0, {6001, kShell});
    EXPECT_TRUE(RequestNames().empty()) << "over the backpack window's background";
}

TEST_F(ItemDropTest, TheWindowsAreLookedForUnderThePointerAtTheRelease) {
    const struct Case {
        const char* what;
        std::int32_t pointer, polled;
        std::vector<std::u16string> requests;
    } cases[] = {
        {"the pointer over the backpack, the last poll beside it", 50, 300, {}},
        {"the pointer beside the windows, the last poll over the backpack",
         300,
         50,
         {u"RequestPutDownItemTcb"}},
    };
    Backpack({{6001, kShell, 1}});
    backpackWindow->Show();
    for (const Case& c : cases) {
        tasks.DeleteAllTask();
        GetGameState()->tasks[GameState::SlotRequest] = CreateRequestTask();
        // The pointer and the polled cursor are set apart on purpose. With the pointer at 50 and
        // the poll at 300 nothing is requested, and with the values swapped the item is put down,
        // so the pointer decides.
        PointerAt(c.pointer, c.pointer);
        PolledCursorAt(c.polled, c.polled);
        Drop(242, 200, 0, {6001, kShell});
        EXPECT_EQ(RequestNames(), c.requests) << c.what;
    }
}

// The world drag from the point (300, 300), with a world item under it.
class WorldDragTest : public ItemDropTest {
  protected:
    void ItemAt(std::uint32_t templateId, float distance) {
        // The picking target keeps only a pointer to pack_, so the pack has to be a member that
        // outlives this call. A second call overwrites it, and targets added earlier then refer to
        // the new item as well.
        pack_ = {9000, templateId};
        session.SpaceItems().StoreItem(9000, WorldItem(templateId), 0, 0);
        picking->Add(2, &pack_, distance);
    }
    // Gives null both when nothing is dragged and when the drag is of another type, such as a
    // player's.
    const ItemDragPayload* Payload() const {
        return dynamic_cast<const ItemDragPayload*>(CUiManager::GetInstance().GetDragObject());
    }
    KQ_ItemIDPack pack_;
};

TEST_F(WorldDragTest, FromEmptySpaceTheTargetIsClearedAndNoDragStarts) {
    PickWorldAtCursor(300, 300);
    // With no target scripted the pick finds nothing, and the selection is cleared exactly once.
    EXPECT_EQ(hud.clears, 1);
    EXPECT_EQ(CUiManager::GetInstance().GetDragObject(), nullptr);
}

TEST_F(WorldDragTest, AnItemIsPickedWithinTheReachOfTheWayTheOwnPlayerMoves) {
    struct Case {
        const char* what;
        bool vehicle;
        std::uint32_t mask;
        bool dragged;
    } cases[] = {{"on foot", false, 0xFF, false}, {"in a vehicle", true, 0xFB, true}};
    ItemAt(kShell, 20.0f);
    // The item stays 20 away and only the reach changes. The case on foot comes first because a
    // machine, once worn, stays worn.
    for (const Case& c : cases) {
        if (c.vehicle) WearVehicle();
        PickWorldAtCursor(300, 300);
        ASSERT_FALSE(picking->picks.empty());
        EXPECT_EQ(picking->picks.back().mask, c.mask) << c.what;
        ASSERT_EQ(Payload() != nullptr, c.dragged) << c.what;
    }
    // The drag started by the last case is still held here, and the ASSERT above has made sure
    // that it isn't null.
    EXPECT_EQ(Payload()->item, KQ_ItemIDPack(9000, kShell));
    EXPECT_TRUE(Payload()->IsSourceUnset());
    EXPECT_EQ(Payload()->sourceKind, kWorldItemKind);
}

TEST_F(WorldDragTest, CampsAndTargetsNeverTravel) {
    // Both lie 1 away, well within reach, so it is the template that keeps them from being
    // dragged. The first target is still scripted in the second round but then shows the second
    // item, as both share pack_.
    for (std::uint32_t templateId : {kCamp, kTarget}) {
        ItemAt(templateId, 1.0f);
        PickWorldAtCursor(300, 300);
        EXPECT_EQ(CUiManager::GetInstance().GetDragObject(), nullptr) << templateId;
    }
}

TEST_F(WorldDragTest, APlayerIsSelectedButOnlyAnotherOneOutsideFlag1Travels) {
    PlayerObject own, other;
    own.playerId = 0x11;
    own.name = u"Mira";
    other.playerId = 0x22;
    other.name = u"Juno";
    tagQN_TCB ownTcb, otherTcb;
    ownTcb.pWork = &own;
    otherTcb.pWork = &other;
    PlayerLink links[] = {{own.playerId, &ownTcb, 0.0f}, {other.playerId, &otherTcb, 0.0f}};
    GetGameState()->SetOwnPlayer(&own);
    // The list holds pointers to links that live in this test. The last lines take them out again
    // and also unset the own player.
    for (PlayerLink& link : links) GetGameState()->playerList.push_back(&link);
    struct Case {
        const char* what;
        PlayerObject* player;
        bool flag1;
        bool dragged;
    } cases[] = {
        {"the own player", &own, false, false},
        {"another player", &other, false, true},
        {"another player while flag 1 is set", &other, true, false},
    };
    for (const Case& c : cases) {
        CUiManager::GetInstance().SetDragObject(nullptr);
        hud.selectedPlayers.clear();
        // The checker returns the first match, so the player of the case before would otherwise be
        // picked again.
        picking->Clear();
        picking->Add(1, c.player, 3.0f);
        if (c.flag1)
            GetGameState()->flags |= 1;
        else
            GetGameState()->flags &= ~1u;
        PickWorldAtCursor(300, 300);
        // The selection is expected in all three cases, even where no drag follows, so selecting
        // doesn't depend on being allowed to drag.
        EXPECT_EQ(hud.selectedPlayers, std::vector<std::int32_t>{c.player->playerId}) << c.what;
        const auto* payload =
            dynamic_cast<const PlayerDragPayload*>(CUiManager::GetInstance().GetDragObject());
        ASSERT_EQ(payload != nullptr, c.dragged) << c.what;
        // Only the case with the other player has a payload to look into.
        if (!payload) continue;
        EXPECT_TRUE(payload->IsPlayer());
        EXPECT_EQ(payload->playerId, 0x22);
        EXPECT_EQ(std::u16string(payload->label), u"Juno");
    }
    GetGameState()->flags &= ~1u;
    GetGameState()->playerList.clear();
    GetGameState()->SetOwnPlayer(nullptr);
}

TEST_F(WorldDragTest, WithTheMoveAmountWindowShownNoWorldDragStarts) {
    ItemAt(kShell, 1.0f);
    AddWindow(279, true);
    PickWorldAtCursor(300, 300);
    // The item is near enough to be picked, yet the checker was never asked: the shown window 279
    // stops the drag before any picking.
    EXPECT_TRUE(picking->picks.empty());
    EXPECT_EQ(CUiManager::GetInstance().GetDragObject(), nullptr);
}

}  // namespace
