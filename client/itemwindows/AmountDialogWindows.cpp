/*
 * Drives five dialogs that ask for an amount and turn it into a request or an offer.
 * SetAmountRequest stores the request and gives the selector its range; after that, control events
 * change the selector, and OnOk reads the final amount from it and hands it to the virtual Send.
 * The Send overrides differ in the room they check and in what they create, and their result
 * decides whether the dialog hides. Send, the picture and the tooltip all read request_, so it has
 * to be set before the dialog is used.
 */
#include "client/itemwindows/AmountDialogWindows.h"

#include <algorithm>
#include <limits>

#include "client/core/GameWindowIds.h"
#include "client/core/SupportTexts.h"
#include "client/gamewindow/CapacityChecks.h"
#include "client/gamewindow/ItemTooltip.h"
#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/gamewindow/WindowAbilities.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/masterdata/records/ItemTemplate.h"
#include "client/playerdata/ItemQueries.h"
#include "client/session/ClientSession.h"
#include "client/session/RequestBatches.h"
#include "client/session/RequestTcbs.h"
#include "client/ui/UiImage.h"
#include "client/ui/UiManager.h"
#include "client/ui/widgets/UiLabel.h"
#include "client/ui/widgets/UiNumberEdit.h"
#include "client/ui/widgets/UiScrollBar.h"

namespace {

constexpr std::uint32_t kListSelection = 256;
constexpr std::uint32_t kTextChanged = 2048;
// Stands for no storage at all: it equals none of the kinds below, so HasRoom takes its default
// branch and 281 refuses money that comes from it.
constexpr std::int32_t kNoKind = 11;
constexpr std::int32_t kBackpackKind = 0, kCargoKind = 1, kBankKind = 2, kHangarKind = 4, kTradeKind = 9;
constexpr std::int32_t kCarriedMoney = 3, kBankMoney = 10;
constexpr std::uint32_t kMoneyTemplate = 500000;
constexpr std::int32_t kTradingText = 274;

ClientSession& Session() { return *GetClientSession(); }

// The most of the template one request moves: the money limit, a countable template's stack, else 1.
// Money is told by its own kind: its kind group holds the materials too, which stack to their maximum.
std::uint64_t StackLimit(std::uint32_t templateId) {
    if (kqItemTemplateUtil::Instance().IsMoneyTemplate(templateId))
        return static_cast<std::uint64_t>(kMoneyLimit);
    const ItemTemplate* itemTemplate = Session().Registry().GetItemTemplate(templateId);
    // A countable template with a maximum of 200 gives 200. An uncountable one gives 1 whatever
    // its maximum says, and so does a template the registry does not know.
    if (itemTemplate && itemTemplate->countable) return itemTemplate->maximumCount;
    return 1;
}

// Whether the amount of the template fits the own storage of the kind.
bool HasRoom(std::int32_t kind, std::uint32_t templateId, std::uint64_t amount) {
    const auto id = static_cast<std::int32_t>(templateId);
    switch (kind) {
        case kBackpackKind:
            return HasBackpackRoom(templateId, amount) != 0;
        case kCargoKind:
            return HasVehicleCargoRoom(templateId, amount) != 0;
        case kBankKind:
            // An unknown template counts as no room. The last argument is the kind flag as a bool,
            // the same test by which BankWindow splits its contents over two tabs.
            return Session().Registry().GetItemTemplate(templateId) &&
                   CanAddToBank(id, amount, GetItemTemplateKindFlag(templateId) != 0) != 0;
        case kHangarKind:
            return CanAddToHangar(id, amount) != 0;
        // Kinds without a case pass unchecked, the money kinds among them; 280 checks the room for
        // money itself and does not come here with it.
        default:
            return true;
    }
}

void ShowFull(std::int32_t kind, std::int32_t windowId) {
    GetMessageBoxStatic().ShowMsgContainerFull(kind, static_cast<std::uint32_t>(windowId),
                                               OnNoticeActivateWindow);
}

}  // namespace

void AmountDialogWindow::OnAttached() {
    picture_.Attach(Bind<CUiImage>(kPicture));
    name_ = Bind<CUiLabel>(kName);
    // The controls go in by position, the to-maximum button before the to-minimum one although
    // their ids run the other way (208 and 207). A layout may lack those fetched with
    // BindIfPresent.
    selector_.SetControls(BindIfPresent<CUiScrollBar>(kSlider), BindIfPresent<CUiLabel>(kMaximumLabel),
                          Bind<CUiNumberEdit>(kField), BindIfPresent<CUiControl>(kUp),
                          BindIfPresent<CUiControl>(kDown), BindIfPresent<CUiControl>(kToMaximum),
                          BindIfPresent<CUiControl>(kToMinimum), BindIfPresent<CUiControl>(kPlusTen),
                          BindIfPresent<CUiControl>(kPlusHundred));
}

// The tests are independent and none returns early, so the base handler gets each notification
// last, even when OnOk or cancel has just hidden the dialog.
void AmountDialogWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == kListSelection && senderId == kSlider) selector_.SetFromSlider();
    if (code == ui_notify::kConfirmed && senderId == kField) OnOk();
    if (code == kTextChanged && senderId == kField) selector_.SetFromText();
    // SetAmountRequest changes the item without touching the picture, so the picture is asked for
    // again on each showing.
    if (code == ui_notify::kShown) RequestThumbnailReload();
    if (code == CUiImage::kMouseEntered && senderId == kPicture)
        ShowItemTooltip(request_.item, static_cast<std::int32_t>(pictureSource_), -1);
    // A press on the picture starts no drag once the pointer has left it.
    if (code == CUiImage::kMouseLeft && senderId == kPicture)
        CUiManager::GetInstance().ClearPendingDragStart();
    if (code == ui_notify::kCommand) {
        // The selector sees the sender first, which is why the step buttons have no cases in the
        // switch below.
        selector_.PressButton(senderId);
        switch (senderId) {
            case kOkButton:
                OnOk();
                break;
            case kCancelButton:
                Hide();
                break;
            default:
                break;
        }
    }
    GameWindow::OnNotify(senderId, code, argument);
}

void AmountDialogWindow::Reset() {
    if (name_) name_->SetText(u"");
    selector_.SetValue(0);
    request_ = {};
    // Both kinds are set by hand because a kind of 0 would name the backpack.
    request_.sourceKind = kNoKind;
    request_.section = kNoKind;
}

// Owned items and items lying in the world are looked up through different session calls; 280 is
// the one dialog here that uses the world's. A failed lookup gives -1 regardless of what it left
// in the variable.
std::int32_t AmountDialogWindow::PictureColour() const {
    std::int32_t colour = -1;
    const std::uint64_t itemId = request_.item._itemID;
    const bool found = pictureSource_ == PictureSource::kOwned
                           ? Session().GetItemColorValue(itemId, colour)
                           : Session().GetSpaceItemColorValue(itemId, colour);
    return found ? colour : -1;
}

void AmountDialogWindow::ReloadThumbnails() {
    picture_.SetSpriteHandle(GameWindowRegistry::GetInstance().PreviewCache().GetPreview(
        request_.item._templateID, PictureColour()));
}

void AmountDialogWindow::SetAmountRequest(const AmountRequest& request) {
    request_ = request;
    // With 300 pieces and a stack limit of 200 the maximum is 200, and the dialog starts at 200
    // for kAll, 1 for kOne and 0 for kZero. The range is set before the value so that the value is
    // not set against the previous item's range.
    const std::uint64_t available = std::min(request.count, StackLimit(request.item._templateID));
    if (name_) name_->SetText(request.name);
    selector_.SetMinimum(0);
    selector_.SetMaximum(available);
    selector_.SetValue(start_ == Start::kAll ? available : start_ == Start::kZero ? 0 : 1);
}

void AmountDialogWindow::OnOk() {
    const std::uint64_t amount = selector_.GetValue();
    // The short circuit keeps 0 away from Send, whose overrides count on an amount above 0.
    if (amount == 0 || Send(amount)) Hide();
}

// 4294967295 still passes. 4294967296 would wrap to 0 in the cast, so it is refused and count
// stays untouched; the Send overrides then create no request and let the dialog hide.
bool AmountDialogWindow::ItemCount(std::uint64_t amount, std::uint32_t& count) {
    if (amount > std::numeric_limits<std::uint32_t>::max()) return false;
    count = static_cast<std::uint32_t>(amount);
    return true;
}

bool AmountDialogWindow::IsMoney() const {
    return kqItemTemplateUtil::Instance().IsMoneyTemplate(request_.item._templateID);
}

// The section is the destination's kind. Each path returns true, so the dialog also hides after
// the notice about a full destination, where 280 and 282 stay open.
bool AmountDialogWindow279::Send(std::uint64_t amount) {
    std::uint32_t count = 0;
    if (!ItemCount(amount, count)) return true;
    if (!HasRoom(request_.section, request_.item._templateID, amount)) {
        ShowFull(request_.section, kId);
        return true;
    }
    CreateRequestMoveItemTcb(request_.destinationPack._itemID, request_.item._itemID, count, -1);
    return true;
}

bool AmountDialogWindow280::Send(std::uint64_t amount) {
    if (IsMoney()) {
        // Money can only go to the purse or the bank; another section sends nothing and keeps the
        // dialog open.
        if (request_.section != kCarriedMoney && request_.section != kBankMoney) return false;
        const std::int64_t room = GetMoneyRoom(kMoneyTemplate, request_.section);
        // The sign is tested before the cast, since a room of -1 would become the largest unsigned
        // value and let any amount pass.
        if (room < 0 || amount > static_cast<std::uint64_t>(room)) {
            // The notice names the storage that holds the money, so section 10 is reported as the
            // bank (2) and section 3 as the backpack (0).
            ShowFull(request_.section == kBankMoney ? kBankKind : kBackpackKind, kId);
            return false;
        }
        CreateRequestPickUpItemTcb(request_.item._itemID, amount, request_.section == kBankMoney ? 1 : 0);
        return true;
    }
    std::uint32_t count = 0;
    if (!ItemCount(amount, count)) return true;
    if (!HasRoom(request_.section, request_.item._templateID, amount)) {
        ShowFull(request_.section, kId);
        return false;
    }
    CreateRequestPutDownItemTcb2(request_.item._itemID, request_.destinationPack._itemID, count);
    return true;
}

bool AmountDialogWindow281::Send(std::uint64_t amount) {
    const tagQN_3DVECTOR position = PutDownPosition();
    if (IsMoney()) {
        // Kinds 0 and 3 both mean carried money and send 0 as the last argument, the bank's money
        // sends 1. Money from elsewhere is not put down and the dialog stays open.
        if (request_.sourceKind == kBackpackKind || request_.sourceKind == kCarriedMoney)
            CreateRequestPutDownMoneyTcb(position, amount, 0);
        else if (request_.sourceKind == kBankMoney)
            CreateRequestPutDownMoneyTcb(position, amount, 1);
        else
            return false;
        return true;
    }
    std::uint32_t count = 0;
    if (ItemCount(amount, count)) CreateRequestPutDownItemTcb(request_.item._itemID, position, count);
    return true;
}

bool AmountDialogWindow282::Send(std::uint64_t amount) {
    if (!GameWindowRegistry::GetInstance().GetWindow(window_id::kTrade)) return true;
    std::uint32_t count = 0;
    // Money has no branch of its own here, so a sum is bound to 32 bits like an item count.
    if (!ItemCount(amount, count)) return true;
    if (!CanAddToTradeContainer(static_cast<std::int32_t>(request_.item._templateID), amount)) {
        ShowFull(kTradeKind, kId);
        return false;
    }
    // Only while a partner is set does anything move, and only then is the trade said to go on.
    if (MoveItemToTradeBox(request_.item._itemID, count))
        SetWindowMessageLine(window_id::kTrade, ResourceText(kTradingText));
    return true;
}

bool AmountDialogWindow283::Send(std::uint64_t amount) {
    // The offer is made before the refreshes because the backpack's money label subtracts what the
    // hand-in window holds. No room is checked here and the amount keeps its 64 bits.
    if (auto* handIn = GameWindowRegistry::GetInstance().Find<HandInOfferWindow>(window_id::kTradeList))
        handIn->OfferItem(request_.item, amount);
    RefreshWindowIfShown(window_id::kBackpack);
    RefreshWindowIfShown(window_id::kContainer);
    return true;
}
