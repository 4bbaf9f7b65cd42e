// Glyphs drawn per second for a screen of text (50 lines of 80 mixed Japanese and Latin characters): the
// font set laying out each line, taking its glyphs from the glyph cache and queuing their quads, then the
// 2D drawer's flush.
// - On the recording device, against every glyph rendered by FreeType each time, as a font set without a
//   cache would.
// - On the OpenGL device (a 1280 x 800 window), against raw OpenGL drawing the same glyph quads from the
//   same atlas in one draw: the vertices the device was given sent each round as a stream, through a
//   program turning screen positions into clip space and modulating the atlas by the vertex colour, with
//   the same blending. Both end each round by reading the pixels back, so everything has been drawn, and
//   are timed by the clock on the wall (the driver rasterises on threads of its own). They need a display
//   (scripts/bench under xvfb-run gives one); without, they are skipped.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchGl.h"
#include "qn/draw2d/QnFontSet.h"
#include "qn/file/QnDiskFileSystem.h"
#include "qn/graphics/gl/GlBackEnd.h"
#include "qn/graphics/gl/GlFunctions.h"

namespace {

constexpr int kLines = 50;
constexpr uint32_t kWidth = 1280, kHeight = 800;

std::vector<std::u16string> Screen() {
    const std::u16string pattern = u"日本語のテキストと Latin text, 数字 0123456789 と記号！？ ";
    std::vector<std::u16string> lines;
    for (int i = 0; i < kLines; ++i) {
        std::u16string line;
        while (line.size() < 80) line += pattern[(line.size() + size_t(i)) % pattern.size()];
        lines.push_back(line);
    }
    return lines;
}

int64_t Glyphs(const std::vector<std::u16string>& lines) {
    int64_t count = 0;
    for (const auto& line : lines) {
        for (const char16_t c : line) count += c != u' ';
    }
    return count;
}

void BM_TextThroughTheGlyphCache(benchmark::State& state) {
    auto backEnd = std::make_unique<QnRecordingBackEnd>();
    backEnd->keepCalls = false;
    CQnGraphics graphics(std::move(backEnd), 1024, 768);
    CQnDraw2D drawer(graphics);
    tagQN_FONTSET fonts(graphics, drawer, tagQN_FONTSET::Metrics::Faces);
    if (!fonts.ApplyFont(u"common16font.dds", 16)) {
        state.SkipWithError("no system font");
        return;
    }
    const std::vector<std::u16string> lines = Screen();
    for (auto _ : state) {
        for (int i = 0; i < kLines; ++i)
            fonts.DrawString(0, i * 16, lines[size_t(i)].c_str(), 0xFFFFFFFF, nullptr);
        drawer.Flush(0);
    }
    state.SetItemsProcessed(state.iterations() * Glyphs(lines));
}

void BM_GlyphsRenderedEachTime(benchmark::State& state) {
    const std::filesystem::path face(tagQN_FONTSET::kSystemFace);
    auto bytes = QnDiskFileSystem(face.parent_path()).ReadFile(face.filename().string());
    std::unique_ptr<QnFontFace> font = bytes ? QnFontFace::FromBytes(std::move(*bytes)) : nullptr;
    if (!font) {
        state.SkipWithError("no system font");
        return;
    }
    const std::vector<std::u16string> lines = Screen();
    QnGlyphImage image;
    for (auto _ : state) {
        for (const auto& line : lines) {
            for (const char16_t c : line) {
                if (c != u' ') font->Render(c, 16, image);
            }
        }
        benchmark::DoNotOptimize(image.coverage.data());
    }
    state.SetItemsProcessed(state.iterations() * Glyphs(lines));
}

void DrawScreen(tagQN_FONTSET& fonts, CQnDraw2D& drawer, const std::vector<std::u16string>& lines) {
    for (int i = 0; i < kLines; ++i)
        fonts.DrawString(0, i * 16, lines[size_t(i)].c_str(), 0xFFFFFFFF, nullptr);
    drawer.Flush(0);
}

void BM_OpenGlText(benchmark::State& state) {
    auto window = bench::OpenWindow(kWidth, kHeight);
    std::unique_ptr<QnDeviceBackEnd> backEnd =
        window ? CreateOpenGlBackEnd(window->CreateGlSurface()) : nullptr;
    if (!backEnd) {
        state.SkipWithError("no display with OpenGL 3.3");
        return;
    }
    CQnGraphics graphics(std::move(backEnd), kWidth, kHeight);
    CQnDraw2D drawer(graphics);
    tagQN_FONTSET fonts(graphics, drawer, tagQN_FONTSET::Metrics::Faces);
    if (!fonts.ApplyFont(u"common16font.dds", 16)) {
        state.SkipWithError("no system font");
        return;
    }
    const std::vector<std::u16string> lines = Screen();
    std::vector<uint32_t> pixels;
    uint32_t width = 0, height = 0;
    for (auto _ : state) {
        DrawScreen(fonts, drawer, lines);
        graphics.GetDevice()->BackEnd().ReadPixels(nullptr, pixels, width, height);
    }
    state.SetItemsProcessed(state.iterations() * Glyphs(lines));
}

// The glyph quads of the screen as the device was given them, and the atlas they come from.
struct GlyphQuads {
    std::vector<uint8_t> vertices;
    std::vector<uint8_t> atlas;
    uint32_t side = 0;
};

GlyphQuads RecordGlyphQuads(const std::vector<std::u16string>& lines) {
    auto recorder = std::make_unique<QnRecordingBackEnd>();
    QnRecordingBackEnd* calls = recorder.get();
    CQnGraphics graphics(std::move(recorder), kWidth, kHeight);
    CQnDraw2D drawer(graphics);
    tagQN_FONTSET fonts(graphics, drawer, tagQN_FONTSET::Metrics::Faces);
    GlyphQuads quads;
    if (!fonts.ApplyFont(u"common16font.dds", 16)) return quads;
    DrawScreen(fonts, drawer, lines);
    for (const QnDeviceCall& call : calls->calls) {
        if (call.kind == QnDeviceCallKind::DrawPrimitiveUP)
            quads.vertices.insert(quads.vertices.end(), call.vertices.begin(), call.vertices.end());
    }
    const QnDeviceTexture& atlas = *fonts.Cache()->Texture();
    const auto bytes = atlas.LevelBytes(0);
    quads.atlas.assign(bytes.begin(), bytes.end());
    quads.side = atlas.Width();
    return quads;
}

constexpr const char* kScreenVertex = R"(#version 330 core
layout(location = 0) in vec4 aPosition;
layout(location = 2) in vec4 aColour;
layout(location = 5) in vec2 aTex;
uniform vec2 uSize;
out vec4 vColour;
out vec2 vTex;
void main() {
    gl_Position = vec4((aPosition.x + 0.5) / uSize.x * 2.0 - 1.0, 1.0 - (aPosition.y + 0.5) / uSize.y * 2.0, 0.0, 1.0);
    vColour = aColour;
    vTex = aTex;
}
)";
constexpr const char* kScreenFragment = R"(#version 330 core
in vec4 vColour;
in vec2 vTex;
uniform sampler2D uAtlas;
out vec4 oColour;
void main() { oColour = texture(uAtlas, vTex) * vColour; }
)";

void BM_RawOpenGlTextFromOneAtlas(benchmark::State& state) {
    const GlyphQuads quads = RecordGlyphQuads(Screen());
    auto window = bench::OpenWindow(kWidth, kHeight);
    std::unique_ptr<platform::GlSurface> surface = window ? window->CreateGlSurface() : nullptr;
    QnGlFunctions gl;
    if (!surface || !gl.Load(*surface) || quads.vertices.empty()) {
        state.SkipWithError("no display with OpenGL 3.3, or no system font");
        return;
    }
    const GLuint program = bench::UseRawProgram(gl, kScreenVertex, kScreenFragment);
    gl.glUniform2f(gl.glGetUniformLocation(program, "uSize"), float(kWidth), float(kHeight));
    gl.glUniform1i(gl.glGetUniformLocation(program, "uAtlas"), 0);
    GLuint texture = 0, vertexArray = 0, buffer = 0;
    gl.glGenTextures(1, &texture);
    gl.glBindTexture(GL_TEXTURE_2D, texture);
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLsizei(quads.side), GLsizei(quads.side), 0, GL_BGRA,
                    GL_UNSIGNED_BYTE, quads.atlas.data());
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    gl.glGenVertexArrays(1, &vertexArray);
    gl.glBindVertexArray(vertexArray);
    gl.glGenBuffers(1, &buffer);
    gl.glBindBuffer(GL_ARRAY_BUFFER, buffer);
    constexpr GLsizei kStride = sizeof(QnDraw2DVertex);
    gl.glEnableVertexAttribArray(0);
    gl.glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, kStride, nullptr);
    gl.glEnableVertexAttribArray(2);
    gl.glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, kStride, reinterpret_cast<void*>(16));
    gl.glEnableVertexAttribArray(5);
    gl.glVertexAttribPointer(5, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(20));
    gl.glViewport(0, 0, kWidth, kHeight);
    gl.glEnable(GL_BLEND);
    gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const GLsizei count = GLsizei(quads.vertices.size() / kStride);
    std::vector<uint32_t> pixels(size_t{kWidth} * kHeight);
    for (auto _ : state) {
        gl.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quads.vertices.size()), quads.vertices.data(),
                        GL_STREAM_DRAW);
        gl.glDrawArrays(GL_TRIANGLES, 0, count);
        gl.glReadPixels(0, 0, kWidth, kHeight, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * Glyphs(Screen()));
    gl.glDeleteBuffers(1, &buffer);
    gl.glDeleteVertexArrays(1, &vertexArray);
    gl.glDeleteTextures(1, &texture);
    gl.glDeleteProgram(program);
}

}  // namespace

BENCHMARK(BM_TextThroughTheGlyphCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlyphsRenderedEachTime)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenGlText)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawOpenGlTextFromOneAtlas)->Unit(benchmark::kMillisecond)->UseRealTime();
