#pragma once

#include <vector>

#include "qn/math/QnMath.h"

struct tagQNF_DRAWELEMENT;

// The pose of every frame of a draw element (its mesh frames are among them), taken when a model's main
// motion starts so that the motion can fade in from it.
class PoseSnapshot {
  public:
    void Capture(const tagQNF_DRAWELEMENT& element);
    // Each frame's pose moved towards its captured one by weight (1: the captured pose); nothing unless
    // the element still has the frame count it was captured from.
    void Blend(tagQNF_DRAWELEMENT& element, float weight) const;
    void Clear() { poses_.clear(); }
    const std::vector<tagQN_3DQST>& Poses() const { return poses_; }

  private:
    std::vector<tagQN_3DQST> poses_;
};
