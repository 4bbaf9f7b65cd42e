#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "client/gamewindow/DragPayload.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/PictureTcbs.h"
#include "client/gamewindow/WindowAbilities.h"
#include "client/sheetwindows/CharacterPicture.h"

class CUiListBox;

// The dress-up window (255): eight looks slots (picture, label, button), the backpack's clothes that fit
// the selected slot, the character as dressed, and buttons to take the slot's item off (228), send the new
// looks (227) and close (226). Its state goes idle (hidden), shown, request sent; other windows ask it
// `IsBusy` before item operations. After the request its controls stay disabled until it is hidden.
class CharacterPictureWindow : public GameWindow,
                               public PictureWindow,
                               public PreviewDragSource,
                               public BusyWindow {
  public:
    static constexpr std::int32_t kId = 255;
    static constexpr std::int32_t kModelSlot = 1;
    static constexpr std::uint32_t kPicture = 200, kItemList = 201, kCloseButton = 226, kSendButton = 227,
                                   kTakeOffButton = 228;
    struct Slot {
        std::uint32_t picture, label, button;
        std::int32_t looksSlot;
    };
    static constexpr std::array<Slot, 8> kSlots = {{{204, 203, 202, 7},
                                                    {216, 215, 214, 8},
                                                    {207, 206, 205, 3},
                                                    {219, 218, 217, 2},
                                                    {210, 209, 208, 6},
                                                    {222, 221, 220, 4},
                                                    {213, 212, 211, 5},
                                                    {225, 224, 223, 1}}};
    static constexpr std::int32_t kNoSlot = -1;
    enum State : std::int32_t { kIdle = 0, kShown = 1, kRequestSent = 2 };

    CharacterPictureWindow();

    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    void ReloadThumbnails() override;

    // The slot of the table row selected: its button pressed, the list refilled.
    void SelectSlot(std::int32_t row);
    std::int32_t SelectedSlot() const { return selected_; }
    // The item written into the selected slot's looks entry; an empty pack takes it off.
    void ChooseItem(const KQ_ItemIDPack& item);
    // The looks sent; the slots, the list and buttons 226 and 227 disabled.
    void SendDressUp();

    bool IsIdle() const { return state_ == kIdle; }
    bool IsBusy() const override { return !IsIdle(); }
    std::int32_t GetState() const { return state_; }
    const std::vector<KQ_ItemIDPack>& Listed() const { return listed_; }

    void RenderPicture(std::int32_t flag) override;
    void ReloadItemPicture(std::int32_t control, const KQ_ItemIDPack& item) override;
    void EndPreviewDrag() override { picture_.EndTurning(); }

  private:
    void FillItemList();
    void SetControlsEnabled(bool enabled);
    void ReloadSlotPicture(std::size_t row);

    CharacterPicture picture_;
    CUiListBox* list_ = nullptr;
    std::vector<KQ_ItemIDPack> listed_;
    std::int32_t selected_ = kNoSlot;
    std::int32_t state_ = kIdle;
};
