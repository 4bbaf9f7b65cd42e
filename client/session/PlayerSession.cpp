/*
 * Builds the session layer on kqc_Freedom, passes the player cache's questions on to it, and opens
 * the communication log.
 */
#include "client/session/PlayerSession.h"

PlayerSession::PlayerSession(std::uint32_t, std::uint32_t, std::uint32_t connections,
                             std::string_view protocolKey,
                             std::shared_ptr<const devUZI::chrScrambleTable> scrambleTable)
    : kqc_Freedom(connections, protocolKey, std::move(scrambleTable)) {}

PlayerSession::~PlayerSession() = default;

bool PlayerSession::RequestSimplePlayerInfo(std::uint32_t playerId) {
    // The qualified name calls the base version; an unqualified call would recurse into this
    // override.
    return kqc_Freedom::RequestSimplePlayerInfo(playerId);
}

bool PlayerSession::RequestPlayerLooks(std::uint32_t playerId) {
    return kqc_Freedom::RequestPlayerLooks(playerId);
}

bool PlayerSession::OpenCommLog() {
    // The name must be set before OpenNext picks the next numbered file.
    commLog_.SetName("comm", "log");
    return commLog_.OpenNext(devUZI::chrLogFile::StartNew);
}
