#pragma once
// The team pages: founding (291) and disbanding (292) a team, the member list (293), the invitation sent
// (294), the team chat (295) and an invitation received (296). They check what the player asks locally and
// send the team requests of the communication-server connection; its team notices fill them through
// TeamWindows.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "client/core/TeamWindowsPort.h"
#include "client/gamewindow/AnsweringWindows.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/WindowAbilities.h"

class CUiButton;
class CUiCellArray;
class CUiEditBox;
class CUiLabel;
class CUiListView;

// A page that centres itself whenever it is shown.
class CentredTeamPage : public GameWindow {
  public:
    using GameWindow::GameWindow;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;

  protected:
    static void SetEnabled(std::initializer_list<CUiControl*> controls, bool enabled);
};

class TeamOrganizeWindow : public CentredTeamPage, public ConfirmingWindow {
  public:
    static constexpr std::int32_t kId = team_window::kOrganize;
    static constexpr std::uint32_t kNameField = 201, kCreateButton = 202, kCancelButton = 203;

    TeamOrganizeWindow() : CentredTeamPage(kId) {}

    void OnAttached() override;
    int MsgProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    // The founding question answered yes: the request with the typed name.
    void Confirm() override;
    void EnableControls() override;

    // The name check before the word filter: a letter or digit first, then letters, digits, '_', '-', '.'.
    static bool IsValidTeamName(std::u16string_view name);
    // What the name field takes while it has the focus.
    static bool IsNameCharacter(char16_t character);

    void CreateTeam();

  private:
    void RefuseName();

    CUiEditBox* name_ = nullptr;
    CUiButton* create_ = nullptr;
    CUiButton* cancel_ = nullptr;
};

class TeamDisbandWindow : public CentredTeamPage, public ConfirmingWindow {
  public:
    static constexpr std::int32_t kId = team_window::kDisband;
    static constexpr std::uint32_t kTeamName = 200, kDisbandButton = 201, kCancelButton = 202;

    TeamDisbandWindow() : CentredTeamPage(kId) {}

    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    void Reset() override { SetTeamName(u""); }
    void Confirm() override;
    void EnableControls() override;

    void SetTeamName(const std::u16string& name);
    std::u16string TeamName() const;

  private:
    CUiLabel* teamName_ = nullptr;
    CUiButton* disband_ = nullptr;
    CUiButton* cancel_ = nullptr;
};

class TeamWindow : public CentredTeamPage, public ConfirmingWindow {
  public:
    static constexpr std::int32_t kId = team_window::kMembers;
    static constexpr std::uint32_t kTeamName = 200, kList = 201, kExpelButton = 202, kInviteButton = 203,
                                   kLeaveButton = 204, kChatButton = 205;
    static constexpr std::uint32_t kNoMember = 0xFFFFFFFF;
    // A team this large takes no further invitation.
    static constexpr std::size_t kMemberLimit = 30;
    // The status glyphs of the last column.
    static constexpr std::uint32_t kOnlineGlyph = 1987, kOfflineGlyph = 1988, kOtherGlyph = 1990;
    static constexpr char16_t kLeaderIcon = 1986;

    TeamWindow() : CentredTeamPage(kId) {}

    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    // No name, no rows, the ten orders (leader flag, name, rank, sex and status, each up and down).
    void Reset() override;
    // The leave question answered yes.
    void Confirm() override;
    void EnableControls() override { leaderMode_ ? SetLeaderMode() : SetMemberMode(); }

    void SetTeamName(const std::u16string& name);
    std::u16string TeamName() const;
    void SetLeaderMode();
    void SetMemberMode();
    // A player already listed is not added again.
    void AddMember(const TeamMemberRow& member);
    // A rise or fall of the rank is posted to the team log (495, 496).
    void UpdateMemberRank(std::uint32_t playerId, const std::u16string& name, std::uint8_t sex,
                          std::uint8_t rank);
    // Announced, a changed status is posted to the team log (492).
    void UpdateMemberStatus(std::uint32_t playerId, std::int32_t status, bool announce);
    std::uint32_t SelectedMemberId() const;
    // The member's row, else the first row.
    void SelectMember(std::uint32_t playerId);
    void Sort();
    std::vector<std::uint32_t> MemberIds() const;

    void Expel();
    void Invite();
    void Leave();
    void OpenTeamChat();

    static std::u16string StatusName(std::int32_t status);
    static std::u16string RankName(std::uint8_t rank);
    CUiListView* List() const { return list_; }

  private:
    CUiCellArray* RowOf(std::uint32_t playerId) const;
    bool SelectedIsLeaderRow() const;
    void FollowSelection();

    CUiLabel* teamName_ = nullptr;
    CUiListView* list_ = nullptr;
    CUiButton* expel_ = nullptr;
    CUiButton* invite_ = nullptr;
    CUiButton* leave_ = nullptr;
    CUiButton* chat_ = nullptr;
    bool leaderMode_ = false;
};

// A page of one invitation between two players: the other player's id and the team's id as its
// arguments (-1 once hidden) and the name it shows.
class TeamInvitationPage : public CentredTeamPage {
  public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;

    TeamInvitationPage(std::int32_t id, std::uint32_t label) : CentredTeamPage(id), labelId_(label) {}

    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;

    void SetWindowArgument1(std::uint32_t value) { argument1_ = value; }
    void SetWindowArgument2(std::uint32_t value) { argument2_ = value; }
    std::uint32_t GetWindowArgument1() const { return argument1_; }
    std::uint32_t GetWindowArgument2() const { return argument2_; }
    void SetTitleText(const std::u16string& text);
    const std::u16string& TitleText() const { return title_; }

  protected:
    bool IsPending() const { return argument1_ != kNone && argument2_ != kNone; }
    void SetLabelText(const std::u16string& text);

  private:
    std::uint32_t labelId_;
    CUiLabel* label_ = nullptr;
    std::uint32_t argument1_ = kNone;
    std::uint32_t argument2_ = kNone;
    std::u16string title_;
};

// The invitation this player sent, waiting for the answer: the invited player (argument 1), the team
// (argument 2); withdraw takes it back.
class TeamInvitationSentWindow : public TeamInvitationPage {
  public:
    static constexpr std::int32_t kId = team_window::kInviting;
    static constexpr std::uint32_t kLabel = 200, kWithdrawButton = 202;

    TeamInvitationSentWindow() : TeamInvitationPage(kId, kLabel) {}
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
};

// An invitation received: the inviting player (argument 1), the team (argument 2); accept or refuse.
class TeamInvitationWindow : public TeamInvitationPage {
  public:
    static constexpr std::int32_t kId = team_window::kInvitation;
    static constexpr std::uint32_t kLabel = 201, kAcceptButton = 202, kRefuseButton = 203;

    TeamInvitationWindow() : TeamInvitationPage(kId, kLabel) {}
    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    // Both buttons off until the next frame.
    void DisableButtons();
    // The label shows the team (the title) and the player who invites: "[team] player".
    void SetSenderName(const std::u16string& name);

  private:
    void Answer(bool accepted);

    CUiButton* accept_ = nullptr;
    CUiButton* refuse_ = nullptr;
};

// The team chat: the team's lines of the message log and an input line sent as team chat.
class TeamChatWindow : public GameWindow, public LogTextWindow {
  public:
    static constexpr std::int32_t kId = team_window::kLog;
    static constexpr std::uint32_t kTitle = 200, kLog = 201, kInput = 202;
    static constexpr std::size_t kShownLines = 50;

    TeamChatWindow() : GameWindow(kId) {}

    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    // Log and input empty, the team lines gone from the message log.
    void Reset() override;
    void AppendLogText(const std::u16string& line) override;
    // The newest team lines of the message log.
    void ReloadLog();

    std::u16string LogText() const;

  private:
    void SendTypedLine();

    CUiLabel* title_ = nullptr;
    CUiEditBox* log_ = nullptr;
    CUiEditBox* input_ = nullptr;
};
