/*
 * Checks the free functions of SharedPlayerOps against a session port that records attack requests
 * instead of sending them. The fixture swaps that recorder in for each test, then puts the earlier
 * port back and destroys the game state. The tests cover the routing of attacks by kind of lock-on
 * entry, the levelling of a rotation, the storing of an autopilot destination and the empty status
 * hook.
 */
#include "client/player/SharedPlayerOps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "client/core/GameState.h"
#include "client/core/SessionPort.h"
#include "client/player/LockOnList.h"
#include "client/player/PlayerObject.h"
#include "client/player/PlayerTcbs.h"
#include "qn/math/QnMath.h"

namespace {

constexpr float kDegree = 0.017453292f;

// The attack requests the session was asked for: target and special attack.
class AttackRecorder : public SessionPort {
  public:
    tagQN_TCB* RequestAttack(std::uint32_t target, std::int32_t special) override {
        players.push_back({target, special});
        // The returned pointer is only a mark: the address of the list that took the request shows
        // which of the two calls was made and that its result was passed on. It must not be
        // dereferenced as a task.
        return reinterpret_cast<tagQN_TCB*>(&players);
    }
    tagQN_TCB* RequestAttackItem(std::uint64_t item, std::int32_t special) override {
        items.push_back({item, special});
        return reinterpret_cast<tagQN_TCB*>(&items);
    }
    struct Request {
        std::uint64_t target;
        std::int32_t special;
        bool operator==(const Request&) const = default;
    };
    std::vector<Request> players, items;
};

class SharedPlayerOpsTest : public testing::Test {
  protected:
    // The initialiser reads the current port before the body replaces it, so the destructor can
    // restore it while the recorder is still alive.
    SharedPlayerOpsTest() : installed_(&SessionPort::Get()) { SessionPort::Install(&session); }
    ~SharedPlayerOpsTest() override {
        SessionPort::Install(installed_);
        DestroyGameState();
    }
    AttackRecorder session;

  private:
    SessionPort* installed_;
};

TEST_F(SharedPlayerOpsTest, AnAttackGoesToThePlayerOrTheObjectWithTheSlotCountedFromZero) {
    PlayerLink link;
    link.playerId = 0x55;
    LockOnEntry player = LockOnEntry::OnPlayer(&link);
    LockOnEntry object = LockOnEntry::OnObject(0x123456789ULL, -1);
    EXPECT_EQ(SendAttackRequest(&player, 1), reinterpret_cast<tagQN_TCB*>(&session.players));
    EXPECT_EQ(SendAttackRequest(&object, 3), reinterpret_cast<tagQN_TCB*>(&session.items));
    EXPECT_EQ(session.players, (std::vector<AttackRecorder::Request>{{0x55, 0}})) << "slot 1 sends 0";
    EXPECT_EQ(session.items, (std::vector<AttackRecorder::Request>{{0x123456789ULL, 2}}));

    // With no entry, or an entry without its player, the result is null and nothing reaches the
    // session: the list still holds the one request from above.
    EXPECT_EQ(SendAttackRequest(nullptr, 1), nullptr);
    LockOnEntry unlinked = LockOnEntry::OnPlayer(nullptr);
    EXPECT_EQ(SendAttackRequest(&unlinked, 1), nullptr) << "a player entry without its player";
    EXPECT_EQ(session.players.size(), 1u);
}

TEST_F(SharedPlayerOpsTest, LevellingMovesTheRotationTowardTheSameHeadingHeldLevel) {
    PlayerObject player;
    player.pose.rotation = tagQN_QUATERNION::FromEuler({30 * kDegree, -20 * kDegree, 60 * kDegree});
    tagQN_QUATERNION result;
    EXPECT_EQ(&LevelRotationStep(result, player, 0.0f), &result);
    EXPECT_NEAR(result.Dot(player.pose.rotation), 1.0f, 1e-6f) << "no step";
    // A step of 2.5 must give the same level rotation as 1.0, so steps past the end do not
    // overshoot.
    for (float t : {1.0f, 2.5f}) {
        LevelRotationStep(result, player, t);
        const tagQN_3DVECTOR angles = result.ToEuler();
        EXPECT_NEAR(angles.x, 0.0f, 1e-5f) << t;
        EXPECT_NEAR(angles.y, 0.0f, 1e-5f) << t;
        EXPECT_NEAR(angles.z, 60 * kDegree, 1e-5f) << t;
    }
    // Halfway, the heading may stray by 0.1 radian, about 6 degrees, while the tilt must already
    // be below its starting 30.
    LevelRotationStep(result, player, 0.5f);
    EXPECT_NEAR(result.ToEuler().z, 60 * kDegree, 0.1f);
    EXPECT_GT(result.Dot(player.pose.rotation), 0.9f);
    EXPECT_LT(std::fabs(result.ToEuler().x), 30 * kDegree);
}

TEST_F(SharedPlayerOpsTest, TheRescueDestinationIsStoredWithoutTellingThePlayer) {
    PlayerObject own;
    GetGameState()->SetOwnPlayer(&own);
    SetAutoPilotDestination({5, 6, 7}, {1, 2, 3}, {0, 0, 180}, 9);
    const AutoPilotDestination& target = GetAutoPilotDestination(*GetGameState());
    EXPECT_EQ(target.cell.y, 6);
    EXPECT_EQ(target.offset, (tagQN_3DVECTOR{1, 2, 3}));
    EXPECT_EQ(target.value, 9);
    EXPECT_NEAR(target.rotation.Rotate({0, 1, 0}).y, -1.0f, 1e-6f) << "a half turn";
    EXPECT_EQ(own.status & PlayerObject::kAutoCruiseOk, 0u);
    // The player is a local, so the game state must drop its pointer before the test returns.
    GetGameState()->SetOwnPlayer(nullptr);
}

TEST_F(SharedPlayerOpsTest, TheStatusHookLeavesTheDispatchToTheControlSet) {
    PlayerObject player;
    EXPECT_EQ(StatusHookNone(&player), 0);
}

}  // namespace
