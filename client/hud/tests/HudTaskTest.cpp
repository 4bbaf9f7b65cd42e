/*
 * Drives SeekOtherPlayersTcb over players placed at chosen points and distances, and checks which
 * nameplates, status markers and arrows result. A call goes through the listed players, updates
 * their marker sets and posts draws into "Rend2D"; the tests read the marker sets and empty the
 * task with TakeDraws. The distance that counts is the one given to Place, separate from the
 * point, so a player can be straight ahead and thousands of units off. Other tests cover making
 * and deleting the HUD task and the bounds of its screen area.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/core/HudTaskData.h"
#include "client/core/OptionSettings.h"
#include "client/hud/HudMarkerSet.h"
#include "client/hud/HudTask.h"
#include "client/hud/PlayerDetailPanel.h"
#include "client/hud/StatusMarker.h"
#include "client/hud/tests/HudOverlayFixture.h"
#include "client/player/PlayerTcbs.h"
#include "client/session/ClientSession.h"

namespace {

using hudtest::HudOverlayTest;
using Names = std::vector<std::u16string>;

// The screen's centre of the 800 x 600 fixture: a point straight ahead of the camera.
constexpr tagQN_3DVECTOR kAhead{0.0f, 100.0f, 0.0f};

class HudTaskTest : public HudOverlayTest {
  protected:
    // The option settings are shared and one test turns this off, so it is set again for each
    // test.
    HudTaskTest() { GetOptionSettings()->showPlayerStatus = 1; }

    void CursorAt(int32_t x, int32_t y) {
        State().cursorPoint[0] = x;
        State().cursorPoint[1] = y;
    }
    HudMarkerSet& Markers(PlayerObject& player) { return GetHudMarkerSet(player); }
    // False both when no panel has been made yet and when the panel is hidden.
    bool PanelShown(PlayerObject& player) {
        return Markers(player).detailPanel && Markers(player).detailPanel->visible;
    }
    // The action kind sits in the high byte of ActionState: kind 9 is stored as 9 x 256 = 2304. It
    // has to be cached before SeekOtherPlayersTcb runs.
    void CacheAction(const PlayerObject& player, int32_t kind) {
        KQ_PlayerCoordDataList list;
        list.List.resize(1);
        list.List[0]._player_id = uint32_t(player.playerId);
        list.List[0].ActionState = uint16_t(kind << 8);
        GetClientSession()->PlayerCache().UpdateCoordData(list, {}, 0);
    }
};

TEST_F(HudTaskTest, TheTaskHoldsItsDataAndEightTcbsInOrder) {
    tasks.DeleteTask(Task(GameState::Slot2DObjectTask), 0);
    tagQN_TASK* hud = State().tasks[GameState::Slot2DObjectTask] = CreateHudTcbs(u"2DObjectTask", 0x100100);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(GetHudTask(), hud);
    EXPECT_EQ(hud->order, 0x100100u);
    const auto* data = static_cast<const HudTaskData*>(hud->pData);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->reservedWord, -1);
    EXPECT_EQ(data->rangeLabelShown, 1);
    EXPECT_EQ(data->ownDetailPanel, nullptr);
    std::vector<std::pair<std::u16string, uint32_t>> made;
    for (tagQN_TCB* tcb : hud->Tcbs()) made.emplace_back(tcb->name, tcb->order);
    // Run in the order of their orders; equal orders in the order made.
    const std::vector<std::pair<std::u16string, uint32_t>> expected = {
        {u"PickingCheckTcb", 0x100},          {u"ReleaseCheckTcb", 0x100},
        {u"RendSelectIconTcb", 0x100},        {u"CreatePickingObjectToolTip", 0x200},
        {u"ControlPickingToolTipTcb", 0x300}, {u"ControlAnimMessageTcb", 0x400},
        {u"SeekOtherPlayersTcb", 0x500},      {u"CreateTargetAnimationTcb", 0x600},
    };
    EXPECT_EQ(made, expected);
    DeleteHudTask();
    EXPECT_EQ(tasks.SearchTask(u"2DObjectTask"), nullptr);
    EXPECT_EQ(GetHudTask(), nullptr);
    DeleteHudTask();  // nothing left to delete
}

TEST_F(HudTaskTest, NameplatesShowByDistanceHoverAndUserType) {
    struct Case {
        const char* name;
        float distance;
        int32_t userType;
        bool hover;
        bool shown;
    };
    // The cases bracket the limits: a plain player needs the cursor and shows at 2000 but not at
    // 4000; staff show at 4000 without it and not at 6000 even with it.
    const std::vector<Case> cases = {
        {"2000, hovered", 2000.0f, 0, true, true},
        {"2000, not hovered", 2000.0f, 0, false, false},
        {"staff at 4000", 4000.0f, 4, false, true},
        {"a plain player at 4000, hovered", 4000.0f, 0, true, false},
        {"staff at 6000, hovered", 6000.0f, 3, true, false},
    };
    uint32_t id = 100;
    for (const Case& c : cases) {
        // The earlier player goes first, so that the single draw expected below belongs to the new
        // one. The new id also keeps a panel from the case before out of the result.
        DeleteAllListedPlayers();
        PlayerObject* player = Place(++id, kAhead, c.distance);
        player->userType = c.userType;
        // kAhead projects to (400, 300), so a cursor 10 pixels to the right still counts as
        // hovering.
        CursorAt(c.hover ? 410 : 10, c.hover ? 300 : 10);
        SeekOtherPlayersTcb();
        EXPECT_EQ(PanelShown(*player), c.shown) << c.name;
        EXPECT_TRUE(Markers(*player).IsOnScreen()) << c.name;
        EXPECT_EQ(TakeDraws(), Names{u"Rend2DTargetTcb"}) << c.name;
    }
}

TEST_F(HudTaskTest, OfTwoHoveredPlayersTheFirstMetFromTheListsEndClaims) {
    PlayerObject* first = Place(201, kAhead, 100.0f);
    PlayerObject* last = Place(202, kAhead, 200.0f);
    CursorAt(400, 300);
    // The list is walked from its end, so the player placed later claims the cursor, although it
    // is twice as far away (200 against 100).
    SeekOtherPlayersTcb();
    EXPECT_TRUE(PanelShown(*last));
    EXPECT_FALSE(PanelShown(*first));
    first->userType = 5;
    SeekOtherPlayersTcb();
    EXPECT_TRUE(PanelShown(*first)) << "staff show theirs all the same";
    EXPECT_TRUE(PanelShown(*last));
}

TEST_F(HudTaskTest, StatusMarkersShowUpToTheirKindsDistance) {
    struct Case {
        int32_t kind;
        float distance;
        bool drawn;
    };
    // The limits include their end: kind 9 shows at 2000 and not at 2001. Place squares the
    // distance, and a float holds these squares exactly (2001 squared is 4,004,001), so rounding
    // does not blur the edge.
    const std::vector<Case> cases = {{9, 2000.0f, true}, {9, 2001.0f, false}, {3, 300.0f, true},
                                     {3, 301.0f, false}, {0, 10.0f, false},   {13, 10.0f, false},
                                     {15, 10.0f, false}, {12, 10.0f, true}};
    uint32_t id = 300;
    for (const Case& c : cases) {
        DeleteAllListedPlayers();
        PlayerObject* player = Place(++id, kAhead, c.distance);
        CacheAction(*player, c.kind);
        SeekOtherPlayersTcb();
        const Names draws = TakeDraws();
        const bool drawn = std::find(draws.begin(), draws.end(), u"Rend2DPlayerStatusTcb") != draws.end();
        EXPECT_EQ(drawn, c.drawn) << c.kind << " at " << c.distance;
    }
    // Kind 12 has a distance but no sequence of its own: its draw shows whatever the marker played.
    EXPECT_EQ(GetStatusShowDistance(12), 300.0f);
    EXPECT_EQ(GetStatusShowDistance(14), 0.0f);

    DeleteAllListedPlayers();
    PlayerObject* player = Place(350, kAhead, 10.0f);
    CacheAction(*player, 9);
    GetOptionSettings()->showPlayerStatus = 0;
    SeekOtherPlayersTcb();
    EXPECT_EQ(TakeDraws(), Names{u"Rend2DTargetTcb"});
    EXPECT_EQ(Markers(*player).statusMarker, nullptr) << "nothing computed with the option off";
}

TEST_F(HudTaskTest, AnArmedArrowPointsAtAPlayerOffScreenForFiveSeconds) {
    // Restarted so that arming happens at 0: the arrow is still there at 4900 ms and gone at 4900
    // + 200 = 5100, past the five seconds.
    State().controlTimer.Control(tagQN_CONTROLTIMER::kRestart);
    // Behind the camera: x and y may fall on the screen, the depth does not.
    PlayerObject* player = Place(401, {0.0f, -100.0f, 0.0f}, 100.0f);
    Markers(*player).SetDirectionArmed(true);
    clock.AdvanceMs(4900);
    SeekOtherPlayersTcb();
    EXPECT_FALSE(Markers(*player).IsOnScreen()) << "behind the camera counts as off screen";
    EXPECT_EQ(TakeDraws(), Names{u"RendDirectionTcb"});
    ASSERT_NE(Markers(*player).directionMarker, nullptr);
    // The armed arrow brings the panel up too, without the cursor on the player and with no target
    // marker posted.
    EXPECT_TRUE(PanelShown(*player));
    clock.AdvanceMs(200);
    SeekOtherPlayersTcb();
    EXPECT_FALSE(Markers(*player).IsDirectionArmed()) << "armed 5.1 seconds ago";
    EXPECT_TRUE(TakeDraws().empty());
    player->pose.translation = kAhead;
    SeekOtherPlayersTcb();
    EXPECT_EQ(TakeDraws(), Names{u"Rend2DTargetTcb"}) << "back on screen: no arrow";
}

TEST_F(HudTaskTest, ComingOnScreenNotesTheTime) {
    State().controlTimer.Control(tagQN_CONTROLTIMER::kRestart);
    PlayerObject* player = Place(501, kAhead, 10.0f);
    // The noted time is in seconds from the restart, 1500 ms giving 1.5, and is written when the
    // player comes on screen. At 2500 ms it must still read 1.5.
    clock.AdvanceMs(1500);
    SeekOtherPlayersTcb();
    EXPECT_FLOAT_EQ(Markers(*player).timeOnScreen, 1.5f);
    EXPECT_EQ(Markers(*player).screenPosition.x, 400);
    EXPECT_EQ(Markers(*player).screenPosition.y, 300);
    clock.AdvanceMs(1000);
    SeekOtherPlayersTcb();
    EXPECT_FLOAT_EQ(Markers(*player).timeOnScreen, 1.5f) << "still on screen";
    TakeDraws();
}

TEST_F(HudTaskTest, APlayerGoingAwayTakesItsPostedDrawsWithIt) {
    PlayerObject* player = Place(601, kAhead, 10.0f);
    SeekOtherPlayersTcb();
    ASSERT_EQ(Task(GameState::SlotRend2D)->Tcbs().size(), 1u);
    // The draw is still posted at this point; deleting the player has to remove it, or it would be
    // left for a player that is gone.
    DeleteAllListedPlayers();
    EXPECT_TRUE(Task(GameState::SlotRend2D)->Tcbs().empty());
    (void)player;
}

TEST_F(HudTaskTest, TheHudAreaLeavesTheBottomTwentyFourPixels) {
    struct Case {
        tagQN_2DVECTOR point;
        int32_t inside;
    };
    // On a 600-pixel screen the area ends at 600 - 24 = 576. The edges belong to it, and fractions
    // count: -0.5 cut to a whole number would be 0 and pass as inside.
    for (const Case& c : std::vector<Case>{{{0.0f, 0.0f}, 1},
                                           {{800.0f, 576.0f}, 1},
                                           {{800.0f, 576.5f}, 0},
                                           {{800.5f, 10.0f}, 0},
                                           {{-0.5f, 10.0f}, 0},
                                           {{10.0f, -1.0f}, 0}})
        EXPECT_EQ(IsInsideHudArea(c.point), c.inside) << c.point.x << "," << c.point.y;
}

}  // namespace
