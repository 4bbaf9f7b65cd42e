/*
 * Checks the 3D map renderer from the record that sets it up to the calls it makes on the device.
 * The fixture supplies recording graphics, sprites and files and puts its own frame hierarchy into
 * the engine's global state for the length of a test. ApplyRecord comes first in the tests: it
 * sets zoom, pan and rotation limits and loads the model whose frames yield symbols and labels.
 * HandleInput, RotateMarkerGroup and SetOwnPosition then change that state, and Render draws it
 * into a target sprite through a viewport. Recorded calls are compared in order, since the scene's
 * own view has to be back afterwards.
 */
#include "client/sheetwindows/Map3DRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qn/QnGlobal.h"
#include "qn/draw2d/QnSpriteSet.h"
#include "qn/formats/ModelFile.h"
#include "qn/graphics/QnViewport.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnFrame.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "tests/support/RecordingScreen.h"

namespace {

// Radians in one degree: records give rotations and limits in degrees, while the Euler conversions
// work in radians.
constexpr float kDegree = 0.017453292f;
// The attribute entry type whose value is read as a marker word; an entry of type 1 makes no
// marker.
constexpr std::int32_t kMarkerEntry = 2;

// Packs a marker word: text number in the low 16 bits, group in bits 16 to 19, kind from bit 20,
// style from bit 24. Word(1, 1, 0, 7) gives 0x01100007. Nothing is masked, so a group above 15
// would run into the kind.
std::uint32_t Word(std::uint32_t kind, std::uint32_t style = 0, std::uint32_t group = 0,
                   std::uint32_t text = 0) {
    return text | group << 16 | kind << 20 | style << 24;
}

// Only the z parts drive the zoom; the rest keeps the record's defaults. Map id 3 is the one Texts
// knows.
Map3DRecord ZoomRecord(float nearZ, float farZ, float eyeZ) {
    Map3DRecord record;
    record.mapId = 3;
    record.nearZoomLimit.z = nearZ;
    record.farZoomLimit.z = farZ;
    record.eyeOffset.z = eyeZ;
    return record;
}

// The text of map 3 under number 7, none else.
std::optional<std::u16string> Texts(std::int32_t mapId, std::uint32_t number) {
    if (mapId == 3 && number == 7) return u"Harbour";
    return std::nullopt;
}

// The recording screen with a frame hierarchy; models under "OBJECT/".
class Map3DRendererTest : public testing::Test, public testsupport::RecordingScreen {
  protected:
    Map3DRendererTest() : hierarchy(*graphics) {
        // The engine's global pointer is swapped for the test's hierarchy and put back in the
        // destructor, before the member dies, so no later test finds a pointer to a destroyed
        // object.
        savedHierarchy_ = QN::g_pGlobal->pHierarchy;
        QN::g_pGlobal->pHierarchy = &hierarchy;
        paths.SetPath(QnPathSlot::Object, u"OBJECT", -1);
    }
    ~Map3DRendererTest() override { QN::g_pGlobal->pHierarchy = savedHierarchy_; }

    // The parent is an index into the model's frame list, with -1 for a root.
    static QnModelFrame Frame(const std::string& name, std::int32_t parent,
                              std::vector<std::pair<std::int32_t, std::int32_t>> attributes) {
        QnModelFrame frame;
        frame.name = name;
        frame.parent = parent;
        frame.attributes = std::move(attributes);
        return frame;
    }

    CQnfHierarchy hierarchy;

  private:
    CQnfHierarchy* savedHierarchy_ = nullptr;
};

// The step is a hundredth of the zoom range, and the position counts steps from the near limit to
// the eye. Near 10, far 110 and eye 60 give step 100 / 100 = 1 and position (60 - 10) / 1 = 50.
// With near -20 and far 50 the range is twice 50, again step 1, and eye 30 lies 50 steps from -20.
TEST_F(Map3DRendererTest, TheZoomLimitsGiveTheStepAndTheEyeDistanceThePosition) {
    struct Case {
        const char* what;
        float nearZ, farZ, eyeZ;
        float step, position;
    } cases[] = {
        {"near 10, far 110", 10.0f, 110.0f, 60.0f, 1.0f, 50.0f},
        {"near below 0, far above: twice the far", -20.0f, 50.0f, 30.0f, 1.0f, 50.0f},
        {"both below 0: zoom off", -100.0f, -1.0f, -10.0f, 0.0f, 0.0f},
        {"near exactly 0: the previous step stays (none yet)", 0.0f, 50.0f, 10.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        Map3DRenderer renderer;
        renderer.ApplyRecord(ZoomRecord(c.nearZ, c.farZ, c.eyeZ));
        EXPECT_FLOAT_EQ(renderer.ZoomStep(), c.step) << c.what;
        EXPECT_FLOAT_EQ(renderer.ZoomPosition(), c.position) << c.what;
        // With a step of 0 a plain division would give infinity or NaN, so the position has to be
        // 0 there.
        EXPECT_TRUE(std::isfinite(renderer.ZoomPosition())) << c.what;
        EXPECT_EQ(renderer.ZoomEnabled(), c.step > 0.0f) << c.what;
    }
    // The previous step stays for a record whose far limit is not above a positive near one.
    Map3DRenderer renderer;
    renderer.ApplyRecord(ZoomRecord(10.0f, 110.0f, 60.0f));
    // Far -5 is below near 10, so step 1 from the first record is kept, but the position is worked
    // out anew: (30 - 10) / 1 = 20.
    renderer.ApplyRecord(ZoomRecord(10.0f, -5.0f, 30.0f));
    EXPECT_FLOAT_EQ(renderer.ZoomStep(), 1.0f);
    EXPECT_FLOAT_EQ(renderer.ZoomPosition(), 20.0f);
}

TEST_F(Map3DRendererTest, CtrlDragZoomsWithinTheLimitsShiftDragPansWithinThePanBox) {
    Map3DRecord record = ZoomRecord(10.0f, 110.0f, 60.0f);
    record.panMinimum = {-1.0f, -1.0f, -1.0f};
    record.panMaximum = {1.0f, 1.0f, 1.0f};
    Map3DRenderer renderer;
    renderer.ApplyRecord(record);
    // The input fields are dx, dy, button held, Ctrl, Shift. A drag of 300 from position 50 stops
    // at 100, which puts the eye at 10 + 100 x 1 = 110, the far limit; the drag back stops at 0
    // and the near limit 10.
    renderer.HandleInput({0.0f, 300.0f, true, true, false});
    EXPECT_FLOAT_EQ(renderer.ZoomPosition(), 100.0f);
    EXPECT_FLOAT_EQ(renderer.EyeOffset().z, 110.0f);
    renderer.HandleInput({0.0f, -300.0f, true, true, false});
    EXPECT_FLOAT_EQ(renderer.ZoomPosition(), 0.0f);
    EXPECT_FLOAT_EQ(renderer.EyeOffset().z, 10.0f);
    renderer.HandleInput({0.0f, 40.0f, false, true, false});
    EXPECT_FLOAT_EQ(renderer.EyeOffset().z, 10.0f) << "without the button nothing moves";

    // The two axes pan with opposite signs: dx -500 would give 5 and is held at 1, while dy 50
    // gives +0.5.
    renderer.HandleInput({-500.0f, 50.0f, true, false, true});
    EXPECT_FLOAT_EQ(renderer.Target().x, 1.0f) << "-0.01 x dx, held at the pan maximum";
    EXPECT_FLOAT_EQ(renderer.Target().y, 0.5f);
    // After the operation ends, movement is ignored even with the button held. Otherwise dx 500
    // would drive the target to the other side of the pan box.
    renderer.EndMouseOperation();
    renderer.HandleInput({500.0f, 0.0f, true, false, true});
    EXPECT_FLOAT_EQ(renderer.Target().x, 1.0f) << "no drag, no pan";

    // Zoom off: Ctrl-drag leaves the eye where it is.
    Map3DRenderer off;
    // With zoom off the eye keeps the record's -10, which neither the drag nor the limits may
    // change.
    off.ApplyRecord(ZoomRecord(-100.0f, -1.0f, -10.0f));
    off.HandleInput({0.0f, 300.0f, true, true, false});
    EXPECT_FLOAT_EQ(off.EyeOffset().z, -10.0f);
    EXPECT_FLOAT_EQ(off.ZoomPosition(), 0.0f);
}

TEST_F(Map3DRendererTest, ARotationLimitClampsTheXAndYAnglesOnly) {
    for (float limit : {30.0f, 360.0f}) {
        Map3DRecord record;
        record.rotationLimit = limit;
        record.initialRotation = {0.0f, 0.0f, 45.0f};
        Map3DRenderer renderer;
        renderer.ApplyRecord(record);
        // Half a degree per pixel, so both drags go well past the limit of 30.
        renderer.HandleInput({0.0f, 120.0f, true, false, false});  // 60 degrees about x
        renderer.HandleInput({100.0f, 0.0f, true, false, false});  // 50 degrees about y
        // The angles are read after the camera setup, by which time the limit must have been
        // applied.
        renderer.SetupCamera(1.0f);
        const tagQN_3DVECTOR angles = renderer.Rotation().ToEuler();
        if (limit == 30.0f) {
            EXPECT_LE(std::fabs(angles.x), 30.0f * kDegree + 1e-4f);
            EXPECT_LE(std::fabs(angles.y), 30.0f * kDegree + 1e-4f);
        } else {
            // A sum above 60 degrees means at least one of the two angles is beyond 30, which the
            // smaller limit would have prevented.
            EXPECT_GT(std::fabs(angles.x) + std::fabs(angles.y), 60.0f * kDegree) << "360 places no limit";
        }
        // A turn about z alone stays as it is.
        Map3DRenderer turned;
        turned.ApplyRecord(record);
        turned.SetupCamera(1.0f);
        EXPECT_NEAR(turned.Rotation().ToEuler().z, 45.0f * kDegree, 1e-4f) << limit;
    }
}

TEST_F(Map3DRendererTest, AFramesAttributeWordMakesItsMarker) {
    // Rows that expect no marker leave out the trailing fields, which become zero or empty and are
    // not compared. Kinds 0, 3 and 4 expect the same two colours although their words carry styles
    // 3, 4 and 9; kinds 1 and 2 take their colours from the word's style.
    struct Case {
        const char* what;
        std::string name;
        std::vector<std::pair<std::int32_t, std::int32_t>> attributes;
        std::int32_t mapId;
        bool marker;
        std::uint32_t kind, group;
        std::u16string symbol, text;
        std::uint32_t symbolColour, textColour;
    } cases[] = {
        {"kind 0: a plain symbol of style 15",
         "a",
         {{kMarkerEntry, int(Word(0, 3, 2))}},
         3,
         true,
         0,
         2,
         u"",
         u"",
         0x00000000,
         0x40008000},
        {"kind 1: a map text in its style",
         "b",
         {{kMarkerEntry, int(Word(1, 1, 0, 7))}},
         3,
         true,
         1,
         0,
         std::u16string(1, char16_t(131)),
         u"Harbour",
         0xff00a2ff,
         0xff006000},
        {"kind 1 without a text", "c", {{kMarkerEntry, int(Word(1, 1, 0, 8))}}, 3, false},
        {"kind 1 of map -1", "d", {{kMarkerEntry, int(Word(1, 1, 0, 7))}}, -1, false},
        {"kind 2: the name, underscores as spaces",
         "Alpha_Base",
         {{kMarkerEntry, int(Word(2, 5, 15))}},
         3,
         true,
         2,
         15,
         u"",
         u"Alpha Base",
         0xffffffff,
         0xff00aa0a},
        {"kind 2 without a name", "", {{kMarkerEntry, int(Word(2, 0))}}, 3, false},
        {"kind 3: a label of a map text",
         "e",
         {{kMarkerEntry, int(Word(3, 4, 1, 7))}},
         3,
         true,
         3,
         1,
         u"",
         u"Harbour",
         0x00000000,
         0x40008000},
        {"kind 4: a label of the name",
         "Far_Out",
         {{kMarkerEntry, int(Word(4, 9))}},
         3,
         true,
         4,
         0,
         u"",
         u"Far Out",
         0x00000000,
         0x40008000},
        {"kind 5", "f", {{kMarkerEntry, int(Word(5))}}, 3, false},
        {"another entry type", "g", {{1, int(Word(0))}}, 3, false},
        {"the first entry that makes a marker counts",
         "h",
         {{kMarkerEntry, int(Word(7))}, {kMarkerEntry, int(Word(2, 6))}, {kMarkerEntry, int(Word(0))}},
         3,
         true,
         2,
         0,
         u"",
         u"h",
         0xffffffff,
         0xffffffff},
    };
    // In the last row kind 7 makes nothing, so the search goes on to the kind 2 entry, and the
    // kind 0 entry after it has no effect.
    for (const Case& c : cases) {
        tagQNF_FRAME frame;
        frame.name = c.name;
        frame.attributes = c.attributes;
        // The marker keeps a pointer to the frame it came from, so the frame has to outlive it.
        const std::optional<MapMarker> marker = MakeMapMarker(frame, c.mapId, Texts, nullptr);
        // Stops the test on a mismatch, since the fields below are read from the optional.
        ASSERT_EQ(marker.has_value(), c.marker) << c.what;
        if (!marker) continue;
        EXPECT_EQ(marker->frame, &frame) << c.what;
        EXPECT_EQ(marker->kind, c.kind) << c.what;
        EXPECT_EQ(marker->group, c.group) << c.what;
        EXPECT_EQ(marker->symbol, c.symbol) << c.what;
        EXPECT_EQ(marker->text, c.text) << c.what;
        EXPECT_EQ(marker->symbolColour, c.symbolColour) << c.what;
        EXPECT_EQ(marker->textColour, c.textColour) << c.what;
    }
}

TEST_F(Map3DRendererTest, TheRecordsModelGivesTheMarkersInTheirListsInFrameOrder) {
    // Kinds 0 and 2 go to the symbols and kind 4 to the labels; the frame without attributes goes
    // to neither. Moon stands before Dock in the file, so it comes first in the symbols.
    files.AddFile("OBJECT/map.DET",
                  WriteModelFile({Frame("root", -1, {}), Frame("Sun", 0, {{kMarkerEntry, int(Word(4))}}),
                                  Frame("Moon", 0, {{kMarkerEntry, int(Word(2, 1))}}), Frame("plain", 0, {}),
                                  Frame("Dock", 0, {{kMarkerEntry, int(Word(0))}})}));
    // A valid model with a marker outside OBJECT. Since it exists, empty lists later show that the
    // name was refused, not that the file was missing.
    files.AddFile("secret.DET", WriteModelFile({Frame("Sun", -1, {{kMarkerEntry, int(Word(4))}})}));
    Map3DRecord record;
    record.mapId = 3;
    record.modelFile = u"map.DET";
    Map3DRenderer renderer;
    renderer.ApplyRecord(record, Texts);
    ASSERT_EQ(renderer.Symbols().size(), 2u);
    EXPECT_EQ(renderer.Symbols()[0].text, u"Moon");
    EXPECT_EQ(renderer.Symbols()[1].kind, 0u);
    ASSERT_EQ(renderer.Labels().size(), 1u);
    EXPECT_EQ(renderer.Labels()[0].text, u"Sun");
    EXPECT_GT(renderer.Labels()[0].textWidth, 0) << "measured in the label font";

    // A model name leading out from under the resource root loads nothing.
    record.modelFile = u"../secret.DET";
    // The renderer still holds the first model's markers here, so a load that brings nothing must
    // also clear the old lists.
    renderer.ApplyRecord(record, Texts);
    EXPECT_TRUE(renderer.Symbols().empty());
    EXPECT_TRUE(renderer.Labels().empty());
}

// A symbol's text goes left within 50 pixels of the visible right edge in the same frame, stays left, and
// comes back right from the frame after it would start within 50 pixels of the left edge.
TEST_F(Map3DRendererTest, ASymbolsTextSwitchesSideAtTheFiftyPixelMargins) {
    // The text starts 7 pixels right of the symbol, or ends 7 pixels left of it. With width 100, x
    // 867 ends at 867 + 7 + 100 = 974 = 1024 - 50 and stays right; 868 ends at 975 and goes left
    // at once, to 868 - 107 = 761. On the left, x 156 starts at 49, below 50: it is still drawn
    // there, and only the next frame uses the right side.
    MapMarker marker;
    marker.textWidth = 100;
    struct Step {
        float x;
        float drawnAt;
        MapMarker::Side after;
    } steps[] = {
        {500.0f, 507.0f, MapMarker::kTextRight}, {867.0f, 874.0f, MapMarker::kTextRight},
        {868.0f, 761.0f, MapMarker::kTextLeft},  {400.0f, 293.0f, MapMarker::kTextLeft},
        {157.0f, 50.0f, MapMarker::kTextLeft},   {156.0f, 49.0f, MapMarker::kTextRight},
        {156.0f, 163.0f, MapMarker::kTextRight},
    };
    // One marker goes through all steps, so their order matters: x 400 is drawn on the left only
    // because 868 had switched the side before.
    for (const Step& step : steps) {
        marker.screen[0] = step.x;
        EXPECT_FLOAT_EQ(PlaceSymbolText(marker, 0.0f, 1024.0f), step.drawnAt) << step.x;
        EXPECT_EQ(marker.side, step.after) << step.x;
    }
}

// The orbiting bodies: the markers of one group turn from their frames' rest placement; the others stay.
TEST_F(Map3DRendererTest, RotatingAMarkerGroupTurnsItsFramesFromTheirRestPlacement) {
    QnModelFrame moon = Frame("Moon", 0, {{kMarkerEntry, int(Word(2, 0, 2))}});
    // Element 3 of the local matrix is the x translation, read back below as the frame's rest
    // pose.
    moon.local[3] = 10.0f;  // at x 10
    QnModelFrame sun = Frame("Sun", 0, {{kMarkerEntry, int(Word(4, 0, 1))}});
    sun.local[3] = 5.0f;
    files.AddFile("OBJECT/map.DET", WriteModelFile({Frame("root", -1, {}), moon, sun}));
    // No map id is needed, because kinds 2 and 4 take their text from the frame name and not from
    // Texts.
    Map3DRecord record;
    record.modelFile = u"map.DET";
    Map3DRenderer renderer;
    renderer.ApplyRecord(record, Texts);
    ASSERT_EQ(renderer.Symbols().size(), 1u);
    ASSERT_EQ(renderer.Labels().size(), 1u);
    // The marker's frame pointer leads to the renderer's live frame, so the turned pose can be
    // read through this reference.
    tagQNF_FRAME& moonFrame = *renderer.Symbols()[0].frame;
    tagQNF_FRAME& sunFrame = *renderer.Labels()[0].frame;
    ASSERT_FLOAT_EQ(moonFrame.restPose.translation.x, 10.0f);
    const tagQN_QUATERNION quarter = tagQN_QUATERNION::FromEuler({0.0f, 0.0f, 90.0f * kDegree});
    // A quarter turn about z takes (10, 0) to (0, 10). If the second pass started from the turned
    // pose, it would end at (-10, 0).
    for (int turn = 0; turn < 2; ++turn) {  // twice: from the rest placement each time, not added up
        renderer.RotateMarkerGroup(2, quarter);
        EXPECT_NEAR(moonFrame.pose.translation.x, 0.0f, 1e-4f);
        EXPECT_NEAR(moonFrame.pose.translation.y, 10.0f, 1e-4f);
    }
    EXPECT_FLOAT_EQ(sunFrame.pose.translation.x, 5.0f) << "group 1 stays";
}

// An own position in the eye's plane has no screen position: the marker goes to (0, 0) and the engine's
// maths error flag is raised.
TEST_F(Map3DRendererTest, AnOwnMarkerInTheEyesPlaneIsDrawnAtTheOriginAndRaisesTheMathsError) {
    const std::int32_t target =
        sprites->CreateSprite(D3DFMT_A1R5G5B5, 1024, 1024, {0, 0, 1024, 1024}, u"3DMap");
    Map3DRenderer renderer;
    renderer.SetRenderTarget(target);
    renderer.SetViewport(graphics->CreateViewport(u"3DMap", 0, {0, 0, 1024, 1024}, 0));
    Map3DRecord record;
    record.fieldOfView = 45.0f;
    record.nearPlane = 1.0f;
    record.farPlane = 1000.0f;
    record.modelScale = 2.0f;
    record.eyeOffset = {0.0f, 0.0f, 50.0f};
    record.up = {0.0f, 1.0f, 0.0f};
    renderer.ApplyRecord(record, Texts);
    // The sum of both vectors is divided by the model scale: x (40 + 160) / 2 = 100 and z (0 +
    // 100) / 2 = 50. The eye is also at z 50, looking along z, so the marker has no depth in front
    // of it to divide by.
    renderer.SetOwnPosition({40.0f, 0.0f, 0.0f}, {160.0f, 0.0f, 100.0f});
    EXPECT_FLOAT_EQ(renderer.OwnMarkerPosition().x, 100.0f) << "(area origin + position) / model scale";
    EXPECT_FLOAT_EQ(renderer.OwnMarkerPosition().z, 50.0f);
    // Cleared before the render so that a raised flag comes from this call, and again after the
    // check so that it does not reach other tests.
    QN::g_pGlobal->flags &= ~EngineFlagMathError;
    // Marks where this render's records begin; the search below starts there and skips earlier
    // drawing.
    const std::size_t drawn = drawer->Records().size();
    renderer.Render(nullptr);
    EXPECT_NE(QN::g_pGlobal->flags & EngineFlagMathError, 0u);
    QN::g_pGlobal->flags &= ~EngineFlagMathError;
    const QnDraw2DRecord* own = nullptr;
    for (std::size_t i = drawn; i < drawer->Records().size(); ++i)
        if (drawer->Records()[i].kind == QnDraw2DRecord::Kind::String &&
            drawer->Records()[i].text == std::u16string(1, Map3DRenderer::kOwnMarker))
            own = &drawer->Records()[i];
    ASSERT_NE(own, nullptr);
    // The glyph is drawn 7 pixels left of and above its screen position, so the origin (0, 0)
    // becomes (-7, -7).
    EXPECT_EQ(own->topLeft.x, -7);
    EXPECT_EQ(own->topLeft.y, -7);
    EXPECT_EQ(own->colour, Map3DRenderer::kOwnMarkerColour);
}

TEST_F(Map3DRendererTest, TheRenderPassDrawsIntoTheTargetAndGivesTheSceneItsViewBack) {
    files.AddFile("OBJECT/map.DET",
                  WriteModelFile({Frame("root", -1, {}), Frame("Sun", 0, {{kMarkerEntry, int(Word(4))}}),
                                  Frame("Moon", 0, {{kMarkerEntry, int(Word(2, 1))}})}));
    Map3DRecord record;
    record.mapId = 3;
    record.modelFile = u"map.DET";
    record.fieldOfView = 45.0f;
    record.nearPlane = 1.0f;
    record.farPlane = 1000.0f;
    record.modelScale = 1.0f;
    record.eyeOffset = {0.0f, 0.0f, 50.0f};
    record.up = {0.0f, 1.0f, 0.0f};
    Map3DRenderer renderer;
    renderer.Render(nullptr);
    auto& backEnd = static_cast<QnRecordingBackEnd&>(graphics->GetDevice()->BackEnd());
    EXPECT_TRUE(backEnd.calls.empty()) << "without a target nothing is rendered";

    const std::int32_t target =
        sprites->CreateSprite(D3DFMT_A1R5G5B5, 1024, 1024, {0, 0, 1024, 1024}, u"3DMap");
    ASSERT_NE(target, -1);
    tagQN_VIEWPORT* viewport = graphics->CreateViewport(u"3DMap", 0, {0, 0, 1024, 1024}, 0);
    renderer.SetRenderTarget(target);
    renderer.SetViewport(viewport);
    renderer.ApplyRecord(record, Texts);
    // Setting up the sprite, viewport and model may have reached the device; clearing leaves only
    // the render's own calls to compare.
    backEnd.calls.clear();
    const std::size_t drawn = drawer->Records().size();
    const std::size_t modelled = hierarchy.Records().size();
    renderer.Render(nullptr);

    // The camera first, then: the map's texture, cleared in colour and depth, depth again after the model,
    // the screen again and the scene's view and projection back.
    std::vector<QnDeviceCallKind> steps;
    std::vector<const QnDeviceCall*> targets, clears;
    bool transformAfterScreen = false;
    for (const QnDeviceCall& call : backEnd.calls) {
        if (call.kind == QnDeviceCallKind::SetRenderTarget) targets.push_back(&call);
        if (call.kind == QnDeviceCallKind::Clear) clears.push_back(&call);
        if (call.kind == QnDeviceCallKind::SetRenderTarget || call.kind == QnDeviceCallKind::Clear)
            steps.push_back(call.kind);
        // Counts a transform only once the second target, the screen, has been set. The transforms
        // of the map's own camera come earlier and must not satisfy the check.
        transformAfterScreen |= call.kind == QnDeviceCallKind::SetTransform && targets.size() == 2;
    }
    EXPECT_EQ(steps,
              (std::vector<QnDeviceCallKind>{QnDeviceCallKind::SetRenderTarget, QnDeviceCallKind::Clear,
                                             QnDeviceCallKind::Clear, QnDeviceCallKind::SetRenderTarget}));
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_NE(targets[0]->object, nullptr) << "the map's texture";
    EXPECT_EQ(targets[1]->object, nullptr) << "the screen";
    ASSERT_EQ(clears.size(), 2u);
    // Direct3D clear flags: 1 is the colour target and 2 the depth buffer, so 3 clears both.
    EXPECT_EQ(clears[0]->args[1], 3u) << "colour and depth";
    EXPECT_EQ(clears[0]->args[2], Map3DRenderer::kClearColour);
    EXPECT_EQ(clears[1]->args[1], 2u) << "then depth only";
    EXPECT_TRUE(transformAfterScreen) << "the scene's view and projection come back";
    // The map's viewport must not stay current after the pass.
    EXPECT_EQ(graphics->CurrentViewport(), nullptr);

    bool modelDrawn = false, flushed = false;
    for (std::size_t i = modelled; i < hierarchy.Records().size(); ++i) {
        // Set before the flush test on the next line, so a flush counts only when a draw element
        // was recorded earlier in this render.
        modelDrawn |= hierarchy.Records()[i].kind == QnHierarchyRecord::Kind::RenderDrawElement;
        flushed |= modelDrawn && hierarchy.Records()[i].kind == QnHierarchyRecord::Kind::FlushRendering;
    }
    EXPECT_TRUE(modelDrawn);
    EXPECT_TRUE(flushed);

    // Labels, then symbols with their texts, then the own marker.
    std::vector<std::u16string> texts;
    for (std::size_t i = drawn; i < drawer->Records().size(); ++i)
        if (drawer->Records()[i].kind == QnDraw2DRecord::Kind::String)
            texts.push_back(drawer->Records()[i].text);
    // The label Sun comes first, then Moon's symbol character followed by its text. The own marker
    // ends the list and is drawn although no own position was set.
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"Sun", std::u16string(1, char16_t(131)), u"Moon",
                                                  std::u16string(1, Map3DRenderer::kOwnMarker)}));
}

}  // namespace
