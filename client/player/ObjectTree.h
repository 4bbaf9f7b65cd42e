#pragma once

struct tagQNF_FRAME;

// Deletes the frame's children (each subtree, its next sibling taken first), then the frame, and clears
// the pointer; false for no frame.
bool DeleteObjectTree(tagQNF_FRAME*& frame);
