/*
 * Copies the poses of an element's frames in list order and later mixes them back in by index, so
 * the frame order must stay the same between the two calls.
 */
#include "client/model/PoseSnapshot.h"

#include "qn/hierarchy/QnDrawElement.h"

void PoseSnapshot::Capture(const tagQNF_DRAWELEMENT& element) {
    poses_.clear();
    for (const tagQNF_FRAME* frame : element.frames) poses_.push_back(frame->pose);
}

void PoseSnapshot::Blend(tagQNF_DRAWELEMENT& element, float weight) const {
    if (element.frames.size() != poses_.size()) return;
    for (size_t i = 0; i < poses_.size(); ++i) {
        tagQNF_FRAME& frame = *element.frames[i];
        // Copied first, because Lerp writes into the pose it would otherwise be reading from.
        const tagQN_3DQST animated = frame.pose;
        frame.pose.Lerp(animated, poses_[i], weight);
    }
}
