/*
 * Turns a weapon number into a shared part: the list gives the file name, and the flyweight finds
 * or creates the part by that name. The flyweight tracks use by raw pointer, while a separate map
 * holds the shared pointers that keep parts alive. Holders must therefore give parts back through
 * Release, because dropping the shared pointer alone does not tell the flyweight.
 */
#include "client/model/objdata/WeaponPartCache.h"

#include "client/core/GameState.h"
#include "client/model/ModelFileReader.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnPath.h"

namespace {

constexpr char16_t kWeaponListPath[] = u"./resource/OBJECT/OBJ_0007/WeaponList.wlf";
constexpr uint32_t kListNameLimit = 127;  // the list's 128-unit name buffer
// The smallest entry, 11 bytes: number, attach flags, the length of an empty name, and the variant
// flag.
constexpr size_t kEntryBytes = 4 + 4 + 2 + 1;

// The entries the file holds whole, in file order: a short file keeps those before its fault.
void ReadWeaponList(tagQN_FILE& file, std::vector<WeaponListEntry>& list) {
    QnByteReader in = ModelFileBody(file);
    in.U16();
    const uint16_t count = in.U16();
    if (!in.Ok()) return;
    // Reserves for no more entries than the remaining bytes could hold, whatever the count claims.
    list.reserve(in.Fitting(count, kEntryBytes));
    for (uint16_t i = 0; i < count; ++i) {
        WeaponListEntry entry;
        entry.number = in.U32();
        entry.attachFlags = in.U32();
        if (!ReadShortCountedName(in, kListNameLimit, entry.fileName)) return;
        entry.variantFlag = in.U8();
        // An entry cut off at its last byte is dropped whole.
        if (!in.Ok()) return;
        list.push_back(std::move(entry));
    }
}

}  // namespace

const WeaponPart* WeaponPartShares::Create(const std::u16string& key) {
    std::u16string path;
    if (key.empty() || !JoinWeaponPath(key, path)) return nullptr;
    // Counted before the read, so files that fail to load are included; an empty or refused name
    // is not.
    ++opens_;
    auto part = std::make_shared<WeaponPart>();
    if (!LoadWeaponPartFile(*part, path.c_str())) return nullptr;
    held_[part.get()] = part;
    return part.get();
}

void WeaponPartShares::Destroy(const WeaponPart*& part) {
    // Drops only the cache's share; the part itself dies here only if no holder has one.
    held_.erase(part);
    part = nullptr;
}

std::shared_ptr<const WeaponPart> WeaponPartShares::Share(const WeaponPart* part) const {
    const auto held = held_.find(part);
    // A null or unknown handle gives null, which is how a failed creation passes through
    // GetObject.
    return held == held_.end() ? nullptr : held->second;
}

void WeaponPartCache::LoadWeaponList() {
    if (CQnPath* paths = QN::g_pGlobal->pPath) paths->SetPath(QnPathSlot::Object, u"OBJECT", -1);
    list_.clear();
    if (tagQN_FILE* file = OpenModelFile(kWeaponListPath)) {
        ReadWeaponList(*file, list_);
        CloseModelFile(file);
    }
    // Runs even when the list could not be opened, so parts read under the old list are not handed
    // out again.
    ReleaseAll();
}

int32_t WeaponPartCache::FindWeaponIndex(uint32_t number) const {
    // If a number is listed at indexes 2 and 9, index 9 is used.
    for (size_t i = list_.size(); i-- > 0;) {
        if (list_[i].number == number) return int32_t(i);
    }
    return -1;
}

const WeaponListEntry* WeaponPartCache::FindWeaponEntry(uint32_t number) const {
    const int32_t index = FindWeaponIndex(number);
    // Points into the list, so it is valid only until the next LoadWeaponList.
    return index < 0 ? nullptr : &list_[size_t(index)];
}

std::shared_ptr<const WeaponPart> WeaponPartCache::GetObject(const std::u16string& key) {
    return parts_.Ops().Share(parts_.GetObject(key));
}

std::shared_ptr<const WeaponPart> WeaponPartCache::GetWeaponModel(uint32_t number) {
    const WeaponListEntry* entry = FindWeaponEntry(number);
    return entry ? GetObject(entry->fileName) : nullptr;
}

void WeaponPartCache::Release(std::shared_ptr<const WeaponPart>& part) {
    // The flyweight works on this raw copy and nulls it when it accepts the part. If it is still
    // set afterwards, the part was not the cache's and the holder's share is kept.
    const WeaponPart* handle = part.get();
    parts_.Release(handle);
    if (!handle) part.reset();
}

WeaponPartCache* FindWeaponPartCache() {
    GameState* state = FindGameState();
    return state && state->objectDataManager ? state->objectDataManager->GetWeaponPartCache() : nullptr;
}
