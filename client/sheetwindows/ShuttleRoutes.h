#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One route of a shuttle route file: its position among the routes kept, its name, the town it leaves
// from and the destination (-1 where the line has no such field).
struct ShuttleRoute {
    std::int32_t index = -1;
    std::u16string name;
    std::int32_t departureTown = -1;
    std::int32_t destination = -1;

    // Back to the values of no route: index -1, no name, no towns.
    void Reset() { *this = ShuttleRoute{}; }
};

// The shuttle routes offered at one departure town, in file order.
class ShuttleRouteList {
  public:
    void Clear() { routes_.clear(); }
    void Append(ShuttleRoute route) {
        route.index = static_cast<std::int32_t>(routes_.size());
        routes_.push_back(std::move(route));
    }
    // The first route of the index; false, with the route reset, when none has it.
    bool FindByIndex(std::int32_t index, ShuttleRoute& out) const;
    const std::vector<ShuttleRoute>& Routes() const { return routes_; }

  private:
    std::vector<ShuttleRoute> routes_;
};

// Reads a route file (no header; each line "name,departure town,destination", read 259 bytes at a time
// and cut at its last CR or LF), keeping the routes that leave from the town. False, with the list
// empty, when the file does not open.
bool ReadShuttleRoutes(std::int32_t departureTown, const char16_t* path, ShuttleRouteList& list);
// The launch or re-entry routes of the player's nation (1 the "TS" file, 2 the "VORN" file) from the
// town; false, with the list empty, for another nation or a file that does not open.
bool LoadLaunchRoutes(std::int32_t departureTown, std::int32_t nation, ShuttleRouteList& list);
bool LoadReentryRoutes(std::int32_t departureTown, std::int32_t nation, ShuttleRouteList& list);
