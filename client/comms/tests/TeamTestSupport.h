/*
 * Builds a small world in which the team handlers can run without real windows or a real server.
 * TeamWorld puts its own task scheduler, window ports, session and connection in the global
 * places, and its destructor puts back or tears down what it replaced. A test encodes a body with
 * one of the notice functions, feeds it in through TestedConnection, and runs the tasks with
 * Frame. What the handlers tell the windows is then read from RecordedTeamWindows and
 * RecordedErrors, and what they send to the server is read from the peer through Sent. Time moves
 * only when a test calls AdvanceSeconds, so running frames alone does not bring on a timeout.
 */
#pragma once
// The communication-server login, pump and team handlers under test: the headless engine with a manual
// clock, the own player 7 in the session, a connection whose notices the test delivers as the receive
// thread would (bodies written by the peer's BodyWriter from the wire description) and whose requests a
// loopback peer takes, and team windows and boxes that record what they are told.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "client/comms/CommsServerSteps.h"
#include "client/core/GameState.h"
#include "client/core/OptionSettings.h"
#include "client/core/TeamWindowsPort.h"
#include "client/core/WindowsPort.h"
#include "client/player/PlayerObject.h"
#include "client/session/ClientSession.h"
#include "client/session/CommsServerConnection.h"
#include "client/session/tests/SessionTestSupport.h"
#include "platform/text/WideFormat.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"
#include "qn/time/QnClock.h"
#include "tests/peers/GameServerPeer.h"

namespace teamtest {

using testpeers::BodyWriter;
using Bytes = std::vector<std::uint8_t>;

inline constexpr std::uint32_t kOwn = 7;
// Reported by RecordedMembers::SelectedId when no row is selected.
inline constexpr std::uint32_t kNone = 0xFFFFFFFF;

// The member rows the team handlers hand the team window, one a player; an announced change of status
// recorded as its line with the status number.
class RecordedMembers {
  public:
    void Clear() {
        rows_.clear();
        // The selection goes with the rows; otherwise SelectedId could still name a player who is
        // no longer listed.
        selected_ = kNone;
    }
    void Add(const TeamMemberRow& row) {
        // A second row for the same player is dropped and the first one kept, so Find has at most
        // one match and Rows keeps the order of first arrival.
        if (!Find(row.playerId)) rows_.push_back(row);
    }
    // Changes name, sex and rank in place, leaving the row's position, status and selection as
    // they were. A player without a row is ignored, not added.
    void Update(std::uint32_t playerId, const std::u16string& name, std::uint8_t sex, std::uint8_t rank) {
        if (TeamMemberRow* row = Find(playerId)) {
            row->name = name;
            row->sex = sex;
            row->rank = rank;
        }
    }
    // Writes to the caller's log, so that status lines and other team log messages share one
    // ordered list. With a row named Bea at status 1, an announced status 3 adds "[Bea] が [3]
    // になりました"; announcing 3 again adds nothing. An unknown player changes neither rows nor log.
    void SetStatus(std::uint32_t playerId, std::int32_t status, bool announce,
                   std::vector<std::u16string>& log) {
        TeamMemberRow* row = Find(playerId);
        if (!row) return;
        // Compared before the assignment below, while the row still holds the old status; after it
        // the two would be equal and no line would be logged.
        if (announce && row->status != status)
            log.push_back(
                platform::WideFormatString(u"[%s] が [%d] になりました", row->name.c_str(), status));
        row->status = status;
    }
    void Select(std::uint32_t playerId) {
        // An unknown player falls back to the first row, and an empty list gives kNone. With rows
        // 7, 8 and 9, Select(8) selects 8 and Select(5) selects 7.
        selected_ = Find(playerId) ? playerId : rows_.empty() ? kNone : rows_.front().playerId;
    }
    std::uint32_t SelectedId() const { return selected_; }
    const std::vector<TeamMemberRow>& Rows() const { return rows_; }

  private:
    TeamMemberRow* Find(std::uint32_t playerId) {
        for (TeamMemberRow& row : rows_)
            if (row.playerId == playerId) return &row;
        return nullptr;
    }
    std::vector<TeamMemberRow> rows_;
    std::uint32_t selected_ = kNone;
};

// The notices' bodies, field by field as they stand on the wire.
inline Bytes LoginNotice(std::uint32_t second, std::uint32_t teamId, std::uint8_t sex = 1,
                         std::uint8_t rank = 4) {
    return BodyWriter().WideText(u"Ada").U32(1).U32(second).U32(3).U32(teamId).U8(sex).U8(rank).Bytes();
}
inline Bytes StatusNotice(std::uint32_t player, std::uint32_t value) {
    return BodyWriter().U32(0).U32(player).U32(value).Bytes();
}
// The body ends in a counted list of players with one entry, the own player, after the kind.
inline Bytes ChatNotice(std::uint32_t sender, const std::u16string& text, std::uint32_t kind) {
    return BodyWriter().U32(sender).WideText(text).U32(kind).Count(1).U32(kOwn).Bytes();
}
// Returns the writer rather than finished bytes, so that a caller can append further fields, as
// NamedResult does with the name; a result without a name needs only Bytes().
inline BodyWriter Result(std::uint16_t section, std::uint16_t code, std::uint32_t team,
                         std::uint32_t player) {
    BodyWriter body;
    body.U16(section).U16(code).U32(team).U32(1234).U32(player).U32(0).U32(0).U32(0);
    return body;
}
inline Bytes NamedResult(std::uint16_t section, std::uint16_t code, std::uint32_t team, std::uint32_t player,
                         const std::u16string& name) {
    return Result(section, code, team, player).WideText(name).Bytes();
}
struct Member {
    std::uint32_t id;
    std::u16string name;
};
// The count written before the rows is taken from the list, so an empty list gives a body that
// ends in a count of 0. Each row repeats the team id from the head.
inline Bytes TeamInfo(std::uint32_t team, std::uint32_t leader, const std::u16string& name,
                      const std::vector<Member>& members) {
    BodyWriter body;
    body.U32(team).U32(99).U32(leader).WideText(name).Count(static_cast<std::uint32_t>(members.size()));
    for (const Member& member : members)
        body.U32(member.id).U32(team).U32(0).WideText(member.name).U8(1).U8(3);
    return body.Bytes();
}
inline Bytes TeamPlayerInfo(std::uint32_t player, std::uint32_t team, const std::u16string& name) {
    // The last two bytes, 0 and 9, differ from the 1 and 3 that TeamInfo gives its rows, so a test
    // can tell which of the two bodies a value came from.
    return BodyWriter().U32(player).U32(team).U32(2).WideText(name).U8(0).U8(9).Bytes();
}
inline Bytes StatusList(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& entries) {
    BodyWriter body;
    body.Count(static_cast<std::uint32_t>(entries.size()));
    for (const auto& [player, status] : entries) body.U32(player).U32(status);
    return body.Bytes();
}
inline Bytes Invitation(const std::u16string& teamName, std::uint32_t team, std::uint32_t inviter) {
    return BodyWriter().WideText(teamName).U32(team).U32(inviter).Bytes();
}
inline Bytes Cancellation(std::uint32_t team, std::uint32_t sender) {
    // Both ids travel in one 64-bit value, the sender in the upper half and the team in the lower.
    // Sender 8 and team 50 give 0x0000000800000032. The sender is widened before the shift, since
    // shifting a 32-bit value by 32 is undefined.
    return BodyWriter().U64(std::uint64_t{sender} << 32 | team).U8(0).Bytes();
}
inline Bytes NameNotice(const std::u16string& name, std::uint32_t id, std::uint16_t kind) {
    return BodyWriter().WideText(name).U32(id).U16(kind).Bytes();
}

// The connection with its receive hook reachable.
struct TestedConnection : CommsServerConnection {
    TestedConnection() : CommsServerConnection(sessiontest::kTestKey, sessiontest::TestTable()) {}
    // Calls the hook directly on the test's thread, so it has returned before the next line of the
    // test runs. Without a body the hook gets a size of 0, and the data pointer may be null.
    void Notify(std::uint32_t id, const Bytes& body = {}) {
        OnMessage(body.data(), static_cast<std::uint32_t>(body.size()), id);
    }
    // A message another client relayed, with the sender the server stamped on it.
    void Relayed(std::uint32_t id, const Bytes& body, RelaySender sender) { Queue({id, body, sender}); }
};

// The system error boxes asked for.
class RecordedErrors final : public WindowsPort {
  public:
    tagQN_TCB* ShowSysErrMsgBox(std::int32_t row) override {
        codes.push_back(row);
        // There is no box behind a recorded code, so callers get null.
        return nullptr;
    }
    std::vector<std::int32_t> codes;
};

// The team windows as the handlers leave them; the windows of `open` exist, those of `shown` are visible.
class RecordedTeamWindows final : public TeamWindowsPort {
  public:
    struct Box {
        TeamBox box;
        std::u16string name;
        // Lets a test compare the whole `boxes` list with an expected one, in order.
        bool operator==(const Box&) const = default;
    };

    bool HasWindow(std::int32_t id) const override { return open.count(id) != 0; }
    bool IsWindowShown(std::int32_t id) const override { return shown.count(id) != 0; }
    void ShowWindow(std::int32_t id, bool show) override {
        // A missing window cannot become visible, and hiding it is ignored as well.
        if (!HasWindow(id)) return;
        show ? (void)shown.insert(id) : (void)shown.erase(id);
    }
    // Arguments are stored whether or not the window is in `open`, unlike titles. One that was
    // never set reads back as 0 through Lookup.
    void SetWindowArgument1(std::int32_t id, std::uint32_t value) override { argument1[id] = value; }
    void SetWindowArgument2(std::int32_t id, std::uint32_t value) override { argument2[id] = value; }
    std::uint32_t GetWindowArgument1(std::int32_t id) const override { return Lookup(argument1, id); }
    std::uint32_t GetWindowArgument2(std::int32_t id) const override { return Lookup(argument2, id); }
    void SetWindowTitleText(std::int32_t id, const std::u16string& text) override {
        if (HasWindow(id)) titles[id] = text;
    }
    std::u16string GetWindowTitleText(std::int32_t id) const override {
        const auto title = titles.find(id);
        return title == titles.end() ? std::u16string() : title->second;
    }
    void SetFirstControlEnabled(bool enabled) override {
        if (HasWindow(team_window::kMainMenu)) firstControl = enabled;
    }
    void SetCharacterTeamName(const std::u16string& name) override {
        if (HasWindow(team_window::kCharacter)) characterTeamName = name;
    }
    std::u16string DisbandWindowTeamName() const override { return disbandName; }
    void SetTeamName(const std::u16string& name) override { teamName = name; }
    std::u16string GetTeamName() const override { return teamName; }
    void ClearMembers() override { members.Clear(); }
    void AddMemberRow(const TeamMemberRow& row) override { members.Add(row); }
    void UpdateMemberRow(std::uint32_t playerId, const std::u16string& name, std::uint8_t sex,
                         std::uint8_t rank) override {
        members.Update(playerId, name, sex, rank);
    }
    void SetMemberStatus(std::uint32_t playerId, std::int32_t status, bool announce) override {
        // Passes teamLog, so an announced status stands in order among the lines from
        // PostTeamLogMessage.
        members.SetStatus(playerId, status, announce, teamLog);
    }
    std::uint32_t GetSelectedMemberId() const override { return members.SelectedId(); }
    void SelectMember(std::uint32_t playerId) override { members.Select(playerId); }
    void RefreshList() override {}
    void ShowLeaderControls() override { controls = u"leader"; }
    void ShowMemberControls() override { controls = u"member"; }
    void ClearTeamLog() override { ++logClears; }
    void DisableInvitationButtons() override { invitationButtonsOff = true; }
    void SetInvitationSender(const std::u16string& name) override { invitationSender = name; }
    void PostTeamLogMessage(const std::u16string& text) override { teamLog.push_back(text); }
    void PostJournalInfo(const std::u16string& text) override { journal.push_back(text); }
    void ShowTeamBox(TeamBox box, const std::u16string& name) override { boxes.push_back({box, name}); }
    void ShowRefusalText(const std::u16string& text) override { refusals.push_back(text); }

    // All eight windows there; the team window showing.
    void OpenAll() {
        for (std::int32_t id : {249, 254, 291, 292, 293, 294, 295, 296}) open.insert(id);
        // Assigns rather than inserts, so windows shown earlier are hidden again, while `open`
        // only grows.
        shown = {team_window::kMembers, team_window::kLog};
    }

    std::set<std::int32_t> open;
    std::set<std::int32_t> shown;
    std::map<std::int32_t, std::uint32_t> argument1;
    std::map<std::int32_t, std::uint32_t> argument2;
    std::map<std::int32_t, std::u16string> titles;
    // Empty until a handler sets it, so a test can tell "never told" from "told to disable".
    // characterTeamName works the same way for an empty name.
    std::optional<bool> firstControl;
    std::optional<std::u16string> characterTeamName;
    std::u16string disbandName;
    std::u16string teamName;
    std::u16string controls;
    RecordedMembers members;
    int logClears = 0;
    bool invitationButtonsOff = false;
    std::u16string invitationSender;
    std::vector<std::u16string> teamLog;
    std::vector<std::u16string> journal;
    std::vector<Box> boxes;
    std::vector<std::u16string> refusals;

  private:
    static std::uint32_t Lookup(const std::map<std::int32_t, std::uint32_t>& values, std::int32_t id) {
        const auto value = values.find(id);
        return value == values.end() ? 0 : value->second;
    }
};

// The "Communication" task (no TCBs of its own) kept in the game state, the session's own player 7 and its
// connection open to the peer.
struct TeamWorld {
    // The ports in force are saved before the body installs the recorders. All members are built
    // by the time the body runs, so the manual clock is in force and the peer exists when its port
    // is asked for.
    TeamWorld() : savedWindows(&WindowsPort::Get()), savedTeamWindows(&TeamWindowsPort::Get()) {
        savedScheduler = QN::g_pGlobal->pTask;
        // Must come before the handlers run, so that code reaching the scheduler through the
        // global finds this world's tasks.
        QN::g_pGlobal->pTask = &tasks;
        task = tasks.CreateTaskEx(u"Communication", GetGameState(), 6, 0, 0, nullptr, nullptr);
        GetGameState()->tasks[GameState::SlotCommunication] = task;
        GetGameState()->controlTimer.Control(tagQN_CONTROLTIMER::kRestart);
        WindowsPort::Install(&errors);
        TeamWindowsPort::Install(&windows);
        ClientSession& session = *GetClientSession();
        session.SetPlayer(kOwn, 1);
        session.SetPlayerName(u"Ada");
        auto made = std::make_unique<TestedConnection>();
        // The raw pointer is taken before ownership moves to the installer, as `made` is null
        // afterwards. It may be used only while this connection stays installed.
        connection = made.get();
        InstallCommsServerConnection(std::move(made));
        connection->ownPlayerId = kOwn;
        connection->ownName = u"Ada";
        // Opening comes first so that there is a connection for Accept to take. Both are EXPECT
        // checks: a failure is reported, but construction goes on.
        EXPECT_TRUE(connection->Open("127.0.0.1", peer.Port(), 0, 1));
        EXPECT_TRUE(peer.Accept());
        GetOptionSettings()->enableTeam = 1;
    }
    // Runs before the members are destroyed, so every global that points at one of them has to be
    // redirected here. The connection is closed while its pointer still holds, then replaced. The
    // tasks are deleted while the recorders are still installed, so calls made during their
    // teardown do not reach the saved ports. The saved scheduler goes back last.
    ~TeamWorld() {
        connection->Close();
        RebuildCommsServerConnection(sessiontest::kTestKey, sessiontest::TestTable());
        tasks.DeleteAllTask();
        TeamWindowsPort::Install(savedTeamWindows);
        WindowsPort::Install(savedWindows);
        DestroyClientSession();
        DestroyGameState();
        QN::g_pGlobal->pTask = savedScheduler;
    }

    // Runs the tasks once per frame without moving the clock; a test of a delay needs
    // AdvanceSeconds first and Frame after it.
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) tasks.ExecuteAllTask();
    }
    // Converts to units of 100 ns: 0.5 seconds become 5,000,000. The value must not be negative,
    // as it is cast to an unsigned type. No task runs until the next Frame.
    void AdvanceSeconds(double seconds) { clock.Advance100ns(static_cast<std::uint64_t>(seconds * 1e7)); }

    // The own player in team 50 that 7 leads, with members 8 and 9.
    void InTeam(std::uint32_t leader = kOwn) {
        connection->ownTeamId = 50;
        connection->ownTeamInfo.TeamID = 50;
        connection->ownTeamInfo.TeamLeaderID = leader;
        connection->ownTeamInfo.Name = u"Wolves";
        // Lets a test call this again, for example with another leader, without doubling the
        // members.
        connection->ownTeamInfo.MemberList.List.clear();
        for (std::uint32_t id : {kOwn, 8u, 9u}) {
            KQ_TeamPlayerInfo member;
            member.PlayerID = id;
            member.TeamID = 50;
            connection->ownTeamInfo.MemberList.List.push_back(member);
        }
        GetClientSession()->teamId = 50;
    }

    // The requests sent since the last call, in order: a marker request (player name 0xBEEF) closes them.
    std::vector<testpeers::Frame> Sent() {
        connection->RequestPlayerName(0xBEEF);
        std::vector<testpeers::Frame> frames;
        while (std::optional<testpeers::Frame> frame = peer.ReceiveRequest()) {
            if (frame->code == 0xA) break;
            frames.push_back(std::move(*frame));
        }
        return frames;
    }
    // Empties the peer just as Sent does, so a test that needs both codes and bodies should call
    // Sent once and read both from its result.
    std::vector<std::uint32_t> SentCodes() {
        std::vector<std::uint32_t> codes;
        for (const testpeers::Frame& frame : Sent()) codes.push_back(frame.code);
        return codes;
    }
    // Gives the task's control blocks with exactly this name, or an empty list. The pointers stay
    // the task's own and should be fetched again after a Frame, which may end some of them.
    std::vector<tagQN_TCB*> TcbsNamed(const std::u16string& name) const {
        std::vector<tagQN_TCB*> found;
        for (tagQN_TCB* tcb : task->Tcbs())
            if (tcb->name == name) found.push_back(tcb);
        return found;
    }

    // The managers the client hub had installed, put back at the end.
    WindowsPort* savedWindows;
    TeamWindowsPort* savedTeamWindows;
    sessiontest::DumpCapture output;
    QnManualClock clock{1'000'000'000};
    // Declared after `clock`, which it is built from, so it is also destroyed before it.
    QnScopedClock scopedClock{clock};
    CQnTask tasks;
    CQnTask* savedScheduler = nullptr;
    tagQN_TASK* task = nullptr;
    RecordedErrors errors;
    RecordedTeamWindows windows;
    testpeers::GameServerPeer peer{sessiontest::TestKeys()};
    TestedConnection* connection = nullptr;
};

// GoogleTest builds a new fixture for each test, so every test starts with a fresh world and no
// recorded calls from the one before.
struct TeamFixture : ::testing::Test, TeamWorld {};

}  // namespace teamtest
