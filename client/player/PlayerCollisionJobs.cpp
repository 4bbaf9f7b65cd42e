/*
 * Resolves player movement against other players, the static world and the ground, and keeps local
 * coordinates near the origin. The collision and area routines run as one-shot task jobs: each
 * works on the player in its control block or on the own player, then deletes its own block. The
 * distance job must have filled and sorted the player list before the player contacts run, as they
 * stop at the first distant entry. The start-of-frame position held by the object data manager is
 * the base for each movement path. When the origin moves, ShiftLocalPositions carries everything
 * held in local coordinates along.
 */
#include "client/player/PlayerCollisionJobs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "client/core/GameState.h"
#include "client/core/ItemObjectsPort.h"
#include "client/core/WorldViewPort.h"
#include "client/model/HumanModel.h"
#include "client/model/ModelObject.h"
#include "client/model/objdata/FrameBulletList.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/player/PlayerObject.h"
#include "client/playerdata/ItemQueries.h"
#include "client/world/collision/OriginShift.h"
#include "client/world/collision/PlayerSpheres.h"
#include "client/world/coords/AreaTable.h"
#include "client/world/coords/AreaZone.h"
#include "client/world/coords/CollisionQueries.h"
#include "client/world/terrain/TerrainTask.h"
#include "client/world/towns/TownParts.h"
#include "client/xm/XmObjectManager.h"
#include "client/xm/XmPicking.h"
#include "client/xm/XmRootManager.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::uint32_t kGroundElement = 2;
// Feet up to 0.01 above the ground still count as standing on it.
constexpr float kSnapBelow = -0.01f;
constexpr float kFromAbove = 20000.0f;
// The machine kind that may leave the ground map.
constexpr std::int32_t kUnboundMachineKind = 3;

GameState& State() { return *GetGameState(); }

// The running control block's work pointer must be a PlayerObject; nothing checks it.
PlayerObject& JobPlayer() { return *static_cast<PlayerObject*>(QnCurrentTcb()->pWork); }

void DeleteRunningJob() {
    tagQN_TCB* self = QnCurrentTcb();
    if (self) self->pTask->DeleteTcb(self);
}

// Null for a link without a control block, and possibly for one whose work pointer is not set;
// callers skip such entries.
PlayerObject* PlayerOf(const PlayerLink& link) {
    return link.tcb ? static_cast<PlayerObject*>(link.tcb->pWork) : nullptr;
}

// A job run while there is no own player treats its player as another.
bool IsOwnPlayer(const PlayerObject& player) {
    const PlayerObject* own = State().GetOwnPlayer();
    return own && own->playerId == player.playerId;
}

// Without an object data manager the current position stands in, which makes the frame's movement
// step zero.
tagQN_3DVECTOR StartOfFramePosition(const PlayerObject& player) {
    const ObjectDataManager* objects = State().objectDataManager;
    return objects ? objects->GetPlayerPositionRef() : player.pose.translation;
}

void PlaceModel(PlayerObject& player, const tagQN_3DQST& pose) {
    if (player.machineModel)
        player.machineModel->UpdateTransform(pose);
    else if (player.humanModel)
        player.humanModel->UpdateTransform(pose);
}

float GroundBelow(float from, float x, float y) {
    float height = from;
    FindGroundHeightRaised(height, x, y);
    return height;
}

// The own player's contacts with the others, with its sphere and reference offset from the model of the
// form.
template <bool kMachineForm>
void CollidePlayers() {
    PlayerObject& own = JobPlayer();
    const tagQN_3DSPHERE bounds =
        kMachineForm ? own.machineModel->GetBoundingSphereRef() : own.humanModel->GetBoundingSphere();
    const tagQN_3DVECTOR offset =
        own.pose.rotation.Rotate(kMachineForm ? own.machineModel->GetReferenceFrameOffset()
                                              : own.humanModel->GetReferenceFrameOffset());
    tagQN_3DSPHERE sphere{bounds.centre + own.pose.translation + offset, bounds.radius};
    const tagQN_3DVECTOR startCentre = sphere.centre;
    // The frame's movement step: how far the controls moved the player since the frame began.
    const tagQN_3DVECTOR step = own.pose.translation - StartOfFramePosition(own);
    // The path runs from where the sphere was before this frame's step to where it is now, so a
    // fast move cannot jump over another player.
    tagQN_3DLINE path{sphere.centre - step, sphere.centre, sphere.radius};
    const float cutOff = 2.0f * sphere.radius;
    for (const PlayerLink* link : State().playerList) {
        const PlayerObject* other = PlayerOf(*link);
        if (!other) continue;
        tagQN_3DSPHERE theirs;
        if (other->installedForm != PlayerObject::kHumanForm) {
            if (!other->machineModel) continue;
            theirs = other->machineModel->GetBoundingSphereRef();
            theirs.centre = theirs.centre + other->pose.translation;
        } else if (kMachineForm) {
            // A machine meets a human as a sphere of radius 1 at its position, so the other's
            // human model need not be loaded.
            theirs = {other->pose.translation, 1.0f};
        } else {
            if (!other->humanModel) continue;
            theirs = other->humanModel->GetBoundingSphere();
            theirs.centre = theirs.centre + other->pose.translation;
        }
        const float reach = theirs.radius + cutOff;
        // The list is sorted nearest first, so the loop ends here instead of skipping. An own
        // radius of 5 and another's of 3 reach 3 + 10 = 13, and a squared distance above 169 stops
        // it.
        if (reach * reach < link->distanceSq) break;
        const tagQN_3DVECTOR apart = sphere.centre - theirs.centre;
        const float touching = sphere.radius + theirs.radius;
        // Spheres that overlap now are pushed apart; only those that do not are tested along the
        // path, to catch one passed through during the step.
        if (apart.Dot(apart) <= touching * touching) {
            PushSphereOut(theirs, sphere);
            continue;
        }
        // An earlier contact may have moved the sphere, so the path's end is brought up to date
        // before the test.
        path.end = sphere.centre;
        if (SegmentTouchesSphere(path, theirs)) {
            ClipSegmentAtClosestApproach(theirs, path);
            sphere.centre = path.end;
        }
    }
    // The sphere's centre sits the rotated reference offset away from the position.
    if (!(sphere.centre == startCentre))
        own.pose.translation = own.pose.translation + (sphere.centre - startCentre) - offset;
}

// The own player's collision sphere: radius and centre offset in world axes.
void OwnSphere(const PlayerObject& player, float& radius, tagQN_3DVECTOR& offset) {
    // The values for a player without any model: a unit sphere on its position.
    radius = 1.0f;
    offset = {};
    if (player.machineModel) {
        const tagQN_3DSPHERE& bounds = player.machineModel->GetBoundingSphereRef();
        radius = bounds.radius * player.machineModel->GetRadiusScale();
        offset = player.pose.rotation.Rotate(bounds.centre);
    } else if (player.humanModel) {
        const tagQN_3DSPHERE bounds = player.humanModel->GetBoundingSphere();
        radius = bounds.radius * player.humanModel->GetRadiusScale();
        offset = player.pose.rotation.Rotate(bounds.centre);
    }
}

// The pose and both server poses move by the same amount, so interpolation between them goes on
// without a jump; the model is placed again at once to match.
void ShiftPlayer(PlayerObject& player, const tagQN_3DVECTOR& shift) {
    player.pose.translation = player.pose.translation + shift;
    player.serverPose.translation = player.serverPose.translation + shift;
    player.prevServerPose.translation = player.prevServerPose.translation + shift;
    PlaceModel(player, player.pose);
}

void FollowOrigin(const OriginStep& step, bool withTerrain) {
    if (!step.moved) return;
    State().worldOrigin = step.origin;
    ShiftLocalPositions(step.shift, withTerrain);
}

}  // namespace

// The machine model takes precedence when both exist. Its element is looked up with a bounds
// check, since a model may have fewer attach points than the ground element's index.
tagQN_3DVECTOR GetModelGroundPoint(const PlayerObject& player) {
    // A model without a ground element stands on the player's own position, as a bodiless player does:
    // the world origin in its place would lift the player by the ground's height every frame.
    tagQN_3DQST pose = player.pose;
    if (const ModelObject* machine = player.machineModel.get()) {
        const std::vector<ModelAttachPoint>& points = machine->AttachPoints();
        if (kGroundElement < points.size() && points[kGroundElement].frame)
            player.machineModel->GetPartFrameTransform(kGroundElement, pose);
    } else if (player.humanModel && player.humanModel->GetAttachPointFrame(kGroundElement)) {
        player.humanModel->GetPartFrameTransform(kGroundElement, pose);
    }
    return pose.translation;
}

// Sorts the inclusive range first to last. Negative bounds mean the ends of the list, so -1, -1
// sorts it all; a last index past the end sorts nothing.
void SortPlayerList(std::vector<PlayerLink*>& list, int first, int last) {
    const int count = static_cast<int>(list.size());
    if (count == 0 || last >= count) return;
    if (first < 0) first = 0;
    if (last < 0) last = count - 1;
    if (first >= last) return;
    std::sort(list.begin() + first, list.begin() + last + 1,
              [](const PlayerLink* a, const PlayerLink* b) { return a->IsNearerThan(*b); });
}

// The job deletes itself even when there is no model to collide with, or it would stay scheduled.
void CollisionPlayerMachineTcb() {
    if (JobPlayer().machineModel) CollidePlayers<true>();
    DeleteRunningJob();
}

void CollisionPlayerHumanTcb() {
    if (JobPlayer().humanModel) CollidePlayers<false>();
    DeleteRunningJob();
}

void CollisionCompPCDistTcb() {
    const PlayerObject& own = JobPlayer();
    const tagQN_3DVECTOR position = own.pose.translation;
    if (own.drawElement) {
        const CXmObjectManager* objects = CXmRootManager::GetInstance().GetObjectManager();
        if (CXmPickingChecker* picking = objects ? objects->PickingChecker() : nullptr)
            picking->UpdateTargets(position);
    }
    for (PlayerLink* link : State().playerList) {
        if (const PlayerObject* other = PlayerOf(*link)) {
            const tagQN_3DVECTOR apart = other->pose.translation - position;
            // Squared, to save a root; CollidePlayers squares its reach to compare. Links without
            // a player keep their former distance.
            link->distanceSq = apart.Dot(apart);
        }
    }
    // Only after all distances are written, so that the order rests on one and the same own
    // position.
    SortPlayerList(State().playerList, -1, -1);
    DeleteRunningJob();
}

void CollisionBackObjectTcb() {
    PlayerObject& player = JobPlayer();
    GameState& state = State();
    const bool ground = state.IsGroundArea();
    const bool own = IsOwnPlayer(player);
    tagQN_3DVECTOR next = player.pose.translation;
    tagQN_3DVECTOR velocity = player.localVelocity;
    bool changed = false;
    // Gravity-like acceleration is added to the velocity only in ground areas; the position itself
    // is not advanced here.
    if (ground) velocity = velocity + player.acceleration * QN::g_pGlobal->frameTime;

    float radius = 1.0f;
    tagQN_3DVECTOR offset;
    tagQN_3DLINE path;
    if (own) {
        OwnSphere(player, radius, offset);
        path = {StartOfFramePosition(player) + offset, next + offset, radius};
        // A start that is already enclosed gives the sweep no free point to begin from, so the
        // player is pushed out from there instead of being moved along the path.
        if (IsPositionEnclosed(path.start, radius, radius, 0.5f * radius)) {
            next = PushOutOfCollision(path.start, radius, radius, 0.5f * radius) - offset;
            path.end = next;
            changed = true;
        } else {
            const std::uint32_t bits = SweepSphereAgainstCollision(path, radius, next, velocity, 1);
            if (bits & kCollisionResolved) {
                // The sweep hands back a sphere centre; taking the offset off gives the player's
                // position again.
                next = next - offset;
                // Contact that is not purely horizontal ends the rise or fall.
                if (!(bits & kCollisionHorizontalOnly)) velocity.z = 0.0f;
                changed = true;
            }
        }
    }

    if (ground) {
        tagQN_3DQST placed = player.pose;
        placed.translation = next;
        // The candidate position has to be on the model first, because the feet are read from the
        // model's ground element.
        PlaceModel(player, placed);
        const tagQN_3DVECTOR feet = GetModelGroundPoint(player);
        float height = GroundBelow(next.z, next.x, next.y);
        if (own) {
            const tagQN_3DVECTOR start = path.start - offset;
            const float fromStartHeight = GroundBelow(start.z, next.x, next.y);
            const float underStart = GroundBelow(start.z, start.x, start.y);
            // Searching from the height at the start of the frame finds ground that a fast fall
            // has already passed; the higher result wins.
            if (fromStartHeight > height) {
                height = fromStartHeight;
            } else if (underStart > height) {
                const float fromAbove = GroundBelow(kFromAbove, next.x, next.y);
                // Ground found from far above is taken only when it is nearer in whole units. At z
                // 50, with ground at 20 below and 58 from above, 8 is less than 30, so 58 is used.
                if (std::abs(std::trunc(next.z - fromAbove)) < std::abs(std::trunc(next.z - height)))
                    height = fromAbove;
            }
        }
        const float drop = height - feet.z;
        // Feet at 11.5 over ground at 12 lift the player by 0.5, and feet 0.005 above it are set
        // down. Feet 0.5 above give -0.5, so the player goes on falling.
        if (drop > kSnapBelow) {
            next.z += drop;
            velocity.z = 0.0f;
            changed = true;
        }
        // Setting the player on the ground can press its sphere into an obstacle; the horizontal
        // move is then given up and x and y go back to the frame's start.
        if (own && IsPositionEnclosed(next + offset, radius, radius, 0.5f * radius)) {
            changed = true;
            next = path.start - offset;
            const float back = GroundBelow(next.z, next.x, next.y) - feet.z;
            const float endHeight = path.end.z - offset.z;
            if (back > kSnapBelow) {
                velocity.z = 0.0f;
                next.z = endHeight + back;
            } else {
                next.z = endHeight;
            }
        }
    }
    // The pose is written only when something corrected it, the velocity each time, as the
    // acceleration may have changed it.
    if (changed) player.pose.translation = next;
    player.localVelocity = velocity;
    DeleteRunningJob();
}

void CollisionCompAreaCoordGroundTcb() {
    GameState& state = State();
    if (const PlayerObject* own = state.GetOwnPlayer()) {
        // The human form is ruled out first, so the machine kind is looked up only for a machine's
        // template id.
        const bool unbound = own->installedForm != PlayerObject::kHumanForm &&
                             GetMachineKindByTemplateId(own->installedForm) == kUnboundMachineKind;
        // The origin moves before the area is looked up, so the lookup works with an origin and a
        // local position that belong together.
        FollowOrigin(GroundOriginStep(own->pose.translation, state.worldOrigin, unbound), true);
        UpdateCurrentAreaFromPosition();
    }
    DeleteRunningJob();
}

void CollisionCompAreaCoordSpaceTcb() {
    GameState& state = State();
    if (const PlayerObject* own = state.GetOwnPlayer()) {
        // The space variant has its own step rule and leaves the terrain unshifted.
        FollowOrigin(SpaceOriginStep(own->pose.translation, state.worldOrigin), false);
        UpdateCurrentAreaFromPosition();
    }
    DeleteRunningJob();
}

// The caller sets the new world origin first; this moves the local positions to match. The stored
// start-of-frame position shifts with the own player, so their difference, the movement step,
// stays the same. The own player is shifted apart from the list and must not be in it as well, or
// it would move twice.
void ShiftLocalPositions(const tagQN_3DVECTOR& shift, bool withTerrain) {
    GameState& state = State();
    if (ObjectDataManager* objects = state.objectDataManager)
        objects->SetPlayerPosition(objects->GetPlayerPositionRef() + shift);
    if (PlayerObject* own = state.GetOwnPlayer()) ShiftPlayer(*own, shift);
    for (const PlayerLink* link : state.playerList)
        if (PlayerObject* other = PlayerOf(*link)) ShiftPlayer(*other, shift);
    WorldViewPort::Get().ShiftEffects(state, shift);
    if (state.objectDataManager)
        if (FrameBulletList* bullets = state.objectDataManager->GetFrameBulletList())
            bullets->Translate(shift);
    ItemObjectsPort::Get().ShiftItemObjects(shift);
    if (withTerrain) SetTerrainOriginShift(shift);
    WorldViewPort::Get().ShiftCamera(state, shift);
    ShiftTownParts(shift);
}

void UpdateCurrentAreaFromPosition() {
    GameState& state = State();
    PlayerObject* own = state.GetOwnPlayer();
    if (!state.areaTable || !own) return;
    // The origin counts kilometres and the pose metres: origin 12 with a local 500 gives 12.5.
    const tagQN_3DVECTOR world = state.worldOrigin.ToFloat() + own->pose.translation * 0.001f;
    // Only an answer of 1 goes on to store the area number and raise the area-change status. The
    // status is raised even when there is no current area, and the number then keeps its old
    // value.
    if (state.areaTable->UpdateCurrentArea(world) != 1) return;
    if (const AreaZone* area = state.areaTable->GetCurrentArea()) state.areaNumber = area->id;
    PlayerObject::AddStatus(own, 0, PlayerObject::kChangeArea);
}
