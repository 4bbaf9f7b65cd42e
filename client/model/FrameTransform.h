#pragma once

#include "qn/math/QnMath.h"

struct tagQNF_FRAME;

// The frame's world matrix as rotation (from its Euler angles, half-angle rule), scale and translation; the
// identity transform for no frame or a matrix that does not decompose.
tagQN_3DQST FrameWorldTransform(const tagQNF_FRAME* frame);
