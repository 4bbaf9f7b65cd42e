#pragma once
// Game-information handlers of the trade between two players. Each step one client takes reaches the
// other as a relayed notification; the handlers check it against the open negotiation, advance the swap
// state, answer the partner and update the trade window. Each answers whether it took its message.

bool OnGameInfoStartSwapItem();
bool OnGameInfoResponseStartSwapItem();
bool OnGameInfoTargetSwapItem();
bool OnGameInfoReplySwapItem();
bool OnGameInfoConfirmSwapItem();
bool OnGameInfoLastConfirmSwapItem();
bool OnGameInfoSwapItem();
bool OnGameInfoSwapCancel();

// Moves everything in the own trade container into the player's containers (money added to the carried
// money, machines put down beside the player); false when there is no trade container to read.
bool ReturnTradeContainerItems();

// After the exchange: collects the goods received, then closes the trade.
void GetDataSwapPackItemDataTcb();
void CloseSwapPackItemDataTcb();
