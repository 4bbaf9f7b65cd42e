#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qn/math/QnMath.h"

// One place to travel to: a row of a destination list file or a coordinate bookmark.
struct DestinationRecord {
    // 1 a ground area, 2 a space area; the record is offered only in an area of its kind.
    std::uint16_t areaKind = 0;
    std::u16string name;
    // World position in kilometres.
    tagQN_3DVECTOR position;
    // 0 every faction, 1 "TS", 2 "VORN".
    std::int32_t faction = 0;
    // The record's position in its list, kept by the list.
    std::int32_t index = -1;
};

// The destinations of one list, in order; each record's index is its position. The loaded flag is set by
// every read (also when the file does not open), so a list file is looked for once until Clear.
class DestinationList {
  public:
    std::int32_t GetCount() const { return static_cast<std::int32_t>(records_.size()); }
    // The record at i, or null when i is outside the list.
    const DestinationRecord* GetAt(std::int32_t i) const;
    // A copy appended, its index the count before.
    void Append(const DestinationRecord& record);
    // The record at i removed and the following ones renumbered; nothing when i is outside the list.
    void RemoveAt(std::int32_t i);
    // Every record removed and the loaded flag cleared.
    void Clear();
    // The other list's flags, then copies of its records appended (and renumbered).
    void CopyFrom(const DestinationList& other);

    bool IsLoaded() const { return loaded_; }
    void SetLoaded(bool loaded) { loaded_ = loaded; }
    bool IsModified() const { return modified_; }

  private:
    std::vector<std::unique_ptr<DestinationRecord>> records_;
    bool loaded_ = false;
    bool modified_ = false;
};

// Reads a destination list file (a header line, then "kind,name,x,y,z,faction" lines in the system's
// code page; a name in double quotes may hold commas; lines with fewer fields, a first field starting
// with "/" or a coordinate that is not a finite float are skipped) and appends its records. Sets the list's
// loaded flag first; false when the file does not open.
bool ParseDestinationList(DestinationList& list, const char16_t* path);
