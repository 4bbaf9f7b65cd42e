/*
 * Runs the team office and shuttle gate commands against a small town built from template rows.
 * The constructor registers the windows, loads the facility, price and route data and sets the
 * player's id and nation. A test then calls Prepare to select a town entry, sends the command with
 * RunThenFrame, and compares the shown window and journal texts. The commands return 1 even when
 * refused, so these two outcomes carry the checks. Team data lives in the session and the comms
 * connection and is reset by the destructor.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/GameWindowIds.h"
#include "client/core/SupportTexts.h"
#include "client/core/TeamWindowsPort.h"
#include "client/gamewindow/MessageLog.h"
#include "client/hud/tests/HudFixture.h"
#include "client/masterdata/records/FacilityTemplates.h"
#include "client/masterdata/records/VehicleTemplate.h"
#include "client/session/CommsServerConnection.h"
#include "client/sheetwindows/ShuttleWindow.h"
#include "client/sheetwindows/TeamPages.h"
#include "tests/support/GameWindows.h"
#include "tests/support/JournalTexts.h"
#include "tests/support/SampleResources.h"
#include "tests/support/SampleTableFiles.h"
#include "tests/support/TownFacilityRows.h"

namespace {

using testsupport::JournalTexts;
using testsupport::ResourceTexts;
using testsupport::TownFacilityRow;

constexpr std::uint32_t kTown = 4;
constexpr std::uint32_t kPlayerId = 5;

// Town 4 for a player of nation 1: entry 0 a team office, 1 a team office for no nation, 2 a launch
// gate, 3 a re-entry gate, 4 a launch gate for nation 2 only. The shuttles cost 700 (nation 1) and 900.
class TeamShuttleCommandsTest : public hudtest::HudTest {
  protected:
    // The layouts are registered before the team windows' Create calls. The raw pointers kept here
    // do not own the windows, whose unique_ptr goes to AddGameWindow.
    TeamShuttleCommandsTest() {
        AddWindow(window_id::kJournal);
        testsupport::RegisterCommunityWindowLayouts();
        auto organize = std::make_unique<TeamOrganizeWindow>();
        auto disband = std::make_unique<TeamDisbandWindow>();
        organize->Create();
        disband->Create();
        testsupport::AddGameWindow(std::move(organize));
        disbandWindow = static_cast<TeamDisbandWindow*>(testsupport::AddGameWindow(std::move(disband)));
        // Order matters: the tests use shuttles[0] as the launch window and shuttles[1] as the
        // re-entry window.
        shuttles.push_back(
            static_cast<ShuttleWindow*>(testsupport::AddGameWindow(std::make_unique<LaunchWindow>())));
        shuttles.push_back(
            static_cast<ShuttleWindow*>(testsupport::AddGameWindow(std::make_unique<ReentryWindow>())));
        PlayerTemplateRegistry& registry = GetClientSession()->Registry();
        std::vector<FacilityBasicInfoTemplate> offices(1);
        // Type 7 and id 40 match the first two town rows, which tie those entries to this office
        // template.
        offices[0].facilityType = 7;
        offices[0].facilityId = 40;
        EXPECT_TRUE(LoadRows(&TemplateRegistry::ReadFacilityBasicInfo, registry, offices));
        // A row's position is the entry number given to Prepare. The last three numbers are flags
        // indexed by nation: {0, 1, 0} serves nation 1, {0, 0, 1} nation 2 and {0, 0, 0} none.
        const std::vector<TownFacilityInfoTemplate> town = {
            TownFacilityRow(kTown, 7, 40, {0, 1, 0}),  TownFacilityRow(kTown, 7, 40, {0, 0, 0}),
            TownFacilityRow(kTown, 10, 50, {0, 1, 0}), TownFacilityRow(kTown, 11, 51, {0, 1, 0}),
            TownFacilityRow(kTown, 10, 52, {0, 0, 1}),
        };
        serialbuffer townFile = WriteTemplateFile(town);
        EXPECT_TRUE(registry.ReadTownFacilityInfo(townFile));
        // 21 rows make indexes 19 and 20 valid; the player's nation 1 is charged row 19, hence
        // 700.
        std::vector<VehicleTemplate> shuttleRows(21);
        shuttleRows[19].salePriceBasis = 700;
        shuttleRows[20].salePriceBasis = 900;
        EXPECT_TRUE(LoadKindRows(registry, shuttleRows, 40));
        // The fields are name, town and destination. Only lines for town 4 are offered there, so
        // "Orbit" is listed and "Elsewhere", with town 9, is left out.
        files.AddFile("RESOURCE/DATA/DAT_0002/LAUNCH_TS.LST", std::string("Orbit,4,60\nElsewhere,9,61\n"));
        files.AddFile("RESOURCE/DATA/DAT_0002/REENTRY_TS.LST", std::string("Ground,4,70\n"));
        NameThePlayer();
    }
    ~TeamShuttleCommandsTest() override {
        // Both objects are reached through global accessors and are not owned by the fixture, so a
        // team set here could carry over into later tests.
        GetClientSession()->teamId = ClientSession::kNoTeam;
        GetCommsServerConnection().ownTeamInfo = KQ_TeamInfo{};
    }

    void NameThePlayer() {
        KQ_Player player = GetClientSession()->PlayerRecord();
        player.playerID = kPlayerId;
        player.nationality = 1;
        GetClientSession()->SetPlayerRecord(player);
    }
    // In the armed machine; boarding sets a new player record, which gets its id and nation again.
    void BoardAsThePlayer() {
        Board();
        NameThePlayer();
    }
    // Puts the windows, journal and selection back to a known start, so that what is seen
    // afterwards comes from the command. The selection is cleared first because selecting an
    // already selected target can toggle it off, and neighbouring cases use the same entry.
    void Prepare(std::int32_t entry) {
        for (std::int32_t id :
             {team_window::kOrganize, team_window::kDisband, window_id::kLaunch, window_id::kReentry})
            GameWindowRegistry::GetInstance().GetWindow(id)->Hide();
        GetMessageLog().Clear();
        Selection().Clear();
        Selection().SelectFacility(kTown, entry);
    }
    // Gives the first shown window in the listed order, or -1 if none of the four is shown.
    std::int32_t ShownWindow() const {
        for (std::int32_t id :
             {team_window::kOrganize, team_window::kDisband, window_id::kLaunch, window_id::kReentry})
            if (GameWindowRegistry::GetInstance().GetShownWindow(id)) return id;
        return -1;
    }

    std::vector<ShuttleWindow*> shuttles;
    TeamDisbandWindow* disbandWindow = nullptr;
};

// The leader is whoever's id equals kPlayerId; 77 stands for another member. For /organize, no
// team opens the organize window, leading one opens the disband window, and mere membership posts
// text 347. /disband without a team is silent. An entry serving no nation posts 346 or 342,
// depending on the command.
TEST_F(TeamShuttleCommandsTest, TheTeamOfficeOrganizesOrDisbandsByTeamAndLeader) {
    struct Case {
        const char* name;
        const char16_t* word;
        std::int32_t entry;
        std::int32_t team;
        std::uint32_t leader;
        bool inVehicle;
        std::int32_t window;
        std::vector<std::int32_t> texts;
    };
    const std::vector<Case> cases = {
        {"organize in no team", u"/organize", 0, -1, 0, false, team_window::kOrganize, {}},
        {"organize as the leader", u"/organize", 0, 8, kPlayerId, false, team_window::kDisband, {}},
        {"organize as a member", u"/organize", 0, 8, 77, false, -1, {347}},
        {"disband as the leader", u"/disband", 0, 8, kPlayerId, false, team_window::kDisband, {}},
        {"disband in no team", u"/disband", 0, -1, kPlayerId, false, -1, {}},
        {"organize where no nation is served", u"/organize", 1, -1, 0, false, -1, {346}},
        {"disband where no nation is served", u"/disband", 1, 8, kPlayerId, false, -1, {342}},
        {"organize in a vehicle", u"/organize", 0, -1, 0, true, -1, {469}},
        {"organize at a launch gate", u"/organize", 2, -1, 0, false, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Boarding is not undone within the loop, so cases that must run on foot have to stand
        // before the vehicle case.
        if (c.inVehicle) BoardAsThePlayer();
        Prepare(c.entry);
        GetClientSession()->teamId = c.team;
        GetCommsServerConnection().ownTeamInfo.TeamLeaderID = c.leader;
        GetCommsServerConnection().ownTeamInfo.Name = u"Wolves";
        // Blanked so that "Wolves" can only have been put there by the current command.
        disbandWindow->SetTeamName(u"");
        EXPECT_EQ(RunThenFrame({c.word, u"0"}), 1);
        EXPECT_EQ(ShownWindow(), c.window);
        if (c.window == team_window::kDisband) {
            EXPECT_EQ(disbandWindow->TeamName(), u"Wolves") << "the own team's name";
        }
        EXPECT_EQ(JournalTexts(), ResourceTexts(c.texts));
    }
}

TEST_F(TeamShuttleCommandsTest, TheGatesOfferTheNationsRoutesFromTheTownOnFoot) {
    // Entry 2 is the launch gate open to nation 1; the fee, the facility number and the single
    // route all follow from the constructor's data.
    Prepare(2);
    EXPECT_EQ(RunThenFrame({u"/launch", u"0"}), 1);
    ASSERT_EQ(ShownWindow(), window_id::kLaunch);
    const ShuttleWindow& launch = *shuttles[0];
    EXPECT_EQ(launch.GetFee(), 700u);
    EXPECT_EQ(launch.GetFacility(), 2);
    ASSERT_EQ(launch.Routes().Routes().size(), 1u);
    EXPECT_EQ(launch.Routes().Routes()[0].name, u"Orbit");

    Prepare(3);
    EXPECT_EQ(RunThenFrame({u"/reentry", u"0"}), 1);
    // Stops the test here if the window did not open, before its first route is read.
    ASSERT_EQ(ShownWindow(), window_id::kReentry);
    EXPECT_EQ(shuttles[1]->Routes().Routes()[0].destination, 70);

    struct Case {
        const char* name;
        const char16_t* word;
        std::int32_t entry;
        std::vector<std::int32_t> texts;
    };
    // A command at the wrong kind of facility is ignored without a text, while the right kind
    // serving another nation posts 347.
    const std::vector<Case> refused = {
        {"re-entry at a launch gate", u"/reentry", 2, {}},
        {"launch at the other nation's gate", u"/launch", 4, {347}},
        {"launch at a team office", u"/launch", 0, {}},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        Prepare(c.entry);
        EXPECT_EQ(RunThenFrame({c.word, u"0"}), 1);
        EXPECT_EQ(ShownWindow(), -1);
        EXPECT_EQ(JournalTexts(), ResourceTexts(c.texts));
    }
    // Comes last because the checks above need the player on foot. The gate is the one that opened
    // at the start, so text 469 is due to the machine alone.
    BoardAsThePlayer();
    Prepare(2);
    EXPECT_EQ(RunThenFrame({u"/launch", u"0"}), 1);
    EXPECT_EQ(ShownWindow(), -1);
    EXPECT_EQ(JournalTexts(), ResourceTexts({469}));
}

}  // namespace
