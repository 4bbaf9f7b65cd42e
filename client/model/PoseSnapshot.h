#pragma once

#include <vector>

#include "qn/math/QnMath.h"

struct tagQNF_DRAWELEMENT;

// The pose of every frame of a draw element's two frame lists (its frames and its mesh frames), taken when
// a model's main motion starts so that the motion can fade in from it.
class PoseSnapshot {
  public:
    void Capture(const tagQNF_DRAWELEMENT& element);
    void Clear();
    bool Empty() const { return frames_.empty() && meshFrames_.empty(); }
    const std::vector<tagQN_3DQST>& Frames() const { return frames_; }
    const std::vector<tagQN_3DQST>& MeshFrames() const { return meshFrames_; }

  private:
    std::vector<tagQN_3DQST> frames_;
    std::vector<tagQN_3DQST> meshFrames_;
};
