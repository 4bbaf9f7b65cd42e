#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "client/model/objdata/WeaponPart.h"
#include "client/xm/ModelBase.h"
#include "qn/math/QnMath.h"

class CXm3DObject;
class GameState;
class WeaponEffectModel;
struct BulletDrawHolder;
struct tagQNF_DRAWELEMENT;
struct tagQNF_FRAME;

class AttachedPart;

// A frame of the part's model that can carry one child part, with the inverse of its frame's base local
// transform, which aligns the child's grip with the carrier.
struct AttachPoint {
    tagQNF_FRAME* frame = nullptr;
    tagQN_4DMATRIX matrix;
    uint32_t attachMask = 0;
    std::unique_ptr<AttachedPart> child;
};

// A frame shots start from, the muzzle effect shown there and the holder of the bullet last fired from it
// while that bullet flies.
struct MuzzleRecord {
    tagQNF_FRAME* frame = nullptr;
    WeaponEffectModel* effect = nullptr;
    BulletDrawHolder* bullet = nullptr;
};

// A live weapon, shield or mount: the model of one shared weapon part hung on a carrier (a model's hand or
// another part's attach point), so that parts form a tree. A part is drawn as an object of its own, or,
// frame-linked, its grip frame's subtree is grafted into the carrier's frame tree and moves and draws with
// it.
class AttachedPart : public ModelBase {
  public:
    static constexpr uint32_t kHoldArmMaskBit = 0x10000000;  // bit 28 of a mask: the "_R" hold-arm frames

    AttachedPart() = default;
    ~AttachedPart() override;
    AttachedPart(const AttachedPart&) = delete;
    AttachedPart& operator=(const AttachedPart&) = delete;

    // The model's level of detail changed: the frames are found again in the new draw element.
    void OnLODChanged(uint32_t, uint32_t newLevel) override { Relink(newLevel); }

    // Loads the part of the weapon model number: its shared weapon part, its model from the weapon folder,
    // its muzzle records and attach points. -1, an unknown number or a model that does not load give false.
    bool LoadByNumber(int32_t number);
    // Each attach point's matrix from its frame's base local transform; false without a model.
    bool ComputeAttachInverses();
    // Gives everything back (the weapon part only while the cache is there) and destroys the children.
    void Reset();

    const WeaponPart* GetWeaponRecord() const { return weaponPart_.get(); }
    bool IsFrameLinked() const { return weaponPart_ && weaponPart_->IsFrameLinked(); }
    bool IsShieldPart() const { return GetKind() / 10 == 3; }
    bool IsEffectPart() const { return GetKind() / 10 == 5; }
    bool HasHoldArmFlag() const { return weaponPart_ && (weaponPart_->Flags() & WeaponPart::kHoldArmBit12); }
    int32_t GetKind() const { return weaponPart_ ? int32_t(weaponPart_->Kind()) : 0; }
    int32_t GetWeaponNumber() const { return weaponPart_ ? weaponPart_->WeaponNumber() : 0; }
    CXm3DObject* Get3DObject() const { return model_.get(); }
    tagQNF_DRAWELEMENT* GetCurrentDET() const;
    const std::vector<AttachPoint>& AttachPoints() const { return attachPoints_; }
    const std::vector<MuzzleRecord>& MuzzleRecords() const { return muzzles_; }
    uint32_t MuzzleCursor() const { return muzzleCursor_; }
    tagQNF_FRAME* LinkFrame() const { return linkFrame_; }
    tagQNF_DRAWELEMENT* CarrierDET() const { return carrier_; }
    void SetCarrierDET(tagQNF_DRAWELEMENT* carrier) { carrier_ = carrier; }

    // The first attach point from start on whose mask holds every bit of mask, or -1.
    int32_t FindAttachPoint(uint32_t mask, int32_t start) const;
    // Hangs the child at the free point (taking it); false, the child left with the caller, otherwise.
    bool AttachChild(int32_t index, std::unique_ptr<AttachedPart>& child);
    // Takes the point's child off and hands it back; null when there is none.
    std::unique_ptr<AttachedPart> DetachChild(int32_t index);
    // Hangs the part by its grip point on the carrier's frame (a frame-linked part grafts its grip frame
    // there); false for a grip index out of range.
    bool AttachToCarrier(uint32_t mask, int32_t gripIndex, tagQNF_DRAWELEMENT* carrier,
                         tagQNF_FRAME* carrierFrame, tagQNF_DRAWELEMENT* returnElement);
    // A frame-linked part takes its grip frame back under the return element's root (its own when null).
    bool Unlink(tagQNF_DRAWELEMENT* returnElement);
    void ReattachChildren(tagQNF_DRAWELEMENT* element);
    void Relink(uint32_t level);
    // The carrier's hold-arm frames' poses copied to the part's, the MINUS one's y made negative and the
    // PLUS one's positive.
    void CopyHoldArmFrames(uint32_t mask);

    // Places the part from the carrier's attach frame, hides the projectiles of bullets in flight and
    // places the children.
    void UpdateTransforms(const tagQN_4DMATRIX& carrier, int32_t updateFlag);
    // False without a model; a frame-linked part draws nothing of its own.
    bool Render();
    void UpdateLOD(const tagQN_3DVECTOR& camera);
    void SetDisplayFlag(bool shown);
    // A shield's bounds, or the first child's that has them.
    bool GetBoundingVolume(tagQN_3DSPHERE& volume) const;

    // The cursor's muzzle (its transform decomposed from the frame's world matrix), the cursor moved to the
    // next muzzle with a frame when advance; false when the cursor's muzzle has no frame.
    bool GetNextMuzzleTransform(tagQN_3DQST& out, bool advance);
    bool GetNextMuzzleSlot(MuzzleRecord*& out, bool advance);
    void StartMuzzleEffects();
    void StopMuzzleEffects();
    void UpdateMuzzleEffects();

  private:
    const MuzzleRecord* CursorRecord() const;
    void AdvanceCursor();

    std::vector<AttachPoint> attachPoints_;
    std::vector<MuzzleRecord> muzzles_;
    std::unique_ptr<CXm3DObject> model_;
    tagQNF_FRAME* linkFrame_ = nullptr;
    tagQNF_DRAWELEMENT* carrier_ = nullptr;
    GameState* owner_ = nullptr;
    uint32_t muzzleCursor_ = 0;
    int32_t gripIndex_ = -1;
    uint32_t attachMask_ = 0xFFFFFFFF;
    std::shared_ptr<const WeaponPart> weaponPart_;
};

// A part of the weapon model number, to hang on the carrier; null for a number the weapon list does not
// hold or a part that does not load.
std::unique_ptr<AttachedPart> CreatePartByNumber(int32_t number, tagQNF_DRAWELEMENT* carrier);
// A shield about to hang at the attach point is put on its mount part first: the slot then holds the mount
// with the shield at its 0x80000 point. Nothing changes for other parts or when no mount can be made.
void ApplySnapMount(std::unique_ptr<AttachedPart>& slot, const char16_t* attachPointName);
