#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/model/objdata/ObjectFactory.h"
#include "client/model/objdata/WeaponList.h"
#include "client/model/pool/HexIdHashTable.h"
#include "qn/math/QnMath.h"

struct tagQN_FILE;

// What "IDLink.bin" says of a model id: its model-set file, its category (0 a weapon item) and the three
// files of its window preview.
struct IdLinkRecord {
    std::u16string name;
    uint32_t modelId = 0;
    int32_t category = 0;
    uint32_t value = 0;
    std::u16string previewModel, previewSecond, previewPose;
};

// A row of "WeaponLink.bin" (key: a weapon key; pairs: carrying model id, weapon model number) or of
// "EquipLink.bin" (key: a model id; pairs: weapon key, hand code).
struct LinkPair {
    uint32_t first = 0, second = 0;
};
struct LinkRecord {
    uint32_t key = 0;
    std::vector<LinkPair> pairs;
};

// The client's register of machine and object data: the link tables, the object factory and the weapon
// list. Bit 0 of its state word is set while a reload awaits its reply; bit 1 while a weapon change does.
// It keeps a copy of the own player's position.
class ObjectDataManager {
  public:
    static constexpr int32_t kCategories = 6;
    static constexpr uint16_t kLinkVersion = 257;

    ObjectDataManager() = default;
    ObjectDataManager(const ObjectDataManager&) = delete;
    ObjectDataManager& operator=(const ObjectDataManager&) = delete;

    const ObjectFactory* GetObjectFactory() const { return &factory_; }
    WeaponList& GetWeaponList() { return weapons_; }

    // The id links; false at a category of 6 or more, a repeated model id, a text over 259 units or a
    // short file (the rows before it stay).
    bool ReadIdLink(tagQN_FILE* file);
    // A link table ("VER" 257); false, the table untouched, for another version or a short file.
    bool ReadWeaponLink(tagQN_FILE* file);
    bool ReadEquipLink(tagQN_FILE* file);
    const IdLinkRecord* FindIdLink(uint32_t modelId) const;
    // By binary search over the file's order (ascending or descending by key); null when absent.
    const LinkRecord* FindWeaponLink(uint32_t key) const;
    const LinkRecord* FindEquipLink(uint32_t key) const;
    // The weapon model number the weapon key gives the model: its pair's, else the first pair's; -1 without
    // a row or pairs.
    int32_t SelectWeaponModel(uint32_t modelId, uint32_t weaponKey) const;
    // The item of the weapon link of the colour ID with the parts ID (the colour's first when no parts ID
    // matches); -1 for an unknown colour ID.
    int32_t FindWeaponLinkItem(int32_t colourId, int32_t partsId) const;

    void SetStateBit0(bool on) { SetBit(1, on); }
    void SetStateFlag(bool on) { SetBit(2, on); }
    std::uint16_t StateWord() const { return stateWord_; }
    // The copy of the own player's local position that collision and machine control read.
    void SetPlayerPosition(const tagQN_3DVECTOR& position) { playerPosition_ = position; }
    const tagQN_3DVECTOR& PlayerPosition() const { return playerPosition_; }

  private:
    void SetBit(std::uint16_t bit, bool on) {
        stateWord_ = static_cast<std::uint16_t>(on ? stateWord_ | bit : stateWord_ & ~bit);
    }

    ObjectFactory factory_;
    WeaponList weapons_;
    std::vector<std::unique_ptr<IdLinkRecord>> idLinkRows_;
    HexIdHashTable<const IdLinkRecord> idLinks_;
    std::vector<LinkRecord> weaponLinks_;
    std::vector<LinkRecord> equipLinks_;
    std::uint16_t stateWord_ = 0;
    tagQN_3DVECTOR playerPosition_;
};
