#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "client/model/objdata/WeaponPart.h"
#include "client/model/objdata/WeaponPartCache.h"
#include "qn/math/QnMath.h"

class CXm3DObject;
class ModelObject;
struct tagQNF_DRAWELEMENT;
struct tagQNF_FRAME;

// A weapon or shield part hung on a model, over its shared weapon part. This version knows its list entry
// and its part's attach points and keeps what its holder did to it: connections, placements, hiding and
// effect refreshes.
class AttachedPart {
  public:
    AttachedPart(const WeaponListEntry& entry, std::shared_ptr<const WeaponPart> part)
        : entry_(entry), part_(std::move(part)) {}
    virtual ~AttachedPart();
    AttachedPart(const AttachedPart&) = delete;
    AttachedPart& operator=(const AttachedPart&) = delete;

    int32_t GetKindCode() const { return int32_t(part_->Kind()); }
    bool IsKind3() const { return GetKindCode() / 10 == 3; }
    bool IsKind5() const { return GetKindCode() / 10 == 5; }
    bool HasFlagBit12() const { return (part_->Flags() & WeaponPart::kHoldArmBit12) != 0; }
    bool IsFrameLinked() const { return part_->IsFrameLinked(); }
    int32_t GetItemId() const { return int32_t(entry_.number); }
    // The weapon list's attach flags of the part.
    uint32_t AttachFlags() const { return entry_.attachFlags; }
    CXm3DObject* Get3DObject() const { return nullptr; }
    void UpdateLOD(const tagQN_3DVECTOR&) {}
    void SetWorldTransform(const tagQN_4DMATRIX& world, int32_t visible);
    void Render() { ++renders; }
    void Hide(int32_t flag) { shown = flag != 0; }
    // The first attach point from first on whose mask holds every bit of mask, or -1.
    int32_t FindMountPoint(uint32_t mask, int32_t first) const;
    // 1 when connected to the frame (a part told to refuse answers 0).
    int Connect(uint32_t mask, int32_t mountPoint, tagQNF_DRAWELEMENT* holder, tagQNF_FRAME* frame, int32_t);
    void Disconnect(int32_t);
    void RefreshEffects() { ++effectRefreshes; }
    // A shield's bounding volume: 1 with the record filled; 0 for other parts.
    int ComputeBounds(tagQN_3DSPHERE& bounds) const;

    // What the holder did.
    bool refuseConnect = false;
    tagQNF_FRAME* connectedFrame = nullptr;
    uint32_t connectedMask = 0;
    int32_t connectedMount = -1;
    uint32_t connects = 0, disconnects = 0, renders = 0, effectRefreshes = 0;
    tagQN_4DMATRIX world;
    bool shown = true;

  private:
    WeaponListEntry entry_;
    std::shared_ptr<const WeaponPart> part_;
};

// A part of the weapon model number for the holder, from the weapon part cache; null for a number the list
// does not hold or a part that cannot be read.
std::unique_ptr<AttachedPart> CreatePartByNumber(uint32_t number, tagQNF_DRAWELEMENT* holder);
// A shield wrapped in a holder part for certain slot frames; this version leaves every part as it is.
void ApplySnapMount(int32_t slot, ModelObject& model, std::unique_ptr<AttachedPart>& part,
                    const char16_t* slotFrameName);
