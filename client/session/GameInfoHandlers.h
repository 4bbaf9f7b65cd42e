#pragma once
// Handlers of the game-information pump: each takes the message at the front of the game connection's
// queue through the session's receiver for its id, then updates the client; each answers whether it took
// the message.

// 0x8016: an item's information; a container's or machine's contents are asked for one level further.
bool OnGameInfoItemInfo();
