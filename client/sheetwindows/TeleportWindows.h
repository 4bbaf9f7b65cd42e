#pragma once

#include <array>
#include <cstdint>

#include "client/sheetwindows/DestinationListWindow.h"

class CUiControl;
class CUiListBox;
class CUiRadioGroup;

// The two developer tools that move characters without travelling, picking places from the teleport
// destination file or the bookmarks and showing them in three boxes (km). Neither decides anything: the
// server must authorise every move they cause.

// The teleport by coordinate (303) puts the own player at the boxes' position at once; it sends no
// request of its own, the player's next position report carries the move.
class TeleportCoordinateWindow final : public DestinationListWindow {
  public:
    static constexpr std::int32_t kId = 303;
    static constexpr std::array<std::uint32_t, 3> kBoxes = {205, 206, 207};

    TeleportCoordinateWindow();

    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    // The rows, then the own player's position in the boxes.
    void Refresh() override;
    void OnGo() override;

  private:
    bool ListsEveryFaction() const override { return true; }
    void ShowSelectionCoords();

    std::array<CUiControl*, 3> boxes_{};
};

// The teleport window (306) asks the server for a compulsion move of a listed player (the own one too) to
// the boxes' position, and posts who moved whom.
class TeleportWindow final : public DestinationListWindow {
  public:
    static constexpr std::int32_t kId = 306;
    static constexpr std::uint32_t kPlayers = 200, kRefreshPlayers = 201, kDestinations = 202, kSource = 204,
                                   kFileButton = 205, kBookmarkButton = 206, kMove = 211, kClose = 212;
    static constexpr std::array<std::uint32_t, 3> kBoxes = {208, 209, 210};

    TeleportWindow();

    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    // The boxes zeroed and both lists emptied.
    void Reset() override;
    void Refresh() override;
    // The move of the selected player.
    void OnGo() override;

  private:
    bool ListsEveryFaction() const override { return true; }
    bool GoNeedsSelection() const override { return false; }
    void FillPlayers();
    void ApplySourceChoice();
    // The source's rows again, the selected row kept (one less once it is past the end).
    void ShowDestinations(bool bookmarks);
    void ShowDestinationCoords();
    void ShowPlayerCoords();
    void ZeroCoords();

    CUiListBox* players_ = nullptr;
    CUiRadioGroup* source_ = nullptr;
    std::array<CUiControl*, 3> boxes_{};
};
