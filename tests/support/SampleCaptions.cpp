/*
 * Maps logon button sequence ids back to the sample plates, names the plates' inactive variants
 * and draws captions into pictures. The lookups run LogonButtonSequenceId forwards over the plate
 * table and compare the results, so they need no inverse of the numbering. SampleCaptionFont loads
 * its face once; Plate fills a picture and hands it to Write, which leaves the picture untouched
 * without a face.
 */
#include "tests/support/SampleCaptions.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "qn/draw2d/QnFontFace.h"
#include "qn/draw2d/QnFontSet.h"

namespace testsupport {

// Tries states 0 through InactiveFrameIn for each plate, so active and inactive sequences lead to
// the same plate; a state numbered above InactiveFrameIn would not be found.
std::optional<SampleLogonPlate> SampleLogonPlateOf(uint32_t sequenceId) {
    for (const SampleLogonPlate& plate : kSampleLogonPlates)
        for (int32_t state = 0; state <= static_cast<int32_t>(LogonButtonSequence::InactiveFrameIn); ++state)
            if (LogonButtonSequenceId(plate.name, static_cast<LogonButtonSequence>(state)) == sequenceId)
                return plate;
    return std::nullopt;
}

std::u16string InactivePlatePattern(const SampleLogonPlate& plate) {
    return std::u16string(plate.pattern) + u"_inactive";
}

std::u16string InactivePlateTexture(const SampleLogonPlate& plate) {
    return u"inactive_" + std::u16string(plate.texture);
}

bool IsInactiveLogonSequence(uint32_t sequenceId) {
    for (const SampleLogonPlate& plate : kSampleLogonPlates)
        for (const LogonButtonSequence state :
             {LogonButtonSequence::InactiveDefault, LogonButtonSequence::InactiveFrameOut,
              LogonButtonSequence::InactiveFrameIn})
            if (LogonButtonSequenceId(plate.name, state) == sequenceId) return true;
    return false;
}

SampleCaptionFont::SampleCaptionFont() {
    std::ifstream in(tagQN_FONTSET::kSystemFace, std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    const std::string bytes = read.str();
    face_ = QnFontFace::FromBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

// Defaulted here because the header only forward-declares QnFontFace, and unique_ptr needs the
// complete type to delete it.
SampleCaptionFont::~SampleCaptionFont() = default;

QnImage SampleCaptionFont::Plate(std::u16string_view caption, uint32_t background, uint32_t ink,
                                 uint32_t width, uint32_t height) {
    QnImage image{width, height, std::vector<uint32_t>(size_t(width) * height, background)};
    Write(image, caption, 0, 0, int32_t(width), int32_t(height), ink);
    return image;
}

int32_t SampleCaptionFont::Width(std::u16string_view text, uint32_t pixels) {
    int32_t advance = 0;
    if (face_)
        for (const char16_t code : text) advance += face_->Advance(code, pixels);
    return advance;
}

// Clipping is against the box alone, so the caller must pass a box that lies inside the image.
void SampleCaptionFont::Write(QnImage& image, std::u16string_view caption, int32_t left, int32_t top,
                              int32_t width, int32_t height, uint32_t ink) {
    if (!face_) return;
    QnFontFace* face = face_.get();
    int32_t advance = 0;
    for (const char16_t code : caption) advance += face->Advance(code, kSampleCaptionPixels);
    // A 40-pixel caption in a 64-pixel box starts 12 pixels in; an 80-pixel one starts 8 pixels
    // before the left edge and is cut at both ends.
    int32_t pen = left + (width - advance) / 2;
    const int32_t baseline =
        top + (height - face->LineHeight(kSampleCaptionPixels)) / 2 + face->Ascender(kSampleCaptionPixels);
    for (const char16_t code : caption) {
        QnGlyphImage glyph;
        if (face->Render(code, kSampleCaptionPixels, glyph))
            for (uint32_t y = 0; y < glyph.height; ++y)
                for (uint32_t x = 0; x < glyph.width; ++x) {
                    // The glyph's top counts upwards from the baseline while rows count downwards,
                    // hence the subtraction.
                    const int32_t column = pen + glyph.left + int32_t(x),
                                  row = baseline - glyph.top + int32_t(y);
                    if (glyph.coverage[size_t(y) * glyph.width + x] >= 128 && column >= left &&
                        column < left + width && row >= top && row < top + height)
                        image.argb[size_t(row) * image.width + column] = ink;
                }
        // Advances even when Render fails, so the later glyphs stay where the measured width put
        // them.
        pen += face->Advance(code, kSampleCaptionPixels);
    }
}

}  // namespace testsupport
