/*
 * Runs particle sets through their life without a real graphics device: emitting, ageing, copying,
 * drawing and being defined by a script. The fixture points the engine's global state at an
 * in-memory file system and at a graphics object whose back end records its calls. Tests fill in
 * an emitter, apply it, and step it with Update, which advances by the global frame time. Drawing
 * is then judged from the vertices in the recorded calls.
 */
#include "qn/graphics/QnParticles.h"

#include <gtest/gtest.h>

#include <cstring>

#include "qn/QnGlobal.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/file/QnPath.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/script/QnScript.h"

namespace {

// Has to match the layout of the drawn vertices byte for byte, since Drawn copies raw bytes into
// it: 12 for the position, 4 for the colour and 8 for the texture place, 24 in all.
struct SpriteVertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};

class ParticleTest : public testing::Test {
  protected:
    ParticleTest() {
        // The whole global state is copied, so a test may change any field, such as the frame
        // time, and the destructor puts it back.
        saved_ = *QN::g_pGlobal;
        QN::g_pGlobal->pFileSystem = &files;
        QN::g_pGlobal->pPath = &paths;
        QN::g_pGlobal->frameTime = 0.1f;
        paths.SetPath(QnPathSlot::StateBlock, u"STATE", -1);
        files.AddFile("STATE/3DFX_sanddust.rss", "ZWRITEENABLE = FALSE;");
        auto backEnd = std::make_unique<QnRecordingBackEnd>();
        // The pointer has to be taken before the move: afterwards backEnd is empty and the
        // graphics object owns the recorder.
        recorder = backEnd.get();
        graphics = std::make_unique<CQnGraphics>(std::move(backEnd), 800, 600);
        QN::g_pGlobal->pGraphics = graphics.get();
    }
    ~ParticleTest() override {
        // Destroyed while the global state still points at this fixture's files, paths and
        // graphics; restoring first would have the destructor run against the former state.
        graphics.reset();
        *QN::g_pGlobal = saved_;
    }

    std::vector<SpriteVertex> Drawn() const {
        std::vector<SpriteVertex> vertices;
        for (const auto& call : recorder->calls) {
            if (call.kind != QnDeviceCallKind::DrawPrimitiveUP) continue;
            // An index rather than a pointer, because resize may move the vector's storage.
            // Vertices of several draw calls follow one another in call order.
            const size_t at = vertices.size();
            vertices.resize(at + call.vertices.size() / sizeof(SpriteVertex));
            std::memcpy(vertices.data() + at, call.vertices.data(), call.vertices.size());
        }
        return vertices;
    }

    QnMemoryFileSystem files;
    CQnPath paths;
    // Not owned: valid only as long as graphics lives.
    QnRecordingBackEnd* recorder = nullptr;
    std::unique_ptr<CQnGraphics> graphics;

  private:
    tagQN_GLOBAL saved_;
};

TEST_F(ParticleTest, EmittersEmitAgeAndDie) {
    tagQN_PARTICLESET* set = graphics->CreateParticleSet(u"Nukeexp", 16, 100, 1);
    // The set's third argument is its particle count, 100, and an emitter may not ask for more
    // than that.
    EXPECT_EQ(set->CreateEmitter(101, 0), nullptr) << "beyond the set's count";
    tagQN_EMITTER* rate = set->CreateEmitter(30, 0);
    ASSERT_NE(rate, nullptr);
    rate->settingB = 100;  // 10 a frame of 0.1 s
    rate->particleLife = 0.25f;
    rate->speed = 10.0f;
    rate->direction = {0, 0, 2};
    ASSERT_EQ(set->ApplyEmitter(rate), 1);
    EXPECT_FLOAT_EQ(rate->direction.z, 1.0f) << "the direction is made a unit";
    tagQN_EMITTERGROUP* group = set->Group(0);
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->IsActive());

    const tagQN_3DQST here;
    // An update moves and ages the particles already there and then emits, so newborn ones stay at
    // age 0 and in place until the next call.
    set->Update(group, here);
    EXPECT_EQ(rate->particles.size(), 10u);
    set->Update(group, here);
    EXPECT_EQ(rate->particles.size(), 20u);
    EXPECT_NEAR(rate->particles[0].position.z, 1.0f, 1e-5f) << "the first ten moved 0.1 s at 10";
    set->Update(group, here);
    EXPECT_EQ(rate->particles.size(), 30u);
    EXPECT_EQ(rate->emitted, 30u);
    set->Update(group, here);  // the first ten pass their life of 0.25 s at 0.3 s
    EXPECT_EQ(rate->particles.size(), 20u) << "and none are born: the count is emitted";
    // The second ten and then the third pass 0.25 s in these two updates: 20, 10, 0.
    for (int i = 0; i < 2; ++i) set->Update(group, here);
    EXPECT_TRUE(rate->particles.empty()) << "its count once, then no more";
    EXPECT_FALSE(group->IsActive());
    EXPECT_FALSE(rate->active) << "an emitter that emits once reports itself ended";

    set->Rebirth(group, nullptr);
    EXPECT_TRUE(rate->active);
    EXPECT_TRUE(group->IsActive());
    // The same 30 particles that took three updates at 10 each now have to appear in one.
    rate->flags |= kQnEmitterBurst;
    set->Update(group, here);
    EXPECT_EQ(rate->particles.size(), 30u) << "a burst emits all at once";

    tagQN_EMITTER* dead = set->CreateEmitter(1, 0);
    dead->particleLife = 0.0f;
    // A life of zero is refused, and the emitter is then deleted by hand.
    EXPECT_EQ(set->ApplyEmitter(dead), 0);
    set->DeleteEmitter(dead);
    EXPECT_EQ(set->GroupCount(), 1u);
}

TEST_F(ParticleTest, GroupsDuplicateWithTheirSettings) {
    tagQN_PARTICLESET* set = graphics->CreateParticleSet(u"Firepillar", 16, 1000, 1);
    tagQN_EMITTER* emitter = set->CreateEmitter(10, 0);
    emitter->speed = 3.0f;
    emitter->stateBlock = graphics->CreateStateBlock(u"3DFX_sanddust.rss", 1);
    set->ApplyEmitter(emitter);
    tagQN_EMITTERGROUP* out = nullptr;
    // The copy is handed over twice, as the return value and through the pointer, and both must
    // name the same group.
    tagQN_EMITTERGROUP* copy = set->DuplicateEmitterGroup(0, &out);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy, out);
    EXPECT_EQ(set->GroupCount(), 2u);
    ASSERT_EQ(copy->emitters.size(), 1u);
    EXPECT_NE(copy->emitters[0], emitter);
    EXPECT_EQ(copy->emitters[0]->speed, 3.0f);
    // Two separate blocks from one source, so changing the block of one emitter leaves the other
    // alone.
    EXPECT_NE(copy->emitters[0]->stateBlock, emitter->stateBlock) << "a block of its own";
    EXPECT_EQ(copy->emitters[0]->stateBlock->source, u"3DFX_sanddust.rss");
    EXPECT_EQ(copy->Enable(0), 1);
    EXPECT_FALSE(copy->IsActive());
    EXPECT_EQ(set->DuplicateEmitterGroup(7, nullptr), nullptr);
    // The set has room for 10 particles and its one emitter claims them all; a copy would bring
    // the total to 20.
    tagQN_PARTICLESET* tight = graphics->CreateParticleSet(u"tight", 0, 10, 1);
    tight->CreateEmitter(10, 0);
    EXPECT_EQ(tight->DuplicateEmitterGroup(0, nullptr), nullptr) << "no room for a copy";
}

TEST_F(ParticleTest, RenderingDrawsCameraFacingSquaresInTheirColourAndCell) {
    tagQN_PARTICLESET* set = graphics->CreateParticleSet(u"SandDust", 16, 1000, 1);
    set->SetStateBlock(graphics->CreateStateBlock(u"3DFX_sanddust.rss", 1));
    tagQN_EMITTER* e = set->CreateEmitter(1, 0);
    e->flags = kQnEmitterBurst;
    // A side of 2 reaches 1 each way from the centre, so around x = 10 the corners lie at 9 and
    // 11.
    e->particleSize = 2.0f;
    e->particleLife = 1.0f;
    e->startColour = {1, 0, 0, 1};
    e->endColour = {0, 0, 1, 1};
    // 256 / 64 gives 4 cells each way, so a cell spans 0.25 of the sheet.
    e->sheetWidth = 256, e->sheetHeight = 256, e->cellWidth = 64, e->cellHeight = 64;
    e->frames = 16, e->columns = 4, e->rows = 4;
    set->ApplyEmitter(e);
    tagQN_3DQST placement;
    placement.translation = {10, 0, 0};
    set->Update(set->Group(0), placement);  // born at the emitter
    // Changed only after the birth, so that a single step takes the particle to age 0.5 of its
    // life of 1.
    QN::g_pGlobal->frameTime = 0.5f;
    set->Update(set->Group(0), placement);  // half its life
    // Drops what was recorded earlier, so that Drawn sees this rendering alone.
    recorder->calls.clear();
    set->RenderParticleSet();
    const auto v = Drawn();
    // One particle is two triangles of three vertices. The checks below index into v, so a wrong
    // count has to stop the test.
    ASSERT_EQ(v.size(), 6u);
    // No camera set: the identity view, so the square lies in x and y about the emitter's place.
    EXPECT_FLOAT_EQ(v[0].x, 9.0f);
    EXPECT_FLOAT_EQ(v[0].y, 1.0f);
    EXPECT_FLOAT_EQ(v[2].x, 11.0f);
    // Half of 255 is 127.5, rounded up to 0x80 in both red and blue; alpha stays full.
    EXPECT_EQ(v[0].colour, 0xFF800080u) << "halfway from red to blue";
    // Half of 16 frames: cell 8, the first of the third row.
    EXPECT_FLOAT_EQ(v[0].u, 0.0f);
    // Cell 8 in rows of 4 is row 2, column 0: v runs from 2 / 4 = 0.5 to 0.75.
    EXPECT_FLOAT_EQ(v[0].v, 0.5f);
    EXPECT_FLOAT_EQ(v[2].v, 0.75f);
    EXPECT_EQ(set->Records().back().kind, QnParticleRecord::Kind::Render);
    EXPECT_EQ(set->Records().back().count, 1u);

    // Kept in the emitter's space: moving the emitter moves the particle; world-space ones stay.
    placement.translation = {20, 0, 0};
    // With no time passing, the particle neither ages nor moves by itself, so the shift from 9 to
    // 19 comes from the placement alone.
    QN::g_pGlobal->frameTime = 0.0f;
    set->Update(set->Group(0), placement);
    recorder->calls.clear();
    set->RenderParticleSet();
    EXPECT_FLOAT_EQ(Drawn()[0].x, 19.0f);
}

TEST_F(ParticleTest, ScriptsDefineParticleSetsFoundByName) {
    files.AddFile("EFFECT/dust.rdr",
                  "PARTICLESET \"GuardDust\" { FLAGS = 16; COUNT = 500; STATE = \"3DFX_sanddust.rss\";\n"
                  "  GROUP { EMITTER { COUNT = 20; SPEED = 2; LIFE = 3; B = 256; }\n"
                  "          EMITTER { COUNT = 5; LIFE = 1; FLAGS = 0x10000000; } }\n"
                  "}\n");
    CQnScript scripts;
    EXPECT_EQ(scripts.CreateScriptObject(u"EFFECT/none.rdr", 1), nullptr);
    tagQN_SCRIPT* script = scripts.CreateScriptObject(u"EFFECT/dust.rdr", 1);
    ASSERT_NE(script, nullptr);
    ASSERT_EQ(script->Execute(128, nullptr), 1);
    // The script goes before the set is looked up: the set belongs to graphics and must outlive
    // the script that defined it.
    scripts.DeleteScriptObject(script);
    tagQN_PARTICLESET* set = graphics->SearchParticleSet(u"GuardDust");
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->GroupCount(), 1u);
    ASSERT_EQ(set->FirstGroup()->emitters.size(), 2u);
    EXPECT_EQ(set->FirstGroup()->emitters[0]->count, 20u);
    EXPECT_EQ(set->FirstGroup()->emitters[0]->settingB, 256u);
    EXPECT_EQ(set->FirstGroup()->emitters[1]->flags, kQnEmitterWorldSpace);
    // The test never calls ApplyEmitter here, so running the script has to leave its emitters
    // ready to emit.
    EXPECT_TRUE(set->FirstGroup()->emitters[1]->active);
    ASSERT_NE(set->StateBlock(), nullptr);
    EXPECT_EQ(graphics->SearchParticleSet(u"Nothing"), nullptr);
    graphics->DeleteParticleSet(set);
    // Deleting also takes the name out of the lookup; set must not be used from here on.
    EXPECT_EQ(graphics->SearchParticleSet(u"GuardDust"), nullptr);
}

}  // namespace
