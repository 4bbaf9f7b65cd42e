#include "client/model/objdata/AttachedPart.h"

void AttachedPart::SetWorldTransform(const tagQN_4DMATRIX& placement, int32_t visible) {
    world = placement;
    shown = visible != 0;
}

int32_t AttachedPart::FindMountPoint(uint32_t mask, int32_t first) const {
    for (size_t i = first < 0 ? 0 : size_t(first); i < mountMasks_.size(); ++i) {
        if ((mountMasks_[i] & mask) == mask) return int32_t(i);
    }
    return -1;
}

int AttachedPart::Connect(uint32_t mask, int32_t mountPoint, tagQNF_DRAWELEMENT*, tagQNF_FRAME* frame,
                          int32_t) {
    if (refuseConnect) return 0;
    connectedFrame = frame;
    connectedMask = mask;
    connectedMount = mountPoint;
    ++connects;
    return 1;
}

void AttachedPart::Disconnect(int32_t) {
    connectedFrame = nullptr;
    ++disconnects;
}

int AttachedPart::ComputeBounds(tagQN_3DSPHERE& bounds) const {
    if (!IsKind3()) return 0;
    bounds = {world.TransformPoint({}), 1.0f};
    return 1;
}
