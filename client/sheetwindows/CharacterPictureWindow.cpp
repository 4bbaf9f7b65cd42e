/*
 * Lets the player try clothes on the own character before sending the new looks. Choosing a slot
 * lists its pending item and the fitting backpack clothes; choosing a list row writes that item to
 * the session's pending equipment, copies the pending equipment to the preview list and queues the
 * redraws. The chosen slot and the listed items link these steps, so a change of slot has to
 * refill the list before a row can be chosen. Sending is accepted once per showing, and the hidden
 * notice releases the model and returns the window to idle.
 */
#include "client/sheetwindows/CharacterPictureWindow.h"

#include "client/masterdata/records/ItemTemplate.h"
#include "client/playerdata/OwnPlayerData.h"
#include "client/session/ClientSession.h"
#include "client/session/RequestTcbs.h"
#include "client/ui/UiImage.h"
#include "client/ui/widgets/UiButton.h"
#include "client/ui/widgets/UiListBox.h"

namespace {

constexpr std::uint32_t kPictureStyle = 0x1000;
constexpr std::int16_t kSlotPictureSize = 48;
// The picture states of a slot: 2 pressed (its button) or selected (its label), 0 normal.
constexpr std::uint16_t kSelectedState = 2, kNormalState = 0;
// An item id of 0 counts as no item throughout this code, so choosing this pack empties the slot.
const KQ_ItemIDPack kNoItem{0, 0xFFFFFFFF};

ClientSession& Session() { return *GetClientSession(); }

// The own preview dresses in the pending worn equipment.
void SyncPreviewEquipment() {
    // The list is rebuilt from empty with one entry per position, empty ones included, so that
    // index n is always worn position n.
    std::vector<KQ_ItemIDPack>& preview = Session().previewEquipment;
    preview.clear();
    for (std::size_t position = 0; position < WornEquipmentList::kPositionCount; ++position)
        preview.push_back(Session().WornEquipment().GetPending(position));
}

}  // namespace

CharacterPictureWindow::CharacterPictureWindow() : GameWindow(kId), picture_(kId, kModelSlot) {}

void CharacterPictureWindow::OnAttached() {
    if (CUiControl* picture = Bind<CUiControl>(kPicture)) {
        // The style bit is added to the bits the control already has.
        picture->SetStyle(picture->GetStyle() | kPictureStyle);
        picture_.Attach(picture);
    }
    ModelPreview& preview = picture_.Preview();
    // The starting distance has to lie inside the range set next: -4.64 is between -4.75 and -2.0,
    // close to its start.
    preview.distance = -4.64f;
    preview.SetRangeStart(-4.75f);
    preview.SetRangeEnd(-2.0f);
    list_ = Bind<CUiListBox>(kItemList);
    if (list_) {
        // Cleared first, so that attaching again does not add the same two orders twice.
        list_->ClearSortFunctions();
        list_->AddSortFunction(UiCompareTextAscending);
        list_->AddSortFunction(UiCompareTextDescending);
    }
    // The pointers are not kept; later code finds these controls by id through FindChild.
    for (const Slot& slot : kSlots) {
        Bind<CUiImage>(slot.picture);
        Bind<CUiControl>(slot.label);
        Bind<CUiButton>(slot.button);
    }
    for (std::uint32_t id : {kCloseButton, kSendButton, kTakeOffButton}) Bind<CUiControl>(id);
    FillItemList();
}

void CharacterPictureWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kShown) {
        // The model is built before the preview list is brought up to date, which is why the
        // picture task below asks for a rebuild with 1.
        picture_.BuildModel();
        SetControlsEnabled(true);
        SyncPreviewEquipment();
        for (std::size_t row = 0; row < kSlots.size(); ++row) ReloadSlotPicture(row);
        // The selection outlives hiding, so the slot chosen last time is pressed again.
        if (selected_ != kNoSlot) SelectSlot(selected_);
        CreateReloadPictureCharaTcb(kId, 1);
        FillItemList();
        // From here IsBusy answers true until the hidden notice, whether or not a request is sent.
        state_ = kShown;
    } else if (code == ui_notify::kHidden) {
        picture_.ReleaseModel();
        state_ = kIdle;
    } else if (code == ui_notify::kCommand) {
        // A slot is chosen by its picture or its button; a click on its label selects nothing.
        for (std::size_t row = 0; row < kSlots.size(); ++row)
            if (senderId == kSlots[row].picture || senderId == kSlots[row].button)
                SelectSlot(static_cast<std::int32_t>(row));
        if (senderId == kTakeOffButton) ChooseItem(kNoItem);
        if (senderId == kSendButton) SendDressUp();
        if (senderId == kCloseButton) Hide();
    } else if (code == CUiListBox::kSelectionChanged && senderId == kItemList && list_) {
        // A row holds its item's place in the listed items, so that a sorted list still chooses it.
        if (const CUiListItem* row = list_->GetItem(list_->GetCurSel()); row && row->data < listed_.size())
            ChooseItem(listed_[row->data]);
    } else if (code == ui_notify::kDragBegun && senderId == kPicture) {
        picture_.BeginTurning(kPicture);
    } else if (code == ui_notify::kFrame && IsShown()) {
        // The turn is advanced every frame, then a redraw is queued with 0, which keeps the
        // clothes as they are.
        picture_.EachFrame();
        CreateReloadPictureCharaTcb(kId, 0);
    }
    GameWindow::OnNotify(senderId, code, argument);
}

// The row is an index into kSlots, not a looks slot: row 0 edits looks slot 7. A row outside the
// table leaves the selection as it was.
void CharacterPictureWindow::SelectSlot(std::int32_t row) {
    if (row < 0 || static_cast<std::size_t>(row) >= kSlots.size()) return;
    selected_ = row;
    // All slots are visited, so that the one chosen before goes back to normal.
    for (std::size_t i = 0; i < kSlots.size(); ++i) {
        const bool chosen = static_cast<std::int32_t>(i) == row;
        for (std::uint32_t id : {kSlots[i].button, kSlots[i].label})
            if (CUiControl* control = FindChild(id))
                control->SetState(chosen ? kSelectedState : kNormalState);
    }
    FillItemList();
}

// Rebuilds the listed items and the list rows together, the pending item first and the backpack's
// clothes after it. With a pending item and two fitting clothes the rows carry 0, 1 and 2, their
// places in listed_. Without a selected slot both stay empty.
void CharacterPictureWindow::FillItemList() {
    listed_.clear();
    if (!list_) return;
    list_->DeleteAllItems();
    if (selected_ == kNoSlot) return;
    const auto looksSlot = static_cast<std::size_t>(kSlots[static_cast<std::size_t>(selected_)].looksSlot);
    const KQ_ItemIDPack current = Session().WornEquipment().GetPending(looksSlot);
    if (current._itemID != 0) listed_.push_back(current);
    const std::uint8_t wearIndex =
        Session().Registry().GetWearedContainerIndex(static_cast<std::uint32_t>(looksSlot));
    std::vector<KQ_ItemIDPack> clothes;
    SimpleItemInfo backpack;
    // Both calls must succeed; otherwise the list offers just the pending item, if there is one.
    if (Session().GetWornSlot0SimpleItemInfo(backpack) &&
        Session().ListContainerClothesForLooksPart(backpack._item_id, wearIndex, clothes))
        listed_.insert(listed_.end(), clothes.begin(), clothes.end());
    for (std::size_t index = 0; index < listed_.size(); ++index) {
        const KQ_ItemIDPack& item = listed_[index];
        std::u16string name;
        // The item's colour text is preferred, then the template's display name. An item with
        // neither still gets a row, with an empty name.
        if (!Session().GetItemColorText(item._itemID, name)) {
            const ItemTemplate* itemTemplate = Session().Registry().GetItemTemplate(item._templateID);
            name = itemTemplate ? itemTemplate->displayName.str() : std::u16string();
        }
        list_->AddItem(name, index);
    }
    if (current._itemID != 0) list_->SetCurSel(0);
}

void CharacterPictureWindow::ChooseItem(const KQ_ItemIDPack& item) {
    if (selected_ == kNoSlot) return;
    const auto row = static_cast<std::size_t>(selected_);
    // The pending entry is written before the copy, because SyncPreviewEquipment reads the pending
    // entries.
    Session().WornEquipment().SetPending(static_cast<std::size_t>(kSlots[row].looksSlot), item);
    SyncPreviewEquipment();
    CreateReloadItemThumbnailsTcb(kId, static_cast<std::int32_t>(kSlots[row].picture), item);
    CreateReloadPictureCharaTcb(kId, 1);
}

void CharacterPictureWindow::SendDressUp() {
    // A second press finds the state at request sent and creates no further request.
    if (state_ != kShown) return;
    CreateRequestDressUpTcb();
    state_ = kRequestSent;
    SetControlsEnabled(false);
}

void CharacterPictureWindow::SetControlsEnabled(bool enabled) {
    for (const Slot& slot : kSlots)
        for (std::uint32_t id : {slot.picture, slot.button})
            if (CUiControl* control = FindChild(id)) control->SetEnabled(enabled);
    for (std::uint32_t id : {kItemList, kCloseButton, kSendButton})
        if (CUiControl* control = FindChild(id)) control->SetEnabled(enabled);
}

void CharacterPictureWindow::ReloadSlotPicture(std::size_t row) {
    const KQ_ItemIDPack item =
        Session().WornEquipment().GetPending(static_cast<std::size_t>(kSlots[row].looksSlot));
    ReloadItemPicture(static_cast<std::int32_t>(kSlots[row].picture), item);
}

void CharacterPictureWindow::ReloadItemPicture(std::int32_t control, const KQ_ItemIDPack& item) {
    // The cast gives null both for a missing control and for one that is no image, and either is
    // passed over.
    auto* picture = dynamic_cast<CUiImage*>(FindChild(static_cast<std::uint32_t>(control)));
    if (!picture) return;
    // An empty item sets the sprite to -1 without asking the preview cache.
    picture->sprite = item._itemID != 0
                          ? GameWindowRegistry::GetInstance().PreviewCache().GetPreview(item._templateID, -1)
                          : -1;
    picture->spriteWidth = picture->spriteHeight = kSlotPictureSize;
}

void CharacterPictureWindow::ReloadThumbnails() {
    RenderPicture(0);
    for (std::size_t row = 0; row < kSlots.size(); ++row) ReloadSlotPicture(row);
}

void CharacterPictureWindow::RenderPicture(std::int32_t flag) {
    // A picture task can run after the window was hidden and its model released, so nothing is
    // drawn then.
    if (IsShown()) picture_.Render(flag != 0);
}
