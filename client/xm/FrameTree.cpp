/*
 * Walks a frame and all that hangs below it, to prefetch textures or to put the whole tree into a
 * draw element's lists or take it out. The siblings of the frame passed in are left alone.
 */
#include "client/xm/FrameTree.h"

#include <algorithm>

#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnFrame.h"

void PrefetchFrameTree(tagQNF_FRAME* frame) {
    if (!frame) return;
    frame->PrefetchTexture();
    for (tagQNF_FRAME* child = frame->firstChild; child; child = child->nextSibling) PrefetchFrameTree(child);
}

int AddFrameTreeToDrawElement(tagQNF_DRAWELEMENT* element, tagQNF_FRAME* frame) {
    // A null argument counts as nothing to do and still returns 1.
    if (!element || !frame) return 1;
    // A frame already listed is not added twice, but its children are still visited, so a child
    // attached later gets in on a second call.
    if (std::find(element->frames.begin(), element->frames.end(), frame) == element->frames.end()) {
        element->frames.push_back(frame);
        if (!frame->meshes.empty()) element->meshFrames.push_back(frame);
    }
    for (tagQNF_FRAME* child = frame->firstChild; child; child = child->nextSibling)
        AddFrameTreeToDrawElement(element, child);
    return 1;
}

int RemoveFrameTreeFromDrawElement(tagQNF_DRAWELEMENT* element, tagQNF_FRAME* frame) {
    if (!element || !frame) return 1;
    std::erase(element->frames, frame);
    // A frame with meshes is in both lists, so it has to leave both.
    std::erase(element->meshFrames, frame);
    for (tagQNF_FRAME* child = frame->firstChild; child; child = child->nextSibling)
        RemoveFrameTreeFromDrawElement(element, child);
    return 1;
}
