#pragma once

#include <cstdint>

#include "client/gamewindow/GameWindow.h"

// The confirmation (window 288) that stands between the player and an action towards another player
// while the option ShowCrimeWarning is on. Its mode names the action: 1 a trade request, 2 the answer to
// a received one, 3 a transfer, 4 the lock-on of a player of the own nation, 5 that of a camp or item of
// the own nation (target -1 for a camp).
class PlayerActionConfirmWindow : public GameWindow {
  public:
    static constexpr std::int32_t kWindowId = 288;
    enum Mode : std::int32_t { kTradeRequest = 1, kTradeAnswer, kTransfer, kLockOnPlayer, kLockOnCamp };
    static constexpr std::uint32_t kOkButton = 200;
    static constexpr std::uint32_t kCancelButton = 201;

    PlayerActionConfirmWindow() : GameWindow(kWindowId) {}

    void SetAction(std::int32_t mode, std::int32_t target) {
        mode_ = mode;
        target_ = target;
    }
    std::int32_t Mode() const { return mode_; }
    std::int32_t Target() const { return target_; }

    // The accepting button: the window closes and the action goes on; the lock-ons only close.
    void OnOk() override;
    void OnCancel() override;
    // The two buttons of the layout lead to OnOk and OnCancel. Shown, it offers the cancel button only for
    // the actions the player may turn down (modes 1 to 3); a lock-on is only acknowledged.
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    // Keeps the cancel button, hidden until the window is shown for an action.
    void OnAttached() override;

  private:
    CUiControl* cancelButton_ = nullptr;
    std::int32_t mode_ = 0;
    std::int32_t target_ = -1;
};

// 1 when the confirmation opens for the action (the caller stops; the window's buttons go on), 0 when the
// caller goes on by itself: the option is off, there is no window 288, or it is shown already or about to be
// (it keeps its first action; a shown one is brought to the front again). It shows on the next frame, with
// its sound, activated and modal.
std::int32_t OpenPlayerActionConfirm(std::int32_t mode, std::int32_t playerId);
// Opens the transfer window (273) for the player, or brings it to the front. With the ask flag the
// confirmation comes first for a player of the other nation who is flagged.
std::int32_t OpenTransferWindow(std::int32_t playerId, std::int32_t askFlag);
