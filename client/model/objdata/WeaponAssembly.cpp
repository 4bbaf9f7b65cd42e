// Weapon parts made from weapon model numbers, and the snap mounts that carry shields.
#include <string_view>

#include "client/core/GameState.h"
#include "client/model/ModelFrames.h"
#include "client/model/objdata/AttachedPart.h"
#include "client/model/objdata/WeaponPartCache.h"
#include "client/xm/Xm3DObject.h"
#include "client/xm/XmModelFactory.h"
#include "qn/file/QnPath.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnFrame.h"

namespace {

constexpr uint32_t kMountPointMask = 0x80000;
constexpr int32_t kDefaultMount = 7;
// The asterisk is an ordinary character here: names are compared whole, with no wildcard matching.
constexpr std::u16string_view kVariantMountPoint = u"ATTACH_SNAPSHIELD_QT52D_*";

// The mount part for a shield at the attach point; -1 for none.
int32_t MountNumber(std::u16string_view pointName, const AttachedPart& shield) {
    struct Row {
        std::u16string_view name;
        int32_t mount;
    } constexpr rows[] = {{u"ATTACH_SNAPSHIELD_VARNOK_KELPIE_*", 6},
                          {u"ATTACH_SNAPSHIELD_BRACKEN_*", 63},
                          {u"ATTACH_SNAPSHIELD_VN33C_TARNHOLM", 96}};
    if (pointName == kVariantMountPoint) {
        // Only a shield listed with the variant flag takes this mount.
        const WeaponPartCache* cache = FindWeaponPartCache();
        // A missing cache or an unlisted shield counts as having no variant flag, so the result is
        // -1 and the shield stays unmounted.
        const WeaponListEntry* entry =
            cache ? cache->FindWeaponEntry(uint32_t(shield.GetWeaponNumber())) : nullptr;
        return entry && entry->variantFlag == 1 ? kDefaultMount : -1;
    }
    for (const Row& row : rows) {
        if (pointName == row.name) return row.mount;
    }
    // Names outside the table fall through to mount 7. "ATTACH_SNAPSHIELD_VN33C", without its
    // suffix, equals no row and so gets 7, not 96.
    return kDefaultMount;
}

}  // namespace

// The number -1 returns before the reset and leaves the part as it was; any other number first
// drops what the part held, even if the load then fails.
bool AttachedPart::LoadByNumber(int32_t number) {
    if (number == -1) return false;
    Reset();
    WeaponPartCache* cache = FindWeaponPartCache();
    weaponPart_ = cache ? cache->GetWeaponModel(uint32_t(number)) : nullptr;
    if (!weaponPart_) return false;
    // Stays null for a part without a model file; its muzzles and attach points are still listed,
    // but without frames.
    tagQNF_DRAWELEMENT* element = nullptr;
    if (!weaponPart_->ModelFile().empty()) {
        std::u16string modelPath, secondPath;
        // A path that cannot be joined skips the load and leaves model_ null, so it takes the same
        // exit as a model that fails to load.
        if (JoinWeaponPath(weaponPart_->ModelFile(), modelPath) &&
            (weaponPart_->SecondFile().empty() || JoinWeaponPath(weaponPart_->SecondFile(), secondPath)))
            model_ = ModelFactory::LoadModel(modelPath.c_str(),
                                             secondPath.empty() ? nullptr : secondPath.c_str(), 0);
        if (!model_) {
            // The part was taken from the cache above, so it is given back before failing;
            // otherwise the cache would go on counting it as in use.
            cache->ReleaseWeaponModel(weaponPart_);
            return false;
        }
        model_->SetOwner(this);
        element = model_->GetCurrentDET();
    }
    // A muzzle whose frame is not found still gets a record, which keeps record indexes equal to
    // the definition's.
    for (uint32_t i = 0; i < weaponPart_->MuzzleFrameCount(); ++i)
        muzzles_.push_back({FindNamedFrame(element, *weaponPart_->GetMuzzleFrameName(i))});
    for (uint32_t i = 0; i < weaponPart_->AttachPointCount(); ++i) {
        const AttachPointDef& definition = *weaponPart_->GetAttachPointDef(i);
        attachPoints_.push_back(
            {FindNamedFrame(element, definition.frameName), {}, definition.attachMask, nullptr});
    }
    ComputeAttachInverses();
    owner_ = FindGameState();
    return true;
}

// A point without a frame, or whose rest matrix cannot be inverted, keeps the matrix it had, and
// the result is still true. False means only that there is no model.
bool AttachedPart::ComputeAttachInverses() {
    if (!model_) return false;
    for (AttachPoint& point : attachPoints_) {
        if (!point.frame) continue;
        tagQN_4DMATRIX inverse;
        if (Invert4x4Matrix(point.frame->restPose.Matrix(), inverse)) point.matrix = inverse;
    }
    return true;
}

std::unique_ptr<AttachedPart> CreatePartByNumber(int32_t number, tagQNF_DRAWELEMENT* carrier) {
    const WeaponPartCache* cache = FindWeaponPartCache();
    // Unlisted numbers are turned away before a part is built.
    if (!cache || cache->FindWeaponIndex(uint32_t(number)) < 0) return nullptr;
    auto part = std::make_unique<AttachedPart>();
    if (!part->LoadByNumber(number)) return nullptr;
    part->SetCarrierDET(carrier);
    return part;
}

// On success the slot holds the mount and the mount holds the shield. On every other path the slot
// keeps the part it came with.
void ApplySnapMount(std::unique_ptr<AttachedPart>& slot, const char16_t* attachPointName) {
    if (!slot || QnIsValidString(attachPointName) == 0 || !slot->IsShieldPart()) return;
    const int32_t number = MountNumber(attachPointName, *slot);
    if (number < 0) return;
    std::unique_ptr<AttachedPart> mount = CreatePartByNumber(number, slot->CarrierDET());
    if (!mount) return;
    // The shield goes on the mount first; a mount that cannot take it is given up.
    if (!mount->AttachChild(mount->FindAttachPoint(kMountPointMask, 0), slot)) return;
    // AttachChild has already moved the shield out of the slot, so this assignment does not
    // destroy it.
    slot = std::move(mount);
}
