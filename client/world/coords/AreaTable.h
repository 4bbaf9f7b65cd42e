#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "client/world/AreaZone.h"

// The world's areas: the tree of their zones, built in code, and which area a position is in. Owned by the
// game state while the collision task runs.
class AreaTable {
  public:
    AreaTable();
    ~AreaTable();
    AreaTable(const AreaTable&) = delete;
    AreaTable& operator=(const AreaTable&) = delete;

    std::int32_t IndexOfArea(std::int32_t id) const;
    AreaZone* FindArea(std::int32_t id) const;
    // The deepest zone holding the area position, walking from the root of the code (1 ground, 2 space);
    // -1 for a code no root has.
    std::int32_t ResolveArea(std::int32_t code, const tagQN_3DVECTOR& position) const;

    const std::vector<std::unique_ptr<AreaZone>>& Zones() const { return zones_; }

    // The area the player is in (null before one is set or for an id the table lacks).
    AreaZone* GetCurrentArea() const { return current_; }
    void SetCurrentArea(std::int32_t id) { current_ = FindArea(id); }

  private:
    void BuildAreaObjects();

    std::vector<std::unique_ptr<AreaZone>> zones_;
    std::vector<AreaZone*> roots_;
    AreaZone* current_ = nullptr;
};

// The area position (kilometres) of a world position in metres.
tagQN_3DVECTOR AreaPositionOfWorldMetres(const tagQN_3DVECTOR& metres);
