/*
 * Drives the graphics object on a back end that records device calls, so a test can check the
 * calls that arrived, the state the device now holds and the object's own event log. The fixture
 * puts the object, a memory file system and the paths into the global block, through which the
 * engine shares them. Tests typically make a resource, make it current, then replace or delete it
 * and look at what the device is left with. Failures are forced by counters on the recorder that
 * refuse the next creations or locks.
 */
#include "qn/graphics/QnGraphics.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>

#include "qn/QnGlobal.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/file/QnPath.h"
#include "qn/formats/DdsFile.h"
#include "qn/formats/ResourceDefiner.h"
#include "qn/graphics/QnConstants.h"

namespace {

using Kind = QnDeviceCallKind;
using Event = QnGraphicsEvent::Kind;

// The graphics object on the recording device, as the block's, with STATE, TEXTURE and SHADER folders in
// memory.
class GraphicsTest : public testing::Test {
  protected:
    GraphicsTest() {
        // The whole block is copied, not just the pointers, because tests also change values such
        // as displayMode, windowed and cameraPosition in it. File system and paths go in before
        // the graphics object is built.
        saved_ = *QN::g_pGlobal;
        QN::g_pGlobal->pFileSystem = &files;
        QN::g_pGlobal->pPath = &paths;
        paths.SetPath(QnPathSlot::StateBlock, u"STATE", -1);
        paths.SetPath(QnPathSlot::Texture, u"./resource/TEXTURE/TEX_0001", 0);
        paths.SetPath(QnPathSlot::Shader, u"SHADER", -1);
        auto backEnd = std::make_unique<QnRecordingBackEnd>();
        // The graphics object takes ownership of the back end; this plain pointer stays valid as
        // long as graphics lives.
        recorder = backEnd.get();
        graphics = std::make_unique<CQnGraphics>(std::move(backEnd), 800, 600);
        QN::g_pGlobal->pGraphics = graphics.get();
        device = graphics->GetDevice();
        recorder->calls.clear();
    }
    ~GraphicsTest() override {
        // The graphics object goes first, while the block still holds the file system and paths it
        // was made with.
        graphics.reset();
        *QN::g_pGlobal = saved_;
    }

    uint32_t RenderState(uint32_t state) const { return device->State().renderStates[state]; }
    std::vector<Kind> Kinds() const {
        std::vector<Kind> kinds;
        for (const auto& call : recorder->calls) kinds.push_back(call.kind);
        return kinds;
    }
    // Kind and result of each state block event, in order; creations are left out so that a test
    // can list just the use of its blocks.
    std::vector<std::pair<Event, int>> StateBlockEvents() const {
        std::vector<std::pair<Event, int>> events;
        for (const auto& e : graphics->Events()) {
            if (e.type == "stateblock" && e.kind != Event::Create) events.emplace_back(e.kind, e.result);
        }
        return events;
    }

    QnMemoryFileSystem files;
    CQnPath paths;
    QnRecordingBackEnd* recorder = nullptr;
    std::unique_ptr<CQnGraphics> graphics;
    QnDevice* device = nullptr;

  private:
    tagQN_GLOBAL saved_;
};

TEST_F(GraphicsTest, ClearScreenClearsTheViewportOrTheWholeTarget) {
    const D3DVIEWPORT9 radar{0, 0, 256, 256, 0.0f, 1.0f};
    device->SetViewport(&radar);
    recorder->calls.clear();

    ASSERT_EQ(graphics->ClearScreen(0xFF000000, 3, 1), 1);
    ASSERT_EQ(recorder->calls.size(), 1u);
    // The order is that of Direct3D's Clear: rectangle count, flags, colour, stencil. The depth is
    // a float and so is kept in values.
    EXPECT_EQ(recorder->calls[0].args, (std::vector<uint32_t>{0, 3, 0xFF000000, 0}));
    EXPECT_EQ(recorder->calls[0].values, std::vector<float>{1.0f});
    EXPECT_EQ(recorder->clearColour, 0u) << "the radar's corner is not the whole back buffer";

    recorder->calls.clear();
    ASSERT_EQ(graphics->ClearScreen(0xFFFDFDFD, 3, 0), 1);
    // Clear is bounded by the viewport, so the full 800 x 600 one is set for the clear and the
    // radar's is put back after it.
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::SetViewport, Kind::Clear, Kind::SetViewport}));
    EXPECT_EQ(recorder->calls[0].viewport.Width, 800u);
    EXPECT_EQ(recorder->calls[2].viewport, radar);
    EXPECT_EQ(recorder->clearColour, 0xFFFDFDFDu);
    std::vector<uint32_t> pixels;
    uint32_t width = 0, height = 0;
    ASSERT_TRUE(recorder->ReadPixels(nullptr, pixels, width, height));
    EXPECT_EQ(pixels.front(), 0xFFFDFDFDu);
}

TEST_F(GraphicsTest, ScenesKeepTheFlag) {
    EXPECT_EQ(graphics->BeginScene(), 1);
    EXPECT_EQ(graphics->flags & kQnGraphicsInScene, kQnGraphicsInScene);
    EXPECT_EQ(graphics->BeginScene(), 0);
    EXPECT_EQ(graphics->EndScene(), 1);
    EXPECT_EQ(graphics->flags & kQnGraphicsInScene, 0u);
    EXPECT_EQ(graphics->Present(), 1);
    EXPECT_EQ(recorder->presents, 1u);
}

TEST_F(GraphicsTest, StateBlocksApplyAndRestoreThroughTheSlots) {
    files.AddFile("STATE/fog.rss", "# fogged scenes\nFOGENABLE = TRUE;\nFOGCOLOR = 0xFF808080;\n");
    // The char16_t overload is given a file name here, found in the STATE folder; the char
    // overload below is given the settings themselves.
    tagQN_STATEBLOCK* fog = graphics->CreateStateBlock(u"fog.rss", 1);
    tagQN_STATEBLOCK* unlit =
        graphics->CreateStateBlock("LIGHTING = TRUE; LIGHTING = FALSE; ZWRITEENABLE = FALSE;", 1);
    ASSERT_TRUE(fog && unlit);
    EXPECT_EQ(fog->source, u"fog.rss");
    EXPECT_EQ(graphics->CreateStateBlock(u"missing.rss", 1), nullptr);
    EXPECT_EQ(graphics->CreateStateBlock(u"LIGHTING = MAYBE;", 1), nullptr);

    // Making a block current runs capture, apply and then the slot change. unlit sets LIGHTING
    // twice, and the last one, FALSE, is what the device ends with.
    ASSERT_EQ(graphics->MakeStateBlockCurrent(0, unlit), 1);
    EXPECT_EQ(RenderState(D3DRS_LIGHTING), 0u);
    EXPECT_EQ(RenderState(D3DRS_ZWRITEENABLE), 0u);
    EXPECT_EQ(graphics->CurrentStateBlock(0), unlit);

    // Another block: the current one is restored first, then the new one captured and applied.
    ASSERT_EQ(graphics->MakeStateBlockCurrent(0, fog), 1);
    EXPECT_EQ(RenderState(D3DRS_LIGHTING), 1u) << "a state set twice goes back to its first value";
    EXPECT_EQ(RenderState(D3DRS_ZWRITEENABLE), 1u);
    EXPECT_EQ(RenderState(D3DRS_FOGENABLE), 1u);

    ASSERT_EQ(graphics->MakeStateBlockCurrent(1, unlit), 1);
    // Slots are undone from the last to the first, 1 before 0. Slot 1 captured its values on top
    // of slot 0's, so the other order could leave a state that both set at slot 0's value.
    graphics->ResetStateBlocks();
    EXPECT_EQ(graphics->CurrentStateBlock(0), nullptr);
    EXPECT_EQ(graphics->CurrentStateBlock(1), nullptr);
    EXPECT_EQ(RenderState(D3DRS_FOGENABLE), 0u);
    EXPECT_EQ(RenderState(D3DRS_LIGHTING), 1u);

    using E = std::pair<Event, int>;
    // Replacing a block in its slot logs a Restore and no ClearCurrent; ClearCurrent appears when
    // a slot is left empty.
    EXPECT_EQ(StateBlockEvents(), (std::vector<E>{
                                      {Event::Capture, 1},
                                      {Event::Apply, 1},
                                      {Event::MakeCurrent, 1},  // unlit
                                      {Event::Restore, 1},      // unlit
                                      {Event::Capture, 1},
                                      {Event::Apply, 1},
                                      {Event::MakeCurrent, 1},  // fog
                                      {Event::Capture, 1},
                                      {Event::Apply, 1},
                                      {Event::MakeCurrent, 1},  // slot 1
                                      {Event::Restore, 1},
                                      {Event::ClearCurrent, 1},  // slot 1
                                      {Event::Restore, 1},
                                      {Event::ClearCurrent, 1},  // slot 0
                                  }));
}

TEST_F(GraphicsTest, ABlockTheDeviceRefusesDoesNotBecomeCurrent) {
    tagQN_STATEBLOCK* good = graphics->CreateStateBlock("ALPHABLENDENABLE = TRUE;", 1);
    tagQN_STATEBLOCK* bad = graphics->CreateStateBlock("LIGHTING = FALSE;", 1);
    bad->settings.push_back({QnStateKind::Render, 0, 300, 1});  // no such state
    ASSERT_EQ(graphics->MakeStateBlockCurrent(0, good), 1);
    // good is restored before bad is tried, so a refusal leaves the slot empty instead of going
    // back to good.
    EXPECT_EQ(graphics->MakeStateBlockCurrent(0, bad), 0);
    EXPECT_EQ(graphics->CurrentStateBlock(0), nullptr);
    EXPECT_EQ(RenderState(D3DRS_ALPHABLENDENABLE), 0u) << "the previous block was restored";
    EXPECT_EQ(bad->Restore(), 0) << "nothing captured";
    // Deleting a current block restores it.
    ASSERT_EQ(graphics->MakeStateBlockCurrent(1, good), 1);
    graphics->DeleteStateBlock(good);
    EXPECT_EQ(graphics->CurrentStateBlock(1), nullptr);
    EXPECT_EQ(RenderState(D3DRS_ALPHABLENDENABLE), 0u);
    EXPECT_EQ(graphics->MakeStateBlockCurrent(2, bad), 0);
}

TEST_F(GraphicsTest, TexturesLoadFromTheirFilesOnFirstUse) {
    const QnImage pixels{2, 1, {0xFFFF0000, 0x8000FF00}};
    files.AddFile("resource/TEXTURE/TEX_0001/face.dds",
                  WriteDdsFile(QnDdsFormat::A8R8G8B8, 2, 1, 1, PackDdsPixels(QnDdsFormat::A8R8G8B8, pixels)));
    tagQN_TEXTURE* face = graphics->CreateTexture(u"face.dds", 0, 0, 0, 0, 0, 0, 1, 1);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->device, nullptr);
    // Up to here there is no device texture; Prefetch reads the file and makes it.
    ASSERT_EQ(face->Prefetch(), 1);
    ASSERT_NE(face->device, nullptr);
    EXPECT_EQ(face->width, 2u);
    const auto bytes = face->device->LevelBytes(0);
    uint32_t second = 0;
    // A8R8G8B8 takes 4 bytes a pixel, so the second one starts at byte 4. It must come back as
    // 0x8000FF00, alpha included.
    std::memcpy(&second, bytes.data() + 4, 4);
    EXPECT_EQ(second, 0x8000FF00u);

    // A missing file does not fail the creation. The error shows at load time, as a 0 and the
    // loadFailed mark.
    tagQN_TEXTURE* missing = graphics->CreateTexture(u"nothing.dds", 0, 1, 0);
    EXPECT_EQ(QnCreateTextureFromFile(missing), 0);
    EXPECT_TRUE(missing->loadFailed);
    EXPECT_EQ(QnCreateTextureFromFile(nullptr), 0);

    tagQN_TEXTURE* fallback = QnGetDefaultTexture();
    ASSERT_TRUE(fallback && fallback->device);
    EXPECT_EQ(fallback->device->LevelBytes(0)[0], 0xFF);

    tagQN_TEXTURE* shadow = graphics->CreateRenderTexture(nullptr, D3DFMT_R5G6B5, 1024, 1024, 0);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(QnSetRenderTarget(face), 0) << "not a render texture";
    ASSERT_EQ(QnSetRenderTarget(shadow), 1);
    // Direct3D sets the viewport to the size of a new render target, so the 800 wide one has given
    // way to 1024.
    EXPECT_EQ(device->State().viewport.Width, 1024u);
    graphics->DeleteTexture(shadow);
    EXPECT_EQ(device->State().renderTarget, nullptr) << "a deleted target returns drawing to the back buffer";
}

TEST_F(GraphicsTest, ALazyTextureIsMadeOnTheDeviceOfTheGraphicsObjectThatMadeIt) {
    files.AddFile(
        "resource/TEXTURE/TEX_0001/face.dds",
        WriteDdsFile(QnDdsFormat::A8R8G8B8, 1, 1, 1, PackDdsPixels(QnDdsFormat::A8R8G8B8, {1, 1, {7}})));
    auto otherBackEnd = std::make_unique<QnRecordingBackEnd>();
    QnRecordingBackEnd* otherRecorder = otherBackEnd.get();
    CQnGraphics other(std::move(otherBackEnd), 320, 200);
    tagQN_TEXTURE* theirs = other.CreateTexture(u"face.dds", 0, 0, 0, 0, 0, 0, 1, 1);
    tagQN_TEXTURE* ours = graphics->CreateTexture(u"face.dds", 0, 0, 0, 0, 0, 0, 1, 1);
    // Each device refuses its next creation in turn: a texture made on the wrong one fails.
    recorder->failCreations = 1;
    EXPECT_EQ(theirs->Prefetch(), 1) << "while the block's graphics object is another";
    // theirs did not touch this device, so the refusal is still pending and has to be withdrawn
    // before ours loads here.
    recorder->failCreations = 0;
    otherRecorder->failCreations = 1;
    QN::g_pGlobal->pGraphics = nullptr;
    EXPECT_EQ(ours->Prefetch(), 1) << "with no graphics object in the block";
    other.DeleteTexture(theirs);
}

TEST_F(GraphicsTest, BuffersFillAndLocksFailOnDemand) {
    const float triangle[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    tagQN_VERTEXBUFFER* vertices = graphics->CreateVertexBuffer(D3DFVF_XYZ, 3, triangle, 0x208, 0, 1);
    ASSERT_NE(vertices, nullptr);
    // D3DFVF_XYZ means three floats of 4 bytes, hence 12; the stride comes from the format, as no
    // argument gives it.
    EXPECT_EQ(vertices->stride, 12u);
    EXPECT_EQ(std::memcmp(vertices->buffer->Bytes().data(), triangle, sizeof triangle), 0);

    // The counter is used up by one refused lock, so the next Lock succeeds and is paired with an
    // Unlock.
    recorder->failLocks = 1;
    EXPECT_EQ(vertices->Lock(D3DLOCK_DISCARD), nullptr);
    EXPECT_NE(vertices->Lock(D3DLOCK_DISCARD), nullptr);
    EXPECT_EQ(vertices->Unlock(), 1);
    // Filling the buffer needs a lock, so a refused lock makes the creation return null rather
    // than a buffer without its data.
    recorder->failLocks = 1;
    EXPECT_EQ(graphics->CreateIndexBuffer(D3DFMT_INDEX16, 3, triangle, 8, 0, 1), nullptr);
    recorder->failCreations = 1;
    EXPECT_EQ(graphics->CreateVertexBuffer(0x142, 10000, nullptr, 0x208, 0, 1), nullptr);
    EXPECT_EQ(graphics->CreateVertexBuffer(0, 3, nullptr, 0, 0, 1), nullptr) << "no vertex format";
    graphics->DeleteVertexBuffer(vertices);
    graphics->DeleteVertexBuffer(nullptr);
}

TEST_F(GraphicsTest, SpheresAreClosedMeshesOfTheRadius) {
    const QnSphere sphere = QnCreateSphere(1.0f, 16, 16, kQnSphereNormals);
    ASSERT_TRUE(sphere.vertices && sphere.indices);
    // 16 steps need 17 points each way, since both ends are counted: 289 vertices. Each of the 256
    // cells gives two triangles, 512 in all.
    EXPECT_EQ(sphere.vertexCount, 17u * 17u);
    EXPECT_EQ(sphere.primitiveCount, 16u * 16u * 2u);
    EXPECT_EQ(sphere.vertices->fvf, uint32_t{D3DFVF_XYZ | D3DFVF_NORMAL});
    const auto bytes = sphere.vertices->buffer->Bytes();
    for (uint32_t i = 0; i < sphere.vertexCount; ++i) {
        float v[6];
        // Six floats make 24 bytes: position in v[0] to v[2], normal in v[3] to v[5]. At radius 1
        // the two are equal, so v[3] can be compared with v[0].
        std::memcpy(v, bytes.data() + i * 24, sizeof v);
        EXPECT_NEAR(std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]), 1.0f, 1e-5f);
        EXPECT_NEAR(v[3], v[0], 1e-6f);
    }
    device->SetFVF(sphere.vertices->fvf);
    device->SetStreamSource(0, sphere.vertices->buffer.get(), 0, sphere.vertices->stride);
    device->SetIndices(sphere.indices->buffer.get());
    ASSERT_EQ(
        device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, sphere.vertexCount, 0, sphere.primitiveCount),
        D3D_OK);
    // The recorder keeps indices as bytes: 512 triangles x 3 indices x 2 bytes = 3072.
    EXPECT_EQ(recorder->calls.back().indices.size(), sphere.primitiveCount * 3u * 2u);
    // Two steps are too few, and the result comes back without vertices; so does one whose buffer
    // creation is refused.
    EXPECT_FALSE(QnCreateSphere(1.0f, 2, 16, 0).vertices);
    recorder->failCreations = 1;
    EXPECT_FALSE(QnCreateSphere(1.0f, 16, 16, 0).vertices);
}

TEST_F(GraphicsTest, ResourceDefinersMakeLightsAndFogsTheSlotsUse) {
    QnResourceDefinitions definitions;
    QnLightDefinition sun = QnDefaultLightDefinition();
    sun.name = "LIT_SPACE";
    sun.light.Diffuse = {0.5f, 0.5f, 1.0f, 1.0f};
    sun.colours[5] = {0.1f, 0.2f, 0.3f, 0.4f};
    definitions.lights.push_back(sun);
    // The fog mode sits above the flag bits: D3DFOG_LINEAR is 3, so it adds 0x30. kQnFogVertex
    // sends the mode to the vertex fog state; without it, as in the table fog further down, it
    // goes to the table fog state.
    definitions.fogs.push_back(
        {"FOG_SPACE", kQnFogOn | kQnFogVertex | (D3DFOG_LINEAR << 4), 0xFF000020, 10.0f, 900.0f, 1.0f});
    files.AddFile("resource/DATA/DAT_0007/light.rdr", WriteResourceDefiner(definitions));
    files.AddFile("resource/DATA/DAT_0007/broken.rdr", "LIGHT \"A\" {");

    ASSERT_EQ(graphics->ApplyResourceDefiner(u"resource/DATA/DAT_0007/light.rdr"), 1);
    EXPECT_EQ(graphics->ApplyResourceDefiner(u"resource/DATA/DAT_0007/broken.rdr"), 0);
    EXPECT_EQ(graphics->ApplyResourceDefiner(u"resource/DATA/DAT_0007/none.rdr"), 0);
    tagQN_LIGHT* light = graphics->SearchLight(u"LIT_SPACE");
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->light.Diffuse.b, 1.0f);
    EXPECT_EQ(light->colours[5].w, 0.4f);
    // Applying again redefines the same light.
    ASSERT_EQ(graphics->ApplyResourceDefiner(u"resource/DATA/DAT_0007/light.rdr"), 1);
    // The address must not change, or a slot or caller that holds the light would point at an old
    // one.
    EXPECT_EQ(graphics->SearchLight(u"LIT_SPACE"), light);

    recorder->calls.clear();
    ASSERT_EQ(graphics->SetLight(2, light), 1);
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::SetLight, Kind::LightEnable}));
    EXPECT_EQ(recorder->calls[0].light, light->light);
    // One bit a slot: slot 2 gives the mask 4.
    EXPECT_EQ(device->State().enabledLights, 1u << 2);
    graphics->DeleteLight(light);
    EXPECT_EQ(device->State().enabledLights, 0u) << "a deleted light leaves its slot";
    EXPECT_EQ(graphics->SetLight(8, nullptr), 0);

    tagQN_FOG* fog = graphics->SearchFog(u"FOG_SPACE");
    ASSERT_NE(fog, nullptr);
    graphics->SetFog(fog);
    EXPECT_EQ(RenderState(D3DRS_FOGENABLE), 1u);
    EXPECT_EQ(RenderState(D3DRS_FOGVERTEXMODE), uint32_t{D3DFOG_LINEAR});
    EXPECT_EQ(RenderState(D3DRS_FOGTABLEMODE), uint32_t{D3DFOG_NONE});
    // Render states are 32-bit integers, so float parameters travel as their bit pattern: 900.0f
    // is 0x44610000.
    EXPECT_EQ(RenderState(D3DRS_FOGEND), std::bit_cast<uint32_t>(900.0f));
    EXPECT_EQ(RenderState(D3DRS_FOGCOLOR), 0xFF000020u);
    tagQN_FOG* table = graphics->CreateFog(u"KQ_CURRENT_FOG", 0, kQnFogOn | kQnFogRange | (D3DFOG_EXP2 << 4),
                                           0, 0, 0, 0.0f, 1.0f, 0.01f, 1);
    graphics->SetFog(table);
    EXPECT_EQ(RenderState(D3DRS_FOGTABLEMODE), uint32_t{D3DFOG_EXP2});
    EXPECT_EQ(RenderState(D3DRS_RANGEFOGENABLE), 1u);
    graphics->SetFog(nullptr);
    EXPECT_EQ(RenderState(D3DRS_FOGENABLE), 0u);
}

TEST_F(GraphicsTest, MaterialsReachTheDeviceAndTheConstantTable) {
    D3DMATERIAL9 values;
    values.Diffuse = {0.25f, 0.5f, 0.75f, 1.0f};
    values.Specular = {1.0f, 1.0f, 1.0f, 1.0f};
    values.Power = 12.0f;
    const uint64_t keywords = 0b101;
    tagQN_MATERIAL* material = graphics->CreateMaterial(u"hull", values, &keywords, 1);
    material->colours[3] = {9, 8, 7, 6};
    graphics->SetMaterial(material);
    EXPECT_EQ(device->State().material, values);
    EXPECT_EQ(g_CBSems.values[QnSemMaterialDiffuse].y, 0.5f);
    // The w of the specular constant carries Power, 12, in place of the specular alpha of 1.
    EXPECT_EQ(g_CBSems.values[QnSemMaterialSpecular].w, 12.0f);
    EXPECT_EQ(g_CBSems.values[QnSemMaterialExtra0 + 3].x, 9.0f);
    EXPECT_EQ(material->keywords, keywords);
    graphics->DeleteMaterial(material);
    EXPECT_EQ(graphics->CurrentMaterial(), nullptr);
    // Null stands for the default material, so the device is not left with the deleted one's
    // values.
    graphics->SetMaterial(nullptr);
    EXPECT_EQ(device->State().material, graphics->DefaultMaterial()->material);
}

TEST_F(GraphicsTest, TheCurrentViewportIsPublished) {
    // camera follows the screen, so its zero rectangle becomes 800 wide below; radar keeps its own
    // 256 x 256.
    tagQN_VIEWPORT* camera = graphics->CreateViewport(u"3DGameSceneCamera", 1, {0, 0, 0, 0}, 1);
    tagQN_VIEWPORT* radar = graphics->CreateViewport(u"KQCAMERA_3DRADAR", 0, {0, 0, 256, 256}, 1);
    ASSERT_TRUE(camera && radar);
    EXPECT_TRUE(camera->followsScreen);
    EXPECT_FALSE(radar->followsScreen);
    camera->SetPerspectiveRH(0.8f, 1.0f, 1000.0f);
    // From (1, 2, 3) to (1, 12, 3) the offset is (0, 10, 0), so the published view direction is
    // (0, 1, 0).
    camera->SetViewRH({1, 2, 3}, {1, 12, 3}, {0, 0, 1});

    recorder->calls.clear();
    QnSetViewport(camera);
    EXPECT_EQ(QnGetViewport(), camera);
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::SetViewport, Kind::SetTransform, Kind::SetTransform}));
    EXPECT_EQ(recorder->calls[0].viewport.Width, 800u);
    tagQN_4DMATRIX view;
    device->GetTransform(D3DTS_VIEW, &view);
    // The engine's matrix has the translation in column 3, Direct3D's in row 3. The constant table
    // takes the engine's layout unchanged.
    EXPECT_EQ(view.m[3][1], camera->V.m[1][3]) << "the device takes the transpose";
    EXPECT_EQ(g_CBSems.view.m[1][3], camera->V.m[1][3]);
    EXPECT_EQ(g_CBSems.values[QnSemEyePosition].z, 3.0f);
    EXPECT_NEAR(g_CBSems.values[QnSemViewDirection].y, 1.0f, 1e-6f);
    EXPECT_EQ(QN::g_pGlobal->cameraPosition, (tagQN_3DVECTOR{1, 2, 3}));

    QnSetViewport(radar);
    EXPECT_EQ(device->State().viewport.Width, 256u);
    // Deleting the current viewport publishes default values again, so the constants do not keep
    // those of a viewport that is gone.
    graphics->DeleteViewport(radar);
    EXPECT_EQ(QnGetViewport(), nullptr);
    EXPECT_EQ(g_CBSems.values[QnSemViewDirection].z, 1.0f) << "no viewport: looking along +z from the origin";
    EXPECT_EQ(g_CBSems.view.m[0][3], 0.0f);
}

// data is the counter itself, so a test can give each callback its own and tell which ran.
void CountRestore(void* data) { ++*static_cast<int*>(data); }

TEST_F(GraphicsTest, DisplayChangesResetTheDeviceAndRunTheRestoreCallbacks) {
    int restored = 0, other = 0;
    tagQN_RESTORECALLBACK* handle = graphics->CreateRestoreCallback(CountRestore, &restored, 1);
    tagQN_RESTORECALLBACK* second = graphics->CreateRestoreCallback(CountRestore, &other, 1);
    graphics->DeleteRestoreCallback(second);
    graphics->SetFog(graphics->CreateFog(u"F", 0, kQnFogOn | (D3DFOG_EXP << 4), 0, 0, 0, 0, 1, 0.5f, 1));

    graphics->clientWidth = 1024;
    graphics->clientHeight = 700;
    ASSERT_EQ(graphics->Resize3DEnvironment(), 1);
    EXPECT_EQ(recorder->width, 1024u);
    EXPECT_EQ(QN::g_pGlobal->backBufferHeight, 700u);
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(other, 0);
    // A Direct3D reset puts render states back to their defaults, so the graphics object has to
    // set the fog again.
    EXPECT_EQ(RenderState(D3DRS_FOGENABLE), 1u) << "the current fog survives the reset";

    ASSERT_EQ(graphics->DisplayAdapters().size(), 1u);
    const auto& modes = graphics->DisplayAdapters()[0].devices[0].modes;
    ASSERT_EQ(modes.size(), 3u);
    // There are three modes, 0 to 2, and one adapter, 0: mode 3 and adapter 1 lie just past the
    // end. Neither refusal runs a callback, which is why the count below is 2.
    EXPECT_EQ(graphics->ChangeScreen(0, 0, 3, 0, 0), 0);
    EXPECT_EQ(graphics->ChangeScreen(1, 0, 0, 0, 0), 0);
    ASSERT_EQ(graphics->ChangeScreen(0, 0, 2, 0, 0), 1);
    EXPECT_EQ(QN::g_pGlobal->displayMode.width, 1280u);
    EXPECT_FALSE(QN::g_pGlobal->windowed);
    EXPECT_EQ(restored, 2);

    ASSERT_EQ(graphics->ToggleFullscreen(), 1);
    EXPECT_TRUE(QN::g_pGlobal->windowed);
    EXPECT_EQ(recorder->width, 1024u) << "back to the client size";
    // A failed reset returns 0 and skips the callbacks, so the count stays at the 3 reached by the
    // toggle before.
    recorder->resetSucceeds = false;
    EXPECT_EQ(graphics->ToggleFullscreen(), 0);
    EXPECT_EQ(restored, 3);
    graphics->DeleteRestoreCallback(handle);
    graphics->FireRestoreCallbacks();
    EXPECT_EQ(restored, 3);
}

TEST_F(GraphicsTest, CreationsAndDeletionsAreRecorded) {
    // No such file exists, yet a creation is logged, because the event belongs to making the
    // object and not to loading it.
    tagQN_TEXTURE* texture = graphics->CreateTexture(u"particle.bmp", 0, 1, 0);
    graphics->DeleteTexture(texture);
    files.AddFile("SHADER/line.vso", "void main() {}");
    tagQN_SHADER* shader = graphics->CreateVertexShader(u"line.vso", nullptr, nullptr, 1);
    ASSERT_NE(shader, nullptr);
    // The failed shader must leave no event; the list below holds a single shader creation.
    EXPECT_EQ(graphics->CreateVertexShader(u"none.vso", nullptr, nullptr, 1), nullptr);
    const D3DVERTEXELEMENT9 elements[] = {{0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0},
                                          D3DDECL_END};
    QnVertexDeclaration* declaration = graphics->CreateVertexDeclaration(elements);
    ASSERT_NE(declaration, nullptr);
    graphics->DeleteVertexDeclaration(declaration);
    graphics->DeleteShader(shader);

    std::vector<std::pair<Event, std::string>> seen;
    for (const auto& e : graphics->Events()) seen.emplace_back(e.kind, e.type);
    EXPECT_EQ(seen, (std::vector<std::pair<Event, std::string>>{{Event::Create, "texture"},
                                                                {Event::Delete, "texture"},
                                                                {Event::Create, "shader"},
                                                                {Event::Create, "declaration"},
                                                                {Event::Delete, "declaration"},
                                                                {Event::Delete, "shader"}}));
    EXPECT_EQ(graphics->Events().front().name, u"particle.bmp");
}

}  // namespace
