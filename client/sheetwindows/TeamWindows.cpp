#include "client/sheetwindows/TeamWindows.h"

#include "client/core/LongLived.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/JournalPosting.h"
#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/gamewindow/MessageLog.h"
#include "client/gamewindow/MessageWindow.h"
#include "client/sheetwindows/CharacterWindow.h"
#include "client/sheetwindows/MainMenuWindow.h"

namespace {

GameWindow* Window(std::int32_t id) {
    GameWindowRegistry* registry = GameWindowRegistry::Existing();
    return registry ? registry->GetWindow(id) : nullptr;
}

struct BoxOp {
    TeamBox box;
    MessageBoxOp op;
};

constexpr BoxOp kBoxOps[] = {
    {TeamBox::kCreated, MessageBoxOp::ShowMsgTeamCreated},
    {TeamBox::kAlreadyInTeam, MessageBoxOp::ShowMsgAlreadyInTeam},
    {TeamBox::kCreateFailed, MessageBoxOp::ShowMsgTeamCreateFailed},
    {TeamBox::kDisbanded, MessageBoxOp::ShowMsgTeamDisbanded},
    {TeamBox::kDisbandFailed, MessageBoxOp::ShowMsgTeamDisbandFailed},
    {TeamBox::kJoined, MessageBoxOp::ShowMsgTeamJoined},
    {TeamBox::kMemberJoined, MessageBoxOp::ShowMsgTeamMemberJoined},
    {TeamBox::kWasDisbanded, MessageBoxOp::ShowMsgTeamWasDisbanded},
    {TeamBox::kInviteRefused, MessageBoxOp::ShowMsgTeamInviteRefused},
    {TeamBox::kLeft, MessageBoxOp::ShowMsgTeamLeft},
    {TeamBox::kMemberLeft, MessageBoxOp::ShowMsgTeamMemberLeft},
    {TeamBox::kMemberExpelled, MessageBoxOp::ShowMsgTeamMemberExpelled},
    {TeamBox::kAlreadyInSameTeam, MessageBoxOp::ShowMsgAlreadyInSameTeam},
    {TeamBox::kAlreadyInOtherTeam, MessageBoxOp::ShowMsgAlreadyInOtherTeam},
    {TeamBox::kExpelledFromTeam, MessageBoxOp::ShowMsgExpelledFromTeam},
    {TeamBox::kInviteCancelled, MessageBoxOp::ShowMsgTeamInviteCancelled},
    {TeamBox::kCreateTooSoon, MessageBoxOp::ShowMsgTeamCreateTooSoon},
};

}  // namespace

TeamWindows& TeamWindows::GetInstance() {
    static LongLivedSlot<TeamWindows> windows;
    return windows.Get();
}

bool TeamWindows::HasWindow(std::int32_t id) const { return Window(id) != nullptr; }

bool TeamWindows::IsWindowShown(std::int32_t id) const {
    const GameWindow* window = Window(id);
    return window && window->IsShown();
}

void TeamWindows::ShowWindow(std::int32_t id, bool show) {
    if (GameWindow* window = Window(id)) show ? window->Show() : window->Hide();
}

void TeamWindows::SetWindowArgument1(std::int32_t id, std::uint32_t value) {
    if (HasWindow(id)) pages_[id].argument1 = value;
}

void TeamWindows::SetWindowArgument2(std::int32_t id, std::uint32_t value) {
    if (HasWindow(id)) pages_[id].argument2 = value;
}

std::uint32_t TeamWindows::GetWindowArgument1(std::int32_t id) const {
    const auto page = pages_.find(id);
    return HasWindow(id) && page != pages_.end() ? page->second.argument1 : 0;
}

std::uint32_t TeamWindows::GetWindowArgument2(std::int32_t id) const {
    const auto page = pages_.find(id);
    return HasWindow(id) && page != pages_.end() ? page->second.argument2 : 0;
}

void TeamWindows::SetWindowTitleText(std::int32_t id, const std::u16string& text) {
    if (!Window(id)) return;
    pages_[id].title = text;
    SetWindowTitle(id, text);
}

std::u16string TeamWindows::GetWindowTitleText(std::int32_t id) const {
    const auto page = pages_.find(id);
    return HasWindow(id) && page != pages_.end() ? page->second.title : std::u16string();
}

// The main menu's team button follows the membership.
void TeamWindows::SetFirstControlEnabled(bool enabled) {
    if (!HasWindow(team_window::kMainMenu)) return;
    firstControlEnabled = enabled;
    if (auto* menu = GameWindowRegistry::GetInstance().Find<MainMenuWindow>(MainMenuWindow::kId))
        menu->SetTeamButtonEnabled(enabled);
}

void TeamWindows::SetCharacterTeamName(const std::u16string& name) {
    if (auto* sheet = GameWindowRegistry::GetInstance().Find<CharacterWindow>(CharacterWindow::kId))
        sheet->SetTeamName(name);
}

// The disbanding window shows the own team's name, as the team window does.
std::u16string TeamWindows::DisbandWindowTeamName() const {
    return HasWindow(team_window::kDisband) ? teamName : std::u16string();
}

void TeamWindows::SetTeamName(const std::u16string& name) {
    if (HasWindow(team_window::kMembers)) teamName = name;
}

std::u16string TeamWindows::GetTeamName() const {
    return HasWindow(team_window::kMembers) ? teamName : std::u16string();
}

void TeamWindows::ClearMembers() {
    if (HasWindow(team_window::kMembers)) members.Clear();
}

void TeamWindows::AddMemberRow(const TeamMemberRow& row) {
    if (HasWindow(team_window::kMembers)) members.Add(row);
}

void TeamWindows::UpdateMemberRow(std::uint32_t playerId, const std::u16string& name, std::uint8_t sex,
                                  std::uint8_t rank) {
    if (HasWindow(team_window::kMembers)) members.Update(playerId, name, sex, rank);
}

void TeamWindows::SetMemberStatus(std::uint32_t playerId, std::int32_t status, bool announce) {
    if (!HasWindow(team_window::kMembers)) return;
    members.SetStatus(playerId, status, announce,
                      [this](const std::u16string& line) { PostTeamLogMessage(line); });
}

std::uint32_t TeamWindows::GetSelectedMemberId() const {
    return HasWindow(team_window::kMembers) ? members.SelectedId() : TeamMemberList::kNoRow;
}

void TeamWindows::SelectMember(std::uint32_t playerId) {
    if (HasWindow(team_window::kMembers)) members.Select(playerId);
}

void TeamWindows::RefreshList() { RefreshWindow(team_window::kMembers); }

void TeamWindows::ShowLeaderControls() {
    if (HasWindow(team_window::kMembers)) leaderControls = true;
}

void TeamWindows::ShowMemberControls() {
    if (HasWindow(team_window::kMembers)) leaderControls = false;
}

void TeamWindows::ClearTeamLog() {
    if (!HasWindow(team_window::kLog)) return;
    GetMessageLog().TrimKind(journal_kind::kTeam);
    Window(team_window::kLog)->Reset();
}

void TeamWindows::DisableInvitationButtons() {
    if (HasWindow(team_window::kInvitation)) invitationButtonsEnabled = false;
}

void TeamWindows::PostTeamLogMessage(const std::u16string& text) { ::PostTeamLogMessage(text); }

void TeamWindows::PostJournalInfo(const std::u16string& text) { ::PostJournalInfo(text); }

void TeamWindows::ShowTeamBox(TeamBox box, const std::u16string& name) {
    for (const BoxOp& row : kBoxOps) {
        if (row.box == box) GetMessageBoxStatic().Show(row.op, {.name = name});
    }
}

void TeamWindows::ShowRefusalText(const std::u16string& text) { ShowRefusalBox(text.c_str(), nullptr, 0); }
