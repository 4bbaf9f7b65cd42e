/*
 * Checks which registered object lies under a screen point, together with the point-in-outline
 * test, removal by type mask and the drawing of highlights. A picking test sets the viewport,
 * registers targets, gives UpdateTargets the position that distances are measured from, and then
 * calls CheckPicking with a point, a distance limit and a type mask. That position is independent
 * of the camera, which lets the tests tell distance apart from screen depth.
 */
#include "client/xm/XmPicking.h"

#include <gtest/gtest.h>

#include "client/xm/tests/XmSceneFixture.h"
#include "qn/graphics/QnViewport.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnFrame.h"

namespace {

// The middle of the fixture's 800 by 600 target, where the origin and every point on the camera's
// y axis are projected.
constexpr tagQN_2DVECTOR kCentre{400, 300};

class PickingTest : public xmtest::XmSceneTest {
  protected:
    // A square target of the half size at the position, placed.
    tagQNF_FRAME* Target(tagQN_3DVECTOR at, float half = 5.0f) {
        // Without a material SquareFrame makes a box and no mesh, so these targets are hit through
        // their box.
        tagQNF_DRAWELEMENT* element =
            hierarchy.CreateDrawElement(u"target", {xmtest::SquareFrame("target", -1, "", half)}, 1);
        tagQN_3DQST placement;
        placement.translation = at;
        element->UpdateDrawElement(placement, 3, 0.0f);
        return element->root;
    }
    CXmPickingChecker picker;
};

TEST(XmPointInConvexTest, OutlinesOfOneTwoAndMorePoints) {
    const std::vector<tagQN_2DVECTOR> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<tagQN_2DVECTOR> line{{0, 0}, {10, 10}};
    const struct {
        const std::vector<tagQN_2DVECTOR>* outline;
        tagQN_2DVECTOR point;
        bool inside;
    } cases[] = {
        {&square, {5, 5}, true},   {&square, {10, 5}, true},  // on an edge
        {&square, {11, 5}, false}, {&square, {5, -1}, false}, {&line, {5, 5}, true},
        {&line, {5, 6}, false},    {&line, {20, 20}, true},  // in line with the only edge
    };
    for (const auto& c : cases)
        EXPECT_EQ(XmPointInConvex(*c.outline, c.point), c.inside) << c.point.x << ", " << c.point.y;
    const std::vector<tagQN_2DVECTOR> one{{3, 3}};
    EXPECT_TRUE(XmPointInConvex(one, {100, -7})) << "one point accepts everything";
    EXPECT_FALSE(XmPointInConvex({}, {0, 0}));
    // A point in line with the first edge of a triangle, outside it: the first edge gives no side.
    const std::vector<tagQN_2DVECTOR> triangle{{0, 0}, {10, 0}, {5, 10}};
    // The cross products of the three edges with the point are 0, -100 and 200. The zero decides
    // nothing, and the opposite signs of the other two put the point outside.
    EXPECT_FALSE(XmPointInConvex(triangle, {20, 0}));
}

TEST_F(PickingTest, ATypeMaskOfZeroIsRefusedBeforeTheViewportIsLookedAt) {
    CXmObjectData* out = nullptr;
    EXPECT_FALSE(picker.CheckPicking(kCentre, &out, 1000, 0));
    EXPECT_EQ(reports.back().line, u"CXmPickingChecker::CheckPicking : Target Type = 0\r\n");
    // No viewport has been set, so a usable mask gets past the first check and fails with a
    // different code.
    EXPECT_FALSE(picker.CheckPicking(kCentre, &out, 1000, 1));
    EXPECT_EQ(reports.back().code, 10401);
}

TEST_F(PickingTest, EachGroupGivesItsNearestHitAndTheScreenDepthDecides) {
    picker.SetViewport(viewport);
    CXmObjectData* far = picker.RegistFrameObject(Target({0, 50, 0}), 1, 0);
    CXmObjectData* near = picker.RegistFrameObject(Target({0, 20, 0}), 1, 0);
    picker.RegistFrameObject(Target({300, 0, 0}), 1, 0);  // off the point
    // Seen from here the near target is 120 away and the far one 150, so distance and screen depth
    // agree.
    picker.UpdateTargets({0, -100, 0});
    CXmObjectData* out = nullptr;
    ASSERT_TRUE(picker.CheckPicking(kCentre, &out, 1000, 1));
    EXPECT_EQ(out, near);
    // A miss also clears the output, which still held the previous hit.
    EXPECT_FALSE(picker.CheckPicking({5, 5}, &out, 1000, 1));
    EXPECT_EQ(out, nullptr);

    // Measured from far behind the targets the farther ones are nearer: each group gives its nearest
    // hit (far, other), and of those the one nearer the screen wins.
    CXmObjectData* other = picker.RegistFrameObject(Target({0, 80, 0}), 2, 0);
    // The distances are now 980 for near, 950 for far and 920 for other. Group 1 gives far and
    // group 2 gives other; the camera at y = -100 has them at depths 150 and 180, so far wins. The
    // near target is closest to the screen but has already lost within its group.
    picker.UpdateTargets({0, 1000, 0});
    ASSERT_TRUE(picker.CheckPicking(kCentre, &out, 5000, 1));
    EXPECT_EQ(out, far);
    ASSERT_TRUE(picker.CheckPicking(kCentre, &out, 5000, 3));
    EXPECT_EQ(out, far) << "other is the nearest by distance";
    ASSERT_TRUE(picker.CheckPicking(kCentre, &out, 5000, 2));
    EXPECT_EQ(out, other);

    // A group whose nearest target is beyond the limit gives nothing.
    picker.UpdateTargets({0, -100, 0});
    // The nearest target of the group is 120 away, which is over the limit of 50 but within 150.
    EXPECT_FALSE(picker.CheckPicking(kCentre, &out, 50, 1));
    EXPECT_TRUE(picker.CheckPicking(kCentre, &out, 150, 1));
}

TEST_F(PickingTest, ATargetWithMeshesIsHitOnlyThroughThem) {
    picker.SetViewport(viewport);
    // The root has a wide box and no mesh, and its child has a mesh from x = -25 to -15. The
    // screen centre, at x = 0, therefore falls inside the root's box but beside the child's mesh.
    std::vector<QnModelFrame> frames{xmtest::SquareFrame("root", -1, "", 40.0f),
                                     xmtest::SquareFrame("left", 0, "paint", 5.0f, {-20, 0, 0})};
    tagQNF_DRAWELEMENT* element = hierarchy.CreateDrawElement(u"pair", frames, 1);
    element->UpdateDrawElement(tagQN_3DQST{}, 3, 0.0f);
    CXmObjectData* data = picker.RegistObject(element, 4, nullptr);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Elements().size(), 1u);
    picker.UpdateTargets({0, -100, 0});
    const tagQN_VIEWPORT::ScreenPoint left = viewport->Convert3DtoScreen({-20, 0, 0});
    CXmObjectData* out = nullptr;
    EXPECT_TRUE(picker.CheckPicking({left.x, left.y}, &out, 1000, 4));
    EXPECT_FALSE(picker.CheckPicking(kCentre, &out, 1000, 4)) << "inside the root's box, off its mesh";
}

TEST_F(PickingTest, ClearingByMaskAndUnregisteringRaiseTheEventOnce) {
    int events = 0;
    // The comma expression counts the call when the event is 2 and then returns 0 to the caller.
    const auto count = [&](CXmObjectData&, int32_t event) { return events += event == 2, 0; };
    CXmObjectData* both = picker.RegistFrameObject(Target({0, 0, 0}), 0x3, 0);
    both->SetPickCallback(count);
    picker.RegistFrameObject(Target({0, 0, 0}), 0x4, 0)->SetPickCallback(count);
    // The mask shares just one bit with 0x3, which is enough to remove that object entirely. It
    // belonged to two groups but raises the event a single time.
    picker.ClearByMask(0x2);
    EXPECT_EQ(events, 1);
    ASSERT_EQ(picker.RegistCount(), 1u);
    EXPECT_EQ(picker.GetRegistObject(0)->TargetType(), 0x4u);
    EXPECT_EQ(picker.GetRegistObject(1), nullptr);
    EXPECT_EQ(reports.back().line, u"CXmPickingChecker::GetRegistObject : Regist Count = 1 , Index = 1\r\n");

    CXmObjectData* kept = picker.GetRegistObject(0);
    // The call takes the address of the pointer so that it can null the caller's copy along with
    // the registration.
    picker.UnregistObject(&kept);
    EXPECT_EQ(kept, nullptr);
    EXPECT_EQ(events, 2);
    EXPECT_EQ(picker.RegistCount(), 0u);
    EXPECT_EQ(picker.RegistFrameObject(nullptr, 1, 0), nullptr);
    EXPECT_EQ(reports.back().code, 10302);
}

TEST_F(PickingTest, HighlightsOutlineTheTargetsInReach) {
    picker.SetViewport(viewport);
    picker.RegistFrameObject(Target({0, 0, 0}), 1, 0);
    picker.RegistFrameObject(Target({0, 900, 0}), 1, 0);
    picker.UpdateTargets({0, -100, 0});
    // The cast holds because the scene fixture builds its graphics over a recording back end by
    // default.
    auto* recorder = static_cast<QnRecordingBackEnd*>(&graphics->GetDevice()->BackEnd());
    recorder->calls.clear();
    // With a reach of 200 the first target, 100 away, is outlined and the second, 1000 away, is
    // not.
    picker.DrawHighlight(0xFFFF0000, 200, 1);
    size_t lines = 0;
    for (const QnDeviceCall& call : recorder->calls)
        if (call.kind == QnDeviceCallKind::DrawPrimitiveUP) lines += call.args[1];
    EXPECT_GE(lines, 4u) << "one outline of four or more edges";
    EXPECT_LE(lines, 8u) << "the far target is out of reach";
}

}  // namespace
