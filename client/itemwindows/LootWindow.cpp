/*
 * Lists the loot cache's entries as rows and, frame by frame, keeps the container's lock alive
 * through a timer that restarts when the window is shown. Refresh builds the rows from the cache
 * alone, so the cache has to be filled first; the lock request uses container, which must be set
 * before the window is shown.
 */
#include "client/itemwindows/LootWindow.h"

#include <string>

#include "client/gamewindow/ItemTextHelpers.h"
#include "client/gamewindow/ItemTooltip.h"
#include "client/gamewindow/WindowTips.h"
#include "client/gamewindow/WorldDrag.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/masterdata/records/ItemTemplate.h"
#include "client/playerdata/ItemQueries.h"
#include "client/session/ClientSession.h"
#include "client/session/RequestTcbs.h"
#include "client/ui/widgets/UiLabel.h"
#include "client/ui/widgets/UiListView.h"
#include "qn/time/QnClock.h"

namespace {

constexpr std::uint32_t kRowColour = 0xFF000000;
constexpr double k100nsPerSecond = 1.0e7;

ClientSession& Session() { return *GetClientSession(); }

}  // namespace

void LootWindow::OnAttached() {
    if (auto* list = Bind<CUiListView>(kList)) {
        table_.Attach(list, Bind<CUiLabel>(kCount), 0, static_cast<std::int32_t>(TooltipSource::kLootItem));
        table_.Sort();
    }
}

// container is left alone, so IsTarget still answers for the last target after a reset.
void LootWindow::Reset() {
    if (table_.List()) table_.Clear();
    mode = kIdle;
}

void LootWindow::Cancel() {
    // Only a waiting window is emptied; one already showing a container keeps its rows and mode
    // and is just hidden.
    if (mode == kWaitingForLock) Reset();
    Hide();
}

void LootWindow::Refresh() {
    if (!table_.List()) return;
    KQ_ItemIDPack selected;
    const bool hadSelection = table_.GetSelectedItem(selected);
    table_.Clear();
    for (const SpaceItemEntry& entry : Session().LootCache().Entries()) AddSpaceItemRow(entry.item);
    bool kept = false;
    if (hadSelection) {
        table_.SelectItem(selected);
        KQ_ItemIDPack now;
        // An item that has left the cache cannot be selected again, so the selection is read back
        // and compared before row 0 is taken instead.
        kept = table_.GetSelectedItem(now) && now == selected;
    }
    if (!kept && table_.GetCount() > 0) table_.SelectRow(0);
}

void LootWindow::AddSpaceItemRow(const KQ_SpaceCoordItem& item) {
    const ItemTemplate* itemTemplate = Session().Registry().GetItemTemplate(item.TemplateID);
    // An item whose template is unknown gets no row.
    if (!itemTemplate) return;
    std::u16string name;
    if (kqItemTemplateUtil::Instance().IsVehicleTemplate(item.TemplateID)) {
        if (!GetItemTemplateNameText(item.TemplateID, name)) name = itemTemplate->displayName;
    } else if (!Session().GetSpaceItemColorText(item.ItemID, name)) {
        name = itemTemplate->displayName;
    }
    std::u16string amount;
    FormatItemAmountCell(static_cast<std::int32_t>(item.TemplateID),
                         static_cast<std::uint64_t>(item.ItemCount), amount);
    table_.AddTextRow({item.ItemID, item.TemplateID}, name, amount, kRowColour);
}

void LootWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kCommand) table_.OnListNotify(senderId, static_cast<std::int32_t>(argument));
    if (code == ui_notify::kShown) RestartTimer();
    if (code == ui_notify::kDragBegun) OnDragBegin();
    GameWindow::OnNotify(senderId, code, argument);
}

int LootWindow::OnMouseMove(uintptr_t wParam, int16_t x, int16_t y) {
    ListWindowOnMouseMove(*this, table_);
    return GameWindow::OnMouseMove(wParam, x, y);
}

void LootWindow::OnDragBegin() {
    KQ_ItemIDPack item;
    if (table_.GetRowAtCursor() >= 0 && table_.GetSelectedItem(item))
        HandleLootListPick(kId, static_cast<std::int32_t>(kList), item);
}

void LootWindow::RestartTimer() { timerStart100ns_ = QnGetClock().Now100ns(); }

void LootWindow::RenewLock() {
    // One second is 10,000,000 units of 100 ns, so the request goes out once 250,000,000 of them
    // have passed.
    const double elapsed = static_cast<double>(QnGetClock().Now100ns() - timerStart100ns_) / k100nsPerSecond;
    if (elapsed < kRenewPeriod) return;
    CreateRequestLockItemTcb(container._itemID);
    // Without the restart every later frame would send another request.
    RestartTimer();
}
