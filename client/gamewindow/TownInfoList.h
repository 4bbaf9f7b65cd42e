#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "qn/math/QnMath.h"
#include "qn/string/QnString.h"

// The towns and the facilities of one town, read from the text lists under "./resource/DATA/DAT_0010/"
// for the town list window (308). Each line's fields are split at "," (a field in double quotes may hold
// commas); a line with too few fields is skipped and there is no header line:
//   "towninfo.lst": id, name, nation, x, y
//   "facilityinfoNN.lst" (NN the town number, two digits): town id, name, facility index, facility id,
//     x, y, z
// Numbers that are no numbers read 0.

struct TownInfoEntry {
    std::int32_t id = -1;
    tagQN_STRING name;
    tagQN_3DVECTOR position{0.0f, 0.0f, 0.0f};
    std::int32_t nation = 3;

    void SetName(const tagQN_STRING& text) { name = text; }
    void SetPosition(float x, float y, float z) { position = {x, y, z}; }
};

struct FacilityInfoEntry {
    std::int32_t townId = -1;
    std::int32_t facilityIndex = -1;
    std::int32_t facilityId = -1;
    tagQN_STRING name;
    tagQN_3DVECTOR position{0.0f, 0.0f, 0.0f};

    void SetName(const tagQN_STRING& text) { name = text; }
    void SetPosition(float x, float y, float z) { position = {x, y, z}; }
    tagQN_3DVECTOR GetPosition() const { return position; }
};

// Towns in the order added, one entry per id.
class TownInfoEntryList {
  public:
    // 0 when an entry of that id is held already (the first one stays), else 1.
    int Add(const TownInfoEntry& entry);
    int FindById(std::int32_t id, TownInfoEntry& out) const;
    std::size_t Count() const { return entries_.size(); }
    int GetAt(std::size_t index, TownInfoEntry& out) const;
    void Clear() { entries_.clear(); }

  private:
    std::list<TownInfoEntry> entries_;
};

// Facilities in the order added, one entry per town id and facility index.
class FacilityInfoEntryList {
  public:
    int Add(const FacilityInfoEntry& entry);
    int Find(std::int32_t townId, std::int32_t facilityIndex, FacilityInfoEntry& out) const;
    // out := copies of the entries of the town, in list order.
    void Collect(std::int32_t townId, std::vector<FacilityInfoEntry>& out) const;
    void Clear() { entries_.clear(); }

  private:
    std::list<FacilityInfoEntry> entries_;
};

class TownInfoList {
  public:
    // Made on first use; the "Main" task's end deletes it.
    static TownInfoList& GetInstance();
    static void DeleteInstance();

    // Empty the list, then read the file: 0 when it does not open (the list stays empty), else 1.
    int LoadTowns();
    int LoadFacilities(std::int32_t town);

    TownInfoEntryList& Towns() { return towns_; }
    FacilityInfoEntryList& Facilities() { return facilities_; }

  private:
    TownInfoEntryList towns_;
    FacilityInfoEntryList facilities_;
};
