#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/model/objdata/WeaponPart.h"
#include "client/xm/XmFlyWeight.h"

// An entry of "WeaponList.wlf": the weapon model number's part file and attach flags, and whether it may
// take the alternative snap mount.
struct WeaponListEntry {
    uint32_t number = 0;
    uint32_t attachFlags = 0;
    std::u16string fileName;
    int32_t variantFlag = 0;
};

// Makes the cache's parts from their files and holds the cache's share of each. A holder keeps its own
// share, so a part the cache gives up stays whole until its last holder lets go.
class WeaponPartShares {
  public:
    const WeaponPart* Create(const std::u16string& key);
    void Destroy(const WeaponPart*& part);
    std::shared_ptr<const WeaponPart> Share(const WeaponPart* part) const;
    // Part files read so far.
    uint32_t Opens() const { return opens_; }

  private:
    std::unordered_map<const WeaponPart*, std::shared_ptr<const WeaponPart>> held_;
    uint32_t opens_ = 0;
};

// The weapon list and the parts of its files, each read once and shared: a part no one holds stays among
// the five most recently given up, so asking again soon reads nothing.
class WeaponPartCache {
  public:
    static constexpr uint32_t kIdleParts = 5;

    // Reads "./resource/OBJECT/OBJ_0007/WeaponList.wlf" in place of the list (a missing or bad file leaves
    // it empty, a short one the entries before the fault), then gives every part up.
    void LoadWeaponList();
    // The highest index of the number, or -1.
    int32_t FindWeaponIndex(uint32_t number) const;
    const WeaponListEntry* FindWeaponEntry(uint32_t number) const;
    const std::vector<WeaponListEntry>& WeaponList() const { return list_; }

    // The part of the file name (under the weapon folder), null (reported) when it cannot be read.
    std::shared_ptr<const WeaponPart> GetObject(const std::u16string& key);
    std::shared_ptr<const WeaponPart> GetWeaponModel(uint32_t number);
    // Gives the holder's part back and clears the handle; an unknown part is reported and kept.
    void Release(std::shared_ptr<const WeaponPart>& part);
    void ReleaseWeaponModel(std::shared_ptr<const WeaponPart>& part) {
        if (part) Release(part);
    }
    // The cache gives up every part; holders keep theirs.
    void ReleaseAll() { parts_.ReleaseAll(); }

    uint32_t InUseCount() const { return parts_.InUseCount(); }
    uint32_t IdleCount() const { return parts_.ReleasedCount(); }
    uint32_t FreeEntries() const { return parts_.Pool().FreeCount(); }
    uint32_t Opens() const { return parts_.Ops().Opens(); }

  private:
    class Parts : public CXmFlyWeight<const WeaponPart, WeaponPartShares> {
      public:
        Parts() : CXmFlyWeight(kIdleParts) {}
        const WeaponPartShares& Ops() const { return ops_; }
    };

    std::vector<WeaponListEntry> list_;
    Parts parts_;
};

// The weapon part cache of the game state's object data manager; null while there is none.
WeaponPartCache* FindWeaponPartCache();
