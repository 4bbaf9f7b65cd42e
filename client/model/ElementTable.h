#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct tagQN_FILE;

// A model's part file ("VER01.02"): the numbered element entries (its motions by number) and the part sets
// whose variants are copied over the entries 132 to 137 (138 to 143 for part kinds 50 to 59) while a part of
// their kind is held.

struct ElementEntry {
    int32_t id = 0;
    std::u16string name;
    float valueA = 0.0f;  // the cross-fade length in animation frames
    float valueB = 0.0f;  // the speed factor
    int32_t linked = -1;  // the follow-on entry (0-based); -1 loops
};

struct NamePairRecord {
    int32_t value1 = 0, value2 = 0;
    std::u16string name1;
    int32_t value3 = 0;
    std::u16string name2;
};

struct IdName {
    int32_t id = 0;
    std::u16string name;
};

struct VariantRecord {
    std::array<IdName, 6> pairs{};  // the sixth id is -1 when the file gives five
};

struct VariantGroup {
    static constexpr int32_t kApplied = 2;  // the only type copied over the entries
    int32_t type = 0;
    std::vector<VariantRecord> records;
};

struct NameQuadRecord {
    int32_t value = 0;
    std::array<IdName, 4> pairs{};
};

struct PartSet {
    int32_t id = 0;
    std::vector<NamePairRecord> pairs;
    std::vector<VariantGroup> variantGroups;
    std::vector<NameQuadRecord> quads;
};

struct PartSetGroup {
    int32_t partKind = 0;
    std::vector<PartSet> sets;
};

class ElementTable {
  public:
    static constexpr uint32_t kMaxName = 128;
    static constexpr uint32_t kFirstVariantEntry = 132;
    static constexpr uint32_t kFirstShieldVariantEntry = 138;  // part kinds 50 to 59
    static constexpr uint32_t kVariantPairs = 6;

    virtual ~ElementTable() = default;

    // 1 when the file was read whole; a failure keeps the records read before it.
    int Load(const char16_t* path);
    int CheckVersion(tagQN_FILE* file) const;
    int ReadBody(tagQN_FILE* file);
    void Reset();

    // 1 with the entry copied out, 0 for a number outside the list.
    int GetEntry(int32_t number, ElementEntry& out) const;
    // The first group of the part kind, or -1.
    int32_t FindPartSetGroup(int32_t partKind) const;
    // The variant's pairs over the kind's six entries (the last variant for a number past them); 0 without a
    // part set, or when the element list is too short for the six entries (nothing is written then).
    int ApplyPartVariant(int32_t partKind, int32_t hand, uint32_t variant);
    // The variant count of the last variant group of the kind's part set; 0 without one.
    uint32_t GetPartVariantCount(int32_t partKind, int32_t hand) const;

    const std::vector<ElementEntry>& Entries() const { return entries_; }
    const std::vector<PartSet>& DefaultSets() const { return defaults_; }
    const std::vector<PartSetGroup>& Groups() const { return groups_; }

  private:
    // The part sets used for the kind: its group's, or the defaults.
    const std::vector<PartSet>& SetsFor(int32_t partKind) const;

    std::vector<ElementEntry> entries_;
    std::vector<PartSet> defaults_;
    std::vector<PartSetGroup> groups_;
};
