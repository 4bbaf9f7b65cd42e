#pragma once

#include "client/core/LogonPort.h"

// The logon scene as the lower layers reach it through its port; the shell installs it.
class LogonManager final : public LogonPort {
  public:
    static LogonManager& GetInstance();

    void SetLogonRequest(std::int32_t code) override;
    void TakeLogonRequest() override;
    bool IsCurrentLogonRequest(std::int32_t code) const override;
    void ShowLogonError(const std::u16string* text) override;
    void SetLogonSelectedPlayer(std::int32_t playerId) override;
    bool IsConnectingPanelIdle() const override;
    void OpenConnectingPanel() override;
    void CloseConnectingPanel() override;
};
