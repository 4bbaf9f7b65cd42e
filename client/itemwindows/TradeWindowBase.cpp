/*
 * Keeps the names, title, message and sums of an exchange window beside the labels that show them.
 * A setter stores its value first and then writes the label if there is one, so names, title and
 * message may be set before the controls are bound; OnAttached writes the stored texts once the
 * labels exist. Buttons go through the same null check, so enabling or disabling one before
 * binding does nothing. A separate helper fills and opens the modal amount dialog.
 */
#include "client/itemwindows/TradeWindowBase.h"

#include "client/gamewindow/ItemDrags.h"
#include "client/masterdata/records/ItemTemplate.h"
#include "client/playerdata/ItemQueries.h"
#include "client/session/ClientSession.h"
#include "client/ui/UiText.h"
#include "client/ui/widgets/UiLabel.h"

void TradeWindowBase::OnAttached() {
    ownNameLabel_ = BindIfPresent<CUiLabel>(kOwnName);
    titleLabel_ = BindIfPresent<CUiLabel>(kTitle);
    ownMoneyLabel_ = BindIfPresent<CUiLabel>(kOwnMoney);
    partnerMoneyLabel_ = BindIfPresent<CUiLabel>(kPartnerMoney);
    messageLabel_ = BindIfPresent<CUiLabel>(kMessage);
    acceptButton_ = Bind<CUiControl>(kAcceptButton);
    cancelButton_ = Bind<CUiControl>(kCancelButton);
    ShowText(ownNameLabel_, ownName_);
    ShowText(titleLabel_, title_);
    ShowText(messageLabel_, message_);
}

void TradeWindowBase::EnableButton(CUiControl* button, bool enabled) {
    if (button) button->SetEnabled(enabled);
}

void TradeWindowBase::ShowText(CUiLabel* label, const std::u16string& text) {
    if (label) label->SetText(text);
}

void TradeWindowBase::SetTitleText(const std::u16string& text) {
    title_ = text;
    ShowText(titleLabel_, text);
}

void TradeWindowBase::SetMessageText(const std::u16string& text) {
    message_ = text;
    ShowText(messageLabel_, text);
}

void TradeWindowBase::SetOwnName(const std::u16string& name) {
    ownName_ = name;
    ShowText(ownNameLabel_, name);
}

void TradeWindowBase::SetTradeCaption(std::uint64_t money) {
    ownMoney_ = money;
    std::u16string text;
    UiFormatGroupedNumber(text, money);
    ShowText(ownMoneyLabel_, text);
}

void TradeWindowBase::SetPartnerMoney(std::uint64_t money) {
    partnerMoney_ = money;
    std::u16string text;
    UiFormatGroupedNumber(text, money);
    ShowText(partnerMoneyLabel_, text);
}

// Looks up one id twice, as the window to show and as the taker of the request; if either is
// missing, nothing opens and the caller is not told.
void TradeWindowBase::AskAmount(std::int32_t dialogId, const KQ_ItemIDPack& item, const KQ_ItemIDPack& source,
                                std::int32_t sourceKind, std::uint64_t maximum) {
    GameWindow* dialog = GameWindowRegistry::GetInstance().GetWindow(dialogId);
    auto* amounts = GameWindowRegistry::GetInstance().Find<AmountWindow>(dialogId);
    if (!dialog || !amounts) return;
    AmountRequest request;
    request.item = item;
    request.sourcePack = source;
    request.sourceKind = sourceKind;
    request.count = maximum;
    // The template's display name is used only when this lookup leaves the text empty.
    GetItemTemplateNameText(item._templateID, request.name);
    if (const ItemTemplate* itemTemplate = GetClientSession()->Registry().GetItemTemplate(item._templateID);
        itemTemplate && request.name.empty())
        request.name = itemTemplate->displayName.str();
    // The request goes in before the dialog shows, so that it opens with this item and maximum.
    amounts->SetAmountRequest(request);
    dialog->SetModal(true);
    dialog->Show();
    GameWindowRegistry::GetInstance().ActivateWindow(dialog);
}
