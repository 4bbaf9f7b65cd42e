#include "tests/support/SampleControlFaces.h"

#include "client/ui/UiFrameGeometry.h"

namespace testsupport {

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
            entry.width = entry.height = kSampleEditFrameWidth;
            entry.colour = 0xFFFFFFFF;
            entries.push_back(entry);
        }
    return entries;
}

}  // namespace testsupport
