#pragma once

#include <cstdint>
#include <memory>

#include "client/logon/InfoTooltip.h"
#include "client/logon/LoginButton.h"
#include "client/logon/LoginPanel.h"

class CUiEditBox;
class CUiControl;
class CUiGauge;

// Window 101: the login name (box 200) and password (box 201, shown masked), the client's version (202)
// and the login server's state (gauge 203). Login is usable only while the server's state is 0; the news
// and history buttons open their panels and, hovered, show the titles in a tooltip; quit ends the program.
class AuthorisationPanel : public LoginPanel {
  public:
    static constexpr std::int32_t kId = 101;
    static constexpr std::size_t kMaxInput = 32;

    explicit AuthorisationPanel(LogonScene& scene) : LoginPanel(kId, scene) {}
    ~AuthorisationPanel() override;

    void Create() override;
    void OnAttached() override;
    void Reset() override;
    int MsgProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;

    void DrawButtons() override;
    void DrawSpriteSheet() override { DrawOwnSheet(); }
    bool OpeningStep() override;
    bool Update() override;
    bool Take() override;
    void SlideInForward() override;
    void SlideInBack() override;

    // Both boxes and the scene's copy of the password overwritten and emptied.
    void WipeInput();

    LoginButton& Quit() { return quit_; }
    LoginButton& Login() { return login_; }
    LoginButton& LoginTwin() { return loginTwin_; }
    LoginButton& News() { return news_; }
    LoginButton& History() { return history_; }
    CUiEditBox* AccountBox() const { return account_; }
    CUiEditBox* PasswordBox() const { return password_; }
    CUiControl* VersionLabel() const { return version_; }
    CUiGauge* Gauge() const { return gauge_; }
    // The step the gauge was last set to.
    std::uint32_t GaugeValue() const { return gaugeValue_; }
    const InfoTooltip* Tooltip() const { return tooltip_.get(); }
    static std::int32_t LastStateShown() { return lastStateShown_; }

  private:
    void RefreshServerState();
    // Login in frame-in for an open server (state 0), else its inactive twin.
    void ShowLoginFor(std::int32_t state);
    void SetGauge(std::uint32_t value);
    void StartLogin();
    void ShowTooltip(std::int32_t kind);
    void DropTooltip();
    // Every button but the one into frame-out.
    void FrameOutOthers(const LoginButton& kept);
    void SlideIn();

    LoginButton quit_, login_, loginTwin_, news_, history_;
    CUiEditBox* account_ = nullptr;
    CUiEditBox* password_ = nullptr;
    CUiControl* version_ = nullptr;
    CUiGauge* gauge_ = nullptr;
    std::uint32_t gaugeValue_ = 0;
    std::unique_ptr<InfoTooltip> tooltip_;
    static inline std::int32_t lastStateShown_ = -1;
};
