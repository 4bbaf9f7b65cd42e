#pragma once

#include <cstdint>
#include <string>
#include <vector>

class serializer;

// One entry of a face file (".FBD"): one picture of one face, its fields in file order. The defaults are
// what an entry holds before it is read.
struct CUiFaceEntry {
    uint32_t faceId = 0xFFFFFFFF;
    uint32_t frameType = 255;
    uint16_t state = 1;
    uint32_t piece = 0xFFFFFFFF;
    std::u16string texture;
    int16_t textureWidth = 0;
    int16_t textureHeight = 0;
    int16_t sourceX = 0;
    int16_t sourceY = 0;
    int16_t width = 0;
    int16_t height = 0;
    uint32_t colour = 0;
    uint32_t drawFlags = 0;
    uint32_t flags = 0;
    int16_t offsetX = 0;
    int16_t offsetY = 0;
    int16_t rightMargin = 0;
    int16_t extra = 0;

    bool operator==(const CUiFaceEntry&) const = default;
};

// A face file through the untagged serial archive: the narrow magic "WF", the version 1, an unsigned
// 32-bit entry count and the entries. Bytes after the last entry are ignored.
inline constexpr char kUiFaceMagic[] = "WF";
inline constexpr uint32_t kUiFaceVersion = 1;

// The magic and version; false for any other magic (length included) or version.
bool UiReadFaceHeader(serializer& in);
// Every field of the entry is read even after one failed; false when any did.
bool UiReadFaceEntry(serializer& in, CUiFaceEntry& entry);
bool UiWriteFaceEntry(serializer& out, const CUiFaceEntry& entry);
// The whole file of the entries, in their order.
std::vector<uint8_t> UiWriteFaceFile(const std::vector<CUiFaceEntry>& entries);
