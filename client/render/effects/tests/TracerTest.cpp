/*
 * Drives TracerEffect through the fixture's recording device: a test adds tracers, runs whole
 * frames and checks both the recorded point draws and the effect's own list of records. Add starts
 * its lines at the origin, and Frame clears the recorder before it runs one update, so the batches
 * it returns belong to that frame alone. Progress is measured in frames of half a second, which
 * makes the head's distance the speed times 0.5 times the number of frames. The last test reaches
 * the same records through SpawnTrail, from the packed words of a weapon's trail.
 */
#include "client/render/effects/TracerEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <tuple>
#include <vector>

#include "client/render/effects/TrailSpawn.h"
#include "client/render/effects/tests/EffectsFixture.h"

namespace {

using effecttest::EffectTest;

constexpr uint32_t kColour = 0xFFFFAA00;

// Frame time 0.5 (the fixture's): a speed of 2 moves the head one unit a frame.
class TracerTest : public EffectTest {
  protected:
    // The start is the origin, so for targets along y a dot's y is its distance from the start.
    bool Add(TracerEffect& tracers, const tagQN_3DVECTOR& target, float speed, float maximum,
             const std::vector<uint32_t>& pattern, float size = 10.0f) {
        return tracers.Add({}, target, speed, maximum, kColour, uint32_t(pattern.size()), pattern.data(),
                           size);
    }
    // The frame's point draws: the size each was drawn at and its dots.
    struct Batch {
        float size;
        std::vector<ColouredEffectVertex> dots;
    };
    // Runs the effect for one frame time as well as reading it, so two calls age the tracers
    // twice.
    std::vector<Batch> Frame(TracerEffect& tracers) {
        recorder->calls.clear();
        tracers.UpdateAndRender();
        std::vector<Batch> batches;
        float size = 0.0f;
        for (const QnDeviceCall& call : recorder->calls) {
            // The size is device state and no part of the draw call, so a draw used the last one
            // set before it. It arrives as the float's bits in a 32-bit argument.
            if (call.kind == QnDeviceCallKind::SetRenderState && call.args[0] == D3DRS_POINTSIZE)
                size = std::bit_cast<float>(call.args[1]);
            if (call.kind != QnDeviceCallKind::DrawPrimitive) continue;
            EXPECT_EQ(call.args[0], uint32_t(D3DPT_POINTLIST));
            // The recorded vertices are raw bytes; dividing by the vertex size gives the number of
            // dots.
            std::vector<ColouredEffectVertex> dots(call.vertices.size() / sizeof(ColouredEffectVertex));
            std::memcpy(dots.data(), call.vertices.data(), dots.size() * sizeof(ColouredEffectVertex));
            batches.push_back({size, dots});
        }
        return batches;
    }
    static size_t Dots(const std::vector<Batch>& batches) {
        size_t dots = 0;
        for (const Batch& batch : batches) dots += batch.dots.size();
        return dots;
    }
};

TEST_F(TracerTest, AddRefusesBadDefinitions) {
    TracerEffect tracers;
    // Thirteen entries are one more than a tracer takes; twelve are accepted at the end of the
    // test.
    const std::vector<uint32_t> thirteen(13, 1), one{100};
    const tagQN_3DVECTOR far{0, 1000, 0};
    EXPECT_FALSE(Add(tracers, far, 2, 1000, thirteen));
    EXPECT_FALSE(Add(tracers, far, 2, 1000, {}));
    // A count of 1 with no pattern behind it must be refused before the pattern is read.
    EXPECT_FALSE(tracers.Add({}, far, 2, 1000, kColour, 1, nullptr, 10));
    EXPECT_FALSE(tracers.Add({}, far, 2, 1000, 0, 1, one.data(), 10)) << "colour 0";
    EXPECT_FALSE(Add(tracers, far, 2, 0, one));
    EXPECT_FALSE(Add(tracers, far, 2, -1, one));
    EXPECT_FALSE(Add(tracers, far, 2, 1000, one, 0));
    EXPECT_FALSE(Add(tracers, {}, 2, 1000, one)) << "a target at the muzzle has no direction";
    // A refused Add leaves no half-filled record behind.
    EXPECT_TRUE(tracers.Records().Empty());
    EXPECT_TRUE(Add(tracers, far, 2, 1000, std::vector<uint32_t>(12, 5)));
    // The total is the sum of the entries: 12 times 5.
    EXPECT_EQ(tracers.Records()[0].patternTotal, 60u);
}

TEST_F(TracerTest, ADashIsDotsBehindTheHeadClippedToTheLine) {
    TracerEffect tracers;
    ASSERT_TRUE(Add(tracers, {0, 1000, 0}, 300, 1000, {100}));  // the head 150 out after a frame
    std::vector<Batch> frame = Frame(tracers);
    ASSERT_EQ(frame.size(), 1u);
    ASSERT_EQ(frame[0].dots.size(), 50u) << "100 long at spacing 2";
    EXPECT_EQ(frame[0].size, 10.0f);
    for (size_t j = 0; j < 50; ++j) {
        // The dots run backwards from the head: 150, 148 and so on to 52. The dash's far end at 50
        // gets none.
        EXPECT_NEAR(frame[0].dots[j].position.y, 150.0f - 2.0f * float(j), 1e-3f);
        EXPECT_EQ(frame[0].dots[j].colour, kColour);
    }

    // Past a maximum length of 50, and past a target 40 away, no dot lies beyond the line's end.
    for (const auto& [target, maximum, end, dots] :
         {std::tuple{1000.0f, 50.0f, 50.0f, 25u}, {40.0f, 1000.0f, 40.0f, 20u}}) {
        // A dash of 100 behind a head at 80 reaches past both ends of the line. With the end at 50
        // the dots left are 50 down to 2, which is 25; with the end at 40 they are 40 down to 2,
        // which is 20. The start itself gets no dot.
        TracerEffect clipped;
        ASSERT_TRUE(Add(clipped, {0, target, 0}, 160, maximum, {100}));  // the head 80 out
        const std::vector<Batch> drawn = Frame(clipped);
        ASSERT_EQ(drawn.size(), 1u);
        float farthest = 0.0f;
        for (const ColouredEffectVertex& dot : drawn[0].dots) farthest = std::max(farthest, dot.position.y);
        EXPECT_NEAR(farthest, end, 1e-3f);
        EXPECT_EQ(drawn[0].dots.size(), dots) << "the part of the dash left on the line";
    }
}

TEST_F(TracerTest, ATracerGoesInTheFirstFramePastItsPatternAndLength) {
    TracerEffect tracers;
    ASSERT_TRUE(Add(tracers, {0, 40, 0}, 20, 1000, {60, 40}));  // 10 a frame; pattern 100, line 40
    // After 14 frames the head is at 140, exactly the line's 40 plus the pattern's 100, and the
    // tracer still lives: it has to be past that sum to go.
    for (int frame = 1; frame <= 14; ++frame) {
        Frame(tracers);
        ASSERT_EQ(tracers.Records().Count(), 1u) << "frame " << frame;
    }
    EXPECT_TRUE(Frame(tracers).empty()) << "150 is past 140: gone, nothing drawn";
    EXPECT_TRUE(tracers.Records().Empty());
}

TEST_F(TracerTest, TenThousandDotsAFrameAndTheTracersAfterTheFullOneDoNotAge) {
    TracerEffect tracers;
    // Over 5,000 dots each, in size order 0.1, 0.2, 0.4.
    ASSERT_TRUE(Add(tracers, {0, 10000, 0}, 1000, 10000, {404}, 0.4f));
    // The spacing is a fifth of the size (2 at size 10), so 101 long at size 0.1 is 5,050 dots,
    // and the other two tracers keep that ratio. Two of them would need 10,100, so the limit falls
    // inside the second and nothing is left for the third.
    ASSERT_TRUE(Add(tracers, {0, 10000, 0}, 1000, 10000, {101}, 0.1f));
    ASSERT_TRUE(Add(tracers, {0, 10000, 0}, 1000, 10000, {202}, 0.2f));
    const std::vector<Batch> frame = Frame(tracers);
    EXPECT_EQ(Dots(frame), 10000u);
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_FLOAT_EQ(frame[0].size, 0.1f);
    EXPECT_FLOAT_EQ(frame[1].size, 0.2f);
    // The list itself is kept in size order: the tracer added first is the largest and ends up
    // last.
    EXPECT_EQ(tracers.Records()[2].pointSize, 0.4f);
    EXPECT_EQ(tracers.Records()[2].elapsed, 0.0f) << "not aged";
    // The tracer that was cut short by the limit still ages by the full frame.
    EXPECT_EQ(tracers.Records()[1].elapsed, 0.5f);
}

TEST_F(TracerTest, EachSizeIsOneBatchAndAShiftMovesTheLinesNotTheirProgress) {
    TracerEffect tracers;
    for (const float size : {3.0f, 1.0f, 3.0f, 2.0f})
        ASSERT_TRUE(Add(tracers, {0, 1000, 0}, 20, 1000, {10}, size));
    const std::vector<Batch> frame = Frame(tracers);
    // Four tracers but three sizes: the batches come in rising size, whatever the order of adding.
    ASSERT_EQ(frame.size(), 3u);
    EXPECT_EQ(frame[0].size, 1.0f);
    EXPECT_EQ(frame[1].size, 2.0f);
    EXPECT_EQ(frame[2].size, 3.0f);
    // The head is 10 out and the dash 10 long; at spacing 0.6 that is 16.67, of which 16 whole
    // dots are drawn.
    EXPECT_EQ(frame[2].dots.size(), 2u * 16) << "both size-3 tracers in one draw";
    // Drawn additively as scaled point sprites, the states put back afterwards.
    std::vector<std::pair<uint32_t, uint32_t>> states;
    // The point size changes per batch and is checked through Frame, so it is left out. The rest
    // must match the list below in order as well as in value.
    for (const QnDeviceCall& call : recorder->calls)
        if (call.kind == QnDeviceCallKind::SetRenderState && call.args[0] != D3DRS_POINTSIZE)
            states.emplace_back(call.args[0], call.args[1]);
    const std::vector<std::pair<uint32_t, uint32_t>> expected = {
        {D3DRS_LIGHTING, 0},
        {D3DRS_ZWRITEENABLE, 0},
        {D3DRS_ALPHABLENDENABLE, 1},
        {D3DRS_SRCBLEND, D3DBLEND_ONE},
        {D3DRS_DESTBLEND, D3DBLEND_ONE},
        {D3DRS_POINTSPRITEENABLE, 1},
        {D3DRS_POINTSCALEENABLE, 1},
        {D3DRS_POINTSIZE_MIN, std::bit_cast<uint32_t>(0.1f)},
        {D3DRS_POINTSCALE_A, std::bit_cast<uint32_t>(0.1f)},
        {D3DRS_POINTSCALE_B, std::bit_cast<uint32_t>(0.5f)},
        {D3DRS_POINTSCALE_C, std::bit_cast<uint32_t>(1.0f)},
        {D3DRS_POINTSPRITEENABLE, 0},
        {D3DRS_POINTSCALEENABLE, 0},
        {D3DRS_ZWRITEENABLE, 1},
        {D3DRS_ALPHABLENDENABLE, 0},
        {D3DRS_SRCBLEND, D3DBLEND_ONE},
        {D3DRS_DESTBLEND, D3DBLEND_ZERO},
        {D3DRS_LIGHTING, 1}};
    EXPECT_EQ(states, expected);

    // Start and target move by the same amount, so direction and length hold, and the elapsed time
    // stays so that the head does not jump along its line.
    tracers.Shift({10, 0, 0});
    for (uint32_t i = 0; i < tracers.Records().Count(); ++i) {
        EXPECT_EQ(tracers.Records()[i].start.x, 10.0f);
        EXPECT_EQ(tracers.Records()[i].target.x, 10.0f);
        EXPECT_EQ(tracers.Records()[i].elapsed, 0.5f);
    }
    // The line runs along y, so the shift alone decides a dot's x.
    EXPECT_EQ(Frame(tracers)[0].dots[0].position.x, 10.0f);
}

TEST_F(TracerTest, TheEffectGivesItsBufferAndTextureBack) {
    // The tracer effect lives in an inner block, so its destructor has run before the events are
    // read. The count takes both kinds together.
    size_t deleted = 0;
    { TracerEffect tracers; }
    for (const QnGraphicsEvent& event : graphics->Events())
        deleted += event.kind == QnGraphicsEvent::Kind::Delete &&
                   (event.type == "vertexbuffer" || event.type == "texture");
    EXPECT_EQ(deleted, 2u);
}

}  // namespace

namespace {

TEST_F(TracerTest, AWeaponsTrailRecordSpawnsItsTracer) {
    TracerEffect tracers;
    // The three words are the visible length, the colour and the point size; the floats travel as
    // their bits, as the speed does.
    const std::uint32_t last[3] = {std::bit_cast<std::uint32_t>(40.0f), kColour,
                                   std::bit_cast<std::uint32_t>(6.0f)};
    ASSERT_TRUE(
        SpawnTrail(tracers, {1, 2, 3}, {1, 102, 3}, std::bit_cast<std::uint32_t>(2.0f), {3, 1}, last));
    ASSERT_EQ(tracers.Records().Count(), 1u);
    const TracerRecord& trail = tracers.Records()[0];
    EXPECT_EQ(trail.start, (tagQN_3DVECTOR{1, 2, 3}));
    EXPECT_EQ(trail.speed, 2.0f);
    EXPECT_EQ(trail.visibleLength, 40.0f);
    EXPECT_EQ(trail.colour, kColour);
    EXPECT_EQ(trail.pointSize, 6.0f);
    EXPECT_EQ(trail.patternCount, 2u);
    EXPECT_EQ(trail.patternTotal, 4u);

    struct Case {
        const char* what;
        std::vector<std::uint32_t> pattern;
        std::uint32_t colour;
    } const refused[] = {
        {"no pattern", {}, kColour},
        {"a pattern longer than the tracer holds", std::vector<std::uint32_t>(13, 1), kColour},
        {"colour 0", {1}, 0}};
    for (const Case& c : refused) {
        // The length and size come from the record accepted above; the colour and the pattern are
        // the case's own.
        const std::uint32_t values[3] = {last[0], c.colour, last[2]};
        EXPECT_FALSE(SpawnTrail(tracers, {}, {0, 10, 0}, 0, c.pattern, values)) << c.what;
    }
    EXPECT_FALSE(SpawnTrail(tracers, {}, {0, 10, 0}, 0, {1}, nullptr));
    // Still the one tracer from the start of the test: the refused calls added nothing.
    EXPECT_EQ(tracers.Records().Count(), 1u);
}

}  // namespace
