#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class AttachedPart;
class GameState;
class ModelObject;
class QnByteReader;

// A model's equipment entries: one per equippable item position, with the item it holds, the attach kinds
// the item allows and the one chosen, and the current and previous selection.

// Entry flags and item flags.
constexpr uint32_t kStowable = 0x40000;  // entry: its part can be stowed; item: it is stowed out of hand
constexpr uint32_t kFirstSideStow = 0x10000000;  // entry: the first side's stow slot (else the second's)
constexpr uint32_t kSecondSideStow = 0x20000000;
constexpr uint32_t kNoAttachKind = 0x100000;  // item: it allows no attach kind

struct EquipmentEntry {
    static constexpr uint32_t kEmptyKinds = 3;

    uint32_t entryFlags = 0;
    int32_t itemId = 0;
    uint32_t itemFlags = 0;
    uint32_t allowedKinds = kEmptyKinds;
    uint32_t kind = 0;
    uint8_t shown = 0;
    uint8_t selectableA = 0xFF;
    uint8_t spare = 0;
    uint8_t selectableB = 0xFF;
};

class SubObjectSet {
  public:
    SubObjectSet() { Reset(); }
    virtual ~SubObjectSet() = default;

    void Reset();
    // The entry count and each entry's flags; every entry empty and entry 0 current. False for a count
    // the bytes left cannot hold.
    bool Read(QnByteReader& in);

    uint32_t Count() const { return uint32_t(entries_.size()); }
    const EquipmentEntry* Entry(int32_t entry) const;
    uint32_t GetKind(int32_t entry) const;
    // The kind is stored only when it shares a bit with the allowed kinds.
    int32_t SetKind(int32_t entry, uint32_t kind);
    int32_t GetItem(int32_t entry) const;
    uint32_t GetEntryFlags(int32_t entry) const;
    static bool IsShown(const EquipmentEntry& entry) { return entry.shown == 0xFF; }
    void SetShown(int32_t entry, int32_t flag);
    void SetSelectableA(int32_t entry, int32_t flag);
    void SetSelectableB(int32_t entry, int32_t flag);
    bool CanSelect(int32_t entry) const;
    // Previous := current, current := entry; switching until the hands are refreshed. 0 when the entry
    // cannot be selected.
    int Select(int32_t entry);
    bool IsEntryFree(int32_t entry) const;
    // The item of the weapon list into a free entry (a stowable one hung at once in its stow slot).
    int AssignItem(int32_t entry, int32_t itemId);
    // The entry emptied (its stowed part deleted); its old item out.
    int ClearEntry(int32_t entry, int32_t& itemId);
    int StowPart(int32_t entry);
    int TakeStowedPart(int32_t entry, std::unique_ptr<AttachedPart>& part);
    // The part for the current entry: its stowed part taken out, or a new one.
    std::unique_ptr<AttachedPart> MakeCurrentPart();
    // The shown entry the current entry's kind competes with for a hand, or -1.
    int32_t FindOccupyingEntry() const;
    int32_t FindShownEntry(uint32_t kindMask, int32_t first) const;
    // The selection is over: the current entry shown, switching 0, ready 1.
    void FinishSelection();

    GameState* gameState = nullptr;
    ModelObject* owner = nullptr;
    int32_t currentEntry = -1;
    int32_t previousEntry = -1;
    int32_t firstHandEntry = -1;
    int32_t secondHandEntry = -1;
    bool switching = false;
    bool ready = true;

  private:
    EquipmentEntry* MutableEntry(int32_t entry);
    // The owner's stow slot of the entry's side, or -1.
    int32_t StowSlot(const EquipmentEntry& entry) const;

    std::vector<EquipmentEntry> entries_;
};
