#pragma once
// The communication server's notices that are neither chat lines nor the end notice: each id's record read
// from the body and handed to the id's handler.
#include <cstdint>
#include <span>

#include "client/session/CommsServerConnection.h"

// The notice's record, read from its body over the constructor values; a short body leaves the fields it
// does not reach as they were.
template <class Record>
Record ReadNotice(const CommsMessage& message) {
    Record record;
    serialbuffer body(message.payload.data(), message.payload.size());
    record.Deserialize(body);
    return record;
}

struct TeamNotice {
    std::uint32_t id;
    // Reads the record (a short body keeps its constructor values) and calls the handler with it.
    void (*handle)(const CommsMessage& message);
};

// The table, one row an id.
std::span<const TeamNotice> TeamNotices();
// Ids outside the table are ignored.
void TeamMessageDispatch(const CommsMessage& message);
