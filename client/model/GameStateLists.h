#pragma once

#include <array>
#include <cstdint>

#include "client/model/CompressibleArray.h"

class GameState;

// A record whose first word is a count of what it holds.
struct CountedRecord {
    std::uint32_t count = 0;
};

// The game state's table of 128 counted records and its record and value lists. The end of a game scene
// empties them (ResetGameStateLists); the code that fills them is not part of the client yet.
struct GameStateLists {
    static constexpr std::size_t kTableRecords = 128;

    std::array<CountedRecord, kTableRecords> table{};
    CompressibleArray<CountedRecord> recordList;
    CompressibleArray<std::uint32_t> valueList;
};

// Made on first use.
GameStateLists& GetGameStateLists(GameState& state);
// Every table record's count := 0; each list not held compressed emptied (an empty one gets room for its
// growth step first), a compressed one left as it is.
void ResetGameStateLists(GameState& state);
