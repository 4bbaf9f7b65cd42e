#include "client/model/PoseSnapshot.h"

#include "qn/hierarchy/QnDrawElement.h"

namespace {
void CapturePoses(const std::vector<tagQNF_FRAME*>& frames, std::vector<tagQN_3DQST>& poses) {
    poses.clear();
    for (const tagQNF_FRAME* frame : frames) poses.push_back(frame->pose);
}
}  // namespace

void PoseSnapshot::Capture(const tagQNF_DRAWELEMENT& element) {
    CapturePoses(element.frames, frames_);
    CapturePoses(element.meshFrames, meshFrames_);
}

void PoseSnapshot::Clear() {
    frames_.clear();
    meshFrames_.clear();
}
