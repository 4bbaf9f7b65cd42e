#include "client/world/towns/TownPartList.h"

#include <string>

#include "client/world/towns/TownState.h"
#include "client/xm/XmFileBase.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"

namespace {

constexpr std::size_t kMaxNameUnits = 259;
constexpr float kKmToMetres = 1000.0f;

// A count of UTF-16 units, then the units; at most limit of them and no more than the file holds.
bool ReadName(tagQN_FILE* file, std::size_t limit, std::u16string& name) {
    uint16_t length = 0;
    if (!XmRead(file, length) || length > limit || !XmCountFits(file, length, 2)) return false;
    name.assign(length, u'\0');
    for (char16_t& unit : name) {
        uint16_t value = 0;
        if (!XmRead(file, value)) return false;
        unit = char16_t(value);
    }
    return true;
}

// A radius in km as the squared metres the part keeps.
bool ReadRadiusSq(tagQN_FILE* file, float& squared) {
    float km = 0.0f;
    if (!XmRead(file, km)) return false;
    const float metres = km * kKmToMetres;
    squared = metres * metres;
    return true;
}

int32_t ReadRecord(TownState& state, tagQN_FILE* file) {
    uint32_t id = 0;
    if (!XmRead(file, id)) return -1;
    if (state.FindPart(int32_t(id))) return int32_t(id);
    TownPartRecord record{int32_t(id)};
    float* position[] = {&record.worldPosition.x, &record.worldPosition.y, &record.worldPosition.z};
    for (float* value : position) {
        if (!XmRead(file, *value)) return -1;
        *value *= kKmToMetres;
    }
    if (!ReadName(file, kMaxNameUnits, record.modelSetName) || !XmStaysUnderRoot(record.modelSetName))
        return -1;
    TownPart& part = *state.FindOrAddPart(record);
    // A record cut short after its name keeps the part with the defaults of what is missing.
    float keep = 0.0f, draw = 0.0f, pick = 0.0f;
    if (!ReadRadiusSq(file, keep) || !ReadRadiusSq(file, draw) || !ReadRadiusSq(file, pick)) return part.Id();
    part.SetKeepRadiusSq(keep);
    part.SetDrawRadiusSq(draw);
    part.SetPickRadiusSq(pick);
    uint8_t drawFlag = 0, attribute8 = 0, groundAlign = 0;
    uint16_t attribute16 = 0;
    if (XmRead(file, drawFlag)) part.SetDrawFlag(drawFlag);
    if (XmRead(file, attribute16)) part.SetAttribute16(attribute16);
    if (XmRead(file, attribute8)) part.SetAttribute8(attribute8);
    if (XmRead(file, groundAlign)) part.SetGroundAlign(groundAlign);
    return part.Id();
}

}  // namespace

int32_t LoadTownPartList(TownState& state, uint32_t offset) {
    CQnFile* files = QN::g_pGlobal->pFile;
    tagQN_FILE* file = files ? files->CreateFileObject(kTownPartListPath, kQnGenericRead, 3, 0, 1) : nullptr;
    if (!file) return -1;
    const int32_t id = file->Seek(offset, 0) == offset ? ReadRecord(state, file) : -1;
    files->DeleteFileObject(file);
    return id;
}
