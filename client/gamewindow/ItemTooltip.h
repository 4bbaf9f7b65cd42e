#pragma once

#include <cstdint>

#include "client/protocol/ItemIdentityRecords.h"
#include "client/session/SwapItemState.h"

// An offered trade item as the item tooltip reads it: the partner's offer in the session, or an entry of
// the trade list window.
using TradeItemEntry = SwapOfferEntry;

// The trade list window (272): the entry it holds for an item. Its window class derives from this.
class TradeEntryWindow {
  public:
    virtual ~TradeEntryWindow() = default;
    virtual bool FindTradeEntry(const KQ_ItemIDPack& item, TradeItemEntry& out) const = 0;
};

// Where the item a window shows comes from, which says how the tooltip reads it.
enum class TooltipSource : std::int32_t {
    kSpaceItem = 0,     // an item lying in the world, in the space-item store
    kInventory = 1,     // an owned item
    kTemplateOnly = 2,  // goods known by their template; the extra value is the colour index
    kLootItem = 3,      // an item of the opened container's loot list
    kPartnerOffer = 4,  // an item the trade partner offered
    kTradeList = 5,     // an entry of the shown trade list window
};

// Fills and shows the item tooltip at the cursor, as the current tooltip; 1 when shown, 0 for an unknown
// source, item or template (the tooltip is left as it was).
std::int32_t ShowItemTooltip(const KQ_ItemIDPack& item, std::int32_t source, std::int32_t extra);
// The tooltip of an offered trade item at (x, y); 0 for a blank entry or an unknown template.
std::int32_t BuildItemTooltip(const TradeItemEntry& entry, std::int16_t x, std::int16_t y);

// The damage of an item lying in the world in percent: 100 - durability x 100 / maximum in 64 bits, not
// held to any range; 100 for a maximum of 0.
std::int32_t WorldItemDamagePercent(std::int32_t durability, std::int32_t maximum);
