/*
 * Asks for a sum to move between the purse and the bank and sends the matching request. One class
 * serves both directions: IsDeposit, read from the window id, picks the source of the maximum, the
 * checks and the request. Open sets the range and shows the window, control events change the
 * selector, and Confirm passes its value to Send. A finished Send and cancel both leave through
 * ReturnToBank, because the bank starts no drags until it is idle again.
 */
#include "client/itemwindows/BankMoneyWindow.h"

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/itemwindows/BankWindow.h"
#include "client/playerdata/ItemQueries.h"
#include "client/session/RequestTcbs.h"
#include "client/ui/UiImage.h"
#include "client/ui/widgets/UiLabel.h"
#include "client/ui/widgets/UiNumberEdit.h"
#include "client/ui/widgets/UiScrollBar.h"

namespace {

constexpr std::uint32_t kListSelection = 256;
constexpr std::uint32_t kTextChanged = 2048;
constexpr std::uint32_t kMoneyTemplate = 500000;
constexpr std::int32_t kCarriedMoneySection = 3, kBankMoneySection = 10;
constexpr std::int32_t kBackpackKind = 0, kBankKind = 2;

void ShowNotice(MessageBoxOp op, std::int32_t windowId) {
    GetMessageBoxStatic().Show(op, {.context = static_cast<std::uint32_t>(windowId)});
}

void ShowFull(std::int32_t kind, std::int32_t windowId) {
    GetMessageBoxStatic().ShowMsgContainerFull(kind, static_cast<std::uint32_t>(windowId),
                                               OnNoticeActivateWindow);
}

// Whether the value fits the room the money of the section has left.
bool FitsMoneyRoom(std::uint64_t value, std::int32_t section) {
    const std::int64_t room = GetMoneyRoom(kMoneyTemplate, section);
    // With a room of 500, a value of 500 fits and 501 does not. Asking for a room above 0 also
    // keeps a negative one out of the unsigned cast.
    return room > 0 && value <= static_cast<std::uint64_t>(room);
}

}  // namespace

void BankMoneyWindow::OnAttached() {
    picture_.Attach(BindIfPresent<CUiImage>(kPicture));
    // The field is kept here as well as in the selector because OnNotify gives it the focus.
    field_ = Bind<CUiNumberEdit>(kField);
    selector_.SetControls(BindIfPresent<CUiScrollBar>(kSlider), BindIfPresent<CUiLabel>(kMaximumLabel),
                          field_, BindIfPresent<CUiControl>(kUp), BindIfPresent<CUiControl>(kDown),
                          BindIfPresent<CUiControl>(kToMaximum), BindIfPresent<CUiControl>(kToMinimum),
                          BindIfPresent<CUiControl>(kPlusTen), BindIfPresent<CUiControl>(kPlusHundred));
}

void BankMoneyWindow::ReloadThumbnails() {
    picture_.SetSpriteHandle(GameWindowRegistry::GetInstance().PreviewCache().GetPreview(kMoneyTemplate, -1));
}

void BankMoneyWindow::Reset() {
    selector_.SetMaximum(0);
    selector_.SetMinimum(0);
    selector_.SetValue(0);
}

void BankMoneyWindow::Refresh() {
    std::uint64_t available = 0;
    if (!(IsDeposit() ? GetCarriedMoney(available) : GetBankMoney(available))) return;
    selector_.SetMaximum(available);
    selector_.SetMinimum(0);
    // An amount entered before a refresh is lost, as the value starts again at 1.
    selector_.SetValue(1);
}

void BankMoneyWindow::Open(std::uint64_t available) {
    // The caller has already read the available sum. The range and value are set before Show, so
    // the window does not appear with the previous sum.
    selector_.SetMaximum(available);
    selector_.SetMinimum(0);
    selector_.SetValue(1);
    Show();
    SetModal(true);
    GameWindowRegistry::GetInstance().ActivateWindow(this);
}

void BankMoneyWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == kListSelection && senderId == kSlider) selector_.SetFromSlider();
    if (code == kTextChanged && senderId == kField) selector_.SetFromText();
    if (code == ui_notify::kConfirmed && senderId == kField) Confirm();
    if (code == ui_notify::kShown) {
        RequestThumbnailReload();
        // The field takes the focus on each showing, so that an amount can be typed without a
        // click first.
        if (field_) SetFocusedChild(field_);
    }
    if (code == ui_notify::kCommand) {
        switch (senderId) {
            case kUp:
                selector_.Increment();
                break;
            case kDown:
                selector_.Decrement();
                break;
            case kToMaximum:
                selector_.SetToMaximum();
                break;
            case kToMinimum:
                selector_.SetToMinimum();
                break;
            case kPlusTen:
                selector_.AddTen();
                break;
            case kPlusHundred:
                selector_.AddHundred();
                break;
            case kOkButton:
                Confirm();
                break;
            case kCancelButton:
                ReturnToBank();
                break;
            default:
                break;
        }
    }
    // The base handler runs last for each code, even after Confirm or cancel has hidden the
    // window.
    GameWindow::OnNotify(senderId, code, argument);
}

void BankMoneyWindow::Confirm() {
    if (Send(selector_.GetValue())) ReturnToBank();
}

bool BankMoneyWindow::Send(std::uint64_t value) {
    // This is the sum available when the range was last set, not a fresh reading of the money.
    const std::uint64_t maximum = selector_.GetMaximum();
    if (IsDeposit()) {
        if (value > maximum) {
            ShowNotice(MessageBoxOp::ShowMsgNotEnoughMoneyB, Id());
            return false;
        }
        // Depositing 0 counts as done: no request is made and the window closes.
        if (value == 0) return true;
        // The server checks the bank's money limit again; this spares the request.
        if (!FitsMoneyRoom(value, kBankMoneySection)) {
            ShowFull(kBankKind, Id());
            return false;
        }
        // The cast cannot overflow, since FitsMoneyRoom has just bounded the value by a signed
        // 64-bit room.
        CreateRequestDepositMoney(static_cast<std::int64_t>(value));
        return true;
    }
    // An empty bank closes the window without a notice whatever the value. A deposit from an empty
    // purse differs: a value of 1 is above the maximum of 0 there and brings the notice.
    if (maximum == 0 || value == 0) return true;
    if (value > maximum) {
        ShowNotice(MessageBoxOp::ShowMsgNotEnoughMoneyA, Id());
        return false;
    }
    if (!FitsMoneyRoom(value, kCarriedMoneySection)) {
        // Carried money has no kind of its own in this notice; a full purse is reported as a full
        // backpack.
        ShowFull(kBackpackKind, Id());
        return false;
    }
    CreateRequestWithdrawMoney(static_cast<std::int64_t>(value));
    return true;
}

void BankMoneyWindow::ReturnToBank() {
    // The bank becomes idle and active before this window hides. If the bank is not found, the
    // window still hides.
    if (auto* bank = GameWindowRegistry::GetInstance().Find<BankWindow>(window_id::kBank)) {
        bank->SetIdle();
        GameWindowRegistry::GetInstance().ActivateWindow(bank);
    }
    Hide();
}
