#pragma once
// The item windows' fixture: the own player's items, the windows that stand beside the one tested, and
// drops of dragged items.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/core/GameWindowIds.h"
#include "client/core/HudPort.h"
#include "client/gamewindow/DragPayload.h"
#include "client/gamewindow/ItemDrags.h"
#include "client/gamewindow/MessageLog.h"
#include "client/gamewindow/MessageWindow.h"
#include "client/gamewindow/MessageWindowQueue.h"
#include "client/gamewindow/WindowAbilities.h"
#include "client/gamewindow/tests/GameWindowFixture.h"
#include "client/itemwindows/BackpackWindow.h"
#include "client/masterdata/records/ItemTemplate.h"
#include "client/masterdata/records/PlainItemTemplates.h"
#include "client/masterdata/records/VehicleTemplate.h"
#include "client/ui/widgets/UiCell.h"
#include "client/ui/widgets/UiListView.h"
#include "platform/window/WindowMessages.h"
#include "tests/support/ItemRecordBytes.h"
#include "tests/support/SampleTableFiles.h"

namespace itemwindowtest {

using testsupport::BagBytes;
using testsupport::ItemBytes;

constexpr std::uint64_t kBackpack = 1000, kWorn = 1001, kBank = 1002, kPurse = 1003;
constexpr std::uint64_t kVehicle = 8000, kMounts = 8050, kCargo = 8100;
// Goods of kind 53: a plate (one piece, carried in the backpack), shells (a stack, in the backpack), a crate
// (one piece that travels in the vehicle's container) and ore (a stack, in the container); money of kind
// 50 (carried with the backpack), a container (kind 11) and a machine (kind 40).
constexpr std::uint32_t kPlate = 530000, kShells = 530001, kCrate = 530002, kOre = 530003, kMoney = 500000;
constexpr std::uint32_t kBox = 110001, kMachine = 400001;
// The swap pack worn in place 9 and the trade container in it.
constexpr std::uint64_t kSwapPack = kBackpack + 9, kTradeBox = 1100;
constexpr std::uint32_t kTradeBoxTemplate = 110005;

// The hand-in window (272) with what it offers.
class HandInStandIn : public GameWindow, public HandInOfferWindow {
  public:
    HandInStandIn() : GameWindow(272) {}
    bool FindOfferedItem(const KQ_ItemIDPack& item, std::uint64_t& count) const override {
        for (const auto& [offeredItem, offeredCount] : items)
            if (offeredItem == item) {
                count = offeredCount;
                return true;
            }
        return false;
    }
    std::int64_t OfferedMoney() const override { return money; }
    void OfferItem(const KQ_ItemIDPack& item, std::uint64_t amount) override {
        if (item._templateID == kMoney)
            money += static_cast<std::int64_t>(amount);
        else
            items.emplace_back(item, amount);
    }

    std::vector<std::pair<KQ_ItemIDPack, std::uint64_t>> items;
    std::int64_t money = 0;
};

// An amount window (279, 280) keeping the request it was given.
class AmountStandIn : public GameWindow, public AmountWindow {
  public:
    using GameWindow::GameWindow;
    void SetAmountRequest(const AmountRequest& given) override { request = given; }
    AmountRequest request;
};

// The HUD's first aid, recorded: the items the item lists hand it.
struct FirstAidRecorder : HudPort {
    void UseFirstAidItem(const KQ_ItemIDPack& item) override { used.push_back(item); }
    std::vector<KQ_ItemIDPack> used;
};

// An item the own player holds: its id, template and count.
struct Held {
    std::uint64_t id;
    std::uint32_t templateId;
    std::int64_t count = 1;
};

// The own player's items as the item windows read them from the session: the places at 1000 + place, the
// goods above, the backpack empty and no vehicle worn; the backpack, the bank, the purse, the worn vehicle
// and the loot window's list filled on demand.
class OwnItems {
  public:
    explicit OwnItems(ClientSession& session) : session_(session) {
        KQ_Player player;
        for (std::size_t place = 0; place < player.FixedContainerIDs.size(); ++place)
            player.FixedContainerIDs[place] = kBackpack + place;
        session_.SetPlayerRecord(player);
        std::vector<ItemTemplate> goods(4);
        const char16_t* names[] = {u"Plate", u"Shells", u"Crate", u"Ore"};
        for (std::size_t i = 0; i < goods.size(); ++i) {
            goods[i].displayName = names[i];
            goods[i].lightItem = i < 2;
            goods[i].countable = i % 2 == 1;
            goods[i].maximumCount = 30;
        }
        EXPECT_TRUE(LoadKindRows(session_.Registry(), goods, 53));
        std::vector<MoneyTemplate> money(1);
        money[0].countable = true;
        money[0].lightItem = true;
        money[0].maximumCount = 0xFFFFFFFF;
        EXPECT_TRUE(LoadKindRows(session_.Registry(), money, 50));
        EXPECT_TRUE(LoadKindRows(session_.Registry(), std::vector<ContainerTemplate>(2), 11));
        EXPECT_TRUE(LoadKindRows(session_.Registry(), std::vector<VehicleTemplate>(2), 40));
        Fill(kBackpack, {});
        Store(kWorn, BagBytes(kWorn, PlaceTemplate(1), {}));
        Purse(0);
    }

    std::uint32_t PlaceTemplate(std::int32_t place) {
        SimpleItemInfo info;
        EXPECT_TRUE(session_.GetWornSimpleItemInfo(place, info));
        return static_cast<std::uint32_t>(info._item_template_id);
    }
    void Store(std::uint64_t id, const serialbuffer& bytes) {
        ASSERT_TRUE(testsupport::StoreItemRecord(session_.ItemStore(), id, bytes)) << id;
    }
    // The backpack (place 0) or the bank (place 2) holding the items.
    void Fill(std::uint64_t container, const std::vector<Held>& items) {
        std::vector<KQ_ItemIDPack> contents;
        for (const Held& item : items) contents.emplace_back(item.id, item.templateId);
        const std::int32_t place = static_cast<std::int32_t>(container - kBackpack);
        Store(container, BagBytes(container, PlaceTemplate(place), contents));
        for (const Held& item : items) Store(item.id, ItemBytes(item.id, item.templateId, item.count));
    }
    void Purse(std::int64_t amount) { Store(kPurse, ItemBytes(kPurse, PlaceTemplate(3), amount)); }

    // The worn vehicle with its empty weapon mounts and its cargo container, in that order.
    void WearVehicle(const std::vector<Held>& cargo) {
        Store(kWorn, BagBytes(kWorn, PlaceTemplate(1), {{kVehicle, kMachine}}));
        Store(kVehicle, BagBytes(kVehicle, kMachine, {{kMounts, kBox}, {kCargo, kBox}}));
        Store(kMounts, BagBytes(kMounts, kBox, {}));
        std::vector<KQ_ItemIDPack> contents;
        for (const Held& item : cargo) contents.emplace_back(item.id, item.templateId);
        Store(kCargo, BagBytes(kCargo, kBox, contents));
        for (const Held& item : cargo) Store(item.id, ItemBytes(item.id, item.templateId, item.count));
    }
    // The trade container, in the swap pack, holding the items.
    void FillTradeBox(const std::vector<Held>& items) {
        Store(kSwapPack, BagBytes(kSwapPack, PlaceTemplate(9), {{kTradeBox, kTradeBoxTemplate}}));
        std::vector<KQ_ItemIDPack> contents;
        for (const Held& item : items) contents.emplace_back(item.id, item.templateId);
        Store(kTradeBox, BagBytes(kTradeBox, kTradeBoxTemplate, contents));
        for (const Held& item : items) Store(item.id, ItemBytes(item.id, item.templateId, item.count));
    }
    // The loot window's list holding the item alone.
    void Loot(const Held& item) {
        SpaceItemEntry entry;
        entry.item.ItemID = item.id;
        entry.item.TemplateID = item.templateId;
        entry.item.ItemCount = item.count;
        session_.LootCache().Clear();
        session_.LootCache().AddRecord(entry);
    }

  private:
    ClientSession& session_;
};

// The own items, the journal and the requests kept in the kit's request task.
class ItemTableWindowTest : public gamewindowtest::GameWindowTest, protected OwnItems {
  protected:
    ItemTableWindowTest() : OwnItems(*GetClientSession()) {
        RequestTask();
        GetMessageLog().Clear();
        testsupport::AddGameWindow(std::make_unique<GameWindow>(window_id::kJournal));
    }
    ~ItemTableWindowTest() override {
        Manager().SetDragObject(nullptr);
        GetMessageLog().Clear();
    }

    // The message boxes' layouts (237 to 240: text 200, button 201), so that a box shows.
    static void AddBoxLayouts(std::vector<std::unique_ptr<CUiLayout>>& layouts) {
        for (std::uint32_t id : {237u, 238u, 239u, 240u}) {
            auto& box = *layouts.emplace_back(gamewindowtest::Layout(id, 300, 120));
            gamewindowtest::AddNode<CUiLabelNode>(box, 200, 20, 20, 100, 16);
            gamewindowtest::AddNode<CUiButtonNode>(box, 201, 100, 80, 60, 20);
        }
    }
    // The backpack's layout of its four nodes: money picture, money label, list and count label.
    static void AddBackpackLayout(std::vector<std::unique_ptr<CUiLayout>>& layouts) {
        auto& backpack = *layouts.emplace_back(gamewindowtest::Layout(BackpackWindow::kId, 320, 300));
        gamewindowtest::AddNode<CUiLabelNode>(backpack, BackpackWindow::kMoneyPicture, 10, 30, 16, 16);
        gamewindowtest::AddNode<CUiLabelNode>(backpack, BackpackWindow::kMoneyLabel, 30, 30, 200, 16);
        gamewindowtest::AddNode<CUiListBoxNode>(backpack, BackpackWindow::kList, 10, 50, 300, 200);
        gamewindowtest::AddNode<CUiLabelNode>(backpack, BackpackWindow::kCount, 10, 260, 100, 16);
    }
    // The text of the message box shown, empty when none is.
    std::u16string ShownBox() {
        const MessageWindow* shown = Registry().ExistingQueue() ? Registry().Queue().Shown() : nullptr;
        return shown ? shown->Text() : u"";
    }
    // A world item in the space-item store.
    void LayInWorld(const Held& lying) {
        KQ_SpaceCoordItem item;
        item.ItemID = lying.id;
        item.TemplateID = lying.templateId;
        item.ItemCount = lying.count;
        Session().SpaceItems().StoreItem(lying.id, item, 0, 0);
    }
    HandInStandIn& AddHandIn() {
        return *static_cast<HandInStandIn*>(testsupport::AddGameWindow(std::make_unique<HandInStandIn>()));
    }
    AmountStandIn& AddAmount(std::int32_t id) {
        return *static_cast<AmountStandIn*>(testsupport::AddGameWindow(std::make_unique<AmountStandIn>(id)));
    }
    // The rows' names and amounts, in list order.
    static std::vector<std::u16string> Rows(const GameWindow& window, std::uint32_t listId) {
        std::vector<std::u16string> rows;
        const auto* list = dynamic_cast<const CUiListView*>(window.FindChild(listId));
        for (std::int32_t i = 0; list && i < list->GetCount(); ++i) {
            const CUiCellArray* cells = list->GetRowCells(i);
            rows.push_back(cells->GetCellAt(0)->text + u" " + cells->GetCellAt(1)->text);
        }
        return rows;
    }
    static std::u16string LabelText(const GameWindow& window, std::uint32_t id) {
        return window.FindChild(id)->GetText();
    }
    // The pointer at the point of the screen.
    void PointAt(int16_t x, int16_t y) { window.SetCursorScreenPosition(window.ClientToScreen({x, y})); }
    // A click at the point of the screen, the pointer left there.
    void PointAndClickAt(int16_t x, int16_t y) {
        PointAt(x, y);
        ClickAt(x, y);
    }
    // A click at the point of the screen with the pointer there, then a double click.
    void DoubleClickAt(int16_t x, int16_t y) {
        PointAndClickAt(x, y);
        Send(platform::WM_LBUTTONDBLCLK, x, y);
    }
    // An item dragged out of a window (or, with source -1, out of the world) and dropped on the list.
    void DropOn(GameWindow& window, std::uint32_t listId, std::int32_t sourceWindow,
                std::int32_t sourceElement, std::int32_t sourceKind, const KQ_ItemIDPack& item) {
        auto payload = std::make_unique<ItemDragPayload>();
        payload->sourceWindowId = sourceWindow;
        payload->sourceElementId = sourceElement;
        payload->Set(sourceKind, {kBank, PlaceTemplate(2)}, item);
        Manager().SetDragObject(std::move(payload));
        window.OnNotify(listId, ui_notify::kDroppedOn, 0);
    }
};

}  // namespace itemwindowtest
