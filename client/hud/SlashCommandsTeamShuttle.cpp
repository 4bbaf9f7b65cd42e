// The team office's commands ("/organize", "/disband") and the shuttle gates' ("/launch", "/reentry").
#include "client/core/GameWindowIds.h"
#include "client/core/SupportTexts.h"
#include "client/core/TeamWindowsPort.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/JournalPosting.h"
#include "client/gamewindow/WindowGates.h"
#include "client/gamewindow/WindowTasks.h"
#include "client/hud/FacilityChecks.h"
#include "client/hud/SlashCommands.h"
#include "client/hud/TargetSelection.h"
#include "client/masterdata/records/FacilityTemplates.h"
#include "client/masterdata/records/ItemTemplate.h"
#include "client/playerdata/ItemQueries.h"
#include "client/playerdata/OwnPlayerData.h"
#include "client/session/ClientSession.h"
#include "client/session/CommsServerConnection.h"
#include "client/sheetwindows/ShuttleWindow.h"
#include "client/sheetwindows/TeamPages.h"

namespace {

// Each of these four slash commands turns the selected town facility into an open window. A
// command first checks the facility, then the player's nation, then that no vehicle is in use, and
// touches a window only once those checks have passed. The two team commands share
// SelectedTeamOffice and the disbanding window; the two gate commands share OpenShuttleWindow and
// differ only in the ShuttleGate they pass. A window is filled first and shown through
// CreateShowWindowTcb last. Execute returns 1 whether or not a window was opened.
constexpr std::uint32_t kTeamOfficeType = 7, kLaunchGateType = 10, kReentryGateType = 11;
constexpr std::int32_t kShopClosedText = 342, kShopOtherNationText = 343;
constexpr std::int32_t kClosedText = 346, kOtherNationText = 347;
constexpr std::int32_t kLeaveTheVehicleText = 469;
constexpr std::uint32_t kTsShuttle = 400019, kVornShuttle = 400020;

bool InVehicle() { return HasBodyItem() != 0; }

// True means refused with the journal line already posted, so a caller only has to stop.
bool RefusedInVehicle() {
    if (!InVehicle()) return false;
    PostJournalInfo(ResourceText(kLeaveTheVehicleText));
    return true;
}

// The selected team office when it serves the player on foot; the nation texts differ by command.
bool SelectedTeamOffice(std::int32_t closedText, std::int32_t otherNationText) {
    SelectedFacility facility;
    // The order matters: facility.entry is read only after GetSelectedFacility has succeeded,
    // because || stops at the first failing check.
    if (!CanOpenTeamFacility() || !TargetSelection::GetInstance().IsFacility() ||
        !GetSelectedFacility(facility) || facility.entry->facilityType != kTeamOfficeType ||
        !OwnPlayerData().Registry().FindFacilityInfo(kTeamOfficeType, facility.entry->facilityId))
        return false;
    // The vehicle check runs only once the nation check has passed, so its journal line is not
    // added to a nation refusal.
    return !RefusedByNation(facility, closedText, otherNationText) && !RefusedInVehicle();
}

bool InTeam() { return GetClientSession()->teamId != ClientSession::kNoTeam; }

// The leader gets the disbanding window; any other member is told the office is not for them.
void OpenTeamDisbandWindow() {
    // "/disband" does not test for a team itself, so a player without one ends here with no
    // message.
    if (!InTeam()) return;
    const KQ_TeamInfo& team = GetCommsServerConnection().ownTeamInfo;
    if (OwnPlayerData().PlayerRecord().playerID != team.TeamLeaderID) {
        PostJournalWarning(ResourceText(kOtherNationText));
        return;
    }
    auto* window = GameWindowRegistry::GetInstance().Find<TeamDisbandWindow>(team_window::kDisband);
    if (!window) return;
    window->Reset();
    window->SetTeamName(team.Name);
    CreateShowWindowTcb(window->Id(), 1, 1, 0);
}

// One shuttle gate: its facility type, window and routes.
struct ShuttleGate {
    std::uint32_t type;
    std::int32_t windowId;
    // Fills the list with the routes for a town and a nation; false keeps the window from opening.
    bool (*load)(std::int32_t departureTown, std::int32_t nation, ShuttleRouteList& list);
};
constexpr ShuttleGate kLaunchGate{kLaunchGateType, window_id::kLaunch, LoadLaunchRoutes};
constexpr ShuttleGate kReentryGate{kReentryGateType, window_id::kReentry, LoadReentryRoutes};

void OpenShuttleWindow(const ShuttleGate& gate) {
    SelectedFacility facility;
    if (!CanUseShuttleFacility() || !TargetSelection::GetInstance().IsFacility() ||
        !GetSelectedFacility(facility) || facility.entry->facilityType != gate.type)
        return;
    // Criminal, nation and vehicle are checked in this order, and the first refusal ends the
    // command, so the later checks do not run.
    if (RefusedAsCriminal() || RefusedByNation(facility, kClosedText, kOtherNationText) || RefusedInVehicle())
        return;
    const std::uint16_t nation = OwnPlayerData().PlayerRecord().nationality;
    // Nation 1 takes template 400019 and nation 2 takes 400020. Any other nation gives 0, which
    // leaves item null and ends the command without a message.
    const std::uint32_t shuttle = nation == 1 ? kTsShuttle : nation == 2 ? kVornShuttle : 0;
    const ItemTemplate* item = shuttle ? OwnPlayerData().Registry().GetItemTemplate(shuttle) : nullptr;
    if (!item) return;
    ShuttleRouteList routes;
    // The routes are loaded before the window is looked up, so a failed load leaves the window's
    // earlier fee, facility and routes as they were.
    if (!gate.load(facility.townId, nation, routes)) return;
    auto* window = GameWindowRegistry::GetInstance().Find<ShuttleWindow>(gate.windowId);
    if (!window) return;
    // The fee is the base sale price of the nation's shuttle template, the same for every route in
    // the list.
    window->SetFee(static_cast<std::uint64_t>(item->salePriceBasis));
    window->SetFacility(facility.facilityIndex);
    window->SetRoutes(routes);
    CreateShowWindowTcb(window->Id(), 1, 1, 0);
}

}  // namespace

std::int32_t OrganizeCommand::Execute(const CommandTokens&) {
    if (!SelectedTeamOffice(kClosedText, kOtherNationText)) return 1;
    // A player already in a team takes the disbanding path instead, where a member who is not the
    // leader gets a warning and no window.
    if (InTeam()) {
        OpenTeamDisbandWindow();
    } else if (GameWindow* window = GameWindowRegistry::GetInstance().GetWindow(team_window::kOrganize)) {
        CreateShowWindowTcb(window->Id(), 1, 1, 0);
    }
    return 1;
}

std::int32_t DisbandCommand::Execute(const CommandTokens&) {
    // The office checks are those of "/organize", but a nation refusal is given texts 342 and 343
    // in place of 346 and 347.
    if (SelectedTeamOffice(kShopClosedText, kShopOtherNationText)) OpenTeamDisbandWindow();
    return 1;
}

std::int32_t LaunchCommand::Execute(const CommandTokens&) {
    OpenShuttleWindow(kLaunchGate);
    return 1;
}

std::int32_t ReentryCommand::Execute(const CommandTokens&) {
    OpenShuttleWindow(kReentryGate);
    return 1;
}
