#include "client/model/ModelFrames.h"

#include "client/xm/Xm3DObject.h"
#include "client/xm/XmPicking.h"
#include "qn/hierarchy/QnDrawElement.h"

tagQN_3DQST FrameWorldTransform(const tagQNF_FRAME* frame) {
    tagQN_3DRST decomposed;
    if (!frame || !QnDecomposeMatrix(frame->world, decomposed)) decomposed = {};
    return {tagQN_QUATERNION::FromEuler(decomposed.angles), decomposed.scale, decomposed.translation};
}

bool SwitchTexturePrefetch(CXm3DObject& object, uint8_t flag) {
    const bool wasOff = !(object.Flags() & kXmObjectPrefetch);
    object.SetTexturePrefetch(flag == 1 ? 1 : 0);
    return flag == 1 && wasOff;
}

void RebindPicking(CXm3DObject& object, tagQNF_DRAWELEMENT& element) {
    CXmObjectData* picking = object.ObjectData();
    if (!picking) return;
    picking->ReAssignRootObject(element.root, 1);
    for (tagQNF_FRAME* frame : element.frames) picking->AddElement(frame);
}
