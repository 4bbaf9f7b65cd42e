// Font faces read from untrusted bytes: a face that opens answers its metrics and renders glyphs whose
// coverage holds exactly their width times height.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "qn/draw2d/QnFontFace.h"
#include "qn/draw2d/QnFontSet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<QnFontFace> face = QnFontFace::FromBytes(std::vector<uint8_t>(data, data + size));
    if (!face) return 0;
    for (const uint32_t pixels : {12u, 16u}) {
        face->Ascender(pixels);
        face->LineHeight(pixels);
        for (const char32_t code : {U'A', U'g', U'\u3042', U'\U0001F600'}) {
            face->Advance(code, pixels);
            QnGlyphImage glyph;
            if (face->Render(code, pixels, glyph) &&
                glyph.coverage.size() != std::size_t{glyph.width} * glyph.height)
                std::abort();
        }
    }
    return 0;
}

// The system face the engine draws with (the project installs it), when it is there.
std::vector<std::string> KqFuzzSeeds() {
    std::ifstream file(tagQN_FONTSET::kSystemFace, std::ios::binary);
    std::string face((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (face.empty()) return {};
    return {face};
}
