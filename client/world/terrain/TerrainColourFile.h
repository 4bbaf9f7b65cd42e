#pragma once

#include <cstdio>

class TerrainManager;

// The developer's colour file "trcol.dat", read from the working folder: lines of comma-separated fields
// (double quotes group a field with commas in it), each used line holding red, green and blue as C
// numbers. Used lines 0 to 15 replace the terrain colours 0 to 15, line 16 sets the material's ambient
// colour and line 17 its diffuse colour (values / 255, alpha 1); later lines are ignored. A line of fewer
// than three fields, or whose first field begins with "#", is not a used line. Every line read is echoed
// to the standard output; a line longer than 255 characters ends the file.
inline constexpr const char* kTerrainColourFileName = "trcol.dat";

// 1 when the file was read, 0 when it cannot be opened (nothing changes). With a null manager the
// material lines are counted and not applied.
int ReadTerrainColourFile(const char* name, TerrainManager* manager);
// The same over an open text stream, which stays open; 1.
int ReadTerrainColours(std::FILE* file, TerrainManager* manager);
