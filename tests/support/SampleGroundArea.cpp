/*
 * Builds the terrain, town and zone map files of a small test area in memory and adds them to the
 * caller's SampleFiles. One block height function feeds the height file, the town's level and the
 * ground lookup, so the three agree; the drawn boxes and their collision maps share corners and
 * faces in the same way. The three Add functions can run in any order, as none reads what another
 * wrote. World y falls southward while block rows count up, so the sign flips where the two meet.
 */
#include "tests/support/SampleGroundArea.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "client/world/terrain/TerrainColourFile.h"
#include "client/world/terrain/TerrainGlobals.h"
#include "qn/formats/CollisionMapFile.h"
#include "qn/formats/DdsFile.h"
#include "qn/formats/DeviceValues.h"
#include "qn/formats/ModelFile.h"
#include "qn/formats/StateBlockText.h"
#include "tests/support/MapDataFiles.h"
#include "tests/support/SampleGameScene.h"
#include "tests/support/TerrainColourFiles.h"
#include "tests/support/TerrainHeightFiles.h"
#include "tests/support/TownFiles.h"

namespace testsupport {
namespace {

// The range constructor keeps zero bytes, where building from a C string would stop at the first.
std::string Bytes(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A flat square tile of the colour, its middle at the origin, seen from above and below.
std::string SeaTileModel(const char* name, float half) {
    QnModelMesh mesh;
    for (const auto& [x, y] : {std::pair{-half, -half}, {half, -half}, {half, half}, {-half, half}}) {
        QnModelVertex vertex;
        vertex.position = {x, y, 0.0f};
        vertex.normal = {0.0f, 0.0f, 1.0f};
        vertex.colour = kSampleSeaColour;
        mesh.vertices.push_back(vertex);
    }
    // The same four corners serve both sides: two triangles wound to face up, then the same two
    // with a pair of corners swapped to face down. The look below takes the index count, 12, so it
    // must come after this.
    mesh.indices = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
    mesh.attributes.push_back(FlatLook(kSampleSeaColour, uint32_t(mesh.indices.size())));
    QnModelFrame root;
    root.name = name;
    root.boxMin = {-half, -half, 0.0f};
    root.boxMax = {half, half, 0.0f};
    root.meshes.push_back(mesh);
    return ModelFileBytes({root});
}

// Sixteen colour entries from dark green to light brown, then the material's ambient and diffuse.
std::string TerrainColourText() {
    std::vector<TerrainColourLine> lines;
    // Runs from 60, 150, 50 at entry 0 to 180, 120, 95 at entry 15. The two lines after the loop
    // bring the total to the 18 of kSampleTerrainColourEntries.
    for (long entry = 0; entry < 16; ++entry)
        lines.push_back({60 + 8 * entry, 150 - 2 * entry, 50 + 3 * entry});
    lines.push_back({96, 96, 96});
    lines.push_back({255, 255, 255});
    return WriteTerrainColourFile(lines);
}

// The eight corners of a box standing on z = 0, bottom four first.
std::array<std::array<float, 3>, 8> BoxCorners(const SampleBox& b) {
    const float x0 = b.x - b.width / 2, x1 = b.x + b.width / 2, y0 = b.y - b.depth / 2,
                y1 = b.y + b.depth / 2;
    // Corner n + 4 lies straight above corner n, and corners 0 and 6 are the lowest and highest on
    // all three axes; the face table and SampleBoxFrame's bounds rely on this order. The hall runs
    // from -20, 48, 0 to 20, 72, 16.
    return {{{x0, y0, 0},
             {x1, y0, 0},
             {x1, y1, 0},
             {x0, y1, 0},
             {x0, y0, b.height},
             {x1, y0, b.height},
             {x1, y1, b.height},
             {x0, y1, b.height}}};
}

// The box's top and four sides as corner indices, each wound counter-clockwise seen from outside.
constexpr uint16_t kBoxFaces[][3] = {{4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4}, {1, 2, 6},
                                     {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}};

std::string BuildingModel(const SampleTownBuilding& building) {
    // The building's offset from the town goes into the vertices themselves, which is why
    // AddGroundTown gives the set entry just a name.
    return ModelFileBytes(
        {SampleBoxFrame(building.model, {building.x, building.y, building.width, building.depth,
                                         building.height, building.colour})});
}

std::string BuildingCollisionMap(const SampleTownBuilding& building) {
    // The colour is 0 because BoxCorners reads the place and size alone.
    const auto corners =
        BoxCorners({building.x, building.y, building.width, building.depth, building.height, 0});
    std::vector<QnCollisionTriangle> triangles;
    for (const auto& face : kBoxFaces) {
        QnCollisionTriangle triangle;
        // The triangle's corners are one flat array of nine floats: the z of corner 2 goes to
        // index 3 * 2 + 2 = 8.
        for (int corner = 0; corner < 3; ++corner)
            for (int axis = 0; axis < 3; ++axis)
                triangle.corners[3 * corner + axis] = corners[face[corner]][axis];
        triangles.push_back(triangle);
    }
    return Bytes(WriteCollisionMapFile(triangles));
}

std::string WithoutExtension(const char* model) {
    const std::string name = model;
    // "hall.DET" gives "hall". A name without a dot comes back whole, since npos as a length means
    // up to the end.
    return name.substr(0, name.find_last_of('.'));
}

}  // namespace

QnModelFrame SampleBoxFrame(const std::string& name, const SampleBox& box) {
    const auto corners = BoxCorners(box);
    QnModelMesh mesh;
    for (const auto& corner : corners) {
        QnModelVertex vertex;
        vertex.position = corner;
        // Neighbouring faces share these eight vertices, so a vertex can't hold a normal for each
        // face; all point up, the sides' too.
        vertex.normal = {0.0f, 0.0f, 1.0f};
        vertex.colour = box.colour;
        mesh.vertices.push_back(vertex);
    }
    // Ten triangles give 30 indices; the underside has none.
    for (const auto& face : kBoxFaces) mesh.indices.insert(mesh.indices.end(), face, face + 3);
    mesh.attributes.push_back(FlatLook(box.colour, uint32_t(mesh.indices.size())));
    QnModelFrame frame;
    frame.name = name;
    frame.boxMin = corners[0];
    frame.boxMax = corners[6];
    frame.meshes.push_back(mesh);
    return frame;
}

// A float near 15657 moves in steps of 1/1024 km, so 15657.05 is held as about 15657.0498, some 20
// cm further west. Places measured from the town start from this rounded value.
float SampleTownX() { return float(kSampleTownBlockX) + kSampleTownFromBlockWest; }
// Half a block south of the row's north edge: row 12276 gives -12276.5.
float SampleTownY() { return -float(kSampleGroundBlockY) - 0.5f; }
// From metres to kilometres: the land's height of 1 becomes 0.001.
float SampleTownZ() { return float(SampleGroundHeight(kSampleTownBlockX, kSampleGroundBlockY)) / 1000.0f; }

void AddGroundTown(SampleFiles& files) {
    std::vector<TownElementFixture> elements;
    for (const SampleTownBuilding& building : kSampleTownBuildings) {
        const std::string model = building.model;
        // Copying char by char into UTF-16 is right just for ASCII names, which these are.
        elements.push_back({.name = std::u16string(model.begin(), model.end())});
        files[kSampleTownFolder + model] = BuildingModel(building);
        files[kSampleTownFolder + WithoutExtension(building.model) + ".RCM"] = BuildingCollisionMap(building);
    }
    files[kSampleTownFolder + std::string("town.set")] = Bytes(TownModelSetFile(elements));
    const IndexFile parts = TownPartListFile({{.id = kSampleTownPart,
                                               .x = SampleTownX(),
                                               .y = SampleTownY(),
                                               .z = SampleTownZ(),
                                               .modelSet = kSampleTownModelSet}});
    files["resource/DATA/dat_0001/PartList.ADF"] = Bytes(parts.bytes);
    const IndexFile cities = CityNameListFile(
        {{.cityId = kSampleCity, .sequence = kSampleCitySequence, .pattern = kSampleCityPatterns}});
    files["resource/DATA/dat_0001/CityNameList.ADF"] = Bytes(cities.bytes);
}

uint32_t SampleZoneMapColour(double eastKm, double southKm) {
    // South is negated to world north before the town's place is taken off: 12276.44 km south lies
    // 60 m north of the town, the middle of the hall.
    const double partEast = (eastKm - SampleTownX()) * 1000.0,
                 partNorth = (-southKm - SampleTownY()) * 1000.0;
    // Buildings are tested before the ground, as they stand on land and would otherwise get its
    // colour. Their edges count as inside.
    for (const SampleTownBuilding& building : kSampleTownBuildings)
        if (std::abs(partEast - building.x) <= building.width / 2 &&
            std::abs(partNorth - building.y) <= building.depth / 2)
            return kSampleZoneMapTownColour;
    return eastKm < double(kSampleTownBlockX) ? kSampleZoneMapSeaColour : kSampleZoneMapLandColour;
}

std::vector<uint8_t> AddGroundZoneMap(SampleFiles& files) {
    constexpr int32_t kSide = 2;
    const auto texture = [](const QnImage& image) {
        return Bytes(WriteDdsFile(QnDdsFormat::A8R8G8B8, image.width, image.height, 1,
                                  PackDdsPixels(QnDdsFormat::A8R8G8B8, image)));
    };
    // The background tile heads the list and the map tiles follow row by row, each line ending in
    // CRLF.
    std::string list = "zone_sea.dds\r\n";
    for (int32_t row = 0; row < kSide; ++row)
        for (int32_t column = 0; column < kSide; ++column) {
            // Pixels are added row after row from the north-west. The shore lies 250 m from the
            // map's west edge, between the middles of pixel 124 (249 m, sea) and pixel 125 (251 m,
            // land), so no sample falls on it.
            QnImage tile{uint32_t(kSampleZoneMapTile), uint32_t(kSampleZoneMapTile), {}};
            // Each pixel the colour at its middle.
            for (int32_t y = 0; y < kSampleZoneMapTile; ++y)
                for (int32_t x = 0; x < kSampleZoneMapTile; ++x)
                    tile.argb.push_back(
                        SampleZoneMapColour(kSampleZoneMapEast + (column * kSampleZoneMapTile + x + 0.5) *
                                                                     kSampleZoneMapMetres / 1000.0,
                                            kSampleZoneMapSouth + (row * kSampleZoneMapTile + y + 0.5) *
                                                                      kSampleZoneMapMetres / 1000.0));
            // Row 1, column 0 gives "zone_map_2.dds".
            const std::string name = "zone_map_" + std::to_string(row * kSide + column) + ".dds";
            files["SPRITE/" + name] = texture(tile);
            list += name + "\r\n";
        }
    const uint32_t tile = uint32_t(kSampleZoneMapTile);
    files["SPRITE/zone_sea.dds"] =
        texture({tile, tile, std::vector<uint32_t>(size_t(tile) * tile, kSampleZoneMapSeaColour)});
    files["resource/DATA/DAT_0006/zone_map.lst"] = list;
    Map2DRecordFields record;
    record.mapId = kSampleZoneMapId;
    record.listFile = u"zone_map.lst";
    record.title = u"Sample Harbour";
    record.tileWidth = record.tileHeight = kSampleZoneMapTile;
    record.columns = record.rows = kSide;
    // 2 tiles of 256 pixels at 2 m make 1024 m, stored as 1.024 km.
    record.extentX = record.extentY = float(kSide * kSampleZoneMapTile * kSampleZoneMapMetres / 1000.0);
    record.zoom = 1.0f;
    record.originX = float(kSampleZoneMapEast);
    record.originY = float(kSampleZoneMapSouth);
    return WriteMap2DRecord(record);
}

int16_t SampleGroundHeight(int32_t blockX, int32_t blockY) {
    const int32_t east = blockX - kSampleGroundBlockX, south = blockY - kSampleGroundBlockY;
    // Rows 12274 to 12278 and columns 15654 to 15661 get past this test.
    if (std::abs(south) > kSampleLandReach || east < -kSampleLandReach - kSampleSeaWidth ||
        east > kSampleLandReach)
        return 0;
    // Columns 15654 to 15656, where east is -5 to -3.
    if (east < -kSampleLandReach) return kSampleSeaFloor;
    return kSampleLandHeight;
}

float SampleGroundHeightAt(double worldEast, double worldNorth) {
    // World north -12276500 falls in row 12276 with y = 0.5, halfway up the block.
    const auto blockX = int32_t(std::floor(worldEast / 1000.0)),
               blockY = int32_t(std::floor(-worldNorth / 1000.0));
    // Across the block from its west edge and up it from its south edge, as fractions.
    const double x = worldEast / 1000.0 - blockX, y = 1.0 + worldNorth / 1000.0 + blockY;
    // A block's own height sits at its north-west corner, so the other three corners come from its
    // neighbours.
    const double northWest = SampleGroundHeight(blockX, blockY),
                 northEast = SampleGroundHeight(blockX + 1, blockY),
                 southWest = SampleGroundHeight(blockX, blockY + 1),
                 southEast = SampleGroundHeight(blockX + 1, blockY + 1);
    // The diagonal runs from the south-west corner to the north-east one. In column 15656 of the
    // middle row, x = 0.25 and y = 0.5 give -120 + 121 * 0.25 = -89.75.
    if (y >= x) return float(northWest + (northEast - northWest) * x + (southWest - northWest) * (1.0 - y));
    // On the diagonal both formulas come to the same mix of south-west and north-east, so the
    // ground has no step there.
    return float(southEast + (southWest - southEast) * (1.0 - x) + (northEast - southEast) * y);
}

void AddGroundTerrain(SampleFiles& files) {
    // The + 1 takes in the land's last row, 12278.
    const int rows = kSampleGroundBlockY + kSampleLandReach + 1 - kTerrainGridOriginY;
    files["OBJECT/terrain/au.tr"] = Bytes(WriteTerrainHeightRows(rows, [](int column, int row) {
        return SampleGroundHeight(column + kTerrainGridOriginX, row + kTerrainGridOriginY);
    }));
    files[kTerrainColourFileName] = TerrainColourText();
    // The pixel count must match the width times the height.
    const QnImage grass{64, 64, std::vector<uint32_t>(64 * 64, kSampleGrassColour)};
    files[std::string(kSampleTextureFolder) + "terrain_base.dds"] = Bytes(WriteDdsFile(
        QnDdsFormat::A8R8G8B8, grass.width, grass.height, 1, PackDdsPixels(QnDdsFormat::A8R8G8B8, grass)));
    // D3DRS_LIGHTING at 0 turns Direct3D's fixed-function lighting off.
    files["STATE/terrain.rss"] = WriteStateBlockText({{QnStateKind::Render, 0, D3DRS_LIGHTING, 0}});
    // Half a side of 500 makes a tile 1000 across, the length of a block in metres.
    files["OBJECT/terrain/SEA_NEAR.DET"] = SeaTileModel("sea_near", 500.0f);
    files["OBJECT/terrain/SEA_FAR.DET"] = SeaTileModel("sea_far", 500.0f);
}

}  // namespace testsupport
