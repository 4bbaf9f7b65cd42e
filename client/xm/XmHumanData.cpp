/*
 * Keeps lists of human records by data ID, fills them from binary files and turns an ID and a sex
 * into a model path. The manager's own file holds four counted sections and three folder strings;
 * textures come from a separate list file and are not written back. Shared templates read, search
 * and dump the lists, while the record classes lay out their own fields. A path look-up goes from
 * record to model name to folder, and a failed step is logged and ends it. Returned record
 * pointers last only until their list is cleared or reloaded.
 */
#include "client/xm/XmHumanData.h"

#include "client/xm/XmRootManager.h"
#include "client/xm/XmSortedSearch.h"
#include "qn/QnGlobal.h"

namespace {

// The position is the attach ID: XmHumanObject.cpp uses 0, 1 and 5 by number for the object, cap
// and head frames, so reordering this table would hang parts on the wrong frames.
constexpr const char16_t* kAttachFrames[CXmHumanDataManager::kAttachFrameCount] = {
    u"EDITIONAL_OBJECT", u"TOUCH_CAP",        u"TOUCH_opt_chest_back",
    u"TOUCH_opt_hand_R", u"TOUCH_opt_hand_L", u"TOUCH_head"};
// XmHumanObject.cpp walks body indexes 0 to 9 and tests the same bit numbers in the wear manager's
// flag, so the order matters here too. The last entry, index 10, lies outside that walk.
constexpr const char16_t* kBodyFrames[CXmHumanDataManager::kBodyFrameCount] = {
    u"p_body_neck",     u"p_body_chest",   u"p_body_ab",    u"p_body_crotch",
    u"p_body_legUpper", u"p_body_legFore", u"p_body_foot",  u"p_body_armUpper",
    u"p_body_armFore",  u"p_body_hand",    u"p_HEAD_Type00"};
constexpr const char16_t* kCapSuffix = u"_CAP";

// The least a record takes in the file: its ID, empty strings and flags.
constexpr uint32_t kBaseRecordBytes = 4 + 2 + 2 + 1;
// 4 + 2 + 2 + 1 gives 9 bytes for a base record; the pickup name's 2 bytes, when empty, make it
// 11.
constexpr uint32_t kPartsRecordBytes = kBaseRecordBytes + 2;
// An ID and four empty strings: 12 bytes.
constexpr uint32_t kTextureRecordBytes = 4 + 4 * 2;

// Key accessor handed to the search; any record type with a dataId member will do.
template <class Record>
uint32_t IdOf(const Record& record) {
    return record.dataId;
}

// count records of the section read through one reusable record, each kept as a copy: a fault stops the
// reading and keeps the records read before it.
template <class Record>
bool ReadSection(tagQN_FILE* file, uint16_t version, uint32_t minimumBytes,
                 std::vector<std::unique_ptr<Record>>& into) {
    // The count is 16 bits wide, so a section holds at most 65535 records.
    uint16_t count = 0;
    if (!XmRead(file, count)) return false;
    // Room is reserved for what XmCountFitting makes of the count, the file and the minimum record
    // size, not for the bare count. Records are appended, so a caller that wants replacement must
    // empty the list first.
    into.reserve(into.size() + XmCountFitting(file, count, minimumBytes));
    Record record;
    for (uint16_t i = 0; i < count; ++i) {
        if (!record.LoadData(file, version)) return false;
        // Each record gets its own heap copy, so pointers handed out by the getters survive growth
        // of the vector.
        into.push_back(std::make_unique<Record>(record));
    }
    return true;
}

// Mirrors ReadSection: a 16-bit count, then the records in list order. The first failed write ends
// the section, leaving what was already written in the file.
template <class Record>
bool WriteSection(tagQN_FILE* file, uint16_t version, const std::vector<std::unique_ptr<Record>>& records) {
    if (!XmWrite(file, uint16_t(records.size()))) return false;
    for (const auto& record : records) {
        if (!record->SaveData(file, version)) return false;
    }
    return true;
}

// Searches by ID and logs a miss under the calling getter's name. Nothing in this class sorts the
// lists, so the search sees the records in file order. The ID is logged as signed: 0xFFFFFFFF
// shows as -1.
template <class Record>
const Record* Find(const std::vector<std::unique_ptr<Record>>& records, uint32_t id, const char16_t* method) {
    const Record* found = XmSortedSearch(records, id, IdOf<Record>);
    if (!found) XmLog().Report(xm_error::kNotFound, method, u"Data ID = %d", {int32_t(id)});
    return found;
}

// The title must take the indent first and the count second; the records are dumped one level
// deeper than the title.
template <class Record>
void DumpSection(uint16_t depth, const char16_t* title, const std::vector<std::unique_ptr<Record>>& records) {
    XmLog().WriteLine(title, {XmDumpIndent(depth), int32_t(records.size())});
    for (const auto& record : records) record->Dump(uint16_t(depth + 1));
}

}  // namespace

// The field order here is the file layout and must match WriteBody. The version is ignored, so all
// accepted versions share one layout.
bool CXmHumanBaseData::ReadBody(tagQN_FILE* file, uint16_t) {
    uint8_t skinned = 0;
    if (!XmRead(file, dataId) || !ReadString(file, maleDetName) || !ReadString(file, femaleDetName) ||
        !XmRead(file, skinned))
        return false;
    // Any non-zero byte counts as true, but saving writes 1: a file byte of 2 comes back as 1.
    skinnedMesh = skinned != 0;
    return true;
}

bool CXmHumanBaseData::WriteBody(tagQN_FILE* file, uint16_t) {
    return XmWrite(file, dataId) && WriteString(file, maleDetName) && WriteString(file, femaleDetName) &&
           XmWrite(file, uint8_t(skinnedMesh ? 1 : 0));
}

// Assigning a fresh object restores the member defaults, so the ID becomes 0xFFFFFFFF and the
// skinned flag true.
void CXmHumanBaseData::Clear() { *this = CXmHumanBaseData(); }

void CXmHumanBaseData::Dump(uint16_t depth) {
    const std::u16string indent = XmDumpIndent(depth);
    CXmErrorLog& log = XmLog();
    log.WriteLine(u"%s*** Human Base Data Dump Start ***\r\n", {indent});
    log.WriteLine(u"%s Data ID            = %d\r\n", {indent, int32_t(dataId)});
    log.WriteLine(u"%s DET Name As Male   = %s\r\n", {indent, maleDetName});
    log.WriteLine(u"%s DET Name As Female = %s\r\n", {indent, femaleDetName});
    log.WriteLine(u"%s Skined Mesh Flag is %s\r\n", {indent, XmTrueFalse(skinnedMesh)});
    log.WriteLine(u"%s**** Human Base Data Dump End ****\r\n", {indent});
}

// The base fields come first and the pickup name last, so a parts record is a base record with a
// string appended.
bool CXmHumanPartsData::ReadBody(tagQN_FILE* file, uint16_t version) {
    return CXmHumanBaseData::ReadBody(file, version) && ReadString(file, pickupName);
}

bool CXmHumanPartsData::WriteBody(tagQN_FILE* file, uint16_t version) {
    return CXmHumanBaseData::WriteBody(file, version) && WriteString(file, pickupName);
}

// Needed beside the base version, whose assignment covers the base fields only and would leave the
// pickup name in place.
void CXmHumanPartsData::Clear() { *this = CXmHumanPartsData(); }

void CXmHumanPartsData::Dump(uint16_t depth) {
    CXmHumanBaseData::Dump(depth);
    const std::u16string indent = XmDumpIndent(depth);
    CXmErrorLog& log = XmLog();
    log.WriteLine(u"%s*** Human Parts Data Dump Start ***\r\n", {indent});
    log.WriteLine(u"%s Pickup Name    = %s\r\n", {indent, pickupName});
    // The parts dump closes with its opening line: readers of these dumps know it so.
    log.WriteLine(u"%s*** Human Parts Data Dump Start ***\r\n", {indent});
}

// The strings run male body, male head, female body, female head. WriteBody must keep that order,
// since nothing in the file labels them.
bool CXmHumanTextureData::ReadBody(tagQN_FILE* file, uint16_t) {
    return XmRead(file, dataId) && ReadString(file, maleBodyTexture) && ReadString(file, maleHeadTexture) &&
           ReadString(file, femaleBodyTexture) && ReadString(file, femaleHeadTexture);
}

bool CXmHumanTextureData::WriteBody(tagQN_FILE* file, uint16_t) {
    return XmWrite(file, dataId) && WriteString(file, maleBodyTexture) &&
           WriteString(file, maleHeadTexture) && WriteString(file, femaleBodyTexture) &&
           WriteString(file, femaleHeadTexture);
}

void CXmHumanTextureData::Clear() { *this = CXmHumanTextureData(); }

void CXmHumanTextureData::Dump(uint16_t depth) {
    const std::u16string indent = XmDumpIndent(depth);
    CXmErrorLog& log = XmLog();
    log.WriteLine(u"%s*** Human Texture Data Dump Start ***\r\n", {indent});
    log.WriteLine(u"%s Data ID                  = %d\r\n", {indent, int32_t(dataId)});
    log.WriteLine(u"%s Male Body Texture Name   = %s\r\n", {indent, maleBodyTexture});
    log.WriteLine(u"%s Male Head Texture Name   = %s\r\n", {indent, maleHeadTexture});
    log.WriteLine(u"%s Female Body Texture Name = %s\r\n", {indent, femaleBodyTexture});
    log.WriteLine(u"%s Female Head Texture Name = %s\r\n", {indent, femaleHeadTexture});
    log.WriteLine(u"%s**** Human Texture Data Dump End ****\r\n", {indent});
}

// The checker returns 0 for an acceptable path and otherwise an error code, which goes to the log
// unchanged. A null path is logged as an empty string.
bool CXmHumanDataManager::CheckFilePath(const char16_t* path) {
    const int32_t result = CXmCheckFilePath(path, u"XOHD");
    if (result == 0) return true;
    XmLog().Report(result, u"CXmHumanDataManager::CheckFilePath", u"FilePath = %s", {path ? path : u""});
    return false;
}

// Both ends are inclusive: 0x0100 and 0x0103 pass, 0x0104 is logged and refused.
bool CXmHumanDataManager::CheckVersion(uint16_t version) {
    if (version >= 0x0100 && version <= kCurrentVersion) return true;
    XmLog().Report(xm_error::kVersion, u"CXmHumanDataManager::CheckVersion",
                   u"Version = %d CurrentVersion = %d", {int32_t(version), int32_t(kCurrentVersion)});
    return false;
}

// The && chain fixes the file order and stops at the first failure, leaving later lists and
// folders as they were. Structures and body parts use the 9-byte minimum, head parts and wigs the
// 11-byte one.
bool CXmHumanDataManager::ReadBody(tagQN_FILE* file, uint16_t version) {
    return ReadSection(file, version, kBaseRecordBytes, structures_) &&
           ReadSection(file, version, kBaseRecordBytes, bodyParts_) &&
           ReadSection(file, version, kPartsRecordBytes, headParts_) &&
           ReadSection(file, version, kPartsRecordBytes, wigParts_) && ReadString(file, maleDataPath_) &&
           ReadString(file, femaleDataPath_) && ReadString(file, itemAttachDataPath_);
}

// Same order as ReadBody; a change to one needs the same change in the other. The texture list is
// left out because it has its own file.
bool CXmHumanDataManager::WriteBody(tagQN_FILE* file, uint16_t version) {
    return WriteSection(file, version, structures_) && WriteSection(file, version, bodyParts_) &&
           WriteSection(file, version, headParts_) && WriteSection(file, version, wigParts_) &&
           WriteString(file, maleDataPath_) && WriteString(file, femaleDataPath_) &&
           WriteString(file, itemAttachDataPath_);
}

// Textures go too, so a texture list loaded earlier must be loaded again after this. The folders
// become "." and not empty, because ModelPath refuses an empty folder.
void CXmHumanDataManager::Clear() {
    structures_.clear();
    bodyParts_.clear();
    headParts_.clear();
    wigParts_.clear();
    textures_.clear();
    maleDataPath_ = femaleDataPath_ = itemAttachDataPath_ = u".";
}

void CXmHumanDataManager::Dump(uint16_t depth) {
    const std::u16string indent = XmDumpIndent(depth);
    CXmErrorLog& log = XmLog();
    log.WriteLine(u"%s*** Human Data Manager Dump Start ***\r\n", {indent});
    DumpSection(depth, u"%s Structure  Data Count = %d\r\n", structures_);
    DumpSection(depth, u"%s Body Parts Data Count = %d\r\n", bodyParts_);
    DumpSection(depth, u"%s Head Parts Data Count = %d\r\n", headParts_);
    DumpSection(depth, u"%s Wig Parts  Data Count = %d\r\n", wigParts_);
    DumpSection(depth, u"%s Texture Data Count    = %d\r\n", textures_);
    log.WriteLine(u"%s Male Data Path        = %s\r\n", {indent, maleDataPath_});
    log.WriteLine(u"%s Female Data Path      = %s\r\n", {indent, femaleDataPath_});
    log.WriteLine(u"%s Item Attach Data Path = %s\r\n", {indent, itemAttachDataPath_});
    log.WriteLine(u"%s**** Human Data Manager Dump End ****\r\n", {indent});
}

// The old list is dropped once the reader runs, so a fault midway leaves the records read so far
// and none of the old ones. Pointers from GetTextureData are then no longer valid. The version
// passed is 0, which the texture record's ReadBody ignores.
bool CXmHumanDataManager::LoadTextureList(const char16_t* path) {
    return XmReadDataFile(path, nullptr, u"CXmHumanDataManager::LoadTextureList", [this](tagQN_FILE* file) {
        textures_.clear();
        return ReadSection(file, 0, kTextureRecordBytes, textures_);
    });
}

const CXmHumanBaseData* CXmHumanDataManager::GetStructureData(uint32_t id) const {
    return Find(structures_, id, u"CXmHumanDataManager::GetStructureData");
}

const CXmHumanBaseData* CXmHumanDataManager::GetBodyPartsData(uint32_t id) const {
    return Find(bodyParts_, id, u"CXmHumanDataManager::GetBodyPartsData");
}

const CXmHumanPartsData* CXmHumanDataManager::GetHeadPartsData(uint32_t id) const {
    return Find(headParts_, id, u"CXmHumanDataManager::GetHeadPartsData");
}

const CXmHumanPartsData* CXmHumanDataManager::GetWigPartsData(uint32_t id) const {
    return Find(wigParts_, id, u"CXmHumanDataManager::GetWigPartsData");
}

const CXmHumanTextureData* CXmHumanDataManager::GetTextureData(uint32_t id) const {
    return Find(textures_, id, u"CXmHumanDataManager::GetTextureData");
}

// Stricter than DetName, which treats any sex but 0 as female. With sex 2, ModelPath picks the
// female model name but still fails here, so no path is built from a bad sex.
const std::u16string* CXmHumanDataManager::GetBaseSexPath(int32_t sex) const {
    if (sex == kXmMale) return &maleDataPath_;
    if (sex == kXmFemale) return &femaleDataPath_;
    XmLog().Report(xm_error::kOutOfRange, u"CXmHumanDataManager::GetBaseSexPath", u"Sex Type = %d", {sex});
    return nullptr;
}

namespace {

// The record's model for the sex under the sex's folder, reporting under the operation's name.
bool ModelPath(const CXmHumanDataManager& manager, const CXmHumanBaseData* record, uint32_t id, int32_t sex,
               const char16_t* method, std::u16string& path) {
    // The getter has already logged this miss under its own name; this second entry names the path
    // operation that needed the record.
    if (!record) {
        XmLog().Report(xm_error::kNotFound, method, u"Data ID = %d", {int32_t(id)});
        return false;
    }
    // A record may have a model for one sex only; the empty name of the other is an error here.
    const std::u16string& name = record->DetName(sex);
    if (name.empty()) {
        XmLog().Report(xm_error::kInvalidArgument, method, u"DET Name Is Not Exist");
        return false;
    }
    const std::u16string* folder = manager.GetBaseSexPath(sex);
    if (!folder || folder->empty()) {
        XmLog().Report(xm_error::kInvalidArgument, method, u"Base Sex Path Is Not Exist");
        return false;
    }
    if (!XmJoinDataPath(*folder, name, path)) {
        XmLog().Report(xm_error::kInvalidPath, method, u"FilePath = %s", {name});
        return false;
    }
    return true;
}

}  // namespace

bool CXmHumanDataManager::GetStructureDataPath(std::u16string& path, uint32_t id, int32_t sex) const {
    return ModelPath(*this, GetStructureData(id), id, sex, u"CXmHumanDataManager::GetStructureDataPath",
                     path);
}

bool CXmHumanDataManager::GetBodyPartsDataPath(std::u16string& path, uint32_t id, int32_t sex) const {
    return ModelPath(*this, GetBodyPartsData(id), id, sex, u"CXmHumanDataManager::GetBodyPartsDataPath",
                     path);
}

// The pickup name is set only on success, so on false the caller's string is unchanged. ModelPath
// checks the record for null before it is used here.
bool CXmHumanDataManager::GetHeadPartsDataPath(std::u16string& path, std::u16string& pickupName, uint32_t id,
                                               int32_t sex) const {
    const CXmHumanPartsData* record = GetHeadPartsData(id);
    if (!ModelPath(*this, record, id, sex, u"CXmHumanDataManager::GetHeadPartsDataPath", path)) return false;
    pickupName = record->pickupName;
    return true;
}

// Only flag 1 adds the suffix: "wig" becomes "wig_CAP", while any other flag leaves "wig". The
// model path is the same either way, so both forms are frames of one model.
bool CXmHumanDataManager::GetWigPartsDataPath(std::u16string& path, std::u16string& pickupName, uint32_t id,
                                              int32_t sex, int32_t capFlag) const {
    const CXmHumanPartsData* record = GetWigPartsData(id);
    if (!ModelPath(*this, record, id, sex, u"CXmHumanDataManager::GetWigPartsDataPath", path)) return false;
    pickupName = record->pickupName;
    if (capFlag == 1) pickupName += kCapSuffix;
    return true;
}

// The index is signed so that a negative one is caught and logged rather than wrapping to a large
// value.
const char16_t* CXmHumanDataManager::GetAttachFrameName(int32_t index) {
    if (index >= 0 && index < int32_t(kAttachFrameCount)) return kAttachFrames[index];
    XmLog().Report(xm_error::kOutOfRange, u"CXmHumanDataManager::GetAttachFrameName", u"Parts ID = %d",
                   {index});
    return nullptr;
}

const char16_t* CXmHumanDataManager::GetBodyFrameName(int32_t index) {
    if (index >= 0 && index < int32_t(kBodyFrameCount)) return kBodyFrames[index];
    XmLog().Report(xm_error::kOutOfRange, u"CXmHumanDataManager::GetBodyFrameName", u"Parts ID = %d",
                   {index});
    return nullptr;
}
