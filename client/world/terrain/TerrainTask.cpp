/*
 * Runs the terrain as an engine task: creates and ends it together with its manager, refreshes the
 * view, turns queued block requests into height file reads and answers height queries.
 * TerrainStart and TerrainStop set and clear the shared task pointer and height file, and
 * GetTerrainTaskObject answers null outside that span. In a frame TerrainTcb serves requests
 * before MainTcb walks the blocks. A request travels from the manager's queue through
 * ServeTerrainRequests and DeliverTerrainBlock back into the manager as an installed block.
 */
#include "client/world/terrain/TerrainTask.h"

#include "chrCommon/chrOutput.h"
#include "client/core/GameState.h"
#include "client/core/UiPort.h"
#include "client/core/WorldViewPort.h"
#include "client/world/terrain/OceanGrid.h"
#include "client/world/terrain/TerrainBlockPool.h"
#include "client/world/terrain/TerrainColourFile.h"
#include "client/world/terrain/TerrainGlobals.h"
#include "client/world/terrain/TerrainGridRectangles.h"
#include "client/world/terrain/TerrainManager.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnPath.h"
#include "qn/input/QnInput.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::uint32_t kTaskOrder = 0x80000;
constexpr std::uint32_t kTerrainTcbPriority = 256;
constexpr std::uint32_t kMainPriority = 4096;
// Used on the render task, one below the first terrain pass at 385, so the transform is in place
// before the state capture and the block draws.
constexpr std::uint32_t kSetTransformPriority = 384;
constexpr std::uint8_t kRightControl = 0x9D;
constexpr std::uint8_t kKeyW = 0x11;
constexpr std::uint8_t kKeyC = 0x2E;

tagQN_TASK* terrainTask = nullptr;
// Null when the file could not be opened; ServeTerrainRequests then leaves the queue untouched.
tagQN_FILE* heightFile = nullptr;
tagQN_3DVECTOR originShift;

CQnTask* Tasks() { return QN::g_pGlobal ? QN::g_pGlobal->pTask : nullptr; }

tagQN_TASK* RenderTask(GameState& state) { return state.tasks[GameState::SlotRend3DGs]; }

// The view the terrain draws with, and the centre block: the block under the world origin, its y
// growing as world y falls.
void TakeView(std::int32_t centreYOffset) {
    GameState& state = *GetGameState();
    SetTerrainRenderTask(RenderTask(state));
    SetTerrainViewport(WorldViewPort::Get().GameSceneCamera(state));
    SetTerrainCentreBlock(state.worldOrigin.x, -state.worldOrigin.y - centreYOffset);
}

bool KeyHeld(const CQnInput& input, std::uint8_t key) {
    return (input.keyboard[CQnInput::kHeld][key] & CQnInput::kActive) != 0;
}
// The keyboard's fourth state, 0x300 bytes after the held one: pressed this frame.
bool KeyWentDown(const CQnInput& input, std::uint8_t key) {
    return (input.keyboard[CQnInput::kFourth][key] & CQnInput::kActive) != 0;
}

void DeveloperKeys(TerrainManager& manager) {
    const CQnInput* input = QN::g_pGlobal->pInput;
    if (!input || !KeyHeld(*input, kRightControl)) return;
    if (KeyWentDown(*input, kKeyW)) manager.RebuildResidentBlocks();
    if (KeyWentDown(*input, kKeyC)) {
        // The colours are read before the rebuild so that the rebuilt blocks can use them. The
        // result of the read is not looked at, so the rebuild happens either way.
        ReadTerrainColourFile(kTerrainColourFileName, &manager);
        manager.RebuildResidentBlocks();
    }
}

void SetTerrainTransformTcb() {
    SetTerrainTransform(tagQN_3DQST{});
    QnDeleteCurrentTcb();
}

void TerrainTcb() {
    TerrainManager* manager = GetTerrainManager(QN::g_pGlobal->pCurrentTask);
    if (!manager) return;
    // The view comes first: GetTerrainRenderTask below answers the task stored by this call, and
    // MainTcb later reads the centre block it sets.
    TakeView(1);
    if (manager->AreRequestsEnabled()) ServeTerrainRequests(*manager);
    if (tagQN_TASK* render = GetTerrainRenderTask())
        render->CreateTcb(u"set terrain transform", SetTerrainTransformTcb, 0, kSetTransformPriority, 0,
                          nullptr, nullptr);
    DeveloperKeys(*manager);
}

void MainTcb() {
    tagQN_TASK* task = QN::g_pGlobal->pCurrentTask;
    TerrainManager* manager = GetTerrainManager(task);
    if (!manager) return;
    std::int16_t x = 0, y = 0;
    // TerrainTcb runs at the lower priority 256 and has already set this frame's centre block.
    // Requests raised by the update wait in the queue until the next TerrainTcb.
    GetTerrainCentreBlock(x, y);
    manager->UpdateTerrainBlocks(task, x, y);
}

tagQN_TASK* CreateTerrainTask(std::uint32_t order) {
    auto* manager = new TerrainManager();
    tagQN_TASK* task = Tasks()->CreateTaskEx(u"TerrainTask", manager, order, 0, 0, nullptr, TerrainTaskEnd);
    if (!task) {
        // The task owns the manager and TerrainTaskEnd deletes it; with no task created, nothing
        // else would free it.
        delete manager;
        return nullptr;
    }
    task->CreateTcb(u"main", MainTcb, 0, kMainPriority, 0, nullptr, nullptr);
    manager->SetTerrainAmbient({1.0f, 1.0f, 1.0f, 1.0f});
    return task;
}

}  // namespace

tagQN_TASK* TerrainStart() {
    // A second start answers the task already running and changes nothing; without the task system
    // the answer is null.
    if (terrainTask || !Tasks()) return terrainTask;
    originShift = {};
    if (CQnPath* paths = QN::g_pGlobal->pPath) paths->SetPath(QnPathSlot::Shader, u"Shader", -1);
    terrainTask = CreateTerrainTask(kTaskOrder);
    if (!terrainTask) return nullptr;
    // The task is suspended below, so TerrainTcb cannot set the view until it is resumed; this
    // gives the globals a first one.
    TakeView(0);
    terrainTask->CreateTcb(u"terrain tcb", TerrainTcb, 0, kTerrainTcbPriority, 0, nullptr, nullptr);
    Tasks()->SuspendTask(terrainTask);
    UiPort::Get().GetLineVertexShader();
    // The lookup goes through terrainTask, which therefore has to be assigned before the pool is
    // filled.
    TerrainManager* manager = GetTerrainTaskObject();
    FillTerrainBlockPool(manager);
    if (CQnFile* files = QN::g_pGlobal->pFile)
        heightFile = files->CreateFileObject(kTerrainHeightFileName, kQnGenericRead, kQnOpenExisting, 0, 0);
    if (!heightFile) {
        devUZI::chrDbgPrint("terrain: %s cannot be opened; the terrain stays flat\n", kTerrainHeightFileName);
        manager->SetRequestsEnabled(false);
    }
    return terrainTask;
}

void TerrainStop() {
    if (heightFile) QN::g_pGlobal->pFile->DeleteFileObject(heightFile);
    heightFile = nullptr;
    // This clear runs while the manager still exists. Deleting the task then runs TerrainTaskEnd,
    // which is why the pool is cleared a second time at the end.
    ClearTerrainBlockPool();
    UiPort::Get().ReleaseLineVertexShader();
    if (terrainTask && Tasks()) Tasks()->DeleteTask(terrainTask);
    terrainTask = nullptr;
    // The placeholders the manager's end gave back would outlive their manager and its device.
    ClearTerrainBlockPool();
}

void ResumeTerrainTask() {
    if (terrainTask) Tasks()->ResumeTask(terrainTask);
}

void SuspendTerrainTask() {
    if (terrainTask) Tasks()->SuspendTask(terrainTask);
}

TerrainManager* GetTerrainTaskObject() { return terrainTask ? GetTerrainManager(terrainTask) : nullptr; }

// The cast is unchecked: the task must be one whose pData is a TerrainManager, or null.
TerrainManager* GetTerrainManager(tagQN_TASK* task) {
    return task ? static_cast<TerrainManager*>(task->pData) : nullptr;
}

void SetTerrainRequestsEnabled(bool enabled) {
    if (TerrainManager* manager = GetTerrainTaskObject()) manager->SetRequestsEnabled(enabled);
}

bool AreTerrainRequestsEnabled() {
    const TerrainManager* manager = GetTerrainTaskObject();
    return manager && manager->AreRequestsEnabled();
}

void SetTerrainOriginShift(const tagQN_3DVECTOR& shift) { originShift = shift; }
void GetTerrainOriginShift(tagQN_3DVECTOR& shift) { shift = originShift; }

tagQN_3DVECTOR& GetTerrainCameraPosition(tagQN_3DVECTOR& position) {
    position = QN::g_pGlobal->cameraPosition;
    return position;
}

void ServeTerrainRequests(TerrainManager& manager) {
    if (!heightFile) return;
    TerrainBlockPlace place;
    // One call drains the whole queue; a place outside the grid does not stop the places after it.
    while (manager.PopTerrainRequest(place)) {
        const auto column = static_cast<std::int16_t>(place.x - kTerrainGridOriginX);
        const auto row = static_cast<std::int16_t>(place.y - kTerrainGridOriginY);
        if (column < 0 || column >= kTerrainGridColumns || row < 0 || row >= kTerrainGridRows) continue;
        // Byte offset of a two-byte cell: column 2 of row 1 lies at (2 + 6000 * 1) * 2 = 12004.
        heightFile->Seek((static_cast<std::int64_t>(column) + std::int64_t{kTerrainGridColumns} * row) * 2,
                         0);
        std::uint8_t cell[2] = {};
        std::uint32_t read = 0;
        heightFile->Read(cell, sizeof cell, &read);
        // The low byte comes first: 0x2C 0x01 gives 300 and 0xFF 0xFF gives -1. A short read
        // counts as height 0, so the block is still delivered.
        const auto height =
            read == sizeof cell ? static_cast<std::int16_t>(cell[0] | cell[1] << 8) : std::int16_t{0};
        TerrainBlockData data{};
        // The file has a single height per block, so both bounds of the record are the same.
        data.heightMax = data.heightMin = height;
        DeliverTerrainBlock(static_cast<std::int16_t>(column + kTerrainGridOriginX),
                            static_cast<std::int16_t>(row + kTerrainGridOriginY), data);
    }
}

int DeliverTerrainBlock(std::int16_t x, std::int16_t y, const TerrainBlockData& data) {
    TerrainManager* manager = GetTerrainTaskObject();
    if (!manager) return 0;
    // The overrides rewrite the heights in place, so they work on a copy and the caller's record
    // stays as it was.
    TerrainBlockData record = data;
    ApplyTerrainHeightOverrides(x, y, record.heightMax, record.heightMin);
    return manager->InstallTerrainBlock(x, y, record);
}

bool GetTerrainHeightAndNormal(float& height, tagQN_3DVECTOR& normal, float x, float y) {
    TerrainManager* manager = GetTerrainTaskObject();
    if (!manager) {
        height = 0.0f;
        normal = {0.0f, 0.0f, 1.0f};
        return false;
    }
    std::int16_t cx = 0, cy = 0;
    // The query is relative to the centre block last stored by TakeView, so x and y must be local
    // to that same origin.
    GetTerrainCentreBlock(cx, cy);
    return manager->GetTerrainHeightFromBlock(height, normal, cx, cy, x, y);
}

bool GetTerrainHeight(float& height, float x, float y) {
    tagQN_3DVECTOR scratch;
    return GetTerrainHeightAndNormal(height, scratch, x, y);
}

void MarkOceanCell(TerrainManager& manager, std::int32_t x, std::int32_t y) {
    if (OceanGrid* ocean = manager.Ocean()) ocean->Mark(x / 1000, y / 1000);
}

void TerrainTaskEnd(tagQN_TASK* task) {
    delete static_cast<TerrainManager*>(task->pData);
    // After this GetTerrainManager answers null for the task instead of a deleted manager.
    task->pData = nullptr;
}
