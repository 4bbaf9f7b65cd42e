// The commands that act on the world around the own player: the highlight scan, the unstick move.
#include "client/core/GameState.h"
#include "client/core/SupportTexts.h"
#include "client/gamewindow/JournalPosting.h"
#include "client/gamewindow/WindowGates.h"
#include "client/hud/HighlightScan.h"
#include "client/hud/SlashCommands.h"
#include "client/model/HumanModel.h"
#include "client/model/ModelObject.h"
#include "client/player/GamePlayers.h"
#include "client/player/InputHolds.h"
#include "client/player/PlayerObject.h"
#include "client/playerdata/ItemQueries.h"
#include "client/world/coords/WorldCoordinates.h"

namespace {
// Two of these commands act on the own player's surroundings: the scan starts a highlight task,
// and the unstick command lifts the body along its own up axis. The third does nothing, and
// Execute returns 1 on every path.
constexpr std::int32_t kBusyText = 454;
constexpr std::int32_t kMovedText = 451;
constexpr std::int32_t kWaitText = 452;

// The own body's bounding radius: the machine's, else the human's, else 1.
float OwnBodyRadius(const PlayerObject& own) {
    // The machine wins when both models exist. The radius is scaled, so a sphere of 2 with a scale
    // of 1.5 gives 3.
    if (own.machineModel)
        return own.machineModel->GetBoundingSphereRef().radius * own.machineModel->GetRadiusScale();
    if (own.humanModel) return own.humanModel->GetBoundingSphere().radius * own.humanModel->GetRadiusScale();
    return 1.0f;
}
}  // namespace

std::int32_t ScanCommand::Execute(const CommandTokens&) {
    const bool onFoot = !HasBodyItem();
    // Having a body item changes two arguments: 50 and 6 on foot become 500 and 2.
    CreateDrawHighLightItemTcb(0xffff, onFoot ? 50.0f : 500.0f, onFoot ? 6u : 2u, 3);
    return 1;
}

std::int32_t UnstickCommand::Execute(const CommandTokens&) {
    if (!CanUnstick()) {
        PostJournalInfo(ResourceText(kBusyText));
        return 1;
    }
    // The wait task must exist before anything moves; if it cannot be created, the player stays
    // put and no text is posted.
    if (!CreatePlayerUnstickAfterWaitTimeTcb()) return 1;
    GameState& state = *GetGameState();
    PlayerObject* own = state.GetOwnPlayer();
    const tagQN_3DQST pose = GetOwnPlayerTransform(state);
    const tagQN_L3DVECTOR& origin = state.worldOrigin;
    // The origin is multiplied by 1000 to match the pose's units: an origin x of 2 and a local x
    // of 150 give 2150.
    const tagQN_3DVECTOR world =
        pose.translation + tagQN_3DVECTOR{origin.x * 1000.0f, origin.y * 1000.0f, origin.z * 1000.0f};
    // Turning the up axis by the pose makes the lift follow the body's tilt, not the world's
    // vertical.
    const tagQN_3DVECTOR up = pose.rotation.Rotate({0.0f, 1.0f, 0.0f});
    const float radius = own ? OwnBodyRadius(*own) : 1.0f;
    // The lift is three radii, so the fallback radius of 1 moves the body 3 units.
    SetOwnPlayerWorldPosition(world + up * (radius * 3.0f), own ? &own->pose.translation : nullptr);
    PostJournalInfo(ResourceText(kMovedText));
    PostJournalInfo(ResourceText(kWaitText));
    return 1;
}

std::int32_t SashiosaeCommand::Execute(const CommandTokens&) { return 1; }
