#pragma once
// The UI definition files (layouts, sprite sheets) are serial archives that open with a magic text and a
// version.
#include <cstdint>
#include <functional>
#include <vector>

class serializer;

// Reads the file whole through the engine and, after a matching header, hands the archive to read; false
// when the file is missing, its header differs, or read answers false. Bytes left after what read took are
// not an error: they are ignored.
bool UiReadDataFile(const char16_t* fileName, const char* magic, uint32_t version,
                    const std::function<bool(serializer&)>& read);
// The header, then what write puts after it.
std::vector<uint8_t> UiWriteDataFile(const char* magic, uint32_t version,
                                     const std::function<void(serializer&)>& write);
