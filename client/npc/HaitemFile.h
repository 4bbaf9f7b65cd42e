#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "client/protocol/VectorRecords.h"

struct tagQN_TCB;

// The placement files under "./resource/DATA/DAT_0001/": the placed objects of a town or mine. Read
// through the archive without type tags: a narrow magic beginning "HD", a version (2 or 3, read alike),
// an unsigned 32-bit count and that many entries (kind, x, y, z as signed 32-bit, three signed 16-bit
// angles). Bytes after the last entry are not read.

struct HaitemEntry {
    std::uint32_t kind = 0;
    Vect3DB position;
    Vect3D rotation;
};

// The entries of the file in file order; false (and the list empty) for a file that is not whole.
bool ParseHaitemFile(std::span<const std::uint8_t> bytes, std::vector<HaitemEntry>& entries);
// The file through the engine's file layer; false for an empty path or a file that does not open.
bool ReadHaitemFile(std::vector<HaitemEntry>& entries, const std::u16string& path);
// Adds the file's entries to the octree in file order once the whole file has been read.
bool LoadHaitemFile(const std::u16string& path);
// The file holding the entries, for the tools and tests that make placement files.
std::vector<std::uint8_t> WriteHaitemFile(const std::vector<HaitemEntry>& entries, std::uint32_t version = 2,
                                          const std::string& magic = "HD");

// Set 0: the 18 town and mine files of the ground areas, one a frame; set 1 (other areas): none. The TCB
// "bgoTcbLoadHaitemDataFile" runs on "BGObjectsTask", so it goes with the octree it fills; null without
// the task or for a set of 2 or more.
tagQN_TCB* CreateLoadHaitemDataFileTcb(std::int32_t set);
