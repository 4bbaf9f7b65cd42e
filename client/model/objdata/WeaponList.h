#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "client/model/objdata/AttachedPart.h"

class ModelObject;
struct tagQNF_DRAWELEMENT;

// The object data manager's table of weapon records and the maker of their parts. This version starts
// empty: it knows the records it is given.
class WeaponList {
  public:
    // The record's index, searching from the last to the first; -1 when the item is unknown.
    int32_t FindRecord(int32_t itemId) const;
    const WeaponRecord* Record(int32_t itemId) const;
    // A new part of the item for the holder, or null for an unknown item.
    std::unique_ptr<AttachedPart> NewPart(int32_t itemId, tagQNF_DRAWELEMENT* holder) const;
    // A shield wrapped in a holder part for certain slot frames; this version leaves every part as it is.
    void WrapShield(int32_t slot, ModelObject& model, std::unique_ptr<AttachedPart>& part,
                    const char16_t* slotFrameName) const;
    void DeleteObject(std::unique_ptr<AttachedPart>& part) const { part.reset(); }

    std::vector<WeaponRecord> records;
    // The mount-point masks every part made gets.
    std::vector<uint32_t> mountMasks{0xFFFFFFFF};
};

// The weapon list of the game state's object data manager; null while there is none.
WeaponList* FindWeaponList();
