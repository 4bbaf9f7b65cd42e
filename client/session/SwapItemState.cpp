/*
 * Keeps the trade partner and the partner's offers, so the trade handlers can look up what was
 * offered.
 */
#include "client/session/SwapItemState.h"

#include <algorithm>

#include "client/playerdata/ItemQueries.h"

// Leaves tradeMode, phase and the packs alone, so a caller that ends the whole handshake has to
// set those itself.
void SwapItemState::Reset() {
    partner = kNoPartner;
    rootFlag = 1;
    ClearOffers();
}

void SwapItemState::AddOfferedItem(const SwapOfferEntry& entry) {
    if (GetItemTemplateKindFlag(static_cast<std::uint32_t>(entry.templateId)) != 0) {
        const auto same =
            std::find_if(offeredItems.begin(), offeredItems.end(),
                         [&](const SwapOfferEntry& e) { return e.templateId == entry.templateId; });
        if (same != offeredItems.end()) offeredItems.erase(same);
    }
    offeredItems.push_back(entry);
}

bool SwapItemState::FindOfferedItem(const KQ_ItemIDPack& key, SwapOfferEntry& out) const {
    for (const SwapOfferEntry& entry : offeredItems) {
        // Copied before the test, so after a failed search out holds the last offer rather than
        // its old value.
        out = entry;
        if (entry.itemId == key._itemID && static_cast<std::uint32_t>(entry.templateId) == key._templateID) {
            return true;
        }
    }
    return false;
}
