/*
 * Keeps a table of equipment entries addressed by index and moves parts between an entry and the
 * owner's stow slots. Read sizes the table, AssignItem fills an entry from the weapon list, Select
 * begins a switch and FinishSelection ends it; while the switch lasts, no other selection or
 * assignment goes through. An index outside the table is tolerated: getters give 0 and setters do
 * nothing. Stowing also needs the owner to be set.
 */
#include "client/model/SubObjectSet.h"

#include "client/model/ModelObject.h"
#include "client/model/objdata/AttachedPart.h"
#include "client/model/objdata/WeaponPartCache.h"
#include "qn/formats/ByteStream.h"

namespace {

constexpr uint32_t kKindHandA = 1, kKindHandB = 2, kKindBoth = 4;

uint8_t FlagByte(int32_t flag) { return flag == 1 ? 0xFF : 0; }

}  // namespace

void SubObjectSet::Reset() {
    entries_.clear();
    gameState = nullptr;
    owner = nullptr;
    currentEntry = previousEntry = firstHandEntry = secondHandEntry = -1;
    switching = false;
    ready = true;
}

bool SubObjectSet::Read(QnByteReader& in) {
    Reset();
    const uint32_t count = in.U32();
    // Checked before the resize, so a bad count cannot ask for more entries than the remaining
    // bytes could fill. The table is then left empty by the Reset above.
    if (!in.Fits(count, 4)) return false;
    entries_.resize(count);
    for (EquipmentEntry& entry : entries_) entry.entryFlags = in.U32();
    currentEntry = 0;
    return in.Ok();
}

const EquipmentEntry* SubObjectSet::Entry(int32_t entry) const {
    return entry >= 0 && size_t(entry) < entries_.size() ? &entries_[size_t(entry)] : nullptr;
}

EquipmentEntry* SubObjectSet::MutableEntry(int32_t entry) {
    return const_cast<EquipmentEntry*>(Entry(entry));
}

uint32_t SubObjectSet::GetKind(int32_t entry) const {
    const EquipmentEntry* e = Entry(entry);
    return e ? e->kind : 0;
}

int32_t SubObjectSet::SetKind(int32_t entry, uint32_t kind) {
    // Kinds are bits: with allowedKinds 3, kind 2 is stored, while kind 4 leaves the old kind in
    // place.
    if (EquipmentEntry* e = MutableEntry(entry); e && (kind & e->allowedKinds)) e->kind = kind;
    return entry;
}

int32_t SubObjectSet::GetItem(int32_t entry) const {
    const EquipmentEntry* e = Entry(entry);
    return e ? e->itemId : 0;
}

uint32_t SubObjectSet::GetEntryFlags(int32_t entry) const {
    const EquipmentEntry* e = Entry(entry);
    return e ? e->entryFlags : 0;
}

void SubObjectSet::SetShown(int32_t entry, int32_t flag) {
    if (EquipmentEntry* e = MutableEntry(entry)) e->shown = FlagByte(flag);
}

void SubObjectSet::SetSelectableA(int32_t entry, int32_t flag) {
    if (EquipmentEntry* e = MutableEntry(entry)) e->selectableA = FlagByte(flag);
}

void SubObjectSet::SetSelectableB(int32_t entry, int32_t flag) {
    if (EquipmentEntry* e = MutableEntry(entry)) e->selectableB = FlagByte(flag);
}

bool SubObjectSet::CanSelect(int32_t entry) const {
    const EquipmentEntry* e = Entry(entry);
    return e && !switching && e->selectableA == 0xFF && e->selectableB == 0xFF && entry != currentEntry;
}

int SubObjectSet::Select(int32_t entry) {
    if (!CanSelect(entry)) return 0;
    previousEntry = currentEntry;
    currentEntry = entry;
    switching = true;
    ready = false;
    return 1;
}

void SubObjectSet::FinishSelection() {
    // Shown is set on the entry that Select made current; previousEntry is not touched here.
    SetShown(currentEntry, 1);
    switching = false;
    ready = true;
}

bool SubObjectSet::IsEntryFree(int32_t entry) const {
    const EquipmentEntry* e = Entry(entry);
    return e && !switching && e->itemId == 0;
}

int SubObjectSet::AssignItem(int32_t entry, int32_t itemId) {
    const WeaponPartCache* cache = FindWeaponPartCache();
    const WeaponListEntry* listed = cache ? cache->FindWeaponEntry(uint32_t(itemId)) : nullptr;
    if (!IsEntryFree(entry) || !listed) return 0;
    EquipmentEntry& e = *MutableEntry(entry);
    e.itemId = itemId;
    e.itemFlags = listed->attachFlags;
    // The top four bits of the item flags are the attach kinds: 0x30000000 gives 3, which allows
    // kinds 1 and 2.
    e.allowedKinds = (e.itemFlags & kNoAttachKind) ? 0 : e.itemFlags >> 28;
    // Both the item and the entry must be stowable. The assignment stands even when the slot is
    // missing or taken and nothing is hung there.
    if ((e.itemFlags & kStowable) && (e.entryFlags & kStowable)) StowPart(entry);
    return 1;
}

int32_t SubObjectSet::StowSlot(const EquipmentEntry& entry) const {
    if (!owner) return -1;
    // The first side wins when both side bits are set; an entry with neither falls to the second
    // side.
    const uint32_t side = (entry.entryFlags & kFirstSideStow) ? kFirstSideStow : kSecondSideStow;
    return owner->FindSlotByMask(side | kStowable, 0);
}

int SubObjectSet::StowPart(int32_t entry) {
    const EquipmentEntry* e = Entry(entry);
    const int32_t slot = e ? StowSlot(*e) : -1;
    // A slot of 0 or more also proves that the owner is set, since StowSlot gives -1 without one.
    if (slot < 0 || owner->GetSlotPart(slot)) return 0;
    std::unique_ptr<AttachedPart> part = CreatePartByNumber(e->itemId, owner->GetCurrentDET());
    return owner->AttachPart(slot, part);
}

int SubObjectSet::TakeStowedPart(int32_t entry, std::unique_ptr<AttachedPart>& part) {
    const EquipmentEntry* e = Entry(entry);
    const int32_t slot = e ? StowSlot(*e) : -1;
    if (slot < 0 || !owner->GetSlotPart(slot)) return 0;
    // Emptied first, so that the slot is handed nothing in exchange; MakeCurrentPart then reads
    // the part taken out from this same variable.
    part.reset();
    return owner->AttachPart(slot, part);
}

int SubObjectSet::ClearEntry(int32_t entry, int32_t& itemId) {
    EquipmentEntry* e = MutableEntry(entry);
    if (!e) return 0;
    if (e->entryFlags & kStowable) {
        std::unique_ptr<AttachedPart> stowed;
        // A failed take returns before anything is written, so the entry and the caller's itemId
        // keep their values.
        if (!TakeStowedPart(entry, stowed)) return 0;
    }
    // Read out before the entry is overwritten. Only the entry flags survive that: allowedKinds
    // goes back to 3 and both selectable bytes to 0xFF.
    itemId = e->itemId;
    *e = EquipmentEntry{.entryFlags = e->entryFlags};
    return 1;
}

std::unique_ptr<AttachedPart> SubObjectSet::MakeCurrentPart() {
    const EquipmentEntry* e = Entry(currentEntry);
    if (!e || e->itemId == 0) return nullptr;
    if ((e->itemFlags & kStowable) && (e->entryFlags & kStowable)) {
        std::unique_ptr<AttachedPart> stowed;
        // An empty stow slot is no failure here: control falls through and a new part is made from
        // the item number.
        if (TakeStowedPart(currentEntry, stowed)) return stowed;
    }
    return owner ? CreatePartByNumber(e->itemId, owner->GetCurrentDET()) : nullptr;
}

int32_t SubObjectSet::FindShownEntry(uint32_t kindMask, int32_t first) const {
    for (size_t i = first < 0 ? 0 : size_t(first); i < entries_.size(); ++i) {
        if (IsShown(entries_[i]) && (entries_[i].kind & kindMask)) return int32_t(i);
    }
    return -1;
}

int32_t SubObjectSet::FindOccupyingEntry() const {
    const uint32_t kind = GetKind(currentEntry);
    uint32_t mask = 0;
    // The mask holds the kinds that need the same hand: kind 1 gives 1 | 4 = 5, kind 2 gives 6,
    // and kind 4 gives 3 because it takes both hands.
    if (kind == kKindHandA || kind == kKindHandB)
        mask = kind | kKindBoth;
    else if (kind == kKindBoth)
        mask = kKindHandA | kKindHandB;
    else
        return -1;
    const int32_t found = FindShownEntry(mask, currentEntry);
    return found == -1 && kind == kKindBoth ? FindShownEntry(kKindHandA, 0) : found;
}
