#pragma once

#include <cstdint>
#include <string>

#include "client/core/ClientHub.h"

// What lower layers ask of the logon scene: its request codes, the error panel and the character chosen.
// Without a logon scene nothing is posted and no request is current.
class LogonPort : public HubPort<LogonPort> {
  public:
    // Posts the request code (overwriting a pending one).
    virtual void SetLogonRequest(std::int32_t /*code*/) {}
    // The pending code becomes the current one.
    virtual void TakeLogonRequest() {}
    virtual bool IsCurrentLogonRequest(std::int32_t /*code*/) const { return false; }
    // With a text: the error panel shows it and request 6 is posted; without: request 7 (the list is in).
    virtual void ShowLogonError(const std::u16string* /*text*/) {}
    virtual void SetLogonSelectedPlayer(std::int32_t /*playerId*/) {}
    // Whether the connecting panel (window 112) has ended its animation; true without one.
    virtual bool IsConnectingPanelIdle() const { return true; }
    // The game server is granted without a queue: the connecting panel slides in from the right.
    virtual void OpenConnectingPanel() {}
    // The game takes over: the connecting panel slides out.
    virtual void CloseConnectingPanel() {}
};
