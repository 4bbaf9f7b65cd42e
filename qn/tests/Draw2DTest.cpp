/*
 * Checks 2D sprite drawing from end to end: sprites are made from files held in memory, queued on
 * a drawer, and flushed to a device back end whose calls are recorded. The fixture puts its files,
 * paths and graphics into the program's globals for the length of a test. A typical test queues
 * quads, looks at the drawer's records, clears the recorded calls, flushes, and reads the vertices
 * back with Drawn. Draw order and clip are state of the drawer that later draws pick up, so
 * setters must come before the draws they are meant for. The last two tests keep a stretch of the
 * queue and queue it again, comparing its vertices bit for bit with a fresh drawing.
 */
#include "qn/draw2d/QnDraw2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <numbers>
#include <tuple>

#include "qn/QnGlobal.h"
#include "qn/draw2d/QnSpriteSet.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/file/QnPath.h"
#include "qn/formats/DdsFile.h"

namespace {

using Kind = QnDraw2DRecord::Kind;

// The drawer and sprite set on the recording device, with two 64 x 32 files, "sheet.dds" and "other.dds", in
// the sprite folder.
class Draw2DTest : public testing::Test {
  protected:
    Draw2DTest() {
        // The whole global structure is copied before a pointer in it is changed, so the
        // destructor can put everything back with one assignment.
        saved_ = *QN::g_pGlobal;
        QN::g_pGlobal->pFileSystem = &files;
        QN::g_pGlobal->pPath = &paths;
        // These folder names must match the prefixes given to AddFile below: a sprite asked for as
        // "sheet.dds" is found as "SPRITE/sheet.dds", and a block asked for as "default.rss" as
        // "STATE/default.rss".
        paths.SetPath(QnPathSlot::Sprite, u"SPRITE", -1);
        paths.SetPath(QnPathSlot::StateBlock, u"STATE", -1);
        // The pixel count has to be width times height, here 64 * 32 = 2048. The size is chosen so
        // that texture coordinates come out exact in floating point: 32 / 64 is 0.5 and 8 / 64 is
        // 0.125.
        const QnImage sheet{64, 32, std::vector<uint32_t>(64 * 32, 0xFFFFFFFF)};
        files.AddFile("SPRITE/sheet.dds", WriteDdsFile(QnDdsFormat::A8R8G8B8, 64, 32, 1,
                                                       PackDdsPixels(QnDdsFormat::A8R8G8B8, sheet)));
        files.AddFile("SPRITE/other.dds", WriteDdsFile(QnDdsFormat::A8R8G8B8, 64, 32, 1,
                                                       PackDdsPixels(QnDdsFormat::A8R8G8B8, sheet)));
        // This is the one state block that exists; the tests use other block names to see a failed
        // load.
        files.AddFile("STATE/default.rss", "ALPHABLENDENABLE = TRUE;");
        auto backEnd = std::make_unique<QnRecordingBackEnd>();
        // The raw pointer is taken before the move hands ownership to the graphics object;
        // afterwards backEnd is empty. It stays valid as long as graphics lives.
        recorder = backEnd.get();
        graphics = std::make_unique<CQnGraphics>(std::move(backEnd), 800, 600);
        QN::g_pGlobal->pGraphics = graphics.get();
        // The drawer is built on the graphics object and the sprite set on both, which fixes the
        // order of creation here and the reverse order in the destructor.
        drawer = std::make_unique<CQnDraw2D>(*graphics);
        sprites = std::make_unique<tagQN_SPRITESET>(*graphics, *drawer);
    }
    ~Draw2DTest() override {
        // Sprites go first, then the drawer, then the graphics they refer to. The globals are
        // restored last, so they still point at live objects while these destructors run.
        sprites.reset();
        drawer.reset();
        graphics.reset();
        *QN::g_pGlobal = saved_;
    }

    // The vertices of the draws the last flush made.
    std::vector<QnDraw2DVertex> Drawn() const {
        // Joins the vertices of the recorded DrawPrimitiveUP calls in call order, so quad n of
        // unclipped drawing starts at vertex 6 * n. Everything since the calls were last cleared
        // is included, which is why a test that flushes more than once clears them before the
        // flush it wants to look at.
        std::vector<QnDraw2DVertex> vertices;
        for (const auto& call : recorder->calls) {
            if (call.kind != QnDeviceCallKind::DrawPrimitiveUP) continue;
            // The recorded vertices are raw bytes, so their size is divided by the vertex size to
            // get a count, and they are copied with memcpy rather than read through a cast
            // pointer.
            const size_t count = call.vertices.size() / sizeof(QnDraw2DVertex);
            const size_t at = vertices.size();
            vertices.resize(at + count);
            std::memcpy(vertices.data() + at, call.vertices.data(), call.vertices.size());
        }
        return vertices;
    }

    QnMemoryFileSystem files;
    CQnPath paths;
    // Not owned: the object belongs to graphics, and the pointer dangles once graphics is reset.
    QnRecordingBackEnd* recorder = nullptr;
    std::unique_ptr<CQnGraphics> graphics;
    std::unique_ptr<CQnDraw2D> drawer;
    std::unique_ptr<tagQN_SPRITESET> sprites;

  private:
    tagQN_GLOBAL saved_;
};

TEST_F(Draw2DTest, SpritesAreRecordedAndDrawnAsTheirSourceRectangles) {
    // The typed null selects the overload that takes a state block, as opposed to the one that
    // takes the file name of a block.
    const int32_t id = sprites->CreateSprite(u"sheet.dds", 64, 32, {32, 0, 16, 16}, 1,
                                             static_cast<tagQN_STATEBLOCK*>(nullptr));
    ASSERT_EQ(id, 0);
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(sprites->GetTextureSize(id, w, h));
    EXPECT_EQ(w, 64u);
    tagQN_FXRECT source;
    ASSERT_TRUE(sprites->GetSpriteSource(id, source));
    EXPECT_EQ(source.x, 32);
    EXPECT_EQ(source.width, 16);
    EXPECT_EQ(sprites->SpriteCount(), 1u);
    // The order is stored in the drawer and copied into the records of the draws that follow, so
    // it has to be set before the sprite is drawn.
    drawer->SetDrawOrder(0xFFFF);
    // The corners are both inclusive: 10 to 25 is 16 pixels, the width of the source rectangle, so
    // the sprite is drawn at its own size.
    sprites->Draw2DSprite({10, 20}, {25, 35}, id, 0x80FF0000, 1, nullptr);
    ASSERT_EQ(drawer->Records().size(), 1u);
    const QnDraw2DRecord& record = drawer->Records()[0];
    EXPECT_EQ(record.kind, Kind::Sprite);
    EXPECT_EQ(record.bottomRight.x, 25);
    EXPECT_EQ(record.colour, 0x80FF0000u);
    EXPECT_EQ(record.flags, 1u);
    EXPECT_EQ(record.order, 0xFFFFu);
    EXPECT_EQ(drawer->SpriteCount(), 1u);

    // Drops what the device was told while the sprite was set up, leaving just the calls of the
    // flush below.
    recorder->calls.clear();
    ASSERT_EQ(drawer->Flush(0), 1);
    const auto v = Drawn();
    // A quad is drawn as two separate triangles, hence six vertices and no index buffer.
    ASSERT_EQ(v.size(), 6u);
    // Pixels 10 to 25 inclusive: edges half a pixel outside; mirrored in x, so u runs from 0.75 to 0.5.
    EXPECT_FLOAT_EQ(v[0].x, 9.5f);
    EXPECT_FLOAT_EQ(v[0].y, 19.5f);
    EXPECT_FLOAT_EQ(v[0].u, 0.75f);
    EXPECT_FLOAT_EQ(v[1].x, 25.5f);
    EXPECT_FLOAT_EQ(v[1].u, 0.5f);
    // The source is 16 of the texture's 32 rows high, so its lower edge is at 16 / 32 = 0.5.
    EXPECT_FLOAT_EQ(v[2].v, 0.5f);
    EXPECT_EQ(v[0].colour, 0x80FF0000u);
    EXPECT_EQ(drawer->SpriteCount(), 0u) << "the counters start again at the flush";
    // The flush adds a record of its own, which carries the sprite count from before the counters
    // were reset.
    EXPECT_EQ(drawer->Records().back().kind, Kind::Flush);
    EXPECT_EQ(drawer->Records().back().sprites, 1u);

    EXPECT_EQ(sprites->DeleteSprite(id), 1);
    // Deleting an id that is already free is harmless and reports 0, so the result tells whether
    // something was deleted.
    EXPECT_EQ(sprites->DeleteSprite(id), 0);
    EXPECT_FALSE(sprites->GetSpriteSource(id, source));
    EXPECT_EQ(sprites->SpriteCount(), 0u);
    // Neither a deleted id nor -1, the value a failed CreateSprite returns, may put a quad into
    // the queue.
    sprites->Draw2DSprite({0, 0}, {1, 1}, id, 0xFFFFFFFF, 0, nullptr);
    sprites->Draw2DSprite({0, 0}, {1, 1}, -1, 0xFFFFFFFF, 0, nullptr);
    EXPECT_EQ(drawer->QueuedQuads(), 0u);
}

TEST_F(Draw2DTest, RotatedSpritesTurnAboutTheirCentre) {
    const int32_t id =
        sprites->CreateSprite(u"sheet.dds", 0, 0, {0, 0, 16, 16}, 0, static_cast<tagQN_STATEBLOCK*>(nullptr));
    // In this overload the centre and angle come after the colour. The quad's edges run from -0.5
    // to 15.5, so its top-left corner lies (-8.5, -8.5) from the centre; a quarter turn makes that
    // (8.5, -8.5), which lands on (16.5, -0.5).
    sprites->Draw2DSprite({0, 0}, {15, 15}, id, 0xFFFFFFFF, {8, 8}, std::numbers::pi_v<float> / 2, 0,
                          nullptr);
    EXPECT_TRUE(drawer->Records()[0].rotated);
    EXPECT_FLOAT_EQ(drawer->Records()[0].angle, std::numbers::pi_v<float> / 2);
    drawer->Flush(0);
    const auto v = Drawn();
    ASSERT_EQ(v.size(), 6u);
    // A quarter turn clockwise on the screen: the top-left corner goes to the top right.
    EXPECT_NEAR(v[0].x, 16.5f, 1e-4f);
    // The comparison has a tolerance because the sine and cosine of a float near pi / 2 are not
    // exactly 1 and 0.
    EXPECT_NEAR(v[0].y, -0.5f, 1e-4f);
}

TEST_F(Draw2DTest, DigitPlacesTurnAboutTheirNumbersCorner) {
    const int32_t digit = sprites->CreateSprite(u"sheet.dds", 0, 0, {16, 0, 16, 24}, 0,
                                                static_cast<tagQN_STATEBLOCK*>(nullptr));
    // The third place of a number at (100, 50): cells of 16, origin offset (-32, 0).
    sprites->Draw2DSprite({132, 50}, {147, 73}, digit, {-32, 0}, std::numbers::pi_v<float>, 0xFFFFFFFF, 0);
    // The centre in the record is a screen position: the origin offset given to the draw is added
    // to the top-left corner, 132 - 32 = 100 and 50 + 0 = 50. Digits that share a number's corner
    // therefore turn together as one piece.
    const QnDraw2DRecord& record = drawer->Records().back();
    EXPECT_TRUE(record.rotated);
    EXPECT_EQ(record.centre.x, 100);
    EXPECT_EQ(record.centre.y, 50);
    drawer->Flush(0);
    const auto v = Drawn();
    ASSERT_EQ(v.size(), 6u);
    // A half turn about (100, 50) takes the place's top-left corner (131.5, 49.5) to (68.5, 50.5).
    EXPECT_NEAR(v[0].x, 68.5f, 1e-3f);
    EXPECT_NEAR(v[0].y, 50.5f, 1e-3f);
}

TEST_F(Draw2DTest, ClippingCutsQuadsAndTheirTextureCoordinates) {
    const int32_t id = sprites->CreateSprite(u"sheet.dds", 64, 32, {0, 0, 64, 32}, 0,
                                             static_cast<tagQN_STATEBLOCK*>(nullptr));
    // The second, identical call must leave no record. The four records are then the rectangle,
    // the clip switched on, the sprite, and the clip switched off.
    drawer->SetClipRect({0, 0, 32, 32});
    drawer->SetClipRect({0, 0, 32, 32});
    drawer->SetClip(true);
    sprites->Draw2DSprite({0, 0}, {63, 31}, id, 0xFFFFFFFF, 0, nullptr);
    // Switched off before the flush on purpose: the sprite must still be cut, because a quad takes
    // the clip in force when it is queued, not when it is flushed.
    drawer->SetClip(false);
    const auto& records = drawer->Records();
    ASSERT_EQ(records.size(), 4u) << "an unchanged clip is not set again";
    EXPECT_EQ(records[1].kind, Kind::Clip);
    EXPECT_TRUE(records[1].clipOn);
    EXPECT_TRUE(records[2].clipOn);
    // The sprite's record holds its own copy of the clip, which later changes to the drawer do not
    // touch.
    EXPECT_EQ(records[2].clip.width, 32);

    drawer->Flush(0);
    const auto v = Drawn();
    ASSERT_FALSE(v.empty());
    for (const QnDraw2DVertex& vertex : v) {
        // A clip 32 pixels wide from 0 ends at 32 - 0.5 = 31.5, half a pixel out like a sprite's
        // edges. That is halfway across the 64 pixel sprite, so u stops at 32 / 64 = 0.5.
        EXPECT_LE(vertex.x, 31.5f);
        EXPECT_LE(vertex.u, 0.5f + 1e-6f) << "the texture is cut with the quad";
    }
    // A rectangle without width or height is a valid clip that lets nothing through; it does not
    // mean that clipping is off.
    drawer->SetClipRect({100, 100, 0, 0});
    drawer->SetClip(true);
    sprites->Draw2DSprite({0, 0}, {63, 31}, id, 0xFFFFFFFF, 0, nullptr);
    // Without this, Drawn would also return the vertices of the first flush and could not be
    // empty.
    recorder->calls.clear();
    drawer->Flush(0);
    EXPECT_TRUE(Drawn().empty()) << "outside the clip nothing is drawn";
}

TEST_F(Draw2DTest, QuadsInsideTheClipPassWholeAndOnesAcrossEveryEdgeAreCut) {
    const int32_t id = sprites->CreateSprite(u"sheet.dds", 64, 32, {0, 0, 32, 32}, 0,
                                             static_cast<tagQN_STATEBLOCK*>(nullptr));
    sprites->Draw2DSprite({10, 10}, {29, 29}, id, 0xFF808080, 0, nullptr);
    drawer->Flush(0);
    const std::vector<QnDraw2DVertex> unclipped = Drawn();
    ASSERT_EQ(unclipped.size(), 6u);

    // The quad's edges lie on the clip's: it is drawn as it was given.
    recorder->calls.clear();
    // Clip and sprite share their edges: 10 - 0.5 = 9.5 and 10 + 20 - 0.5 = 29.5 on both axes. A
    // quad that just touches the clip must count as inside.
    drawer->SetClipRect({10, 10, 20, 20});
    drawer->SetClip(true);
    sprites->Draw2DSprite({10, 10}, {29, 29}, id, 0xFF808080, 0, nullptr);
    drawer->Flush(0);
    const std::vector<QnDraw2DVertex> inside = Drawn();
    ASSERT_EQ(inside.size(), unclipped.size());
    // Compared bit for bit, so the vertices may not pass through cutting arithmetic that could
    // round them differently.
    EXPECT_EQ(std::memcmp(inside.data(), unclipped.data(), inside.size() * sizeof(QnDraw2DVertex)), 0);

    // An upright sprite over a clip smaller on every side keeps the middle half of its texture both ways.
    const int32_t sheet = sprites->CreateSprite(u"sheet.dds", 64, 32, {0, 0, 64, 32}, 0,
                                                static_cast<tagQN_STATEBLOCK*>(nullptr));
    recorder->calls.clear();
    // The clip is still on from above. Its edges are 15.5 to 47.5 across and 7.5 to 23.5 down, so
    // u runs from 16 / 64 to 48 / 64 and v from 8 / 32 to 24 / 32.
    drawer->SetClipRect({16, 8, 32, 16});
    sprites->Draw2DSprite({0, 0}, {63, 31}, sheet, 0xFF808080, 0, nullptr);
    drawer->Flush(0);
    const std::vector<QnDraw2DVertex> middle = Drawn();
    ASSERT_EQ(middle.size(), 6u);
    // The extremes are searched for because cutting may start the polygon at another corner; the
    // test fixes where the edges lie, not which vertex comes first.
    const auto [left, right] = std::minmax_element(middle.begin(), middle.end(),
                                                   [](const auto& a, const auto& b) { return a.x < b.x; });
    const auto [top, bottom] = std::minmax_element(middle.begin(), middle.end(),
                                                   [](const auto& a, const auto& b) { return a.y < b.y; });
    EXPECT_FLOAT_EQ(left->x, 15.5f);
    EXPECT_FLOAT_EQ(left->u, 0.25f);
    EXPECT_FLOAT_EQ(right->x, 47.5f);
    EXPECT_FLOAT_EQ(right->u, 0.75f);
    EXPECT_FLOAT_EQ(top->y, 7.5f);
    EXPECT_FLOAT_EQ(top->v, 0.25f);
    EXPECT_FLOAT_EQ(bottom->y, 23.5f);
    EXPECT_FLOAT_EQ(bottom->v, 0.75f);
    // Cutting creates new vertices, and these must carry the quad's colour unchanged.
    for (const QnDraw2DVertex& vertex : middle) EXPECT_EQ(vertex.colour, 0xFF808080u);

    // A square turned by 45 degrees over a smaller clip loses a corner at every edge: an octagon, six
    // triangles.
    recorder->calls.clear();
    drawer->SetClipRect({0, 0, 40, 40});
    // The quad's edges run from -0.5 to 41.5, and its turned corners reach roughly 29 pixels from
    // the centre at (20, 20), past the clip's edges at -0.5 and 39.5 on all four sides.
    sprites->Draw2DSprite({0, 0}, {41, 41}, id, 0xFF808080, {20, 20}, std::numbers::pi_v<float> / 4.0f, 0,
                          nullptr);
    drawer->Flush(0);
    const std::vector<QnDraw2DVertex> octagon = Drawn();
    // A convex polygon of n corners splits into n - 2 triangles, so eight corners give six
    // triangles of three vertices.
    ASSERT_EQ(octagon.size(), 18u);
    for (const QnDraw2DVertex& vertex : octagon) {
        EXPECT_GE(vertex.x, -0.5f - 1e-4f);
        EXPECT_LE(vertex.x, 39.5f + 1e-4f);
        EXPECT_GE(vertex.y, -0.5f - 1e-4f);
        EXPECT_LE(vertex.y, 39.5f + 1e-4f);
    }
}

TEST_F(Draw2DTest, FlushDrawsBackToFrontWithTheStateBlocks) {
    const int32_t id = sprites->CreateSprite(u"sheet.dds", 0, 0, {0, 0, 8, 8}, 0, u"default.rss");
    ASSERT_GE(id, 0);
    // A block that cannot be loaded makes the whole creation fail; the sprite is not made without
    // it.
    EXPECT_EQ(sprites->CreateSprite(u"sheet.dds", 0, 0, {0, 0, 8, 8}, 0, u"missing.rss"), -1);
    // A larger order is further back and is drawn earlier. The colours number the quads, so the
    // expected sequence is 2, then 1 and 3, which share an order and keep the sequence they were
    // queued in.
    drawer->SetDrawOrder(10);
    sprites->Draw2DSprite({0, 0}, {7, 7}, id, 0xFF000001, 0, nullptr);  // in front
    drawer->SetDrawOrder(20);
    sprites->Draw2DSprite({0, 0}, {7, 7}, id, 0xFF000002, 0, nullptr);  // further back
    drawer->SetDrawOrder(10);
    sprites->Draw2DSprite({0, 0}, {7, 7}, id, 0xFF000003, 0, nullptr);
    recorder->calls.clear();
    drawer->Flush(0);
    const auto v = Drawn();
    ASSERT_EQ(v.size(), 18u) << "one texture and one block: one draw";
    EXPECT_EQ(v[0].colour, 0xFF000002u);
    EXPECT_EQ(v[6].colour, 0xFF000001u);
    EXPECT_EQ(v[12].colour, 0xFF000003u);
    // Drawn unlit without depth, and the device's states put back afterwards.
    EXPECT_EQ(graphics->GetDevice()->State().renderStates[D3DRS_LIGHTING], 1u);
    EXPECT_EQ(graphics->GetDevice()->State().renderStates[D3DRS_ZENABLE], 1u);
    // The device's state has already been put back when the flush returns, so the recorded calls
    // are the place to see that lighting was off for the draw.
    bool sawUnlit = false;
    for (const auto& call : recorder->calls) {
        if (call.kind == QnDeviceCallKind::SetRenderState &&
            call.args == std::vector<uint32_t>{D3DRS_LIGHTING, 0}) {
            sawUnlit = true;
        }
    }
    EXPECT_TRUE(sawUnlit);
}

TEST_F(Draw2DTest, QuadsOfOneTextureBlockAndOrderInTurnAreOneDrawAndOthersSplitIt) {
    // Sprites of two files: a texture each.
    const int32_t a =
        sprites->CreateSprite(u"sheet.dds", 64, 32, {0, 0, 8, 8}, 0, static_cast<tagQN_STATEBLOCK*>(nullptr));
    // The two files have identical pixels, yet they must not be merged: a texture goes with its
    // file, not with its content.
    const int32_t b =
        sprites->CreateSprite(u"other.dds", 64, 32, {8, 0, 8, 8}, 0, static_cast<tagQN_STATEBLOCK*>(nullptr));
    struct Queued {
        int32_t sprite;
        uint32_t order;
    };
    const Queued queued[] = {{a, 5}, {a, 5}, {b, 5}, {a, 5}, {a, 7}, {a, 5}};
    for (size_t i = 0; i < std::size(queued); ++i) {
        drawer->SetDrawOrder(queued[i].order);
        // The low bits of the colour hold the queue index, which lets the drawn sequence be read
        // back from the vertices.
        sprites->Draw2DSprite({0, 0}, {7, 7}, queued[i].sprite, 0xFF000000u | uint32_t(i), 0, nullptr);
    }
    EXPECT_EQ(drawer->QueuedQuads(), std::size(queued));
    recorder->calls.clear();
    drawer->Flush(0);
    std::vector<uint32_t> draws;
    for (const auto& call : recorder->calls) {
        // For this call the second argument is the number of triangles, two to a quad.
        if (call.kind == QnDeviceCallKind::DrawPrimitiveUP) draws.push_back(call.args[1]);
    }
    // The quad further back first, then the rest in turn, a draw for each run of one texture: a, a, a | b |
    // a, a.
    EXPECT_EQ(draws, (std::vector<uint32_t>{6, 2, 4})) << "triangles per draw";
    const auto v = Drawn();
    ASSERT_EQ(v.size(), 36u);
    // Queue indices in drawing order: quad 4 has the larger order 7 and moves to the front, while
    // the others stay in sequence. The sort has to be stable, and it may not pull 3 and 5 past 2
    // to join them with 0 and 1, as overlapping quads would then cover each other differently.
    const uint32_t colours[] = {4, 0, 1, 2, 3, 5};
    for (size_t quad = 0; quad < std::size(colours); ++quad)
        EXPECT_EQ(v[quad * 6].colour, 0xFF000000u | colours[quad]) << "quad " << quad;
    EXPECT_EQ(drawer->QueuedQuads(), 0u);
}

TEST_F(Draw2DTest, SpritesOfOneFileShareItsTextureUntilTheLastIsDeleted) {
    // Works out the live textures from the graphics event log, counting a creation as 1 and
    // another texture event as -1, so sharing is seen from outside the sprite set.
    const auto texturesHeld = [this] {
        int held = 0;
        for (const QnGraphicsEvent& e : graphics->Events()) {
            if (e.type == "texture") held += e.kind == QnGraphicsEvent::Kind::Create ? 1 : -1;
        }
        return held;
    };
    const int32_t a =
        sprites->CreateSprite(u"sheet.dds", 64, 32, {0, 0, 8, 8}, 0, static_cast<tagQN_STATEBLOCK*>(nullptr));
    const int32_t b =
        sprites->CreateSprite(u"sheet.dds", 64, 32, {8, 0, 8, 8}, 0, static_cast<tagQN_STATEBLOCK*>(nullptr));
    const int32_t other =
        sprites->CreateSprite(u"other.dds", 64, 32, {0, 0, 8, 8}, 0, static_cast<tagQN_STATEBLOCK*>(nullptr));
    ASSERT_GE(other, 0);
    EXPECT_EQ(sprites->GetSpriteTexture(a), sprites->GetSpriteTexture(b));
    EXPECT_NE(sprites->GetSpriteTexture(a), sprites->GetSpriteTexture(other));
    // Three sprites from two files make two textures.
    EXPECT_EQ(texturesHeld(), 2);
    sprites->Draw2DSprite({0, 0}, {7, 7}, a, 0xFFFFFFFF, 0, nullptr);
    sprites->Draw2DSprite({8, 0}, {15, 7}, b, 0xFFFFFFFF, 0, nullptr);
    recorder->calls.clear();
    drawer->Flush(0);
    const auto drawCount = [this] {
        return std::count_if(recorder->calls.begin(), recorder->calls.end(), [](const QnDeviceCall& c) {
            return c.kind == QnDeviceCallKind::DrawPrimitiveUP;
        });
    };
    EXPECT_EQ(drawCount(), 1) << "pieces of one file are one draw";
    const auto v = Drawn();
    ASSERT_EQ(v.size(), 12u);
    // Vertex 6 is the first of the second quad, whose source starts at x = 8: 8 / 64 = 0.125.
    EXPECT_FLOAT_EQ(v[6].u, 0.125f) << "the second keeps its own source rectangle";

    // The texture stays while a sprite of the file holds it.
    EXPECT_EQ(sprites->DeleteSprite(a), 1);
    EXPECT_EQ(texturesHeld(), 2);
    ASSERT_NE(sprites->GetSpriteTexture(b), nullptr);
    // Drawing after the first sprite is gone shows that the shared texture can still be used, not
    // merely that its pointer is there.
    sprites->Draw2DSprite({8, 0}, {15, 7}, b, 0xFFFFFFFF, 0, nullptr);
    recorder->calls.clear();
    drawer->Flush(0);
    EXPECT_EQ(drawCount(), 1);
    EXPECT_EQ(sprites->DeleteSprite(b), 1);
    // The one left belongs to the sprite of the other file.
    EXPECT_EQ(texturesHeld(), 1) << "the last sprite of the file gives its texture up";
    EXPECT_EQ(sprites->DeleteSprite(b), 0);
}

TEST_F(Draw2DTest, TilesAreTheSpritesDrawnOneByOne) {
    const int32_t id = sprites->CreateSprite(u"sheet.dds", 64, 32, {8, 4, 16, 8}, 0,
                                             static_cast<tagQN_STATEBLOCK*>(nullptr));
    // A grid to draw in both ways. The position is the top-left corner of the first tile, and the
    // cells are 16 x 8 as in the sprite's source. The clip rectangle is set even where clipOn is
    // false, so that it replaces the one of the case before.
    struct Case {
        const char* what;
        int32_t x, y, columns, rows;
        bool clipOn;
        tagQN_FXRECT clip;
        uint32_t flags;
    };
    const Case cases[] = {
        {"no clip", 10, 20, 3, 2, false, {0, 0, 0, 0}, 0},
        {"all inside the clip", 10, 20, 3, 2, true, {0, 0, 200, 200}, 0},
        {"the last column and row cut", 10, 20, 4, 3, true, {10, 20, 50, 20}, 0},
        {"the first column and row cut, mirrored", 10, 20, 4, 3, true, {15, 23, 100, 100}, 3},
        {"a clip between the tiles' rows", 10, 20, 2, 4, true, {0, 29, 100, 6}, 0},
        {"nothing inside", 10, 20, 3, 2, true, {300, 300, 10, 10}, 0},
        {"past the 16-bit positions", 32730, 20, 3, 1, false, {0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        const auto draw = [&](bool asTiles) {
            // Empties the queue first, so that the quad count below belongs to this run alone; the
            // calls are cleared afterwards to drop what this flush drew.
            drawer->Flush(0);
            recorder->calls.clear();
            // A position rather than an iterator, since the record list grows while drawing and
            // may move in memory.
            const size_t records = drawer->Records().size();
            drawer->SetClipRect(c.clip);
            drawer->SetClip(c.clipOn);
            if (asTiles) {
                sprites->Draw2DSpriteTiles(c.x, c.y, 16, 8, c.columns, c.rows, id, 0xFF00FF00, c.flags,
                                           nullptr);
            } else {
                for (int32_t row = 0; row < c.rows; ++row) {
                    for (int32_t column = 0; column < c.columns; ++column) {
                        const int32_t left = c.x + column * 16, top = c.y + row * 8;
                        // The narrowing casts are part of what is compared. In the last case the
                        // third tile runs from 32762 to 32777, which wraps to -32759 as a 16-bit
                        // value, and the tile call has to give the same result.
                        sprites->Draw2DSprite({int16_t(left), int16_t(top)},
                                              {int16_t(left + 15), int16_t(top + 7)}, id, 0xFF00FF00, c.flags,
                                              nullptr);
                    }
                }
            }
            // Read before the flush, which sets the count back to zero.
            const size_t quads = drawer->QueuedQuads();
            std::vector<QnDraw2DRecord> noted;
            std::copy_if(drawer->Records().begin() + std::ptrdiff_t(records), drawer->Records().end(),
                         std::back_inserter(noted),
                         [](const QnDraw2DRecord& r) { return r.kind == Kind::Sprite; });
            drawer->Flush(0);
            return std::tuple{Drawn(), quads, noted};
        };
        const auto [tiles, tileQuads, tileRecords] = draw(true);
        const auto [oneByOne, quads, records] = draw(false);
        // The tile call has to match the single sprites in three ways: the count of queued quads,
        // the exact bits of the vertices, and the records it leaves, including the clip noted in
        // them.
        EXPECT_EQ(tileQuads, quads) << c.what;
        ASSERT_EQ(tiles.size(), oneByOne.size()) << c.what;
        for (size_t i = 0; i < tiles.size(); ++i) {
            EXPECT_EQ(std::memcmp(&tiles[i], &oneByOne[i], sizeof(QnDraw2DVertex)), 0)
                << c.what << ", vertex " << i;
        }
        ASSERT_EQ(tileRecords.size(), records.size()) << c.what;
        for (size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(tileRecords[i].topLeft.x, records[i].topLeft.x) << c.what << ", record " << i;
            EXPECT_EQ(tileRecords[i].topLeft.y, records[i].topLeft.y) << c.what << ", record " << i;
            EXPECT_EQ(tileRecords[i].bottomRight.x, records[i].bottomRight.x) << c.what << ", record " << i;
            EXPECT_EQ(tileRecords[i].bottomRight.y, records[i].bottomRight.y) << c.what << ", record " << i;
            EXPECT_EQ(tileRecords[i].flags, records[i].flags) << c.what;
            EXPECT_EQ(tileRecords[i].clip.y, records[i].clip.y) << c.what;
        }
    }
}

TEST_F(Draw2DTest, PatternsTileTheirSprites) {
    const int32_t a =
        sprites->CreateSprite(u"sheet.dds", 0, 0, {0, 0, 16, 16}, 0, static_cast<tagQN_STATEBLOCK*>(nullptr));
    const int32_t b = sprites->CreateSprite(u"sheet.dds", 0, 0, {16, 0, 16, 16}, 0,
                                            static_cast<tagQN_STATEBLOCK*>(nullptr));
    // The ids are listed cell by cell and their number must be columns times rows, here 2 * 2.
    const int32_t ids[4] = {a, b, b, a};
    const int32_t pattern = sprites->CreatePattern(2, 2, ids);
    ASSERT_GE(pattern, 0);
    // No sprite has the id 99. A pattern that names an unknown sprite is refused when it is
    // created.
    const int32_t bad[1] = {99};
    EXPECT_EQ(sprites->CreatePattern(1, 1, bad), -1);
    sprites->Draw2DPattern({100, 50}, pattern, 0xFFFFFFFF, 0, nullptr);
    EXPECT_EQ(drawer->Records().back().kind, Kind::Pattern);
    drawer->Flush(0);
    const auto v = Drawn();
    ASSERT_EQ(v.size(), 24u);
    // The fourth quad starts at vertex 3 * 6 = 18. Its cell is one sprite of 16 pixels right and
    // down from (100, 50), and the edge lies half a pixel outside that.
    EXPECT_FLOAT_EQ(v[18].x, 115.5f) << "the fourth cell starts at (116, 66)";
    EXPECT_FLOAT_EQ(v[18].y, 65.5f);
    EXPECT_EQ(sprites->DeletePattern(pattern), 1);
    EXPECT_EQ(sprites->DeletePattern(pattern), 0);
}

TEST_F(Draw2DTest, RenderTargetSpritesAndTheDefaultBlock) {
    // This overload takes a pixel format and a name instead of a file and gives the sprite a
    // texture that can be drawn into.
    const int32_t radar = sprites->CreateSprite(D3DFMT_R5G6B5, 256, 256, {0, 0, 256, 256}, u"radar");
    ASSERT_GE(radar, 0);
    tagQN_TEXTURE* texture = sprites->GetSpriteTexture(radar);
    ASSERT_TRUE(texture && texture->renderTarget);
    EXPECT_EQ(QnSetRenderTarget(texture), 1);
    EXPECT_EQ(sprites->GetSpriteTexture(-1), nullptr);
    ASSERT_NE(drawer->SetDefaultStateBlock(u"default.rss"), nullptr);
    EXPECT_EQ(drawer->GetDefaultStateBlock()->source, u"default.rss");
    EXPECT_EQ(drawer->SetDefaultStateBlock(u"none.rss"), nullptr);
    // Makes the next creation on the device fail; the sprite set must pass that on as -1.
    recorder->failCreations = 1;
    EXPECT_EQ(sprites->CreateSprite(D3DFMT_R5G6B5, 256, 256, {0, 0, 256, 256}, u"fails"), -1);
}

}  // namespace

TEST_F(Draw2DTest, AKeptQueueIsQueuedAgainAsItWasAtTheOrderInForce) {
    const int32_t a = sprites->CreateSprite(u"sheet.dds", 64, 32, {0, 0, 16, 16}, 0,
                                            static_cast<tagQN_STATEBLOCK*>(nullptr));
    const int32_t b = sprites->CreateSprite(u"other.dds", 64, 32, {16, 0, 16, 16}, 0,
                                            static_cast<tagQN_STATEBLOCK*>(nullptr));
    const auto drawBoth = [&] {
        // The clip is set inside the stretch that gets kept, so a kept queue has to bring its clip
        // along. The first tile, at 10 to 25, is cut at pixel 19; the second, at 26 to 41, lies
        // wholly outside.
        drawer->SetClipRect({0, 0, 20, 100});
        drawer->SetClip(true);
        sprites->Draw2DSprite({0, 0}, {15, 15}, a, 0xFF102030, 0, nullptr);
        sprites->Draw2DSpriteTiles(10, 20, 16, 16, 2, 1, b, 0xFF405060, 0, nullptr);
    };
    // One sprite of the first file at the same order before the mark: the kept queue starts inside its entry.
    drawer->SetDrawOrder(7);
    sprites->Draw2DSprite({30, 0}, {45, 15}, a, 0xFFFFFFFF, 0, nullptr);
    const CQnDraw2D::Mark mark = drawer->MarkQueue();
    drawBoth();
    QnDraw2DKept kept;
    // Must come before the flush, while the marked quads are still in the queue.
    ASSERT_TRUE(drawer->KeepSince(mark, kept));
    const size_t records = drawer->Records().size();
    // With the clip off, finding it on after QueueKept shows that the kept queue switched it on
    // again.
    drawer->SetClip(false);
    recorder->calls.clear();
    drawer->Flush(0);
    const std::vector<QnDraw2DVertex> afresh = Drawn();

    // A different order from the 7 in force when the queue was kept: the quads queued again must
    // take the order of now, not the recorded one.
    drawer->SetDrawOrder(3);
    sprites->Draw2DSprite({30, 0}, {45, 15}, a, 0xFFFFFFFF, 0, nullptr);
    ASSERT_TRUE(drawer->QueueKept(kept));
    // One sprite in front, one kept sprite and two kept tiles. The tile outside the clip is
    // counted as well.
    EXPECT_EQ(drawer->SpriteCount(), 4u);
    EXPECT_EQ(drawer->QueuedQuads(), 4u);
    EXPECT_TRUE(drawer->IsClip()) << "the kept clip is left in force";
    EXPECT_EQ(drawer->GetClipRect().width, 20);
    // A copy taken before the flush, which would add its own record to the list.
    const std::vector<QnDraw2DRecord> all = drawer->Records();
    recorder->calls.clear();
    drawer->Flush(0);
    const std::vector<QnDraw2DVertex> again = Drawn();
    ASSERT_EQ(again.size(), afresh.size());
    // The vertices can be equal although the order changed from 7 to 3, because within each of the
    // two queues the quads share a single order and so are drawn in the sequence they were queued.
    EXPECT_EQ(std::memcmp(again.data(), afresh.data(), again.size() * sizeof(QnDraw2DVertex)), 0);
    size_t sprite = 0;
    // After the clip switched off, the flush and the sprite before the kept ones.
    for (size_t i = records + 3; i < all.size(); ++i) {
        if (all[i].kind != Kind::Sprite) continue;
        EXPECT_EQ(all[i].order, 3u) << "record " << i;
        ++sprite;
    }
    EXPECT_EQ(sprite, 3u);

    // Nothing is kept across a flush, nor a quad without a texture, nor more runs of one texture than a
    // keeping holds; a queue kept while the device kept its calls is not queued once it does not.
    const CQnDraw2D::Mark flushed = drawer->MarkQueue();
    drawBoth();
    drawer->Flush(0);
    // The mark was set before the flush, so the quads it pointed at have left the queue.
    EXPECT_FALSE(drawer->KeepSince(flushed, kept));
    const CQnDraw2D::Mark plain = drawer->MarkQueue();
    drawer->QueueRectangle({0, 0, 4, 4, 0xFFFFFFFF, 0, 0, 1, 1}, nullptr, nullptr);
    EXPECT_FALSE(drawer->KeepSince(plain, kept));
    drawer->Flush(0);
    // The clip is still on from drawBoth and ends at pixel 19, which would shut out the sprites
    // below from the second one on.
    drawer->SetClip(false);
    // Neighbouring sprites alternate between the two files, so each is a run of its own. Exactly
    // kMostRuns runs can still be kept, and one more cannot.
    for (const size_t runs : {QnDraw2DKept::kMostRuns, QnDraw2DKept::kMostRuns + 1}) {
        const CQnDraw2D::Mark alternating = drawer->MarkQueue();
        for (size_t i = 0; i < runs; ++i)
            sprites->Draw2DSprite({int16_t(20 * i), 0}, {int16_t(20 * i + 15), 15}, i % 2 ? b : a, 0xFFFFFFFF,
                                  0, nullptr);
        EXPECT_EQ(drawer->KeepSince(alternating, kept), runs == QnDraw2DKept::kMostRuns) << runs << " runs";
        drawer->Flush(0);
    }
    const CQnDraw2D::Mark recorded = drawer->MarkQueue();
    drawBoth();
    ASSERT_TRUE(drawer->KeepSince(recorded, kept));
    drawer->Flush(0);
    recorder->keepCalls = false;
    // A refused kept queue must leave the queue untouched, so that the caller can draw the sprites
    // afresh without having them twice.
    EXPECT_FALSE(drawer->QueueKept(kept));
    EXPECT_EQ(drawer->QueuedQuads(), 0u);
    recorder->keepCalls = true;
}

// A kept queue is drawn as it was kept wherever the next queue reaches it: from the vertices the last queue
// left in place when it comes to the same place, otherwise from the copy, when it comes elsewhere, when a
// queue between wrote over the place, when a sorting flush moved the vertices, or on another drawer.
TEST_F(Draw2DTest, AKeptQueueIsDrawnAsKeptWhereverTheNextQueueReachesIt) {
    // A second drawer with its own sprite set on the same graphics, so its draws reach the same
    // recorder. Both are locals and are gone before the fixture resets the graphics.
    CQnDraw2D otherDrawer(*graphics);
    tagQN_SPRITESET otherSprites(*graphics, otherDrawer);
    // A drawer and sprite set with the ids of two sprites made in that set. Ids belong to the set
    // that gave them out, so both targets need their own.
    struct Target {
        CQnDraw2D& drawer;
        tagQN_SPRITESET& sprites;
        int32_t back;
        int32_t kept;
    };
    const auto target = [](CQnDraw2D& d, tagQN_SPRITESET& s) {
        const auto make = [&s](const char16_t* file, int16_t x) {
            return s.CreateSprite(file, 64, 32, {x, 0, 16, 16}, 0, static_cast<tagQN_STATEBLOCK*>(nullptr));
        };
        return Target{d, s, make(u"sheet.dds", 0), make(u"other.dds", 16)};
    };
    Target mine = target(*drawer, *sprites), other = target(otherDrawer, otherSprites);
    // Queues filler sprites from the other file ahead of the pair. Their number decides how far
    // into the queue the pair lands.
    const auto back = [](Target& t, int count) {
        for (int i = 0; i < count; ++i)
            t.sprites.Draw2DSprite({int16_t(50 + 20 * i), 40}, {int16_t(65 + 20 * i), 55}, t.back, 0xFF102030,
                                   0, nullptr);
    };
    const auto keptPair = [](Target& t) {
        t.sprites.Draw2DSprite({0, 0}, {15, 15}, t.kept, 0xFF405060, 0, nullptr);
        t.sprites.Draw2DSprite({20, 0}, {35, 15}, t.kept, 0xFF708090, 0, nullptr);
    };
    QnDraw2DKept kept;
    struct Case {
        const char* what;
        // Orders below 5 are nearer, so the filler, though queued first, must then be drawn after
        // the pair, and the flush has to move the vertices.
        uint32_t backOrderWhenKept;  // nearer than the kept pair's 5: the flush sorts
        std::function<void()> between;
        bool onOther;
        // When the pair is kept, one filler sprite precedes it; 1 here therefore means the same
        // place, 2 a later one and 0 an earlier one.
        int backWhenQueued;
    };
    const Case cases[] = {
        {"the same place in the next queue", 5, [] {}, false, 1},
        {"a place further on", 5, [] {}, false, 2},
        {"a place further back", 5, [] {}, false, 0},
        {"its place written over by a queue between", 5,
         [&] {
             // Three quads overwrite the places of the one filler and the two kept quads.
             drawer->SetDrawOrder(5);
             back(mine, 3);
             drawer->Flush(0);
         },
         false, 1},
        {"its vertices moved by a sorting flush", 3, [] {}, false, 1},
        {"another drawer at the same place and count of queues", 5,
         [&] {
             // Fills the same place on the other drawer with different quads, then flushes until
             // its count of queues matches, so place and count alone would wrongly point to them.
             // The loop tests for equality, so the other drawer must not be past that count
             // already; the cases before this one, which flush the first drawer, see to that.
             back(other, 3);
             otherDrawer.Flush(0);
             while (otherDrawer.MarkQueue().flushes != kept.placedQueue + 1) otherDrawer.Flush(0);
         },
         true, 1},
    };
    for (const Case& c : cases) {
        Target& t = c.onOther ? other : mine;
        // The expected vertices come from drawing filler and pair directly on the target drawer,
        // with the filler count that will be used when the kept pair is queued.
        t.drawer.SetDrawOrder(5);
        back(t, c.backWhenQueued);
        keptPair(t);
        recorder->calls.clear();
        t.drawer.Flush(0);
        const std::vector<QnDraw2DVertex> afresh = Drawn();

        // The pair is kept on the first drawer in each case, even when it is queued on the other
        // one later.
        drawer->SetDrawOrder(c.backOrderWhenKept);
        back(mine, 1);
        drawer->SetDrawOrder(5);
        // Marked after the filler, so just the pair is kept.
        const CQnDraw2D::Mark mark = drawer->MarkQueue();
        keptPair(mine);
        ASSERT_TRUE(drawer->KeepSince(mark, kept)) << c.what;
        // Draws the queue the pair was kept from. This flush leaves the vertices in place or, with
        // filler of order 3, sorts them elsewhere.
        drawer->Flush(0);
        c.between();
        t.drawer.SetDrawOrder(5);
        back(t, c.backWhenQueued);
        ASSERT_TRUE(t.drawer.QueueKept(kept)) << c.what;
        recorder->calls.clear();
        t.drawer.Flush(0);
        const std::vector<QnDraw2DVertex> again = Drawn();
        ASSERT_EQ(again.size(), afresh.size()) << c.what;
        // Bit equality shows that the pair was not taken from a place that now holds other
        // vertices.
        EXPECT_EQ(std::memcmp(again.data(), afresh.data(), again.size() * sizeof(QnDraw2DVertex)), 0)
            << c.what;
    }
}
