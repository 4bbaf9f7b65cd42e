#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct tagQN_FILE;

// The wearable items of the human body, by wear ID, from the wear list (".xowl").

// The body regions an item covers (bits 0 to 9 are the body frames of the human data).
enum XmInfluencePart : uint32_t {
    kXmInfluenceNeck = 0x001,
    kXmInfluenceChest = 0x002,
    kXmInfluenceAbdomen = 0x004,
    kXmInfluenceCrotch = 0x008,
    kXmInfluenceThigh = 0x010,
    kXmInfluenceLeg = 0x020,
    kXmInfluenceFoot = 0x040,
    kXmInfluenceUpperArm = 0x080,
    kXmInfluenceArm = 0x100,
    kXmInfluenceHand = 0x200,
    kXmInfluenceHead = 0x400,
};

// One item: its model for each sex, the attach model, the piece taken out of the model, its default
// materials, the regions it covers and the attach frames it may hang on (bit n: attach frame n).
class CXmWearData {
  public:
    static constexpr uint16_t kCurrentVersion = 0x0103;

    virtual ~CXmWearData() = default;

    // One record, in whichever version 0x0100 to 0x0103 it was written.
    virtual bool LoadData(tagQN_FILE* file);
    virtual void Clear() { *this = CXmWearData(); }
    // Always in the current version.
    virtual bool SaveData(tagQN_FILE* file) const;
    void Dump(uint16_t depth) const;

    // 0xFFFFFFFF past the last.
    uint32_t DefaultMaterialId(uint32_t index) const {
        return index < defaultMaterialIds.size() ? defaultMaterialIds[index] : 0xFFFFFFFF;
    }
    // DET name 1 for sex 0, DET name 2 for any other.
    bool HasDetName(int32_t sex) const { return !(sex == 0 ? detName1 : detName2).empty(); }

    std::u16string detName1;
    std::u16string detName2;
    std::u16string attachDetName;
    std::u16string pickupName;
    std::vector<uint32_t> defaultMaterialIds;
    uint32_t wearId = 0xFFFFFFFF;
    uint32_t influencePartsMask = 0;
    uint32_t wearType = 0;
    uint32_t wearCategory = 11;
    uint16_t attachPartsFlags = 0;
    bool skinnedMesh = true;
};

// Every wear record, sorted by wear ID, IDs unique.
class CXmWearDataManager {
  public:
    // The list of the file (extension "XOWL"); records stored before a failure stay.
    bool LoadData(const char16_t* path);
    const CXmWearData* GetWearData(uint32_t wearId) const;
    // A copy of the record in its place; null (and a report) when its wear ID is already stored.
    const CXmWearData* AddWearData(const CXmWearData& record);
    void Clear() { records_.clear(); }
    size_t Count() const { return records_.size(); }

  private:
    bool ReadList(tagQN_FILE* file);

    std::vector<std::unique_ptr<CXmWearData>> records_;
};
