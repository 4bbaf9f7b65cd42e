#pragma once

#include <string>

#include "client/model/preview/SpriteHolder.h"

struct tagQNF_DRAWELEMENT;
struct tagQNF_FRAME;

// A preview of a private copy of one frame sub-tree (of an engine model file, or of a tree the caller
// keeps), shown with its ground centre's rotation and scale undone and its flagged subsets left out.
class FramePreview : public SpriteHolder {
  public:
    static constexpr uint8_t kHiddenSubsetFlags = 0x10 | 0x40;

    FramePreview() = default;
    ~FramePreview() override;

    int Release() override;
    // Loads the model file and copies its named frame (or, without one, its root's first child): 1, or 0
    // when the file, the frame or any geometry below it is missing (the old copy then stays on a failed
    // load).
    int LoadModelFile(const char16_t* path, const char16_t* frameName);
    // Copies the frame's first child with geometry (alone) and that child's first child's whole subtree;
    // the source stays the caller's. 0 when no child holds geometry.
    int SetFrame(tagQNF_FRAME* frame);
    void DestroyFrameCopy();
    // -3.837 x the square root of the copy's radius; 0.0 without a copy.
    float GetAutoDistance() const;

    tagQNF_FRAME* FrameCopy() const { return copy_; }
    const tagQN_3DQST& GroundCentre() const { return groundCentre_; }

  protected:
    Pass PassSettings() const override { return {0.01f, 0x40F1, false}; }
    bool HasContent() const override { return copy_ != nullptr; }
    float AutoDistance() const override { return GetAutoDistance(); }
    void DrawPass() override;

  private:
    void StripFlaggedSubsets();
    void DrawFrameCopy();

    tagQNF_DRAWELEMENT* element_ = nullptr;
    // The element the copies live in, the preview's own.
    tagQNF_DRAWELEMENT* holder_ = nullptr;
    tagQNF_FRAME* copy_ = nullptr;
    tagQN_3DQST groundCentre_;
    std::u16string modelPath_, frameName_;
};
