#pragma once

#include <deque>
#include <string>
#include <vector>

#include "qn/hierarchy/QnFrame.h"

class CQnfHierarchy;

// A loaded model: its frame tree (the root first), the frames that carry meshes, and the bounding sphere
// of the whole.
struct tagQNF_DRAWELEMENT {
    std::u16string name;
    uint32_t createFlags = 0;
    CQnfHierarchy* hierarchy = nullptr;
    tagQNF_FRAME* root = nullptr;
    std::vector<tagQNF_FRAME*> frames;
    std::vector<tagQNF_FRAME*> meshFrames;
    tagQN_3DSPHERE bounds;

    // The bounding sphere from the frames' spheres as they are placed now (a new element: in its own
    // space).
    void GatherBounds();
    // Places the root (and so every frame) and records the flags and factor.
    void UpdateDrawElement(const tagQN_3DQST& transform, uint32_t flags, float factor);
    void UpdateDrawElement(const tagQN_4DMATRIX& transform, uint32_t flags, float factor);
    // Queues every drawable frame for the next FlushRendering.
    void RenderDrawElement();
    // 1 when the element placed by the transform may be seen from the viewport (null: the current one).
    int IsVisible(const tagQN_4DMATRIX& transform, const tagQN_VIEWPORT* viewport) const;
    tagQNF_FRAME* FindFrame(const std::string& frameName) const;
    // By identifier halves; -1 matches 0xFFFF. (1, -1) answers the root when no frame has that identifier.
    tagQNF_FRAME* GetFrameObject(int32_t high, int32_t low) const;
    // Poses every frame that has a track at time (frames); false once time passes the length. Mode 1
    // loops the time over the length.
    bool Animate(const tagQNF_ANIMELEMENT* animation, float time, uint8_t mode);
    void Snap(const tagQNF_ANIMELEMENT* animation, float time, uint8_t mode);
    // Loads every texture the meshes name.
    void PrefetchTexture();
    // Gives each mesh attribute the state block of the first rule (".rsb" in the state-block folders,
    // `formats/StateCombiner.h`) its material name matches; 1 when the file was read.
    int ApplyStateCombiner(const char16_t* name);
    // Skins are prepared when the model loads: 1 when the element has a skinned mesh.
    int ConvertSkinInfo() const;
    // Drops the frame's link to its linked frame (1: in its subtree too).
    void DisconnectFrameLink(tagQNF_FRAME* frame, int32_t subtree);

    // State blocks the element made for its attributes, deleted with it.
    std::vector<tagQN_STATEBLOCK*> ownedBlocks;

    // Frame storage: frames keep their addresses as duplicates are added.
    std::deque<tagQNF_FRAME> storage;
};
