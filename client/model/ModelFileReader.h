#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "qn/formats/ByteStream.h"

struct tagQN_FILE;

// What the model layer's binary files share: a 16-byte version tag of eight UTF-16 units, then
// little-endian fields, with names stored as a u32 count of UTF-16 units and those units.

// Paths are held in 260-unit buffers: a longer one is refused.
constexpr size_t kModelPathLimit = 259;

// Opens the file for reading, hands it to read and closes it: read's answer, 0 when it cannot be opened.
template <class Read>
int ReadModelFile(const char16_t* path, Read read);
// 1 when the file's next 16 bytes are the tag.
int CheckModelFileVersion(tagQN_FILE* file, std::u16string_view tag);
// The bytes of the open file from its position to its end.
QnByteReader ModelFileBody(tagQN_FILE& file);
// A counted name of at most maximum units (an empty one only when mayBeEmpty); false for a longer one or
// one the bytes left cannot hold.
bool ReadCountedName(QnByteReader& in, uint32_t maximum, bool mayBeEmpty, std::u16string& out);
// The same with a u16 count, as the object data's link and list files store names (an empty one allowed).
bool ReadShortCountedName(QnByteReader& in, uint32_t maximum, std::u16string& out);

// path := "resource/OBJECT/" + name for a name read from a model file: false for a name that could lead
// out of the folder, or a path longer than limit units.
bool JoinObjectPath(const std::u16string& name, size_t limit, std::u16string& path);

tagQN_FILE* OpenModelFile(const char16_t* path);
void CloseModelFile(tagQN_FILE* file);

template <class Read>
int ReadModelFile(const char16_t* path, Read read) {
    tagQN_FILE* file = OpenModelFile(path);
    if (!file) return 0;
    const int loaded = read(file) ? 1 : 0;
    CloseModelFile(file);
    return loaded;
}
