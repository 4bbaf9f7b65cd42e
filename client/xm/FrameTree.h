#pragma once

struct tagQNF_DRAWELEMENT;
struct tagQNF_FRAME;

// The frame's textures loaded now, then each child's subtree in order.
void PrefetchFrameTree(tagQNF_FRAME* frame);

// A frame tree hung into a draw element joins its frame list (and its mesh list, frames with meshes), so
// the element places and draws it; and leaves them again before it is taken out. Both answer 1.
int AddFrameTreeToDrawElement(tagQNF_DRAWELEMENT* element, tagQNF_FRAME* frame);
int RemoveFrameTreeFromDrawElement(tagQNF_DRAWELEMENT* element, tagQNF_FRAME* frame);
