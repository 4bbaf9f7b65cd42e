/*
 * Fills an empty preview slot with a human of the own player's gender and snaps it into the
 * neutral pose. The looks are applied on every call, so a slot filled earlier keeps its human and
 * only has its looks applied again.
 */
#include "client/player/PreviewHumans.h"

#include <vector>

#include "client/core/GameState.h"
#include "client/model/ModelObject.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/player/PlayerObject.h"
#include "client/xm/XmElementAccess.h"
#include "client/xm/XmHumanObject.h"
#include "client/xm/XmModelFactory.h"
#include "qn/hierarchy/QnDrawElement.h"

namespace {

constexpr uint32_t kGenderMask = 0xFF0000, kFemale = 0x20000;
constexpr const char16_t* kNeutralPoses[] = {u"./resource/MOTION/MOT_0002/P_M10_NEUTRAL",
                                             u"./resource/MOTION/MOT_0003/P_F10_NEUTRAL"};

}  // namespace

bool BuildHumanPreviewModel(int32_t slot) {
    GameState* state = FindGameState();
    ObjectDataManager* objects = state ? state->objectDataManager : nullptr;
    std::unique_ptr<CXm3DObject>* held = objects ? objects->GetModelSlot(slot) : nullptr;
    if (!held) return false;
    if (!*held) {
        const PlayerObject* own = state->GetOwnPlayer();
        if (!own) return false;
        // The gender bits choose both the model and the pose: 0x20000 gives index 1 and the P_F10
        // file, any other value gives 0 and P_M10.
        const int32_t gender = (own->TestFlags(kGenderMask) == kFemale) ? 1 : 0;
        *held = ModelFactory::LoadHumanModel(gender, nullptr, 1);
        if (!*held) return false;
        // The pose is held only for the snap; a missing one leaves the human unposed but does not
        // fail the call.
        tagQNF_ANIMELEMENT* pose = XmAcquireAnimElement(kNeutralPoses[gender]);
        if (tagQNF_DRAWELEMENT* element = (*held)->GetCurrentDET(); element && pose)
            element->Snap(pose, 0.0f, 0);
        XmReleaseAnimElement(&pose);
    }
    return objects->ApplyPreviewLooks(slot);
}
