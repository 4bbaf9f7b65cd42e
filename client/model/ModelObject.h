#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/model/MotionModel.h"
#include "client/model/objdata/AttachedPart.h"
#include "client/playerdata/LooksPart.h"
#include "qn/math/QnMath.h"

class CXm3DObject;
class CXmMotionSEManager;
class CXmPartsLinkManager;
class QnByteReader;
class SubObjectSet;
class TransformAnimation;
struct tagQN_FILE;
struct tagQNF_DRAWELEMENT;
struct tagQNF_FRAME;

// A named frame of the model that effects, cameras and other objects are placed at.
struct ModelAttachPoint {
    int32_t value = 0;
    std::u16string name;
    tagQNF_FRAME* frame = nullptr;
    int32_t idHigh = 0, idLow = 0;  // the frame's identifier halves, -1 for 0xFFFF
};

// A frame of the model a part can hang in, and what it accepts.
struct SubObjectSlot {
    uint32_t mask = 0;
    std::u16string name;
    tagQNF_FRAME* frame = nullptr;
    std::unique_ptr<AttachedPart> part;
    int32_t idHigh = 0, idLow = 0;
};

struct HandEntry {
    int32_t slot = -1;
    int32_t itemId = -1;
};

// Slot masks.
constexpr uint32_t kFirstHandMask = 0x1FFFFFFF;
constexpr uint32_t kSecondHandMask = 0x2FFFFFFF;

// The templates of a machine's equipment places (-1 for an empty one) and the value each added part takes.
struct WeaponPartsList {
    std::vector<int32_t> templateIds;
    int32_t value = 0;
};

// The model of a machine or other object that is not a human body: its 3D object with a draw element per
// level of detail, attach points, sub-object slots with the parts hung in them and the equipment that says
// which part goes where, thruster keys, motions, motion sounds, a collision sphere and the machine's
// movement and camera values. Loaded from a model-set file ("VER01.00").
class ModelObject : public MotionModel {
  public:
    static constexpr uint32_t kBodyAttachPoint = 11;
    static constexpr uint32_t kMovementParameters = 11;
    static constexpr uint32_t kGaitSpeeds = 6;

    ModelObject();
    ~ModelObject() override;
    ModelObject(const ModelObject&) = delete;
    ModelObject& operator=(const ModelObject&) = delete;

    // Everything released; the defaults back.
    void Clear();
    // 1 when the model set was read whole; a wrong version leaves the model untouched, a later failure
    // leaves what was built (the caller clears it).
    int LoadModelSet(const char16_t* path);
    int CheckModelSetVersion(tagQN_FILE* file) const;
    int ReadModelSet(tagQN_FILE* file);

    void Update(const tagQN_3DQST& transform);
    void UpdateTransform(const tagQN_3DQST& transform);
    void Render();
    void UpdateLOD(const tagQN_3DVECTOR& camera);
    void SetTexturePrefetch(uint8_t flag);
    void OnLODChanged(uint32_t oldLevel, uint32_t newLevel) override;
    void OnPartsLinkChanged(uint32_t oldAttachPartsFlag, CXmPartsLinkManager* manager) override;
    // The attach point's world transform (1) while shown, else the root frame's (0); the identity and 0
    // without a frame.
    int GetAttachPointTransform(uint32_t index, tagQN_3DQST& out);
    void GetAttachFrameTransform(uint32_t index, tagQN_3DQST& out);
    // The world transform of element n (the identity without its frame); the element list grows to hold n.
    void GetPartFrameTransform(uint32_t n, tagQN_3DQST& out);
    // The current local translation of the model's reference frame (the current element's root), in model
    // axes; zero without an element.
    tagQN_3DVECTOR GetReferenceFrameOffset() const;
    tagQNF_DRAWELEMENT* GetCurrentDET() const;
    // The sphere around the current element's frames in the model's own axes (taken back from where the
    // model was last placed); false when the model has no element yet.
    bool GetCurrentBoundingSphere(tagQN_3DSPHERE& out) const;
    bool GetMotionInfo(uint32_t attachPoint, uint32_t& frameIdA, uint32_t& frameIdB) override;

    // Parts and hands.
    // The part into the slot (taken from the caller when attached, left with it when refused): 1, or 0
    // when refused. With no part the slot is emptied and its part, disconnected, handed out through part.
    int AttachPart(int32_t slot, std::unique_ptr<AttachedPart>& part);
    int32_t FindSlotByMask(uint32_t mask, int32_t first) const;
    int32_t GetHandSlot(uint32_t hand) const;
    AttachedPart* GetSlotPart(int32_t slot) const;
    AttachedPart* GetActiveAttachedPart() const;
    // A hand weapon is held: the active hand slot has a part.
    bool IsActivePartReady() const { return GetActiveAttachedPart() != nullptr; }
    bool IsActivePartKind5() const;
    // The second hand holds a shield.
    bool CanRaiseShield() const;
    // The swings of the hand weapon's combo: the count (0 without a hand weapon) and the one swung now.
    uint32_t GetSwingCount() const { return IsActivePartReady() ? swingCount : 0; }
    uint32_t GetSwingIndex() const { return swingIndex_; }
    void ResetSwing() { swingIndex_ = 0; }
    // The next swing, back to the first after the last.
    void NextSwing() { swingIndex_ = GetSwingCount() == 0 ? 0 : (swingIndex_ + 1) % GetSwingCount(); }
    bool HasSecondHandItem() const;
    int GetShieldBounds(tagQN_3DSPHERE& bounds) const;
    int ReleaseHand(uint32_t hand);
    int DetachHandPart(uint32_t hand, int32_t slot);
    int EquipHand(uint32_t hand);
    bool CanEquipHand(uint32_t hand) const;
    int RefreshHand(uint32_t hand);
    int NextPartVariant();
    int ResetPartVariant();
    uint32_t GetPartVariantCount() const;

    // The motion operations of the model object alone.
    using MotionModel::GetMotionLength;
    using MotionModel::GetMotionProgress;
    using MotionModel::GetMotionSlotFrameIds;
    using MotionModel::IsFadeNearlyDone;
    using MotionModel::IsSlotMotionDone;
    using MotionModel::SetMotionSlotCallbacks;
    using MotionModel::SetOverlayTime;
    // The slot shows that frame of its blend motion in its next update.
    void SetMotionSlotFrame(uint32_t slot, float frame) { SetOverlayTime(slot, frame); }

    // Accessors.
    CXm3DObject* Get3DObject() const { return object_.get(); }
    // How many targets the machine's weapons lock on at once (the lock-on list reads it): the word after
    // the radius scale in the model set.
    uint32_t targetCount = 0;
    // How many swings a hand weapon's combo has: 1 until the weapon's data gives it.
    uint32_t swingCount = 1;
    CXmMotionSEManager* GetMotionSEManager() const { return motionSE_.get(); }
    SubObjectSet* GetSubObjectSet() const { return equipment_.get(); }
    // A player's looks on a human model's parts: false for no model or one that is not human.
    static bool ApplyPartColours(CXm3DObject* model, const std::vector<LooksPart>& parts);
    // Lets go of the worn items of a preview human, their links and colours, so that its next dressing
    // starts from the body alone. Before the dressing is rebuilt (flag 0) the model hears the empty batch
    // at once and drops the items' pieces; after it (any other flag) only the batch is emptied and the
    // model goes on showing what it wears until it is dressed again. False for no model or one that is not
    // human.
    static bool ReleasePreviewParts(CXm3DObject* model, int32_t flag);
    // The equipped weapon of the selected place and a shield in place 1 on a machine model's parts; false
    // for no model, one that is not a machine or one without parts.
    static bool ApplyWeaponParts(CXm3DObject* model, const WeaponPartsList& list, int32_t selectedPlace);
    TransformAnimation* GetTransformAnimation() const { return transformKeys_.get(); }
    uint32_t GetVariantCursor() const { return variantCursor_; }
    tagQN_3DVECTOR* GetAttachPoint11Position();
    void SetBoundingSphere(const tagQN_3DSPHERE& sphere) { bounds_ = sphere; }
    tagQN_3DSPHERE& GetBoundingSphereRef() { return bounds_; }
    float GetRadiusScale() const { return radiusScale_; }
    uint32_t GetCameraRangeStart() const { return cameraRange_[0]; }
    uint32_t GetCameraRangeEnd() const { return cameraRange_[1]; }
    float GetForwardSlowSpeed() const { return gaitSpeeds_[0]; }
    float GetForwardFastSpeed() const { return gaitSpeeds_[1]; }
    float GetBackwardSlowSpeed() const { return gaitSpeeds_[2]; }
    float GetBackwardFastSpeed() const { return gaitSpeeds_[3]; }
    float GetSideSlowSpeed() const { return gaitSpeeds_[4]; }
    float GetSideFastSpeed() const { return gaitSpeeds_[5]; }
    float GetTurnRate() const { return movement_[9]; }
    const std::array<float, kMovementParameters>& MovementParameters() const { return movement_; }
    void SetVisible(int32_t visible);
    void SetRenderMode(int32_t mode) { renderMode_ = mode; }
    int32_t RenderMode() const { return renderMode_; }
    bool Loaded() const { return loaded_; }
    const std::u16string& ModelName() const { return name_; }
    uint32_t ModelValue() const { return value_; }
    const std::vector<ModelAttachPoint>& AttachPoints() const { return attachPoints_; }
    const std::vector<SubObjectSlot>& Slots() const { return slots_; }
    const std::vector<HandEntry>& Hands() const { return hands_; }

  protected:
    tagQNF_DRAWELEMENT* CurrentDrawElement() const override { return GetCurrentDET(); }
    void OnMainMotionStarted(const ElementEntry& entry, float length) override;
    void OnMainMotionStepped(const MotionChannel& channel, float frames) override;

  private:
    bool ReadBody(QnByteReader& in);
    // The frame of the name under the current element's root, with its identifier halves.
    tagQNF_FRAME* BindFrame(const std::u16string& name, int32_t& idHigh, int32_t& idLow) const;
    HandEntry& Hand(uint32_t hand);
    // The hand the kind selects: 1 and 4 the first, 2 the second, any other value itself.
    static int32_t HandOfKind(uint32_t kind);
    int ApplyVariant(uint32_t cursor);

    std::unique_ptr<CXm3DObject> object_;
    std::unique_ptr<CXmMotionSEManager> motionSE_;
    std::u16string name_;
    uint32_t value_ = 0;
    uint32_t variantCursor_ = 0;
    std::array<uint16_t, 2> cameraRange_{};
    std::vector<SubObjectSlot> slots_;
    std::vector<HandEntry> hands_;
    tagQN_3DSPHERE bounds_;
    float radiusScale_ = 0.0f;
    std::unique_ptr<TransformAnimation> transformKeys_;
    std::unique_ptr<SubObjectSet> equipment_;
    int32_t keySelector_ = 0;
    uint32_t swingIndex_ = 0;
    int32_t visible_ = 1;
    int32_t renderMode_ = 1;
    std::array<float, kGaitSpeeds> gaitSpeeds_{};
    bool loaded_ = false;
    std::array<float, kMovementParameters> movement_{};
    std::vector<ModelAttachPoint> attachPoints_;
};
