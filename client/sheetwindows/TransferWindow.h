#pragma once

#include <cstdint>
#include <string>

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/DragPayload.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/ItemListView.h"
#include "client/gamewindow/WindowAbilities.h"

class CUiLabel;

// Hands machines lying in the world over to another player (window 273): the player's own machines are
// dragged from the world into its list, at most eleven, and the transfer button sends one owner change per
// listed machine to the receiver the "/transfer" command named.
class TransferWindow : public GameWindow, public ItemDropWindow, public TransferPartnerWindow {
  public:
    static constexpr std::int32_t kId = 273;
    static constexpr std::uint32_t kReceiver = 200, kList = 201, kCount = 202, kTransferButton = 203,
                                   kCloseButton = 204;
    static constexpr std::uint32_t kCapacity = 11;

    TransferWindow() : GameWindow(kId) {}

    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    int OnMouseMove(std::uintptr_t wParam, std::int16_t x, std::int16_t y) override;
    // No receiver, no machines.
    void Reset() override;
    void SetPartner(std::int32_t playerId) override;
    // A machine dragged back out of the window into the world leaves the list.
    void RemoveItem(const KQ_ItemIDPack& item) override { list_.RemoveItem(item); }

    // The window hides; with a receiver every listed machine's owner change is sent, in list order.
    void Transfer();

    std::int32_t Receiver() const { return receiver_; }
    std::int32_t MachineCount() const { return list_.List() ? list_.GetCount() : 0; }

  private:
    void OnDrop();
    // A listed machine dragged from its selected row goes back to the world's drag, as if picked there.
    void OnDragBegin();

    ItemRowListView list_;
    CUiLabel* receiverLabel_ = nullptr;
    std::int32_t receiver_ = -1;
};
