/*
 * Reads the town and facility lists from comma-separated files and holds them for lookup through
 * one shared instance. A load clears its list, then ReadListFile passes the split fields of each
 * line it reads to a callback that builds an entry and adds it. Lines with too few fields and
 * entries whose key is already held are left out. The facility list holds just the file loaded
 * last, so the right town's file has to be loaded before a lookup.
 */
#include "client/gamewindow/TownInfoList.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "client/core/LongLived.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/string/QnToken.h"

namespace {

constexpr char16_t kListFolder[] = u"./resource/DATA/DAT_0010/";
constexpr char16_t kTownFile[] = u"towninfo.lst";
constexpr char16_t kFacilityFilePrefix[] = u"facilityinfo";
constexpr int kLineBytes = 260;  // 259 bytes and the terminator
constexpr std::size_t kTownFields = 5;
constexpr std::size_t kFacilityFields = 7;

// The field as a float; a value beyond the float range gives its end rather than an undefined conversion.
float ToFloat(const tagQN_STRING& field) {
    // NaN would pass through clamp unchanged, so it is turned into 0 first; 1e300 becomes FLT_MAX.
    const double value = field.Double();
    return std::isnan(value) ? 0.0f : float(std::clamp(value, double(-FLT_MAX), double(FLT_MAX)));
}

LongLivedSlot<TownInfoList>& Instance() {
    // A function-local static, so the slot is made at its first use and does not depend on the
    // order of static initialisation.
    static LongLivedSlot<TownInfoList> instance;
    return instance;
}

// The fields of one line, split at "," with double quotes around a field that holds commas; the line end
// is no part of the last field.
std::vector<tagQN_STRING> SplitFields(const tagQN_STRING& line) {
    std::u16string text = line.str();
    // Line ends go before the split; a blank line is then empty and fails the callers' field
    // count.
    std::erase_if(text, [](char16_t c) { return c == u'\r' || c == u'\n'; });
    std::vector<tagQN_STRING> fields;
    char16_t field[kLineBytes];
    for (const char16_t* position = text.c_str();
         (position = QnExtractToken(position, u",", u"\"\"", field, kLineBytes)) != nullptr;) {
        fields.emplace_back(field);
    }
    return fields;
}

// Each line of the list file handed to take as its fields; 0 when the file does not open. A line that
// starts with a zero byte ends the list.
template <class Take>
int ReadListFile(const tagQN_STRING& path, Take take) {
    CQnFile* factory = QN::g_pGlobal->pFile;
    tagQN_FILE* file =
        factory ? factory->CreateFileObject(path.c_str(), kQnGenericRead, kQnOpenExisting, 0, 1) : nullptr;
    if (!file) return 0;
    char line[kLineBytes];
    // The zero-byte test comes after fgets in the condition, since the buffer is unset until a
    // read succeeds.
    while (file->fgets(line, kLineBytes) && line[0] != '\0') {
        take(SplitFields(tagQN_STRING::FromMultiByte(line)));
    }
    factory->DeleteFileObject(file);
    return 1;
}

}  // namespace

int TownInfoEntryList::Add(const TownInfoEntry& entry) {
    TownInfoEntry held;
    // The first entry with an id wins: a repeat returns 0 and changes nothing.
    if (FindById(entry.id, held)) return 0;
    entries_.push_back(entry);
    return 1;
}

int TownInfoEntryList::FindById(std::int32_t id, TownInfoEntry& out) const {
    const auto found =
        std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.id == id; });
    // out is untouched on a miss, so callers have to test the result.
    if (found == entries_.end()) return 0;
    out = *found;
    return 1;
}

int TownInfoEntryList::GetAt(std::size_t index, TownInfoEntry& out) const {
    if (index >= entries_.size()) return 0;
    out = *std::next(entries_.begin(), std::ptrdiff_t(index));
    return 1;
}

int FacilityInfoEntryList::Add(const FacilityInfoEntry& entry) {
    FacilityInfoEntry held;
    // The key is the pair of town and index, so index 1 may occur in two towns.
    if (Find(entry.townId, entry.facilityIndex, held)) return 0;
    entries_.push_back(entry);
    return 1;
}

int FacilityInfoEntryList::Find(std::int32_t townId, std::int32_t facilityIndex,
                                FacilityInfoEntry& out) const {
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) {
        return e.townId == townId && e.facilityIndex == facilityIndex;
    });
    if (found == entries_.end()) return 0;
    out = *found;
    return 1;
}

void FacilityInfoEntryList::Collect(std::int32_t townId, std::vector<FacilityInfoEntry>& out) const {
    out.clear();
    for (const FacilityInfoEntry& entry : entries_) {
        if (entry.townId == townId) out.push_back(entry);
    }
}

TownInfoList& TownInfoList::GetInstance() {
    // Made on demand: after DeleteInstance the next call gives a new object, and references to the
    // old one dangle.
    if (!Instance()) Instance() = std::make_unique<TownInfoList>();
    return *Instance();
}

void TownInfoList::DeleteInstance() { Instance().reset(); }

int TownInfoList::LoadTowns() {
    // Cleared before the file is opened, so a failed load leaves an empty list.
    towns_.Clear();
    tagQN_STRING path;
    path.swprintf(u"%s%s", kListFolder, kTownFile);
    return ReadListFile(path, [this](const std::vector<tagQN_STRING>& fields) {
        if (fields.size() < kTownFields) return;
        TownInfoEntry entry;
        entry.id = fields[0].Long();
        entry.SetName(fields[1]);
        entry.nation = fields[2].Long();
        // Town lines supply two coordinates; the third is set to 0.
        entry.SetPosition(ToFloat(fields[3]), ToFloat(fields[4]), 0.0f);
        towns_.Add(entry);
    });
}

int TownInfoList::LoadFacilities(std::int32_t town) {
    facilities_.Clear();
    tagQN_STRING name;
    // Padded to two digits: town 3 reads facilityinfo03.lst, town 12 facilityinfo12.lst.
    name.swprintf(u"%s%02d.lst", kFacilityFilePrefix, town);
    tagQN_STRING path;
    path.swprintf(u"%s%s", kListFolder, name.c_str());
    return ReadListFile(path, [this](const std::vector<tagQN_STRING>& fields) {
        if (fields.size() < kFacilityFields) return;
        FacilityInfoEntry entry;
        entry.townId = fields[0].Long();
        entry.SetName(fields[1]);
        entry.facilityIndex = fields[2].Long();
        entry.facilityId = fields[3].Long();
        entry.SetPosition(ToFloat(fields[4]), ToFloat(fields[5]), ToFloat(fields[6]));
        facilities_.Add(entry);
    });
}
