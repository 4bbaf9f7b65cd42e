#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qn/formats/ModelFile.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/hierarchy/QnAnimElement.h"

struct tagQNF_DRAWELEMENT;
struct tagQNF_FRAME;

// RenderFrame flag bit: the frames are drawn at once rather than at the next flush (a screen filter drawn
// after everything else of its scene).
constexpr uint32_t kQnRenderNow = 0x10;

// Frame flag value 2: drawable (and on the hierarchy's registered list); 0x100: moved but never drawn.
constexpr uint32_t kQnFrameDrawable = 0x2;
constexpr uint32_t kQnFrameNeverDrawn = 0x100;
// Attribute flag value 4: a pick frame; attribute type 2: its pick id.
constexpr uint32_t kQnFramePick = 0x4;

// A part of a mesh drawn with one material, its textures (by stage) and state block.
struct tagQNF_MESHATTRIBUTE {
    std::string materialName;
    D3DMATERIAL9 material;
    std::array<tagQN_TEXTURE*, kQnMaxStages> textures{};
    // Bit n: the texture of stage n is the element's own (made from the model's names), deleted with it.
    uint32_t ownedTextures = 0;
    int32_t materialIndex = -1;
    uint8_t flagByte = 0;
    tagQN_STATEBLOCK* stateBlock = nullptr;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    // The engine material assigned (its values are copied in), and the shaders (none: the fixed pipeline).
    QnMaterialHold assignedMaterial;
    tagQN_SHADER* vertexShader = nullptr;
    tagQN_SHADER* pixelShader = nullptr;

    // The attribute holds the material (and lets its previous one go); its values are copied in.
    void AssignMaterial(tagQN_MATERIAL* m, int32_t) {
        assignedMaterial.Reset(m);
        if (m) material = m->material;
    }
    void AssignVertexShader(tagQN_SHADER* shader, int32_t) { vertexShader = shader; }
    void AssignPixelShader(tagQN_SHADER* shader, int32_t) { pixelShader = shader; }
};

// Vertices (position, normal, colour, texture coordinates) and 16-bit triangle-list indices.
struct tagQNF_MESH {
    static constexpr uint32_t kFvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1;
    uint32_t flags = 2;  // value 2: rendered
    uint32_t vertexCount = 0;
    tagQN_VERTEXBUFFER* vertices = nullptr;
    tagQN_INDEXBUFFER* indices = nullptr;
    std::vector<tagQNF_MESHATTRIBUTE> attributes;

    // A skinned mesh: its vertices move with its bones (each a frame and the offset from the mesh's space
    // to the bone's at the bind pose), weighted per vertex; they are skinned on the processor at each
    // flush and drawn in the world.
    struct Bone {
        tagQNF_FRAME* frame = nullptr;
        tagQN_4DMATRIX offset;
    };
    std::vector<Bone> bones;
    std::vector<QnModelInfluence> influences;
    std::vector<QnModelVertex> bindVertices;
    bool Skinned() const { return !bones.empty(); }
    // Writes the vertices as the bones place them now into the vertex buffer; false when it cannot be locked.
    bool Skin() const;
};

struct tagQNF_FRAME {
    virtual ~tagQNF_FRAME() = default;

    std::string name;
    uint32_t id = 0;  // high half, low half
    uint32_t flags = 0;
    uint32_t attributeFlags = 0;
    std::vector<std::pair<int32_t, int32_t>> attributes;
    tagQNF_FRAME* parent = nullptr;
    tagQNF_FRAME* firstChild = nullptr;
    tagQNF_FRAME* nextSibling = nullptr;
    tagQNF_DRAWELEMENT* element = nullptr;

    // The transform relative to the parent as loaded; the rest pose taken from it and the current pose,
    // which animations set and the world matrix follows.
    tagQN_4DMATRIX local;
    tagQN_3DQST restPose;
    tagQN_3DQST pose;
    tagQN_4DMATRIX world;
    tagQN_3DVECTOR boxMin, boxMax, boxCentre;
    tagQN_3DSPHERE bounds;  // in the world
    uint32_t animationDivisor = 1;
    tagQNF_FRAME* linked = nullptr;
    std::vector<tagQNF_MESH> meshes;

    uint16_t IdHigh() const { return uint16_t(id >> 16); }
    uint16_t IdLow() const { return uint16_t(id); }
    bool Drawable() const { return (flags & kQnFrameDrawable) && !(flags & kQnFrameNeverDrawn); }

    // Places the frame in the world (the placement times its pose) and its subtree after it. Flags are
    // recorded; the whole subtree is always recomputed.
    void UpdateFrame(const tagQN_3DQST& placement, uint32_t updateFlags, const void* semantics);
    void UpdateFrame(const tagQN_4DMATRIX& placement, uint32_t updateFlags, const void* semantics);
    // Queues the frame and its drawable subtree for the next FlushRendering.
    // Queues the frame and its drawable subtree for the next flush; with kQnRenderNow draws them at once.
    void RenderFrame(uint32_t reserved, uint32_t renderFlags);
    tagQNF_FRAME* FindFrame(const std::string& frameName);
    // The pose from the linked animation's track at time (frames), blended in by weight.
    void SetAnimationTime(float time, float weight = 1.0f);
    void SetAnimation(const tagQNF_ANIMELEMENT* animation, float time, float weight, int32_t reserved);
    void SetAnimation(const tagQNF_ANIMELEMENT* anim, float time, int32_t reserved) {
        SetAnimation(anim, time, 1.0f, reserved);
    }
    // Back to the rest pose, the subtree too.
    void ResetFrame();
    // Moves frame (with its subtree) from its parent to the end of this frame's children.
    void SetLastChild(tagQNF_FRAME* frame);
    // Takes the frame (with its subtree) out of its parent's children: it becomes a root.
    void Detach();
    // Puts the texture on the stage of every mesh attribute of the frame and its subtree whose material
    // name matches the pattern ("*" any run). The texture stays the caller's.
    void AssignTexture(tagQN_TEXTURE* texture, const char* pattern, uint32_t stage);
    void PrefetchTexture();
    // The box around the subtree's boxes in the world (its centre, the radius of its sphere, its eight
    // corners, minimum and maximum; any may be null). The mode word is kept; 0 when the subtree has no box.
    int RecalcBoundingVolumeFromBV(uint32_t mode, tagQN_3DVECTOR* centre, float* radius,
                                   tagQN_3DVECTOR* corners, tagQN_3DVECTOR* minimum,
                                   tagQN_3DVECTOR* maximum) const;
    // The bounding sphere's radius in the world, its centre written out.
    float GetRadius(const tagQN_4DMATRIX& transform, tagQN_3DVECTOR& centre, int32_t reserved) const;

    const tagQNF_ANIMELEMENT* animation = nullptr;

    // Takes the loaded local transform as the rest pose (when it splits into rotation, scale and
    // translation; otherwise the transform itself stays the frame's pose).
    void SetLocal(const tagQN_4DMATRIX& transform);
    tagQN_4DMATRIX PoseMatrix() const { return posable_ ? pose.Matrix() : local; }

  private:
    friend struct tagQNF_DRAWELEMENT;
    friend class CQnfHierarchy;
    void Place(const tagQN_4DMATRIX& parentWorld);
    bool posable_ = true;
};
