#pragma once

#include <cstdint>

#include "client/ui/UiTextPanel.h"
#include "client/ui/UiToolTip.h"

// The two tip popups all windows share. Their lines come with the item tooltips; until then they are
// empty panels. The status tip is the UI manager's popup while it is up, and remembers what it shows.
class StatusTip : public CUiTextPanel, public CUiToolTip {
  public:
    // What the tip describes: nothing, a world object (objectId), a town facility (townId, facilityIndex).
    enum Shows : std::int32_t { kNothing = 0, kWorldObject = 1, kTownFacility = 2 };

    StatusTip() : CUiTextPanel("ipst") {}
    void Draw() override { CUiTextPanel::Draw(); }

    std::int32_t kind = kNothing;
    std::uint64_t objectId = 0;
    std::int32_t townId = 0;
    std::int32_t facilityIndex = 0;
};

class ItemTip : public CUiTextPanel {
  public:
    ItemTip() : CUiTextPanel("wtip") {}
};

// The status tip filled for a world object (an item or a background NPC) or a town facility. For now
// they only note what the tip shows; its lines come with the item tooltips.
void FillObjectStatusTip(StatusTip& tip, std::uint64_t objectId, std::uint32_t templateId);
void FillFacilityStatusTip(StatusTip& tip, std::int32_t townId, std::int32_t facilityIndex);
