/*
 * Tests which players the radar draws, where and in what colour. The fixture sets up an entered
 * game: the player's own object, the camera and radar tasks, a shown radar window and a worn
 * machine, then makes the radar TCBs. AddPlayer() adds to the game state's player list and to the
 * coordinate records; Drawn() passes those records to the player cache, runs a frame and reads the
 * points back from the recorded draw call. Further tests cover remaking the TCBs, their order and
 * the end of the radar task.
 */
#include "client/render/Radar.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "client/gamewindow/RadarWindow.h"
#include "client/player/PlayerObject.h"
#include "client/render/CameraTask.h"
#include "client/render/tests/RenderFixture.h"
#include "tests/support/RadarWindows.h"

namespace {

constexpr uint16_t kOwnNation = 1;
constexpr uint32_t kFriendly = 0xFF80FF00, kHostile = 0xFFFF6000, kNeutral = 0xFF0060FF;

// Mirrors the 16-byte vertex of the radar's point list: the recorded vertex bytes are copied
// straight into it, so fields and order must match.
struct Point {
    float x, y, z;
    uint32_t colour;
};

// An empty routine, so that a player's TCB exists without moving the object.
void StandStill() {}

// The radar chain of an entered game with the radar window shown and a worn machine.
class RadarTest : public rendertest::RenderTest {
  protected:
    RadarTest() {
        GameState& state = *GetGameState();
        state.SetOwnPlayer(&own);
        state.tasks[GameState::SlotCamera] =
            tasks.CreateTask(u"Camera", 0, 0x60000, 0, 0, InitCameraTask, nullptr);
        state.tasks[GameState::SlotRend3DRadar] =
            tasks.CreateTask(u"Rend3DRadar", 0, 0x3000010, 0, 0, InitRend3DRadarTask, EndRend3DRadarTask);
        players = tasks.CreateTask(u"Players", 0, 0x100, 0, 0, nullptr, nullptr);
        window->Show();
        rendertest::WearVehicle();
        GetClientSession()->SetNationality(kOwnNation);
        // The TCBs hang on the task in SlotRend3DRadar, so that slot must be filled first.
        CreateRadarTcbs();
    }
    ~RadarTest() override {
        // The list holds plain pointers to links this fixture owns, and the own player is a
        // member, so both are taken out of the game state before they are destroyed.
        GetGameState()->playerList.clear();
        GetGameState()->SetOwnPlayer(nullptr);
    }

    // Another player at the position, its squared distance and its nationality in the cache (0: no record).
    void AddPlayer(tagQN_3DVECTOR at, float distanceSq, uint8_t nationality) {
        auto object = std::make_unique<PlayerObject>();
        object->pose.translation = at;
        auto link = std::make_unique<PlayerLink>();
        // Ids start at 10 and grow with the list, so each link finds its own record.
        link->playerId = static_cast<int32_t>(links.size() + 10);
        link->tcb = players->CreateTcbEx(u"Player", StandStill, object.get(), 0, 0, nullptr, nullptr);
        link->distanceSq = distanceSq;
        if (nationality) {
            KQ_PlayerCoordData record;
            record._player_id = static_cast<uint32_t>(link->playerId);
            record.Nationality = nationality;
            coords.List.push_back(record);
        }
        GetGameState()->playerList.push_back(link.get());
        // Moving the unique_ptr leaves the object where it is, so the plain pointers handed out
        // above stay valid.
        objects.push_back(std::move(object));
        links.push_back(std::move(link));
    }
    // The points the frame drew.
    std::vector<Point> Drawn() {
        // The nationalities come from this cache, so it must be filled before the frame looks them
        // up.
        GetClientSession()->PlayerCache().UpdateCoordData(coords, Vect3DB{}, 1);
        recorder->calls.clear();
        Frame();
        std::vector<Point> points;
        for (const QnDeviceCall& call : recorder->calls) {
            if (call.kind != QnDeviceCallKind::DrawPrimitive) continue;
            EXPECT_EQ(call.args[0], uint32_t{D3DPT_POINTLIST});
            // Argument 2 is the primitive count, which for a point list is also the number of
            // vertices.
            points.resize(call.args[2]);
            EXPECT_GE(call.vertices.size(), points.size() * sizeof(Point));
            std::memcpy(points.data(), call.vertices.data(), points.size() * sizeof(Point));
        }
        return points;
    }

    PlayerObject own;
    tagQN_TASK* players = nullptr;
    // Declared before the window pointer, which is initialised from it.
    testsupport::MadeRadarWindow made{files};
    RadarWindow* window = made.Get();
    KQ_PlayerCoordDataList coords;
    std::vector<std::unique_ptr<PlayerObject>> objects;
    std::vector<std::unique_ptr<PlayerLink>> links;
};

TEST_F(RadarTest, PlayersWithinTheRangeAreDrawnInTheColourOfTheirNation) {
    // The range is 1500 units and distances are compared squared: 1500 x 1500 = 2,250,000, with
    // the limit itself still inside.
    AddPlayer({1, 0, 0}, 2'250'000.0f, kOwnNation);  // exactly at the range
    AddPlayer({2, 0, 0}, 2'250'001.0f, kOwnNation);  // just beyond
    AddPlayer({3, 0, 0}, 100.0f, 2);
    AddPlayer({4, 0, 0}, 100.0f, 3);
    AddPlayer({5, 0, 0}, 100.0f, 0);  // no record
    const std::vector<Point> points = Drawn();
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[0].colour, kFriendly);
    EXPECT_EQ(points[1].colour, kHostile);
    EXPECT_EQ(points[2].colour, kNeutral) << "nationality 3";
    EXPECT_EQ(points[3].colour, kNeutral) << "no coordinate record";

    // A smaller identification range leaves the far friend unidentified; the dim set when the block asks.
    SetRadarRange(0.0577f, 2'250'000.0f, 1'000'000.0f);
    QN::g_pGlobal->styleFlags |= EngineStyleDim;
    const std::vector<Point> dim = Drawn();
    ASSERT_EQ(dim.size(), 4u);
    // The far friend's squared distance of 2,250,000 is within the drawing range but over the
    // identification range of 1,000,000, so it is drawn as neutral.
    EXPECT_EQ(dim[0].colour, RadarColour(RadarClass::Neutral, true));
    EXPECT_EQ(dim[1].colour, 0xFFC00000u);
    QN::g_pGlobal->styleFlags = 0;
}

TEST_F(RadarTest, PointsLieInTheOwnPlayersFrameScaledToTheView) {
    own.pose.rotation = tagQN_QUATERNION::FromEuler({0, 0, 1.5707964f});  // facing a quarter turn left
    own.pose.translation = {100, 0, 0};
    // The offset from the own player is (1500, 0, 10). Turning it back by the quarter turn gives
    // (0, -1500, 10), and the scale makes that about (0, -86.6, 0.58).
    AddPlayer({1600, 0, 10}, 1500.0f * 1500.0f, kOwnNation);
    const std::vector<Point> points = Drawn();
    ASSERT_EQ(points.size(), 1u);
    const float scale = 0.0577350f;  // tan(60 degrees) x 50 / 1500
    EXPECT_NEAR(points[0].x, 0.0f, 1e-3f);
    EXPECT_NEAR(points[0].y, -1500.0f * scale, 1e-2f) << "ahead along x is to the right of a player facing y";
    EXPECT_NEAR(points[0].z, 10.0f * scale, 1e-3f);
}

TEST_F(RadarTest, AtMost1024PointsAreDrawn) {
    // Every player is well inside the range, so the point limit alone cuts the 1500 down.
    for (int i = 0; i < 1500; ++i) AddPlayer({float(i), 0, 0}, 1.0f, 0);
    EXPECT_EQ(Drawn().size(), kRadarMaxPoints);
}

TEST_F(RadarTest, WithoutABodyItemTheWindowIsHiddenAndLosesTheFocus) {
    AddPlayer({1, 0, 0}, 1.0f, kOwnNation);
    // The window must hold the focus first, or losing it would show nothing.
    GameWindowRegistry::GetInstance().ActivateWindow(window);
    // A default record has no body item, which takes away the machine worn in the fixture.
    KQ_Player nobody;
    GetClientSession()->SetPlayerRecord(nobody);
    EXPECT_TRUE(Drawn().empty());
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(GameWindowRegistry::GetInstance().ActiveWindow(), nullptr);

    tasks.DeleteTask(GetGameState()->tasks[GameState::SlotRend3DRadar]);
    GetGameState()->tasks[GameState::SlotRend3DRadar] = nullptr;
    EXPECT_EQ(GetRadarPointTcb(), nullptr) << "forgotten with its task";
    // With the point TCB gone, the call must return without touching one.
    SetRadarRange(1, 1, 1);  // nothing to set
}

// The game UI's load and the entry into the world each make the radar's TCBs, and a change of game server
// makes them again: each making takes the place of the one before, keeping the ranges the window gave it.
TEST_F(RadarTest, MakingTheTcbsAgainReplacesTheEarlierOnesWithTheirRanges) {
    tagQN_TASK* chain = GetGameState()->tasks[GameState::SlotRend3DRadar];
    const auto count = [&](const char16_t* name) {
        int found = 0;
        for (const tagQN_TCB* tcb : chain->Tcbs()) found += tcb->name == name ? 1 : 0;
        return found;
    };
    // Set before the TCBs are made again, so the later count tells whether the new ones took the
    // range over.
    SetRadarRange(0.0577f, 10'000.0f, 10'000.0f);
    CreateRadarTcbs();
    EXPECT_EQ(count(u"RendRadarPoint"), 1);
    EXPECT_EQ(count(u"SetRenderTarget"), 1);
    AddPlayer({1, 0, 0}, 100.0f, kOwnNation);
    // 20,000 lies between the range set, 10,000, and the initial 2,250,000, so this player would
    // be drawn if the range fell back.
    AddPlayer({2, 0, 0}, 20'000.0f, kOwnNation);  // beyond the range set, within the first making's own
    EXPECT_EQ(Drawn().size(), 1u) << "one point TCB draws, with the range the window set";
    SetRadarRange(0.0577f, 30'000.0f, 30'000.0f);
    EXPECT_EQ(Drawn().size(), 2u) << "a new range reaches the TCB that draws";
}

TEST_F(RadarTest, TheChainTargetsTheRadarTextureBeforeClearingAndReturnsAfterItsEnd) {
    tagQN_TASK* chain = GetGameState()->tasks[GameState::SlotRend3DRadar];
    std::vector<std::pair<std::u16string, uint32_t>> order;
    for (const tagQN_TCB* tcb : chain->Tcbs()) order.emplace_back(tcb->name, tcb->order);
    // Ascending order values give the running order. The target is set at 2, before the clear at
    // 4, or the clear would hit the previous target. The points lie between RendBegin and RendEnd,
    // and ResetRT at 0xFFFFFFF8 follows RendEnd at 0xFFFFFFF0.
    EXPECT_EQ(order, (std::vector<std::pair<std::u16string, uint32_t>>{{u"SetRenderTarget", 2},
                                                                       {u"Clear", 4},
                                                                       {u"SetViewport", 6},
                                                                       {u"RendBegin", 16},
                                                                       {u"RendRadarPoint", 0x20000},
                                                                       {u"RendEnd", 0xFFFFFFF0},
                                                                       {u"ResetRT", 0xFFFFFFF8}}));
    // The target TCB carries the window's own texture, which is how the points get into the
    // window.
    EXPECT_EQ(tasks.SearchTcb(chain, u"SetRenderTarget")->pWork, window->Texture());
}

}  // namespace
