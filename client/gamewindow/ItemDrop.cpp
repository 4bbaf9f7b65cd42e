// The end of an item drag that no control took: an item put down into the world, a world item picked up
// by dropping it on the own figure, money or an item taken out of the bank, a product discarded.
#include <vector>

#include "client/core/GameState.h"
#include "client/core/SupportTexts.h"
#include "client/gamewindow/DragPayload.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/ItemDrags.h"
#include "client/gamewindow/JournalPosting.h"
#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/gamewindow/WindowGates.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/masterdata/records/ItemTemplate.h"
#include "client/player/PlayerObject.h"
#include "client/player/PlayerTcbs.h"
#include "client/playerdata/ItemQueries.h"
#include "client/playerdata/StatusValues.h"
#include "client/session/ClientSession.h"
#include "client/session/RequestTcbs.h"
#include "client/ui/UiManager.h"
#include "client/xm/XmPicking.h"
#include "platform/text/WideFormat.h"
#include "platform/window/AppWindow.h"
#include "qn/QnGlobal.h"

namespace {

constexpr std::uint32_t kOwnFigureKind = 256;
// The reach of the pick on the own figure grows from 10 to 50 when HasBodyItem answers true.
constexpr float kOnFootReach = 10.0f;
constexpr float kVehicleReach = 50.0f;
constexpr std::int32_t kTextCannotCarry = 424;
constexpr std::int32_t kTextCriminal = 383;
constexpr std::int32_t kHangarKind = 4;
constexpr std::int32_t kDevelopWaiting = 2;
constexpr std::int32_t kCampKind = 34;

ClientSession& Session() { return *GetClientSession(); }
GameWindowRegistry& Windows() { return GameWindowRegistry::GetInstance(); }

template <class W = ItemDropWindow>
W* DropWindow(std::int32_t id) {
    // The result can be null, so callers test it before use.
    return Windows().Find<W>(id);
}

// The kind group of the drops, with money told apart from the materials that share its group: only money
// goes down as a sum.
std::int32_t DropGroup(std::uint32_t templateId) {
    const kqItemTemplateUtil& kinds = kqItemTemplateUtil::Instance();
    if (kinds.IsMoneyTemplate(templateId)) return kqItemTemplateUtil::kMoneyKind;
    const std::int32_t group = kinds.KindGroup(templateId);
    // A material that shares the money group answers 0, which sends it to the ordinary item branch
    // of PutDownDraggedItem.
    return group == kqItemTemplateUtil::kMoneyKind ? 0 : group;
}

// The cursor decides the direction: away from the own figure the item goes down into the world, on
// the figure it is taken out of the bank to the player.
void BankDrop(const ItemDragPayload& payload) {
    if (!IsCursorOnOwnFigure()) {
        PutDownDraggedItem(payload);
        return;
    }
    if (kqItemTemplateUtil::Instance().IsMoneyTemplate(payload.item._templateID)) {
        // Money leaves the bank by an amount the player enters, so the window is asked to open its
        // own dialogue instead of moving an item.
        if (auto* bank = DropWindow(266)) bank->OpenWithdrawMoneyAmount();
        return;
    }
    std::int32_t destination = 0;
    // An item with the kind flag keeps destination 0, the backpack. The others go to the cargo,
    // destination 1, and are refused with a journal line when HasBodyItem is false.
    if (!GetItemTemplateKindFlag(payload.item._templateID)) {
        if (!HasBodyItem()) {
            PostCannotPutItem(0);
            return;
        }
        destination = 1;
    }
    MoveOwnedItem(payload.sourceWindowId, payload.sourceElementId, payload.sourceKind, payload.sourcePack,
                  payload.item, destination);
}

bool IsDevelopWindow(std::int32_t id) { return id == 212 || id == 222 || id == 226 || id == 230; }

// The item leaves the window it was dragged out of, by that window and the control it left.
void LeaveWindow(const ItemDragPayload& payload) {
    // A closed gate ends the drag without any effect, whichever window the item came from.
    if (!ItemDragGate()) return;
    const std::int32_t element = payload.sourceElementId;
    const bool listElement = element >= 200 && element <= 202;
    switch (payload.sourceWindowId) {
        case 287:
            if (IsCursorOnOwnFigure()) PickUpLootItem(payload.item);
            return;
        case 273:
            // Letting go outside all windows just takes the item off this window's list; nothing
            // is put down in the world.
            if (element == 201)
                if (auto* transfer = DropWindow(273)) transfer->RemoveItem(payload.item);
            return;
        case 266:
            if (listElement) BankDrop(payload);
            return;
        case 244:
            if (element != 200) return;
            // The put-down runs for any source kind, but the window is locked for a hangar item
            // alone, and then just when a request was sent or the split window opened. Locking it
            // after a 0 would leave it waiting for nothing.
            if (PutDownDraggedItem(payload) && payload.sourceKind == kHangarKind) {
                if (auto* waiting = Windows().FindShown<ItemDropWindow>(244)) {
                    Windows().GetWindow(244)->SetEnabled(false);
                    waiting->SetPendingMode(ItemDropWindow::kHangarPutDownPending);
                }
            }
            return;
        case 243:
            if (element == 200) PutDownDraggedItem(payload);
            return;
        case 242:
            if (listElement) PutDownDraggedItem(payload);
            return;
        default:
            // A source window that is neither listed above nor a develop window ignores the drop.
            if (IsDevelopWindow(payload.sourceWindowId)) PutDownFromDevelopWindow(payload);
            return;
    }
}

}  // namespace

bool IsCursorOnOwnFigure() {
    const GameState* state = FindGameState();
    CXmPickingChecker* checker = GetPickingChecker();
    if (!state || !checker) return false;
    const tagQN_2DVECTOR point{static_cast<float>(state->cursorPoint[0]),
                               static_cast<float>(state->cursorPoint[1])};
    CXmObjectData* hit = nullptr;
    // A successful pick must also have delivered an object. For example, a figure 30 away is
    // within reach with a body item but not on foot.
    return checker->CheckPicking(point, &hit, HasBodyItem() ? kVehicleReach : kOnFootReach, kOwnFigureKind) &&
           hit;
}

void ItemDragPayload::OnDragEnd() {
    // The windows are looked for under the pointer as it stands at the release; the own figure is picked at
    // the cursor of the last control poll, as the world's picking is.
    const platform::AppWindow* application = QN::g_pGlobal->pWindow;
    if (!FindGameState() || !application) return;
    const platform::Point cursor = application->CursorClientPosition();
    // A release over any window is left alone here, so dropping an item back onto its own window
    // does not throw it into the world.
    if (CUiManager::GetInstance().HitTestWindow(static_cast<std::int16_t>(cursor.x),
                                                static_cast<std::int16_t>(cursor.y)))
        return;
    // An unset source marks an item dragged from the world, which has no window to leave; it is
    // picked up when dropped on the own figure and otherwise stays where it is.
    if (IsSourceUnset()) {
        if (IsCursorOnOwnFigure()) PickUpSpaceItemByIds(item);
        return;
    }
    LeaveWindow(*this);
}

std::int32_t PickUpSpaceItem(const KQ_SpaceCoordItem& item) {
    if (!Session().Registry().GetItemTemplate(item.TemplateID)) return 0;
    ItemDropWindow* taker = nullptr;
    // The kind flag chooses who takes the item: window 242 when it is set, else window 243, which
    // also needs a body item.
    if (GetItemTemplateKindFlag(item.TemplateID)) {
        taker = DropWindow(242);
    } else if (!HasBodyItem()) {
        PostCannotPutItem(0);
        return 0;
    } else {
        taker = DropWindow(243);
    }
    if (!taker) return 0;
    taker->TakeSpaceItem(item);
    // Tells that a window was handed the item, not that the pick-up has succeeded.
    return 1;
}

std::int32_t PickUpSpaceItemByIds(const KQ_ItemIDPack& item) {
    SpaceItemEntry entry;
    // Looked up by item id alone; the template used from here on is the one in the stored entry.
    if (!Session().SpaceItems().GetSpaceCoordItemEx(item._itemID, entry)) return 0;
    return PickUpSpaceItem(entry.item);
}

std::int32_t PickUpLootItem(const KQ_ItemIDPack& item) {
    SpaceItemEntry entry;
    // The loot record must agree in template as well as in id, so a drag that no longer matches
    // the record picks up nothing.
    if (!Session().LootCache().FindRecord(item._itemID, entry) || entry.item.TemplateID != item._templateID)
        return 0;
    return PickUpSpaceItem(entry.item);
}

// Answers 1 when a request was made or the split window opened, and 0 otherwise; LeaveWindow
// relies on this to decide whether a hangar has to wait.
std::int32_t PutDownDraggedItem(const ItemDragPayload& payload) {
    std::uint64_t count = 0;
    if (!Session().GetItemCount(payload.item._itemID, count) || static_cast<std::int64_t>(count) <= 0)
        return 0;
    const ItemTemplate* itemTemplate = Session().Registry().GetItemTemplate(payload.item._templateID);
    if (!itemTemplate) return 0;
    // A countable stack leaves here, so what reaches the switch is a single piece or an item that
    // is not countable.
    if (itemTemplate->countable && count != 1) {
        // Without the split window nothing opens, and a hangar must not wait for an answer.
        return OpenSplitAmountWindow({.sourceKind = payload.sourceKind,
                                      .sourcePack = payload.sourcePack,
                                      .item = payload.item,
                                      .name = itemTemplate->secondName.str(),
                                      .count = count})
                   ? 1
                   : 0;
    }
    const tagQN_3DVECTOR position = PutDownPosition();
    switch (DropGroup(payload.item._templateID)) {
        case kqItemTemplateUtil::kMoneyKind:
            // Carried money, kinds 0 and 3, and bank money, kind 10, differ in the last argument
            // of the request, 0 against 1. Money from another place is not put down.
            if (payload.sourceKind == 0 || payload.sourceKind == 3) {
                CreateRequestPutDownMoneyTcb(position, count, 0);
                return 1;
            }
            if (payload.sourceKind == 10) {
                CreateRequestPutDownMoneyTcb(position, count, 1);
                return 1;
            }
            return 0;
        case kCampKind:
            if (std::vector<std::int32_t> values = Session().PlayerRecord().OptionInfo;
                StatusValues(values).IsValue4Positive()) {
                PostJournalInfo(ResourceText(kTextCriminal));
            } else if (GameWindow* putDown = Windows().GetWindow(297)) {
                // A window that is already open is brought to the front and keeps the item it has;
                // a closed one is given the new item before it is shown.
                if (putDown->IsShown()) {
                    Windows().ActivateWindow(putDown);
                } else {
                    if (auto* taker = DropWindow(297)) taker->SetItem(payload.item);
                    putDown->Show();
                }
            }
            // Neither the journal line nor the window is a request, so the caller is told 0 in
            // both cases.
            return 0;
        default: {
            // Only a request made counts: a put-down of an item the store does not know asks for nothing.
            std::int32_t result = 0;
            SimpleItemInfo info;
            if (Session().ItemStore().GetSimpleItemInfo(result, payload.item._itemID, info) !=
                PlayerItemStore::kDone)
                return 0;
            CreateRequestPutDownItemTcb(payload.item._itemID, position, 1);
            return 1;
        }
    }
}

void PutDownFromDevelopWindow(const ItemDragPayload& payload) {
    // Money is never put down from these windows.
    if (kqItemTemplateUtil::Instance().IsMoneyTemplate(payload.item._templateID)) return;
    std::uint64_t count = 0;
    if (!Session().GetItemCount(payload.item._itemID, count) || static_cast<std::int64_t>(count) <= 0) return;
    // The loop has no break: whichever of the four windows are shown get the waiting state and are
    // disabled, not just the one the item came from. This happens before the request is created.
    for (std::int32_t id : {212, 226, 230, 222}) {
        GameWindow* develop = Windows().GetShownWindow(id);
        if (!develop) continue;
        if (auto* waiting = DropWindow(id)) waiting->SetDevelopState(kDevelopWaiting);
        develop->SetEnabled(false);
    }
    // The whole count goes down in one request, without the split window that PutDownDraggedItem
    // offers for a stack.
    CreateRequestPutDownItemTcb(payload.item._itemID, PutDownPosition(), static_cast<std::uint32_t>(count));
}

void PostCannotPutItem(std::int32_t containerKind) {
    std::u16string container;
    GetContainerKindName(containerKind, container);
    // The text is a format that takes the container's name, so a changed text must keep a place
    // for one string.
    PostJournalInfo(platform::WideFormatString(ResourceText(kTextCannotCarry).c_str(), container.c_str()));
}

tagQN_3DVECTOR PutDownPosition() {
    tagQN_3DVECTOR position{};
    // Without a game state or an own player the position stays at the origin and is still raised.
    // A player at (3, 1, 7) gives (3, 1.5, 7).
    if (const GameState* state = FindGameState(); state && state->GetOwnPlayer())
        position = state->GetOwnPlayer()->pose.translation;
    return position + tagQN_3DVECTOR{0.0f, 0.5f, 0.0f};
}
