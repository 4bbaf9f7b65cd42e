#pragma once

#include <cstdint>
#include <string>

#include "client/core/MessageBoxPort.h"
#include "client/gamewindow/MessageWindow.h"

// The standard notices and questions, one operation per string-table text: each loads its text, fills
// in what it is given and opens a message box of its kind. The catalogue holds no data; lower layers
// reach it through its port.
class MessageBoxCatalogue final : public MessageBoxPort {
  public:
    // Containers and items.
    void ShowMsgContainerFull(std::int32_t containerKind, std::uint32_t context,
                              MessageBoxCallback callback) override;
    void ShowMsgContainerIsFull() override;
    void ShowMsgCampSetupFailed() override;
    void ShowMsgEmergencyRepairError() override;
    void ShowMsgShuttleSuspended() override;

    // Commerce and production.
    void ShowMsgBuyItemError(std::int32_t windowId) override;
    void ShowMsgSellItemError(std::uint32_t context) override;
    // The error of a production of the section (development, refining, production, dismantling,
    // improvement); other sections show nothing.
    void ShowProductErrorMessage(std::int32_t section) override;

    // Trade between players.
    void ShowConfirmTradeRequest(std::uint32_t requesterId, const std::u16string& requesterName) override;
    void ShowMsgTradeDeclinedA(std::uint32_t context, const std::u16string& partnerName) override;
    void ShowMsgTradeOutOfRange() override;

    // Mining; the success names what went into the container.
    void ShowMsgMiningSucceeded(const std::u16string& itemLines) override;
    void ShowMsgMiningFailed() override;
    void ShowMsgMineChangePlace() override;
    void ShowMsgNoMineableResources() override;
    void ShowMsgMinerDestroyed() override;
    void ShowMsgMineItemError() override;
};

MessageBoxCatalogue& GetMessageBoxStatic();

// The name of a container kind as the boxes write it; false for a kind without one.
bool GetContainerKindName(std::int32_t kind, std::u16string& name);

// The answers of the catalogue's boxes.
void OnTradeRequestAnswer(std::int32_t button, std::uint32_t requesterId);
void OnTradeEndedNotice(std::int32_t button, std::uint32_t context);
void OnMiningSucceededClosed(std::int32_t button, std::uint32_t context);
