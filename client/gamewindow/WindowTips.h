#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "client/protocol/ItemIdentityRecords.h"
#include "client/ui/UiTextPanel.h"
#include "client/ui/UiToolTip.h"

// The two tip popups all windows share: two-column panels of label and value rows, built afresh at every
// show. The window registry makes each once and owns it.

// What the world picking found under the cursor. It remembers what it shows so the picking can tell each
// frame whether the tip still matches.
class StatusTip : public CUiTextPanel, public CUiToolTip {
  public:
    // What the tip describes: nothing, a world object (objectId), a town facility (townId, facilityIndex).
    enum Shows : std::int32_t { kNothing = 0, kWorldObject = 1, kTownFacility = 2 };

    StatusTip();
    void Draw() override { CUiTextPanel::Draw(); }
    // No rows and nothing remembered.
    void Clear();

    std::int32_t kind = kNothing;
    std::uint64_t objectId = 0;
    std::int32_t templateId = -1;
    std::int32_t townId = 0;
    std::int32_t facilityIndex = 0;
};

// An item a game window shows: owned, offered in a trade, lying in the world or known only by its template.
// It stays inside the screen at the right edge.
class ItemTip : public CUiTextPanel, public CUiToolTip {
  public:
    // Where the item shown came from.
    enum Source : std::int32_t { kWorldRecord = 0, kInventory = 1, kTemplateOnly = 2 };
    static constexpr std::uint32_t kLabelColour = 0xFF98CFA0;
    static constexpr std::uint32_t kValueColour = 0xFFE7E1CA;

    ItemTip();
    void Draw() override { CUiTextPanel::Draw(); }
    void PreDraw() override;

    std::int32_t source = kWorldRecord;
    KQ_ItemIDPack item;
};

// One row per line of the text (split at "\n"): the first labelled, the others with an empty label.
void AddTextRows(CUiTextPanel& tip, const std::u16string& text, std::u16string_view firstLabel,
                 std::int16_t height);

// The status tip filled for a world object (a background NPC below template 10000, else an item, wreck,
// vehicle, target, camp or money lying in the world) or a town facility; 1 when it shows something.
std::int32_t FillObjectStatusTip(StatusTip& tip, std::uint64_t objectId, std::uint32_t templateId);
std::int32_t FillFacilityStatusTip(StatusTip& tip, std::int32_t townId, std::int32_t facilityIndex);
