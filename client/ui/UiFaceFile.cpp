/*
 * Reads and writes face files field by field through the serial archive. The archive carries no
 * field tags, so reader and writer must keep the same field order and widths. A reader calls
 * UiReadFaceHeader first, takes the entry count itself, then calls UiReadFaceEntry that many
 * times.
 */
#include "client/ui/UiFaceFile.h"

#include <string>

#include "serial/serializer.h"

bool UiReadFaceHeader(serializer& in) {
    std::string magic;
    uint32_t version = 0;
    // The version is read only once the magic matches; on success the archive stands at the entry
    // count.
    return in.ReadString(magic) && magic == kUiFaceMagic && in.ReadUInt32(version) &&
           version == kUiFaceVersion;
}

bool UiReadFaceEntry(serializer& in, CUiFaceEntry& e) {
    // One flag over all eighteen reads: none is skipped after a failure.
    bool ok = in.ReadUInt32(e.faceId);
    ok &= in.ReadUInt32(e.frameType);
    ok &= in.ReadUInt16(e.state);
    ok &= in.ReadUInt32(e.piece);
    ok &= in.ReadWString(e.texture);
    ok &= in.ReadInt16(e.textureWidth);
    ok &= in.ReadInt16(e.textureHeight);
    ok &= in.ReadInt16(e.sourceX);
    ok &= in.ReadInt16(e.sourceY);
    ok &= in.ReadInt16(e.width);
    ok &= in.ReadInt16(e.height);
    ok &= in.ReadUInt32(e.colour);
    ok &= in.ReadUInt32(e.drawFlags);
    ok &= in.ReadUInt32(e.flags);
    ok &= in.ReadInt16(e.offsetX);
    ok &= in.ReadInt16(e.offsetY);
    ok &= in.ReadInt16(e.rightMargin);
    ok &= in.ReadInt16(e.extra);
    return ok;
}

bool UiWriteFaceEntry(serializer& out, const CUiFaceEntry& e) {
    // Unlike the reader, this stops at the first failed write. A new field needs the same place in
    // both functions, and a new version number, or older files would be misread.
    return out.WriteUInt32(e.faceId) && out.WriteUInt32(e.frameType) && out.WriteUInt16(e.state) &&
           out.WriteUInt32(e.piece) && out.WriteWString(e.texture) && out.WriteInt16(e.textureWidth) &&
           out.WriteInt16(e.textureHeight) && out.WriteInt16(e.sourceX) && out.WriteInt16(e.sourceY) &&
           out.WriteInt16(e.width) && out.WriteInt16(e.height) && out.WriteUInt32(e.colour) &&
           out.WriteUInt32(e.drawFlags) && out.WriteUInt32(e.flags) && out.WriteInt16(e.offsetX) &&
           out.WriteInt16(e.offsetY) && out.WriteInt16(e.rightMargin) && out.WriteInt16(e.extra);
}

std::vector<uint8_t> UiWriteFaceFile(const std::vector<CUiFaceEntry>& entries) {
    serialbuffer buffer;
    serializer out;
    out.BeginWrite(buffer);
    out.WriteString(kUiFaceMagic);
    out.WriteUInt32(kUiFaceVersion);
    // The count goes ahead of the entries because the reader loops by it; an empty list still
    // gives a header and count 0.
    out.WriteUInt32(uint32_t(entries.size()));
    for (const CUiFaceEntry& entry : entries) UiWriteFaceEntry(out, entry);
    out.End();
    return buffer.Bytes();
}
