/*
 * Hangs model parts on one another and keeps their frames, muzzles and effects in step. A
 * frame-linked part lends the frame tree of its grip to the carrier's draw element and takes it
 * back in Unlink; other parts keep their own tree and are placed by UpdateTransforms. Attach
 * points own their child parts, and transforms, level of detail and display flags are passed down
 * through them. Muzzles are used in turn through one shared cursor. Frame pointers belong to a
 * particular draw element, which is why Relink looks them up again by name.
 */
#include "client/model/objdata/AttachedPart.h"

#include <cmath>
#include <string>
#include <utility>

#include "client/core/GameState.h"
#include "client/core/WorldViewPort.h"
#include "client/model/ModelFrames.h"
#include "client/model/objdata/FrameBulletList.h"
#include "client/model/objdata/WeaponPartCache.h"
#include "client/xm/FrameTree.h"
#include "client/xm/Xm3DObject.h"
#include "client/xm/XmModelFactory.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnHierarchy.h"

namespace {

constexpr uint32_t kShieldBoundsMode = 0x20006;

tagQNF_FRAME* RootFrame(const tagQNF_DRAWELEMENT* element) { return element ? element->root : nullptr; }

// Visits a frame before its children. The frame must not be null, and the visitor must leave the
// child and sibling links alone, since they are read after each visit.
template <class Visit>
void ForFrameTree(tagQNF_FRAME* frame, const Visit& visit) {
    visit(frame);
    for (tagQNF_FRAME* child = frame->firstChild; child; child = child->nextSibling)
        ForFrameTree(child, visit);
}

// The frame's subtree moves from one element's frame lists to another's and belongs to it.
void MoveFrameTree(tagQNF_DRAWELEMENT& from, tagQNF_DRAWELEMENT& to, tagQNF_FRAME* frame) {
    // Callers have already hung the frame under its new parent; this settles only the frame lists
    // and the element pointers.
    RemoveFrameTreeFromDrawElement(&from, frame);
    AddFrameTreeToDrawElement(&to, frame);
    ForFrameTree(frame, [&to](tagQNF_FRAME* f) { f->element = &to; });
}

// The frame's subtree is no longer drawn nor registered (a projectile hidden while its bullet flies).
void UnlistFrameTree(tagQNF_FRAME* frame) {
    ForFrameTree(frame, [](tagQNF_FRAME* f) {
        if (f->element && f->element->hierarchy) f->element->hierarchy->UnregisterFrame(f);
        f->flags &= ~kQnFrameDrawable;
    });
}

}  // namespace

AttachedPart::~AttachedPart() { Reset(); }

tagQNF_DRAWELEMENT* AttachedPart::GetCurrentDET() const { return model_ ? model_->GetCurrentDET() : nullptr; }

int32_t AttachedPart::FindAttachPoint(uint32_t mask, int32_t start) const {
    for (size_t i = start < 0 ? 0 : size_t(start); i < attachPoints_.size(); ++i) {
        // Each bit of the mask has to be present: a point with mask 6 answers to 2 or 6 but not to
        // 3, and a mask of 0 takes the first point looked at.
        if ((attachPoints_[i].attachMask & mask) == mask) return int32_t(i);
    }
    return -1;
}

bool AttachedPart::AttachChild(int32_t index, std::unique_ptr<AttachedPart>& child) {
    if (index < 0 || size_t(index) >= attachPoints_.size() || !child) return false;
    AttachPoint& point = attachPoints_[size_t(index)];
    if (point.child) return false;
    // The child's grip is the first of its own points that covers this point's mask. Without one
    // the index is -1 and AttachToCarrier refuses.
    const int32_t grip = child->FindAttachPoint(point.attachMask, 0);
    // The level is matched before linking, because AttachToCarrier works on whichever element of
    // the child is current at that moment.
    if (child->IsFrameLinked() && child->model_ && model_) child->model_->SetLODLevel(model_->CurrentLevel());
    if (!child->AttachToCarrier(point.attachMask, grip, GetCurrentDET(), point.frame, nullptr)) return false;
    // Ownership passes only here, after success; on each refusal above, the caller still holds the
    // child.
    point.child = std::move(child);
    return true;
}

std::unique_ptr<AttachedPart> AttachedPart::DetachChild(int32_t index) {
    if (index < 0 || size_t(index) >= attachPoints_.size() || !attachPoints_[size_t(index)].child)
        return nullptr;
    std::unique_ptr<AttachedPart> child = std::move(attachPoints_[size_t(index)].child);
    child->Unlink(nullptr);
    return child;
}

bool AttachedPart::AttachToCarrier(uint32_t mask, int32_t gripIndex, tagQNF_DRAWELEMENT* carrier,
                                   tagQNF_FRAME* carrierFrame, tagQNF_DRAWELEMENT* returnElement) {
    // Tested before Unlink, so a refused grip leaves an existing link as it was.
    if (gripIndex < 0 || size_t(gripIndex) >= attachPoints_.size()) return false;
    Unlink(returnElement);
    gripIndex_ = gripIndex;
    const uint32_t flags = weaponPart_ ? weaponPart_->Flags() : 0;
    if (flags & WeaponPart::kMuzzlesInCarrier) {
        // The muzzles are the carrier's frames; the cursor starts on the first one found.
        for (size_t i = muzzles_.size(); i-- > 0;) {
            MuzzleRecord& muzzle = muzzles_[i];
            muzzle.frame = FindNamedFrame(carrier, *weaponPart_->GetMuzzleFrameName(uint32_t(i)));
            muzzle.effect = nullptr;
            // Counting down makes the lowest index with a frame write last: with frames at 1 and
            // 3, the cursor ends on 1. If none is found, it stays where it was.
            if (muzzle.frame) muzzleCursor_ = uint32_t(i);
        }
    } else if (IsFrameLinked()) {
        linkFrame_ = attachPoints_[size_t(gripIndex)].frame;
        if (tagQNF_DRAWELEMENT* own = GetCurrentDET(); linkFrame_ && carrier && carrierFrame && own) {
            // The tree has to leave its old parent before it joins the carrier's frame, and only
            // then do the element lists follow.
            own->DisconnectFrameLink(linkFrame_, 1);
            carrierFrame->SetLastChild(linkFrame_);
            MoveFrameTree(*own, *carrier, linkFrame_);
        }
    }
    attachMask_ = mask;
    // The hold-arm poses come from the carrier the part now hangs on.
    carrier_ = carrier;
    if ((flags & WeaponPart::kHoldArmBit12) && (flags & WeaponPart::kHoldArmBit25)) CopyHoldArmFrames(mask);
    return true;
}

bool AttachedPart::Unlink(tagQNF_DRAWELEMENT* returnElement) {
    // False is the ordinary answer for a part that hangs nowhere, so callers can unlink without
    // asking first.
    if (!IsFrameLinked() || !carrier_ || !linkFrame_) return false;
    carrier_->DisconnectFrameLink(linkFrame_, 1);
    tagQNF_DRAWELEMENT& carrier = *std::exchange(carrier_, nullptr);
    // Without an element given, the tree goes back to the part's own current one.
    if (!returnElement) returnElement = GetCurrentDET();
    if (tagQNF_FRAME* root = RootFrame(returnElement)) {
        root->SetLastChild(linkFrame_);
        MoveFrameTree(carrier, *returnElement, linkFrame_);
    } else {
        // With no root to return to, the tree is just taken off the carrier's lists.
        RemoveFrameTreeFromDrawElement(&carrier, linkFrame_);
    }
    linkFrame_ = nullptr;
    return true;
}

void AttachedPart::ReattachChildren(tagQNF_DRAWELEMENT* element) {
    if (!IsFrameLinked()) return;
    // Carrier and parent frame are remembered first, because Unlink clears carrier_ and
    // linkFrame_. The mask and grip index survive it and are used again at the end.
    tagQNF_DRAWELEMENT* carrier = carrier_;
    tagQNF_FRAME* parent = linkFrame_ ? linkFrame_->parent : nullptr;
    Unlink(element);
    for (size_t i = 0; i < attachPoints_.size(); ++i) {
        // Each child is taken off and hung on the same point again, so that it links to the
        // point's present frame. One that is refused is deleted at the end of its turn.
        std::unique_ptr<AttachedPart> child = DetachChild(int32_t(i));
        if (child) AttachChild(int32_t(i), child);
    }
    if (parent) AttachToCarrier(attachMask_, gripIndex_, carrier, parent, nullptr);
}

void AttachedPart::Relink(uint32_t level) {
    tagQNF_DRAWELEMENT* element = GetCurrentDET();
    if (!element || !weaponPart_) return;
    const auto refind = [element](const std::u16string* name) {
        tagQNF_FRAME* frame = name ? FindNamedFrame(element, *name) : nullptr;
        // A missing name falls back to the root, so muzzles and attach points do not keep a
        // pointer into a former element.
        return frame ? frame : element->root;
    };
    for (size_t i = 0; i < muzzles_.size(); ++i)
        muzzles_[i].frame = refind(weaponPart_->GetMuzzleFrameName(uint32_t(i)));
    for (size_t i = 0; i < attachPoints_.size(); ++i) {
        const AttachPointDef* definition = weaponPart_->GetAttachPointDef(uint32_t(i));
        attachPoints_[i].frame = refind(definition ? &definition->frameName : nullptr);
    }
    // Must follow the lookups above, since reattaching reads the frames from the attach points.
    // The linked tree is returned to the element of the given level.
    ReattachChildren(model_->GetCurrentDET(int32_t(level)));
    const uint32_t flags = weaponPart_->Flags();
    // ReattachChildren does nothing for a part that is not frame-linked, so the poses are copied
    // here for that case too.
    if ((flags & WeaponPart::kHoldArmBit12) && (flags & WeaponPart::kHoldArmBit25))
        CopyHoldArmFrames(attachMask_);
}

void AttachedPart::CopyHoldArmFrames(uint32_t mask) {
    const std::u16string suffix = (mask & kHoldArmMaskBit) ? u"_R" : u"_L";
    struct Pair {
        const char16_t* name;
        float sign;
    } const pairs[] = {{u"HOLDARM_MINUS", -1.0f}, {u"HOLDARM_PLUS", 1.0f}};
    for (const Pair& pair : pairs) {
        const tagQNF_FRAME* carrierFrame =
            FindNamedFrame(carrier_, u"ATTACH_" + std::u16string(pair.name) + suffix);
        tagQNF_FRAME* own = FindNamedFrame(GetCurrentDET(), pair.name);
        // A pair with either frame absent is skipped, and the other pair is still copied.
        if (!carrierFrame || !own) continue;
        own->pose = carrierFrame->pose;
        // Only the sign is forced: a carrier y of 0.2 or -0.2 becomes -0.2 on the minus frame and
        // 0.2 on the plus frame.
        own->pose.translation.y = pair.sign * std::fabs(own->pose.translation.y);
    }
}

void AttachedPart::UpdateTransforms(const tagQN_4DMATRIX& carrier, int32_t updateFlag) {
    tagQNF_DRAWELEMENT* element = GetCurrentDET();
    // An element comes only from a model, so model_ needs no test of its own in the branch below.
    const bool placed =
        element && element->root && gripIndex_ >= 0 && size_t(gripIndex_) < attachPoints_.size();
    if (placed) {
        // The grip's inverse first, then the carrier's frame.
        const tagQN_4DMATRIX world = carrier * attachPoints_[size_t(gripIndex_)].matrix;
        model_->transform = DecomposeTransform(world);
        element->root->UpdateFrame(world, updateFlag == 1 ? 3 : 2, nullptr);
    }
    // A part without a model can still hold muzzles, so this stands before the return for a
    // missing model.
    if (model_ || (weaponPart_ && weaponPart_->IsMuzzleKind2())) {
        for (MuzzleRecord& muzzle : muzzles_) {
            if (muzzle.bullet && muzzle.frame) UnlistFrameTree(muzzle.frame);
        }
    }
    if (!model_) return;
    for (AttachPoint& point : attachPoints_) {
        // Runs after the root's update, because the child is placed by the world matrix which that
        // update gives the point's frame.
        if (point.child && point.frame) point.child->UpdateTransforms(point.frame->world, updateFlag);
    }
}

bool AttachedPart::Render() {
    if (!model_) return false;
    // A frame-linked part's tree is in the carrier's lists and is drawn with the carrier; drawing
    // it here as well would repeat it. Its muzzle effects are still updated.
    if (!IsFrameLinked()) {
        model_->Render();
        for (AttachPoint& point : attachPoints_) {
            if (point.child) point.child->Render();
        }
    }
    UpdateMuzzleEffects();
    return true;
}

void AttachedPart::UpdateLOD(const tagQN_3DVECTOR& camera) {
    if (model_) model_->UpdateLODByDistance(camera);
    for (AttachPoint& point : attachPoints_) {
        if (point.child) point.child->UpdateLOD(camera);
    }
}

void AttachedPart::SetDisplayFlag(bool shown) {
    if (tagQNF_FRAME* root = RootFrame(GetCurrentDET()))
        root->flags = shown ? root->flags | kQnFrameDrawable : root->flags & ~kQnFrameDrawable;
    for (AttachPoint& point : attachPoints_) {
        if (point.child) point.child->SetDisplayFlag(shown);
    }
}

bool AttachedPart::GetBoundingVolume(tagQN_3DSPHERE& volume) const {
    if (IsShieldPart()) {
        // While linked, the grip's frame stands for the part, as its tree then hangs under the
        // carrier and not under the part's own root.
        const tagQNF_FRAME* frame = linkFrame_ ? linkFrame_ : RootFrame(GetCurrentDET());
        if (!frame) return false;
        volume = frame->bounds;
        return frame->RecalcBoundingVolumeFromBV(kShieldBoundsMode, &volume.centre, &volume.radius, nullptr,
                                                 nullptr, nullptr) != 0;
    }
    for (const AttachPoint& point : attachPoints_) {
        // The search goes depth first and ends at the first shield that yields a volume.
        if (point.child && point.child->GetBoundingVolume(volume)) return true;
    }
    return false;
}

const MuzzleRecord* AttachedPart::CursorRecord() const {
    if (muzzleCursor_ >= muzzles_.size() || !muzzles_[muzzleCursor_].frame) return nullptr;
    return &muzzles_[muzzleCursor_];
}

void AttachedPart::AdvanceCursor() {
    const auto count = uint32_t(muzzles_.size());
    // Both callers have found a valid record first, so count is not zero, and the loop ends at the
    // cursor's own muzzle at the latest. With three muzzles and no frame on 1, the cursor goes 0,
    // 2, 0.
    uint32_t next = (muzzleCursor_ + 1) % count;
    while (!muzzles_[next].frame && next != muzzleCursor_) next = (next + 1) % count;
    muzzleCursor_ = next;
}

bool AttachedPart::GetNextMuzzleTransform(tagQN_3DQST& out, bool advance) {
    const MuzzleRecord* record = CursorRecord();
    if (!record) return false;
    out = FrameWorldTransform(record->frame);
    if (advance) AdvanceCursor();
    return true;
}

bool AttachedPart::GetNextMuzzleSlot(MuzzleRecord*& out, bool advance) {
    const MuzzleRecord* record = CursorRecord();
    if (!record) return false;
    // The address is taken before the cursor moves on, and it holds only until the muzzle list is
    // cleared or resized.
    out = &muzzles_[muzzleCursor_];
    if (advance) AdvanceCursor();
    return true;
}

void AttachedPart::StartMuzzleEffects() {
    if (!IsEffectPart() || !model_ || !weaponPart_->GetMuzzleFrames()) return;
    // Effects already running are deleted first; otherwise a second start would overwrite their
    // pointers and leave them behind.
    StopMuzzleEffects();
    GameState* state = FindGameState();
    if (!state) return;
    const uint32_t index = weaponPart_->GetMuzzleFrames()->commonValues[3];
    for (MuzzleRecord& muzzle : muzzles_) {
        if (muzzle.frame) muzzle.effect = WorldViewPort::Get().SpawnWeaponEffect(*state, index);
    }
}

void AttachedPart::StopMuzzleEffects() {
    GameState* state = FindGameState();
    for (MuzzleRecord& muzzle : muzzles_) {
        // Without a game state the effect cannot be deleted, and its pointer is merely forgotten.
        if (muzzle.effect && state) WorldViewPort::Get().DeleteWeaponEffect(*state, muzzle.effect);
        muzzle.effect = nullptr;
    }
}

void AttachedPart::UpdateMuzzleEffects() {
    for (MuzzleRecord& muzzle : muzzles_) {
        if (!muzzle.effect || !muzzle.frame) continue;
        // Uses the world matrix as it stands, so transforms have to be updated before Render for
        // the effect to sit on its muzzle.
        WorldViewPort::Get().ShowWeaponEffect(muzzle.effect, muzzle.frame->world);
    }
}

void AttachedPart::Reset() {
    // Done while model and carrier are still known, so that the linked tree is back in the part's
    // own element before the model is released.
    Unlink(nullptr);
    StopMuzzleEffects();
    if (WeaponPartCache* cache = owner_ ? FindWeaponPartCache() : nullptr)
        cache->ReleaseWeaponModel(weaponPart_);
    weaponPart_.reset();
    // This deletes the children, whose own Reset takes their frames out of this part's element; it
    // therefore has to come before the model is released.
    attachPoints_.clear();
    // A bullet still flying outlives its muzzle: it forgets the muzzle.
    for (MuzzleRecord& muzzle : muzzles_) {
        if (muzzle.bullet) muzzle.bullet->Unlink();
    }
    muzzles_.clear();
    ModelFactory::ReleaseModel(model_);
    model_.reset();
    carrier_ = nullptr;
    linkFrame_ = nullptr;
    muzzleCursor_ = 0;
    gripIndex_ = -1;
    attachMask_ = 0xFFFFFFFF;
    owner_ = nullptr;
}
