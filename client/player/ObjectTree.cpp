/*
 * Deletes a frame hierarchy depth first through the global hierarchy object, children before their
 * parent, and clears the caller's pointer last.
 */
#include "client/player/ObjectTree.h"

#include "qn/QnGlobal.h"
#include "qn/hierarchy/QnFrame.h"
#include "qn/hierarchy/QnHierarchy.h"

bool DeleteObjectTree(tagQNF_FRAME*& frame) {
    if (!frame) return false;
    for (tagQNF_FRAME* child = frame->firstChild; child;) {
        tagQNF_FRAME* next = child->nextSibling;
        DeleteObjectTree(child);
        child = next;
    }
    if (CQnfHierarchy* hierarchy = QN::g_pGlobal->pHierarchy) hierarchy->DeleteFrame(frame);
    frame = nullptr;
    return true;
}
