#pragma once

#include <cstdint>

#include "client/gamewindow/GameWindow.h"
#include "client/sheetwindows/ShuttleRoutes.h"

// A list of destinations the player picks from (the launch window 277 and the re-entry window 278 among
// them): the destination chosen.
class DestinationWindow : public GameWindow {
  public:
    using GameWindow::GameWindow;

    std::int32_t selection = 0;
};

// The shuttle's launch (277) and re-entry (278) windows: the fee the shuttle costs, the gate's facility
// index and the routes from the gate's town.
class LaunchWindow : public DestinationWindow {
  public:
    using DestinationWindow::DestinationWindow;

    void SetFee(std::uint64_t shuttleFee) { fee = shuttleFee; }
    void SetFacilityIndex(std::int32_t index) { facilityIndex = index; }
    void SetDestinations(const ShuttleRouteList& list) { routes = list; }

    std::uint64_t fee = 0;
    std::int32_t facilityIndex = -1;
    ShuttleRouteList routes;
};
