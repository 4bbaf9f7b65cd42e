/*
 * Checks the graphics device through a back end that records the calls it receives. The fixture
 * gives the back end to the device and keeps a pointer to it, so a test makes device calls and
 * then compares the recorded kinds, arguments and copied bytes, or the device's own state. Bad
 * arguments must be answered with an error, and the recorder can be told to fail creations, locks
 * and resets. A last group works out vertex layouts from format codes and declarations, without a
 * device.
 */
#include "qn/graphics/QnDevice.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <memory>

namespace {

// Laid out as D3DFVF_XYZ | D3DFVF_DIFFUSE reads it: 12 bytes of position and 4 of colour, the
// 16-byte stride that the draws here pass.
struct ColouredVertex {
    float x, y, z;
    uint32_t colour;
};

class DeviceTest : public testing::Test {
  protected:
    DeviceTest() {
        auto backEnd = std::make_unique<QnRecordingBackEnd>();
        // Taken before the device becomes the owner; it is good as long as the device lives.
        recorder = backEnd.get();
        device = std::make_unique<QnDevice>(std::move(backEnd), 800, 600);
    }

    // Needs at least one recorded call. Take it anew after each device call, since the list grows.
    const QnDeviceCall& Last() const { return recorder->calls.back(); }

    // A vertex buffer of n coloured vertices numbered by their x.
    std::unique_ptr<QnDeviceBuffer> FilledVertices(uint32_t n) {
        auto buffer = device->CreateVertexBuffer(n * 16, D3DUSAGE_WRITEONLY, D3DFVF_XYZ | D3DFVF_DIFFUSE, 0);
        void* data = nullptr;
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function must
        // return a buffer.
        EXPECT_EQ(buffer->Lock(0, 0, &data, 0), D3D_OK);
        auto* vertices = static_cast<ColouredVertex*>(data);
        // The colour carries the number as well: vertex 3 has x = 3 and colour 0xFF000003.
        for (uint32_t i = 0; i < n; ++i) vertices[i] = {float(i), 0.0f, 0.0f, 0xFF000000u | i};
        EXPECT_EQ(buffer->Unlock(), D3D_OK);
        return buffer;
    }

    QnRecordingBackEnd* recorder;
    std::unique_ptr<QnDevice> device;
};

TEST_F(DeviceTest, DefaultsAreTheDeviceDefaults) {
    uint32_t value = 0;
    // Render states are 32-bit words, so a float state such as the point size is held as the bits
    // of its value, not as a converted integer.
    const std::pair<uint32_t, uint32_t> renderStates[] = {
        {D3DRS_ZENABLE, 1},
        {D3DRS_ZWRITEENABLE, 1},
        {D3DRS_LIGHTING, 1},
        {D3DRS_CULLMODE, D3DCULL_CCW},
        {D3DRS_SRCBLEND, D3DBLEND_ONE},
        {D3DRS_DESTBLEND, D3DBLEND_ZERO},
        {D3DRS_ALPHABLENDENABLE, 0},
        {D3DRS_FOGENABLE, 0},
        {D3DRS_TEXTUREFACTOR, 0xFFFFFFFF},
        {D3DRS_POINTSIZE, std::bit_cast<uint32_t>(1.0f)},
        {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
    };
    for (const auto& [state, expected] : renderStates) {
        ASSERT_EQ(device->GetRenderState(state, &value), D3D_OK);
        EXPECT_EQ(value, expected) << "state " << state;
    }
    device->GetTextureStageState(0, D3DTSS_COLOROP, &value);
    EXPECT_EQ(value, uint32_t{D3DTOP_MODULATE});
    // Stage 0 modulates and stage 1 is off, so by default one texture stage takes part.
    device->GetTextureStageState(1, D3DTSS_COLOROP, &value);
    EXPECT_EQ(value, uint32_t{D3DTOP_DISABLE});
    D3DVIEWPORT9 viewport;
    device->GetViewport(&viewport);
    EXPECT_EQ(viewport.Width, 800u);
    EXPECT_EQ(viewport.Height, 600u);
    EXPECT_FLOAT_EQ(viewport.MaxZ, 1.0f);
}

TEST_F(DeviceTest, EveryCallIsRecordedWithItsArguments) {
    tagQN_4DMATRIX world;
    // Numbered row by row: entry 7 is row 1, column 3. A transposed copy would have 13 in that
    // place, so the check of values[7] tells the two apart.
    for (int i = 0; i < 16; ++i) world.m[i / 4][i % 4] = float(i);
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {0.5f, 0.25f, 1.0f, 1.0f};
    D3DMATERIAL9 material{};
    material.Power = 8.0f;
    const D3DVIEWPORT9 viewport{10, 20, 256, 128, 0.0f, 1.0f};
    const float constants[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Creating a texture records no call; the first one expected below is BeginScene.
    auto texture = device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, 1);

    device->BeginScene();
    device->SetRenderState(D3DRS_FOGENABLE, 1);
    device->SetTransform(D3DTS_WORLD, &world);
    device->SetFVF(0x142);
    device->SetTexture(1, texture.get());
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    device->LightEnable(3, 1);
    device->SetLight(3, &light);
    device->SetMaterial(&material);
    device->SetViewport(&viewport);
    // Two registers of four floats each, starting at register 4, so all eight values must be
    // recorded.
    device->SetVertexShaderConstantF(4, constants, 2);
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF102030, 1.0f, 0);
    device->EndScene();
    device->Present();
    device->ShowCursor(true);
    device->SetCursorPosition(12, 34, 0);

    using K = QnDeviceCallKind;
    const K expectedKinds[] = {
        K::BeginScene,           K::SetRenderState,           K::SetTransform, K::SetFVF,   K::SetTexture,
        K::SetTextureStageState, K::SetSamplerState,          K::LightEnable,  K::SetLight, K::SetMaterial,
        K::SetViewport,          K::SetVertexShaderConstantF, K::Clear,        K::EndScene, K::Present,
        K::ShowCursor,           K::SetCursorPosition};
    // An ASSERT, since the loop and the fixed indices below rely on this length.
    ASSERT_EQ(recorder->calls.size(), std::size(expectedKinds));
    for (size_t i = 0; i < recorder->calls.size(); ++i)
        EXPECT_EQ(recorder->calls[i].kind, expectedKinds[i]) << i;

    const auto& calls = recorder->calls;
    EXPECT_EQ(calls[1].args, (std::vector<uint32_t>{D3DRS_FOGENABLE, 1}));
    EXPECT_EQ(calls[2].args, (std::vector<uint32_t>{D3DTS_WORLD}));
    EXPECT_EQ(calls[2].values[7], 7.0f);
    EXPECT_EQ(calls[3].args, (std::vector<uint32_t>{0x142}));
    EXPECT_EQ(calls[4].object, texture.get());
    EXPECT_EQ(calls[5].args, (std::vector<uint32_t>{1, D3DTSS_COLOROP, D3DTOP_SELECTARG1}));
    EXPECT_EQ(calls[7].args, (std::vector<uint32_t>{3, 1}));
    EXPECT_EQ(calls[8].light.Diffuse.g, 0.25f);
    EXPECT_EQ(calls[9].material.Power, 8.0f);
    EXPECT_EQ(calls[10].viewport.X, 10u);
    EXPECT_EQ(calls[11].values, (std::vector<float>(constants, constants + 8)));
    // The count of rectangles, the flags (target 1 + depth 2 = 3), the colour and the stencil
    // value. The depth is a float and is not among these words.
    EXPECT_EQ(calls[12].args, (std::vector<uint32_t>{0, 3, 0xFF102030, 0}));
    EXPECT_EQ(calls[16].args, (std::vector<uint32_t>{12, 34, 0}));
    EXPECT_EQ(recorder->presents, 1u);
    // Enabled lights are a bit mask: light 3 sets bit 3, the value 8.
    EXPECT_EQ(device->State().enabledLights, 1u << 3);
}

TEST_F(DeviceTest, DrawsCopyTheBytesTheyRead) {
    auto vertices = FilledVertices(8);
    auto indices = device->CreateIndexBuffer(6 * 2, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, 0);
    void* data = nullptr;
    ASSERT_EQ(indices->Lock(0, 0, &data, D3DLOCK_DISCARD), D3D_OK);
    const uint16_t list[6] = {0, 1, 2, 2, 1, 3};
    std::memcpy(data, list, sizeof list);
    indices->Unlock();

    device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
    device->SetStreamSource(0, vertices.get(), 0, 16);
    device->SetIndices(indices.get());
    // A strip of 2 triangles needs 2 + 2 = 4 vertices, so 64 bytes are copied, beginning at vertex
    // 2. That is why the first x is 2 and not 0.
    ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 2, 2), D3D_OK);
    const QnDeviceCall& strip = Last();
    EXPECT_EQ(strip.args, (std::vector<uint32_t>{D3DPT_TRIANGLESTRIP, 2, 2}));
    ASSERT_EQ(strip.vertices.size(), 4u * 16);
    ColouredVertex first;
    std::memcpy(&first, strip.vertices.data(), 16);
    EXPECT_EQ(first.x, 2.0f);

    // Four vertices are named for the draw, and two triangles read 2 * 3 = 6 indices, 12 bytes.
    // Both ranges are copied, so the record does not depend on later changes to the buffers.
    ASSERT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2), D3D_OK);
    const QnDeviceCall& indexed = Last();
    EXPECT_EQ(indexed.vertices.size(), 4u * 16);
    ASSERT_EQ(indexed.indices.size(), sizeof list);
    EXPECT_EQ(std::memcmp(indexed.indices.data(), list, sizeof list), 0);

    const ColouredVertex user[3] = {{9, 0, 0, 1}, {8, 0, 0, 2}, {7, 0, 0, 3}};
    ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, user, 16), D3D_OK);
    EXPECT_EQ(Last().vertices.size(), sizeof user);
    EXPECT_EQ(device->State().stream.buffer, nullptr) << "a draw from user memory unbinds stream 0";
}

TEST_F(DeviceTest, BadDrawsFailDrawNothingAndAreRecordedAsRefused) {
    // Three vertices are 48 bytes, exactly one triangle, so a draw starting one vertex later
    // already runs out.
    auto vertices = FilledVertices(3);
    device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
    // Each refused draw is recorded with its answer, so a recording tells it from a drawn one.
    const auto expectRefused = [&](HRESULT answer, QnDeviceCallKind kind, const char* why) {
        EXPECT_EQ(answer, D3DERR_INVALIDCALL) << why;
        EXPECT_EQ(Last().kind, kind) << why;
        EXPECT_EQ(Last().result, D3DERR_INVALIDCALL) << why;
        EXPECT_TRUE(Last().vertices.empty()) << why;
    };
    using K = QnDeviceCallKind;
    // Must come before the stream is bound; the later cases bind it so that each fails for its own
    // reason.
    expectRefused(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), K::DrawPrimitive, "no stream");
    device->SetStreamSource(0, vertices.get(), 0, 16);
    // Vertices 1 to 3 end at byte 64 of a 48-byte buffer.
    expectRefused(device->DrawPrimitive(D3DPT_TRIANGLELIST, 1, 1), K::DrawPrimitive, "past the end");
    expectRefused(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 0), K::DrawPrimitive, "nothing to draw");
    expectRefused(device->DrawPrimitive(77, 0, 1), K::DrawPrimitive, "unknown type");
    expectRefused(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 3, 0, 1), K::DrawIndexedPrimitive,
                  "no indices");
    // A refused draw from user memory leaves stream 0 bound: the good draw further down works
    // without binding it again.
    expectRefused(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, nullptr, 16), K::DrawPrimitiveUP,
                  "no vertices");
    void* data = nullptr;
    ASSERT_EQ(vertices->Lock(0, 0, &data, 0), D3D_OK);
    expectRefused(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), K::DrawPrimitive, "locked");
    vertices->Unlock();
    // The same draw as the one refused above, so the lock alone was the cause.
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);
    EXPECT_EQ(Last().result, D3D_OK);
    EXPECT_TRUE(Last().vertices.size() == 48);
    const ColouredVertex user[3] = {{9, 0, 0, 1}, {8, 0, 0, 2}, {7, 0, 0, 3}};
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, user, 16), D3D_OK);
    EXPECT_EQ(Last().result, D3D_OK);
}

TEST_F(DeviceTest, CreationsAndLocksFailOnDemand) {
    // A count of failures to come: the first creation fails and the next one succeeds. failLocks
    // below works the same way.
    recorder->failCreations = 1;
    EXPECT_EQ(device->CreateVertexBuffer(64, 0, 2, 0), nullptr);
    auto buffer = device->CreateVertexBuffer(64, 0, 2, 0);
    ASSERT_NE(buffer, nullptr);
    recorder->failLocks = 1;
    // Starts as a pointer that is not null, so the null found afterwards shows that a failed Lock
    // clears it.
    void* data = reinterpret_cast<void*>(1);
    EXPECT_EQ(buffer->Lock(0, 0, &data, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(buffer->Lock(0, 0, &data, 0), D3D_OK);
    EXPECT_EQ(buffer->Lock(0, 0, &data, 0), D3DERR_INVALIDCALL) << "locked twice";
    EXPECT_EQ(buffer->Unlock(), D3D_OK);
    EXPECT_EQ(buffer->Unlock(), D3DERR_INVALIDCALL);
    // 60 + 8 = 68 goes past the 64 bytes of the buffer.
    EXPECT_EQ(buffer->Lock(60, 8, &data, 0), D3DERR_INVALIDCALL) << "range outside";

    // An index buffer takes an index format, not a colour one; a texture needs a width above 0 and
    // a known format.
    EXPECT_EQ(device->CreateIndexBuffer(12, 0, D3DFMT_A8R8G8B8, 0), nullptr);
    EXPECT_EQ(device->CreateTexture(0, 4, 1, 0, D3DFMT_A8R8G8B8, 0), nullptr);
    EXPECT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_UNKNOWN, 0), nullptr);
}

TEST(DeviceCapsTest, BuffersAndTexturesLargerThanTheDeviceHoldsAreRefused) {
    auto backEnd = std::make_unique<QnRecordingBackEnd>();
    // Set before the device takes the back end over.
    backEnd->caps.maxResourceBytes = 1024;
    QnDevice small(std::move(backEnd), 64, 64);
    EXPECT_NE(small.CreateVertexBuffer(1024, 0, D3DFVF_XYZ, 0), nullptr);
    EXPECT_EQ(small.CreateVertexBuffer(1025, 0, D3DFVF_XYZ, 0), nullptr);
    EXPECT_NE(small.CreateIndexBuffer(1024, 0, D3DFMT_INDEX16, 0), nullptr);
    EXPECT_EQ(small.CreateIndexBuffer(1026, 0, D3DFMT_INDEX16, 0), nullptr);
    // 16 * 16 * 4 = 1024 bytes just fit. With 0 levels the texture gets its whole chain, 1364
    // bytes in all, so the limit is held against the top level alone.
    EXPECT_NE(small.CreateTexture(16, 16, 0, 0, D3DFMT_A8R8G8B8, 0), nullptr) << "1024 bytes on top";
    // One row more makes 16 * 17 * 4 = 1088 bytes.
    EXPECT_EQ(small.CreateTexture(16, 17, 1, 0, D3DFMT_A8R8G8B8, 0), nullptr);
    EXPECT_NE(small.CreateTexture(16, 32, 1, 0, D3DFMT_R5G6B5, 0), nullptr) << "two bytes a pixel";

    // What a device of the default caps refuses at once rather than take.
    QnDevice device(std::make_unique<QnRecordingBackEnd>(), 64, 64);
    EXPECT_EQ(device.CreateVertexBuffer(0xFFFFFFFF, 0, D3DFVF_XYZ, 0), nullptr);
    EXPECT_EQ(device.CreateIndexBuffer(0xFFFFFFFE, 0, D3DFMT_INDEX32, 0), nullptr);
    // One byte more than 64 MiB.
    EXPECT_EQ(device.CreateVertexBuffer((64u << 20) + 1, 0, D3DFVF_XYZ, 0), nullptr);
}

TEST_F(DeviceTest, TexturesHaveLevelsAndPitches) {
    // 0 levels asks for the full chain: 16x4, 8x2, 4x1, 2x1 and 1x1, five levels. Each side halves
    // but never drops below 1, which is why level 3 has height 1.
    auto texture = device->CreateTexture(16, 4, 0, 0, D3DFMT_R5G6B5, 1);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->LevelCount(), 5u);
    EXPECT_EQ(texture->LevelWidth(4), 1u);
    EXPECT_EQ(texture->LevelHeight(3), 1u);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(texture->LockRect(1, &locked, 0), D3D_OK);
    // Level 1 is 8 pixels wide at two bytes a pixel.
    EXPECT_EQ(locked.Pitch, 16);
    // Read between the lock and the unlock, so the rise is the work of the unlock.
    const uint32_t before = texture->Revision();
    texture->UnlockRect(1);
    EXPECT_GT(texture->Revision(), before);

    auto target = device->CreateTexture(256, 256, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, 0);
    EXPECT_EQ(target->LockRect(0, &locked, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->SetRenderTarget(texture.get()), D3DERR_INVALIDCALL) << "not a render target";
    // Binding a target sets the viewport to the target's size, and going back to null sets it to
    // the back buffer's 800.
    ASSERT_EQ(device->SetRenderTarget(target.get()), D3D_OK);
    D3DVIEWPORT9 viewport;
    device->GetViewport(&viewport);
    EXPECT_EQ(viewport.Width, 256u);
    device->SetRenderTarget(nullptr);
    device->GetViewport(&viewport);
    EXPECT_EQ(viewport.Width, 800u);
}

TEST_F(DeviceTest, DeletedResourcesAreUnbound) {
    auto vertices = FilledVertices(3);
    auto texture = device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, 1);
    device->SetStreamSource(0, vertices.get(), 0, 16);
    device->SetTexture(2, texture.get());
    // The device outlives both resources. Destroying them must clear its bindings, or the state
    // would keep pointers to freed objects.
    vertices.reset();
    texture.reset();
    EXPECT_EQ(device->State().stream.buffer, nullptr);
    EXPECT_EQ(device->State().textures[2], nullptr);
}

TEST_F(DeviceTest, ResetTakesTheNewSizeAndTheDefaults) {
    device->SetRenderState(D3DRS_LIGHTING, 0);
    // Left open on purpose: the reset must end the scene as well as restore the states.
    device->BeginScene();
    ASSERT_TRUE(device->Reset(1024, 768, false));
    EXPECT_EQ(recorder->width, 1024u);
    EXPECT_EQ(device->State().renderStates[D3DRS_LIGHTING], 1u);
    EXPECT_FALSE(device->State().inScene);
    EXPECT_EQ(device->State().viewport.Height, 768u);
    recorder->resetSucceeds = false;
    EXPECT_FALSE(device->Reset(640, 480, true));
    // A failed reset keeps the size of the last good one.
    EXPECT_EQ(device->BackBufferWidth(), 1024u);
}

TEST_F(DeviceTest, ScenesPairAndBadValuesFail) {
    const tagQN_4DMATRIX identity;
    EXPECT_EQ(device->EndScene(), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->BeginScene(), D3D_OK);
    EXPECT_EQ(device->BeginScene(), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->EndScene(), D3D_OK);
    // The indices here are the first ones past their ranges: the state count itself, and 8 for
    // lights and textures, which are numbered 0 to 7.
    EXPECT_EQ(device->SetRenderState(kQnRenderStateCount, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->SetTransform(99, &identity), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->LightEnable(8, 1), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->SetTexture(8, nullptr), D3DERR_INVALIDCALL);
    const float eight[8] = {};
    // Two registers from 255 would be 255 and 256; the start alone is not enough to judge the
    // range.
    EXPECT_EQ(device->SetVertexShaderConstantF(255, eight, 2), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->Clear(0, nullptr, 0, 0, 1.0f, 0), D3DERR_INVALIDCALL);
}

TEST(VertexLayoutTest, FormatsGiveOffsetsAndSizes) {
    struct Case {
        uint32_t fvf;
        uint32_t size;
        int32_t normal, diffuse;
        uint32_t texCoords;
    };
    // Offsets add up in the fixed order of the format. 0x252 is position (12), normal (12), colour
    // (4) and two pairs of texture coordinates (16): 44 bytes, with the normal at 12 and the
    // colour at 24. XYZRHW takes 16 bytes, so its colour starts there. -1 marks a part the format
    // lacks.
    const Case cases[] = {
        {0x142, 24, -1, 12, 1},
        {0x42, 16, -1, 12, 0},
        {0x2, 12, -1, -1, 0},
        {0x252, 44, 12, 24, 2},
        {D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1, 28, -1, 16, 1},
    };
    for (const Case& c : cases) {
        const QnVertexLayout layout = QnVertexLayout::FromFvf(c.fvf);
        EXPECT_EQ(layout.size, c.size) << std::hex << c.fvf;
        EXPECT_EQ(layout.normal, c.normal) << std::hex << c.fvf;
        EXPECT_EQ(layout.diffuse, c.diffuse) << std::hex << c.fvf;
        EXPECT_EQ(layout.texCoordCount, c.texCoords) << std::hex << c.fvf;
    }
    const D3DVERTEXELEMENT9 terrain[] = {
        {0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0},
        {0, 12, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_NORMAL, 0},
        {0, 24, D3DDECLTYPE_D3DCOLOR, 0, D3DDECLUSAGE_COLOR, 0},
        {0, 28, D3DDECLTYPE_FLOAT2, 0, D3DDECLUSAGE_TEXCOORD, 0},
    };
    const QnVertexLayout layout = QnVertexLayout::FromDeclaration({std::begin(terrain), std::end(terrain)});
    // A declaration gives no size of its own; it follows from the element that ends last, at 28 +
    // 8 = 36.
    EXPECT_EQ(layout.size, 36u);
    EXPECT_EQ(layout.normal, 12);
    EXPECT_EQ(layout.diffuse, 24);
    EXPECT_EQ(layout.texCoord[0], 28);
}

}  // namespace

namespace {

TEST_F(DeviceTest, ARecorderThatKeepsNothingGrowsNot) {
    recorder->keepCalls = false;
    auto vertices = FilledVertices(3);
    device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
    device->SetStreamSource(0, vertices.get(), 0, 16);
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);
    // Draws are still checked with recording off: the good one is accepted and the one past the
    // end refused, and neither adds to the list.
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 1, 1), D3DERR_INVALIDCALL);
    EXPECT_TRUE(recorder->calls.empty());
    recorder->keepCalls = true;
    device->Present();
    // Just the Present: what happened while recording was off is not added later.
    EXPECT_EQ(recorder->calls.size(), 1u);
}

}  // namespace
