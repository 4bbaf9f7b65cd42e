#pragma once

#include <cstdint>

class TownState;

// The part list, read by the byte offsets that the areas' kind 0 entries give.
inline constexpr const char16_t* kTownPartListPath = u"./resource/DATA/dat_0001/PartList.ADF";

// The record at offset: its part made (model set read, radii, flags and attributes set) unless a part
// with its id runs already. Answers the part's id, or -1 when the file does not open, the offset is not
// reached or the record up to its model-set name cannot be read.
int32_t LoadTownPartList(TownState& state, uint32_t offset);
