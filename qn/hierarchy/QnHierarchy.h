#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "qn/collision/QnCollisionMap.h"
#include "qn/formats/ModelFile.h"
#include "qn/hierarchy/QnDrawElement.h"

// What the hierarchy did, for tests: element creations and deletions, updates with their flags and
// transforms, render calls, and each flush with its mask and the frames it drew.
struct QnHierarchyRecord {
    enum class Kind : uint8_t {
        CreateDrawElement,
        DeleteDrawElement,
        UpdateDrawElement,
        UpdateFrame,
        RenderFrame,
        RenderDrawElement,
        FlushRendering
    };
    Kind kind = Kind::CreateDrawElement;
    std::u16string name;
    const void* object = nullptr;
    uint32_t flags = 0;
    float factor = 0.0f;
    tagQN_4DMATRIX transform;
    std::vector<const tagQNF_FRAME*> frames;
};

// The frame hierarchy: draw elements (models) and animation elements loaded from the object folders,
// the frames registered from them, and the draw list that render calls fill and FlushRendering draws.
class CQnfHierarchy {
  public:
    explicit CQnfHierarchy(CQnGraphics& graphics);
    ~CQnfHierarchy();
    CQnfHierarchy(const CQnfHierarchy&) = delete;
    CQnfHierarchy& operator=(const CQnfHierarchy&) = delete;

    // A ".DET" model from the object folders; null when it cannot be read. The flags are kept.
    tagQNF_DRAWELEMENT* CreateDrawElement(const char16_t* path, uint32_t flags, uint32_t reserved1,
                                          uint32_t reserved2);
    // A model made from frames in code (tests, built-in shapes).
    tagQNF_DRAWELEMENT* CreateDrawElement(const std::u16string& name, const std::vector<QnModelFrame>& frames,
                                          uint32_t flags);
    // False for null or an element the hierarchy does not hold.
    bool DeleteDrawElement(tagQNF_DRAWELEMENT* element);
    // A copy with frames of its own.
    tagQNF_DRAWELEMENT* Duplicate(const tagQNF_DRAWELEMENT* element);
    // A copy of the frame (alone, or with its subtree when withSubtree is 1) as the last child of parent
    // (none: a root of its own), in the parent's element (or the frame's).
    tagQNF_FRAME* DuplicateFrame(tagQNF_FRAME* frame, int32_t withSubtree, tagQNF_FRAME* parent);
    // The frame alone leaves its parent's children, its element's lists and the registered frames and
    // gives its meshes' buffers back; its children must have gone first. Its memory stays with the element.
    void DeleteFrame(tagQNF_FRAME* frame);
    // The frame stops being a registered frame.
    void UnregisterFrame(const tagQNF_FRAME* frame);

    tagQNF_ANIMELEMENT* CreateAnimElement(const char16_t* path, int32_t reserved);
    bool DeleteAnimElement(tagQNF_ANIMELEMENT* animation);

    // A collision map (".RCM") found as models are; null when it is missing or cannot be read. The
    // hierarchy holds it until DeleteCollisionMap.
    tagQNF_COLLISIONMAP* CreateCollisionMap(const char16_t* path);
    // False for null or a map the hierarchy does not hold.
    bool DeleteCollisionMap(tagQNF_COLLISIONMAP* map);

    // The frames registered (drawable frames of the elements made), and the frames waiting to be drawn.
    const std::vector<tagQNF_FRAME*>& RegisteredFrames() const { return registered_; }
    const std::vector<tagQNF_FRAME*>& DrawList() const { return drawList_; }
    void Queue(tagQNF_FRAME* frame);
    // Draws the queued frames' meshes and empties the queue; the mask is recorded.
    void FlushRendering(uint32_t mask, int32_t reserved1, int32_t reserved2);
    // Draws the frames' meshes now, in order.
    void DrawFrames(std::span<tagQNF_FRAME* const> frames);

    // The element callers mark as being worked on (set around ConvertSkinInfo).
    void SetCurrentDrawElement(tagQNF_DRAWELEMENT* element) { current_ = element; }
    tagQNF_DRAWELEMENT* GetCurrentDrawElement() const { return current_; }

    tagQN_STATEBLOCK* SetDefaultStateBlock(const char16_t* file);
    tagQN_STATEBLOCK* GetDefaultStateBlock() const { return defaultBlock_; }

    const std::vector<QnHierarchyRecord>& Records() const { return records_; }
    void Record(QnHierarchyRecord record);

  private:
    tagQNF_DRAWELEMENT* Build(const std::u16string& name, const std::vector<QnModelFrame>& frames,
                              uint32_t flags);
    void Link(tagQNF_DRAWELEMENT& element);
    // Gives the mesh's buffers and the textures it made back to the graphics object.
    void ReleaseMesh(tagQNF_MESH& mesh);
    // A mesh of element to with buffers, texture records and state blocks of its own (where from made them),
    // holding the same vertices, indices and names.
    tagQNF_MESH CopyMesh(const tagQNF_MESH& mesh, const tagQNF_DRAWELEMENT& from, tagQNF_DRAWELEMENT& to);

    CQnGraphics& graphics_;
    std::vector<std::unique_ptr<tagQNF_DRAWELEMENT>> elements_;
    std::vector<std::unique_ptr<tagQNF_ANIMELEMENT>> animations_;
    std::vector<std::unique_ptr<tagQNF_COLLISIONMAP>> collisionMaps_;
    std::vector<tagQNF_FRAME*> registered_;
    std::vector<tagQNF_FRAME*> drawList_;
    tagQN_STATEBLOCK* defaultBlock_ = nullptr;
    tagQNF_DRAWELEMENT* current_ = nullptr;
    std::vector<QnHierarchyRecord> records_;
};
