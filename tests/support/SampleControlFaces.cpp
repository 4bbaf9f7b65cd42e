/*
 * Builds the face entries of the sample controls in memory, one entry for each state and piece.
 * The single-picture faces go through Picture, and the radio button and check box share
 * CheckPictures, differing in face id and textures. Colours stay white here, so a control's look
 * comes from the texture its entry names.
 */
#include "tests/support/SampleControlFaces.h"

#include <iterator>
#include <string>
#include <utility>

#include "client/ui/UiFrameGeometry.h"

namespace testsupport {

// Gives 32 entries, four states of eight pieces; the states share one look, so the frame does not
// change with focus or pressing.
std::vector<CUiFaceEntry> EditFrameFace() {
    std::vector<CUiFaceEntry> entries;
    constexpr uint16_t kStates = 4;
    // The border's pieces: the edges (left, right, top, bottom) and the corners; no body.
    for (uint16_t state = 0; state < kStates; ++state)
        for (uint32_t piece = 1; piece <= 8; ++piece) {
            CUiFaceEntry entry;
            entry.faceId = kSampleEditFrameFace;
            entry.frameType = ui_frame::kNinePart;
            entry.state = state;
            entry.piece = piece;
            entry.texture = kSampleEditFrameTexture;
            entry.textureWidth = entry.textureHeight = 16;
            // Each piece takes a single texel of the 16 x 16 texture; as that is flat, its
            // position in the texture makes no difference.
            entry.width = entry.height = kSampleEditFrameWidth;
            entry.colour = 0xFFFFFFFF;
            entries.push_back(entry);
        }
    return entries;
}

namespace {

// One picture of a face: the whole of a flat 16 x 16 texture stretched over the control.
CUiFaceEntry Picture(uint32_t faceId, uint16_t state, std::u16string texture) {
    CUiFaceEntry entry;
    entry.faceId = faceId;
    entry.frameType = ui_frame::kSingle;
    entry.state = state;
    entry.piece = 0;
    entry.texture = std::move(texture);
    entry.textureWidth = entry.textureHeight = 16;
    entry.width = entry.height = 16;
    entry.colour = 0xFFFFFFFF;
    return entry;
}

// A check button's six pictures: 2, 4 and 5 are the checked ones.
std::vector<CUiFaceEntry> CheckPictures(uint32_t faceId, const char16_t* off, const char16_t* on) {
    std::vector<CUiFaceEntry> entries;
    for (uint16_t state = 0; state < 6; ++state)
        entries.push_back(Picture(faceId, state, state == 2 || state >= 4 ? on : off));
    return entries;
}

}  // namespace

// Adds the step to the character 0, so step 3 gives gauge_3.dds; this yields a digit for steps 0
// to 9.
std::u16string SampleGaugeTexture(uint16_t step) {
    return u"gauge_" + std::u16string(1, char16_t(u'0' + step)) + u".dds";
}

std::vector<CUiFaceEntry> GaugeFace() {
    std::vector<CUiFaceEntry> entries;
    // The colour table sets the number of steps, so its index, the entry's state and the digit in
    // the texture name stay in line.
    for (uint16_t step = 0; step < std::size(kSampleGaugeColours); ++step)
        entries.push_back(Picture(kSampleGaugeFace, step, SampleGaugeTexture(step)));
    return entries;
}

std::vector<CUiFaceEntry> RadioFace() {
    return CheckPictures(kSampleRadioFace, kSampleRadioOffTexture, kSampleRadioOnTexture);
}

std::vector<CUiFaceEntry> CheckBoxFace() {
    return CheckPictures(kSampleCheckBoxFace, kSampleCheckOffTexture, kSampleCheckOnTexture);
}

std::vector<CUiFaceEntry> TravelButtonFace() {
    std::vector<CUiFaceEntry> entries;
    for (uint16_t state = 0; state < 4; ++state)
        entries.push_back(Picture(kSampleTravelButtonFace, state,
                                  state == 1 ? kSampleTravelButtonOffTexture : kSampleTravelButtonTexture));
    return entries;
}

}  // namespace testsupport
