/*
 * Makes and draws a preview's private copy of a frame sub-tree. LoadModelFile opens a model file,
 * picks a frame and passes it to SetFrame, which also takes a frame from a tree the caller keeps.
 * The copy hangs below a holder element that belongs to the preview, so the loaded element can be
 * replaced without it. Each draw pass first removes flagged subsets from the copy, then poses and
 * renders it.
 */
#include "client/model/preview/FramePreview.h"

#include <cmath>
#include <vector>

#include "client/model/ModelFrames.h"
#include "client/xm/FrameTree.h"
#include "client/xm/ObjectTree.h"
#include "platform/text/Cp932.h"
#include "qn/QnGlobal.h"
#include "qn/formats/ModelFile.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnHierarchy.h"

namespace {

constexpr float kAutoDistanceFactor = -3.837f;
constexpr uint32_t kPlaceFlags = 2;
constexpr uint32_t kRenderFlags = 0x10010;

CQnfHierarchy* Hierarchy() { return QN::g_pGlobal->pHierarchy; }

}  // namespace

// Named with its class because a virtual call in a destructor would not reach a derived class
// anyway.
FramePreview::~FramePreview() { FramePreview::Release(); }

int FramePreview::Release() {
    const int released = SpriteHolder::Release();
    // The copy hangs below the holder's root, so it goes before the holder is deleted.
    DestroyFrameCopy();
    if (CQnfHierarchy* hierarchy = Hierarchy()) {
        hierarchy->DeleteDrawElement(element_);
        hierarchy->DeleteDrawElement(holder_);
    }
    element_ = holder_ = nullptr;
    modelPath_.clear();
    frameName_.clear();
    return released;
}

int FramePreview::LoadModelFile(const char16_t* path, const char16_t* frameName) {
    modelPath_ = path ? path : u"";
    frameName_ = frameName ? frameName : u"";
    CQnfHierarchy* hierarchy = Hierarchy();
    tagQNF_DRAWELEMENT* loaded =
        hierarchy ? hierarchy->CreateDrawElement(modelPath_.c_str(), 1, 0, 1) : nullptr;
    if (!loaded) return 0;
    // The old element is given up only once the new one is loaded, so a failed load leaves the
    // preview as it was.
    if (element_) hierarchy->DeleteDrawElement(element_);
    element_ = loaded;
    if (!element_->root) return 0;
    tagQNF_FRAME* frame = FindNamedFrame(element_, frameName_);
    if (!frame) frame = element_->root->firstChild;
    if (!frame) return 0;
    PrefetchFrameTree(frame);
    return SetFrame(frame);
}

int FramePreview::SetFrame(tagQNF_FRAME* frame) {
    DestroyFrameCopy();
    // Taken from the source, since the copy holds only part of its subtree. The leading colons are
    // needed because the member of the same name hides the free function.
    groundCentre_ = ::GroundCentre(frame);
    tagQNF_FRAME* geometry = FindGeometryChild(frame);
    CQnfHierarchy* hierarchy = Hierarchy();
    if (!geometry || !hierarchy) return 0;
    if (!holder_)
        holder_ = hierarchy->CreateDrawElement(u"FramePreview", {QnModelFrame{.name = "holder"}}, 1);
    // The second argument chooses between the frame alone (0) and its whole subtree (1).
    copy_ = hierarchy->DuplicateFrame(geometry, 0, holder_->root);
    if (geometry->firstChild) hierarchy->DuplicateFrame(geometry->firstChild, 1, copy_);
    ShowFrameTree(copy_);
    return 1;
}

void FramePreview::DestroyFrameCopy() { DeleteObjectTree(copy_); }

// A radius of 4 gives -3.837 x 2 = -7.674.
float FramePreview::GetAutoDistance() const {
    if (!copy_) return 0.0f;
    tagQN_3DVECTOR centre;
    return kAutoDistanceFactor * std::sqrt(copy_->GetRadius(tagQN_3DQST{}.Matrix(), centre, 1));
}

void FramePreview::DrawPass() {
    StripFlaggedSubsets();
    DrawFrameCopy();
}

void FramePreview::StripFlaggedSubsets() {
    CQnGraphics* graphics = QN::g_pGlobal->pGraphics;
    for (tagQNF_MESH& mesh : copy_->meshes) {
        std::erase_if(mesh.attributes, [graphics](const tagQNF_MESHATTRIBUTE& subset) {
            // The mask is 0x50: a flag byte of 0x41 shares 0x40 with it and the subset goes, while
            // 0x21 shares nothing and it stays.
            if (!(subset.flagByte & kHiddenSubsetFlags)) return false;
            // The textures the subset made go with it.
            for (uint32_t stage = 0; stage < kQnMaxStages && graphics; ++stage) {
                // Bit n stands for stage n, so 0x5 deletes the textures of stages 0 and 2 and
                // leaves the others alone.
                if (subset.ownedTextures & (1u << stage)) graphics->DeleteTexture(subset.textures[stage]);
            }
            return true;
        });
    }
}

void FramePreview::DrawFrameCopy() {
    // The ground centre's rotation and scale undone; its translation is not.
    tagQN_3DQST centre = groundCentre_;
    centre.translation = {};
    tagQN_4DMATRIX inverse;
    // A centre with a zero scale has no inverse; the default matrix then takes its place.
    if (!Invert4x4Matrix(centre.Matrix(), inverse)) inverse = {};
    copy_->pose = DecomposeTransform(inverse);
    // Has to follow the new pose and come before the render call, which draws with the matrices
    // worked out here.
    copy_->UpdateFrame(tagQN_4DMATRIX{}, kPlaceFlags, nullptr);
    copy_->RenderFrame(0, kRenderFlags);
}
