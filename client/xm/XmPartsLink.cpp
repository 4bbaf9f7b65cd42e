/*
 * Collects the parts chosen for a model and sums them up into one flag when the batch is applied.
 * The links are owned by the manager; the listening model is only pointed to and hears of each
 * apply with the old flag, reading the new state from the manager. The human variant looks each
 * worn item up in the wear list as it is added, and keeps body, head and wig outside the batch.
 * ApplyParts is not virtual, so a human wear manager has to be applied through its own type for
 * the wear records to count.
 */
#include "client/xm/XmPartsLink.h"

#include "client/xm/ModelBase.h"
#include "client/xm/XmFileBase.h"
#include "client/xm/XmRootManager.h"
#include "client/xm/XmWearData.h"

namespace {

// The wear category whose head-covering items show the wig capped.
constexpr uint32_t kCapCategory = 4;

}  // namespace

void CXmPartsLinkData::Dump(uint16_t depth) const {
    const std::u16string indent = XmDumpIndent(depth);
    CXmErrorLog& log = XmLog();
    log.WriteLine(u"%s*** Parts Link Data Dump Start ***\r\n", {indent});
    log.WriteLine(u"%s Parts  ID = %d\r\n", {indent, partsId});
    log.WriteLine(u"%s Color  ID = %d\r\n", {indent, colourId});
    log.WriteLine(u"%s Attach ID = %d\r\n", {indent, attachId});
    log.WriteLine(u"%s**** Parts Link Data Dump End ****\r\n", {indent});
}

void CXmHumanWearParts::Dump(uint16_t depth) const {
    CXmPartsLinkData::Dump(depth);
    const std::u16string indent = XmDumpIndent(depth);
    CXmErrorLog& log = XmLog();
    log.WriteLine(u"%s*** Human Wear Parts Dump Start ***\r\n", {indent});
    wearData.Dump(uint16_t(depth + 1));
    log.WriteLine(u"%s**** Human Wear Parts Dump End ****\r\n", {indent});
}

int32_t CXmPartsLinkManager::AddParts(int32_t partsId, int32_t colourId, int32_t attachId) {
    if (partsId == -1) {
        XmLog().Report(xm_error::kInvalidArgument, u"CXmPartsLinkManager::AddParts", u"Parts ID = %d",
                       {partsId});
        return -1;
    }
    return AddParts(std::make_unique<CXmPartsLinkData>(partsId, colourId, attachId));
}

// The index is the link's place in the current batch; after ClearParts numbering starts again at
// 0.
int32_t CXmPartsLinkManager::AddParts(std::unique_ptr<CXmPartsLinkData> link) {
    if (!link) {
        XmLog().Report(xm_error::kInvalidArgument, u"CXmPartsLinkManager::AddParts", u"Parts Link Is Null");
        return -1;
    }
    links_.push_back(std::move(link));
    return int32_t(links_.size() - 1);
}

// The manager keeps ownership. The pointer stays good while more links are added, since each link
// is its own heap object, but not past ClearParts.
CXmPartsLinkData* CXmPartsLinkManager::GetPartsLink(uint32_t index) const {
    if (index < links_.size()) return links_[index].get();
    XmLog().Report(xm_error::kOutOfRange, u"CXmPartsLinkManager::GetPartsLink", u"Index = %d",
                   {int32_t(index)});
    return nullptr;
}

// The listener is not owned, so it must still be alive whenever a batch is applied.
void CXmPartsLinkManager::Changed(uint32_t oldFlag) {
    if (listener_) listener_->OnPartsLinkChanged(oldFlag, this);
}

uint32_t CXmPartsLinkManager::ApplyParts() {
    const uint32_t old = attachPartsFlag_;
    attachPartsFlag_ = 0;
    // The IDs are combined as bit values, not as bit numbers: links with attach IDs 2 and 4 give
    // 6, and a repeated ID changes nothing. An empty batch gives 0.
    for (const auto& link : links_) attachPartsFlag_ |= uint32_t(link->attachId);
    // Called after the new flag is stored, so the listener can read it back, and also when the
    // flag has not changed.
    Changed(old);
    return attachPartsFlag_;
}

void CXmPartsLinkManager::Dump(uint16_t depth) const {
    const std::u16string indent = XmDumpIndent(depth);
    CXmErrorLog& log = XmLog();
    log.WriteLine(u"%s*** Parts Link Manager Dump Start ***\r\n", {indent});
    log.WriteLine(u"%s Listener Address    = %08x\r\n",
                  {indent, uint32_t(reinterpret_cast<uintptr_t>(listener_))});
    log.WriteLine(u"%s Attach Parts Flag   = %08d\r\n", {indent, attachPartsFlag_});
    log.WriteLine(u"%s Managed Parts Count = %d\r\n", {indent, int32_t(links_.size())});
    // Dump is virtual, so a worn item also writes its wear record here.
    for (const auto& link : links_) link->Dump(uint16_t(depth + 1));
    log.WriteLine(u"%s**** Parts Link Manager Dump End ****\r\n", {indent});
}

int32_t CXmHumanWearManager::AddParts(int32_t partsId, int32_t colourId, int32_t attachId) {
    CXmPartsLinkData* chosen = attachId == kXmAttachBody   ? &body_
                               : attachId == kXmAttachHead ? &head_
                               : attachId == kXmAttachWig  ? &wig_
                                                           : nullptr;
    // Body, head and wig are overwritten in place and never enter the list, so ClearParts leaves
    // them standing. The 0 returned means success, not a link index.
    if (chosen) {
        chosen->Set(partsId, colourId, attachId);
        return 0;
    }
    // ID 6 is not turned away here; it goes on to the mask test like 0 to 5. With a mask of 5
    // (binary 101), IDs 0 and 2 pass and ID 1 fails, as 5 >> 1 is 2, whose lowest bit is clear.
    if (attachId > kXmAttachNone) return -1;
    const CXmWearDataManager* list = wearList_ ? wearList_() : nullptr;
    const CXmWearData* wear = list ? list->GetWearData(uint32_t(partsId)) : nullptr;
    if (!wear) return -1;
    // The attachable mask is tested by the attach ID's bit, which a negative ID does not have.
    if (attachId < 0 || !(wear->attachPartsFlags >> attachId & 1)) {
        XmLog().Report(xm_error::kInvalidArgument, u"CXmHumanWearManager::AddParts",
                       u"Attach ID = %08x , Attachable ID = %08x",
                       {uint32_t(attachId), uint32_t(wear->attachPartsFlags)});
        return -1;
    }
    // The base class must be named, because this class's AddParts hides the overload that takes a
    // link.
    return CXmPartsLinkManager::AddParts(
        std::make_unique<CXmHumanWearParts>(partsId, colourId, attachId, *wear));
}

uint32_t CXmHumanWearManager::ApplyParts() {
    const uint32_t old = attachPartsFlag_;
    uint32_t mask = 0;
    bool capCategory = false;
    for (const auto& link : links_) {
        // A plain link has no wear record and adds nothing to the mask.
        const auto* worn = dynamic_cast<const CXmHumanWearParts*>(link.get());
        const CXmWearData* wear = worn ? &worn->wearData : nullptr;
        if (!wear) continue;
        mask |= wear->influencePartsMask;
        capCategory |= wear->wearCategory == kCapCategory;
    }
    // Both facts are gathered over the whole batch before the choice. Without the head bit the wig
    // is normal, even with a category 4 item worn; with it, such an item gives capped, and
    // otherwise the wig is not shown. Set before Changed, so the listener finds the wig type
    // matching the new flag.
    applyWigType_ = !(mask & kXmInfluenceHead) ? kXmWigNormal : capCategory ? kXmWigCapped : kXmWigNone;
    attachPartsFlag_ = mask;
    Changed(old);
    return mask;
}

void CXmHumanWearManager::Dump(uint16_t depth) const {
    // The links and the flag come first, then the three links the base class does not know.
    CXmPartsLinkManager::Dump(depth);
    const std::u16string indent = XmDumpIndent(depth);
    CXmErrorLog& log = XmLog();
    log.WriteLine(u"%s*** Human Wear Manager Dump Start ***\r\n", {indent});
    log.WriteLine(u"%s Body Data \r\n", {indent});
    body_.Dump(uint16_t(depth + 1));
    log.WriteLine(u"%s Head Data \r\n", {indent});
    head_.Dump(uint16_t(depth + 1));
    log.WriteLine(u"%s Wig Data \r\n", {indent});
    wig_.Dump(uint16_t(depth + 1));
    log.WriteLine(u"%s Apply Wig Type  = %d\r\n", {indent, applyWigType_});
    log.WriteLine(u"%s**** Human Wear Manager Dump End ****\r\n", {indent});
}
