/*
 * Keeps the own character's named places: adds the current position under a typed name, asks
 * before deleting one, and moves the set between memory and the bookmark file. bookmarks_ is the
 * master copy and the list box a view of it, rebuilt by FillRows after a change, with each row
 * carrying its bookmark's index because sorting changes the row order. Button and edit box events
 * enter through OnNotify, and Refresh brings the counter, the add button and several other windows
 * into step. OnAttached must bind the controls and load the bookmarks first, which IsReady checks.
 */
#include "client/sheetwindows/CoordinateListWindow.h"

#include "client/core/GameState.h"
#include "client/core/SupportTexts.h"
#include "client/gamewindow/MessageWindow.h"
#include "client/player/PlayerObject.h"
#include "client/session/ClientSession.h"
#include "client/sheetwindows/CoordinateBookmarks.h"
#include "client/ui/UiManager.h"
#include "client/ui/files/UiLayout.h"
#include "client/ui/files/UiLayoutNodes.h"
#include "client/ui/files/UiLayoutRegistry.h"
#include "client/ui/widgets/UiButton.h"
#include "client/ui/widgets/UiEditBox.h"
#include "client/ui/widgets/UiLabel.h"
#include "platform/text/WideFormat.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF, kFullColour = 0xFFFF0000;
// A row without a bookmark shows no text.
constexpr std::uint32_t kNoInk = 0;
constexpr std::int32_t kDeleteQuestionText = 430;
constexpr std::uint32_t kScrollFaces[] = {0, 6022, 6020, 6021};
constexpr char16_t kNoIcon = u' ';

// Answers 0 when the area is neither ground nor space. A bookmark saved with 0 matches neither 1
// nor 2, so ItemTextColour draws it white and the destination windows leave it out.
std::uint16_t CurrentAreaKind() {
    const GameState* state = GetGameState();
    if (state->IsGroundArea()) return 1;
    return state->IsSpaceArea() ? 2 : 0;
}

bool NameHasNoDoubleQuote(const std::u16string& name) { return name.find(u'"') == std::u16string::npos; }

// The message box carries the window's id, not a pointer, so an answer that arrives after the
// window has gone finds nothing and is dropped.
void OnDeleteAnswer(std::int32_t button, std::uint32_t windowId) {
    if (auto* window = GameWindowRegistry::GetInstance().Find<CoordinateListWindow>(std::int32_t(windowId)))
        window->DeleteAnswered(button == kBoxAccept);
}

}  // namespace

bool CompareDestinationIndex(const CUiListItem& first, const CUiListItem& second) {
    return static_cast<std::uint32_t>(first.data) <= static_cast<std::uint32_t>(second.data);
}

std::uint32_t BookmarkListBox::ItemTextColour(std::uintptr_t data) const {
    const DestinationRecord* record = bookmarks_.GetAt(static_cast<std::int32_t>(data));
    const std::uint16_t here = GetGameState()->IsGroundArea() ? 1 : 2;
    if (!record) return kNoInk;
    return record->areaKind == here ? GetDrawColor() : kWhite;
}

// Writes what is still pending: a deletion, a bookmark file of an old version, or an addition
// whose immediate save failed.
CoordinateListWindow::~CoordinateListWindow() {
    if (saveNeeded_) SaveBookmarks();
}

void CoordinateListWindow::Create() {
    const CUiLayout* layout = CUiLayoutRegistry::GetInstance().FindLayout(kId);
    if (layout) const_cast<CUiLayout*>(layout)->BuildWindowNode(*this);
    // The list is made by hand, because the row colours come from BookmarkListBox's override; the
    // layout node supplies its style, place and font. The other controls are built from their
    // nodes further down.
    auto made = std::make_unique<BookmarkListBox>(bookmarks_);
    BookmarkListBox* list = made.get();
    AddChild(std::move(made));
    if (const auto* node = layout ? dynamic_cast<const CUiListBoxNode*>(layout->FindNode(kList)) : nullptr) {
        list->Create(this, node->style, node->id, node->spriteSet, u"", node->x, node->y, node->width,
                     node->height);
        list->SetHighlightSpriteSet(node->highlightSpriteSet);
        list->SetColor(node->colour);
        list->SetFont(node->font);
        list->SetItemHeight(node->itemHeight);
        if (node->itemLayout1 != 0)
            list->SetItemLayout(node->itemLayout1, node->itemLayout2, node->itemLayout3, node->itemLayout4,
                                kWhite);
        if (node->scrollBarFlag == 1)
            list->CreateScrollBar(kScrollFaces[0], kScrollFaces[1], kScrollFaces[2], kScrollFaces[3]);
    }
    if (layout)
        for (std::uint32_t node : {kAddButton, 100u, kCountLabel, kNameBox, kDeleteButton})
            const_cast<CUiLayout*>(layout)->BuildNode(*this, node);
    OnAttached();
}

void CoordinateListWindow::OnAttached() {
    list_ = Bind<BookmarkListBox>(kList);
    nameBox_ = Bind<CUiEditBox>(kNameBox);
    add_ = Bind<CUiButton>(kAddButton);
    delete_ = Bind<CUiButton>(kDeleteButton);
    count_ = Bind<CUiLabel>(kCountLabel);
    if (list_) {
        list_->ClearSortFunctions();
        for (UiListSortPredicate compare :
             {CompareDestinationIndex, UiCompareTextAscending, UiCompareTextDescending})
            list_->AddSortFunction(compare);
        list_->SortByCurrentKey();
    }
    if (nameBox_) nameBox_->SetText(u"");
    if (add_) add_->SetEnabled(false);
    if (count_) countColour_ = count_->GetColor();
    // The hook runs again when the UI manager takes the window: the bookmarks are read once.
    if (!bookmarks_.IsLoaded()) {
        // Cleared before the load, since LoadBookmarks raises it again for a file of an old
        // version.
        saveNeeded_ = false;
        LoadBookmarks();
    }
    FillRows();
    if (list_) list_->SetCurSel(0);
}

void CoordinateListWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    switch (code) {
        case ui_notify::kCommand:
            if (senderId == kAddButton) AddBookmark();
            if (senderId == kDeleteButton) AskDeleteBookmark();
            break;
        case ui_notify::kConfirmed:
            if (senderId == kNameBox) AddBookmark();
            break;
        case ui_notify::kShown:
            Refresh();
            break;
        case CUiEditBox::kTextChanged:
            if (senderId == kNameBox) Refresh();
            break;
        case CUiListBox::kSelectionChanged:
            if (senderId == kList) StoreSelection();
            break;
        default:
            break;
    }
    GameWindow::OnNotify(senderId, code, argument);
}

bool CoordinateListWindow::IsReady() const {
    return list_ && nameBox_ && add_ && delete_ && count_ && bookmarks_.IsLoaded();
}

void CoordinateListWindow::Refresh() {
    if (!IsReady()) return;
    if (list_->GetCurSel() == CUiListBox::kNoSelection) list_->SetCurSel(0);
    CUiManager::GetInstance().SetFocus(nameBox_);
    count_->SetText(platform::WideFormatString(u"%d / %d", list_->GetCount(), kMaxBookmarks));
    count_->SetColor(HasRoom() ? countColour_ : kFullColour);
    add_->SetEnabled(CanAdd());
    for (std::int32_t id : {303, 274, 275, 276, 306}) RefreshWindow(id);
}

bool CoordinateListWindow::CanAdd() const {
    if (!IsReady()) return false;
    const std::u16string name = nameBox_->GetText();
    return !name.empty() && NameHasNoDoubleQuote(name) && HasRoom();
}

void CoordinateListWindow::StoreSelection() {
    const std::int32_t row = list_ ? list_->GetCurSel() : -1;
    // With no row selected, row 0 is stored; DeleteAnswered deletes the row remembered here.
    selection_ = row < 0 ? 0 : row;
}

void CoordinateListWindow::FillRows() {
    if (!list_) return;
    list_->DeleteAllItems();
    // The row's data is the bookmark's index, which stays right when the rows are sorted: bookmark
    // 7 shown in row 0 still carries 7. Removal renumbers the bookmarks, so the rows must be
    // rebuilt after it.
    for (std::int32_t i = 0; i < bookmarks_.GetCount() && i < kMaxBookmarks; ++i)
        list_->AddItem(bookmarks_.GetAt(i)->name, static_cast<std::uintptr_t>(i), kNoIcon);
}

void CoordinateListWindow::AddBookmark() {
    if (!CanAdd()) return;
    const GameState& state = *GetGameState();
    DestinationRecord record;
    record.name = nameBox_->GetText();
    if (const PlayerObject* own = state.GetOwnPlayer()) {
        const tagQN_3DVECTOR& local = own->pose.translation;
        const tagQN_L3DVECTOR& origin = state.worldOrigin;
        // The local position is scaled by 0.001 to kilometres and the world origin added: local x
        // 2500 with origin x 12 is stored as 14.5.
        record.position = {local.x * 0.001f + float(origin.x), local.y * 0.001f + float(origin.y),
                           local.z * 0.001f + float(origin.z)};
    }
    record.areaKind = CurrentAreaKind();
    AddRecord(record);
    nameBox_->SetText(u"");
    // Raised before the save and lowered only by a successful one, so a failed write is tried
    // again in the destructor.
    saveNeeded_ = true;
    SaveBookmarks();
    Refresh();
}

void CoordinateListWindow::AddRecord(const DestinationRecord& record) {
    bookmarks_.Append(record);
    // The count before the refill is the new bookmark's row: with 5 rows shown, the refill puts
    // the new one in row 5. It is selected before the sort, while the rows still stand in bookmark
    // order.
    const std::int32_t row = list_->GetCount();
    FillRows();
    list_->SetCurSel(row);
    list_->SortByCurrentKey();
}

void CoordinateListWindow::AskDeleteBookmark() {
    if (!IsReady()) return;
    const CUiListItem* row = list_->GetItem(list_->GetCurSel());
    if (!row) return;
    const std::u16string text =
        platform::WideFormatString(ResourceText(kDeleteQuestionText).c_str(), row->text.c_str());
    ShowMessageBox(box_kind::kQuestion, nullptr, text.c_str(), OnDeleteAnswer,
                   static_cast<std::uint32_t>(kId), true, true);
    // Set as soon as the question is put; DeleteBookmark itself does not save, so the destructor
    // writes the deletion.
    saveNeeded_ = true;
}

void CoordinateListWindow::DeleteAnswered(bool accepted) {
    if (!accepted) return;
    DeleteBookmark(selection_);
    Refresh();
}

void CoordinateListWindow::DeleteBookmark(std::int32_t row) {
    if (!IsReady()) return;
    const CUiListItem* item = list_->GetItem(row);
    if (!item) return;
    // row is a place in the sorted list and item->data the bookmark's index; the two can differ
    // once the list is sorted by name.
    bookmarks_.RemoveAt(static_cast<std::int32_t>(item->data));
    FillRows();
    list_->SetCurSel(0);
    list_->SortByCurrentKey();
}

void CoordinateListWindow::LoadBookmarks() {
    playerId_ = GetClientSession()->PlayerRecord().playerID;
    bookmark_file::Contents contents;
    bookmark_file::Load(bookmark_file::kPath, contents);
    if (const auto own = contents.lists.find(playerId_); own != contents.lists.end())
        bookmarks_.CopyFrom(own->second);
    if (contents.oldVersion) saveNeeded_ = true;
    // CopyFrom overwrites the loaded flag with the source list's, so it is set last. It is set
    // even when the player has no entry in the file; the list then starts empty and OnAttached
    // does not read it again.
    bookmarks_.SetLoaded(true);
}

bool CoordinateListWindow::SaveBookmarks() {
    if (!bookmark_file::Save(bookmark_file::kPath, bookmark_file::kBackupPath, playerId_, bookmarks_))
        return false;
    saveNeeded_ = false;
    return true;
}
