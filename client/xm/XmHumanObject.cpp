/*
 * Assembles a human by hanging head, body, wig and worn item frames on the attach frames of a
 * structure model. ReadyHumanStructure looks up those attach frames and must run before parts can
 * hang. A change in the wear manager arrives at OnPartsLinkChanged, which strips the hung parts
 * and builds them all again. The list of hung parts drives the release, and the two skin textures
 * outlive a rebuild so that an unchanged skin is not loaded again.
 */
#include "client/xm/XmHumanObject.h"

#include <algorithm>

#include "client/xm/FrameTree.h"
#include "client/xm/XmElementAccess.h"
#include "client/xm/XmObjectManager.h"
#include "client/xm/XmPartsLink.h"
#include "client/xm/XmRootManager.h"
#include "platform/text/Cp932.h"
#include "qn/QnGlobal.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnFrame.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "qn/string/QnString.h"

namespace {

// These are indexes into attachFrames_ and must match the order of the attach frame names in
// XmHumanData.cpp.
constexpr int32_t kAttachObject = 0;
constexpr int32_t kAttachCap = 1;
constexpr int32_t kAttachHead = 5;
constexpr uint32_t kBodyFrames = 10;
constexpr int32_t kHumanWearManagerType = 9;
// Indexed by skin slot: 0 is the body, 1 the head.
constexpr const char* kSkinPatterns[2] = {"Mtr_SKN_BODY_pSkin*", "Mtr_SKN_HEAD_pSkin*"};

CXmHumanDataManager* Humans() { return XmObjects() ? XmObjects()->HumanDataManager() : nullptr; }

std::u16string Upper(const std::u16string& text) { return tagQN_STRING(text).Upper().str(); }

}  // namespace

// Only stores the sex; no model is loaded. A later ExecuteChangeSex to the same value returns
// early, so it won't load one either.
void CXmHumanObject::SetSexType(int32_t sex) {
    if (sex != kXmMale && sex != kXmFemale) {
        XmLog().Report(xm_error::kInvalidArgument, u"CXmHumanObject::SetSexType", u"SexType = %d", {sex});
        return;
    }
    sex_ = sex;
}

bool CXmHumanObject::ExecuteChangeSex(int32_t sex) {
    if (sex != kXmMale && sex != kXmFemale) {
        XmLog().Report(xm_error::kInvalidArgument, u"CXmHumanObject::ExecuteChangeSex", u"SexType = %d",
                       {sex});
        return false;
    }
    if (sex == sex_) return true;
    // The new path is resolved before anything is released, so a missing structure leaves the
    // present body whole. Structure ID 0 is used for both sexes.
    std::u16string structure;
    CXmHumanDataManager* humans = Humans();
    if (!humans || !humans->GetStructureDataPath(structure, 0, sex)) return false;
    // Must come before the elements are removed: the hung parts keep pointers to their element and
    // are disconnected through it.
    ReleaseHumanStructure();
    sex_ = sex;
    while (ElementCount() > 0) RemoveElementData(0);
    AddElementData(structure.c_str(), 0xFFFFFFFF);
    if (!ReadyHumanStructure()) return false;
    // The parts were released with the old structure, so the wear manager is asked to apply them
    // to the new one.
    if (auto* wear = dynamic_cast<CXmHumanWearManager*>(PartsManager())) wear->ApplyParts();
    return true;
}

bool CXmHumanObject::ReadyHumanStructure() {
    tagQNF_DRAWELEMENT* element = ElementCount() ? GetCurrentDET() : nullptr;
    if (!element) {
        XmLog().Report(xm_error::kCreationFailed, u"CXmHumanObject::ReadyHumanStructure",
                       u"DrawElement Is NULL");
        return false;
    }
    // Starting from an empty list keeps each frame's index equal to its attach ID.
    ReleaseHumanStructure();
    for (int32_t id = 0; id < int32_t(CXmHumanDataManager::kAttachFrameCount); ++id) {
        const char16_t* name = CXmHumanDataManager::GetAttachFrameName(id);
        tagQNF_FRAME* frame = element->FindFrame(platform::Utf16ToCp932(name));
        // A missing cap frame is not logged, since ApplyHumanParts takes it from the head model.
        if (!frame && id != kAttachCap)
            XmLog().Report(xm_error::kNotFound, u"CXmHumanObject::ReadyHumanStructure",
                           u"Attach ID = %d , Frame Name = %s", {id, name});
        // Null is stored too, or later IDs would shift down. Parts for a null frame are refused in
        // AttachFrame.
        attachFrames_.push_back(frame);
    }
    return true;
}

// Also drops the skins and nulls their slots, so ChooseSkin loads them afresh for the next
// structure.
void CXmHumanObject::ReleaseHumanStructure() {
    ReleaseParts();
    attachFrames_.clear();
    if (CQnGraphics* graphics = QN::g_pGlobal->pGraphics) {
        for (tagQN_TEXTURE*& skin : skins_) {
            graphics->DeleteTexture(skin);
            skin = nullptr;
        }
    }
}

void CXmHumanObject::ReleaseParts() {
    // Newest first: a wig hangs on the cap frame of the head before it.
    for (auto part = parts_.rbegin(); part != parts_.rend(); ++part) {
        // The frame leaves the element and its parent before it is released, as the earlier steps
        // still use it.
        tagQNF_FRAME* frame = part->frame;
        part->element->DisconnectFrameLink(frame, 0);
        RemoveFrameTreeFromDrawElement(part->element, frame);
        frame->Detach();
        XmReleaseFrame(&frame);
    }
    parts_.clear();
    // The cap frame was the head's.
    if (attachFrames_.size() > size_t(kAttachCap)) attachFrames_[kAttachCap] = nullptr;
}

// Takes the frame over only on success, when it is listed for ReleaseParts. On false it still
// belongs to the caller.
bool CXmHumanObject::AttachFrame(tagQNF_DRAWELEMENT* element, int32_t attachId, tagQNF_FRAME* frame) {
    tagQNF_FRAME* attach = AttachFrameAt(attachId);
    CQnfHierarchy* hierarchy = QN::g_pGlobal->pHierarchy;
    if (!attach || !element || !frame || !hierarchy) {
        XmLog().Report(xm_error::kInvalidArgument, u"CXmHumanObject::AttachFrame", u"Attach ID = %d",
                       {attachId});
        return false;
    }
    // The element is current only while the frame is joined; afterwards the current element is
    // null, not the one set before.
    hierarchy->SetCurrentDrawElement(element);
    element->ConvertSkinInfo();
    attach->SetLastChild(frame);
    AddFrameTreeToDrawElement(element, frame);
    frame->ResetFrame();
    element->ConvertSkinInfo();
    hierarchy->SetCurrentDrawElement(nullptr);
    parts_.push_back({element, frame});
    return true;
}

// Takes ownership either way: a frame that can't be attached is released here, so the caller must
// use only the returned pointer. A null frame passes through without a log entry.
tagQNF_FRAME* CXmHumanObject::Hang(tagQNF_DRAWELEMENT* element, int32_t attachId, tagQNF_FRAME* frame) {
    if (!frame) return nullptr;
    if (AttachFrame(element, attachId, frame)) return frame;
    XmReleaseFrame(&frame);
    return nullptr;
}

void CXmHumanObject::AssignSkinTexture(int32_t attachId, uint32_t slot) {
    constexpr const char16_t* kMethod = u"CXmHumanObject::AssignSkinTexture";
    if (slot >= skins_.size()) {
        XmLog().Report(xm_error::kInvalidArgument, kMethod, u"Texture ID = %d", {int32_t(slot)});
        return;
    }
    tagQNF_FRAME* attach = AttachFrameAt(attachId);
    if (!attach) {
        XmLog().Report(xm_error::kInvalidArgument, kMethod, u"Attach ID = %d", {attachId});
        return;
    }
    // Reaches only frames already hanging directly on the attach frame, so parts must be hung
    // before their skin is assigned.
    for (tagQNF_FRAME* child = attach->firstChild; child; child = child->nextSibling)
        child->AssignTexture(skins_[slot], kSkinPatterns[slot], 0);
}

// The type check here is what keeps managers of other kinds from being assigned through this
// class.
bool CXmHumanObject::AssignPartsManager(CXmPartsLinkManager* manager) {
    if (!manager) return false;
    if (manager->GetClassType() != kHumanWearManagerType) {
        XmLog().Report(xm_error::kUnsupportedType, u"CXmHumanObject::AssignPartsManager", u"Class Type = %d",
                       {manager->GetClassType()});
        return false;
    }
    return CXm3DObject::AssignPartsManager(manager);
}

void CXmHumanObject::ChooseSkin(uint32_t slot, const std::u16string& name) {
    CQnGraphics* graphics = QN::g_pGlobal->pGraphics;
    tagQN_TEXTURE*& held = skins_[slot];
    // Names are compared without regard to case, so "Skin_A" and "SKIN_A" keep the held texture.
    // An empty name drops it and leaves the slot null.
    if (!graphics || (held && Upper(held->name) == Upper(name))) return;
    graphics->DeleteTexture(held);
    held = name.empty() ? nullptr : graphics->CreateTexture(name.c_str(), 0, 1, 0, 0, 0, 0, 1, 1);
}

// Head first, since it supplies the cap frame, then body, skins and wig. A part that can't be
// found is skipped and the rest still go on.
void CXmHumanObject::ApplyHumanParts(tagQNF_DRAWELEMENT* element, CXmHumanWearManager& manager) {
    CXmHumanDataManager* humans = Humans();
    CXmElementManager* elements = XmObjects() ? XmObjects()->ElementManager() : nullptr;
    if (!humans || !element) return;
    std::u16string path, pickup;
    if (humans->GetHeadPartsDataPath(path, pickup, uint32_t(manager.HeadLink().partsId), sex_)) {
        if (tagQNF_FRAME* head =
                Hang(element, kAttachHead, XmAcquireFrame(path.c_str(), pickup.c_str(), 1, 1, 0))) {
            if (attachFrames_.size() <= size_t(kAttachCap)) attachFrames_.resize(kAttachCap + 1);
            // Null if the head has no such frame; the wig is then refused and released in Hang.
            attachFrames_[kAttachCap] = head->FindFrame("TOUCH_CAP");
        }
    }
    if (humans->GetBodyPartsDataPath(path, uint32_t(manager.BodyLink().partsId), sex_)) {
        for (uint32_t i = 0; i < kBodyFrames; ++i) {
            // A set bit hides that body frame: a flag of 5 (binary 101) skips frames 0 and 2 and
            // hangs the other eight.
            if (!(manager.AttachPartsFlag() >> i & 1))
                Hang(element, kAttachObject, XmAcquireBodyFrame(path.c_str(), int32_t(i)));
        }
    }
    // The body link's colour ID serves as the texture record's ID, for head skin as well as body
    // skin.
    if (const CXmHumanTextureData* skin = humans->GetTextureData(uint32_t(manager.BodyLink().colourId))) {
        ChooseSkin(0, sex_ == kXmMale     ? skin->maleBodyTexture
                      : sex_ == kXmFemale ? skin->femaleBodyTexture
                                          : u"");
        ChooseSkin(1, sex_ == kXmMale     ? skin->maleHeadTexture
                      : sex_ == kXmFemale ? skin->femaleHeadTexture
                                          : u"");
        // Done before the wig and worn items are hung, so the skin patterns are not applied to
        // them.
        AssignSkinTexture(kAttachHead, 1);
        AssignSkinTexture(kAttachObject, 0);
    }
    const int32_t wigType = manager.ApplyWigType();
    // The wig type is also the cap flag, so type 1 picks the frame with the "_CAP" suffix.
    if (wigType != kXmWigNone && elements &&
        humans->GetWigPartsDataPath(path, pickup, uint32_t(manager.WigLink().partsId), sex_, wigType)) {
        if (tagQNF_FRAME* wig =
                Hang(element, kAttachCap, elements->DuplicateFrame(path.c_str(), pickup.c_str(), 1, 1, 0)))
            ApplyWigParts(wig, uint32_t(manager.WigLink().colourId));
    }
}

void CXmHumanObject::OnPartsLinkChanged(uint32_t, CXmPartsLinkManager* manager) {
    auto* wear = manager && manager->GetClassType() == kHumanWearManagerType
                     ? static_cast<CXmHumanWearManager*>(manager)
                     : nullptr;
    if (!wear) return;
    // Everything is rebuilt, whichever link changed. With no element the human is left without
    // parts.
    ReleaseParts();
    tagQNF_DRAWELEMENT* element = ElementCount() ? GetCurrentDET() : nullptr;
    if (!element) return;
    ApplyHumanParts(element, *wear);
    for (uint32_t i = 0; i < wear->Count(); ++i) {
        const auto* item = dynamic_cast<const CXmHumanWearParts*>(wear->GetPartsLink(i));
        // Links of other types are passed over.
        if (!item) continue;
        if (tagQNF_FRAME* frame = Hang(element, item->attachId, XmAcquireWornItemFrame(item->wearData, sex_)))
            ApplyClothParts(frame, uint32_t(item->colourId), 0);
    }
    if (Flags() & kXmObjectPrefetch) element->PrefetchTexture();
    // The frames of the element have changed, so the object data is given the root and the full
    // frame list again, after the last part is hung.
    if (CXmObjectData* data = ObjectData()) {
        data->ReAssignRootObject(element->root, 1);
        for (tagQNF_FRAME* frame : element->frames) data->AddElement(frame);
    }
}
