#pragma once

struct tagQNF_FRAME;

// The frame's textures loaded now, then each child's subtree in order.
void PrefetchFrameTree(tagQNF_FRAME* frame);
