/*
 * Sells a shuttle trip from a list of routes. Showing the window fills the list from the stored
 * routes, the go button puts the fee question, and the payment comes back through PayFrom into
 * Depart, which reserves the place. The controls are disabled once the question is put and enabled
 * again by the next showing.
 */
#include "client/sheetwindows/ShuttleWindow.h"

#include "client/player/AreaTransportPoints.h"
#include "client/session/RequestTcbs.h"
#include "client/ui/widgets/UiButton.h"
#include "client/ui/widgets/UiListBox.h"

namespace {

constexpr char16_t kNoIcon = u' ';

}  // namespace

void ShuttleWindow::OnAttached() {
    list_ = Bind<CUiListBox>(kRouteList);
    if (CUiControl* unused = BindIfPresent<CUiControl>(kUnusedNode)) unused->SetVisible(false);
    go_ = Bind<CUiButton>(kGoButton);
    close_ = Bind<CUiButton>(kCloseButton);
}

void ShuttleWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kCommand) {
        if (go_ && senderId == go_->GetId()) AskFee();
        if (close_ && senderId == close_->GetId()) Hide();
    } else if (code == ui_notify::kShown) {
        OnShown();
    }
    GameWindow::OnNotify(senderId, code, argument);
}

void ShuttleWindow::OnShown() {
    SetControlsEnabled(true);
    FillRows();
}

void ShuttleWindow::FillRows() {
    if (!list_) return;
    list_->DeleteAllItems();
    // Each row carries the route's index as its data; Depart finds the route by it and not by the
    // row number.
    for (const ShuttleRoute& route : routes_.Routes())
        list_->AddItem(route.name, static_cast<std::uintptr_t>(route.index), kNoIcon);
    if (list_->GetCount() > 0) list_->SetCurSel(0);
}

void ShuttleWindow::AskFee() {
    if (!list_ || !list_->GetItem(list_->GetCurSel())) return;
    GetMessageBoxStatic().Show(feeQuestion_, {.number = fee_, .context = static_cast<std::uint32_t>(Id())});
    // Depart reads the selection again after payment, so the list must not change while the
    // question is open.
    SetControlsEnabled(false);
}

void ShuttleWindow::Depart(std::int32_t paySource) {
    const CUiListItem* row = list_ ? list_->GetItem(list_->GetCurSel()) : nullptr;
    ShuttleRoute route;
    if (!row || !routes_.FindByIndex(static_cast<std::int32_t>(row->data), route)) return;
    // When the transport points are not chosen, the pay source stays as it was and nothing is
    // reserved.
    if (!ChooseTransportPoints(static_cast<std::uint32_t>(route.departureTown),
                               static_cast<std::uint32_t>(route.destination)))
        return;
    paySource_ = paySource;
    CreateRsvAnotherGS(reservationCode_);
}

void ShuttleWindow::SetControlsEnabled(bool enabled) {
    for (CUiControl* control :
         {static_cast<CUiControl*>(list_), static_cast<CUiControl*>(go_), static_cast<CUiControl*>(close_)})
        if (control) control->SetEnabled(enabled);
}
