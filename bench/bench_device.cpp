// Draw calls per second: 10,000 small batches (a world matrix and two triangles each, from one vertex
// buffer) through the device on its recording back end and on its OpenGL back end, against the raw
// OpenGL calls of the same batches (one uniform matrix and one draw each, through a minimal program).
// Both OpenGL measures end each round by reading the pixels back, so the driver has drawn everything.
// The OpenGL measures need a display (scripts/bench under xvfb-run gives one); without, they are skipped.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/desktop/WindowFactory.h"
#include "qn/graphics/QnDevice.h"
#include "qn/graphics/gl/GlBackEnd.h"
#include "qn/graphics/gl/GlFunctions.h"

namespace {

constexpr int kBatches = 10000;
constexpr uint32_t kSize = 64;

struct Vertex {
    float x, y, z;
    uint32_t colour;
};

// Two triangles per batch, each batch its own six vertices.
std::vector<Vertex> BatchVertices() {
    std::vector<Vertex> vertices;
    for (int i = 0; i < kBatches; ++i) {
        const float x = float(i % 100) / 50.0f - 1.0f, y = float(i / 100) / 50.0f - 1.0f, s = 0.02f;
        vertices.insert(vertices.end(), {{x, y, 0, 0xFFFF0000},
                                         {x + s, y, 0, 0xFF00FF00},
                                         {x + s, y + s, 0, 0xFF0000FF},
                                         {x, y, 0, 0xFFFF0000},
                                         {x + s, y + s, 0, 0xFF0000FF},
                                         {x, y + s, 0, 0xFFFFFFFF}});
    }
    return vertices;
}

tagQN_4DMATRIX WorldOf(int i) {
    tagQN_4DMATRIX world;
    world.m[3][0] = float(i % 7) * 0.001f;  // row-vector translation
    return world;
}

intptr_t Procedure(platform::AppWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return window->DefaultProcedure(message, wParam, lParam);
}

std::unique_ptr<platform::AppWindow> OpenWindow() {
    auto window = platform::CreateAppWindow(true);
    if (!window->HasDisplay() || !window->Create({u"QnBench", 0, Procedure, 0}, u"bench", 0, kSize, kSize)) {
        return nullptr;
    }
    return window;
}

void DrawBatches(QnDevice& device, QnDeviceBuffer& buffer) {
    device.SetRenderState(D3DRS_LIGHTING, 0);
    device.SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device.SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
    device.SetStreamSource(0, &buffer, 0, sizeof(Vertex));
    for (int i = 0; i < kBatches; ++i) {
        const tagQN_4DMATRIX world = WorldOf(i);
        device.SetTransform(D3DTS_WORLD, &world);
        device.DrawPrimitive(D3DPT_TRIANGLELIST, uint32_t(i) * 6, 2);
    }
}

std::unique_ptr<QnDeviceBuffer> FilledBuffer(QnDevice& device) {
    const std::vector<Vertex> vertices = BatchVertices();
    auto buffer = device.CreateVertexBuffer(uint32_t(vertices.size() * sizeof(Vertex)), D3DUSAGE_WRITEONLY,
                                            D3DFVF_XYZ | D3DFVF_DIFFUSE, D3DPOOL_MANAGED);
    void* data = nullptr;
    buffer->Lock(0, 0, &data, 0);
    std::memcpy(data, vertices.data(), vertices.size() * sizeof(Vertex));
    buffer->Unlock();
    return buffer;
}

void BM_RecordingDevice(benchmark::State& state) {
    auto backEnd = std::make_unique<QnRecordingBackEnd>();
    QnRecordingBackEnd* recorder = backEnd.get();
    QnDevice device(std::move(backEnd), kSize, kSize);
    auto buffer = FilledBuffer(device);
    for (auto _ : state) {
        recorder->calls.clear();
        DrawBatches(device, *buffer);
        benchmark::DoNotOptimize(recorder->calls.data());
    }
    state.SetItemsProcessed(state.iterations() * kBatches);
}

void BM_OpenGlDevice(benchmark::State& state) {
    auto window = OpenWindow();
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
    for (auto _ : state) {
        DrawBatches(device, *buffer);
        device.BackEnd().ReadPixels(nullptr, pixels, width, height);
    }
    state.SetItemsProcessed(state.iterations() * kBatches);
}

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
    auto window = OpenWindow();
    std::unique_ptr<platform::GlSurface> surface = window ? window->CreateGlSurface() : nullptr;
    QnGlFunctions gl;
    if (!surface || !gl.Load(*surface)) {
        state.SkipWithError("no display with OpenGL 3.3");
        return;
    }
    auto shader = [&gl](GLenum kind, const char* source) {
        const GLuint name = gl.glCreateShader(kind);
        gl.glShaderSource(name, 1, &source, nullptr);
        gl.glCompileShader(name);
        return name;
    };
    const GLuint program = gl.glCreateProgram();
    gl.glAttachShader(program, shader(GL_VERTEX_SHADER, kRawVertex));
    gl.glAttachShader(program, shader(GL_FRAGMENT_SHADER, kRawFragment));
    gl.glLinkProgram(program);
    gl.glUseProgram(program);
    const GLint world = gl.glGetUniformLocation(program, "uWorld");
    GLuint vertexArray = 0, buffer = 0;
    gl.glGenVertexArrays(1, &vertexArray);
    gl.glBindVertexArray(vertexArray);
    gl.glGenBuffers(1, &buffer);
    gl.glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const std::vector<Vertex> vertices = BatchVertices();
    gl.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(),
                    GL_STATIC_DRAW);
    gl.glEnableVertexAttribArray(0);
    gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    gl.glEnableVertexAttribArray(2);
    gl.glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                             reinterpret_cast<void*>(12));
    gl.glViewport(0, 0, kSize, kSize);
    std::vector<uint32_t> pixels(kSize * kSize);
    for (auto _ : state) {
        for (int i = 0; i < kBatches; ++i) {
            const tagQN_4DMATRIX matrix = WorldOf(i);
            gl.glUniformMatrix4fv(world, 1, GL_FALSE, &matrix.m[0][0]);
            gl.glDrawArrays(GL_TRIANGLES, i * 6, 6);
        }
        gl.glReadPixels(0, 0, kSize, kSize, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * kBatches);
    gl.glDeleteBuffers(1, &buffer);
    gl.glDeleteVertexArrays(1, &vertexArray);
    gl.glDeleteProgram(program);
}

}  // namespace

BENCHMARK(BM_RecordingDevice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenGlDevice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawOpenGl)->Unit(benchmark::kMillisecond);
