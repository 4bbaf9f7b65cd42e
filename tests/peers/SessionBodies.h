#pragma once
// The login and game servers' answers as the session's records write them, and what the peers read from
// the client's requests: shared by the session's tests and the loopback servers.
#include <cstdint>
#include <string>
#include <vector>

#include "client/session/SessionMessages.h"
#include "serial/serialbuffer.h"
#include "tests/peers/FrameEncoder.h"

namespace testpeers {

template <class Record>
std::vector<std::uint8_t> Body(const Record& record) {
    serialbuffer body;
    record.Serialize(body);
    return {body.Data(), body.Data() + body.Size()};
}

// The request's record, or false when its body does not read as one.
template <class Record>
bool Read(const Frame& frame, Record& record) {
    serialbuffer body(frame.body.data(), frame.body.size());
    return record.Deserialize(body);
}

// A plain success.
KQ_ResultMsg Success();

// A player of the account's list in cluster 1 with its eight fixed containers (1000 to 1007).
KQ_LoginPlayerInfo PlayerEntry(std::uint32_t playerId, const char16_t* name);

// The player a player-info request asks for (0 when the body does not read).
std::uint64_t AskedPlayer(const Frame& frame);

// The answer to an item-info request: the asked item, found.
KQ_GetItemResult ItemFound(const Frame& request);

}  // namespace testpeers
