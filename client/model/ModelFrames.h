#pragma once

#include <cstdint>

#include "qn/math/QnMath.h"

class CXm3DObject;
struct tagQNF_DRAWELEMENT;
struct tagQNF_FRAME;

// What the models read and redo on the frames of their draw elements.

// The frame's world matrix as rotation (from its Euler angles, half-angle rule), scale and translation; the
// identity transform for no frame or a matrix that does not decompose.
tagQN_3DQST FrameWorldTransform(const tagQNF_FRAME* frame);
// The object's texture prefetching on or off (flag 1 on): true when it has just been switched on, so that
// the textures are to be prefetched now.
bool SwitchTexturePrefetch(CXm3DObject& object, uint8_t flag);
// The object's picking data (when it has any) moved onto the element: its root and every frame.
void RebindPicking(CXm3DObject& object, tagQNF_DRAWELEMENT& element);
