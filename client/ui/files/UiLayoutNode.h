#pragma once

#include <cstdint>
#include <string>

class CUiControl;
class CUiWindow;
class serializer;

// One pass over a record's fields, reading them into a node or writing them out of it, so that a node's
// read and write can never disagree on the order. Every field is tried even after one failed; the result
// is false once any did.
class UiLayoutIo {
  public:
    UiLayoutIo(serializer& archive, bool reading) : archive_(archive), reading_(reading) {}

    bool Reading() const { return reading_; }
    serializer& Archive() { return archive_; }
    bool Ok() const { return ok_; }
    void Fail() { ok_ = false; }

    void Field(uint32_t& value);
    void Field(int32_t& value);
    void Field(uint16_t& value);
    void Field(int16_t& value);
    void Field(std::u16string& value);

  private:
    serializer& archive_;
    bool reading_;
    bool ok_ = true;
};

// The two file names of one sound set.
struct UiLayoutSounds {
    std::u16string sound1;
    std::u16string sound2;
};

// What every node of a layout file holds: the common record, the size limits that layouts and the
// button family carry, and the sound-set selector (not in the file; 0 picks set 0, 1 set 1, any other
// value no sound).
class CUiLayoutNode {
  public:
    explicit CUiLayoutNode(uint32_t kind = 0) : kind(kind), classKind(kind) {}
    virtual ~CUiLayoutNode() = default;

    bool Read(serializer& in);
    bool Write(serializer& out) const;
    // The control made in the window; null for a node that makes none.
    virtual CUiControl* Build(CUiWindow& /*window*/) { return nullptr; }

    // The file name of sound 1 or 2 of the chosen set; empty for no sound.
    const std::u16string& ChosenSound(int which) const;

    // The kind of the record (read from it), and the kind that chose the node's class before it: a file
    // may give the record another kind than its class's, and is written back as it was.
    uint32_t kind;
    uint32_t classKind;
    uint32_t id = 0;
    uint32_t style = 0;
    uint32_t spriteSet = 0;
    std::u16string text;
    int16_t x = 0, y = 0, width = 0, height = 0;
    int16_t minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
    int32_t font = -1;
    uint32_t colour = 0xFF000000;
    UiLayoutSounds soundSets[2];
    int32_t soundSetSelector = 1;

  protected:
    // The node's whole record after the kind that selects its class. Subclasses run their parent's
    // first, then their own fields.
    virtual void Fields(UiLayoutIo& io);
    void SizeLimitFields(UiLayoutIo& io);
    // Colour, and the minimum and maximum size when either of its values is positive.
    void ApplyColourAndSizes(CUiControl& control) const;
};
