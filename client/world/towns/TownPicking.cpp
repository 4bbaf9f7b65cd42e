/*
 * Connects the pick frames of town elements with the client's picking checker and answers position
 * and distance questions about them. Registration attaches a heap-allocated key of part id and
 * pick id to each frame, and the callback frees it when the registration is cleared. Queries start
 * from such a key and look the frame up again through the town state. Registrations refer to
 * frames owned by loaded models, so they have to be cleared before a model is unloaded or a part
 * removed.
 */
#include "client/world/towns/TownPicking.h"

#include <algorithm>

#include "client/core/PlayersPort.h"
#include "client/world/coords/WorldCoordinates.h"
#include "client/world/towns/TownState.h"
#include "client/xm/XmObjectManager.h"
#include "client/xm/XmRootManager.h"
#include "qn/hierarchy/QnFrame.h"

namespace {

CXmPickingChecker* Checker() {
    const CXmObjectManager* objects = CXmRootManager::GetInstance().GetObjectManager();
    return objects ? objects->PickingChecker() : nullptr;
}

// Going by ids instead of a kept frame pointer means that a key outliving its part simply finds
// nothing.
tagQNF_FRAME* FindPickFrame(int32_t partId, int32_t pickId) {
    const TownState* state = GetTownState();
    TownPart* part = state ? state->FindPart(partId) : nullptr;
    return part ? part->FindPickFrame(pickId) : nullptr;
}

}  // namespace

void ClearTownPicks() {
    if (CXmPickingChecker* checker = Checker()) checker->ClearByMask(kTownPickType);
}

int RegisterTownPartPicks(TownPart& part) {
    CXmPickingChecker* checker = Checker();
    const std::size_t count = std::min(part.VisibleCount(), kTownPickElements);
    for (std::size_t i = 0; i < count; ++i) {
        TownElement* element = part.VisibleAt(i);
        if (!element) break;
        // Without a checker nothing is registered, yet the elements are still walked and counted
        // in the result.
        for (std::size_t j = 0; checker && j < element->PickCount(); ++j) {
            tagQNF_FRAME* frame = element->GetPickFrame(j);
            CXmObjectData* registration = checker->RegistFrameObject(frame, kTownPickType, 0);
            // Skipping here comes before the key is allocated, so a refused registration leaves
            // nothing to free.
            if (!registration) continue;
            registration->SetPickCallback(TownPickCallback);
            // The registration owns its key: the callback frees it when the checker lets the registration go.
            registration->userData = new TownPickKey{part.Id(), TownPart::GetFramePickId(frame)};
        }
    }
    return int(count);
}

int32_t TownPickCallback(CXmObjectData& objectData, int32_t event) {
    if (event == CXmObjectData::kEventCleared) {
        delete static_cast<TownPickKey*>(objectData.userData);
        objectData.userData = nullptr;
    }
    return 0;
}

int TownPickKeysEqual(const TownPickKey& a, const TownPickKey& b) {
    return a.partId == b.partId && a.pickId == b.pickId ? 1 : 0;
}

int GetTownPickPosition(int32_t partId, int32_t pickId, tagQN_3DVECTOR& position) {
    const tagQNF_FRAME* frame = FindPickFrame(partId, pickId);
    if (!frame) return 0;
    // The translation sits in the matrix's fourth column, one component per row.
    position = {frame->world.m[0][3], frame->world.m[1][3], frame->world.m[2][3]};
    return 1;
}

int GetTownPickPositionByKey(const TownPickKey& key, tagQN_3DVECTOR& position) {
    return GetTownPickPosition(key.partId, key.pickId, position);
}

bool IsOwnPlayerNearTownPick(const TownPickKey& key, float radius) {
    tagQN_3DQST own;
    if (!PlayersPort::Get().GetOwnPlayerTransform(own)) return false;
    const tagQNF_FRAME* frame = FindPickFrame(key.partId, key.pickId);
    if (!frame) return false;
    const tagQN_3DVECTOR low = frame->world.TransformPoint(frame->boxMin);
    const tagQN_3DVECTOR high = frame->world.TransformPoint(frame->boxMax);
    // Half the box's world-space diagonal serves as the radius: corners (0,0,0) and (2,4,4) lie 6
    // apart, which gives 3.
    const float frameRadius = 0.5f * (high - low).Length();
    const tagQN_3DVECTOR frameCentre = frame->world.TransformPoint(frame->boxCentre);
    return SpheresOverlap(radius, own.translation, frameCentre, frameRadius);
}
