/*
 * Visits a frame tree depth first, parent before children; a null frame does nothing.
 */
#include "client/model/FrameTree.h"

#include "qn/hierarchy/QnFrame.h"

void PrefetchFrameTree(tagQNF_FRAME* frame) {
    if (!frame) return;
    frame->PrefetchTexture();
    for (tagQNF_FRAME* child = frame->firstChild; child; child = child->nextSibling) PrefetchFrameTree(child);
}
