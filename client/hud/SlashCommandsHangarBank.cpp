// "/hangar" and "/bank": the window of a town facility of that type, or of the one an NPC machine runs.
#include "client/core/GameState.h"
#include "client/core/GameWindowIds.h"
#include "client/core/SupportTexts.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/WindowGates.h"
#include "client/gamewindow/WindowTasks.h"
#include "client/hud/FacilityChecks.h"
#include "client/hud/SlashCommands.h"
#include "client/hud/TargetSelection.h"
#include "client/itemwindows/BankWindow.h"
#include "client/itemwindows/HangarWindow.h"
#include "client/masterdata/records/FacilityTemplates.h"
#include "client/player/GamePlayers.h"
#include "client/player/PlayerObject.h"
#include "client/playerdata/OwnPlayerData.h"

namespace {

// Runs one flow for two windows, whose differences sit in two FacilityKind constants. A selected
// facility leads to OpenForFacility, a selected player running a shop machine to OpenForNpc. Both
// check the facility before they touch the window, then refresh it, ready it, record its source
// and ask for it to be shown last.
constexpr std::uint32_t kBankType = 0, kHangarType = 1;
constexpr std::int32_t kClosedText = 346, kOtherNationText = 347;

// The facility of the town and index, when it is of the type and serves the player.
bool CheckFacility(std::int32_t townId, std::int32_t facilityIndex, std::uint32_t type,
                   std::int32_t closedText) {
    SelectedFacility facility{
        townId, facilityIndex,
        OwnPlayerData().Registry().GetTownFacility(static_cast<std::uint32_t>(townId),
                                                   static_cast<std::uint32_t>(facilityIndex))};
    // The entry is null when the town has no such facility, so it is tested before its type is
    // read. Neither case posts a text.
    if (!facility.entry || facility.entry->facilityType != type) return false;
    return !RefusedAsCriminal() && !RefusedByNation(facility, closedText, kOtherNationText);
}

// One facility type and its window: how the window is readied before it is shown.
template <class Window>
struct FacilityKind {
    std::uint32_t type;
    std::int32_t windowId;
    std::int32_t closedText;
    // Called without a null test, after Refresh and before the source is set, so each constant
    // must supply a function.
    void (*ready)(Window&);
};

void ReadyHangar(HangarWindow& window) { window.SetPendingMode(1); }
void ReadyBank(BankWindow& window) { window.SetIdle(); }

// The hangar uses text 347 for both refusals, whereas the bank tells a closed facility (346) from
// one closed to the player's nation (347).
constexpr FacilityKind<HangarWindow> kHangar{kHangarType, window_id::kHangar, kOtherNationText, ReadyHangar};
constexpr FacilityKind<BankWindow> kBank{kBankType, window_id::kBank, kClosedText, ReadyBank};

template <class Window>
void OpenForFacility(const FacilityKind<Window>& kind, std::int32_t townId, std::int32_t facilityIndex) {
    if (!CheckFacility(townId, facilityIndex, kind.type, kind.closedText)) return;
    auto* window = GameWindowRegistry::GetInstance().Find<Window>(kind.windowId);
    if (!window) return;
    window->Refresh();
    kind.ready(*window);
    window->source.SetFacility();
    CreateShowWindowTcb(window->Id(), 1, 1, 0);
}

template <class Window>
void OpenForNpc(const FacilityKind<Window>& kind, const NpcShop& shop) {
    // The NPC's player object is needed for its position. It is looked up before the facility
    // check, so an absent NPC ends the command without a refusal text.
    const PlayerObject* npc = FindPlayer(*GetGameState(), shop.playerId, 1);
    if (!npc || !CheckFacility(shop.townId, shop.facilityIndex, kind.type, kind.closedText)) return;
    auto* window = GameWindowRegistry::GetInstance().Find<Window>(kind.windowId);
    if (!window) return;
    window->Refresh();
    kind.ready(*window);
    window->source.SetNpcShop(shop.playerId, shop.vehicleTemplateId, NpcWorldPosition(*npc));
    CreateShowWindowTcb(window->Id(), 1, 1, 0);
}

// Every path answers 1.
template <class Window>
std::int32_t OpenFacilityOrNpcShop(const FacilityKind<Window>& kind) {
    if (!CanStartWindowAction()) return 1;
    TargetSelection& selection = TargetSelection::GetInstance();
    std::int32_t townId = 0, facilityIndex = 0;
    NpcShop shop;
    // A facility target is settled in this branch: if its ids cannot be read, nothing opens and
    // the NPC branch is not tried.
    if (selection.IsFacility()) {
        if (selection.GetFacility(townId, facilityIndex)) OpenForFacility(kind, townId, facilityIndex);
    } else if (selection.IsPlayer() && SelectedNpcShop(shop)) {
        OpenForNpc(kind, shop);
    }
    return 1;
}

}  // namespace

std::int32_t HangarCommand::Execute(const CommandTokens&) { return OpenFacilityOrNpcShop(kHangar); }
std::int32_t BankCommand::Execute(const CommandTokens&) { return OpenFacilityOrNpcShop(kBank); }
