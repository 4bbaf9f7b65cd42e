#include "client/model/objdata/AttachedPart.h"

AttachedPart::~AttachedPart() {
    if (WeaponPartCache* cache = FindWeaponPartCache()) cache->ReleaseWeaponModel(part_);
}

void AttachedPart::SetWorldTransform(const tagQN_4DMATRIX& placement, int32_t visible) {
    world = placement;
    shown = visible != 0;
}

int32_t AttachedPart::FindMountPoint(uint32_t mask, int32_t first) const {
    for (uint32_t i = first < 0 ? 0 : uint32_t(first); i < part_->AttachPointCount(); ++i) {
        if ((part_->GetAttachPointDef(i)->attachMask & mask) == mask) return int32_t(i);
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

std::unique_ptr<AttachedPart> CreatePartByNumber(uint32_t number, tagQNF_DRAWELEMENT*) {
    WeaponPartCache* cache = FindWeaponPartCache();
    const WeaponListEntry* entry = cache ? cache->FindWeaponEntry(number) : nullptr;
    std::shared_ptr<const WeaponPart> part = entry ? cache->GetObject(entry->fileName) : nullptr;
    return part ? std::make_unique<AttachedPart>(*entry, std::move(part)) : nullptr;
}

void ApplySnapMount(int32_t, ModelObject&, std::unique_ptr<AttachedPart>&, const char16_t*) {}
