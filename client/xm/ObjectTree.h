#pragma once

#include <cstdint>
#include <string>

struct tagQNF_FRAME;

// Deletes the frame's children (each subtree, its next sibling taken first), then the frame, and clears
// the pointer; false for no frame.
bool DeleteObjectTree(tagQNF_FRAME*& frame);

struct tagQN_FILE;

// A string of a u32 count and that many UTF-16 units: 0 (only the count read, the text untouched) for a
// count of 0 or above maximum, and 0 (the text untouched) when the file ends before the last unit;
// otherwise 1 with the text read.
int ReadCountedString(tagQN_FILE* file, uint32_t maximum, std::u16string& text);
