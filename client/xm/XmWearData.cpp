/*
 * Reads, writes, prints and keeps wear records. A list load runs from LoadData(path) through
 * XmReadDataFile to ReadList, which fills one CXmWearData per record and passes it to AddWearData.
 * That method keeps records_ sorted by wear ID without duplicates, and GetWearData's search rests
 * on that order. SaveData writes the fields in the order in which CXmWearData::LoadData reads the
 * newest version, so a change to one needs the same change in the other. Failures return false or
 * null, and the record or list keeps what was filled in until then.
 */
#include "client/xm/XmWearData.h"

#include <algorithm>

#include "client/xm/XmFileBase.h"
#include "client/xm/XmRootManager.h"
#include "client/xm/XmSortedSearch.h"
#include "qn/QnGlobal.h"

namespace {

// The least a record takes in the file: version, ID, four empty strings, type, category, masks, flag.
constexpr uint32_t kRecordBytes = 2 + 4 + 4 * 2 + 2 + 2 + 4 + 2 + 1;

// The index is the bit number in influencePartsMask, so the order has to follow XmInfluencePart: a
// mask of 0x400 shifted right by 10 gives 1, which makes entry 10, HEAD, print as true. Dump walks
// the table with its own bound of 11, which has to change together with the array.
constexpr const char16_t* kInfluenceLines[11] = {
    u"%s Influence Parts Of NECK       is %s\r\n", u"%s Influence Parts Of CHEST      is %s\r\n",
    u"%s Influence Parts Of ABDOMEN    is %s\r\n", u"%s Influence Parts Of CROTCH     is %s\r\n",
    u"%s Influence Parts Of THIGH      is %s\r\n", u"%s Influence Parts Of LEG        is %s\r\n",
    u"%s Influence Parts Of FOOT       is %s\r\n", u"%s Influence Parts Of UPPER ARM  is %s\r\n",
    u"%s Influence Parts Of ARM        is %s\r\n", u"%s Influence Parts Of HAND       is %s\r\n",
    u"%s Influence Parts Of HEAD       is %s\r\n"};

// The search key for GetWearData. It has to be the field by which AddWearData orders the list.
uint32_t WearIdOf(const CXmWearData& record) { return record.wearId; }

}  // namespace

bool CXmWearData::LoadData(tagQN_FILE* file) {
    if (!file) {
        XmLog().Report(xm_error::kNoFile, u"CXmWearData::LoadData", u"File Null");
        return false;
    }
    // Comes after the null check, so a null file leaves the record as it was. From here on the old
    // contents are gone, and a later failure leaves a partly filled record.
    Clear();
    uint16_t version = 0;
    if (!XmRead(file, version)) return false;
    if (version < 0x0100 || version > kCurrentVersion) {
        XmLog().Report(xm_error::kVersion, u"CXmWearData::LoadData", u"LoadVersion = %d CurrentVersion = %d",
                       {int32_t(version), int32_t(kCurrentVersion)});
        return false;
    }
    if (!XmRead(file, wearId)) return false;
    uint16_t materials = 0;
    // The material IDs depend on the version: 0x0100 has none and materials stays 0, 0x0101 has
    // exactly one ID with no count before it, and 0x0102 and later store a 16-bit count. The loop
    // below then serves all three.
    if (version == 0x0101) {
        materials = 1;
    } else if (version >= 0x0102 && !XmRead(file, materials)) {
        return false;
    }
    // The count comes from the file, so it is checked at 4 bytes per ID before the vector is sized
    // by it.
    if (!XmCountFits(file, materials, 4)) return false;
    defaultMaterialIds.resize(materials);
    for (uint32_t& id : defaultMaterialIds) {
        if (!XmRead(file, id)) return false;
    }
    // These locals have the widths used in the file, two 16-bit values and one byte, while the
    // members are 32-bit values and a bool. Reading straight into the members would ask for the
    // wrong type.
    uint16_t type = 0, category = 0;
    uint8_t skinned = 0;
    if (!CXmFileBase::ReadString(file, detName1) || !CXmFileBase::ReadString(file, detName2) ||
        !CXmFileBase::ReadString(file, attachDetName) || !CXmFileBase::ReadString(file, pickupName) ||
        !XmRead(file, type) || !XmRead(file, category) || !XmRead(file, influencePartsMask) ||
        !XmRead(file, attachPartsFlags) || !XmRead(file, skinned))
        return false;
    wearType = type;
    wearCategory = category;
    skinnedMesh = skinned != 0;
    return true;
}

bool CXmWearData::SaveData(tagQN_FILE* file) const {
    if (!file) {
        XmLog().Report(xm_error::kNoFile, u"CXmWearData::SaveData", u"File Null");
        return false;
    }
    // The version written is kCurrentVersion, whichever version the record was loaded from, so the
    // count is written even for a single material: a 0x0101 record comes back out as 0x0103 with a
    // count of 1.
    if (!XmWrite(file, kCurrentVersion) || !XmWrite(file, wearId) ||
        !XmWrite(file, uint16_t(defaultMaterialIds.size())))
        return false;
    for (const uint32_t id : defaultMaterialIds) {
        if (!XmWrite(file, id)) return false;
    }
    // The chain stops at the first write that fails, and what was written before it stays in the
    // file.
    return CXmFileBase::WriteString(file, detName1) && CXmFileBase::WriteString(file, detName2) &&
           CXmFileBase::WriteString(file, attachDetName) && CXmFileBase::WriteString(file, pickupName) &&
           XmWrite(file, uint16_t(wearType)) && XmWrite(file, uint16_t(wearCategory)) &&
           XmWrite(file, influencePartsMask) && XmWrite(file, attachPartsFlags) &&
           XmWrite(file, uint8_t(skinnedMesh ? 1 : 0));
}

void CXmWearData::Dump(uint16_t depth) const {
    const std::u16string indent = XmDumpIndent(depth);
    CXmErrorLog& log = XmLog();
    log.WriteLine(u"%s*** Wear Data Dump Start ***\r\n", {indent});
    // The ID is printed signed, so the unset value 0xFFFFFFFF shows as -1.
    log.WriteLine(u"%s Wear ID                   = %d\r\n", {indent, int32_t(wearId)});
    log.WriteLine(u"%s Default Material ID Count = %d\r\n", {indent, int32_t(defaultMaterialIds.size())});
    for (const uint32_t id : defaultMaterialIds)
        log.WriteLine(u"%s Default Material ID       = %d\r\n", {indent, int32_t(id)});
    log.WriteLine(u"%s Wear Type                 = %d\r\n", {indent, int32_t(wearType)});
    log.WriteLine(u"%s Wear Category             = %d\r\n", {indent, int32_t(wearCategory)});
    log.WriteLine(u"%s DET Name 1                = %s\r\n", {indent, detName1});
    log.WriteLine(u"%s DET Name 2                = %s\r\n", {indent, detName2});
    log.WriteLine(u"%s Attach DET Name           = %s\r\n", {indent, attachDetName});
    log.WriteLine(u"%s Pickup Name               = %s\r\n", {indent, pickupName});
    for (uint32_t bit = 0; bit < 11; ++bit)
        log.WriteLine(kInfluenceLines[bit], {indent, XmTrueFalse(influencePartsMask >> bit & 1)});
    log.WriteLine(u"%s Attach Parts Of BODY          is %s\r\n", {indent, XmTrueFalse(attachPartsFlags & 1)});
    log.WriteLine(u"%s Attach Parts Of HEAD          is %s\r\n",
                  {indent, XmTrueFalse(attachPartsFlags >> 1 & 1)});
    log.WriteLine(u"%s Skined Mesh Flag              is %s\r\n", {indent, XmTrueFalse(skinnedMesh)});
    log.WriteLine(u"%s**** Wear Data Dump End ****\r\n", {indent});
}

bool CXmWearDataManager::LoadData(const char16_t* path) {
    return XmReadDataFile(path, u"XOWL", u"CXmWearDataManager::LoadData",
                          [this](tagQN_FILE* file) { return ReadList(file); });
}

// The old records are dropped before the header is read, so even a file cut off in its header
// leaves the manager empty.
bool CXmWearDataManager::ReadList(tagQN_FILE* file) {
    Clear();
    uint16_t listVersion = 0;
    uint32_t count = 0;
    if (!XmRead(file, listVersion) || !XmRead(file, count)) return false;
    // Only the reservation is limited, using the smallest record size of 25 bytes; the loop still
    // runs to the stored count. A count that promises too much therefore ends at the first record
    // that can't be read, not in a huge allocation.
    records_.reserve(XmCountFitting(file, count, kRecordBytes));
    // One record serves the whole loop. LoadData clears it first and AddWearData stores a copy, so
    // nothing carries over from one item to the next.
    CXmWearData record;
    for (uint32_t i = 0; i < count; ++i) {
        if (!record.LoadData(file)) {
            XmLog().Report(xm_error::kReadFailed, u"CXmWearDataManager::LoadData", u"Index = %d",
                           {int32_t(i)});
            return false;
        }
        // A repeated wear ID ends the load with false; the first record with that ID stays.
        if (!AddWearData(record)) return false;
    }
    return true;
}

// Needs records_ sorted by wear ID. An unknown ID is reported as well as answered with null.
const CXmWearData* CXmWearDataManager::GetWearData(uint32_t wearId) const {
    const CXmWearData* found = XmSortedSearch(records_, wearId, WearIdOf);
    if (!found)
        XmLog().Report(xm_error::kNotFound, u"CXmWearDataManager::GetWearData", u"ID = %d",
                       {int32_t(wearId)});
    return found;
}

// Finds the first stored ID that is not below the new one; that is either the duplicate or the
// place to insert. With 3 and 7 stored, 5 stops at 7 and goes in before it, giving 3, 5, 7, while
// a second 7 stops at its equal and is refused.
const CXmWearData* CXmWearDataManager::AddWearData(const CXmWearData& record) {
    const auto at = std::lower_bound(records_.begin(), records_.end(), record.wearId,
                                     [](const auto& stored, uint32_t id) { return stored->wearId < id; });
    if (at != records_.end() && (*at)->wearId == record.wearId) {
        XmLog().Report(xm_error::kAlreadyRegistered, u"CXmWearDataManager::AddWearData", u"ID = %d",
                       {int32_t(record.wearId)});
        return nullptr;
    }
    // The vector holds pointers, so later inserts move those and not the records. The returned
    // address stays valid until the list is cleared, which a new load does too.
    return records_.insert(at, std::make_unique<CXmWearData>(record))->get();
}
