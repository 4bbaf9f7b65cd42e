/*
 * Turns the result of the mobile facility check into a yes or no for the calling window, opening
 * the matching notice whenever the answer is no.
 */
#include "client/itemwindows/FacilityWindow.h"

#include "client/gamewindow/MessageBoxCatalogue.h"

bool CheckNpcFacility(std::int32_t ownerId, std::uint32_t vehicleTemplateId, const tagQN_3DVECTOR& openedAt) {
    switch (CheckMobileFacility(ownerId, vehicleTemplateId, openedAt)) {
        case MobileFacilityCheck::kGone:
            GetMessageBoxStatic().Show(MessageBoxOp::ShowMsgFacilityCancelledShotDown);
            return false;
        case MobileFacilityCheck::kMoved:
            GetMessageBoxStatic().Show(MessageBoxOp::ShowMsgFacilityCancelledMoved);
            return false;
        // kNoTarget passes like kNearby: no notice opens and the answer is true.
        case MobileFacilityCheck::kNoTarget:
        case MobileFacilityCheck::kNearby:
            break;
    }
    return true;
}
