/*
 * Reads placements out of frame trees and rebinds an object to a draw element. The placement
 * functions share one route: a matrix goes through DecomposeTransform and comes back as rotation,
 * scale and translation, with the identity as the answer when there is nothing to read. The
 * searches walk firstChild and nextSibling links and return pointers into the tree, which stay
 * owned by it.
 */
#include "client/model/ModelFrames.h"

#include "platform/text/Cp932.h"

#include "client/xm/Xm3DObject.h"
#include "client/xm/XmPicking.h"
#include "qn/hierarchy/QnDrawElement.h"

tagQN_3DQST DecomposeTransform(const tagQN_4DMATRIX& matrix) {
    tagQN_3DRST decomposed;
    if (!QnDecomposeMatrix(matrix, decomposed)) decomposed = {};
    return {tagQN_QUATERNION::FromEuler(decomposed.angles), decomposed.scale, decomposed.translation};
}

tagQN_3DQST FrameWorldTransform(const tagQNF_FRAME* frame) {
    return frame ? DecomposeTransform(frame->world) : tagQN_3DQST{};
}

void ShowFrameTree(tagQNF_FRAME* frame) {
    frame->flags |= kQnFrameDrawable;
    for (tagQNF_FRAME* child = frame->firstChild; child; child = child->nextSibling) ShowFrameTree(child);
}

namespace {

constexpr char kGroundCentreName[] = "GROUNDCENTER";

// Depth first, ending at the first frame with a mesh; an empty tree costs a full walk.
bool HoldsGeometry(const tagQNF_FRAME* frame) {
    if (!frame->meshes.empty()) return true;
    for (const tagQNF_FRAME* child = frame->firstChild; child; child = child->nextSibling) {
        if (HoldsGeometry(child)) return true;
    }
    return false;
}

}  // namespace

// Meshes on the frame itself do not count, only those of its children's subtrees.
tagQNF_FRAME* FindGeometryChild(tagQNF_FRAME* frame) {
    for (tagQNF_FRAME* child = frame ? frame->firstChild : nullptr; child; child = child->nextSibling) {
        if (HoldsGeometry(child)) return child;
    }
    return nullptr;
}

tagQN_3DQST GroundCentre(tagQNF_FRAME* tree) {
    const tagQNF_FRAME* centre = tree ? tree->FindFrame(kGroundCentreName) : nullptr;
    return centre ? centre->pose : tagQN_3DQST{};
}

void RecentreOnGroundCentre(tagQNF_DRAWELEMENT& element) {
    const tagQNF_FRAME* centre = element.FindFrame(kGroundCentreName);
    if (!centre || !element.root) return;
    tagQN_4DMATRIX inverse;
    // The world matrix is decomposed and rebuilt first, so only rotation, scale and translation
    // are inverted. An unrotated, unscaled centre at (0, 2, 0) gives the root the translation (0,
    // -2, 0).
    if (!Invert4x4Matrix(DecomposeTransform(centre->world).Matrix(), inverse)) inverse = {};
    element.root->pose = DecomposeTransform(inverse);
}

tagQNF_FRAME* FindNamedFrame(const tagQNF_DRAWELEMENT* element, const std::u16string& name) {
    return element && element->root ? element->root->FindFrame(platform::Utf16ToCp932(name)) : nullptr;
}

bool SwitchTexturePrefetch(CXm3DObject& object, uint8_t flag) {
    // Read before the setter runs, since afterwards the old state is gone. A flag of 2 counts as
    // off.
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
