/*
 * Moves node records between an archive and memory, and holds the helpers that nodes use while
 * building controls. Read and Write differ only in the direction they give UiLayoutIo; the virtual
 * Fields serves both, so its order is the file's format.
 */
#include "client/ui/files/UiLayoutNode.h"

#include "client/ui/UiControl.h"
#include "serial/serializer.h"

void UiLayoutIo::Field(uint32_t& value) {
    ok_ &= reading_ ? archive_.ReadUInt32(value) : archive_.WriteUInt32(value);
}
void UiLayoutIo::Field(int32_t& value) {
    ok_ &= reading_ ? archive_.ReadInt32(value) : archive_.WriteInt32(value);
}
void UiLayoutIo::Field(uint16_t& value) {
    ok_ &= reading_ ? archive_.ReadUInt16(value) : archive_.WriteUInt16(value);
}
void UiLayoutIo::Field(int16_t& value) {
    ok_ &= reading_ ? archive_.ReadInt16(value) : archive_.WriteInt16(value);
}
void UiLayoutIo::Field(std::u16string& value) {
    ok_ &= reading_ ? archive_.ReadWString(value) : archive_.WriteWString(value);
}

bool CUiLayoutNode::Read(serializer& in) {
    UiLayoutIo io(in, true);
    Fields(io);
    return io.Ok();
}

bool CUiLayoutNode::Write(serializer& out) const {
    UiLayoutIo io(out, false);
    // Writing only looks at the fields.
    const_cast<CUiLayoutNode*>(this)->Fields(io);
    return io.Ok();
}

void CUiLayoutNode::Fields(UiLayoutIo& io) {
    io.Field(kind);
    io.Field(id);
    io.Field(style);
    io.Field(spriteSet);
    io.Field(text);
    io.Field(x);
    io.Field(y);
    io.Field(width);
    io.Field(height);
    io.Field(font);
    io.Field(colour);
    // Both sets are stored, four names in all; the choice between them is made only when a sound
    // is looked up.
    for (UiLayoutSounds& set : soundSets) {
        io.Field(set.sound1);
        io.Field(set.sound2);
    }
}

void CUiLayoutNode::SizeLimitFields(UiLayoutIo& io) {
    io.Field(minWidth);
    io.Field(minHeight);
    io.Field(maxWidth);
    io.Field(maxHeight);
}

const std::u16string& CUiLayoutNode::ChosenSound(int which) const {
    // Static, because the returned reference must outlive the call.
    static const std::u16string kNone;
    // Must come before the selector is used as an index into the two sets.
    if (soundSetSelector != 0 && soundSetSelector != 1) return kNone;
    const UiLayoutSounds& set = soundSets[soundSetSelector];
    return which == 1 ? set.sound1 : set.sound2;
}

void CUiLayoutNode::ApplyColourAndSizes(CUiControl& control) const {
    control.SetColor(colour);
    // One positive value passes both on: 80 by 0 calls SetMinSize(80, 0), while 0 by 0 makes no
    // call.
    if (minWidth > 0 || minHeight > 0) control.SetMinSize(minWidth, minHeight);
    if (maxWidth > 0 || maxHeight > 0) control.SetMaxSize(maxWidth, maxHeight);
}
