// The factory commands: development, production and refining, each at a factory of its kind.
#include "client/core/GameState.h"
#include "client/core/GameWindowIds.h"
#include "client/core/SupportTexts.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/JournalPosting.h"
#include "client/gamewindow/WindowGates.h"
#include "client/gamewindow/WindowTasks.h"
#include "client/hud/FacilityChecks.h"
#include "client/hud/SlashCommands.h"
#include "client/hud/TargetSelection.h"
#include "client/masterdata/records/FacilityTemplates.h"
#include "client/masterdata/records/TownTemplates.h"
#include "client/player/PlayerObject.h"
#include "client/playerdata/OwnPlayerData.h"
#include "client/session/ClientSession.h"
#include "client/session/ItemWindowState.h"

namespace {

// Resolves the selected target into a town facility or an NPC's shop machine, applies the entry
// refusals and opens the window that fits a factory's kind. The commands here run in one order:
// window gate, selection and kind, criminal refusal, then OpenDevelopWindow, with a nation check
// added for development. The chosen town, facility index and facility id reach the window through
// the session's ItemWindowState rather than as arguments. The functions outside the anonymous
// namespace also serve the hangar, bank, shop and repair commands, which rely on their refusals
// having posted a text already.
constexpr std::int32_t kCriminalText = 383;
constexpr std::int32_t kShopClosedText = 342, kShopOtherNationText = 343;
constexpr std::uint8_t kFactoryType = FacilityBasicInfoTemplate::kFactoryType;
// Kinds 0 to 3 count as development, so DevelopCommand tests an upper bound while the other two
// commands test for one exact kind.
constexpr std::uint32_t kLastDevelopmentKind = 3, kProductionKind = 4, kRefineryKind = 5;

// The selected factory and its info; false when the selection is no factory.
bool SelectedFactory(SelectedFacility& facility, const FacilityBasicInfoTemplate*& info) {
    // A true GetSelectedFacility guarantees a non-null entry, so the type may be read in the same
    // condition.
    if (!GetSelectedFacility(facility) || facility.entry->facilityType != kFactoryType) return false;
    info = OwnPlayerData().Registry().FindFacilityInfo(kFactoryType, facility.entry->facilityId);
    return info != nullptr;
}

// "/product" and "/refine": a factory of the kind opens to anyone but a criminal, whatever its nation.
std::int32_t OpenFactoryOfKind(std::uint32_t kind) {
    SelectedFacility facility;
    const FacilityBasicInfoTemplate* info = nullptr;
    // The || chain keeps info from being read unless SelectedFactory has found it. A wrong kind
    // ends here without a text.
    if (!CanStartWindowAction() || !SelectedFactory(facility, info) || info->subCategory != kind) return 1;
    if (RefusedAsCriminal()) return 1;
    OpenDevelopWindow(facility.townId, facility.facilityIndex, info);
    return 1;
}

bool IsShopMachineKind(std::uint32_t kind) {
    return (kind >= 40 && kind <= 46) || (kind >= 100 && kind <= 106);
}

// Gives -1 for a kind without a window, which OpenDevelopWindow takes as nothing to show. Kinds 0
// to 2 share one window.
std::int32_t ProductionWindowOf(std::uint32_t kind) {
    switch (kind) {
        case 0:
        case 1:
        case 2:
            return 212;
        case 3:
            return 230;
        case kProductionKind:
            return 222;
        case kRefineryKind:
            return 226;
        default:
            return -1;
    }
}

}  // namespace

// Fills out step by step, so after a false return it may be partly written and must not be used.
// With withShop false it stops after the machine's template id and leaves townId and facilityIndex
// alone; the caller then looks up the shop itself.
bool SelectedNpcShop(NpcShop& out, bool withShop) {
    if (!TargetSelection::GetInstance().GetPlayerId(out.playerId)) return false;
    const KQ_PlayerCoordData* record =
        OwnPlayerData().PlayerCache().FindCoordData(static_cast<std::uint32_t>(out.playerId));
    // The kind is the template id divided by 10000 with the remainder dropped: 1031234 gives 103
    // and is accepted, 470000 gives 47 and is not.
    if (!record || record->_vehicleTmpID == 0xFFFFFFFF || !IsShopMachineKind(record->_vehicleTmpID / 10000))
        return false;
    out.vehicleTemplateId = record->_vehicleTmpID;
    if (!withShop) return true;
    const ShopObjectTemplate* shop = OwnPlayerData().Registry().FindShopObject(record->_vehicleTmpID);
    if (!shop) return false;
    out.townId = static_cast<std::int32_t>(shop->townId);
    out.facilityIndex = static_cast<std::int32_t>(shop->facilityEntry);
    return true;
}

// Scales the local translation by 0.001 and adds the world origin: a local x of 2500 with an
// origin x of 100 gives 102.5. The result is a snapshot and does not follow the NPC afterwards.
tagQN_3DVECTOR NpcWorldPosition(const PlayerObject& npc) {
    const GameState& state = *GetGameState();
    const tagQN_3DVECTOR& local = npc.pose.translation;
    return {static_cast<float>(state.worldOrigin.x) + local.x * 0.001f,
            static_cast<float>(state.worldOrigin.y) + local.y * 0.001f,
            static_cast<float>(state.worldOrigin.z) + local.z * 0.001f};
}

bool GetSelectedFacility(SelectedFacility& out) {
    if (!TargetSelection::GetInstance().GetFacility(out.townId, out.facilityIndex)) return false;
    out.entry = OwnPlayerData().Registry().GetTownFacility(static_cast<std::uint32_t>(out.townId),
                                                           static_cast<std::uint32_t>(out.facilityIndex));
    return out.entry != nullptr;
}

// True means the action must stop and the player has been told, so callers return without posting
// anything more.
bool RefusedAsCriminal() {
    if (!IsOwnPlayerCriminal()) return false;
    PostJournalInfo(ResourceText(kCriminalText));
    return true;
}

// Needs a non-null facility.entry. True means refused, with exactly one of the two texts posted.
bool RefusedByNation(const SelectedFacility& facility, std::int32_t closedText,
                     std::int32_t otherNationText) {
    bool anyNation = false;
    // A single non-zero flag makes the facility open to somebody. With all flags zero it is closed
    // to everyone, and that text takes precedence over the one about the player's own nation.
    for (std::uint8_t flag : facility.entry->nationFlags) anyNation = anyNation || flag != 0;
    if (!anyNation) {
        PostJournalWarning(ResourceText(closedText));
        return true;
    }
    if (!OwnPlayerData().IsTownFacilityOpenToNation(static_cast<std::uint32_t>(facility.townId),
                                                    static_cast<std::uint32_t>(facility.facilityIndex))) {
        PostJournalWarning(ResourceText(otherNationText));
        return true;
    }
    return false;
}

// Makes no gate or refusal checks of its own; callers must have done them. A null info changes
// nothing.
void OpenDevelopWindow(std::int32_t townId, std::int32_t facilityIndex,
                       const FacilityBasicInfoTemplate* info) {
    if (!info) return;
    ItemWindowState& state = *GetClientSession()->GetItemWindowState();
    // The ids and mode one are stored before the window is looked up. Mode two follows only once a
    // window was found and reset.
    state.SetIds(townId, facilityIndex, static_cast<std::int32_t>(info->facilityId));
    state.SetModeOne();
    const std::int32_t id = ProductionWindowOf(info->subCategory);
    GameWindow* window = id < 0 ? nullptr : GameWindowRegistry::GetInstance().GetWindow(id);
    if (!window) return;
    window->Reset();
    state.SetModeTwo();
    CreateShowWindowTcb(window->Id(), 1, 1, 0);
}

std::int32_t DevelopCommand::Execute(const CommandTokens&) {
    SelectedFacility facility;
    const FacilityBasicInfoTemplate* info = nullptr;
    if (!CanStartWindowAction() || !SelectedFactory(facility, info) ||
        info->subCategory > kLastDevelopmentKind)
        return 1;
    // The criminal test comes first and || stops at the first refusal, so the player never gets
    // both texts.
    if (RefusedAsCriminal() || RefusedByNation(facility, kShopClosedText, kShopOtherNationText)) return 1;
    OpenDevelopWindow(facility.townId, facility.facilityIndex, info);
    return 1;
}

std::int32_t ProductCommand::Execute(const CommandTokens&) { return OpenFactoryOfKind(kProductionKind); }
std::int32_t RefineCommand::Execute(const CommandTokens&) { return OpenFactoryOfKind(kRefineryKind); }
