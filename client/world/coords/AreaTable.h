#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "client/world/coords/AdiRecord.h"
#include "client/world/coords/AreaZone.h"

struct tagQN_FILE;

// An area action: called with the phase (1 enter, 2 leave), the area left, the area entered and a value
// (on entry the pair's value, on leaving the left area's id). The answer is not used.
using AreaActionRoutine = int (*)(int phase, int fromAreaId, int toAreaId, int value);

// Which area the own player is in, and the actions that follow it from area to area. The table holds the
// zone tree (built with it), the attribute records of "ara0001.ADI" attached to their zones, and one area
// action per attribute kind: when the current area changes it calls the action of each attribute kind of
// the area left and of each attribute of the area entered. Kept in the game state while the game scene
// runs; main thread only.
class AreaTable {
  public:
    static constexpr const char16_t* kAdiPath = u"resource/DATA/dat_0001/ara0001.ADI";
    static constexpr std::int32_t kEnter = 1;
    static constexpr std::int32_t kLeave = 2;
    // GetAreaAttributes: every kind.
    static constexpr std::int32_t kAllKinds = AdiRecord::kKinds;

    AreaTable();
    ~AreaTable();
    AreaTable(const AreaTable&) = delete;
    AreaTable& operator=(const AreaTable&) = delete;

    // Reads the attribute file and, when every record was read, attaches them: 1, else 0 (the zones then
    // have no attributes and switching areas calls no action).
    int Initialize();
    // The attribute file through the engine's files: 1, or 0 when it is missing or a record failed.
    int LoadAdi();
    // The records of an open attribute file, in place of those held: 1, or 0 when one failed (those
    // before it are kept). Zones hold no attributes afterwards until AttachAttributes.
    int ReadAdi(tagQN_FILE& file);
    // Each record in file order becomes its zone's attributes; a later record for an id wins.
    void AttachAttributes();

    // Kind 8 or above: nothing. A null routine is the action that does nothing; a non-zero defer flag
    // holds that kind's enter actions back in SetCurrentArea until FlushDeferredActions.
    void SetAreaAction(std::int32_t kind, AreaActionRoutine routine, std::uint8_t defer);

    std::int32_t IndexOfArea(std::int32_t id) const;
    AreaZone* FindArea(std::int32_t id) const;
    // The deepest zone holding the area position, walking from the root of the code (1 ground, 2 space);
    // -1 for a code no root has.
    std::int32_t ResolveArea(std::int32_t code, const tagQN_3DVECTOR& position) const;

    // The area the player is in; null before the first SetCurrentArea.
    AreaZone* GetCurrentArea() const { return current_; }
    // Makes the zone current and runs (or defers) its enter actions, also when it was current already; no
    // leave actions. An id that names no zone keeps the current zone and runs nothing.
    void SetCurrentArea(std::int32_t id);
    // The per-frame step: one level of the tree toward the position, with the leave actions of the area
    // left and the enter actions of the area entered. 1 when the current area changed.
    std::int32_t UpdateCurrentArea(const tagQN_3DVECTOR& position);
    // Runs the deferred enter actions, as coming from area -1, and empties the list.
    void FlushDeferredActions();
    // The area's pairs of the kind (kAllKinds: every pair) in place of out's: true when there is one.
    // False with out untouched when the area is unknown or has no attributes.
    bool GetAreaAttributes(std::int32_t id, std::vector<AdiPair>& out, std::int32_t kind) const;

    const std::vector<std::unique_ptr<AreaZone>>& Zones() const { return zones_; }
    const std::vector<std::unique_ptr<AdiRecord>>& Records() const { return records_; }

  private:
    void Run(std::int32_t phase, const AdiPair& pair, std::int32_t fromId, std::int32_t toId) const;

    std::vector<std::unique_ptr<AreaZone>> zones_;
    std::vector<AreaZone*> roots_;
    std::vector<std::unique_ptr<AdiRecord>> records_;
    // Point into records_.
    std::vector<const AdiPair*> deferred_;
    AreaZone* current_ = nullptr;
    std::array<AreaActionRoutine, AdiRecord::kKinds> actions_{};
    std::array<std::uint8_t, AdiRecord::kKinds> defer_{};
};

// The area position (kilometres) of a world position in metres.
tagQN_3DVECTOR AreaPositionOfWorldMetres(const tagQN_3DVECTOR& metres);
