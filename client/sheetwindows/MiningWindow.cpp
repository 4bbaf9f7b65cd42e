/*
 * Leads from the confirmation dialog to an excavation request: the dialog passes its mine block to
 * the mining window and asks for that window to be shown. The shown notice looks the block up and
 * starts the timer, so the block must be set beforehand. OnFrame then advances the timer and sends
 * the request when it runs out.
 */
#include "client/sheetwindows/MiningWindow.h"

#include <algorithm>
#include <limits>

#include "client/gamewindow/WindowTasks.h"
#include "client/masterdata/records/MineTemplates.h"
#include "client/session/ClientSession.h"
#include "client/session/RequestTcbs.h"
#include "client/ui/widgets/UiButton.h"
#include "client/ui/widgets/UiGauge.h"

namespace {

ClientSession& Session() { return *GetClientSession(); }

}  // namespace

void MiningWindow::OnAttached() {
    timer_.SetControls(Bind<CUiGauge>(kGauge), nullptr, Bind<CUiControl>(kPercent));
    cancel_ = Bind<CUiButton>(kCancel);
}

void MiningWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kCommand && senderId == kCancel) OnCancel();
    if (code == ui_notify::kShown) OnShown();
    GameWindow::OnNotify(senderId, code, argument);
}

void MiningWindow::OnShown() {
    // A negative number is caught here, since the cast would turn it into a large unsigned id.
    const MineBlockTemplate* block =
        mineBlock < 0 ? nullptr : Session().Registry().FindMineBlock(static_cast<std::uint32_t>(mineBlock));
    if (!block) {
        ShowEx(false, false, true);
        return;
    }
    if (cancel_) cancel_->SetEnabled(true);
    requested_ = false;
    CenterOnScreen();
    // The timer counts a signed 32-bit span: a longer mining time (the field's unset 0xFFFFFFFF among
    // them) runs as long as the timer can count, not as a negative span that ends at once.
    timer_.Start(static_cast<std::int32_t>(
        std::min<std::uint32_t>(block->miningTime, std::numeric_limits<std::int32_t>::max())));
    // Set only after the block was found, so a failed showing leaves the current work unchanged.
    Session().currentWork = kMiningWork;
}

void MiningWindow::OnFrame() {
    timer_.Update();
    // The timer remains expired after the request, so without requested_ another one would go out
    // each frame.
    if (timer_.GetPercent() >= 100.0 && !requested_ && timer_.IsExpired()) SendExcavate();
}

void MiningWindow::SendExcavate() {
    CreateRequestExcavate(mineBlock);
    // Breaking off by the button ends here; the next showing enables it again.
    if (cancel_) cancel_->SetEnabled(false);
    requested_ = true;
}

void MiningWindow::OnCancel() {
    Session().currentWork = 0;
    Hide();
}

void MiningConfirmWindow::OnAttached() {
    ok_ = Bind<CUiButton>(kOk);
    cancel_ = Bind<CUiButton>(kCancel);
}

void MiningConfirmWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kCommand && senderId == kOk) OpenMining();
    if (code == ui_notify::kCommand && senderId == kCancel) Hide();
    if (code == ui_notify::kShown) {
        if (ok_) ok_->SetEnabled(true);
        if (cancel_) cancel_->SetEnabled(true);
    }
    GameWindow::OnNotify(senderId, code, argument);
}

void MiningConfirmWindow::OpenMining() {
    if (auto* mining = GameWindowRegistry::GetInstance().Find<MiningWindow>(window_id::kMining)) {
        // Reset sets the block to -1, so it must run before SetMineBlock, and both before the
        // window is asked to show.
        mining->Reset();
        mining->SetMineBlock(mineBlock);
    }
    CreateShowWindowTcb(window_id::kMining, 1, 1, 0);
    ShowEx(false, false, true);
}
