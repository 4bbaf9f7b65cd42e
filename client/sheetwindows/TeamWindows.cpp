/*
 * Passes team notices on to the windows that show them and reads back what those windows hold.
 * Each call looks its window up afresh by id in the UI manager, narrows it to the page class it
 * needs and forwards to that page, so no window pointer is kept between calls. When the window is
 * absent or of another class, setters mostly do nothing and getters return a fixed default.
 * Message boxes and log lines take another path: they go straight to free functions or the message
 * box catalogue.
 */
#include "client/sheetwindows/TeamWindows.h"

#include "client/core/LongLived.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/JournalPosting.h"
#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/gamewindow/MessageWindow.h"
#include "client/sheetwindows/CharacterWindow.h"
#include "client/sheetwindows/MainMenuWindow.h"
#include "client/sheetwindows/TeamPages.h"
#include "client/ui/UiManager.h"

namespace {

// The window of the id in the UI manager's list; asking makes neither the registry nor the manager.
GameWindow* Window(std::int32_t id) {
    CUiManager* manager = CUiManager::Existing();
    // The sign test must come before the cast: -1 would otherwise turn into 0xFFFFFFFF and be
    // searched for as a real id. A null from the search passes through dynamic_cast as null.
    return manager && id >= 0
               ? dynamic_cast<GameWindow*>(manager->FindWindowById(static_cast<std::uint32_t>(id)))
               : nullptr;
}

// The cast also checks the class, so an id that belongs to a different kind of window gives null,
// just like an id with no window.
template <class W>
W* Page(std::int32_t id) {
    return dynamic_cast<W*>(Window(id));
}

TeamWindow* Members() { return Page<TeamWindow>(team_window::kMembers); }

struct BoxOp {
    TeamBox box;
    MessageBoxOp op;
};

// ShowTeamBox searches this table by value, so the order of rows is free. A box without a row
// shows nothing, and a box listed twice would be shown twice because the search does not stop at a
// match.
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

// The slot is a function static, constructed at the first call rather than at program start.
TeamWindows& TeamWindows::GetInstance() {
    static LongLivedSlot<TeamWindows> windows;
    return windows.Get();
}

bool TeamWindows::HasWindow(std::int32_t id) const { return Window(id) != nullptr; }

// False means either hidden or absent; HasWindow tells the two apart.
bool TeamWindows::IsWindowShown(std::int32_t id) const {
    const GameWindow* window = Window(id);
    return window && window->IsShown();
}

void TeamWindows::ShowWindow(std::int32_t id, bool show) {
    if (GameWindow* window = Window(id)) show ? window->Show() : window->Hide();
}

// Only the invitation pages carry arguments. For another id, such as the member list's, the value
// is dropped silently.
void TeamWindows::SetWindowArgument1(std::int32_t id, std::uint32_t value) {
    if (auto* page = Page<TeamInvitationPage>(id)) page->SetWindowArgument1(value);
}

void TeamWindows::SetWindowArgument2(std::int32_t id, std::uint32_t value) {
    if (auto* page = Page<TeamInvitationPage>(id)) page->SetWindowArgument2(value);
}

// 0 means there is no such page; a page whose argument is unset answers TeamInvitationPage::kNone
// (0xFFFFFFFF) instead.
std::uint32_t TeamWindows::GetWindowArgument1(std::int32_t id) const {
    const auto* page = Page<TeamInvitationPage>(id);
    return page ? page->GetWindowArgument1() : 0;
}

std::uint32_t TeamWindows::GetWindowArgument2(std::int32_t id) const {
    const auto* page = Page<TeamInvitationPage>(id);
    return page ? page->GetWindowArgument2() : 0;
}

// An invitation page keeps the title as its own text, which GetWindowTitleText reads back. Other
// ids go to SetWindowTitle, and GetWindowTitleText answers empty for them.
void TeamWindows::SetWindowTitleText(std::int32_t id, const std::u16string& text) {
    if (auto* page = Page<TeamInvitationPage>(id))
        page->SetTitleText(text);
    else
        SetWindowTitle(id, text);
}

std::u16string TeamWindows::GetWindowTitleText(std::int32_t id) const {
    const auto* page = Page<TeamInvitationPage>(id);
    return page ? page->TitleText() : std::u16string();
}

// The main menu's team button follows the membership.
void TeamWindows::SetFirstControlEnabled(bool enabled) {
    if (auto* menu = Page<MainMenuWindow>(MainMenuWindow::kId)) menu->SetTeamButtonEnabled(enabled);
}

// The character sheet holds its own copy of the name; SetTeamName reaches only the member list, so
// a change of team needs both.
void TeamWindows::SetCharacterTeamName(const std::u16string& name) {
    if (auto* sheet = Page<CharacterWindow>(CharacterWindow::kId)) sheet->SetTeamName(name);
}

std::u16string TeamWindows::DisbandWindowTeamName() const {
    const auto* page = Page<TeamDisbandWindow>(team_window::kDisband);
    return page ? page->TeamName() : std::u16string();
}

void TeamWindows::SetTeamName(const std::u16string& name) {
    if (TeamWindow* members = Members()) members->SetTeamName(name);
}

std::u16string TeamWindows::GetTeamName() const {
    const TeamWindow* members = Members();
    return members ? members->TeamName() : std::u16string();
}

// Runs the page's full Reset, declared to drop the team name along with the rows, so set the name
// after this call, not before.
void TeamWindows::ClearMembers() {
    if (TeamWindow* members = Members()) members->Reset();
}

void TeamWindows::AddMemberRow(const TeamMemberRow& row) {
    if (TeamWindow* members = Members()) members->AddMember(row);
}

void TeamWindows::UpdateMemberRow(std::uint32_t playerId, const std::u16string& name, std::uint8_t sex,
                                  std::uint8_t rank) {
    if (TeamWindow* members = Members()) members->UpdateMemberRank(playerId, name, sex, rank);
}

void TeamWindows::SetMemberStatus(std::uint32_t playerId, std::int32_t status, bool announce) {
    if (TeamWindow* members = Members()) members->UpdateMemberStatus(playerId, status, announce);
}

// Without the window the answer is kNoMember, not 0 as with the window arguments.
std::uint32_t TeamWindows::GetSelectedMemberId() const {
    const TeamWindow* members = Members();
    return members ? members->SelectedMemberId() : TeamWindow::kNoMember;
}

void TeamWindows::SelectMember(std::uint32_t playerId) {
    if (TeamWindow* members = Members()) members->SelectMember(playerId);
}

void TeamWindows::RefreshList() {
    if (TeamWindow* members = Members()) members->Sort();
}

// The page chooses between the two modes again from its leaderMode_ flag whenever EnableControls
// runs.
void TeamWindows::ShowLeaderControls() {
    if (TeamWindow* members = Members()) members->SetLeaderMode();
}

void TeamWindows::ShowMemberControls() {
    if (TeamWindow* members = Members()) members->SetMemberMode();
}

void TeamWindows::ClearTeamLog() {
    if (auto* chat = Page<TeamChatWindow>(team_window::kLog)) chat->Reset();
}

void TeamWindows::DisableInvitationButtons() {
    if (auto* page = Page<TeamInvitationWindow>(team_window::kInvitation)) page->DisableButtons();
}

void TeamWindows::SetInvitationSender(const std::u16string& name) {
    if (auto* page = Page<TeamInvitationWindow>(team_window::kInvitation)) page->SetSenderName(name);
}

// The leading :: selects the free function; without it the method would call itself without end.
// The same holds for PostJournalInfo.
void TeamWindows::PostTeamLogMessage(const std::u16string& text) { ::PostTeamLogMessage(text); }

void TeamWindows::PostJournalInfo(const std::u16string& text) { ::PostJournalInfo(text); }

// The name goes along with every box, whichever is asked for: kMemberJoined, for example, finds
// ShowMsgTeamMemberJoined and shows it with that name.
void TeamWindows::ShowTeamBox(TeamBox box, const std::u16string& name) {
    for (const BoxOp& row : kBoxOps) {
        if (row.box == box) GetMessageBoxStatic().Show(row.op, {.name = name});
    }
}

void TeamWindows::ShowRefusalText(const std::u16string& text) { ShowRefusalBox(text.c_str(), nullptr, 0); }
