#include "client/world/AreaTable.h"

namespace {

struct SphereRow {
    std::int32_t id;
    std::int32_t parent;
    std::int32_t music;
    tagQN_3DVECTOR centre;
    std::uint32_t stayRadius;
    std::uint32_t entryRadius;
};

// Extents relative to the centre as minimum, maximum per axis x, y, z, in hundredths of a kilometre.
struct BoxRow {
    std::int32_t id;
    std::int32_t parent;
    std::int32_t music;
    tagQN_3DVECTOR centre;
    float stay[6];
    float entry[6];
};

constexpr std::int32_t kNoParent = -1;

// Space: the unbounded root, the solar system and its planets.
constexpr SphereRow kSpaceZones[] = {
    {50, kNoParent, -1, {0.0f, 0.0f, 0.0f}, SphereAreaZone::kUnbounded, 0},
    {49, 50, -1, {0.0f, 0.0f, 0.0f}, 10000000, 9000000},
    {48, 49, 19, {0.0f, 0.0f, 0.0f}, 250100, 250000},
    {47, 48, 19, {0.0f, 0.0f, 0.0f}, 600, 500},
    {43, 48, 20, {-856.0f, 1422.0f, 0.0f}, 1600, 1500},
    {44, 48, 21, {1567.0f, -704.0f, 0.0f}, 1600, 1500},
    {45, 48, 22, {-705.0f, 710.0f, -213.0f}, 3100, 3000},
    {46, 48, 23, {848.0f, -560.0f, 233.0f}, 3100, 3000},
};

// The ground: the root (whose parent is the space root, which does not list it), the region and its
// areas down to their cores.
constexpr BoxRow kGroundZones[] = {
    {41,
     50,
     -1,
     {20000.0f, -16000.0f, 0.0f},
     {-2000000, 2000000, -1600000, 1600000, -500000, 600000},
     {-4000000, 4000000, -3200000, 3200000, -1000000, 640000}},
    {40,
     41,
     -1,
     {16300.0f, -14450.0f, 0.0f},
     {-300000, 300000, -245000, 245000, -5000, 5000},
     {-250000, 250000, -230000, 230000, -4000, 4000}},
    {3,
     40,
     -1,
     {16597.0f, -14947.0f, 0.0f},
     {-10100, 10100, -10100, 10100, -3000, 3000},
     {-10000, 10000, -10000, 10000, -2500, 2500}},
    {2,
     3,
     3,
     {16597.0f, -14947.0f, 0.0f},
     {-1000, 1600, -1800, 1800, -3000, 3000},
     {-900, 1500, -1700, 1700, -2500, 2500}},
    {1,
     2,
     3,
     {16597.0f, -14947.0f, 0.0f},
     {-300, 300, -300, 300, -2000, 2000},
     {-200, 200, -200, 200, -1500, 1500}},
    {6,
     40,
     -1,
     {17351.0f, -15300.0f, 0.0f},
     {-10100, 10100, -10100, 10100, -3000, 3000},
     {-10000, 10000, -10000, 10000, -2500, 2500}},
    {5,
     6,
     2,
     {17351.0f, -15300.0f, 0.0f},
     {-1500, 1700, -1200, 2000, -3000, 3000},
     {-1400, 1600, -1100, 1900, -2500, 2500}},
    {4,
     5,
     2,
     {17351.0f, -15300.0f, 0.0f},
     {-400, 400, -400, 400, -2000, 2000},
     {-300, 300, -300, 300, -1500, 1500}},
    {9,
     40,
     -1,
     {18134.0f, -14829.0f, 0.0f},
     {-10100, 10100, -10100, 10100, -2000, 2000},
     {-10000, 10000, -10000, 10000, -1500, 1500}},
    {8,
     9,
     1,
     {18134.0f, -14829.0f, 0.0f},
     {-1900, 1200, -1900, 2000, -3000, 3000},
     {-1800, 1100, -1800, 1900, -2500, 2500}},
    {7,
     8,
     1,
     {18134.0f, -14829.0f, 0.0f},
     {-400, 400, -400, 400, -2000, 2000},
     {-300, 300, -300, 300, -1500, 1500}},
    {12,
     40,
     -1,
     {17891.0f, -15024.0f, 0.0f},
     {-10100, 10100, -10100, 10100, -3000, 3000},
     {-10000, 10000, -10000, 10000, -2500, 2500}},
    {11,
     12,
     4,
     {17891.0f, -15024.0f, 0.0f},
     {-1500, 1500, -2200, 1700, -3000, 3000},
     {-1400, 1400, -2100, 1600, -2500, 2500}},
    {10,
     11,
     4,
     {17892.0f, -15026.0f, 0.0f},
     {-400, 400, -400, 450, -3000, 3000},
     {-300, 300, -300, 350, -2500, 2500}},
    {16,
     40,
     -1,
     {15660.0f, -12265.0f, 0.0f},
     {-10100, 10100, -10100, 10100, -3000, 3000},
     {-10000, 10000, -10000, 10000, -2500, 2500}},
    {15,
     16,
     6,
     {15660.0f, -12265.0f, 0.0f},
     {-1600, 1600, -1600, 1600, -3000, 3000},
     {-1500, 1500, -1500, 1500, -2500, 2500}},
    {13,
     15,
     6,
     {15659.5f, -12270.0f, 0.0f},
     {-350, 350, -300, 300, -3000, 3000},
     {-250, 250, -200, 200, -2500, 2500}},
    {14,
     15,
     6,
     {15660.0f, -12264.0f, 0.0f},
     {-400, 400, -250, 250, -3000, 3000},
     {-300, 300, -150, 150, -2500, 2500}},
    {20,
     40,
     -1,
     {13868.0f, -14592.0f, 0.0f},
     {-10100, 10100, -10100, 10100, -3000, 3000},
     {-10000, 10000, -10000, 10000, -2500, 2500}},
    {19,
     20,
     7,
     {13868.0f, -14592.0f, 0.0f},
     {-1600, 1600, -1600, 1600, -3000, 3000},
     {-1500, 1500, -1500, 1500, -2500, 2500}},
    {17,
     19,
     7,
     {13868.0f, -14587.0f, 0.0f},
     {-300, 300, -300, 300, -3000, 3000},
     {-200, 200, -200, 200, -2500, 2500}},
    {18,
     19,
     7,
     {13864.0f, -14592.0f, 0.0f},
     {-400, 400, -250, 250, -2000, 2000},
     {-300, 300, -150, 150, -1500, 1500}},
    {23,
     40,
     5,
     {18362.0f, -14072.0f, 0.0f},
     {-10100, 10100, -10100, 10100, -3000, 3000},
     {-10000, 10000, -10000, 10000, -2500, 2500}},
    {22,
     23,
     5,
     {18362.0f, -14072.0f, 0.0f},
     {-1900, 1000, -1000, 1900, -3000, 3000},
     {-1800, 900, -900, 1800, -2500, 2500}},
    {21,
     22,
     5,
     {18362.0f, -14072.0f, 0.0f},
     {-300, 300, -300, 300, -2000, 2000},
     {-200, 200, -200, 200, -1500, 1500}},
    {26,
     40,
     18,
     {14323.0f, -14551.0f, 0.0f},
     {-10100, 10100, -10100, 10100, -3000, 3000},
     {-10000, 10000, -10000, 10000, -2500, 2500}},
    {25,
     26,
     18,
     {14323.0f, -14551.0f, 0.0f},
     {-1900, 1900, -1900, 1900, -3000, 3000},
     {-1800, 1800, -1800, 1800, -2500, 2500}},
    {24,
     25,
     18,
     {14322.0f, -14552.0f, 0.0f},
     {-350, 350, -550, 550, -3000, 3000},
     {-250, 250, -450, 450, -2500, 2500}},
    {27,
     40,
     8,
     {15727.2f, -13840.8f, 0.0f},
     {-10100, 10100, -10100, 10100, -3000, 3000},
     {-10000, 10000, -10000, 10000, -2500, 2500}},
    {28,
     40,
     -1,
     {16065.0f, -13658.5f, 0.0f},
     {-10100, 10100, -10100, 10100, -3000, 3000},
     {-10000, 10000, -10000, 10000, -2500, 2500}},
    {29,
     40,
     -1,
     {17450.0f, -15720.0f, 0.0f},
     {-10100, 10100, -10100, 10100, -3000, 3000},
     {-10000, 10000, -10000, 10000, -2500, 2500}},
    {30,
     40,
     -1,
     {17796.0f, -15170.0f, 0.0f},
     {-10100, 10100, -10100, 10100, -3000, 3000},
     {-10000, 10000, -10000, 10000, -2500, 2500}},
    {31,
     40,
     -1,
     {17797.729f, -15299.54f, 0.0f},
     {-600, 600, -300, 300, -3000, 3000},
     {-550, 550, -200, 200, -2500, 2500}},
    {33,
     12,
     4,
     {17870.0f, -15006.0f, 0.0f},
     {-1500, 1500, -1500, 1500, -3000, 3000},
     {-1400, 1400, -1400, 1400, -2500, 2500}},
    {32,
     33,
     4,
     {17870.0f, -15006.0f, 0.0f},
     {-300, 300, -300, 300, -3000, 3000},
     {-200, 200, -200, 200, -2500, 2500}},
    {35,
     26,
     18,
     {14345.0f, -14523.0f, 0.0f},
     {-1500, 1500, -1500, 1500, -3000, 3000},
     {-1400, 1400, -1400, 1400, -2500, 2500}},
    {34,
     35,
     18,
     {14345.0f, -14523.0f, 0.0f},
     {-600, 600, -600, 600, -3000, 3000},
     {-500, 500, -500, 500, -2500, 2500}},
    {37,
     3,
     3,
     {16623.0f, -14922.0f, 0.0f},
     {-1500, 1500, -1500, 1500, -3000, 3000},
     {-1400, 1400, -1400, 1400, -2500, 2500}},
    {36,
     37,
     3,
     {16623.0f, -14922.0f, 0.0f},
     {-300, 300, -300, 300, -3000, 3000},
     {-200, 200, -200, 200, -2500, 2500}},
    {39,
     23,
     5,
     {18331.0f, -14090.0f, 0.0f},
     {-1500, 1500, -1500, 1500, -3000, 3000},
     {-1400, 1400, -1400, 1400, -2500, 2500}},
    {38,
     39,
     5,
     {18331.0f, -14090.0f, 0.0f},
     {-600, 600, -600, 600, -3000, 3000},
     {-500, 500, -500, 500, -2500, 2500}},
};

constexpr std::int32_t kGroundRoot = 41;
constexpr float kKilometresPerMetre = 0.001f;

}  // namespace

AreaTable::AreaTable() { BuildAreaObjects(); }

AreaTable::~AreaTable() = default;

void AreaTable::BuildAreaObjects() {
    zones_.clear();
    roots_.clear();
    const auto attach = [this](std::unique_ptr<AreaZone> zone, std::int32_t parentId) {
        AreaZone* added = zones_.emplace_back(std::move(zone)).get();
        if (parentId == kNoParent) return;
        AreaZone* parent = FindArea(parentId);
        if (added->id == kGroundRoot) {
            added->parent = parent;
        } else {
            parent->AddChild(added);
        }
    };
    for (const SphereRow& row : kSpaceZones) {
        auto zone = std::make_unique<SphereAreaZone>();
        zone->id = row.id;
        zone->code = AreaZone::kSpace;
        zone->music = row.music;
        zone->centre = row.centre;
        zone->stayRadius = row.stayRadius;
        zone->entryRadius = row.entryRadius;
        attach(std::move(zone), row.parent);
    }
    for (const BoxRow& row : kGroundZones) {
        auto zone = std::make_unique<BoxAreaZone>();
        zone->id = row.id;
        zone->code = AreaZone::kGround;
        zone->music = row.music;
        zone->centre = row.centre;
        zone->stayMinimum = {row.stay[0], row.stay[2], row.stay[4]};
        zone->stayMaximum = {row.stay[1], row.stay[3], row.stay[5]};
        zone->entryMinimum = {row.entry[0], row.entry[2], row.entry[4]};
        zone->entryMaximum = {row.entry[1], row.entry[3], row.entry[5]};
        attach(std::move(zone), row.parent);
    }
    roots_ = {FindArea(50), FindArea(kGroundRoot)};
}

std::int32_t AreaTable::IndexOfArea(std::int32_t id) const {
    for (std::size_t i = 0; i < zones_.size(); ++i) {
        if (zones_[i]->id == id) return static_cast<std::int32_t>(i);
    }
    return -1;
}

AreaZone* AreaTable::FindArea(std::int32_t id) const {
    const std::int32_t index = IndexOfArea(id);
    return index < 0 ? nullptr : zones_[static_cast<std::size_t>(index)].get();
}

std::int32_t AreaTable::ResolveArea(std::int32_t code, const tagQN_3DVECTOR& position) const {
    for (AreaZone* root : roots_) {
        if (root->code != code) continue;
        AreaZone* zone = root;
        for (AreaZone* next = zone->Locate(position); next && next->id != zone->id;
             next = zone->Locate(position))
            zone = next;
        return zone->id;
    }
    return -1;
}

tagQN_3DVECTOR AreaPositionOfWorldMetres(const tagQN_3DVECTOR& metres) {
    return {metres.x * kKilometresPerMetre, metres.y * kKilometresPerMetre, metres.z * kKilometresPerMetre};
}
