/*
 * Turns the cursor and the mouse buttons into a selected target, a command and a status tip.
 * PickAtCursor gets the hit, and PickUnderCursor reads the hit's user data by its kind and stores
 * the target in TargetSelection, which the picking and release checks share. On a double click the
 * selection is then mapped to a command word for the registry, while the release check drops
 * targets that are gone or out of view. The two tip functions work through the UI manager's
 * toolTip pointer: one sets it, the other clears it once the cursor has left the object.
 */
#include "client/hud/WorldPicking.h"

#include "client/world/towns/TownPicking.h"

#include "client/core/GameState.h"
#include "client/core/WorldViewPort.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/WindowGates.h"
#include "client/gamewindow/WindowTips.h"
#include "client/hud/CommandRegistry.h"
#include "client/hud/CommandWords.h"
#include "client/hud/HudOwnTcbs.h"
#include "client/masterdata/ShopObjectFacility.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/model/HumanModel.h"
#include "client/model/ModelObject.h"
#include "client/npc/BackNpcService.h"
#include "client/player/GamePlayers.h"
#include "client/player/PlayerObject.h"
#include "client/player/PlayerTcbs.h"
#include "client/playerdata/ItemQueries.h"
#include "client/playerdata/OwnPlayerData.h"
#include "client/session/ClientSession.h"
#include "client/ui/UiManager.h"
#include "client/world/coords/WorldCoordinates.h"
#include "client/world/terrain/TerrainTask.h"
#include "client/xm/XmPicking.h"
#include "qn/QnGlobal.h"
#include "qn/graphics/QnViewport.h"
#include "qn/input/QnInput.h"

namespace {

// A town's pick frame carries its part and pick ids: the part is the town, the pick its facility.
FacilityRef FacilityOfPick(const void* userData) {
    // Valid for hits of kind kFacility only: other kinds keep other types behind the same untyped
    // pointer, so the caller tests the kind first.
    const auto& key = *static_cast<const TownPickKey*>(userData);
    return {key.partId, key.pickId};
}

constexpr std::uint32_t kLeftButton = 1;
constexpr std::uint32_t kCampKind = 34;
// The tip's two faces as the windows' tips set them up.
constexpr std::uint32_t kTipFaces[2] = {1014, 5011};

bool LeftButton(CQnInput::State state) {
    const CQnInput* input = QN::g_pGlobal->pInput;
    return input && (input->mouseButtons[state] & kLeftButton) != 0;
}

// A game window in front took the last click.
bool WindowInFront() {
    const CUiManager* manager = CUiManager::Existing();
    // With no manager there is no window to take the click, and it goes to the world.
    return manager && manager->IsActive() && manager->GetTopWindow();
}

const TemplateRegistry& Templates() { return OwnPlayerData().Registry(); }

bool IsVehicleClass(std::uint32_t templateId) {
    const std::int32_t classType = kqItemTemplateUtil::Instance().ClassType(templateId);
    return classType == kqItemTemplateUtil::ClassVehicle ||
           classType == kqItemTemplateUtil::ClassVehicleWithRoom;
}

// A player's machine that is a town's shop: bank, hangar, shop or repair.
const char16_t* PlayerCommandWord(std::int32_t playerId) {
    KQ_PlayerCoordData coord;
    if (!OwnPlayerData().PlayerCache().GetCoordData(static_cast<std::uint32_t>(playerId), coord))
        return nullptr;
    // A player who is not in a vehicle of these classes can still be selected, but a double click
    // then runs no command.
    if (coord._vehicleTmpID == 0xFFFFFFFF || !IsVehicleClass(coord._vehicleTmpID)) return nullptr;
    // Several kinds share a word: 2 and 9 both give kBuy, and 3, 5 and 8 all give kRepair.
    switch (ShopObjectFacilityKind(Templates(), coord._vehicleTmpID)) {
        case 0:
            return command_word::kBank;
        case 1:
            return command_word::kHangar;
        case 2:
        case 9:
            return command_word::kBuy;
        case 3:
        case 5:
        case 8:
            return command_word::kRepair;
        default:
            return nullptr;
    }
}

// A camp's shop or repair service; a vehicle to loot when it is a wreck, else to ride.
const char16_t* SpaceItemCommandWord(const KQ_ItemIDPack& pack) {
    // The camp branch returns on every path, so a camp never reaches the vehicle test below.
    if (kqItemTemplateUtil::KindOf(pack._templateID) == kCampKind) {
        if (!Templates().GetCampTemplate(pack._templateID)) return nullptr;
        switch (ShopObjectFacilityKind(Templates(), pack._templateID)) {
            case 9:
                return command_word::kBuy;
            case 8:
                return command_word::kRepair;
            default:
                return nullptr;
        }
    }
    if (!IsVehicleClass(pack._templateID)) return nullptr;
    return OwnPlayerData().IsVehicleSpaceItem(pack._itemID) ? command_word::kLoot : command_word::kRide;
}

// A factory's command by its production kind.
const char16_t* FactoryCommandWord(std::uint32_t facilityInfoId) {
    const FactoryInfoTemplate* factory = Templates().FindFacilityInfoType3(facilityInfoId);
    if (!factory) return nullptr;
    if (factory->subCategory <= 3) return command_word::kDevelop;
    if (factory->subCategory == 4) return command_word::kProduct;
    if (factory->subCategory == 5) return command_word::kRefine;
    return nullptr;
}

const char16_t* FacilityCommandWord(const FacilityRef& ref) {
    const TownFacilityInfoTemplate* facility = Templates().GetTownFacility(
        static_cast<std::uint32_t>(ref.townId), static_cast<std::uint32_t>(ref.facilityIndex));
    if (!facility) return nullptr;
    switch (facility->KeyType()) {
        case 0:
            return command_word::kBank;
        case 1:
            return command_word::kHangar;
        case 2:
            return command_word::kBuy;
        case 3:
            // This key type needs a second lookup: the facility's id leads to the factory record,
            // whose sub-category picks the word.
            return FactoryCommandWord(facility->facilityId);
        case 5:
            return command_word::kRepair;
        case 7:
            return command_word::kOrganize;
        case 10:
            return command_word::kLaunch;
        case 11:
            return command_word::kReentry;
        default:
            return nullptr;
    }
}

tagQN_VIEWPORT* SceneViewport() { return WorldViewPort::Get().GameSceneViewport(*GetGameState()); }

// The edges count as inside: on a screen 800 wide, x = 800 is still in and 800.5 is out. The depth
// test catches points whose x and y fit the screen but which lie outside the depth range.
bool OutsideScreen(const tagQN_VIEWPORT::ScreenPoint& point) {
    const tagQN_GLOBAL& g = *QN::g_pGlobal;
    return point.x < 0.0f || point.x > static_cast<float>(g.screenWidth) || point.y < 0.0f ||
           point.y > static_cast<float>(g.screenHeight) || point.depth < 0.0f || point.depth > 1.0f;
}

void ReleaseSpaceItem() {
    TargetSelection& selection = TargetSelection::GetInstance();
    KQ_ItemIDPack pack;
    KQ_SpaceCoordItem item;
    // An item that has left the space item data can no longer be a target, so the selection goes
    // without a look at the screen.
    if (!selection.GetSpaceItem(pack) ||
        !OwnPlayerData().SpaceItems().GetSpaceCoordItem(pack._itemID, item)) {
        selection.Clear();
        return;
    }
    tagQN_3DVECTOR position;
    ServerCoordToLocal(item.Coord, position);
    // In a ground area the tested point takes its height from the terrain at its x and z, in place
    // of the converted coordinate's own.
    if (GetGameState()->IsGroundArea()) GetTerrainHeight(position.z, position.x, position.y);
    if (selection.IsSelectedSpaceItem(pack) && IsOffScreen(position)) selection.Clear();
}

// The tip's record of the hit: the item (or NPC) id and template, or the facility.
void FillTip(StatusTip& tip, const CXmObjectData& hit) {
    if (hit.TargetType() == pick_kind::kFacility) {
        const FacilityRef ref = FacilityOfPick(hit.userData);
        FillFacilityStatusTip(tip, ref.townId, ref.facilityIndex);
    } else {
        // Every kind but the facility is read as an item pack here. A player's hit carries a
        // PlayerObject, so callers must keep players out, by IsTipKind or by the tip masks.
        const auto& pack = *static_cast<const KQ_ItemIDPack*>(hit.userData);
        FillObjectStatusTip(tip, pack._itemID, pack._templateID);
    }
}

// The four kinds add up to 2 + 4 + 16 + 64 = 0x56, the value of kTipOnFootMask, so an object that
// gets a tip is one the later control check can find again.
bool IsTipKind(std::uint32_t kind) {
    return kind == pick_kind::kSpaceItem || kind == pick_kind::kFootItem ||
           kind == pick_kind::kBackgroundNpc || kind == pick_kind::kFacility;
}

}  // namespace

float GetPickDistance() { return HasBodyItem() ? 50.0f : 10.0f; }

std::uint32_t GetPickMask() { return HasBodyItem() ? pick_kind::kInMachineMask : pick_kind::kOnFootMask; }

CXmObjectData* PickAtCursor(std::uint32_t kindMask) {
    CXmPickingChecker* checker = GetPickingChecker();
    if (!checker) return nullptr;
    const GameState& state = *GetGameState();
    const tagQN_2DVECTOR cursor{static_cast<float>(state.cursorPoint[0]),
                                static_cast<float>(state.cursorPoint[1])};
    CXmObjectData* hit = nullptr;
    // The hit is handed on only when the checker reports success.
    return checker->CheckPicking(cursor, &hit, GetPickDistance(), kindMask) ? hit : nullptr;
}

std::int32_t SelectPlayerObject(const PlayerObject* own, const PlayerObject* clicked) {
    // Players are compared by id, not by pointer. Without an own player that comparison is
    // skipped, and the right to target decides alone.
    if (!clicked || (own && clicked->playerId == own->playerId)) return 0;
    if (!MayTargetPlayer(0, static_cast<std::uint32_t>(clicked->userType))) return 0;
    TargetSelection::GetInstance().SelectPlayer(clicked->playerId);
    return 1;
}

std::int32_t SelectPlayerById(std::int32_t playerId) {
    const GameState& state = *GetGameState();
    // An id that is not found arrives as a null player and gives 0.
    return SelectPlayerObject(state.GetOwnPlayer(), FindPlayer(state, playerId, 1));
}

std::int32_t SelectSpaceItem(const KQ_ItemIDPack& pack) {
    // A refusal leaves the earlier selection in place; a caller that wants it gone has to clear it
    // first.
    if (!GetClientSession()->IsItemUsableInState(pack._templateID)) return 0;
    TargetSelection::GetInstance().SelectSpaceItem(pack);
    return 1;
}

void SelectFacility(const FacilityRef& facility) {
    TargetSelection::GetInstance().SelectFacility(facility.townId, facility.facilityIndex);
}

void SelectBackgroundNpc(const KQ_ItemIDPack& pack) {
    TargetSelection::GetInstance().SelectBackgroundNpc(pack);
}

void SelectBackgroundObject(const KQ_ItemIDPack& pack) {
    TargetSelection::GetInstance().SelectBackgroundObject(pack);
}

void PickUnderCursor() {
    const CXmObjectData* hit = PickAtCursor(GetPickMask());
    // A click on empty space drops the target.
    if (!hit) {
        TargetSelection::GetInstance().Clear();
        return;
    }
    // The kind decides what the user data points to, so each cast belongs to its case label and
    // must match what is registered under that kind.
    switch (hit->TargetType()) {
        case pick_kind::kPlayer:
            if (const PlayerObject* own = GetGameState()->GetOwnPlayer())
                SelectPlayerObject(own, static_cast<const PlayerObject*>(hit->userData));
            break;
        case pick_kind::kSpaceItem:
        case pick_kind::kFootItem:
            SelectSpaceItem(*static_cast<const KQ_ItemIDPack*>(hit->userData));
            break;
        case pick_kind::kFacility:
            SelectFacility(FacilityOfPick(hit->userData));
            break;
        case pick_kind::kBackgroundNpc:
            SelectBackgroundNpc(*static_cast<const KQ_ItemIDPack*>(hit->userData));
            break;
        // The own player is not made a target: the detail opens and the selection stays as it was.
        case pick_kind::kOwnPlayer:
            OpenOwnPlayerDetail();
            break;
        // A hit of another kind, such as kBackgroundObject, which both click masks let through,
        // neither selects nor clears.
        default:
            break;
    }
}

const char16_t* SelectionCommandWord() {
    const TargetSelection& selection = TargetSelection::GetInstance();
    std::int32_t playerId = -1;
    KQ_ItemIDPack pack;
    FacilityRef facility;
    if (selection.GetPlayerId(playerId)) return PlayerCommandWord(playerId);
    if (selection.GetSpaceItem(pack)) return SpaceItemCommandWord(pack);
    if (selection.GetFacility(facility.townId, facility.facilityIndex)) return FacilityCommandWord(facility);
    if (selection.GetBackgroundNpc(pack)) return command_word::kTalk;
    // With nothing selected the search ends here, as it does for a background object, which has no
    // branch above.
    return nullptr;
}

void PickingCheckTcb() {
    // While this flag is set the selection is dropped on every pass, and clicks are not looked at.
    if (GetGameState()->TestFlags(1)) {
        TargetSelection::GetInstance().Clear();
        return;
    }
    if (WindowInFront()) return;
    // Tested before the plain press, so a pass that reports both states picks once and also runs
    // the command.
    if (LeftButton(CQnInput::kFourth)) {
        // A refused pick keeps the earlier selection, so without this a double click on an item
        // the account may not use would run the command of the previous target.
        TargetSelection::GetInstance().Clear();
        PickUnderCursor();
        if (const char16_t* word = SelectionCommandWord())
            CommandRegistry::GetInstance().SplitAndRun(word, kCommandSeparator);
        return;
    }
    if (LeftButton(CQnInput::kWentDown)) PickUnderCursor();
}

bool IsOffScreen(const tagQN_3DVECTOR& position) {
    const tagQN_VIEWPORT* viewport = SceneViewport();
    // With no viewport the answer is false, so the release checks keep a target they cannot
    // project.
    return viewport && OutsideScreen(viewport->Convert3DtoScreen(position));
}

// The position is that of attach point 0 on the model of the player's settled form: the human
// model for kHumanForm, the machine model for any other. It is false, with the position untouched,
// when the player, that model or the point is missing.
bool GetPlayerPosition(std::int32_t playerId, tagQN_3DVECTOR& position) {
    const PlayerObject* player = FindPlayer(*GetGameState(), playerId, 1);
    if (!player) return false;
    tagQN_3DQST transform;
    if (player->GetSettledForm() != PlayerObject::kHumanForm) {
        if (!player->machineModel || !player->machineModel->GetAttachPointTransform(0, transform))
            return false;
    } else if (!player->humanModel || !player->humanModel->GetAttachPointTransform(0, transform)) {
        return false;
    }
    position = transform.translation;
    return true;
}

void ReleasePlayerTarget(std::int32_t playerId) {
    TargetSelection& selection = TargetSelection::GetInstance();
    if (selection.IsSelectedPlayer(playerId)) selection.Clear();
}

void ReleaseCheckTcb() {
    TargetSelection& selection = TargetSelection::GetInstance();
    switch (selection.GetKind()) {
        case target_kind::kPlayer: {
            std::int32_t playerId = -1;
            selection.GetPlayerId(playerId);
            tagQN_3DVECTOR position;
            // No position means that the player or the model is missing, and the target is dropped
            // at once, unlike an NPC that is not found.
            if (!GetPlayerPosition(playerId, position)) {
                selection.Clear();
            } else if (IsOffScreen(position)) {
                ReleasePlayerTarget(playerId);
            }
            break;
        }
        case target_kind::kSpaceItem:
            ReleaseSpaceItem();
            break;
        case target_kind::kBackgroundNpc: {
            // An NPC that is not found keeps its selection.
            KQ_ItemIDPack pack;
            selection.GetBackgroundNpc(pack);
            tagQN_3DQST pose;
            if (GetBackNpcTransform(pack._templateID, pose) && IsOffScreen(pose.translation))
                selection.Clear();
            break;
        }
        case target_kind::kFacility: {
            FacilityRef facility;
            tagQN_3DVECTOR position;
            if (!selection.GetFacility(facility.townId, facility.facilityIndex)) {
                selection.Clear();
                break;
            }
            const TownPickKey key{facility.townId, facility.facilityIndex};
            // The order matters: the second test fills the position that the third one reads.
            // Distance counts here as well as the screen, and the range follows the player's
            // state: with a facility 30 away, leaving the machine cuts the range from 50 to 10 and
            // drops the target.
            if (!IsOwnPlayerNearTownPick(key, GetPickDistance()) ||
                !GetTownPickPositionByKey(key, position) || IsOffScreen(position))
                selection.Clear();
            break;
        }
        default:
            break;
    }
}

void CreatePickingObjectToolTip() {
    if (!LeftButton(CQnInput::kWentUp) || WindowInFront()) return;
    CUiManager& manager = CUiManager::GetInstance();
    StatusTip& tip = GameWindowRegistry::GetInstance().GetStatusTip();
    // The status tip is already up, and ControlPickingToolTipTcb looks after it from there.
    if (manager.toolTip == &tip) return;
    const CXmObjectData* hit = PickAtCursor(GetPickMask());
    // The pick uses the full click mask and not the tip's, so a player standing in front of an
    // item is the hit and no tip appears.
    if (!hit || !IsTipKind(hit->TargetType())) return;
    tip.Setup(kTipFaces[0], kTipFaces[1], nullptr);
    FillTip(tip, *hit);
    const GameState& state = *GetGameState();
    tip.SetPosition(static_cast<std::int16_t>(state.cursorPoint[0]),
                    static_cast<std::int16_t>(state.cursorPoint[1] + 4));
    // The qualified name calls the text panel's own version, past any override in StatusTip.
    tip.CUiTextPanel::SetVisible(true);
    // From here on the control check sees the tip as the one shown and tests it on each pass.
    manager.toolTip = &tip;
}

void ControlPickingToolTipTcb() {
    CUiManager* manager = CUiManager::Existing();
    GameWindowRegistry* registry = GameWindowRegistry::Existing();
    // Only the status tip is handled; a tip that something else has put into the manager is left
    // alone.
    if (!manager || !registry || manager->toolTip != &registry->GetStatusTip()) return;
    StatusTip& tip = registry->GetStatusTip();
    if (WindowInFront()) {
        manager->toolTip = nullptr;
        return;
    }
    // The mask holds only kinds that can have a tip, so a player passing in front of the object
    // does not take its tip down.
    const CXmObjectData* hit =
        PickAtCursor(HasBodyItem() ? pick_kind::kTipInMachineMask : pick_kind::kTipOnFootMask);
    bool stays = false;
    if (hit && hit->TargetType() == pick_kind::kFacility) {
        const FacilityRef ref = FacilityOfPick(hit->userData);
        stays = tip.kind == StatusTip::kTownFacility && tip.townId == ref.townId &&
                tip.facilityIndex == ref.facilityIndex;
    } else if (hit) {
        const auto& pack = *static_cast<const KQ_ItemIDPack*>(hit->userData);
        stays = tip.kind == StatusTip::kWorldObject && tip.objectId == pack._itemID;
        // The same object is still under the cursor, so its tip is filled anew on each pass and
        // follows changes in the data. A facility's tip keeps its first contents.
        if (stays) FillTip(tip, *hit);
    }
    if (!stays) manager->toolTip = nullptr;
}
