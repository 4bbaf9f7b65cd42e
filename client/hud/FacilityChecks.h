#pragma once
// What the facility commands share: the facility the player has selected, the crime and nation tests
// with their journal lines, and the showing of the window a facility opens.
#include <cstdint>

#include "qn/math/QnMath.h"

class PlayerObject;
class TownFacilityInfoTemplate;
class FacilityBasicInfoTemplate;

struct SelectedFacility {
    std::int32_t townId = 0;
    std::int32_t facilityIndex = 0;
    const TownFacilityInfoTemplate* entry = nullptr;
};

// The NPC machine chosen as target and the facility its shop is: the machine's template must be of a
// machine kind (40 to 46, 100 to 106) and, when withShop, run a shop.
struct NpcShop {
    std::int32_t playerId = -1;
    std::uint32_t vehicleTemplateId = 0;
    std::int32_t townId = 0;
    std::int32_t facilityIndex = 0;
};
bool SelectedNpcShop(NpcShop& out, bool withShop = true);
// Where the NPC machine stands in the world, km.
tagQN_3DVECTOR NpcWorldPosition(const PlayerObject& npc);

// The town facility selected, with its entry; false when no facility is selected or it has no entry.
bool GetSelectedFacility(SelectedFacility& out);
// True, after text 383 as an information line, when the own player is a criminal.
bool RefusedAsCriminal();
// True, after a warning line, when the facility serves no nation (closedText) or not the player's
// (otherNationText).
bool RefusedByNation(const SelectedFacility& facility, std::int32_t closedText, std::int32_t otherNationText);
// Stores the factory in the item-window state and shows the window of its kind: 0 to 2 the development
// window 212, 3 230, 4 the production window 222, 5 the refinery 226; other kinds open nothing.
void OpenDevelopWindow(std::int32_t townId, std::int32_t facilityIndex,
                       const FacilityBasicInfoTemplate* info);
// Calls the transporter of the kind of area the player is in (ground 400016, space 400021), paid from
// the purse (1) or the bank (0), and waits for the one result.
void RequestTaxi(std::int32_t paymentSource);
// The shop-buy window of a shop, without any facility test (the shop windows switch back to buying).
void ReopenShopBuyWindow(std::int32_t townId, std::int32_t shopId);
// The sell window with what the two worn containers and the machine's cargo hold that the shop buys.
void OpenShopSellWindow(std::int32_t townId, std::int32_t shopId);
