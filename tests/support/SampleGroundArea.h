#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qn/formats/ModelFile.h"

#include "tests/support/SampleResources.h"

// The sample ground area: a few blocks of land round the place where the sample character stands, the sea
// along their west edge, each in colours the tests know.
namespace testsupport {

// The area the land lies in, and the block at its middle (block y grows as world y falls): south of the
// town's flat ground, whose heights the terrain sets itself, and of the blocks it leaves undrawn.
inline constexpr uint16_t kSampleGroundArea = 15;
inline constexpr int32_t kSampleGroundBlockX = 15659, kSampleGroundBlockY = 12276;
// The land: the blocks up to this many from the middle one, all at one height, so that the ground drawn
// (flat over a block, sloping to its east and south neighbours over its last grid step) and the ground
// bodies stand on (the planes through the blocks' corners) meet; the columns of blocks west of them, as
// many as kSampleSeaWidth, lie under the sea. The land lies a metre over the sea; every other block is
// flat at 0.
inline constexpr int32_t kSampleLandReach = 2, kSampleSeaWidth = 3;
inline constexpr int16_t kSampleLandHeight = 1, kSampleSeaFloor = -120;
// The height of the block, in the height file's units.
int16_t SampleGroundHeight(int32_t blockX, int32_t blockY);
// The ground's height in metres under a world place (metres east and north): the plane of the three
// corners of the block's triangle under it, the corners at the block's own height and those of its
// neighbours east, south and south-east, the triangle of the north-west corner for a place north-west of
// the block's diagonal.
float SampleGroundHeightAt(double worldEast, double worldNorth);

// The terrain's texture ("terrain_base.dds", grass green), its colour entries ("trcol.dat": sixteen
// greens and browns, then an ambient and a diffuse colour) and the sea tiles' flat blue.
inline constexpr uint32_t kSampleGrassColour = 0xFF50A040;
inline constexpr uint32_t kSampleSeaColour = 0xFF2060B0;
inline constexpr uint32_t kSampleTerrainColourEntries = 18;

// A box standing on z = 0 round (x, y), in metres, its top and four sides in one flat colour.
struct SampleBox {
    float x, y;
    float width, depth, height;  // along x, y and z
    uint32_t colour;
};
// The box as a model frame of the name.
QnModelFrame SampleBoxFrame(const std::string& name, const SampleBox& box);

// The town: one part (id 1) by the shore, its model set "./resource/TOWN/sample/town.set"
// holding a hall, a house and a tower, each a box in its own colour whose collision map (".RCM" beside it)
// is the box's top and sides. The area's entries name the part and the city "Sample Harbour" (city 1),
// whose title plays the sequence "city/sample_city.asq" of the pattern file "ANIM/brv/sample_city.brv".
inline constexpr uint32_t kSampleTownPart = 1;
inline constexpr char kSampleTownFolder[] = "resource/TOWN/sample/";
inline constexpr char16_t kSampleTownModelSet[] = u"./resource/TOWN/sample/town.set";
struct SampleTownBuilding {
    const char* model;
    float x, y;                  // the box's middle from the part's place
    float width, depth, height;  // along x, y and z
    uint32_t colour;
};
inline constexpr SampleTownBuilding kSampleTownBuildings[] = {
    {"hall.DET", 0.0f, 60.0f, 40.0f, 24.0f, 16.0f, 0xFFC04030},
    {"house.DET", -40.0f, 0.0f, 16.0f, 16.0f, 10.0f, 0xFFE0C080},
    {"tower.DET", 40.0f, -20.0f, 10.0f, 10.0f, 36.0f, 0xFF8080A0},
};
// The city's id is also the animation library's id of its title: one no other sequence takes.
inline constexpr uint32_t kSampleCity = 0x6101;
inline constexpr char16_t kSampleCityName[] = u"Sample Harbour";
inline constexpr char16_t kSampleCitySequence[] = u"city/sample_city.asq";
inline constexpr char16_t kSampleCityPatterns[] = u"ANIM/brv/sample_city.brv";
// The title: the city's name in the sample ink on a plate of its own colour ("SPRITE/city_sample.dds"),
// shown once for three seconds across the screen's middle, its top at kSampleCityTitleTop.
inline constexpr uint32_t kSampleCityTitleColour = 0xFFF0E8D0;
inline constexpr int16_t kSampleCityTitleWidth = 256, kSampleCityTitleHeight = 32;
inline constexpr int16_t kSampleCityTitleTop = 96;
// The offsets of the part's and the city's records in their index files.
inline constexpr uint32_t kSampleTownPartOffset = 0, kSampleCityOffset = 0;
// The part's place in kilometres: in the westmost land block of the middle row, 50 m from the shore (the
// block's west edge), on the block's ground.
inline constexpr int32_t kSampleTownBlockX = kSampleGroundBlockX - kSampleLandReach;
inline constexpr float kSampleTownFromBlockWest = 0.05f;
float SampleTownX();
float SampleTownY();
float SampleTownZ();
// The part list, the model set, the buildings' models and collision maps, and the city name list.
void AddGroundTown(SampleFiles& files);

// The area's zone map, which the earth zone map window (263) shows while the player is in the area: a 2D
// map record of "resource/DATA/dat_0001/2DMapData.ADF" (the offset the area's kind-3 attribute gives) of
// 2 x 2 tiles of kSampleZoneMapTile pixels ("zone_map_0.dds" to "zone_map_3.dds", row by row), at
// kSampleZoneMapMetres a pixel from its corner (kilometres east, and south as the map counts), its background
// tile "zone_sea.dds" and its list "resource/DATA/DAT_0006/zone_map.lst". It shows the land, the sea west
// of the shore and the town's buildings seen from above, each in its own colour.
inline constexpr int32_t kSampleZoneMapId = kSampleGroundArea;
inline constexpr int16_t kSampleZoneMapTile = 256;
inline constexpr double kSampleZoneMapMetres = 2.0;
inline constexpr double kSampleZoneMapEast = 15656.75, kSampleZoneMapSouth = 12276.0;
inline constexpr uint32_t kSampleZoneMapLandColour = 0xFF98C878, kSampleZoneMapSeaColour = 0xFF3878C0,
                          kSampleZoneMapTownColour = 0xFF703820;
// The colour the zone map shows at a place (kilometres east, and south).
uint32_t SampleZoneMapColour(double eastKm, double southKm);
// The zone map's tiles, background tile and list; its record.
std::vector<uint8_t> AddGroundZoneMap(SampleFiles& files);

// The height file's rows down to the land's last, the terrain's texture, state block and colour file, and
// the near and far sea tiles.
void AddGroundTerrain(SampleFiles& files);

}  // namespace testsupport
