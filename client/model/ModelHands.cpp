// The model object's parts and hands: slots, equipping, putting away and stowing, the parts links and
// the part variants.
#include "client/core/GameState.h"
#include "client/model/ModelObject.h"
#include "client/model/SubObjectSet.h"
#include "client/model/objdata/AttachedPart.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/model/objdata/WeaponPartCache.h"
#include "client/xm/Xm3DObject.h"
#include "client/xm/XmPartsLink.h"

namespace {

// Clears the low 16 bits and bit 18 of a weapon's attach flags before they are matched against
// slot masks.
constexpr uint32_t kHandKindMask = 0xFFFB0000;
constexpr uint32_t kBothHandsKind = 4, kSecondHandKind = 2;
constexpr int32_t kFirstHandLink = 3;  // the attach ID of a link for the first hand
constexpr int32_t kEffectKindTens = 5, kShieldKindTens = 3;

uint32_t HandMask(uint32_t hand) { return hand == 0 ? kFirstHandMask : kSecondHandMask; }

}  // namespace

// Ownership moves through the reference: on success with a part the caller's pointer ends up null,
// and on 0 the caller still owns what the pointer holds. Emptying a slot that is already empty
// also returns 1.
int ModelObject::AttachPart(int32_t slotIndex, std::unique_ptr<AttachedPart>& part) {
    if (slotIndex < 0 || size_t(slotIndex) >= slots_.size()) return 0;
    SubObjectSlot& slot = slots_[size_t(slotIndex)];
    if (!part) {
        part = std::move(slot.part);
        if (part) part->Unlink(nullptr);
        return 1;
    }
    // Comes before the attach point lookup, because it is handed the pointer itself and the lookup
    // must see the part as the snap mount leaves it.
    if (part->IsShieldPart()) ApplySnapMount(part, slot.name.c_str());
    const int32_t mount = part->FindAttachPoint(slot.mask, 0);
    if (mount < 0) return 0;
    // The part takes the model's level of detail before it is hung, so that both show the same
    // level from the start.
    if (CXm3DObject* partObject = part->Get3DObject(); partObject && object_)
        partObject->SetLODLevel(object_->CurrentLevel());
    if (!part->AttachToCarrier(slot.mask, mount, GetCurrentDET(), slot.frame, nullptr)) return 0;
    // This destroys a part still in the slot. To keep that part, take it out first by calling with
    // a null pointer.
    slot.part = std::move(part);
    return 1;
}

// A slot fits when it has every bit of the mask; extra bits do not matter. Mask 0x10010000 fits a
// slot of 0x1FFFFFFF but not one of 0x20010000. Mask 0 fits the first slot looked at, and a
// negative start counts as 0.
int32_t ModelObject::FindSlotByMask(uint32_t mask, int32_t first) const {
    for (size_t i = first < 0 ? 0 : size_t(first); i < slots_.size(); ++i) {
        if ((mask & slots_[i].mask) == mask) return int32_t(i);
    }
    return -1;
}

// Growing the list can move its entries, so a reference from an earlier call must not be used
// after a call with a higher hand. New entries start with slot and item at -1.
HandEntry& ModelObject::Hand(uint32_t hand) {
    if (hand >= hands_.size()) hands_.resize(hand + 1);
    return hands_[hand];
}

int32_t ModelObject::GetHandSlot(uint32_t hand) const {
    return hand < hands_.size() ? hands_[hand].slot : -1;
}

AttachedPart* ModelObject::GetSlotPart(int32_t slot) const {
    return slot >= 0 && size_t(slot) < slots_.size() ? slots_[size_t(slot)].part.get() : nullptr;
}

int32_t ModelObject::HandOfKind(uint32_t kind) {
    if (kind == 1 || kind == kBothHandsKind) return 0;
    if (kind == kSecondHandKind) return 1;
    return int32_t(kind);
}

// Goes from the current entry's kind to a hand, from the hand to its slot and from the slot to the
// part. Each lookup turns an index out of range into -1 or null, so a break in the chain ends as
// null.
AttachedPart* ModelObject::GetActiveAttachedPart() const {
    if (!equipment_) return nullptr;
    return GetSlotPart(GetHandSlot(uint32_t(HandOfKind(equipment_->GetKind(equipment_->currentEntry)))));
}

bool ModelObject::IsActivePartKind5() const {
    const AttachedPart* part = GetActiveAttachedPart();
    return part && part->IsEffectPart();
}

// Both an entry of -1 and an item of 0 count as nothing held.
bool ModelObject::HasSecondHandItem() const {
    return equipment_ && equipment_->secondHandEntry != -1 &&
           equipment_->GetItem(equipment_->secondHandEntry) != 0;
}

bool ModelObject::CanRaiseShield() const {
    const AttachedPart* part = HasSecondHandItem() ? GetSlotPart(GetHandSlot(1)) : nullptr;
    return part && part->IsShieldPart();
}

// The bounds are not written here when there is no part, so the caller must check for 1 before
// using them.
int ModelObject::GetShieldBounds(tagQN_3DSPHERE& bounds) const {
    const AttachedPart* part = HasSecondHandItem() ? GetSlotPart(GetHandSlot(1)) : nullptr;
    return part && part->GetBoundingVolume(bounds) ? 1 : 0;
}

// A hand without a slot counts as released. When detaching fails the entry is kept, and only
// success resets it to -1 and -1.
int ModelObject::ReleaseHand(uint32_t hand) {
    HandEntry& entry = Hand(hand);
    if (entry.slot == -1) return 1;
    if (!DetachHandPart(hand, entry.slot)) return 0;
    Hand(hand) = {};
    return 1;
}

// Takes the part out of its slot and either hangs it in a stow slot or destroys it. The choice
// rests on the flags of the equipment's occupying entry, not on the hand passed in; without
// equipment or such an entry the flags stay 0 and the part is destroyed.
int ModelObject::DetachHandPart(uint32_t, int32_t slot) {
    std::unique_ptr<AttachedPart> part;
    AttachPart(slot, part);
    uint32_t flags = 0;
    if (equipment_) {
        if (const int32_t occupying = equipment_->FindOccupyingEntry(); occupying != -1) {
            equipment_->SetShown(occupying, 0);
            flags = equipment_->GetEntryFlags(occupying);
        }
    }
    if (part && (flags & kStowable)) {
        // The first side wins when both side bits are set. The stow slot must carry the side bit
        // and the stowable bit together.
        const uint32_t side = (flags & kFirstSideStow) ? kFirstSideStow : kSecondSideStow;
        const int32_t stow = FindSlotByMask(side | kStowable, 0);
        // A refusal here returns 0, and the part is destroyed with the local pointer.
        if (stow >= 0) return AttachPart(stow, part);
    }
    part.reset();
    return 1;
}

// Looks at the change from the previous entry to the current one. A current kind of 4 bars hand 1,
// and going from kind 4 to kind 2 bars hand 0. With no previous entry every hand is allowed.
bool ModelObject::CanEquipHand(uint32_t hand) const {
    if (!equipment_ || equipment_->previousEntry == -1) return true;
    const uint32_t current = equipment_->GetKind(equipment_->currentEntry);
    if (current == kBothHandsKind) return hand != 1;
    if (equipment_->GetKind(equipment_->previousEntry) == kBothHandsKind && current == kSecondHandKind)
        return hand != 0;
    return true;
}

int ModelObject::EquipHand(uint32_t hand) {
    if (Hand(hand).slot != -1) {
        if (!DetachHandPart(hand, Hand(hand).slot)) return 0;
        Hand(hand) = {};
    }
    // Asked only after the old part is off, because detaching changes the shown state of the
    // occupying entry. Ending here still returns 1, with the hand left empty.
    if (!equipment_ || equipment_->FindOccupyingEntry() != -1 || !CanEquipHand(hand)) return 1;
    std::unique_ptr<AttachedPart> part = equipment_->MakeCurrentPart();
    HandEntry& entry = Hand(hand);
    if (part) {
        const WeaponPartCache* cache = FindWeaponPartCache();
        const WeaponListEntry* listed =
            cache ? cache->FindWeaponEntry(uint32_t(part->GetWeaponNumber())) : nullptr;
        // Flags of 0x30050001 become 0x10010000 for hand 0 and 0x20010000 for hand 1. A weapon
        // that is not listed gives mask 0, which fits the first slot.
        const uint32_t mask = (listed ? listed->attachFlags : 0) & kHandKindMask & HandMask(hand);
        entry = {FindSlotByMask(mask, 0), part->GetWeaponNumber()};
        if (entry.slot == -1) {
            part.reset();
            // No slot takes the weapon, so the part is dropped and the hand points at the first
            // slot with no item. AttachPart below then gets a null pointer and empties that slot.
            entry = {FindSlotByMask(0, 0), -1};
        }
    } else {
        entry = {FindSlotByMask(HandMask(hand), 0), -1};
    }
    AttachPart(entry.slot, part);
    return 1;
}

int ModelObject::RefreshHand(uint32_t hand) {
    if (!equipment_) return 0;
    const int32_t occupying = equipment_->FindOccupyingEntry();
    // An occupying entry blocks the refresh unless it is the current entry itself.
    if ((occupying != -1 && occupying != equipment_->currentEntry) || !CanEquipHand(hand)) return 0;
    equipment_->FinishSelection();
    ElementTable* table = MotionTable();
    if (AttachedPart* part = GetSlotPart(GetHandSlot(hand))) {
        const int32_t kind = part->GetKind();
        // The tens digit of the kind is its group: 50 to 59 start muzzle effects, and 30 to 39,
        // such as 36, stop at the next line without a motion variant.
        if (kind / 10 == kEffectKindTens) part->StartMuzzleEffects();
        if (kind / 10 == kShieldKindTens || part->HasHoldArmFlag() || !table) return 0;
        return table->ApplyPartVariant(kind, int32_t(hand), 0);
    }
    // An empty first hand asks for the variant of kind -1; an empty second hand changes nothing.
    return hand == 0 && table ? table->ApplyPartVariant(-1, 0, 0) : 0;
}

void ModelObject::OnPartsLinkChanged(uint32_t, CXmPartsLinkManager* manager) {
    if (!equipment_) return;
    struct Request {
        int32_t item, entry;
        uint32_t hand;
    };
    // Index 0 is the second hand and index 1 the first, so the first hand is selected last. An
    // item stays -1 when no link names one, which leads to the hand being emptied below if its
    // entry held something else.
    Request requests[2] = {{-1, equipment_->secondHandEntry, 1}, {-1, equipment_->firstHandEntry, 0}};
    const GameState* state = FindGameState();
    const ObjectDataManager* objects = state ? state->objectDataManager : nullptr;
    for (uint32_t i = 0; manager && objects && i < manager->Count(); ++i) {
        const CXmPartsLinkData* link = manager->GetPartsLink(i);
        if (!link) continue;
        // Attach ID 3 goes to the first hand and any other to the second. When several links fall
        // to one hand, the last one counts.
        const int32_t item = objects->FindWeaponLinkItem(link->colourId, link->partsId);
        (link->attachId == kFirstHandLink ? requests[1] : requests[0]).item = item;
    }
    for (const Request& request : requests) {
        if (request.entry == -1) continue;
        equipment_->Select(request.entry);
        equipment_->FinishSelection();
        // The entry has been selected by now even when its item is unchanged; only the exchange of
        // parts is skipped.
        if (equipment_->GetItem(request.entry) == request.item) continue;
        // The release must come before ClearEntry, since detaching reads the entry flags to decide
        // on stowing. The new item must be assigned before EquipHand, which builds the part from
        // the equipment.
        ReleaseHand(request.hand);
        int32_t old = 0;
        equipment_->ClearEntry(request.entry, old);
        equipment_->AssignItem(request.entry, request.item);
        EquipHand(request.hand);
        RefreshHand(request.hand);
    }
}

// Without a part the result is 0, and with a part but no motion table it is 1; the cursor is left
// alone in both cases.
int ModelObject::ApplyVariant(uint32_t cursor) {
    const AttachedPart* part = GetActiveAttachedPart();
    ElementTable* table = MotionTable();
    if (!part || !table) return part ? 1 : 0;
    variantCursor_ = cursor;
    const uint32_t firstKind = equipment_ ? equipment_->GetKind(equipment_->firstHandEntry) : 0;
    // The hand comes from the first-hand entry's kind, not from the current entry: 1 and 4 give 0,
    // 2 gives 1, anything else -1.
    const int32_t hand =
        firstKind == 1 || firstKind == 2 || firstKind == kBothHandsKind ? HandOfKind(firstKind) : -1;
    return table->ApplyPartVariant(part->GetKind(), hand, variantCursor_);
}

// Wraps round: with 3 variants a cursor at 2 goes to (2 + 1) % 3 = 0.
int ModelObject::NextPartVariant() {
    const AttachedPart* part = GetActiveAttachedPart();
    const uint32_t count = part && MotionTable() ? MotionTable()->GetPartVariantCount(part->GetKind(), 0) : 0;
    // With no variant the cursor stays at 0.
    return ApplyVariant(count ? (variantCursor_ + 1) % count : 0);
}

int ModelObject::ResetPartVariant() { return ApplyVariant(0); }

uint32_t ModelObject::GetPartVariantCount() const {
    const AttachedPart* part = GetActiveAttachedPart();
    return part && MotionTable() ? MotionTable()->GetPartVariantCount(part->GetKind(), 0) : 0;
}
