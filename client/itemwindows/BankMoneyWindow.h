#pragma once

#include <cstdint>

#include "client/gamewindow/AmountSelector.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/WindowControls.h"

class CUiNumberEdit;

// The bank's money amounts, modal over the bank: 267 takes money out of the bank, 268 puts carried money
// in. The amount runs from 0 to what the bank (267) or the purse (268) holds; OK sends the one request and
// hands the bank back its idle mode, as cancel does.
class BankMoneyWindow : public GameWindow {
  public:
    static constexpr std::int32_t kWithdrawId = 267, kDepositId = 268;
    static constexpr std::uint32_t kPicture = 201, kSlider = 203, kField = 204, kUp = 205, kDown = 206,
                                   kPlusTen = 207, kPlusHundred = 208, kToMaximum = 209, kToMinimum = 210,
                                   kMaximumLabel = 211, kOkButton = 212, kCancelButton = 213;

    explicit BankMoneyWindow(std::int32_t id) : GameWindow(id) {}

    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    void OnFrame() override { CenterOnScreen(); }
    void Reset() override;
    // The maximum what the bank or the purse holds, the value 1; nothing when the money cannot be read.
    void Refresh() override;
    void RequestThumbnailReload() override { ScheduleThumbnailReload(); }
    // The money's picture from the item-preview cache.
    void ReloadThumbnails() override;
    // Shown modal and active over the bank with the amount available.
    void Open(std::uint64_t available);
    void Confirm();

    bool IsDeposit() const { return Id() == kDepositId; }
    const AmountSelector& Selector() const { return selector_; }
    AmountSelector& Selector() { return selector_; }

  private:
    // The request for the value; false keeps the window open (a notice tells why).
    bool Send(std::uint64_t value);
    // The bank idle and active again, this window hidden.
    void ReturnToBank();

    AmountSelector selector_;
    CUiNumberEdit* field_ = nullptr;
    ImageBinding picture_;
};
