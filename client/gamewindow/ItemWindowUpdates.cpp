/*
 * Maps a change of the player's items to the windows that show them. The three public functions
 * name the kind of change and hand over to Apply, which picks windows by section. Most windows are
 * only refreshed, so the player data must already hold the change when these functions are called.
 */
#include "client/gamewindow/ItemWindowUpdates.h"

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/WindowAbilities.h"
#include "client/masterdata/kqItemTemplateUtil.h"

namespace {

enum Change { kAdd, kRemove, kUpdate };

bool IsMoney(const KQ_ItemIDPack& item) {
    return kqItemTemplateUtil::Instance().IsMoneyTemplate(item._templateID);
}

void RefreshDevelopWindows() {
    for (std::int32_t id : kDevelopWindowIds) RefreshWindowIfShown(id);
}

// The windows show their lists from the player data: a change refreshes the window of its section.
void Apply(Change change, std::int32_t section, const KQ_ItemIDPack& item) {
    switch (section) {
        case 0:
            RefreshWindow(window_id::kBackpack);
            break;
        case 1:
            // The container window lists containers; anything removed may have been one of its rows.
            if (change != kRemove && kqItemTemplateUtil::Instance().ClassType(item._templateID) !=
                                         kqItemTemplateUtil::ClassContainer)
                return;
            RefreshWindow(window_id::kContainer);
            RefreshWindowIfShown(window_id::kMachine);
            break;
        case 2:
            // Only an add with the bank window found passes the item itself. The else takes
            // removals, updates and an add while the window is not found.
            if (auto* bank = GameWindowRegistry::GetInstance().Find<NewItemWindow>(window_id::kBank);
                bank && change == kAdd)
                bank->AddNewItem(item);
            else
                RefreshWindow(window_id::kBank);
            break;
        case 3:
            // Carried money appears in the backpack and on the character window, so both are
            // refreshed; other items in this section change neither.
            if (!IsMoney(item)) return;
            RefreshWindow(window_id::kBackpack);
            RefreshWindow(window_id::kCharacter);
            break;
        case 4:
            // An update in place does not refresh the hangar; only vehicles coming or going do.
            if (change != kUpdate) RefreshWindow(window_id::kHangar);
            break;
        // Sections 5 and 6 react to updates alone, while section 7 below refreshes the same
        // windows on every change.
        case 5:
        case 6:
            if (change == kUpdate) RefreshDevelopWindows();
            break;
        case 7:
            RefreshDevelopWindows();
            break;
        case 10:
            // Money here belongs to the bank window, not to the backpack as in section 3.
            if (IsMoney(item)) RefreshWindow(window_id::kBank);
            break;
        default:
            break;
    }
}

}  // namespace

void RemoveItemFromSectionWindows(std::int32_t section, const KQ_ItemIDPack& item, std::uint64_t) {
    Apply(kRemove, section, item);
}
void UpdateItemInSectionWindows(std::int32_t section, const KQ_ItemIDPack& item) {
    Apply(kUpdate, section, item);
}
void AddItemToSectionWindows(std::int32_t section, const KQ_ItemIDPack& item) { Apply(kAdd, section, item); }
