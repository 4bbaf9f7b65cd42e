#pragma once

#include <cstdint>

#include "qn/math/QnMath.h"

struct tagQNF_FRAME;

// Whether a camp (an item of template kind 34) may be set up at a pose: on dry ground above the water
// level, no steeper than 5 degrees, clear of every town and background collision object, with its
// footprint inside one half of the local 1,000 x 1,000 square (the triangle below or above its diagonal
// x = y). 1 when it fits, else 0.
std::int32_t CanSetUpCamp(std::uint32_t templateId, const tagQN_3DQST& pose);

// The pose operations of the check.
// Scaled componentwise, rotated (q v q*), then moved by the translation.
tagQN_3DVECTOR TransformPointByPose(const tagQN_3DVECTOR& point, const tagQN_3DQST& pose);
// The matrix's angles, scale and translation; the identity when it does not decompose.
tagQN_3DRST EulerPoseFromMatrix(const tagQN_4DMATRIX& matrix);
// The rotation Z(az) Y(ay) X(ax) as a quaternion from half angles; scale and translation copied.
tagQN_3DQST PoseFromEulerPose(const tagQN_3DRST& pose);
// Depth first (the frame, then its children, each child followed by its siblings): the first frame that
// carries a mesh; null when none does.
tagQNF_FRAME* FindFirstFrameWithElements(tagQNF_FRAME* frame);
