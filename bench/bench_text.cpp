// Glyphs drawn per second for a screen of text (50 lines of 80 mixed Japanese and Latin characters): the
// font set laying out each line, taking its glyphs from the glyph cache and queuing their quads, then the
// 2D drawer's flush, on the recording device. The baseline renders every glyph with FreeType each time,
// as a font set without a cache would.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "qn/draw2d/QnFontSet.h"
#include "qn/file/QnDiskFileSystem.h"

namespace {

constexpr int kLines = 50;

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

}  // namespace

BENCHMARK(BM_TextThroughTheGlyphCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlyphsRenderedEachTime)->Unit(benchmark::kMillisecond);
