#pragma once

#include <array>
#include <cstdint>

#include "client/gamewindow/GameWindow.h"

class CUiButton;

// The main menu bar (window 249): fourteen buttons, 200 to 213, each showing and hiding one window or
// group of windows. The sheet and list commands run the same toggles, so a command works exactly when its
// button would. The bar decides which machine buttons are usable, and disables itself as a whole while a
// cut-scene plays.
class MainMenuWindow : public GameWindow {
  public:
    static constexpr std::int32_t kId = 249;
    enum Button : std::uint32_t {
        kCharacterButton = 200,
        kMachineButton,
        kWeaponButton,
        kTeamButton,
        kMapButton,
        kRadarButton,
        kSkillButton,
        kJournalButton,
        kCommunityButton,
        kBackpackButton,
        kContainerButton,
        kOptionButton,
        kLogoutButton,
        kHelpButton,
    };
    static constexpr std::uint32_t kButtonCount = kHelpButton - kCharacterButton + 1;

    // Which windows belong to which button when the whole bar is enabled or disabled. The team, journal
    // and member list buttons are not in it, nor is option page 204.
    struct ButtonWindow {
        std::uint32_t button;
        std::int32_t window;
    };
    static constexpr std::array<ButtonWindow, 21> MenuButtonWindowTable = {{
        {200, 254}, {201, 253}, {202, 257}, {204, 262}, {204, 261}, {204, 264}, {204, 263},
        {204, 260}, {205, 259}, {206, 265}, {209, 242}, {210, 243}, {211, 201}, {211, 202},
        {211, 203}, {211, 205}, {211, 206}, {211, 207}, {211, 208}, {212, 245}, {213, 209},
    }};

    MainMenuWindow() : GameWindow(kId) {}

    // The buttons bound; the weapon and team buttons start disabled.
    void OnAttached() override;
    // A disabled button's click is dropped; another button's runs its toggle.
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    // The machine-button rule: in a machine its buttons are enabled as it allows, on foot they are
    // disabled and the machine's windows hidden.
    void Refresh() override;

    // The toggle of a button id; other ids do nothing.
    void OnButton(std::uint32_t button);
    void ToggleCharacterWindow() { OnButton(kCharacterButton); }
    void ToggleMachineWindow() { OnButton(kMachineButton); }
    void ToggleWeaponWindow() { OnButton(kWeaponButton); }
    void ToggleTeamWindow() { OnButton(kTeamButton); }
    void ToggleMapWindow() { OnButton(kMapButton); }
    void ToggleRadarWindow() { OnButton(kRadarButton); }
    void ToggleSkillWindow() { OnButton(kSkillButton); }
    void ToggleJournalWindow() { OnButton(kJournalButton); }
    void ToggleCommunityWindow() { OnButton(kCommunityButton); }
    void ToggleBackpackWindow() { OnButton(kBackpackButton); }
    void ToggleContainerWindow() { OnButton(kContainerButton); }
    void ToggleOptionWindow() { OnButton(kOptionButton); }
    void ToggleLogoutWindow() { OnButton(kLogoutButton); }
    void ToggleHelpWindow() { OnButton(kHelpButton); }

    // Each button of the table enabled or disabled; enabling ends with the machine-button rule, disabling
    // hides the table's windows.
    void SetButtonsEnabled(bool enabled);
    // The machine buttons as the worn machine allows: the machine sheet and the radar, the weapon window
    // when its equipment record lists weapon mounts, the container window when it has a container.
    void EnableMachineButtons();
    // The machine buttons disabled and the machine's windows hidden.
    void CloseMachineWindows();
    void SetTeamButtonEnabled(bool enabled);

    // Bound and enabled.
    bool IsButtonUsable(std::uint32_t button) const;

  private:
    CUiButton* ButtonOf(std::uint32_t button) const;
    void SetButtonEnabled(std::uint32_t button, bool enabled);
    void ToggleMapViews();

    std::array<CUiButton*, kButtonCount> buttons_{};
};
