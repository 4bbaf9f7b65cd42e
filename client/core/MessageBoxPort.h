#pragma once

#include <cstdint>
#include <string>

#include "client/core/ClientHub.h"

struct ChatSessionKey;

// The kinds of the game's message boxes, their two buttons and the callback that takes the answer with
// the context the caller gave.
namespace box_kind {
inline constexpr std::uint32_t kQuestion = 0x20001;
inline constexpr std::uint32_t kNotice = 0x10002;
inline constexpr std::uint32_t kRefusal = 0x10004;
inline constexpr std::uint32_t kSuccess = 0x10008;
}  // namespace box_kind

inline constexpr std::int32_t kBoxAccept = 201;
inline constexpr std::int32_t kBoxDecline = 202;

using MessageBoxCallback = void (*)(std::int32_t button, std::uint32_t context);

// The standard notices and questions that lower layers open, one operation per string-table text (the
// message-box catalogue). Without the windows no box opens.
class MessageBoxPort : public HubPort<MessageBoxPort> {
  public:
    // Containers and items.
    virtual void ShowMsgContainerFull(std::int32_t /*containerKind*/, std::uint32_t /*context*/,
                                      MessageBoxCallback /*callback*/) {}
    virtual void ShowMsgContainerIsFull() {}
    virtual void ShowMsgCampSetupFailed() {}
    virtual void ShowMsgEmergencyRepairError() {}
    virtual void ShowMsgShuttleSuspended() {}

    // Commerce and production.
    virtual void ShowMsgBuyItemError(std::int32_t /*windowId*/) {}
    virtual void ShowMsgSellItemError(std::uint32_t /*context*/) {}
    // The error of a production of the section (development, refining, production, dismantling,
    // improvement); other sections show nothing.
    virtual void ShowProductErrorMessage(std::int32_t /*section*/) {}

    // Trade between players.
    virtual void ShowConfirmTradeRequest(std::uint32_t /*requesterId*/,
                                         const std::u16string& /*requesterName*/) {}
    virtual void ShowMsgTradeDeclinedA(std::uint32_t /*context*/, const std::u16string& /*partnerName*/) {}
    virtual void ShowMsgTradeOutOfRange() {}
    // A background NPC declined the trade the window (context) holds.
    virtual void ShowMsgTradeDeclined(const std::u16string& /*partnerName*/, std::uint32_t /*context*/) {}

    // Friends, each known by its player id, which the box keeps for its answer.
    virtual void ShowConfirmAddedToFriendList(const std::u16string& /*adderName*/,
                                              std::uint32_t /*playerId*/) {}
    virtual void ShowMsgRemovedFromFriendList(const std::u16string& /*removerName*/,
                                              std::uint32_t /*playerId*/) {}
    virtual void ShowMsgFriendRequestRefused(const std::u16string& /*name*/, std::uint32_t /*playerId*/) {}
    // A ready text in an OK box without an answer.
    virtual void ShowPlainMessageBox(const std::u16string& /*text*/) {}

    // Chats: whether to join the party chat of the session key that the inviter asks the player into.
    virtual void ShowConfirmPartyChatInvite(const ChatSessionKey& /*key*/,
                                            const std::u16string& /*inviterName*/) {}

    // Mining; the success names what went into the container.
    virtual void ShowMsgMiningSucceeded(const std::u16string& /*itemLines*/) {}
    virtual void ShowMsgMiningFailed() {}
    virtual void ShowMsgMineChangePlace() {}
    virtual void ShowMsgNoMineableResources() {}
    virtual void ShowMsgMinerDestroyed() {}
    virtual void ShowMsgMineItemError() {}
    virtual void ShowMsgMineError() {}
};
