/*
 * Runs one repair from payment to request. PayFrom shows the window, the shown notice starts a
 * timer through StartWork, and OnFrame polls that timer until FinishWork sends the request and
 * hides the window. mode ties these steps together: UpdateWork acts in kWorking alone, so hiding
 * or cancelling stops the work without touching the timer. The source setters must have stored the
 * machine and shop before payment, because the checks at the start and end of the work read them.
 */
#include "client/itemwindows/RepairWindow.h"

#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/playerdata/SpaceItemStore.h"
#include "client/session/ClientSession.h"
#include "client/session/RequestTcbs.h"
#include "client/ui/UiImage.h"
#include "client/ui/widgets/UiGauge.h"

namespace {

ClientSession& Session() { return *GetClientSession(); }

const KQ_ItemIDPack kNoItem{0, 0xFFFFFFFF};

}  // namespace

void RepairWindow::OnAttached() {
    picture_.Attach(Bind<CUiImage>(kPicture));
    timer_.SetControls(Bind<CUiGauge>(kGauge), Bind<CUiControl>(kName), Bind<CUiControl>(kPercent));
}

// A player's machine can drive off at any moment, so that source is checked on each frame notice,
// while a camp is checked when the work starts and ends. Hiding clears camp, which stops
// ServesCamp from matching it, and releases the currentWork mark that StartWork set.
void RepairWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    switch (code) {
        case ui_notify::kCommand:
            if (senderId == kCancel) Cancel();
            break;
        case ui_notify::kShown:
            StartWork();
            break;
        case ui_notify::kHidden:
            mode = kIdle;
            camp = kNoItem;
            Session().currentWork = 0;
            break;
        case ui_notify::kFrame:
            if (sourceKind == kNpcShop) CheckMobileFacilityNearby();
            break;
        default:
            break;
    }
    GameWindow::OnNotify(senderId, code, argument);
}

void RepairWindow::OnFrame() { UpdateWork(); }

void RepairWindow::Reset() {
    timer_.Reset();
    mode = kIdle;
    fee = 0;
    payFromCarried = true;
    sourceKind = 0;
    machine = kNoItem;
    camp = kNoItem;
    machineName.clear();
    npc = {};
}

// The picture stays as it was when the machine's item can no longer be looked up.
void RepairWindow::ReloadThumbnails() {
    SimpleItemInfo item;
    if (!Session().GetSimpleInfo(machine._itemID, item)) return;
    const auto templateId = static_cast<std::uint32_t>(item._item_template_id);
    const std::int32_t colour = Session().Registry().GetTemplateColorValue(templateId, 0);
    picture_.SetSpriteHandle(GameWindowRegistry::GetInstance().PreviewCache().GetPreview(templateId, colour));
}

void RepairWindow::PayFrom(PaySource source) {
    payFromCarried = source == PaySource::Carried;
    mode = kWorking;
    ShowEx(true, true, true);
}

// Asks the same question as CheckContext but shows no message and cancels nothing, so it can be
// const. A town facility counts as present without a lookup.
bool RepairWindow::TargetPresent() const {
    if (sourceKind == kCamp) {
        SpaceItemEntry entry;
        return Session().SpaceItems().GetSpaceCoordItemEx(camp._itemID, entry);
    }
    if (sourceKind == kNpcShop)
        return CheckMobileFacility(npc.playerId, npc.vehicleTemplateId, npc.worldPosition) ==
               MobileFacilityCheck::kNearby;
    return true;
}

void RepairWindow::StartWork() {
    if (!CheckContext()) return;
    SimpleItemInfo item;
    if (!Session().GetSimpleInfo(machine._itemID, item)) return;
    timer_.SetNameText(machineName);
    CenterOnScreen();
    mode = kWorking;
    timer_.Start(kWorkMilliseconds);
    Session().currentWork = kRepairWork;
    ScheduleThumbnailReload();
}

void RepairWindow::UpdateWork() {
    // A hidden or cancelled window has abandoned its work.
    if (mode != kWorking) return;
    timer_.Update();
    // Both conditions must hold: a gauge at 100 percent does not finish the work until the timer
    // has also expired.
    if (timer_.GetPercent() >= 100.0 && timer_.IsExpired()) FinishWork();
}

void RepairWindow::FinishWork() {
    // The shop is checked again because it may have gone during the four seconds of work; no
    // request is sent then. The first argument is 1 for carried money and 0 for the other source.
    if (CheckContext()) CreateRequestRepairItemTcb(payFromCarried ? 1 : 0, 0, 0);
    mode = kRequestSent;
    Hide();
}

bool RepairWindow::CheckContext() {
    if (sourceKind == kCamp) {
        SpaceItemEntry entry;
        if (Session().SpaceItems().GetSpaceCoordItemEx(camp._itemID, entry)) return true;
        GetMessageBoxStatic().Show(MessageBoxOp::ShowMsgCampDestroyed);
        Cancel();
        return false;
    }
    if (sourceKind == kNpcShop) return CheckMobileFacilityNearby();
    return true;
}

// Without a target the answer is false with no notice and no cancel; a machine that is gone or has
// moved gives its own notice and then cancels.
bool RepairWindow::CheckMobileFacilityNearby() {
    switch (CheckMobileFacility(npc.playerId, npc.vehicleTemplateId, npc.worldPosition)) {
        case MobileFacilityCheck::kNoTarget:
            return false;
        case MobileFacilityCheck::kGone:
            GetMessageBoxStatic().Show(MessageBoxOp::ShowMsgFacilityCancelledShotDown);
            Cancel();
            return false;
        case MobileFacilityCheck::kMoved:
            GetMessageBoxStatic().Show(MessageBoxOp::ShowMsgFacilityCancelledMoved);
            Cancel();
            return false;
        case MobileFacilityCheck::kNearby:
            break;
    }
    return true;
}

void RepairWindow::Cancel() {
    // A request that has gone out cannot be taken back from here, so its state is left alone.
    if (mode == kRequestSent) return;
    sourceKind = 0;
    mode = kIdle;
    Hide();
}
