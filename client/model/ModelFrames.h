#pragma once

#include <cstdint>
#include <string>

#include "qn/math/QnMath.h"

class CXm3DObject;
struct tagQNF_DRAWELEMENT;
struct tagQNF_FRAME;

// What the models read and redo on the frames of their draw elements.

// The matrix as rotation (from its Euler angles, half-angle rule), scale and translation; the identity
// transform for a matrix that does not decompose.
tagQN_3DQST DecomposeTransform(const tagQN_4DMATRIX& matrix);
// The frame's world matrix decomposed; the identity transform for no frame.
tagQN_3DQST FrameWorldTransform(const tagQNF_FRAME* frame);
// The frame and every frame below it drawable: copies of the asset library's shared frames come undrawn.
void ShowFrameTree(tagQNF_FRAME* frame);
// The first child of the frame that holds geometry itself or anywhere below it; null for none.
tagQNF_FRAME* FindGeometryChild(tagQNF_FRAME* frame);
// The local transform of the tree's "GROUNDCENTER" frame, the point a model stands on; the identity
// without one.
tagQN_3DQST GroundCentre(tagQNF_FRAME* tree);
// The element's root undoes its ground centre's placement, so that the centre stands at the origin; nothing
// without a ground centre.
void RecentreOnGroundCentre(tagQNF_DRAWELEMENT& element);
// The frame of the (UTF-16) name below the element's root; null for none.
tagQNF_FRAME* FindNamedFrame(const tagQNF_DRAWELEMENT* element, const std::u16string& name);
// The object's texture prefetching on or off (flag 1 on): true when it has just been switched on, so that
// the textures are to be prefetched now.
bool SwitchTexturePrefetch(CXm3DObject& object, uint8_t flag);
// The object's picking data (when it has any) moved onto the element: its root and every frame.
void RebindPicking(CXm3DObject& object, tagQNF_DRAWELEMENT& element);
