#pragma once

#include <cstdint>
#include <vector>

class GameState;

// A list of 64-bit object ids in the order they were first added; each id is held once.
class IdList {
  public:
    // The id's index in the list, the id appended first when the list does not hold it.
    std::uint32_t FindOrAdd(const std::uint64_t& id);

    const std::vector<std::uint64_t>& Ids() const { return ids_; }

  private:
    std::vector<std::uint64_t> ids_;
};

// The game state's object-id list (the ids of the machines the own player boarded or left), made on
// first use.
IdList& GetObjectIdList(GameState& state);
