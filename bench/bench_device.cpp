// Draw calls per second: 10,000 small batches (a world matrix and two triangles each, from one vertex
// buffer) through the device on its recording back end and on its OpenGL back end, against the raw
// OpenGL calls of the same batches (one uniform matrix and one draw each) through a program written for
// the state drawn: unlit coloured batches against a pass-through program, and batches lit by a
// directional light, fogged per vertex and textured against a program computing just that.
// The OpenGL measures end each round by reading the pixels back, so the driver has drawn everything. Each
// draws one round before its timing starts: the programs are compiled by then (the device makes its
// program at the first draw of a state, the renderer its own code for a program at its first draw), on
// both sides alike.
// The OpenGL measures need a display (scripts/bench under xvfb-run gives one); without, they are skipped.
#include <benchmark/benchmark.h>

#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchGl.h"
#include "qn/graphics/QnDevice.h"
#include "qn/graphics/gl/GlBackEnd.h"
#include "qn/graphics/gl/GlFunctions.h"

namespace {

// The batches form a grid of 100 x 100 small squares. At 64 x 64 pixels the target holds fewer
// pixels than there are batches, so the cost measured is that of the draws rather than of filling
// pixels.
constexpr int kBatches = 10000;
constexpr uint32_t kSize = 64;

// The layout is shared by both sides: 16 bytes with the position at 0 and the colour at 12, as
// D3DFVF_XYZ | D3DFVF_DIFFUSE describes it and as BM_RawOpenGl's attribute pointers spell it out.
// Moving a field means changing those too.
struct Vertex {
    float x, y, z;
    uint32_t colour;
};

// Two triangles per batch, each batch its own six vertices.
std::vector<Vertex> BatchVertices() {
    std::vector<Vertex> vertices;
    for (int i = 0; i < kBatches; ++i) {
        // Batch 250 is column 50 of row 2: x = 50 / 50 - 1 = 0 and y = 2 / 50 - 1 = -0.96. The
        // side of 0.02 equals the grid's spacing, so the squares tile -1 to 1 without overlap,
        // each 0.64 pixels wide on the 64-pixel target.
        const float x = float(i % 100) / 50.0f - 1.0f, y = float(i / 100) / 50.0f - 1.0f, s = 0.02f;
        // There is no index buffer, so the two corners on the diagonal are written twice. Batch i
        // therefore starts at vertex i * 6, which every draw below relies on.
        vertices.insert(vertices.end(), {{x, y, 0, 0xFFFF0000},
                                         {x + s, y, 0, 0xFF00FF00},
                                         {x + s, y + s, 0, 0xFF0000FF},
                                         {x, y, 0, 0xFFFF0000},
                                         {x + s, y + s, 0, 0xFF0000FF},
                                         {x, y + s, 0, 0xFFFFFFFF}});
    }
    return vertices;
}

// 32 bytes in the order a flexible vertex format demands: position at 0, normal at 12, texture
// coordinates at 24. kLitFvf and the pointers in BM_RawOpenGlLitFoggedTextured describe the same
// layout.
struct LitVertex {
    float x, y, z;
    float nx, ny, nz;
    float u, v;
};
constexpr uint32_t kLitFvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;

std::vector<LitVertex> LitBatchVertices() {
    std::vector<LitVertex> vertices;
    // The normal points along +z, straight at the light, so each vertex gets the full 0.2 + 0.8 =
    // 1.0. Texture coordinates run from 0 to 2 across the grid, so beyond 1 the texture has to
    // repeat, which is OpenGL's default and Direct3D's.
    for (const Vertex& v : BatchVertices()) vertices.push_back({v.x, v.y, v.z, 0, 0, 1, v.x + 1, v.y + 1});
    return vertices;
}

// Consecutive batches never get the same matrix, since i % 7 changes at each step, so no side can
// skip an upload as unchanged. The shift is at most 0.006, about a fifth of a pixel, and leaves
// the picture nearly as it was.
tagQN_4DMATRIX WorldOf(int i) {
    tagQN_4DMATRIX world;
    world.m[3][0] = float(i % 7) * 0.001f;  // row-vector translation
    return world;
}

// Sets the whole state anew in each round, which adds a handful of calls to the 20,000 of the
// loop. The state must be in place before the first draw.
void DrawBatches(QnDevice& device, QnDeviceBuffer& buffer) {
    // Lighting starts switched on in Direct3D 9; these vertices have no normals and are to show
    // their own colours.
    device.SetRenderState(D3DRS_LIGHTING, 0);
    // The baseline draws without a depth buffer: so do these batches.
    device.SetRenderState(D3DRS_ZENABLE, 0);
    // Direct3D 9 by default drops counter-clockwise triangles, which these are; OpenGL starts with
    // culling off.
    device.SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device.SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
    device.SetStreamSource(0, &buffer, 0, sizeof(Vertex));
    for (int i = 0; i < kBatches; ++i) {
        const tagQN_4DMATRIX world = WorldOf(i);
        device.SetTransform(D3DTS_WORLD, &world);
        // The last argument counts primitives, two triangles, where glDrawArrays in the baselines
        // counts the six vertices.
        device.DrawPrimitive(D3DPT_TRIANGLELIST, uint32_t(i) * 6, 2);
    }
}

// The caller owns the buffer returned and must pass an fvf that describes V, as nothing here
// checks one against the other.
template <class V>
std::unique_ptr<QnDeviceBuffer> FilledBuffer(QnDevice& device, const std::vector<V>& vertices, uint32_t fvf) {
    auto buffer = device.CreateVertexBuffer(uint32_t(vertices.size() * sizeof(V)), D3DUSAGE_WRITEONLY, fvf,
                                            D3DPOOL_MANAGED);
    void* data = nullptr;
    // In Direct3D 9 an offset and size of 0 lock the whole buffer. The copy has to end before
    // Unlock, after which the pointer may no longer be used.
    buffer->Lock(0, 0, &data, 0);
    std::memcpy(data, vertices.data(), vertices.size() * sizeof(V));
    buffer->Unlock();
    return buffer;
}

std::unique_ptr<QnDeviceBuffer> FilledBuffer(QnDevice& device) {
    return FilledBuffer(device, BatchVertices(), D3DFVF_XYZ | D3DFVF_DIFFUSE);
}

// A directional light at 0.8 along -z with ambient 0.2, linear vertex fog from 0 to 2 towards grey, and a
// 2x2 texture modulating the lit colour.
constexpr float kLight[3] = {0.8f, 0.8f, 0.8f}, kAmbient[3] = {0.2f, 0.2f, 0.2f};
// All the vertices lie at z = 0, where the fog factor is (2 - 0) / (2 - 0) = 1, so no grey shows
// in the picture; the factor is still computed for each vertex and blended for each pixel, and
// that is the work measured.
constexpr float kFogStart = 0.0f, kFogEnd = 2.0f, kFogColour[3] = {0.5f, 0.5f, 0.5f};
// Opaque red, green, blue and white as 0xAARRGGBB, two texels to a row of 8 bytes.
constexpr uint32_t kTexels[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};

// Called once before the rounds, after the texture and buffer are filled. It doesn't switch
// lighting on but rests on the device starting with it on, as Direct3D 9 does; a device that has
// been through DrawBatches would draw unlit.
void SetLitFoggedTextured(QnDevice& device, QnDeviceTexture& texture, QnDeviceBuffer& buffer) {
    D3DLIGHT9 light;
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {kLight[0], kLight[1], kLight[2], 1.0f};
    // The direction is the way the light travels, so a surface facing +z is fully lit. The
    // baseline's shader reduces the same dot product to n.z.
    light.Direction = {0.0f, 0.0f, -1.0f};
    device.SetLight(0, &light);
    device.LightEnable(0, 1);
    // A white material leaves the light's and the ambient colours unchanged, which is why the
    // baseline's shader needs no material.
    D3DMATERIAL9 material;
    material.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    material.Ambient = {1.0f, 1.0f, 1.0f, 1.0f};
    device.SetMaterial(&material);
    // 0x33 is 51, and 51 / 255 = 0.2, the same ambient as kAmbient.
    device.SetRenderState(D3DRS_AMBIENT, 0xFF333333);
    device.SetRenderState(D3DRS_FOGENABLE, 1);
    device.SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
    device.SetRenderState(D3DRS_FOGCOLOR, 0xFF808080);
    // Render states are 32-bit integers, and the fog distances travel as the bits of a float. A
    // plain conversion would pass the integer 2 for 2.0f, which read back as a float is almost
    // zero.
    device.SetRenderState(D3DRS_FOGSTART, std::bit_cast<uint32_t>(kFogStart));
    device.SetRenderState(D3DRS_FOGEND, std::bit_cast<uint32_t>(kFogEnd));
    device.SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device.SetRenderState(D3DRS_ZENABLE, 0);  // as the baseline, no depth buffer
    device.SetTexture(0, &texture);
    device.SetFVF(kLitFvf);
    device.SetStreamSource(0, &buffer, 0, sizeof(LitVertex));
}

void BM_RecordingDevice(benchmark::State& state) {
    auto backEnd = std::make_unique<QnRecordingBackEnd>();
    // Taken before the move below, which leaves backEnd empty; the pointer is good as long as the
    // device lives.
    QnRecordingBackEnd* recorder = backEnd.get();
    QnDevice device(std::move(backEnd), kSize, kSize);
    auto buffer = FilledBuffer(device);
    for (auto _ : state) {
        // Without this the record would grow by 10,000 draws each round, and the measure with it.
        recorder->calls.clear();
        DrawBatches(device, *buffer);
        benchmark::DoNotOptimize(recorder->calls.data());
    }
    state.SetItemsProcessed(state.iterations() * kBatches);
}

void BM_OpenGlDevice(benchmark::State& state) {
    // The window is declared first and so destroyed last, after the buffer, the device and its
    // back end.
    auto window = bench::OpenWindow(kSize, kSize);
    std::unique_ptr<QnDeviceBackEnd> backEnd =
        window ? CreateOpenGlBackEnd(window->CreateGlSurface()) : nullptr;
    if (!backEnd) {
        state.SkipWithError("no display with OpenGL 3.3");
        return;
    }
    QnDevice device(std::move(backEnd), kSize, kSize);
    auto buffer = FilledBuffer(device);
    std::vector<uint32_t> pixels;
    uint32_t width = 0, height = 0;
    auto round = [&] {
        DrawBatches(device, *buffer);
        device.BackEnd().ReadPixels(nullptr, pixels, width, height);
    };
    round();
    for (auto _ : state) round();
    state.SetItemsProcessed(state.iterations() * kBatches);
}

void BM_OpenGlDeviceLitFoggedTextured(benchmark::State& state) {
    auto window = bench::OpenWindow(kSize, kSize);
    std::unique_ptr<QnDeviceBackEnd> backEnd =
        window ? CreateOpenGlBackEnd(window->CreateGlSurface()) : nullptr;
    if (!backEnd) {
        state.SkipWithError("no display with OpenGL 3.3");
        return;
    }
    QnDevice device(std::move(backEnd), kSize, kSize);
    auto buffer = FilledBuffer(device, LitBatchVertices(), kLitFvf);
    auto texture = device.CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED);
    D3DLOCKED_RECT locked;
    texture->LockRect(0, &locked, 0);
    // Copied row by row because the locked pitch may be wider than the 8 bytes of two texels.
    for (uint32_t y = 0; y < 2; ++y)
        std::memcpy(static_cast<uint8_t*>(locked.pBits) + y * uint32_t(locked.Pitch), &kTexels[y * 2], 8);
    texture->UnlockRect(0);
    SetLitFoggedTextured(device, *texture, *buffer);
    std::vector<uint32_t> pixels;
    uint32_t width = 0, height = 0;
    // Unlike DrawBatches, a round here sets only the matrix and draws, as the baseline's round
    // does with its state set up beforehand.
    auto round = [&] {
        for (int i = 0; i < kBatches; ++i) {
            const tagQN_4DMATRIX world = WorldOf(i);
            device.SetTransform(D3DTS_WORLD, &world);
            device.DrawPrimitive(D3DPT_TRIANGLELIST, uint32_t(i) * 6, 2);
        }
        device.BackEnd().ReadPixels(nullptr, pixels, width, height);
    };
    round();
    for (auto _ : state) round();
    state.SetItemsProcessed(state.iterations() * kBatches);
}

// Locations 0 and 2 must agree with the attribute indices enabled in BM_RawOpenGl. World space is
// taken as clip space: there is no view or projection.
constexpr const char* kRawVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColour;
uniform mat4 uWorld;
out vec4 vColour;
void main() { gl_Position = uWorld * vec4(aPosition, 1.0); vColour = aColour; }
)";
constexpr const char* kRawFragment = R"(#version 330 core
in vec4 vColour;
out vec4 oColour;
void main() { oColour = vColour; }
)";

void BM_RawOpenGl(benchmark::State& state) {
    auto window = bench::OpenWindow(kSize, kSize);
    std::unique_ptr<platform::GlSurface> surface = window ? window->CreateGlSurface() : nullptr;
    QnGlFunctions gl;
    // The order matters: Load needs a surface, so the null test comes first.
    if (!surface || !gl.Load(*surface)) {
        state.SkipWithError("no display with OpenGL 3.3");
        return;
    }
    const GLuint program = bench::UseRawProgram(gl, kRawVertex, kRawFragment);
    const GLint world = gl.glGetUniformLocation(program, "uWorld");
    GLuint vertexArray = 0, buffer = 0;
    gl.glGenVertexArrays(1, &vertexArray);
    // The core profile needs a vertex array bound; the attribute pointers set below are stored in
    // it, so the loop needn't repeat them.
    gl.glBindVertexArray(vertexArray);
    gl.glGenBuffers(1, &buffer);
    gl.glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const std::vector<Vertex> vertices = BatchVertices();
    gl.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(),
                    GL_STATIC_DRAW);
    gl.glEnableVertexAttribArray(0);
    gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    gl.glEnableVertexAttribArray(2);
    // On a little-endian machine 0xFFFF0000 lies in memory as 00 00 FF FF, which GL_BGRA reads as
    // blue 0, green 0, red 255, alpha 255. OpenGL accepts GL_BGRA here only with normalised
    // values, hence GL_TRUE.
    gl.glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                             reinterpret_cast<void*>(12));
    gl.glViewport(0, 0, kSize, kSize);
    // One 32-bit value per pixel, exactly what glReadPixels writes for GL_BGRA bytes at this size;
    // the two must change together.
    std::vector<uint32_t> pixels(kSize * kSize);
    auto round = [&] {
        for (int i = 0; i < kBatches; ++i) {
            const tagQN_4DMATRIX matrix = WorldOf(i);
            // No transposing: a row-vector matrix stored by rows has its translation in floats 12
            // to 14, just where OpenGL's column-major matrix has it.
            gl.glUniformMatrix4fv(world, 1, GL_FALSE, &matrix.m[0][0]);
            gl.glDrawArrays(GL_TRIANGLES, i * 6, 6);
        }
        gl.glReadPixels(0, 0, kSize, kSize, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
    };
    round();
    for (auto _ : state) round();
    state.SetItemsProcessed(state.iterations() * kBatches);
    gl.glDeleteBuffers(1, &buffer);
    gl.glDeleteVertexArrays(1, &vertexArray);
    gl.glDeleteProgram(program);
}

// Does the lighting and fog at each vertex. uFog holds start and end: a depth of 0 gives a factor
// of 1, a depth of 1 gives (2 - 1) / (2 - 0) = 0.5, and from 2 on it is 0. Turning the normal by
// mat3(uWorld) is enough because the worlds only translate.
constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 5) in vec2 aTex;
uniform mat4 uWorld;
uniform vec3 uLight;
uniform vec3 uAmbient;
uniform vec2 uFog;
out vec3 vColour;
out vec2 vTex;
out float vFog;
void main() {
    vec4 p = uWorld * vec4(aPosition, 1.0);
    gl_Position = p;
    vec3 n = normalize(mat3(uWorld) * aNormal);
    vColour = clamp(uAmbient + uLight * max(n.z, 0.0), 0.0, 1.0);
    vTex = aTex;
    vFog = clamp((uFog.y - abs(p.z)) / (uFog.y - uFog.x), 0.0, 1.0);
}
)";
// The factor weighs the textured colour against the fog: 1 is the texture times the light, 0 the
// fog colour alone.
constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vColour;
in vec2 vTex;
in float vFog;
uniform sampler2D uTexture;
uniform vec3 uFogColour;
out vec4 oColour;
void main() { oColour = vec4(mix(uFogColour, texture(uTexture, vTex).rgb * vColour, vFog), 1.0); }
)";

void BM_RawOpenGlLitFoggedTextured(benchmark::State& state) {
    auto window = bench::OpenWindow(kSize, kSize);
    std::unique_ptr<platform::GlSurface> surface = window ? window->CreateGlSurface() : nullptr;
    QnGlFunctions gl;
    if (!surface || !gl.Load(*surface)) {
        state.SkipWithError("no display with OpenGL 3.3");
        return;
    }
    const GLuint program = bench::UseRawProgram(gl, kLitVertex, kLitFragment);
    const GLint world = gl.glGetUniformLocation(program, "uWorld");
    // glUniform calls act on the program in use, so these have to follow UseRawProgram. The values
    // hold for all rounds; only uWorld changes per batch.
    gl.glUniform3fv(gl.glGetUniformLocation(program, "uLight"), 1, kLight);
    gl.glUniform3fv(gl.glGetUniformLocation(program, "uAmbient"), 1, kAmbient);
    gl.glUniform2f(gl.glGetUniformLocation(program, "uFog"), kFogStart, kFogEnd);
    gl.glUniform3fv(gl.glGetUniformLocation(program, "uFogColour"), 1, kFogColour);
    // The sampler is given texture unit 0, the unit active by default and so the one the texture
    // below is bound to.
    gl.glUniform1i(gl.glGetUniformLocation(program, "uTexture"), 0);
    GLuint texture = 0, vertexArray = 0, buffer = 0;
    gl.glGenTextures(1, &texture);
    gl.glBindTexture(GL_TEXTURE_2D, texture);
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_BGRA, GL_UNSIGNED_BYTE, kTexels);
    // Only level 0 is uploaded. OpenGL's default minifying filter wants mipmaps, and without them
    // the texture would be incomplete and not sample as uploaded.
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.glGenVertexArrays(1, &vertexArray);
    gl.glBindVertexArray(vertexArray);
    gl.glGenBuffers(1, &buffer);
    gl.glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const std::vector<LitVertex> vertices = LitBatchVertices();
    gl.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(LitVertex)), vertices.data(),
                    GL_STATIC_DRAW);
    gl.glEnableVertexAttribArray(0);
    gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LitVertex), nullptr);
    gl.glEnableVertexAttribArray(1);
    gl.glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(LitVertex), reinterpret_cast<void*>(12));
    gl.glEnableVertexAttribArray(5);
    // 24 bytes skip the position and normal; index 5 is aTex's location in kLitVertex.
    gl.glVertexAttribPointer(5, 2, GL_FLOAT, GL_FALSE, sizeof(LitVertex), reinterpret_cast<void*>(24));
    gl.glViewport(0, 0, kSize, kSize);
    std::vector<uint32_t> pixels(kSize * kSize);
    auto round = [&] {
        for (int i = 0; i < kBatches; ++i) {
            const tagQN_4DMATRIX matrix = WorldOf(i);
            gl.glUniformMatrix4fv(world, 1, GL_FALSE, &matrix.m[0][0]);
            gl.glDrawArrays(GL_TRIANGLES, i * 6, 6);
        }
        gl.glReadPixels(0, 0, kSize, kSize, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
    };
    round();
    for (auto _ : state) round();
    state.SetItemsProcessed(state.iterations() * kBatches);
    // Deleted while the surface, a local of this function, is still alive.
    gl.glDeleteBuffers(1, &buffer);
    gl.glDeleteVertexArrays(1, &vertexArray);
    gl.glDeleteTextures(1, &texture);
    gl.glDeleteProgram(program);
}

}  // namespace

// One iteration is a round of 10,000 batches, so 1 ms here means 100 ns per batch.
BENCHMARK(BM_RecordingDevice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenGlDevice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawOpenGl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenGlDeviceLitFoggedTextured)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawOpenGlLitFoggedTextured)->Unit(benchmark::kMillisecond);
