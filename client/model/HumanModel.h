#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/model/MotionModel.h"
#include "client/xm/Xm3DObject.h"
#include "qn/math/QnMath.h"

class TransformAnimation;
struct tagQN_FILE;
struct tagQNF_DRAWELEMENT;
struct tagQNF_FRAME;

// A model built around one asset-library 3D object: shown, placed and drawn.
class HumanModelBase : public MotionModel {
  public:
    ~HumanModelBase() override;

    tagQNF_DRAWELEMENT* GetCurrentDET() const;
    void SetVisible(int32_t visible);
    void Render();
    // The current element's frame with the identifiers; null without a 3D object.
    tagQNF_FRAME* FindFrame(uint32_t frameIdA, uint32_t frameIdB) const;
    // The sex type from the file and the body made for it; false when the model has a body already.
    virtual bool LoadHumanBody(tagQN_FILE* file);
    virtual bool LoadObject(const char16_t* modelName);
    virtual void Release();
    // Shown: the transform to the 3D object; hidden: the root frame's draw bit cleared.
    virtual void UpdateTransform(const tagQN_3DQST& transform);

    CXm3DObject* Get3DObject() const { return object_.get(); }
    void SetRenderMode(int32_t mode) { renderMode_ = mode; }
    int32_t RenderMode() const { return renderMode_; }

  protected:
    explicit HumanModelBase(uint32_t bodyAttachPoint) : MotionModel(bodyAttachPoint) {}
    tagQNF_DRAWELEMENT* CurrentDrawElement() const override { return GetCurrentDET(); }

    std::unique_ptr<CXm3DObject> object_;
    int32_t visible_ = 0;
    int32_t renderMode_ = 1;
};

struct HumanAttachPoint {
    uint32_t id = 0;
    std::u16string name;
    tagQNF_FRAME* frame = nullptr;
    uint32_t frameIdA = 0, frameIdB = 0;
};

// The model of a character on foot: its body, the attach points its model file (".hmd") names, its
// motions from the part file named there, a collision sphere and, while it rides a land mover, that
// mover's thruster keys.
class HumanModel : public HumanModelBase {
  public:
    static constexpr uint32_t kBodyAttachPoint = 7;
    static constexpr float kDefaultRadiusScale = 0.38f;
    static constexpr uint16_t kCameraRangeStart = 3, kCameraRangeEnd = 10;

    HumanModel();
    ~HumanModel() override;

    // Everything released and the defaults back (the replacement of Release).
    void Reset();
    void Release() override { Reset(); }
    // The body, the motion table and the attach points of the human model file; false when the model
    // holds a body already (Reset first), or for a file that does not read whole.
    bool LoadModelFile(const char16_t* path);
    bool LoadObject(const char16_t* path) override { return LoadModelFile(path); }
    void OnLODChanged(uint32_t oldLevel, uint32_t newLevel) override;
    void OnPartsLinkChanged(uint32_t oldAttachPartsFlag, CXmPartsLinkManager* manager) override;
    void UpdateTransform(const tagQN_3DQST& transform) override;
    void UpdateTransformSimple(const tagQN_3DQST& transform);
    void SetTexturePrefetch(uint8_t flag);
    bool GetMotionInfo(uint32_t attachPoint, uint32_t& frameIdA, uint32_t& frameIdB) override;
    // The motion slots reset, then slot 0 on the body frame playing the motion at once.
    void StartMotion(int32_t motion);

    // The attached animation is dropped; the new one (or none) kept.
    void SetTransformAnimation(std::unique_ptr<TransformAnimation> animation);
    TransformAnimation* GetTransformAnimation() const { return transformKeys_.get(); }
    tagQNF_FRAME* GetAttachPointFrame(uint32_t n) const;
    tagQN_3DVECTOR GetAttachPoint7Position() const;
    // The attach point's world transform while shown (1); the root frame's otherwise (0); the identity
    // and 0 without a draw element or frame.
    int GetAttachPointTransform(uint32_t n, tagQN_3DQST& out) const;
    void GetAttachFrameTransform(uint32_t n, tagQN_3DQST& out) const;
    // The world transform of element n's frame (the identity without it).
    void GetPartFrameTransform(uint32_t n, tagQN_3DQST& out) const;
    // The current local translation of element 7's frame.
    tagQN_3DVECTOR GetReferenceFrameOffset() const { return GetAttachPoint7Position(); }
    void GetRootTransform(tagQN_3DQST& out) const;
    void SetBoundingSphere(const tagQN_3DSPHERE& sphere) { bounds_ = sphere; }
    tagQN_3DSPHERE GetBoundingSphere() const { return bounds_; }
    float GetRadiusScale() const { return radiusScale_; }
    uint16_t GetCameraRangeStart() const { return kCameraRangeStart; }
    uint16_t GetCameraRangeEnd() const { return kCameraRangeEnd; }
    const std::vector<HumanAttachPoint>& AttachPoints() const { return attachPoints_; }

  protected:
    void OnMainMotionStepped(const MotionChannel& channel, float frames) override;

  private:
    bool ReadBody(tagQN_FILE* file);

    std::vector<HumanAttachPoint> attachPoints_;
    tagQN_3DSPHERE bounds_;
    float radiusScale_ = kDefaultRadiusScale;
    std::unique_ptr<TransformAnimation> transformKeys_;
};
