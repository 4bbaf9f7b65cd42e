#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/world/coords/CollisionQueries.h"
#include "qn/math/QnMath.h"

struct tagQNF_DRAWELEMENT;
struct tagQNF_FRAME;
struct tagQN_VIEWPORT;

// The routine slot that missing town files are reported to ("File Not Found : %s"); the default does
// nothing.
using TownTraceHook = void (*)(const char16_t* text);
void SetTownTraceHook(TownTraceHook hook);
void TownTrace(const char16_t* format, const std::u16string& path);

// The rotation, scale and translation as a matrix: RotZ RotY RotX of the rotation's angles, its columns
// scaled, the translation in the fourth column.
tagQN_4DMATRIX TownTransformMatrix(const tagQN_3DQST& transform);

// One pick frame of a loaded element: the frame, and its transform in the world and its own.
struct TownPickRecord {
    tagQNF_FRAME* frame = nullptr;
    tagQN_3DQST worldTransform;
    tagQN_3DQST localTransform;
};

// One model of a town part: where it stands in the part, whether it spins, and while loaded its model,
// collision map, bounding sphere and pick frames.
class TownElement {
  public:
    static constexpr std::size_t kKeyUnits = 8;

    TownElement() = default;
    ~TownElement() { Unload(); }
    TownElement(const TownElement&) = delete;
    TownElement& operator=(const TownElement&) = delete;

    void Set(const tagQN_3DVECTOR& localPosition, const tagQN_3DVECTOR& euler, std::u16string path,
             float spinSpeed);
    // The key "%x" of n; -1 empties it.
    void SetKey(int32_t n);
    // 1 when the model loaded; 0 when it was loaded already or cannot be loaded (reported).
    int LoadModel();
    void CollectPickFrames();
    void ApplyPartTransform(const tagQN_3DQST& part);
    void Unload();

    // Non-zero when the model placed at the scale may be seen from the viewport; 0 without a model.
    int IsVisible(const tagQN_VIEWPORT* viewport, float scale) const;
    // The spin step and the engine's update of the model, for a visible loaded element.
    void Animate(uint32_t flags, float factor, float scale);
    // The model's drawable frames inside the current view go to the frame draw list.
    void SubmitVisibleFrames();
    // 0 without a model or collision map; otherwise the squared distance from point is written and the
    // entry given.
    int GetCollisionEntry(const tagQN_3DVECTOR& point, CollisionEntry*& entry);

    std::size_t PickCount() const { return picks_.size(); }
    // The pick frame with its world matrix brought up to date; null past the count.
    tagQNF_FRAME* GetPickFrame(std::size_t index);

    const std::u16string& Key() const { return key_; }
    const std::u16string& Path() const { return path_; }
    tagQNF_DRAWELEMENT* DrawElement() const { return drawElement_; }
    const tagQNF_COLLISIONMAP* CollisionMap() const { return collision_.collisionMap; }
    const tagQN_4DMATRIX& WorldMatrix() const { return collision_.worldMatrix; }
    const tagQN_3DVECTOR& BoundCentre() const { return boundCentre_; }
    float BoundRadius() const { return boundRadius_; }
    const tagQN_3DQST& WorldTransform() const { return worldTransform_; }
    const tagQN_3DQST& LocalTransform() const { return localTransform_; }
    float SpinSpeed() const { return spinSpeed_; }
    float SpinAngle() const { return spinAngle_; }

    // Set by the selection each frame.
    int32_t visible = 0;
    float sortKey = 0.0f;

  private:
    std::u16string key_;
    tagQNF_DRAWELEMENT* drawElement_ = nullptr;
    // The collision map, world matrix and squared query distance collision reads.
    CollisionEntry collision_;
    tagQN_3DVECTOR boundCentre_;
    float boundRadius_ = 0.0f;
    // The model's own bounding sphere, as it loaded.
    tagQN_3DSPHERE modelBounds_;
    tagQN_3DQST worldTransform_;
    tagQN_3DQST localTransform_;
    std::u16string path_;
    float spinSpeed_ = 0.0f;
    float spinAngle_ = 0.0f;
    tagQN_3DQST partTransform_;
    std::vector<TownPickRecord> picks_;
};
