/*
 * Splits a frame's world matrix into parts and rebuilds its rotation as a quaternion, using
 * defaults on failure.
 */
#include "client/model/FrameTransform.h"

#include "qn/hierarchy/QnFrame.h"

tagQN_3DQST FrameWorldTransform(const tagQNF_FRAME* frame) {
    tagQN_3DRST decomposed;
    if (!frame || !QnDecomposeMatrix(frame->world, decomposed)) decomposed = {};
    return {tagQN_QUATERNION::FromEuler(decomposed.angles), decomposed.scale, decomposed.translation};
}
