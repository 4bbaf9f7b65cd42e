#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// What the mouse carries in a drag and drop: a four-character kind tag, a picture and a label, which the
// UI manager draws at the mouse. Payload classes derive from it and say what happens when the drag ends;
// the manager owns the object and deletes it right after OnDragEnd.
class CUiDragObject {
  public:
    // At most four characters of the kind are taken; a shorter one is padded with zeros.
    explicit CUiDragObject(const char* kind) {
        for (std::size_t i = 0; kind && i + 1 < kindTag.size() && kind[i] != '\0'; ++i) kindTag[i] = kind[i];
    }
    virtual ~CUiDragObject() = default;
    virtual void OnDragEnd() = 0;

    void SetLabel(const char16_t* text) { label = text ? text : u""; }

    // Four characters and a terminating zero.
    std::array<char, 5> kindTag{};
    int32_t sprite = -1;
    // 0 takes the texture's width or height.
    int16_t spriteWidth = 0;
    int16_t spriteHeight = 0;
    std::u16string label;
    uint32_t labelColour = 0xFFFFFFFF;
    uint32_t spriteColour = 0xFFFFFFFF;
    int32_t labelFont = 0;
};
