/*
 * Checks that a trade request opens the trade window for a partner within reach, queues a notice
 * for one too far away and does nothing for an unknown one. The fixture supplies the player world,
 * and results are read from window 271 and from the message queue, both reached through the window
 * registry. A separate test covers the item text helpers, which need no player world.
 */
#include "client/gamewindow/TradeRequest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/ItemTextHelpers.h"
#include "client/gamewindow/MessageWindow.h"
#include "client/gamewindow/MessageWindowQueue.h"
#include "client/gamewindow/WindowAbilities.h"
#include "client/player/PlayerObject.h"
#include "client/session/ClientSession.h"
#include "tests/support/GameWindows.h"
#include "tests/support/PlayerWorld.h"

namespace {

// Has the title ability on top of a plain window, so the partner's name given to the trade window
// can be read back.
class TitledTradeWindow : public GameWindow, public TitledWindow {
  public:
    using GameWindow::GameWindow;
    void SetTitleText(const std::u16string& text) override { title = text; }
    std::u16string title;
};

class TradeRequestTest : public testsupport::PlayerWorld {
  protected:
    ~TradeRequestTest() override {
        GameWindowRegistry::Destroy();
        DestroyClientSession();
    }
    // Asks for the existing queue, which may be null when no message was ever queued; that counts
    // as 0.
    static std::size_t Queued() {
        const MessageWindowQueue* queue = GameWindowRegistry::GetInstance().ExistingQueue();
        return queue ? queue->Count() : 0;
    }
};

TEST_F(TradeRequestTest, APartnerAtTheReachGetsTheTradeWindowAndOneBeyondItTheTooFarNotice) {
    struct Case {
        float distance;
        // The reach is inclusive: 50.0 still starts a trade and 50.01 does not. The last case
        // shows that a request works again after a refused one.
        bool starts;
    } cases[] = {{50.0f, true}, {50.01f, false}, {0.0f, true}};
    ASSERT_TRUE(Own());
    PlayerObject* partner = Other(0x22);
    ASSERT_TRUE(partner);
    partner->name = u"Mira";
    auto* trade =
        static_cast<TitledTradeWindow*>(testsupport::AddGameWindow(std::make_unique<TitledTradeWindow>(271)));
    for (const Case& c : cases) {
        // Queue, visibility and title carry over between cases, so they are reset; a notice left
        // from the 50.01 case would make the next count 1 instead of 0.
        GameWindowRegistry::GetInstance().Queue().Clear();
        trade->Hide();
        trade->title.clear();
        partner->pose.translation = {c.distance, 0.0f, 0.0f};
        RequestTradeWithPlayer(0x22);
        EXPECT_EQ(trade->IsShown(), c.starts) << c.distance;
        EXPECT_EQ(trade->title, c.starts ? u"Mira" : u"") << c.distance;
        ASSERT_EQ(Queued(), c.starts ? 0u : 1u) << c.distance;
        if (!c.starts) {
            EXPECT_EQ(GameWindowRegistry::GetInstance().Queue().Shown()->Text(), u"相手から離れすぎています");
        }
        EXPECT_FALSE(GetClientSession()->GetSwapItemState()->IsTrading())
            << "no trade container is worn, so no trade is recorded";
    }
}

TEST_F(TradeRequestTest, AnUnknownPartnerOpensNothing) {
    ASSERT_TRUE(Own());
    // No player 0x99 was added. Unlike a partner out of reach, an unknown one gives no notice
    // either.
    RequestTradeWithPlayer(0x99);
    EXPECT_EQ(Queued(), 0u);
}

TEST(ItemTextHelpers, APlainMaterialShowsFullDamageAndNoTemplateShowsNoAmount) {
    EXPECT_EQ(GetOwnedItemDamagePercent(KQ_ItemIDPack(5, 540001)), 100);
    EXPECT_EQ(GetOwnedItemDamagePercent(KQ_ItemIDPack(5, 280001)), 100) << "a weapon not owned has no pair";
    // Starts with text so that the empty result shows the cell was cleared, not merely left alone.
    std::u16string cell = u"old";
    FormatItemAmountCell(-1, 5, cell);
    EXPECT_EQ(cell, u"");
    // The initial 1 must be gone afterwards: the function replaces the vector's content.
    std::vector<std::int32_t> ids = {1};
    GetDevelopWindowIds(ids);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{212, 226, 230, 222}));
    // A plain TEST has no fixture to clean up, so the session is destroyed here, before another
    // test can meet it.
    DestroyClientSession();
}

}  // namespace
