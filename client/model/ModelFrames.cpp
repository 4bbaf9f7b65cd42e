#include "client/model/ModelFrames.h"

#include "client/xm/Xm3DObject.h"
#include "client/xm/XmPicking.h"
#include "qn/hierarchy/QnDrawElement.h"

tagQN_3DQST FrameWorldTransform(const tagQNF_FRAME* frame) {
    tagQN_3DRST decomposed;
    if (!frame || !QnDecomposeMatrix(frame->world, decomposed)) decomposed = {};
    return {tagQN_QUATERNION::FromEuler(decomposed.angles), decomposed.scale, decomposed.translation};
}

void RebindPicking(CXm3DObject& object, tagQNF_DRAWELEMENT& element) {
    CXmObjectData* picking = object.ObjectData();
    if (!picking) return;
    picking->ReAssignRootObject(element.root, 1);
    for (tagQNF_FRAME* frame : element.frames) picking->AddElement(frame);
}
