#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "qn/math/QnMath.h"

class CXm3DObject;
struct tagQNF_DRAWELEMENT;
struct tagQNF_FRAME;

// The weapon list's record of an item: its flags, the kind code of its part (tens: the part family, 3
// shields, 5 the kinds with effects), and whether its part hangs in its holder's frames.
struct WeaponRecord {
    int32_t itemId = 0;
    uint32_t itemFlags = 0;
    int32_t kindCode = 0;
    bool frameLinked = false;
};

// A weapon or shield part hung on a model. This version knows its record and its mount points and keeps
// what its holder did to it: connections, placements, hiding and effect refreshes.
class AttachedPart {
  public:
    static constexpr uint32_t kFlagBit12 = 0x1000;

    explicit AttachedPart(const WeaponRecord& record, std::vector<uint32_t> mountMasks = {0xFFFFFFFF})
        : record_(record), mountMasks_(std::move(mountMasks)) {}
    virtual ~AttachedPart() = default;

    int32_t GetKindCode() const { return record_.kindCode; }
    bool IsKind3() const { return record_.kindCode / 10 == 3; }
    bool IsKind5() const { return record_.kindCode / 10 == 5; }
    bool HasFlagBit12() const { return (record_.itemFlags & kFlagBit12) != 0; }
    bool IsFrameLinked() const { return record_.frameLinked; }
    int32_t GetItemId() const { return record_.itemId; }
    CXm3DObject* Get3DObject() const { return nullptr; }
    void UpdateLOD(const tagQN_3DVECTOR&) {}
    void SetWorldTransform(const tagQN_4DMATRIX& world, int32_t visible);
    void Render() { ++renders; }
    void Hide(int32_t flag) { shown = flag != 0; }
    // The first mount point from first on whose mask holds every bit of mask, or -1.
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
    WeaponRecord record_;
    std::vector<uint32_t> mountMasks_;
};
