// The item lists' first-aid action: the worn vehicle repaired over time through window 284.
#include "client/core/SupportTexts.h"
#include "client/gamewindow/JournalPosting.h"
#include "client/gamewindow/WindowGates.h"
#include "client/hud/CommandRegistry.h"
#include "client/itemwindows/FirstAidWindows.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/playerdata/OwnPlayerData.h"

namespace {
// Compared with what ValidKind returns for the item's template; another kind is refused with the
// same text as having no worn vehicle.
constexpr std::int32_t kFirstAidKind = 31;
constexpr std::int32_t kNotUsableText = 354;
constexpr std::int32_t kNotNeededText = 429;
}  // namespace

void CommandRegistry::UseFirstAidItem(const KQ_ItemIDPack& item) {
    if (!CanStartWindowAction()) return;
    const KQC_PlayerUtility& data = OwnPlayerData();
    SimpleItemInfo vehicle;
    // GetWornVehicle has to come first: it fills vehicle, whose id Setup needs below, and a
    // failure stops the chain before the tool is tested against a worn vehicle.
    if (!data.GetWornVehicle(vehicle) ||
        kqItemTemplateUtil::Instance().ValidKind(item._templateID) != kFirstAidKind ||
        !data.IsDevelopmentToolForWornVehicle(item._itemID)) {
        PostJournalInfo(ResourceText(kNotUsableText));
        return;
    }
    if (!data.IsDevelopmentToolWithinDamage(item._itemID)) {
        PostJournalInfo(ResourceText(kNotNeededText));
        return;
    }
    auto* window = GameWindowRegistry::GetInstance().Find<FirstAidWindow>(window_id::kItemUse284);
    const DevelopmentToolTemplate* tool = data.Registry().GetDevelopmentToolTemplate(item._templateID);
    // Both lookups are settled before the window is touched, so a null from either leaves it as it
    // was, with no journal text.
    if (!window || !tool) return;
    window->Reset();
    // The cast takes the finished product: a duration of 3 is passed as 3000.
    window->Setup(vehicle._item_id, item._itemID, static_cast<std::int32_t>(tool->duration * 1000));
    window->ShowEx(true, true, false);
}
