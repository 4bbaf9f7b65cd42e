// The shop's requests end to end: a purchase and a sale made in the windows leave the session for a game
// server on loopback, whose bodies are read by byte offsets written from the record layouts.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "client/itemwindows/tests/ShopWindowFixture.h"
#include "client/session/SessionMessages.h"

namespace {

using namespace itemwindowtest;
using testpeers::BodyWriter;

// Adds money to the loopback fixture. Each test makes one trade through the window's controls and
// compares the complete body of the frame that arrives at the other end.
class CommerceRequestsTest : public LoopbackWindowTest {
  protected:
    // The first of the two amounts is filled and the second is 0, in keeping with the purchase
    // body, whose section 1 stands for payment from carried money.
    CommerceRequestsTest() { Money(100000, 0); }
};

TEST_F(CommerceRequestsTest, APurchaseOfAStackLeavesAsOneShoppingRecord) {
    ShopBuyWindow& window = Open<ShopBuyWindow>();
    // The window is cleared, then given its source, goods and shop type, and Refresh comes last.
    // The amount and the click therefore act on a window that already lists the shells.
    window.Reset();
    window.SetFacilitySource(kTown, kFacility);
    // The 4 in this entry is the goods number. It returns in the expected body as the single
    // material, one byte wide.
    window.SetGoods({ShopGoodsGroup{
        {ShopItemEntry(static_cast<std::int32_t>(kShells), 4, 0, u"Shells", 10, 53, 0, 0, 0, 0)}, u"", 0}});
    window.SetShopType(0);
    window.Refresh();
    // This amount becomes the 64-bit number in the body.
    SetAmount(window, window.Selector(), ShopBuyWindow::kField, 3);
    Click(*window.FindChild(ShopBuyWindow::kBuyButton));
    const std::optional<testpeers::Frame> frame = Sent();
    // Stops the test when no frame arrived, because the lines below dereference the optional.
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->code, msg::RequestBuyItem::id);
    // The place of the worn backpack is looked up instead of written as a constant, since the body
    // carries it as the root type.
    SimpleItemInfo backpack;
    ASSERT_TRUE(Session().GetWornSimpleItemInfo(0, backpack));
    // The purchase record keeps rank and nationality in one byte each, so the session's values are
    // narrowed here to match.
    const auto rank = static_cast<std::uint8_t>(Session().Rank().rankPoints);
    const auto nation = static_cast<std::uint8_t>(Session().PlayerRecord().nationality);
    // section 1 (paid carried), code, player, item, container, number, template, root type, town, shop,
    // target facility and town, appended item, the material (goods number 4), coordinate, cluster,
    // nationality and rank.
    const std::vector<std::uint8_t> body = BodyWriter()
                                               .U16(1)
                                               .U16(0)
                                               .U32(kOwnId)
                                               .U64(0)
                                               .U64(kBackpack)
                                               .U64(3)
                                               .U32(kShells)
                                               .U32(static_cast<std::uint32_t>(backpack._place))
                                               .U32(static_cast<std::uint32_t>(kTown))
                                               .U32(static_cast<std::uint32_t>(kFacility))
                                               .U32(0xFFFFFFFF)
                                               .U32(0xFFFFFFFF)
                                               .U32(0xFFFF)
                                               .Count(1)
                                               .U8(4)
                                               .U32(0)
                                               .U32(0)
                                               .U32(0)
                                               .U16(0xFFFF)
                                               .U8(nation)
                                               .U8(rank)
                                               .Bytes();
    // Comparing the whole vector also checks the width and order of the fields: a field written
    // with 2 bytes instead of 4 shifts everything after it and changes the length.
    EXPECT_EQ(frame->body, body);
}

TEST_F(CommerceRequestsTest, ASaleLeavesAsOneSaleRecord) {
    Fill(kBackpack, {{2002, kShells, 12}});
    // The sale takes its town and shop from the session's result waiter, whereas the purchase
    // window was given them through SetFacilitySource. Without this call the last fields of the
    // body would have no source.
    Session().GetResultWaiter()->SetResult(kTown, kFacility, 3);
    ShopSellWindow& window = Open<ShopSellWindow>();
    window.Reset();
    // The entry repeats the id, template and count of the stack stored above, so the row and the
    // held item describe the same shells.
    SellItemEntry shells;
    shells.templateId = static_cast<std::int32_t>(kShells);
    shells.itemId = 2002;
    shells.name = u"Shells";
    shells.price = 8;
    shells.count = 12;
    window.SetTabItems(0, {shells});
    window.SetShopType(0);
    window.Refresh();
    // Five of the twelve are sold. The body carries the 5, and the stack's size of 12 does not
    // appear in it.
    SetAmount(window, window.Selector(), ShopSellWindow::kField, 5);
    Click(*window.FindChild(ShopSellWindow::kSellButton));
    const std::optional<testpeers::Frame> frame = Sent();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->code, msg::RequestSellItems::id);
    // section 1, code, player, the sold item (state 7, template, item, container and its template, root
    // type 11, number), price, town, shop, nationality.
    const std::vector<std::uint8_t> body = BodyWriter()
                                               .U16(1)
                                               .U16(0)
                                               .U32(kOwnId)
                                               .U32(7)
                                               .U32(kShells)
                                               .U64(2002)
                                               .U64(kBackpack)
                                               .U32(PlaceTemplate(0))
                                               .U32(11)
                                               .U64(5)
                                               .U64(0)
                                               .U32(static_cast<std::uint32_t>(kTown))
                                               .U32(static_cast<std::uint32_t>(kFacility))
                                               .U32(Session().PlayerRecord().nationality)
                                               .Bytes();
    // The price field is expected to be 0 even though the entry was listed at 8. The nationality
    // takes four bytes here, unlike the single byte in the purchase record.
    EXPECT_EQ(frame->body, body);
}

}  // namespace
