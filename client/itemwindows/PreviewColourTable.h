#pragma once

#include <cstdint>

// The display colours the clothes preview's dye grid shows for colour values, read from
// "./resource/DATA/DAT_0001/PREVIEWCOLOR.DAT" when the preview shows and emptied when it hides. One table
// for the program, empty at start.
namespace preview_colours {

inline constexpr char16_t kPath[] = u"./resource/DATA/DAT_0001/PREVIEWCOLOR.DAT";

// The file read into the table (65536 values, those it does not name 0); false, table unchanged, when it
// cannot be opened.
bool Load();
void Clear();
bool IsEmpty();
// The colour of a colour value; 0 beyond the table.
std::uint32_t ValueAt(std::int32_t colourValue);

}  // namespace preview_colours
