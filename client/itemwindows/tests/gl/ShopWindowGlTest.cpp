// The shop's buy window drawn through the OpenGL back end on the window test kit: run under a virtual X
// server (the test registration starts one). A shop of two goods, a plate the player may buy and a crate
// that only a machine's cargo takes, is listed on foot: the crate's row is drawn in the unavailable colour
// and the plate's in the normal (black, on the black clear colour) one; three plates show their total with
// grouped digits exactly where the same text drawn alone by the same font puts it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/itemwindows/ShopWindows.h"
#include "client/masterdata/records/ItemTemplate.h"
#include "client/masterdata/records/PlainItemTemplates.h"
#include "client/session/ClientSession.h"
#include "client/ui/widgets/UiListView.h"
#include "tests/support/ItemRecordBytes.h"
#include "tests/support/SampleTableFiles.h"
#include "tests/support/WindowKitGl.h"

namespace {

using testsupport::AddNode;

constexpr uint32_t kWidth = 480, kHeight = 360;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kPlate = 530000, kCrate = 530001, kMoney = 500000;
constexpr std::uint64_t kPlaces = 1000;

// Near the unavailable colour: red and green alike and well below the full blue.
bool IsUnavailableInk(uint32_t p) {
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return b > 0xC0 && r > 0x40 && r < 0xB0 && std::abs(r - g) < 0x10;
}

class ShopWindowGlTest : public testsupport::WindowKitGlTest {
  protected:
    ShopWindowGlTest() : WindowKitGlTest(u"ShopWindowGlTest", kWidth, kHeight) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(WindowKitGlTest::SetUp());
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        auto& buy = *layouts.emplace_back(testsupport::Layout(ShopBuyWindow::kId, 460, 340));
        AddNode<CUiListViewNode>(buy, ShopBuyWindow::kList, 10, 30, 440, 120);
        for (uint32_t id : {ShopBuyWindow::kSellTab, ShopBuyWindow::kBuyButton, ShopBuyWindow::kCancelButton})
            AddNode<CUiButtonNode>(buy, id, static_cast<int16_t>(10 + 70 * (id % 10)), 300, 60, 20);
        AddNode<CUiNumberEditNode>(buy, ShopBuyWindow::kField, 10, 170, 80, 16);
        AddNode<CUiLabelNode>(buy, ShopBuyWindow::kTotal, 10, 220, 200, 16).colour = kWhite;
        kit->LoadLayouts(layouts);

        ClientSession& session = kit->Session();
        KQ_Player player;
        for (std::size_t place = 0; place < player.FixedContainerIDs.size(); ++place)
            player.FixedContainerIDs[place] = kPlaces + place;
        session.SetPlayerRecord(player);
        std::vector<ItemTemplate> goods(2);
        goods[0].displayName = u"Plate";
        goods[0].lightItem = 1;
        goods[1].displayName = u"Crate";
        for (ItemTemplate& row : goods) row.requiredRank = 0;
        ASSERT_TRUE(LoadKindRows(session.Registry(), goods, 53));
        std::vector<MoneyTemplate> money(1);
        money[0].countable = true;
        ASSERT_TRUE(LoadKindRows(session.Registry(), money, 50));
        ASSERT_TRUE(testsupport::StoreItemRecord(session.ItemStore(), kPlaces,
                                                 testsupport::BagBytes(kPlaces, 110001, {})));
        ASSERT_TRUE(testsupport::StoreItemRecord(session.ItemStore(), kPlaces + 3,
                                                 testsupport::ItemBytes(kPlaces + 3, kMoney, 100000)));
    }
    void TearDown() override {
        GameWindowRegistry::Destroy();
        WindowKitGlTest::TearDown();
    }
};

TEST_F(ShopWindowGlTest, AnUnavailableRowShowsInItsColourAndTheTotalInGroupedDigits) {
    ShopBuyWindow& window = kit->Open<ShopBuyWindow>();
    window.SetFacilitySource(0, 1);
    const auto Goods = [](uint32_t templateId, const char16_t* name, int64_t price) {
        return ShopItemEntry(static_cast<int32_t>(templateId), 0, 0, name, price, 53, 0, 0, 0, 0);
    };
    window.SetGoods({ShopGoodsGroup{{Goods(kPlate, u"Plate", 1500), Goods(kCrate, u"Crate", 20)}, u"", 0}});
    window.SetShopType(0);
    window.Refresh();
    auto* list = dynamic_cast<CUiListView*>(window.FindChild(ShopBuyWindow::kList));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 2);
    ASSERT_EQ(list->GetRowCells(0)->GetCellAt(0)->text, u"Crate") << "name order";
    list->SetCurSel(1);
    window.Selector().SetValue(3);
    window.OnNotify(ShopBuyWindow::kField, 2048, 0);
    const CUiControl& total = *window.FindChild(ShopBuyWindow::kTotal);
    ASSERT_EQ(total.GetText(), u"4,500");

    const QnImage image = DrawFrame();
    const auto CountUnavailable = [&](const UiRect& r) {
        int count = 0;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x)
                if (x >= 0 && y >= 0 && x < int(kWidth) && y < int(kHeight) &&
                    IsUnavailableInk(Pixel(image, x, y)))
                    ++count;
        return count;
    };
    EXPECT_GT(CountUnavailable(list->GetItemRect(0)), 5) << "the crate's row in the unavailable colour";
    EXPECT_EQ(CountUnavailable(list->GetItemRect(1)), 0) << "the plate's row in the normal colour";

    ExpectTextWhereTheFontPutsIt(image, total.GetScreenRect(), u"4,500", total.GetFont(), kWhite,
                                 "the grouped total");
}

}  // namespace
