/*
 * Loads, replaces and dresses the body model that matches a player's form. LoadFormModel releases
 * the old body, loads a human or machine model and takes the modelChangeBusy flag of the object
 * data manager, which all players share. StepFormSettle must then be called repeatedly to count
 * the settling down and free the flag for the next load. Human models go through
 * RebuildHumanModel, which dresses them from the cached looks and adds the suit outside ground
 * areas.
 */
#include "client/player/PlayerBodyModels.h"

#include <algorithm>
#include <vector>

#include "client/core/GameState.h"
#include "client/core/SessionPort.h"
#include "client/model/HumanModel.h"
#include "client/model/ModelObject.h"
#include "client/model/TransformAnimation.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/model/objdata/ObjectFactory.h"
#include "client/player/PlayerObject.h"
#include "client/playerdata/KQC_PlayerUtility.h"

namespace {

// LoadFormModel itself makes the first step, from 2 to 1; the next call reaches 0, and the one
// after that frees the busy flag.
constexpr std::int32_t kSettleFrames = 2;
constexpr std::uint32_t kSexMask = 0xFF0000, kMale = 0x10000;
constexpr const char16_t* kMaleModel = u"./resource/OBJECT/OBJ_0001/Human_M.hmd";
constexpr const char16_t* kFemaleModel = u"./resource/OBJECT/OBJ_0002/Human_F.hmd";
constexpr const char16_t* kLandMover = u"./resource/OBJECT/OBJ_0001/HUMAN_LANDMOVER.trf";
constexpr float kLandMoverRate = 0.015625f;
// Template categories (template id / 10000) a space suit leaves on.
constexpr std::int32_t kLastKeptCategory = 1;

// One piece of the suit: the looks slot it fills and its template id for either faction.
struct SuitPart {
    std::int32_t slot;
    std::int32_t factionOne;
    std::int32_t otherFaction;
};
constexpr SuitPart kSpaceSuit[] = {{0, 240298, 240299}, {6, 240004, 240005}, {11, 240296, 240297}};

ObjectDataManager* Objects() {
    GameState* state = FindGameState();
    return state ? state->objectDataManager : nullptr;
}

// The suit's parts, and the land mover the suit flies with.
void PutOnSpaceSuit(PlayerObject& player, std::vector<LooksPart>& parts) {
    PutOnSpaceSuitParts(parts, player.TestFlags(PlayerObject::kNationalityMask) == 0x1000000);
    HumanModel& model = *player.humanModel;
    // A mover already in place is kept, so dressing again does not load its file a second time.
    if (model.GetTransformAnimation()) return;
    const ObjectFactory* factory = FindObjectFactory();
    std::unique_ptr<TransformAnimation> mover =
        factory ? factory->NewTransformAnimation() : std::make_unique<TransformAnimation>();
    mover->Load(kLandMover);
    mover->SetEmitterValue(kLandMoverRate);
    mover->SetOffset({0.0f, 0.0f, 1.0f});
    model.SetTransformAnimation(std::move(mover));
}

}  // namespace

void PutOnSpaceSuitParts(std::vector<LooksPart>& parts, bool factionOne) {
    // Integer division gives the category: 19999 is category 1 and stays, 20000 is category 2 and
    // goes. The suit is added after this, since its own ids lie in category 24 and would be erased
    // too.
    std::erase_if(parts, [](const LooksPart& part) { return part.templateId / 10000 > kLastKeptCategory; });
    for (const SuitPart& suit : kSpaceSuit)
        parts.emplace_back(std::int16_t{-1}, factionOne ? suit.factionOne : suit.otherFaction, suit.slot, -1);
}

void PlayerObject::LoadFormModel(PlayerObject* player, std::int32_t form) {
    tagQN_CONTROLTIMER timer;
    timer.Control(tagQN_CONTROLTIMER::kRestart);
    if (player->loadedForm != kNoBody) {
        // The same form is not loaded again; to refresh a human body in place, RebuildHumanModel
        // has to be called directly.
        if (player->loadedForm == form) return;
        player->ReleaseMachineModel();
        player->ReleaseHumanModel();
    }
    ObjectDataManager* objects = Objects();
    // Another model change is still settling. The old body is already gone, and recording kNoBody
    // makes a later call with the same form try again instead of returning early.
    if (!objects || objects->modelChangeBusy != 0) {
        player->loadedForm = kNoBody;
        return;
    }
    player->loadedForm = form;
    if (form == kNoBody) {
        player->formSettleFrames = 0;
        return;
    }
    if (form == kHumanForm) {
        RebuildHumanModel(player);
        player->humanLoadSeconds = timer.Control(tagQN_CONTROLTIMER::kRead);
    } else {
        // Any form other than no body and the human one is the id of a machine record; an unknown
        // id leaves the player without a body and the busy flag untaken.
        player->machineRecord = objects->FindIdLink(static_cast<std::uint32_t>(form));
        if (!player->machineRecord) {
            player->loadedForm = kNoBody;
            return;
        }
        player->machineModel =
            objects->LoadModel(player->machineRecord->name.c_str(), static_cast<std::uint32_t>(form), true);
        player->machineLoadSeconds = timer.Control(tagQN_CONTROLTIMER::kRead);
    }
    player->formSettleFrames = kSettleFrames;
    player->formSettling = 1;
    objects->modelChangeBusy = 1;
    StepFormSettle(player);
}

void PlayerObject::StepFormSettle(PlayerObject* player) {
    // Only the player that took the flag may clear it, so calls for a player that is not settling
    // do nothing.
    if (player->formSettling == 0) return;
    if (player->formSettleFrames > 0) {
        --player->formSettleFrames;
        return;
    }
    player->formSettling = 0;
    if (ObjectDataManager* objects = Objects()) objects->modelChangeBusy = 0;
}

void PlayerObject::SetupHumanWearModels(PlayerObject* player) {
    if (!player->humanModel || !player->humanModel->Get3DObject()) return;
    const KQC_PlayerUtility* data = SessionPort::Get().OwnPlayerData();
    std::vector<LooksPart> parts;
    if (!data || !data->GetPlayerLooksParts(static_cast<std::uint32_t>(player->playerId), parts)) return;
    // The ground takes the mover off again, so a player coming from space stops using it once
    // dressed anew.
    if (GetGameState()->IsGroundArea())
        player->humanModel->SetTransformAnimation(nullptr);
    else
        PutOnSpaceSuit(*player, parts);
    ModelObject::ApplyPartColours(player->humanModel->Get3DObject(), parts);
}

void RebuildHumanModel(PlayerObject* player) {
    // Released before the new model is made; dressing comes last because it needs the loaded 3D
    // object.
    player->ReleaseHumanModel();
    const ObjectFactory* factory = FindObjectFactory();
    player->humanModel = factory ? factory->NewHumanModel() : std::make_unique<HumanModel>();
    player->humanModel->LoadModelFile(player->TestFlags(kSexMask) == kMale ? kMaleModel : kFemaleModel);
    PlayerObject::SetupHumanWearModels(player);
}
