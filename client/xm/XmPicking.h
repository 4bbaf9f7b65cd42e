#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "qn/math/QnMath.h"

struct tagQN_VIEWPORT;
struct tagQNF_DRAWELEMENT;
struct tagQNF_FRAME;

// Screen-space picking: targets registered with a type are kept sorted by their distance to a reference
// point, and the one under a screen point within a distance is found by projecting each target's box to
// a convex outline.

// A point inside a convex outline of screen points, taken in order: one point accepts everything, two
// accept their line, and a point on an edge is inside.
bool XmPointInConvex(std::span<const tagQN_2DVECTOR> outline, const tagQN_2DVECTOR& point);

class CXmObjectData {
  public:
    // Event 2: the target is being cleared or destroyed.
    static constexpr int32_t kEventCleared = 2;
    using PickCallback = std::function<int32_t(CXmObjectData&, int32_t event)>;

    CXmObjectData() = default;
    virtual ~CXmObjectData() { Clear(); }
    CXmObjectData(const CXmObjectData&) = delete;
    CXmObjectData& operator=(const CXmObjectData&) = delete;

    bool Initialize(tagQNF_FRAME* frame, uint32_t targetType, uint32_t boundingFlags);
    // Raises event 2, then forgets everything.
    void Clear();
    // A new root frame; the element list emptied when clearElements is 1.
    bool ReAssignRootObject(tagQNF_FRAME* frame, uint8_t clearElements);
    void AddElement(tagQNF_FRAME* meshFrame);
    tagQNF_FRAME* GetChildObject(uint32_t index) const;
    // None installs the callback that does nothing.
    void SetPickCallback(PickCallback callback);
    int32_t CallPickCallback(int32_t event) { return callback_ ? callback_(*this, event) : 0; }
    // The squared distance from the point to the root frame's bounding sphere (0 inside it).
    void UpdateDistance(const tagQN_3DVECTOR& point);

    tagQNF_FRAME* RootFrame() const { return root_; }
    const std::vector<tagQNF_FRAME*>& Elements() const { return elements_; }
    uint32_t TargetType() const { return targetType_; }
    uint32_t BoundingFlags() const { return boundingFlags_; }
    float Distance() const { return distance_; }
    void* userData = nullptr;

  private:
    tagQNF_FRAME* root_ = nullptr;
    std::vector<tagQNF_FRAME*> elements_;
    PickCallback callback_;
    uint32_t targetType_ = 0xFFFFFFFF;
    uint32_t boundingFlags_ = 0;
    float distance_ = 0.0f;
};

class CXmPickingChecker {
  public:
    CXmPickingChecker() = default;
    virtual ~CXmPickingChecker() { Release(); }
    CXmPickingChecker(const CXmPickingChecker&) = delete;
    CXmPickingChecker& operator=(const CXmPickingChecker&) = delete;

    // The element's root frame (or the frame given) with the element's meshes.
    CXmObjectData* RegistObject(tagQNF_DRAWELEMENT* element, uint32_t targetType, tagQNF_FRAME* frame);
    CXmObjectData* RegistFrameObject(tagQNF_FRAME* frame, uint32_t targetType, uint32_t boundingFlags);
    // Deletes the target; the pointer becomes null.
    void UnregistObject(CXmObjectData** data);
    // Deletes every target whose type shares a bit with the mask and empties those groups.
    void ClearByMask(uint32_t mask);
    CXmObjectData* GetRegistObject(uint32_t index) const;
    uint32_t RegistCount() const { return uint32_t(targets_.size()); }
    // Each target's distance to the point; every group sorted nearest first.
    void UpdateTargets(const tagQN_3DVECTOR& point);
    // The target under the point within the distance among the types of the mask: each group's nearest
    // hit, then the one nearest the screen.
    virtual bool CheckPicking(const tagQN_2DVECTOR& point, CXmObjectData** out, float limit, uint32_t mask);
    // The outlines of the targets within the distance, in the colour.
    virtual void DrawHighlight(uint32_t colour, float limit, uint32_t mask);
    void ClearAll();
    // ClearAll, the groups gone and the viewport forgotten.
    void Release();

    void SetViewport(tagQN_VIEWPORT* viewport) { viewport_ = viewport; }
    tagQN_VIEWPORT* Viewport() const { return viewport_; }

  private:
    struct Group {
        uint32_t targetType = 0;
        std::vector<CXmObjectData*> members;
    };
    bool Hit(const CXmObjectData& data, const tagQN_2DVECTOR& point) const;
    void Delete(CXmObjectData* data);

    std::vector<std::unique_ptr<CXmObjectData>> targets_;
    std::vector<Group> groups_;
    tagQN_VIEWPORT* viewport_ = nullptr;
};
