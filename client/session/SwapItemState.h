#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "client/protocol/ItemIdentityRecords.h"

// An item the trade partner offered, with the values the trade window shows of it.
struct SwapOfferEntry {
    std::int32_t templateId = -1;
    std::uint64_t itemId = 0;
    std::int64_t count = 0;
    std::int32_t colour = 255;
    // -1 for a template without an ownership limit.
    std::int32_t ownerHoursLeft = -1;
    std::u16string firstText;
    std::u16string secondText;
    std::int32_t durabilityPercent = 0;
    std::int32_t durability17 = -1;
    std::uint8_t improvements[3] = {255, 255, 255};
    std::int32_t ammunition = 0;
};

// The player-to-player trade in progress: the partner, how far the handshake has come, each side's swap
// and trade packs and what the partner offered. Owned by the client session. Main thread only.
class SwapItemState {
  public:
    static constexpr std::int32_t kNoPartner = -1;

    bool IsTrading() const { return partner != kNoPartner; }
    // Ends the partnership and forgets the offers; the trade mode, the phase and the packs stay.
    void Reset();
    void ClearOffers() { offeredItems.clear(); }
    // Appends a copy; for a template whose kind flag is set, the first offer of the same template goes.
    void AddOfferedItem(const SwapOfferEntry& entry);
    // The first offer with the key's item id and template id. The out entry holds each entry looked at.
    bool FindOfferedItem(const KQ_ItemIDPack& key, SwapOfferEntry& out) const;

    // 2 while the own trade command has started a trade, 0 after the trade boxes are answered.
    std::int32_t tradeMode = 1;
    // 0 no trade, 1 the own command started one, 2 a partner asked, 3 accepted, 4 own side ready,
    // 5 own Confirm sent, 6 own LastConfirm sent.
    std::int32_t phase = 0;
    std::int32_t partner = kNoPartner;
    KQ_ItemIDPack ownSwapPack;
    KQ_ItemIDPack ownTradePack;
    KQ_ItemIDPack partnerSwapPack;
    KQ_ItemIDPack partnerTradePack;
    // The start request sends root type 1 while this is 0, else 0.
    std::int32_t rootFlag = 1;
    std::list<SwapOfferEntry> offeredItems;
};
