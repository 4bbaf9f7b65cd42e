#include "client/gamewindow/WindowTips.h"

void FillObjectStatusTip(StatusTip& tip, std::uint64_t objectId, std::uint32_t /*templateId*/) {
    tip.kind = StatusTip::kWorldObject;
    tip.objectId = objectId;
}

void FillFacilityStatusTip(StatusTip& tip, std::int32_t townId, std::int32_t facilityIndex) {
    tip.kind = StatusTip::kTownFacility;
    tip.townId = townId;
    tip.facilityIndex = facilityIndex;
}
