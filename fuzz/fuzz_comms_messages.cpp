// The communication server's notices fed untrusted bodies: the first byte picks the notice (its top bit
// stamps the message as relayed from player 8 of team 51), the rest is its body. Each is queued, polled and
// applied, then the team notices go on through the client's dispatch table to their handlers, with team
// windows that keep what they are told; whatever arrives, the connection's own team and the windows stay
// usable.
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/comms/TeamMessageDispatch.h"
#include "client/core/TeamWindowsPort.h"
#include "client/protocol/EquipmentQuestRecords.h"
#include "client/session/CommsRecords.h"
#include "client/session/CommsServerConnection.h"
#include "fuzz/FuzzTarget.h"

namespace {

// The notices the connection applies by itself, besides those of the dispatch table.
constexpr std::uint32_t kConnectionNotices[] = {0x8001, 0x8002, 0x8003, 0x8005, 0x8009};

// The using declaration makes Queue callable on this type from outside, so the target can put a
// message straight into the connection's queue.
struct FuzzedConnection : CommsServerConnection {
    FuzzedConnection() : CommsServerConnection("fuzz-key") {}
    using CommsServerConnection::Queue;
};

// Every team window there; shown, arguments, titles and the member list as the handlers leave them.
class KeptTeamWindows final : public TeamWindowsPort {
  public:
    bool HasWindow(std::int32_t) const override { return true; }
    bool IsWindowShown(std::int32_t id) const override { return shown_.count(id) != 0; }
    void ShowWindow(std::int32_t id, bool show) override {
        // insert and erase return different types, so both are cast to void to let them stand in
        // one conditional expression.
        show ? (void)shown_.insert(id) : (void)shown_.erase(id);
    }
    void SetWindowArgument1(std::int32_t id, std::uint32_t value) override { argument1_[id] = value; }
    void SetWindowArgument2(std::int32_t id, std::uint32_t value) override { argument2_[id] = value; }
    // An id that was never given an argument reads as 0, and the lookup adds no entry to the map.
    std::uint32_t GetWindowArgument1(std::int32_t id) const override { return Find(argument1_, id); }
    std::uint32_t GetWindowArgument2(std::int32_t id) const override { return Find(argument2_, id); }
    void SetWindowTitleText(std::int32_t id, const std::u16string& text) override { titles_[id] = text; }
    std::u16string GetWindowTitleText(std::int32_t id) const override {
        const auto title = titles_.find(id);
        return title == titles_.end() ? std::u16string() : title->second;
    }
    void SetTeamName(const std::u16string& name) override { teamName_ = name; }
    std::u16string GetTeamName() const override { return teamName_; }
    void ClearMembers() override { members_.clear(); }
    void AddMemberRow(const TeamMemberRow& row) override {
        // A player id has at most one row: a second row for the same id is dropped and the first
        // one stays as it was. Member relies on this, since it stops at the first match.
        if (!Member(row.playerId)) members_.push_back(row);
    }
    void UpdateMemberRow(std::uint32_t playerId, const std::u16string& name, std::uint8_t sex,
                         std::uint8_t rank) override {
        // The whole row is replaced, so the old status is passed back in to survive the update. An
        // id without a row changes nothing.
        if (TeamMemberRow* member = Member(playerId)) *member = {name, playerId, sex, rank, member->status};
    }
    void SetMemberStatus(std::uint32_t playerId, std::int32_t status, bool announce) override {
        TeamMemberRow* member = Member(playerId);
        if (!member) return;
        // The comparison must come before the assignment below, or no change would ever be seen.
        // The condition adds 1 when an announced status differs from the kept one, otherwise 0.
        lines_ += announce && member->status != status;
        member->status = status;
    }
    std::uint32_t GetSelectedMemberId() const override { return selected_; }
    void SelectMember(std::uint32_t playerId) override {
        // An id without a row selects the first member instead, and an empty list gives
        // 0xFFFFFFFF, the same value as before any selection.
        selected_ = Member(playerId) ? playerId : members_.empty() ? 0xFFFFFFFF : members_.front().playerId;
    }
    void PostTeamLogMessage(const std::u16string&) override { ++lines_; }
    void PostJournalInfo(const std::u16string&) override { ++lines_; }
    void ShowTeamBox(TeamBox, const std::u16string&) override { ++lines_; }

    std::size_t Kept() const { return members_.size() + shown_.size() + titles_.size() + lines_; }

  private:
    // The pointer goes into the vector, so it must not be held across AddMemberRow or
    // ClearMembers.
    TeamMemberRow* Member(std::uint32_t playerId) {
        const auto found = std::find_if(members_.begin(), members_.end(),
                                        [&](const TeamMemberRow& row) { return row.playerId == playerId; });
        return found == members_.end() ? nullptr : &*found;
    }
    static std::uint32_t Find(const std::map<std::int32_t, std::uint32_t>& values, std::int32_t id) {
        const auto value = values.find(id);
        return value == values.end() ? 0 : value->second;
    }

    std::set<std::int32_t> shown_;
    std::map<std::int32_t, std::uint32_t> argument1_;
    std::map<std::int32_t, std::uint32_t> argument2_;
    std::map<std::int32_t, std::u16string> titles_;
    std::u16string teamName_;
    std::vector<TeamMemberRow> members_;
    std::uint32_t selected_ = 0xFFFFFFFF;
    std::size_t lines_ = 0;
};

// The position in this list is what an input's first byte selects: the connection's own five come
// first (0x8001 is 0, 0x8009 is 4) and the dispatch table follows from 5. Reordering either list
// changes what stored inputs mean.
std::vector<std::uint32_t> Notices() {
    std::vector<std::uint32_t> ids(std::begin(kConnectionNotices), std::end(kConnectionNotices));
    for (const TeamNotice& notice : TeamNotices()) ids.push_back(notice.id);
    return ids;
}

// The seed's first byte picks the id as the target does.
template <class Record>
std::string Seed(std::uint32_t id, const Record& record) {
    // The id must be one that Notices returns, because the search below has no end check. Its
    // index must also stay under 128, as the top bit of the byte marks a relayed message.
    const std::vector<std::uint32_t> ids = Notices();
    std::size_t index = 0;
    while (ids[index] != id) ++index;
    serialbuffer body;
    record.Serialize(body);
    std::string seed(1, static_cast<char>(index));
    seed.append(reinterpret_cast<const char*>(body.Data()), body.Size());
    return seed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const std::vector<std::uint32_t> ids = Notices();
    // Made once and then kept for the life of the process, so team data left by one input is still
    // there for the next. The raw pointer is taken before ownership moves to the installer, and is
    // usable only while that connection stays installed.
    static FuzzedConnection* connection = [] {
        auto made = std::make_unique<FuzzedConnection>();
        FuzzedConnection* kept = made.get();
        InstallCommsServerConnection(std::move(made));
        return kept;
    }();
    static KeptTeamWindows windows;
    TeamWindowsPort::Install(&windows);
    // Set again for every input, because the connection outlives the run and an earlier message
    // may have left another value.
    connection->ownPlayerId = 7;
    const RelaySender sender = (data[0] & 0x80) != 0 ? RelaySender{8, 51} : RelaySender{};
    connection->Queue(
        {ids[(data[0] & 0x7F) % ids.size()], std::vector<std::uint8_t>(data + 1, data + size), sender});
    CommsMessage message;
    while (connection->Poll(message)) TeamMessageDispatch(message);
    // The port is taken out after the queue has been drained, since the handlers reach the windows
    // through it.
    TeamWindowsPort::Install(nullptr);
    // Storing the sum in a volatile makes the program really read the containers after the
    // handlers have changed them, so that damage to them can show.
    volatile std::size_t kept =
        connection->ownTeamInfo.MemberList.List.size() + connection->memberStatus.size() + windows.Kept();
    (void)kept;
    return 0;
}

std::vector<std::string> KqFuzzSeeds() {
    std::vector<std::string> seeds;
    CommsLoginNotice login;
    login.value4 = 50;
    seeds.push_back(Seed(0x8001, login));
    comms_result status;
    status.playerId = 8;
    status.value = 3;
    seeds.push_back(Seed(0x8004, status));
    CommsStatusList list;
    list.entries.resize(2);
    seeds.push_back(Seed(0x800A, list));
    CommsPlayerName name;
    name.result = 2;
    seeds.push_back(Seed(0x8008, name));
    CommsTeamInvitation invitation;
    invitation.teamId = 51;
    invitation.invitingPlayerId = 8;
    seeds.push_back(Seed(0x90007, invitation));
    // The same invitation with the relay bit set, so that its sender, player 8 of team 51, agrees
    // with the ids in the body.
    std::string stamped = Seed(0x90007, invitation);
    stamped[0] = static_cast<char>(stamped[0] | 0x80);
    seeds.push_back(stamped);
    KQ_IDMsg cancellation;
    // The shift binds before the or: 8 fills the upper 32 bits and 51 the lower, which gives
    // 0x0000000800000033.
    cancellation.id64 = std::uint64_t{8} << 32 | 51;
    seeds.push_back(Seed(0x90008, cancellation));
    KQ_ResultMsg answer(30, 2);
    answer.resultValue[0] = 50;
    answer.resultValue[2] = 8;
    seeds.push_back(Seed(0x98007, answer));
    CmsResult created;
    created.result = KQ_ResultMsg(28, 2);
    created.teamName = u"Wolves";
    seeds.push_back(Seed(0xA8000, created));
    // These three sections share one record layout and differ in their notice id: 29 goes with
    // 0xA8001, 31 with 0xA8002 and 32 with 0xA8003.
    for (const std::uint16_t section : {29, 31, 32}) {
        CmsResult result;
        result.result = KQ_ResultMsg(section, 2);
        result.result.resultValue[0] = 50;
        result.result.resultValue[2] = 7;
        result.teamName = u"Kai";
        seeds.push_back(Seed(section == 29 ? 0xA8001 : section == 31 ? 0xA8002 : 0xA8003, result));
    }
    KQ_TeamInfo team;
    team.TeamID = 50;
    team.TeamLeaderID = 7;
    team.MemberList.List.resize(3);
    // Only the first of the three members gets an id, the target's own player 7, who is also the
    // leader; the other two keep their default values.
    team.MemberList.List[0].PlayerID = 7;
    seeds.push_back(Seed(0xA8004, team));
    KQ_ResultMsg disbanded(33, 2);
    disbanded.resultValue[2] = 7;
    seeds.push_back(Seed(0xA8005, disbanded));
    KQ_TeamPlayerInfo member;
    member.LastCreateTime = 2;
    seeds.push_back(Seed(0xA8006, member));
    CommsChatLine line;
    line.text = u"hello";
    line.recipients = {1, 2};
    // This id is one of the connection's own notices, so the seed's first byte is 3.
    seeds.push_back(Seed(0x8005, line));
    return seeds;
}
