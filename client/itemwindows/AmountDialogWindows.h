#pragma once

#include <cstdint>

#include "client/gamewindow/AmountSelector.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/ItemDrags.h"
#include "client/gamewindow/WindowControls.h"

class CUiLabel;

// The dialogs that ask how much of a stack or a sum goes somewhere (windows 279 to 283), one class each over
// this base: the item's picture and name, an amount between 0 and what is available (cut to the template's
// stack limit), OK sending the one request of the dialog's purpose and cancel hiding it. An amount of 0
// sends nothing and hides the dialog; an item amount is sent as a 32-bit count and a larger one is refused.
// The picture is the item's preview in its colour, found where the item is (owned, or lying in the world);
// the pointer over it shows the item's tooltip from there.
class AmountDialogWindow : public GameWindow, public AmountWindow {
  public:
    static constexpr std::uint32_t kPicture = 201, kName = 202, kSlider = 203, kField = 204, kUp = 205,
                                   kDown = 206, kToMinimum = 207, kToMaximum = 208, kPlusTen = 209,
                                   kPlusHundred = 210, kMaximumLabel = 211, kOkButton = 212,
                                   kCancelButton = 213;
    // Where the amount starts.
    enum class Start { kOne, kAll, kZero };
    // Where the item is, which says how its colour and its tooltip are found (the tooltip's source kinds).
    enum class PictureSource : std::int32_t { kWorld = 0, kOwned = 1 };

    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    void OnFrame() override { CenterOnScreen(); }
    // The name emptied, the amount 0 and the request forgotten.
    void Reset() override;
    void RequestThumbnailReload() override { ScheduleThumbnailReload(); }
    // The picture from the preview cache, for the item's template in its colour (none found: -1).
    void ReloadThumbnails() override;
    void SetAmountRequest(const AmountRequest& request) override;
    void OnOk() override;

    const AmountSelector& Selector() const { return selector_; }
    AmountSelector& Selector() { return selector_; }
    const AmountRequest& Request() const { return request_; }

  protected:
    AmountDialogWindow(std::int32_t id, Start start, PictureSource source = PictureSource::kOwned)
        : GameWindow(id), start_(start), pictureSource_(source) {}

    // The dialog's request for the amount (above 0); false keeps the dialog open.
    virtual bool Send(std::uint64_t amount) = 0;
    // The item amount as a request's count; false for an amount beyond 32 bits.
    static bool ItemCount(std::uint64_t amount, std::uint32_t& count);
    bool IsMoney() const;

    AmountRequest request_;

  private:
    // The item's colour value as the picture source finds it; -1 without one.
    std::int32_t PictureColour() const;

    Start start_;
    PictureSource pictureSource_;
    AmountSelector selector_;
    ImageBinding picture_;
    CUiLabel* name_ = nullptr;
};

// Moves part of a stack or a sum between the own containers: the destination kind (0 backpack, 1 the
// vehicle's container, 2 bank, 4 hangar) must have room.
class AmountDialogWindow279 : public AmountDialogWindow {
  public:
    static constexpr std::int32_t kId = 279;
    AmountDialogWindow279() : AmountDialogWindow(kId, Start::kOne) {}

  private:
    bool Send(std::uint64_t amount) override;
};

// Picks part of an item or a sum lying in the world into a container: money into the carried money (3) or
// the bank's (10), items into the destination container. Without room the dialog stays open.
class AmountDialogWindow280 : public AmountDialogWindow {
  public:
    static constexpr std::int32_t kId = 280;
    AmountDialogWindow280() : AmountDialogWindow(kId, Start::kAll, PictureSource::kWorld) {}

  private:
    bool Send(std::uint64_t amount) override;
};

// Puts part of a stack or a sum down into the world, half a unit above the own player.
class AmountDialogWindow281 : public AmountDialogWindow {
  public:
    static constexpr std::int32_t kId = 281;
    AmountDialogWindow281() : AmountDialogWindow(kId, Start::kOne) {}

  private:
    bool Send(std::uint64_t amount) override;
};

// Puts part of a stack or a sum into the trade container and tells the trade window (271) so; nothing moves
// unless a trade partner is set.
class AmountDialogWindow282 : public AmountDialogWindow {
  public:
    static constexpr std::int32_t kId = 282;
    AmountDialogWindow282() : AmountDialogWindow(kId, Start::kZero) {}

  private:
    bool Send(std::uint64_t amount) override;
};

// Offers part of a stack or a sum to the hand-in window (272); the backpack and the container show what is
// left.
class AmountDialogWindow283 : public AmountDialogWindow {
  public:
    static constexpr std::int32_t kId = 283;
    AmountDialogWindow283() : AmountDialogWindow(kId, Start::kOne) {}

  private:
    bool Send(std::uint64_t amount) override;
};
