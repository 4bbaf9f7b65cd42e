/*
 * Runs a TownPart through its frames: SelectElements chooses what is visible and loads models,
 * AnimateVisible turns and places it, and SubmitVisible hands its frames to the hierarchy. Each
 * step works on what the one before left, so the tests call them in that order. MakePart builds a
 * part with elements in a row along x, and Select plays one frame from a given eye point. The
 * tests then look at the visible list, the loaded models, the model cache and the world
 * transforms.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <set>

#include "client/world/towns/TownPart.h"
#include "client/world/towns/tests/TownFixture.h"

namespace {

using testsupport::TownElementFixture;
using towntest::TownTest;

class TownSelectionTest : public TownTest {
  protected:
    // cached elements at x = 10, 20, ... and permanent ones at x = 15, 25, ...
    void MakePart(int cached, int permanent) {
        std::vector<TownElementFixture> elements;
        for (int i = 0; i < cached; ++i)
            elements.push_back({.x = 10.0f * float(i + 1), .name = u"c" + Number(i) + u".DET", .cached = 1});
        for (int i = 0; i < permanent; ++i)
            elements.push_back({.x = 10.0f * float(i + 1) + 5.0f, .name = u"p" + Number(i) + u".DET"});
        AddModelSet("town/set.dat", elements);
        // A failed assertion leaves only this helper, and the calling test would carry on with an
        // unplaced part.
        ASSERT_EQ(part.LoadModelSet(u"./town/set.dat"), 1);
        // The part's own offset puts the elements at 10.5, 20.5 and so on, and the permanent ones
        // at 15.5, 25.5 and so on.
        part.SetTransform({{}, {1, 1, 1}, {0.5f, 0, 0}});
    }
    static std::u16string Number(int i) {
        // The digits are plain ASCII, so each char widens to one UTF-16 unit.
        const std::string text = std::to_string(i);
        return std::u16string(text.begin(), text.end());
    }
    void Select(uint32_t amount, const tagQN_3DVECTOR& eye = {}) {
        // Time moves on before each selection, so no two of them share a moment.
        clock.AdvanceMs(16);
        part.SelectElements(nullptr, eye, amount, 1.0f);
    }
    std::vector<std::u16string> Visible() const {
        std::vector<std::u16string> paths;
        // Keeps the order of the visible list, so a comparison also checks that the nearest comes
        // first.
        for (std::size_t i = 0; i < part.VisibleCount(); ++i) paths.push_back(part.VisibleAt(i)->Path());
        return paths;
    }
    int LoadedCached() const {
        int loaded = 0;
        // An element counts as loaded while it has a draw element; the comparison adds 0 or 1.
        for (const auto& element : part.CachedElements()) loaded += element->DrawElement() != nullptr;
        return loaded;
    }
    TownPart part;
};

TEST_F(TownSelectionTest, AmountZeroSelectsThePermanentElementsOnly) {
    MakePart(3, 2);
    // Two frames are enough to load the two permanent elements. The other two show that no cached
    // one follows.
    for (int frame = 0; frame < 4; ++frame) Select(0);
    EXPECT_EQ(Visible(), (std::vector<std::u16string>{u"./town/p0.DET", u"./town/p1.DET"}));
    EXPECT_EQ(LoadedCached(), 0);
}

TEST_F(TownSelectionTest, PermanentElementsLoadOneAFrameNearestFirst) {
    MakePart(0, 3);
    const tagQN_3DVECTOR eye{100, 0, 0};  // nearest p2 (x 35.5), then p1, then p0
    Select(0, eye);
    // A permanent element joins the visible list once its model is loaded, so the first frame
    // shows one of the three.
    EXPECT_EQ(Visible(), (std::vector<std::u16string>{u"./town/p2.DET"}));
    Select(0, eye);
    EXPECT_EQ(Visible(), (std::vector<std::u16string>{u"./town/p2.DET", u"./town/p1.DET"}));
    Select(0, eye);
    // A fourth frame finds nothing left to load, and the count below stays at 3.
    Select(0, eye);
    EXPECT_EQ(Visible(), (std::vector<std::u16string>{u"./town/p2.DET", u"./town/p1.DET", u"./town/p0.DET"}));
    EXPECT_EQ(Loads(), 3);
}

TEST_F(TownSelectionTest, FiftyCachedAtAmountTwentyFourSelectAtMostTwentyFourAndOneLoadAFrame) {
    MakePart(50, 0);
    // Twenty-four loads need 24 frames, and six more show that the number then stands still.
    for (int frame = 0; frame < 30; ++frame) {
        Select(24);
        EXPECT_LE(part.VisibleCount(), 24u);
        EXPECT_LE(Loads(), frame + 1) << "one load a frame";
    }
    EXPECT_EQ(part.VisibleCount(), 24u);
    EXPECT_EQ(LoadedCached(), 24);
    EXPECT_EQ(Visible().front(), u"./town/c0.DET") << "nearest first";
}

TEST_F(TownSelectionTest, TheThirtySeventhLoadUnloadsTheLeastRecentlyUsed) {
    MakePart(50, 0);
    // The eye walks outward along x, so each frame the next element enters the nearest 1.
    for (int i = 0; i < 36; ++i) Select(1, {10.0f * float(i + 1), 0, 0});
    EXPECT_EQ(LoadedCached(), 36);
    EXPECT_EQ(part.ModelCache().Count(), 36u);
    EXPECT_NE(part.CachedElements()[0]->DrawElement(), nullptr);
    // Element 36 at 370.5 is the nearest now. The cache already holds 36 models, so loading this
    // one pushes out element 0, which was last used in the first frame.
    Select(1, {370, 0, 0});
    EXPECT_EQ(LoadedCached(), 36);
    EXPECT_EQ(part.CachedElements()[0]->DrawElement(), nullptr) << "the one used longest ago goes";
    EXPECT_NE(part.CachedElements()[36]->DrawElement(), nullptr);
    // Using the second again keeps it: the next eviction takes the third.
    Select(1, {20, 0, 0});
    // Element 37 at 380.5 needs a place. Element 1 was used just before, so element 2 is now the
    // oldest.
    Select(1, {380, 0, 0});
    EXPECT_NE(part.CachedElements()[1]->DrawElement(), nullptr);
    EXPECT_EQ(part.CachedElements()[2]->DrawElement(), nullptr);
}

TEST_F(TownSelectionTest, ACachedModelThatFailsKeepsItsEntryAndIsNeverDrawn) {
    AddModelSet("town/set.dat", {{.name = u"gone.DET", .cached = 1}});
    // Three bytes make no model, so the element can be chosen but its load fails.
    files.AddFile("town/gone.DET", std::vector<uint8_t>{1, 2, 3});
    part.LoadModelSet(u"./town/set.dat");
    Select(4);
    // A second frame must not add another entry for the failed model.
    Select(4);
    EXPECT_EQ(part.ModelCache().Count(), 1u);
    ASSERT_EQ(part.VisibleCount(), 1u);
    // The element takes its place in the visible list, but its flag stays 0 and keeps it from
    // being drawn.
    EXPECT_EQ(part.VisibleAt(0)->visible, 0);
    EXPECT_EQ(Loads(), 0);
}

TEST_F(TownSelectionTest, SpinTurnsAtItsSpeedAndWrapsAtPi) {
    AddModelSet("town/set.dat", {{.name = u"mill.DET", .spinRpm = 6.0f}});
    part.LoadModelSet(u"./town/set.dat");
    TownElement& mill = *part.PermanentElements()[0];
    EXPECT_FLOAT_EQ(mill.SpinSpeed(), 0.6283186f);
    // Only visible elements are animated, so the mill has to be selected and loaded before it can
    // turn.
    Select(0);
    // Frame time counts in seconds, so one second turns the mill by exactly its speed.
    QN::g_pGlobal->frameTime = 1.0f;
    part.AnimateVisible(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(mill.SpinAngle(), 0.6283186f);
    // Three more seconds, then 1.1: 3.2044 is above pi and wraps to just above -pi.
    for (int i = 0; i < 3; ++i) part.AnimateVisible(1.0f, 1.0f);
    QN::g_pGlobal->frameTime = 1.1f;
    part.AnimateVisible(1.0f, 1.0f);
    // 5.1 seconds at 0.6283 make 3.2044, and less a full turn of 6.2832 that leaves -3.0788.
    const float unwrapped = 4 * 0.6283186f + 1.1f * 0.6283186f;
    EXPECT_NEAR(mill.SpinAngle(), unwrapped - 2 * std::numbers::pi_v<float>, 1e-5f);
    EXPECT_GT(mill.SpinAngle(), -std::numbers::pi_v<float>);
    // A quaternion and its negative are the same rotation, so only the sizes of the w parts are
    // compared.
    EXPECT_NEAR(std::abs(mill.WorldTransform().rotation.w), std::abs(std::cos(mill.SpinAngle() / 2)), 1e-5f);
    // The globals are shared, so the frame time goes back to zero.
    QN::g_pGlobal->frameTime = 0.0f;
}

TEST_F(TownSelectionTest, TheSameTransformTwiceIsAppliedOnce) {
    MakePart(1, 0);
    TownElement& element = *part.CachedElements()[0];
    const tagQN_3DQST placed{{}, {1, 1, 1}, {0, 100, 0}};
    part.SetTransform(placed);
    EXPECT_EQ(element.WorldTransform().translation, (tagQN_3DVECTOR{10, 100, 0}));
    // Moves the element behind the part's back. If the part applied the equal transform again, y
    // would return to 100, so the 0 below shows that it did not.
    element.ApplyPartTransform({});
    part.SetTransform(placed);
    EXPECT_EQ(element.WorldTransform().translation, (tagQN_3DVECTOR{10, 0, 0})) << "not applied again";
    part.SetTransform({{}, {1, 1, 1}, {0, 200, 0}});
    EXPECT_EQ(element.WorldTransform().translation, (tagQN_3DVECTOR{10, 200, 0}));
}

TEST_F(TownSelectionTest, AFirstTransformThatIsTheIdentityStillPlacesTheUnloadedElements) {
    AddModelSet("town/set.dat",
                {{.x = 10.0f, .name = u"c0.DET", .cached = 1}, {.x = 15.0f, .name = u"p0.DET"}});
    ASSERT_EQ(part.LoadModelSet(u"./town/set.dat"), 1);
    // Comparing with a stored identity alone would take this first call for no change and leave
    // the elements where they were before placement. No model is loaded here, so placing must not
    // depend on one.
    part.SetTransform({});
    EXPECT_EQ(part.CachedElements()[0]->WorldTransform().translation, (tagQN_3DVECTOR{10, 0, 0}));
    EXPECT_EQ(part.PermanentElements()[0]->WorldTransform().translation, (tagQN_3DVECTOR{15, 0, 0}));
}

TEST_F(TownSelectionTest, AFrameOutsideTheViewLosesItsDrawBitAndIsNotSubmittedAgain) {
    MakePart(0, 2);  // p0 at x 15.5, p1 at x 25.5
    tagQN_VIEWPORT* camera = graphics->CreateViewport(u"game", 1, {0, 0, 800, 600}, 0);
    camera->SetPerspectiveRH(0.785398f, 1.0f, 5000.0f);
    camera->SetViewRH({20, 0, 100}, {20, 0, 0}, {0, 1, 0});
    graphics->SetCurrentViewport(camera);
    Select(0);
    // Permanent elements load one a frame, so two of them need two selections.
    Select(0);
    ASSERT_EQ(part.VisibleCount(), 2u);
    // The camera stands at z = 100 and looks down to z = 0, so z = 500 is at its back.
    part.SetTransform({{}, {1, 1, 1}, {0, 0, 500}});  // both behind the camera
    part.AnimateVisible(1.0f, 1.0f);
    part.SubmitVisible();
    EXPECT_TRUE(hierarchy->DrawList().empty());
    const TownElement& element = *part.VisibleAt(0);
    EXPECT_EQ(element.visible, 0);
    EXPECT_FALSE(element.DrawElement()->root->flags & kQnFrameDrawable);
    part.SetTransform({{}, {1, 1, 1}, {0, 0, 0}});
    Select(0);
    part.AnimateVisible(1.0f, 1.0f);
    part.SubmitVisible();
    EXPECT_TRUE(hierarchy->DrawList().empty()) << "until the engine marks the frames again";
    // Only the first element's root gets its draw bit back, which is why a single frame is
    // submitted below.
    element.DrawElement()->root->flags |= kQnFrameDrawable;
    Select(0);
    part.AnimateVisible(1.0f, 1.0f);
    part.SubmitVisible();
    EXPECT_EQ(hierarchy->DrawList().size(), 1u) << "the other element's frame stays unmarked";
}

TEST_F(TownSelectionTest, APartRotationTurnsTheElementPositionsAndRotations) {
    MakePart(1, 0);
    const tagQN_QUATERNION quarter = tagQN_QUATERNION::FromEuler({0, 0, std::numbers::pi_v<float> / 2});
    part.SetTransform({quarter, {2, 2, 2}, {1, 1, 0}});
    const TownElement& element = *part.CachedElements()[0];
    // The quarter turn takes (10, 0) to (0, 10), and the offset of 1, 1 makes that (1, 11). The
    // scale of 2 does not stretch the position, or y would be 21.
    EXPECT_NEAR(element.WorldTransform().translation.x, 1.0f, 1e-4f);
    EXPECT_NEAR(element.WorldTransform().translation.y, 11.0f, 1e-4f);
    EXPECT_EQ(element.WorldTransform().scale, (tagQN_3DVECTOR{2, 2, 2}));
    // A quarter turn has -1 in this cell, and the scale of 2 makes it -2.
    EXPECT_NEAR(element.WorldMatrix().m[0][1], -2.0f, 1e-5f) << "the rotation block's columns scaled";
    EXPECT_FLOAT_EQ(element.WorldMatrix().m[1][3], element.WorldTransform().translation.y);
}

}  // namespace
