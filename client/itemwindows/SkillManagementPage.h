#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "client/gamewindow/GameWindow.h"

// The base of the two pages of the management panel: the status page (210) and the skill page (211). A
// page shows values of the player data, one row each (a label and a three-state button), with their total
// in control 206, and edits their management modes; the modes go to the server with the send button of
// either page. Button 203 sets the page's modes to 0, 204 puts back the modes the server last reported,
// 205 sends both pages' modes. The page is built node by node: the nodes before its first row node as
// the layout describes them, and from there every node that is not a label as a three-state button.
class SkillManagementPage : public GameWindow {
  public:
    static constexpr std::uint32_t kPageSelector = 200, kReset = 203, kReload = 204, kSend = 205,
                                   kTotal = 206;
    // The rows of the status page read the status values; the skill rows their group's values.
    static constexpr std::int32_t kStatusGroup = -1;
    struct Row {
        std::uint32_t button;
        std::uint32_t label;
        std::int32_t group;
        std::int32_t index;
    };

    // The button state of a mode and back: modes 0, 1 and 2 show states 0, 2 and 1; any other mode state 3.
    static std::int32_t StateOfMode(std::int32_t mode);
    static std::int32_t ModeOfState(std::int32_t state);
    // Both requests (skill and status modes), then the skill page hidden.
    static void SendModes();

    void Create() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;

    // The page's edited modes := the modes the server last reported.
    void ReloadFromServer();
    // Each row's value and the state of its edited mode, and the total.
    void ShowValues();
    // Every edited mode of the page := 0.
    void ResetAllModes();
    // The row of the button takes the mode of the button's state.
    void SetRowMode(std::uint32_t buttonId);

  protected:
    // The page's rows; the row nodes from firstRowNode to lastRowNode; the member of the page selector
    // that stands for this page; the button that switches to the other page, and that page.
    SkillManagementPage(std::int32_t id, std::span<const Row> rows, std::uint32_t firstRowNode,
                        std::uint32_t lastRowNode, std::uint32_t ownTab, std::uint32_t otherPageButton,
                        std::int32_t otherPage);

    // The text of a value and of the total.
    virtual std::u16string FormatValue(std::int64_t value) const = 0;
    void SwitchToOtherPage();

  private:
    std::int32_t ValueOf(const Row& row) const;
    std::vector<std::int32_t>* EditedModes(std::int32_t group) const;
    std::vector<std::int32_t>* ServerModes(std::int32_t group) const;
    std::int32_t* EditedMode(const Row& row) const;

    std::span<const Row> rows_;
    std::uint32_t firstRowNode_;
    std::uint32_t lastRowNode_;
    std::uint32_t ownTab_;
    std::uint32_t otherPageButton_;
    std::int32_t otherPage_;
};
