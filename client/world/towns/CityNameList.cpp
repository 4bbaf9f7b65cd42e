/*
 * Puts up the city-name title when an area is entered. The action's value is the byte offset of a
 * record in one list file: a 32-bit city id, then two strings, each with its 16-bit length in
 * front. The id last read is kept in the HUD task's data, so a move between two areas of one city
 * shows no second title.
 */
#include <string>

#include "client/core/GameState.h"
#include "client/core/HudPort.h"
#include "client/core/HudTaskData.h"
#include "client/core/OptionSettings.h"
#include "client/world/towns/TownAreaActions.h"
#include "client/xm/XmFileBase.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/task/QnTask.h"

namespace {

constexpr const char16_t* kCityNameListPath = u"resource/DATA/dat_0001/CityNameList.ADF";
constexpr std::size_t kMaxNameUnits = 127;
constexpr uint32_t kNoCity = 0xFFFFFFFF;

bool ReadName(tagQN_FILE* file, std::u16string& name) {
    uint16_t length = 0;
    if (!XmRead(file, length) || length > kMaxNameUnits || !XmCountFits(file, length, 2)) return false;
    name.assign(length, u'\0');
    for (char16_t& unit : name) {
        uint16_t value = 0;
        if (!XmRead(file, value)) return false;
        unit = char16_t(value);
    }
    return true;
}

}  // namespace

int LoadCityNameList(int phase, int /*fromArea*/, int /*toArea*/, int value) {
    tagQN_TASK* task = FindGameTask(GameState::Slot2DObjectTask);
    auto* hud = task ? static_cast<HudTaskData*>(task->pData) : nullptr;
    if (!hud) return 0;
    const OptionSettings* options = GetOptionSettings();
    // This comes before the phase test, so with the title switched off the remembered id is
    // dropped in every phase, and the current city counts as new once the option is on again.
    if (!options || options->cityTitleAnimation == 0) {
        hud->currentCityId = -1;
        return 0;
    }
    CQnFile* files = QN::g_pGlobal->pFile;
    if (phase != 1 || !files) return 0;
    tagQN_FILE* file = files->CreateFileObject(kCityNameListPath, kQnGenericRead, 3, 5, 1);
    if (!file) return 0;
    const uint32_t offset = uint32_t(value);
    uint32_t cityId = 0;
    std::u16string sequenceName, patternName;
    bool show =
        file->Seek(offset, 0) == offset && XmRead(file, cityId) && int32_t(cityId) != hud->currentCityId;
    // The id is stored before the test for no city: 0xFFFFFFFF becomes -1, so the sequence city 5,
    // no city, city 5 shows the title twice.
    if (show) {
        hud->currentCityId = int32_t(cityId);
        show = cityId != kNoCity && ReadName(file, sequenceName) && ReadName(file, patternName);
    }
    files->DeleteFileObject(file);
    if (show) HudPort::Get().ShowCityName(task, cityId, sequenceName.c_str(), patternName.c_str(), 0);
    return 0;
}
