#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qn/math/QnMath.h"

class SpriteWindowDef;

// The map records of the map windows. Neither file has a header or an index: a record is found by its
// byte offset, which the area table keeps as an attribute of the area (kind 3 for the 2D file, kind 4 for
// the 3D file). Numbers are little-endian, strings a 16-bit count of UTF-16LE code units without a
// terminator, at most kMapTextUnits of them.
//
// "resource/DATA/dat_0001/2DMapData.ADF", one record (40 + 2n + 2m bytes):
//   i32 map id | u16 n, n units list-file name | u16 m, m units title | i32 picture number (-1 none) |
//   i16 tile width, i16 tile height | i16 columns, i16 rows | f32 extent x, f32 extent y (km) |
//   f32 zoom factor | f32 origin x, f32 origin y (km)
// The list file, "./resource/DATA/DAT_0006/" + its name, is text in the system code page: line 1 the
// background tile's image, then one line per tile image, columns x rows of them.
//
// "resource/DATA/dat_0001/3DMapData.ADF", one record (128 + 2n + 2m bytes):
//   u16 n, n units model file | u16 m, m units title | i32 map id | i32 picture number |
//   f32 field of view, near, far, model scale | 3 x f32 eye offset, target, initial rotation, up |
//   f32 rotation limit | 3 x f32 far zoom limit, near zoom limit, pan maximum, pan minimum
inline constexpr char16_t kMap2DDataPath[] = u"resource/DATA/dat_0001/2DMapData.ADF";
inline constexpr char16_t kMap3DDataPath[] = u"resource/DATA/dat_0001/3DMapData.ADF";
inline constexpr char16_t kMapTextListFolder[] = u"./resource/DATA/DAT_0006/";
inline constexpr std::size_t kMapTextUnits = 127;
inline constexpr std::uint32_t kMap2DFixedBytes = 40;
inline constexpr std::uint32_t kMap3DFixedBytes = 128;

// One record of the 3D file, and the area it was read for (not from the file). The empty record has id -1,
// no texts, zero vectors and the rotation limit 360 (no limit).
struct Map3DRecord {
    std::int32_t mapId = -1;
    std::u16string modelFile;
    std::u16string title;
    std::int32_t pictureNumber = -1;
    float fieldOfView = 0.0f;
    float nearPlane = 0.0f;
    float farPlane = 0.0f;
    float modelScale = 0.0f;
    tagQN_3DVECTOR eyeOffset;
    tagQN_3DVECTOR target;
    tagQN_3DVECTOR initialRotation;
    tagQN_3DVECTOR up;
    float rotationLimit = 360.0f;
    tagQN_3DVECTOR farZoomLimit;
    tagQN_3DVECTOR nearZoomLimit;
    tagQN_3DVECTOR panMaximum;
    tagQN_3DVECTOR panMinimum;
    std::int32_t areaId = -1;
};

// The 2D record at the offset into the description (id, name, picture number as extraId, tile size and
// source rectangle, grid, zoom factor, extent as the first vector, origin as the second), and its list
// file's tile names as the frames and first line as the background tile. 1 when the record was read; 0,
// both outs untouched, when the file is missing, the offset does not leave room for a record before the
// file's end (checked before anything is read), a text is longer than the format allows, the grid has no
// columns or no rows, or the record ends past the file. A missing list file leaves no frames and the
// background tile unchanged.
int ReadMap2DRecord(std::u16string& backgroundTile, SpriteWindowDef& out, std::uint32_t offset);
// The list file's first line into firstLine and the following lines appended to names, until the file
// ends or names holds maximumCount; each line without its trailing line breaks. The names are image files
// relative to the list's folder: one that could lead out of it (absolute, a drive, a ".." step) is read
// as an empty name, keeping the later tiles in their cells. 0 when the file does not open.
int ReadMapTextList(const std::u16string& path, std::int32_t maximumCount, std::vector<std::u16string>& names,
                    std::u16string& firstLine);
// The 3D record at the offset into out (its area id left as it was: the caller sets it, so the reader takes
// no area id). 1 when read; 0, out untouched, on the same faults as the 2D record.
int ReadMap3DRecord(Map3DRecord& out, std::uint32_t offset);

// The records as the files hold them, from the bytes of a file; the readers above are these over the
// engine's files. False, the outs untouched, on the faults named above.
struct Map2DRecordFields {
    std::int32_t mapId = 0;
    std::u16string listFile;
    std::u16string title;
    std::int32_t pictureNumber = -1;
    std::int16_t tileWidth = 0, tileHeight = 0;
    std::int16_t columns = 0, rows = 0;
    float extentX = 0.0f, extentY = 0.0f;
    float zoom = 0.0f;
    float originX = 0.0f, originY = 0.0f;
};
bool ParseMap2DRecord(const std::uint8_t* bytes, std::uint32_t size, std::uint32_t offset,
                      Map2DRecordFields& out);
bool ParseMap3DRecord(const std::uint8_t* bytes, std::uint32_t size, std::uint32_t offset, Map3DRecord& out);
