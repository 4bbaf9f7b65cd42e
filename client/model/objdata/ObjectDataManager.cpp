/*
 * Loads and owns the object data that the rest of the client reaches through one manager. Load
 * clears everything, reads three link files into tables and then makes the factory, weapon parts,
 * bullet list and control input; Clear undoes this in an order that respects who points at whom.
 * The lookups answer from those tables, by hashed hex key for id links and by binary search for
 * weapon and equip links. SetupMachineParameters separately fills the own machine's values from
 * the player data.
 */
#include "client/model/objdata/ObjectDataManager.h"

#include "client/core/SessionPort.h"
#include "client/model/ModelFileReader.h"
#include "client/model/ModelObject.h"
#include "client/model/objdata/ControlInput.h"
#include "client/model/objdata/FrameBulletList.h"
#include "client/model/objdata/ObjectFactory.h"
#include "client/model/objdata/WeaponPartCache.h"
#include "client/playerdata/OwnPlayerData.h"
#include "client/xm/Xm3DObject.h"
#include "client/xm/XmModelFactory.h"
#include "qn/file/QnFile.h"

namespace {

constexpr size_t kMaxText = 259;  // the texts' 260-unit buffers
// The least a row can take, 18 bytes, when its four texts are empty and only their counts remain.
// It lets a row count be checked against the file before any row is read.
constexpr size_t kIdLinkRowBytes = 4 + 2 + 2 + 4 + 3 * 2;
constexpr size_t kLinkRowBytes = 4 + 2;
constexpr size_t kPairBytes = 8;

bool Text(QnByteReader& in, std::u16string& out) { return ReadShortCountedName(in, kMaxText, out); }

// Rows go into a local vector that replaces the table only at the end, so a failure midway leaves
// the old table as it was.
bool ReadLinkTable(tagQN_FILE* file, std::vector<LinkRecord>& table) {
    if (!file) return false;
    QnByteReader in = ModelFileBody(*file);
    if (in.U16() != ObjectDataManager::kLinkVersion) return false;
    const uint16_t rows = in.U16();
    if (!in.Fits(rows, kLinkRowBytes)) return false;
    std::vector<LinkRecord> read(rows);
    for (LinkRecord& row : read) {
        row.key = in.U32();
        const uint16_t pairs = in.U16();
        if (!in.Fits(pairs, kPairBytes)) return false;
        row.pairs.resize(pairs);
        // Braces evaluate from left to right, so the first value in the file is sure to land in
        // first.
        for (LinkPair& pair : row.pairs) pair = {in.U32(), in.U32()};
    }
    if (!in.Ok()) return false;
    table = std::move(read);
    return true;
}

// The binary search of the file's order: ascending when the first key is below the last.
const LinkRecord* FindLink(const std::vector<LinkRecord>& table, uint32_t key) {
    if (table.empty()) return nullptr;
    const bool ascending = table.front().key < table.back().key;
    // Signed, because hi becomes -1 when the key would lie before the first row.
    int64_t lo = 0, hi = int64_t(table.size()) - 1;
    while (lo <= hi) {
        const int64_t mid = lo + (hi - lo) / 2;
        const uint32_t at = table[size_t(mid)].key;
        if (at == key) return &table[size_t(mid)];
        if ((at > key) == ascending)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return nullptr;
}

// Keeps setup_ callable at all times, so LoadModel needs no null check.
void DoNothing(ModelObject&, uint32_t) {}

struct LinkFile {
    const char16_t* path;
    bool (ObjectDataManager::*read)(tagQN_FILE*);
};
// The order here is the order of reading.
const LinkFile kLinkFiles[] = {
    {u"./resource/OBJECT/IDLink.bin", &ObjectDataManager::ReadIdLink},
    {u"./resource/OBJECT/OBJ_0007/WeaponLink.bin", &ObjectDataManager::ReadWeaponLink},
    {u"./resource/OBJECT/OBJ_0007/EquipLink.bin", &ObjectDataManager::ReadEquipLink}};
constexpr float kVectorScale = 0.01f;

}  // namespace

ObjectDataManager::ObjectDataManager() : setup_(DoNothing) {}

// Defined here, where the types behind the unique_ptr members are complete; the header only
// declares them.
ObjectDataManager::~ObjectDataManager() { Clear(); }

// The two kinds of failure differ: a missing file returns at once without sub-objects, while a
// table that does not read still lets them be made and only turns the answer to false. Tables read
// before the failure stay.
bool ObjectDataManager::Load() {
    Clear();
    bool read = true;
    // A table that fails leaves the later ones unread; a missing file makes nothing.
    for (const LinkFile& link : kLinkFiles) {
        if (!read) break;
        tagQN_FILE* file = OpenModelFile(link.path);
        if (!file) return false;
        read = (this->*link.read)(file);
        CloseModelFile(file);
    }
    if (!factory_) factory_ = std::make_unique<ObjectFactory>();
    if (!weaponParts_) {
        weaponParts_ = std::make_unique<WeaponPartCache>();
        weaponParts_->LoadWeaponList();
    }
    if (!bullets_) {
        bullets_ = std::make_unique<FrameBulletList>();
        // The new list still holds its do-nothing callbacks, so the clearing inside SetCallbacks
        // has no effect on any TCB.
        bullets_->SetCallbacks(CreateFrameBulletControlTcb, DeleteFrameBulletControlTcb);
    }
    if (!controlInput_) controlInput_ = std::make_unique<ControlInput>();
    return read;
}

void ObjectDataManager::Clear() {
    // The hash table holds plain pointers into the rows, so it is emptied before they are freed.
    idLinks_ = {};
    idLinkRows_.clear();
    // Load begins with Clear, so a routine given to SetCallback before Load is lost and has to be
    // set after it.
    setup_ = DoNothing;
    weaponLinks_.clear();
    equipLinks_.clear();
    ResetMachineValues();
    factory_.reset();
    // The list's destructor clears it, which deletes the control TCB and unlinks bullets from
    // their muzzle records; those records must still be alive here.
    bullets_.reset();
    if (weaponParts_) weaponParts_->ReleaseAll();
    weaponParts_.reset();
    ReleaseModelSlot(0);
    ReleaseModelSlot(1);
    controlInput_.reset();
}

ObjectDataManager::SetupCallback ObjectDataManager::SetCallback(SetupCallback routine) {
    if (routine) setup_ = routine;
    return setup_;
}

std::unique_ptr<ModelObject> ObjectDataManager::LoadModel(const char16_t* modelSetName, uint32_t modelId,
                                                          bool callSetup) const {
    std::unique_ptr<ModelObject> model = factory_ ? factory_->NewModelObject() : nullptr;
    if (!model) return nullptr;
    if (model->LoadModelSet(modelSetName) != 1) {
        model->Clear();
        return nullptr;
    }
    // Setup comes after the model set has loaded, so the routine gets a filled object.
    if (callSetup) setup_(*model, modelId);
    return model;
}

// Gives the address of the owning pointer, so a caller can fill or replace the model while the
// manager stays its owner.
std::unique_ptr<CXm3DObject>* ObjectDataManager::GetModelSlot(int32_t index) {
    return index == 0 || index == 1 ? &modelSlots_[size_t(index)] : nullptr;
}

int ObjectDataManager::ReleaseModelSlot(int32_t index) {
    std::unique_ptr<CXm3DObject>* slot = GetModelSlot(index);
    return slot && ModelFactory::ReleaseModel(*slot) ? 1 : 0;
}

bool ObjectDataManager::ApplyPreviewLooks(int32_t slot) {
    std::unique_ptr<CXm3DObject>* held = GetModelSlot(slot);
    if (!held) return false;
    const KQC_PlayerUtility& data = OwnPlayerData();
    std::vector<LooksPart> parts;
    // Any slot but 0 means slot 1 here, since GetModelSlot has already turned the others away.
    const bool found = slot == 0 ? data.GetPlayerLooksParts(SessionPort::Get().OwnPlayerId(), parts)
                                 : data.BuildWornLooksParts(data.previewEquipment, parts);
    return found && ModelObject::ApplyPartColours(held->get(), parts);
}

const MachineBodyParams& ObjectDataManager::BodyParams(int32_t index) const {
    // Static because a reference to it is returned, which must outlive the call.
    static const MachineBodyParams kNone;
    return index >= 0 && uint32_t(index) < kBodyParamSets ? bodyParams_[size_t(index)] : kNone;
}

void ObjectDataManager::ResetMachineValues() {
    machineItemId_ = 0;
    machineCapacity_ = 1;
    bodyParams_ = {};
}

// Values are reset before the lookups, so a failure leaves no figures of the previous machine; the
// new item id is kept even then. The capacity passes through uint32_t and so cannot come out
// negative.
bool ObjectDataManager::SetupMachineParameters(uint64_t machineItemId) {
    ResetMachineValues();
    machineItemId_ = machineItemId;
    stateWord_ = 0;
    controlStateWord_ = 0;
    const KQC_PlayerUtility& data = OwnPlayerData();
    SimpleItemInfo item;
    if (!data.GetSimpleInfo(machineItemId, item)) return false;
    const VehicleTemplate* vehicle =
        data.Registry().GetVehicleTemplate(static_cast<uint32_t>(item._item_template_id));
    if (!vehicle) return false;
    for (uint8_t i = 0; i < kBodyParamSets; ++i) {
        Vector3Record vector;
        // A set without an engine entry stays all zero, its two template settings included.
        if (!data.GetVehicleEngineEntry(machineItemId, vector, i, false)) continue;
        bodyParams_[i] = {vector.x * kVectorScale, vector.y * kVectorScale, vector.z * kVectorScale,
                          vehicle->SlotSetting(i, 0).value_or(0.0f),
                          vehicle->SlotSetting(i, 1).value_or(0.0f)};
    }
    // The template's load capacity; its second engine scale asks for the secondary vector.
    machineCapacity_ = int64_t(uint32_t(vehicle->value17));
    Vector3Record secondary;
    // This has to follow the loop, which would otherwise overwrite it. Only x, y and z of set 1
    // are replaced; a and b keep what the loop gave them. A secondary x of 250 becomes 2.5.
    if (vehicle->engineScale2 != 0 && data.GetVehicleEngineEntry1(machineItemId, secondary)) {
        MachineBodyParams& set1 = bodyParams_[1];
        set1.x = secondary.x * kVectorScale;
        set1.y = secondary.y * kVectorScale;
        set1.z = secondary.z * kVectorScale;
    }
    return true;
}

bool ObjectDataManager::ReadIdLink(tagQN_FILE* file) {
    if (!file) return false;
    QnByteReader in = ModelFileBody(*file);
    const uint16_t rows = in.U16();
    if (!in.Fits(rows, kIdLinkRowBytes)) return false;
    for (uint16_t i = 0; i < rows; ++i) {
        // Each row has its own allocation, so the pointer stored in the hash table stays valid
        // while idLinkRows_ grows.
        auto row = std::make_unique<IdLinkRecord>();
        row->modelId = in.U32();
        if (!Text(in, row->name)) return false;
        row->category = in.U16();
        row->value = in.U32();
        if (!Text(in, row->previewModel) || !Text(in, row->previewSecond) || !Text(in, row->previewPose))
            return false;
        const std::u16string key = HexIdKey(row->modelId);
        // Categories 0 to 5 pass. The check comes before Insert, so a refused row never leaves a
        // pointer in the table.
        if (row->category >= kCategories || idLinks_.Find(key.c_str(), uint32_t(key.size())) >= 0)
            return false;
        idLinks_.Insert(key.c_str(), row.get(), uint32_t(key.size()));
        idLinkRows_.push_back(std::move(row));
    }
    return true;
}

bool ObjectDataManager::ReadWeaponLink(tagQN_FILE* file) { return ReadLinkTable(file, weaponLinks_); }

bool ObjectDataManager::ReadEquipLink(tagQN_FILE* file) { return ReadLinkTable(file, equipLinks_); }

const IdLinkRecord* ObjectDataManager::FindIdLink(uint32_t modelId) const {
    // The key must be built just as ReadIdLink builds it, or no row is found.
    const std::u16string key = HexIdKey(modelId);
    return idLinks_.Lookup(key.c_str(), uint32_t(key.size()));
}

const LinkRecord* ObjectDataManager::FindWeaponLink(uint32_t key) const {
    return FindLink(weaponLinks_, key);
}

const LinkRecord* ObjectDataManager::FindEquipLink(uint32_t key) const { return FindLink(equipLinks_, key); }

// With pairs (7, 100) and (9, 200), model 9 gets 200, while model 5 has no pair and gets the first
// one's 100.
int32_t ObjectDataManager::SelectWeaponModel(uint32_t modelId, uint32_t weaponKey) const {
    const LinkRecord* row = FindWeaponLink(weaponKey);
    if (!row || row->pairs.empty()) return -1;
    for (const LinkPair& pair : row->pairs) {
        if (pair.first == modelId) return int32_t(pair.second);
    }
    return int32_t(row->pairs.front().second);
}

int32_t ObjectDataManager::FindWeaponLinkItem(int32_t colourId, int32_t partsId) const {
    // The arguments change places: the parts ID is matched against the pairs, and the colour ID
    // picks the row.
    return SelectWeaponModel(uint32_t(partsId), uint32_t(colourId));
}
