#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/model/pool/HexIdHashTable.h"
#include "qn/math/QnMath.h"

class CXm3DObject;
class ControlInput;
class FrameBulletList;
class ModelObject;
class ObjectFactory;
class WeaponPartCache;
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

// A body parameter set of the own machine: a vector of its engine (x 0.01) and two settings of its template
// (x 0.0001).
struct MachineBodyParams {
    float x = 0.0f, y = 0.0f, z = 0.0f, a = 0.0f, b = 0.0f;
};

// The one way in to the world's object data: the link tables, the weapon list and its shared parts, the
// object factory, the frame bullets, the key configuration, the two preview humans and the own machine's
// state. The Player task makes and loads it; while there is none, readers answer null or their defaults.
class ObjectDataManager {
  public:
    static constexpr int32_t kCategories = 6;
    static constexpr uint16_t kLinkVersion = 257;
    static constexpr uint32_t kBodyParamSets = 4;
    // Run on a model object loaded with call-setup: the equip-link routine in the client.
    using SetupCallback = void (*)(ModelObject& model, uint32_t modelId);

    ObjectDataManager();
    virtual ~ObjectDataManager();
    ObjectDataManager(const ObjectDataManager&) = delete;
    ObjectDataManager& operator=(const ObjectDataManager&) = delete;

    // Clears, reads the three link files in turn and, unless one is missing, makes the sub-objects still
    // absent. True when all three read; a missing file answers false before anything is made.
    bool Load();
    // Empties the tables, deletes the sub-objects and the preview humans and resets the machine values; the
    // state words, the frame timer and the player position stay.
    void Clear();
    // Stores a routine that is not null; answers the stored one.
    SetupCallback SetCallback(SetupCallback routine);

    // The id links; false at a category of 6 or more, a repeated model id, a text over 259 units or a
    // short file (the rows before it stay).
    bool ReadIdLink(tagQN_FILE* file);
    // A link table (version 257); false, the table untouched, for another version or a short file.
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

    // Null before the first load and after Clear.
    const ObjectFactory* GetObjectFactory() const { return factory_.get(); }
    WeaponPartCache* GetWeaponPartCache() const { return weaponParts_.get(); }
    FrameBulletList* GetFrameBulletList() const { return bullets_.get(); }
    ControlInput* GetControlInput() const { return controlInput_.get(); }
    // A model object of the model set, null when it cannot be read or there is no factory; with call-setup
    // the setup routine equips it first.
    std::unique_ptr<ModelObject> LoadModel(const char16_t* modelSetName, uint32_t modelId,
                                           bool callSetup) const;

    // Preview slot 0 or 1; null for any other index.
    std::unique_ptr<CXm3DObject>* GetModelSlot(int32_t index);
    // Releases the slot's model through the asset library: 1 when it did; 0 for an empty slot or another
    // index.
    int ReleaseModelSlot(int32_t index);
    // Dresses the slot's human: slot 0 as the own player looks now, slot 1 in the session's preview
    // outfit. False for another slot, an empty one or looks that cannot be had.
    bool ApplyPreviewLooks(int32_t slot);

    // Bit 0 of the state word: a reload awaits its reply; bit 1: an equipment change is pending.
    void SetStateBit0(bool on) { SetBit(stateWord_, 1, on); }
    void SetStateFlag(bool on) { SetBit(stateWord_, 2, on); }
    bool GetStateFlag() const { return (stateWord_ & 2) != 0; }
    bool IsStateWordZero() const { return stateWord_ == 0; }
    std::uint16_t StateWord() const { return stateWord_; }
    // The bits machine control states raise during a frame; the own player's step clears them first.
    void SetControlStateBit0(bool on) { SetBit(controlStateWord_, 1, on); }
    void SetControlStateFlag(bool on) { SetBit(controlStateWord_, 2, on); }
    bool IsStateValueZero() const { return controlStateWord_ == 0; }
    void ClearStateValue() { controlStateWord_ = 0; }

    // The copy of the own player's local position that collision and machine control read.
    void SetPlayerPosition(const tagQN_3DVECTOR& position) { playerPosition_ = position; }
    const tagQN_3DVECTOR& GetPlayerPositionRef() const { return playerPosition_; }

    // The own machine's body parameters, capacity and item id from the player data and its template; false
    // (the sets zeroed, capacity 1, both state words cleared) when the item or its template is unknown.
    bool SetupMachineParameters(uint64_t machineItemId);
    // Member of set index; 0.0 outside 0 to 3.
    float GetBodyParamX(int32_t index) const { return BodyParams(index).x; }
    float GetBodyParamY(int32_t index) const { return BodyParams(index).y; }
    float GetBodyParamZ(int32_t index) const { return BodyParams(index).z; }
    float GetBodyParamA(int32_t index) const { return BodyParams(index).a; }
    float GetBodyParamB(int32_t index) const { return BodyParams(index).b; }
    // Sets one set (0 to 3; others are ignored) and the capacity directly.
    void SetBodyParams(int32_t index, const MachineBodyParams& params) {
        if (index >= 0 && uint32_t(index) < kBodyParamSets) bodyParams_[index] = params;
    }
    void SetMachineCapacity(int64_t capacity) { machineCapacity_ = capacity; }
    const uint64_t& MachineItemId() const { return machineItemId_; }
    const int64_t& MachineCapacity() const { return machineCapacity_; }

    // Read and written by the player and machine control code.
    int32_t modelChangeBusy = 0;
    bool applyAbilityLimit = true;
    bool applyLoadFactor = true;
    float frameTimer = 0.0f;

  private:
    static void SetBit(std::uint16_t& word, std::uint16_t bit, bool on) {
        word = static_cast<std::uint16_t>(on ? word | bit : word & ~bit);
    }
    const MachineBodyParams& BodyParams(int32_t index) const;
    void ResetMachineValues();

    std::vector<std::unique_ptr<IdLinkRecord>> idLinkRows_;
    HexIdHashTable<const IdLinkRecord> idLinks_;
    SetupCallback setup_;
    std::vector<LinkRecord> weaponLinks_;
    std::vector<LinkRecord> equipLinks_;
    std::array<std::unique_ptr<CXm3DObject>, 2> modelSlots_;
    std::unique_ptr<ObjectFactory> factory_;
    std::unique_ptr<WeaponPartCache> weaponParts_;
    std::unique_ptr<FrameBulletList> bullets_;
    tagQN_3DVECTOR playerPosition_;
    std::array<MachineBodyParams, kBodyParamSets> bodyParams_{};
    uint64_t machineItemId_ = 0;
    int64_t machineCapacity_ = 1;
    std::uint16_t stateWord_ = 0;
    std::uint16_t controlStateWord_ = 0;
    std::unique_ptr<ControlInput> controlInput_;
};
