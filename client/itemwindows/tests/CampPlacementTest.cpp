/*
 * Checks the window that sets up a camp from an item in the backpack, by offering an item,
 * clicking a button and reading the requests, the message box and the button states. A click on
 * set up either ends in a notice, closes the window silently, or queues one request and keeps the
 * window open with its buttons disabled. Showing the window again is what enables the buttons. The
 * area number and the own player live in the shared game state, so the tests put them back when
 * they finish.
 */
#include "client/itemwindows/PutDownItemWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/itemwindows/tests/ItemTableWindowFixture.h"
#include "client/masterdata/records/ItemKindTemplates.h"
#include "client/player/PlayerObject.h"
#include "tests/support/CampGround.h"
#include "tests/support/JournalTexts.h"
#include "tests/support/SampleResources.h"

namespace {

using namespace itemwindowtest;

// Camps of kind 34: one any rank sets up, one that needs rank 5.
constexpr std::uint32_t kCamp = 340000, kHighCamp = 340001;

// The camp placement of the sample set, a camp item in the backpack.
class CampPlacementTest : public ItemTableWindowTest {
  protected:
    CampPlacementTest() {
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        testsupport::AddStorageWindowLayouts(layouts);
        AddBoxLayouts(layouts);
        LoadLayouts(layouts);
        // The rows are loaded for kind 34 in the order of the two constants: the first belongs to
        // kCamp, the second, which needs rank 5, to kHighCamp.
        std::vector<CampTemplate> camps(2);
        camps[0].requiredRank = 0;
        camps[1].requiredRank = 5;
        EXPECT_TRUE(LoadKindRows(Session().Registry(), camps, 34));
        // All three items are really held. The id 6009 used further down is deliberately not among
        // them.
        Fill(kBackpack, {{6000, kCamp}, {6001, kHighCamp}, {6002, kPlate}});
        window_ = &Open<PutDownItemWindow>();
    }
    // The area number is part of the shared game state and would otherwise carry over into the
    // next test.
    ~CampPlacementTest() override { GetGameState()->areaNumber = 0; }

    // Hiding comes first because it clears the window's item; calling it after SetItem would lose
    // the offer. It also makes Show a fresh opening when the window was still up, which enables
    // the buttons again.
    void Offer(const KQ_ItemIDPack& item) {
        window_->Hide();
        window_->SetItem(item);
        window_->Show();
    }
    // True only when both buttons are enabled, so a false result means that at least one of them
    // is off.
    bool ButtonsEnabled() const {
        return window_->FindChild(PutDownItemWindow::kSetUpButton)->IsEnabled() &&
               window_->FindChild(PutDownItemWindow::kCancelButton)->IsEnabled();
    }

    PutDownItemWindow* window_ = nullptr;
};

TEST_F(CampPlacementTest, SettingUpIsRefusedWhereTheCampCannotStand) {
    struct Case {
        const char* name;
        std::uint32_t area;
        KQ_ItemIDPack item;
        std::int32_t notice;
        bool shown;
    };
    // A notice of 0 means that no box is expected. An item no longer held closes the window
    // without a word, while an item that is no camp leaves it open with its buttons off.
    const Case cases[] = {
        {"in a space area", GameState::kFirstSpaceArea, {6000, kCamp}, 458, false},
        {"a rank below the camp's", 1, {6001, kHighCamp}, 457, false},
        {"no ground under the camp", 1, {6000, kCamp}, 458, false},
        {"a camp item no longer held", 1, {6009, kCamp}, 0, false},
        {"not a camp", 1, {6002, kPlate}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A box left by the previous case would otherwise be read as the answer to this one.
        Registry().Queue().Clear();
        GetGameState()->areaNumber = c.area;
        Offer(c.item);
        ASSERT_TRUE(ButtonsEnabled()) << "shown anew";
        Click(*window_->FindChild(PutDownItemWindow::kSetUpButton));
        EXPECT_TRUE(Requests().empty());
        EXPECT_EQ(ShownBox(), c.notice ? ResourceText(c.notice) : u"");
        EXPECT_EQ(window_->IsShown(), c.shown);
        if (c.shown) {
            EXPECT_FALSE(ButtonsEnabled()) << "until shown again";
        }
    }
}

TEST_F(CampPlacementTest, ACampThatFitsIsPutDownWhereThePlayerStands) {
    // The same item in the same area is refused with notice 458 when no ground is loaded, so this
    // object is what lets the placement succeed.
    testsupport::CampGround ground({kCamp});
    PlayerObject own;
    own.pose.translation = {300.0f, 700.0f, 20.0f};
    GetGameState()->SetOwnPlayer(&own);
    GetGameState()->areaNumber = 1;
    Offer({6000, kCamp});
    Click(*window_->FindChild(PutDownItemWindow::kSetUpButton));
    EXPECT_EQ(Requests(), std::vector<std::u16string>{u"RequestPutDownItemTcb"});
    EXPECT_EQ(ShownBox(), u"");
    EXPECT_TRUE(window_->IsShown()) << "the answer closes it";
    EXPECT_FALSE(ButtonsEnabled()) << "no second camp while the first is on its way";
    // The click falls on a disabled button, so the number of requests stays at 1.
    Click(*window_->FindChild(PutDownItemWindow::kSetUpButton));
    EXPECT_EQ(Requests().size(), 1u);
    Offer({6000, kCamp});
    EXPECT_TRUE(ButtonsEnabled()) << "until shown again";
    // The player is a local object, and the game state must let go of its pointer before the
    // object is destroyed at the end of the body.
    GetGameState()->SetOwnPlayer(nullptr);
}

TEST_F(CampPlacementTest, HidingForgetsTheCampItem) {
    Offer({6000, kCamp});
    EXPECT_TRUE(window_->ShowsItem(6000));
    Click(*window_->FindChild(PutDownItemWindow::kCancelButton));
    EXPECT_FALSE(window_->IsShown());
    // The empty item is id 0 with template 0xFFFFFFFF, not template 0.
    EXPECT_EQ(window_->item, (KQ_ItemIDPack{0, 0xFFFFFFFF}));
}

}  // namespace
