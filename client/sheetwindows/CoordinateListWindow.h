#pragma once

#include <cstdint>

#include "client/gamewindow/GameWindow.h"
#include "client/sheetwindows/DestinationList.h"
#include "client/ui/widgets/UiListBox.h"

class CUiButton;
class CUiEditBox;
class CUiLabel;

// The bookmark list: each row's name in the list's colour when the bookmark lies in the kind of area the
// player is in, else in white; a row without a bookmark shows no text.
class BookmarkListBox : public CUiListBox {
  public:
    explicit BookmarkListBox(const DestinationList& bookmarks) : bookmarks_(bookmarks) {}
    std::uint32_t ItemTextColour(std::uintptr_t data) const override;

  private:
    const DestinationList& bookmarks_;
};

// The coordinate list window (200, "/mark"): the own character's bookmarks, each the place the player
// stood at under a typed name. They are read at the game's start from the bookmark file for the session's
// player and written back at once after an addition, and when the window goes after a deletion or after
// reading an old version. The destination windows offer them in their bookmark mode.
class CoordinateListWindow : public GameWindow {
  public:
    static constexpr std::int32_t kId = 200;
    static constexpr std::uint32_t kList = 200, kCountLabel = 201, kNameBox = 202, kDeleteButton = 203,
                                   kAddButton = 204;
    static constexpr std::int32_t kMaxBookmarks = 103;

    CoordinateListWindow() : GameWindow(kId) {}
    ~CoordinateListWindow() override;

    void Create() override;
    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    void Refresh() override;

    const DestinationList& Bookmarks() const { return bookmarks_; }
    bool IsReady() const;
    void AddBookmark();
    void AskDeleteBookmark();
    // The player's answer to the deletion question.
    void DeleteAnswered(bool accepted);
    bool CanAdd() const;
    bool HasRoom() const { return bookmarks_.GetCount() < kMaxBookmarks; }

  private:
    void LoadBookmarks();
    bool SaveBookmarks();
    void FillRows();
    void AddRecord(const DestinationRecord& record);
    void DeleteBookmark(std::int32_t row);
    void StoreSelection();

    BookmarkListBox* list_ = nullptr;
    CUiEditBox* nameBox_ = nullptr;
    CUiButton* add_ = nullptr;
    CUiButton* delete_ = nullptr;
    CUiLabel* count_ = nullptr;
    std::uint32_t countColour_ = 0;
    std::int32_t selection_ = 0;
    std::uint32_t playerId_ = 0;
    DestinationList bookmarks_;
    bool saveNeeded_ = false;
};

// The destination windows' first sort: by the records' index (file or bookmark order). The rows' data is
// the record's index.
bool CompareDestinationIndex(const CUiListItem& first, const CUiListItem& second);
