#pragma once

#include <cstdint>

#include "client/gamewindow/GameWindow.h"
#include "client/itemwindows/ShopSource.h"
#include "qn/math/QnMath.h"

// Whether the facility an NPC machine carries still serves: the owner's machine is still the one recorded
// and stands within 0.05 km of where the window was opened. Otherwise the notice of the reason (529 shot
// down or changed, 530 moved) opens and false is answered. This only closes the client's window: the server
// checks the facility again for every request.
bool CheckNpcFacility(std::int32_t ownerId, std::uint32_t vehicleTemplateId, const tagQN_3DVECTOR& openedAt);

// A window serving a facility (the bank, the hangar): a town's, or the one an NPC machine carries, which
// the window checks every frame while it is open there.
class FacilityWindow : public GameWindow {
  public:
    // The use state: 0 closed, 1 at a town facility, 2 at an NPC machine's facility.
    std::int32_t UseState() const { return source.kind; }
    void SetUseState(std::int32_t state) { source.kind = state; }
    void SetFacility(std::int32_t ownerId, std::uint32_t vehicleTemplateId, const tagQN_3DVECTOR& position) {
        source.SetNpcShop(ownerId, vehicleTemplateId, position);
    }

    ShopSource source;

  protected:
    using GameWindow::GameWindow;

    // True while the facility serves (always at a town facility or without an owner).
    bool CheckFacility() const {
        return source.kind != ShopSource::kNpcShop || source.playerId == -1 ||
               CheckNpcFacility(source.playerId, source.vehicleTemplateId, source.worldPosition);
    }
};
