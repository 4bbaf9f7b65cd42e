/*
 * Checks where a marker's arrow and label land for a point outside the HUD area, and which
 * sequence and distances its type and kind give it. SetType comes first, because PlaceOnScreenEdge
 * uses the two offsets it sets. The screen size comes from the QN global, so the fixture changes
 * that and puts it back afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "client/hud/DirectionMarker.h"
#include "qn/QnGlobal.h"

namespace {

// An 800 x 624 screen: the HUD area is 800 x 600 with its centre at (400, 300).
class DirectionMarkerTest : public testing::Test {
  protected:
    void SetUp() override {
        saved_ = *QN::g_pGlobal;
        QN::g_pGlobal->screenWidth = 800;
        QN::g_pGlobal->screenHeight = 624;
    }
    void TearDown() override { *QN::g_pGlobal = saved_; }

  private:
    tagQN_GLOBAL saved_;
};

TEST_F(DirectionMarkerTest, TheArrowSitsOnTheEdgeTowardsThePoint) {
    struct Case {
        const char* name;
        tagQN_2DVECTOR projected;
        int markX, markY, labelX, labelY;
        float angle;
    };
    // Type 1: the arrow 8 pixels inside the edge, the label 40.
    const std::vector<Case> cases = {
        {"straight up", {400.0f, -50.0f}, 400, 8, 400, 40, 360.0f},
        {"straight down", {400.0f, 900.0f}, 400, 592, 400, 560, 180.0f},
        {"straight left", {-30.0f, 300.0f}, 8, 300, 40, 300, 270.0f},
        {"straight right", {1200.0f, 300.0f}, 792, 300, 760, 300, 90.0f},
        {"up and right, through the right side", {1200.0f, -200.0f}, 793, 54, 766, 71, 57.9946f},
        {"far up, through the top", {600.0f, -500.0f}, 473, 7, 465, 38, 14.0362f},
        {"down and left, through the left side", {-400.0f, 500.0f}, 7, 398, 38, 390, 255.9638f},
    };
    for (const Case& c : cases) {
        DirectionMarker marker;
        marker.SetType(1, 1);
        tagQN_FX2DVECTOR label;
        marker.PlaceOnScreenEdge(c.projected, &label);
        EXPECT_EQ(marker.position.x, c.markX) << c.name;
        EXPECT_EQ(marker.position.y, c.markY) << c.name;
        EXPECT_EQ(label.x, c.labelX) << c.name;
        EXPECT_EQ(label.y, c.labelY) << c.name;
        EXPECT_NEAR(marker.transform.rotate, c.angle, 0.01f) << c.name;
    }
}

// The offsets follow from the type alone: type 2 with kind 5 has sequence 0 but keeps 8 and 14. In
// the ids, type 2 adds 0x10 to those of type 1, and kind 0 ends in 3.
TEST_F(DirectionMarkerTest, TypeAndKindChooseSequenceAndOffsets) {
    struct Case {
        int32_t type, kind;
        uint32_t id;
        float w, h;
    };
    for (const Case& c : std::vector<Case>{{1, 1, 0x3001, 8.0f, 40.0f},
                                           {1, 2, 0x3002, 8.0f, 40.0f},
                                           {1, 0, 0x3003, 8.0f, 40.0f},
                                           {2, 1, 0x3011, 8.0f, 14.0f},
                                           {2, 0, 0x3013, 8.0f, 14.0f},
                                           {2, 5, 0, 8.0f, 14.0f},
                                           {0, 1, 0, 0.0f, 0.0f},
                                           {3, 2, 0, 0.0f, 0.0f}}) {
        DirectionMarker marker;
        marker.SetType(c.type, c.kind);
        EXPECT_EQ(DirectionMarker::SequenceId(c.type, c.kind), c.id) << c.type << " " << c.kind;
        EXPECT_EQ(marker.edgeOffset, c.w) << c.type << " " << c.kind;
        EXPECT_EQ(marker.labelOffset, c.h) << c.type << " " << c.kind;
    }
    DirectionMarker idle;
    EXPECT_EQ(idle.Draw(), 0) << "not active";
}

}  // namespace
