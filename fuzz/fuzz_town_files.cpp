// The towns' files: a model-set file read into a part, a part list record, a mining grid index record
// with its grid file, a mining grid file alone and a city name list record. The first byte picks the
// reader. Every element read has a bounded name under its folder, a grid answers only inside its first
// row's width, and nothing is read past the bytes.
#include <cstdlib>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/core/HudTaskData.h"
#include "client/core/OptionSettings.h"
#include "client/world/towns/MineBlockGrid.h"
#include "client/world/towns/RendTown.h"
#include "client/world/towns/TownAreaActions.h"
#include "client/world/towns/TownPartList.h"
#include "client/world/towns/TownState.h"
#include "client/xm/XmFileBase.h"
#include "fuzz/FuzzTarget.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/task/QnTask.h"
#include "serial/serialbuffer.h"
#include "tests/support/TownFiles.h"

namespace {

void CheckPart(const TownPart& part) {
    for (const auto* list : {&part.CachedElements(), &part.PermanentElements()}) {
        for (const auto& element : *list) {
            if (element->Path().size() > 259 || !XmStaysUnderRoot(element->Path())) std::abort();
        }
    }
}

void CheckGrid(const MineBlockGrid& grid) {
    const std::size_t width = grid.rows.empty() ? 0 : grid.rows.front().size();
    if (grid.Lookup(uint32_t(grid.rows.size()), 0) != -1 || grid.Lookup(0, uint32_t(width)) != -1)
        std::abort();
}

// The engine services the file readers open their files through, and the town task with its state.
struct Engine {
    Engine() {
        QN::g_pGlobal->pTask = &tasks;
        QN::g_pGlobal->pFileSystem = &files;
        QN::g_pGlobal->pFile = &file;
        GameState& state = *GetGameState();
        state.tasks[GameState::SlotRendTown] = CreateRendTownTask();
        state.tasks[GameState::Slot2DObjectTask] =
            tasks.CreateTaskEx(u"2DObjectTask", &hud, 1, 0, 0, nullptr, nullptr);
        GetOptionSettings()->cityTitleAnimation = 1;
        files.AddFile("resource/DATA/DAT_0009/grid.dat", testsupport::MineGridFile(1, {{1, 2}}));
    }
    CQnTask tasks;
    QnMemoryFileSystem files;
    CQnFile file{files};
    HudTaskData hud;
};

Engine& TheEngine() {
    static Engine engine;
    return engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Engine& engine = TheEngine();
    const std::vector<uint8_t> body(data + 1, data + size);
    TownState& state = *GetTownState();
    switch (data[0]) {
        case 'm': {
            TownPart part;
            part.ReadModelSet(body, u"./town/");
            CheckPart(part);
            break;
        }
        case 'p': {
            engine.files.AddFile("resource/DATA/dat_0001/PartList.ADF", body);
            const int32_t id = LoadTownPartList(state, 0);
            if (id != -1 && !state.FindPart(id)) std::abort();
            for (std::size_t i = 0; i < state.PartCount(); ++i) CheckPart(*state.GetPartAt(i));
            state.RemovePart(id);
            break;
        }
        case 'i': {
            engine.files.AddFile("resource/DATA/dat_0001/MineBlockGrid.ADF", body);
            LoadMineBlockGrid(1, -1, 1, 0);
            CheckGrid(state.mineGrid);
            state.mineGridAreaId = -1;
            break;
        }
        case 'g': {
            MineBlockGrid grid;
            serialbuffer buffer(body);
            ParseMineBlockGrid(grid, buffer);
            CheckGrid(grid);
            break;
        }
        case 'c': {
            engine.files.AddFile("resource/DATA/dat_0001/CityNameList.ADF", body);
            engine.hud.currentCityId = -1;
            LoadCityNameList(1, 1, 2, 0);
            break;
        }
        default:
            break;
    }
    return 0;
}

std::vector<std::string> KqFuzzSeeds() {
    using namespace testsupport;
    return {
        KqSeed('m', TownModelSetFile({{.x = 1, .ez = 90, .name = u"a.det", .cached = 1, .spinRpm = 6}, {}})),
        KqSeed('p', TownPartListFile({{.id = 3, .x = 1, .modelSet = u"town/set.dat", .keepKm = 2}}).bytes),
        KqSeed('i', MineGridIndexFile({{1, 2, u"grid.dat"}}).bytes),
        KqSeed('g', MineGridFile(3, {{0, 7, 1}, {5}})),
        KqSeed('c', CityNameListFile({{.cityId = 4, .sequence = u"s.seq", .pattern = u"p.pat"}}).bytes),
    };
}
