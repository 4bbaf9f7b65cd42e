/*
 * Draws the other players in range as coloured point sprites into the radar window's texture.
 * CreateRadarTcbs makes two lasting TCBs: the one with order 2 sets the texture as the target, and
 * the later one fills a vertex buffer from the player list and draws it. The point TCB's work
 * holds the buffer, the texture, the states and the ranges, which SetRadarRange changes. The task
 * owns the TCBs while this module keeps bare pointers to them, so these must be forgotten when the
 * task ends.
 */
#include "client/render/Radar.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <vector>

#include "client/core/GameState.h"
#include "client/core/GameWindowIds.h"
#include "client/core/SessionPort.h"
#include "client/core/WindowsPort.h"
#include "client/player/GamePlayers.h"
#include "client/player/PlayerObject.h"
#include "client/playerdata/ItemQueries.h"
#include "client/playerdata/OwnPlayerData.h"
#include "client/render/DeviceBindings.h"
#include "client/render/RenderChains.h"
#include "client/render/ViewState.h"
#include "qn/QnGlobal.h"
#include "qn/graphics/QnBuffer.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/graphics/QnTexture.h"
#include "qn/task/QnTask.h"

namespace {

constexpr uint32_t kPointFormat = D3DFVF_XYZ | D3DFVF_DIFFUSE;
constexpr uint32_t kPointUsage = 0x248;  // write-only, points, dynamic
constexpr float kCameraDistance = 50.0f;
constexpr float kDefaultRange = 1500.0f;

// The layout has to match kPointFormat: three position floats, then the diffuse colour, 16 bytes
// in all.
struct RadarPoint {
    float x, y, z;
    uint32_t colour;
};
static_assert(sizeof(RadarPoint) == 16);

// The TCBs CreateRadarTcbs made last, forgotten with their task.
tagQN_TCB* g_pointTcb = nullptr;
tagQN_TCB* g_targetTcb = nullptr;

CQnGraphics* Graphics() { return QN::g_pGlobal->pGraphics; }

// The TCB while the task still runs it; null once it has gone.
tagQN_TCB* HeldBy(const tagQN_TASK& task, tagQN_TCB* tcb) {
    if (!tcb) return nullptr;
    // The pointer is only compared with the task's live TCBs and not dereferenced, so one whose
    // TCB has gone can be passed in.
    const std::vector<tagQN_TCB*> live = task.Tcbs();
    return std::find(live.begin(), live.end(), tcb) != live.end() ? tcb : nullptr;
}

// What the radar window sets on the point TCB.
struct RadarRanges {
    float pointScale, rangeSquared, identificationSquared;
};

// A player is told apart only within the identification range; beyond it, without a cached record,
// or with nationality 0 or 3, the point is neutral. With identificationSquared at 250000 (500
// units), a player at distanceSq 360000 can still be drawn, but as neutral.
RadarClass ClassOf(const PlayerLink& link, const RadarPointWork& work, uint16_t ownNationality) {
    if (link.distanceSq > work.identificationSquared) return RadarClass::Neutral;
    KQ_PlayerCoordData record;
    if (!OwnPlayerData().PlayerCache().GetCoordData(static_cast<uint32_t>(link.playerId), record))
        return RadarClass::Neutral;
    if (record.Nationality == 0 || record.Nationality == 3) return RadarClass::Neutral;
    return record.Nationality == ownNationality ? RadarClass::Friendly : RadarClass::Hostile;
}

// The other players in range, moved into the own player's frame and scaled to the view.
uint32_t FillPoints(const RadarPointWork& work, RadarPoint* points) {
    const GameState& state = *GetGameState();
    tagQN_4DMATRIX inverse;
    tagQN_3DRST toRadar;
    // The inverse of the own player's transform takes world positions into its frame. If it can't
    // be inverted or decomposed, a default transform is used instead.
    if (!Invert4x4Matrix(GetOwnPlayerTransform(state).Matrix(), inverse) ||
        !QnDecomposeMatrix(inverse, toRadar)) {
        toRadar = tagQN_3DRST{};
    }
    const tagQN_QUATERNION turn = tagQN_QUATERNION::FromEuler(toRadar.angles);
    const bool dim = (QN::g_pGlobal->styleFlags & EngineStyleDim) != 0;
    const uint16_t ownNationality = SessionPort::Get().OwnNationality();
    uint32_t count = 0;
    for (const PlayerLink* link : state.playerList) {
        if (!link || !link->tcb || !link->tcb->pWork) continue;
        // Skips just this player, so the list needs no order here, unlike a loop that stops at the
        // first one out of range.
        if (link->distanceSq > work.rangeSquared) continue;
        const tagQN_3DVECTOR& world = static_cast<const PlayerObject*>(link->tcb->pWork)->pose.translation;
        const tagQN_3DVECTOR scaled{world.x * toRadar.scale.x, world.y * toRadar.scale.y,
                                    world.z * toRadar.scale.z};
        // The order matters: the parts of the inverse are applied as scale, turn, then
        // translation, and only the finished position is shrunk to the radar's view.
        const tagQN_3DVECTOR at = (turn.Rotate(scaled) + toRadar.translation) * work.pointScale;
        points[count++] = {at.x, at.y, at.z, RadarColour(ClassOf(*link, work, ownNationality), dim)};
        // Tested right after the write, so the count can't pass the size the vertex buffer was
        // made with; players later in the list are left out.
        if (count == kRadarMaxPoints) break;
    }
    return count;
}

void DrawPoints(const RadarPointWork& work) {
    CQnGraphics* graphics = Graphics();
    if (!graphics) return;
    QnDevice& device = *graphics->GetDevice();
    graphics->MakeStateBlockCurrent(0, work.block);
    device.SetVertexShader(nullptr);
    device.SetPixelShader(nullptr);
    device.SetFVF(kPointFormat);
    // Direct3D takes float render states as the bits of the float, so 4.0f is passed as 0x40800000
    // and not as the integer 4. It is set after the state block, which could otherwise replace it.
    device.SetRenderState(D3DRS_POINTSIZE, std::bit_cast<uint32_t>(4.0f));
    // FillPoints has already moved the points into the radar's frame, so the world matrix must add
    // nothing.
    const tagQN_4DMATRIX identity;
    device.SetTransform(D3DTS_WORLD, &identity);
    SetStageTexture(0, work.pointTexture);
    SetStreamBuffer(0, work.points, 0);
    device.DrawPrimitive(D3DPT_POINTLIST, 0, work.count);
    graphics->MakeStateBlockCurrent(0, nullptr);
}

}  // namespace

RadarPointWork::RadarPointWork(tagQN_TEXTURE* targetTexture, float fieldOfView)
    : target(targetTexture),
      pointScale(std::tan(fieldOfView * 0.5f) * kCameraDistance * (1.0f / kDefaultRange)) {
    CQnGraphics* graphics = Graphics();
    if (!graphics) return;
    points = graphics->CreateVertexBuffer(kPointFormat, kRadarMaxPoints, nullptr, kPointUsage, 0, 1);
    pointTexture = graphics->CreateTexture(u"32x32.dds", 0, 1, 0, 0, 0, 0, 1, 1);
    if (pointTexture) pointTexture->Prefetch();
    block = graphics->CreateStateBlock(u"pointsprite_3dradar.rss", 1);
}

RadarPointWork::~RadarPointWork() {
    CQnGraphics* graphics = Graphics();
    if (!graphics) return;
    if (points) graphics->DeleteVertexBuffer(points);
    if (pointTexture) graphics->DeleteTexture(pointTexture);
    if (block) graphics->DeleteStateBlock(block);
}

uint32_t RadarColour(RadarClass kind, bool dim) {
    switch (kind) {
        case RadarClass::Friendly:
            return dim ? 0xFF00C040 : 0xFF80FF00;
        case RadarClass::Hostile:
            return dim ? 0xFFC00000 : 0xFFFF6000;
        default:
            return dim ? 0xFF0038A0 : 0xFF0060FF;
    }
}

// Makes only the chain's own TCBs; the radar's two come from CreateRadarTcbs, which needs this
// task in its slot.
void InitRend3DRadarTask(tagQN_TASK* task) { CreateChainTcbs(task); }

void EndRend3DRadarTask(tagQN_TASK*) { ResetRadarState(); }

void CreateRadarTcbs() {
    GameState& state = *GetGameState();
    tagQN_TASK* task = state.tasks[GameState::SlotRend3DRadar];
    // Made again (the game UI's load and each entry into the world make them), the new TCBs take the
    // place of the earlier ones and keep their ranges: one point TCB draws, with the window's range.
    std::optional<RadarRanges> kept;
    if (task) {
        tagQN_TCB* earlierPoints = HeldBy(*task, g_pointTcb);
        if (earlierPoints && earlierPoints->HoldsWork<RadarPointWork>()) {
            const auto& earlier = *static_cast<const RadarPointWork*>(earlierPoints->pWork);
            // Copied out before the deletion below, because the ranges live in the work of the TCB
            // being deleted.
            kept = RadarRanges{earlier.pointScale, earlier.rangeSquared, earlier.identificationSquared};
        }
        task->DeleteTcb(earlierPoints);
        task->DeleteTcb(HeldBy(*task, g_targetTcb));
    }
    // Comes before the check for a task, so that no pointer to a vanished task's TCB is kept.
    ResetRadarState();
    if (!task) return;
    tagQN_TEXTURE* target = WindowsPort::Get().RadarTexture();
    g_pointTcb = task->CreateTcbWith<RadarPointWork>(u"RendRadarPoint", 0x20000, RendRadarPoint, target,
                                                     GetViewState(state).cameras[kCameraRadar].fieldOfView);
    g_targetTcb = task->CreateTcbEx(u"SetRenderTarget", SetRenderTarget, target, 2, 0, nullptr, nullptr);
    // Goes through g_pointTcb, so it has to follow the creation; it replaces the default scale the
    // constructor worked out.
    if (kept) SetRadarRange(kept->pointScale, kept->rangeSquared, kept->identificationSquared);
}

tagQN_TCB* GetRadarPointTcb() { return g_pointTcb; }

void ResetRadarState() {
    g_pointTcb = nullptr;
    g_targetTcb = nullptr;
}

// Both ranges are passed squared, to be compared with distanceSq without a root: 1000 units is
// 1000000. Without a point TCB the call does nothing and the values are lost.
void SetRadarRange(float pointScale, float rangeSquared, float identificationSquared) {
    tagQN_TCB* tcb = GetRadarPointTcb();
    if (!tcb || !tcb->HoldsWork<RadarPointWork>()) return;
    auto& work = *static_cast<RadarPointWork*>(tcb->pWork);
    work.pointScale = pointScale;
    work.rangeSquared = rangeSquared;
    work.identificationSquared = identificationSquared;
}

void RendRadarPoint() {
    RadarPointWork& work = CurrentWork<RadarPointWork>();
    WindowsPort& windows = WindowsPort::Get();
    if (!windows.IsWindowShown(window_id::kRadar)) return;
    if (!HasBodyItem()) {
        windows.HideRadarWindow();
        return;
    }
    // Discarding hands out fresh memory while the device may still read the last frame's points,
    // and needs the buffer's dynamic usage. If the lock fails, the count keeps its earlier value.
    if (void* memory = work.points ? work.points->Lock(D3DLOCK_DISCARD) : nullptr) {
        work.count = FillPoints(work, static_cast<RadarPoint*>(memory));
        work.points->Unlock();
    }
    if (work.count > 0) DrawPoints(work);
}
