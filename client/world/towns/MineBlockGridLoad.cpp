/*
 * Loads the mining grid of an area being entered and finds the block under a local position. The
 * load takes two files: an index record at the action's byte offset gives the grid's origin and
 * file name, then that file is decoded into the TownState. GetMineBlockAt later combines the
 * stored origin with the game's world origin to get cell indices.
 */
#include <string>

#include "client/core/GameState.h"
#include "client/world/towns/MineBlockGrid.h"
#include "client/world/towns/TownAreaActions.h"
#include "client/world/towns/TownState.h"
#include "client/xm/XmFileBase.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "serial/serialbuffer.h"

namespace {

constexpr const char16_t* kMineGridIndexPath = u"./resource/DATA/dat_0001/MineBlockGrid.ADF";
constexpr const char16_t* kMineGridFolder = u"./resource/DATA/DAT_0009/";
constexpr std::size_t kMaxGridNameUnits = 63;

struct GridIndexRecord {
    float originX = 0.0f;
    float originY = 0.0f;
    std::u16string name;
};

bool ReadIndexRecord(tagQN_FILE* file, GridIndexRecord& record) {
    uint16_t length = 0;
    if (!XmRead(file, record.originX) || !XmRead(file, record.originY) || !XmRead(file, length) ||
        length > kMaxGridNameUnits || !XmCountFits(file, length, 2))
        return false;
    record.name.assign(length, u'\0');
    for (char16_t& unit : record.name) {
        uint16_t value = 0;
        if (!XmRead(file, value)) return false;
        unit = char16_t(value);
    }
    return true;
}

}  // namespace

int LoadMineBlockGrid(int phase, int fromArea, int toArea, int value) {
    if (phase != 1) return 0;
    TownState* state = GetTownState();
    CQnFile* files = QN::g_pGlobal->pFile;
    if (!state || !files) return 0;
    // A grid stored for either the area left or the area entered is kept. With fromArea -1 it is
    // read again whatever is loaded.
    if ((state->mineGridAreaId == fromArea || state->mineGridAreaId == toArea) && fromArea != -1) return 0;
    tagQN_FILE* index = files->CreateFileObject(kMineGridIndexPath, kQnGenericRead, 3, 0, 1);
    if (!index) return 0;
    GridIndexRecord record;
    const uint32_t offset = uint32_t(value);
    const bool read = index->Seek(offset, 0) == offset && ReadIndexRecord(index, record);
    files->DeleteFileObject(index);
    std::u16string path;
    if (!read || !XmJoinDataPath(kMineGridFolder, record.name, path)) return 0;
    tagQN_FILE* grid = files->CreateFileObject(path.c_str(), kQnGenericRead, 3, 0, 1);
    if (!grid) return 0;
    // The bytes are taken out of the file object first, so it can be deleted before they are
    // decoded.
    serialbuffer buffer(grid->TakeBytes());
    files->DeleteFileObject(grid);
    // The origin and the area id change only with a decoded grid, since the lookup measures its
    // cells from that origin.
    if (ParseMineBlockGrid(state->mineGrid, buffer)) {
        state->mineGridOriginX = record.originX;
        state->mineGridOriginY = record.originY;
        state->mineGridAreaId = toArea;
    }
    return 0;
}

int32_t GetMineBlockAt(const tagQN_3DQST& pose) {
    const GameState* game = FindGameState();
    const TownState* state = GetTownState();
    if (!game || !game->IsGroundArea() || !state) return -1;
    // Both distances are in kilometres. World origin x 12, grid origin x 10 and local x 250 m give
    // 2.25, which is row 22; y is negated because cells run towards falling y, so 7, 8 and 450 m
    // give 0.55, cell 5.
    const float dx = float(game->worldOrigin.x) - state->mineGridOriginX + pose.translation.x * 0.001f;
    const float dy = -(float(game->worldOrigin.y) - state->mineGridOriginY + pose.translation.y * 0.001f);
    // Off the grid's side, or too far (or not a number) to be a cell index.
    constexpr float kCellLimit = 4294967040.0f;
    // The test is written as a negated "inside" because comparisons with a NaN are false. The
    // limit is the largest float below 2^32, which keeps the casts to uint32_t defined.
    if (!(dx >= 0.0f && dx * 10.0f < kCellLimit && dy >= 0.0f && dy * 10.0f < kCellLimit)) return -1;
    return state->mineGrid.Lookup(uint32_t(dx * 10.0f), uint32_t(dy * 10.0f));
}
