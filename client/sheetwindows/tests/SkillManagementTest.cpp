/*
 * Checks how the skill and status management pages turn the session's values and modes into label
 * texts and button states, and how clicks find their way back into the session. The tests write
 * values and server modes first and then open a page over them; clicks and the reset button change
 * the local modes, and the send button queues the requests. A second fixture connects the same
 * session to a game server peer on loopback, so that its tests can run the queued requests and
 * compare the bytes that arrive.
 */
#include "client/itemwindows/SkillManagementWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/gamewindow/tests/GameWindowFixture.h"
#include "client/session/kqc_Freedom.h"
#include "client/session/tests/SessionTestSupport.h"
#include "client/sheetwindows/StatusManagementWindow.h"
#include "client/ui/widgets/UiStateButton.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"
#include "tests/peers/GameServerPeer.h"

namespace {

using Skills = SkillManagementWindow;
using Status = StatusManagementWindow;

// Both pages of the management panel of the sample layouts, over the player's skill and status values.
class SkillManagementTest : public gamewindowtest::GameWindowTest {
  protected:
    SkillManagementTest() {
        LoadSampleUi();
        RequestTask();
    }

    // The group indexes the types directly, with no range check; the callers pass 0, 2 or the
    // group of a kRows entry.
    auto& SkillList(std::int32_t group) { return Session().Skills().types[static_cast<std::size_t>(group)]; }
    auto& StatusList() { return Session().Status().statuses; }

    // A missing or wrongly typed control fails the test here but still returns a usable object, so
    // the caller's chained GetValue or Click doesn't go through a null pointer. The stand-by
    // button is static and therefore shared by later failing calls.
    CUiStateButton& Button(const GameWindow& page, std::uint32_t id) {
        auto* button = dynamic_cast<CUiStateButton*>(page.FindChild(id));
        EXPECT_NE(button, nullptr) << "no three-state button " << id;
        static CUiStateButton none;
        return button ? *button : none;
    }
    // The marker text keeps a missing control apart from a control whose text is empty.
    std::u16string Text(const GameWindow& page, std::uint32_t id) {
        const CUiControl* control = page.FindChild(id);
        return control ? control->GetText() : u"<none>";
    }
    // The skill page opened over the values and server modes; its rows shown.
    Skills& OpenSkills() {
        // Set the values and server modes before calling this, because the page shows what the
        // session holds at that time. A test that changes values afterwards calls ShowValues
        // again.
        Skills& page = Open<Skills>();
        page.ShowValues();
        return page;
    }
};

TEST_F(SkillManagementTest, ModesShowAsButtonStatesAndClicksSetTheModeOfTheState) {
    // Modes 0, 1 and 2 show states 0, 2 and 1; anything else state 3.
    const struct { std::int32_t mode, state; } cases[] = {{0, 0}, {1, 2}, {2, 1}, {3, 3}, {-1, 3}, {7, 3}};
    const Skills::Row& row = Skills::kRows[1];  // group 0, index 1
    for (const auto& c : cases) {
        SkillList(row.group).serverFlags[row.index] = c.mode;
        // The page is built directly and not opened, which is enough for ReloadFromServer to copy
        // the server's mode into the local one. Modes out of range, such as -1 and 7, are copied
        // unchanged; they become state 3 only when StateOfMode translates them.
        Skills page;
        page.ReloadFromServer();
        EXPECT_EQ(SkillList(row.group).localFlags[row.index], c.mode);
        EXPECT_EQ(Skills::StateOfMode(c.mode), c.state) << c.mode;
    }
    SkillList(0).serverFlags[1] = 7;
    Skills& page = OpenSkills();
    CUiStateButton& button = Button(page, row.button);
    EXPECT_EQ(button.GetValue(), 3) << "a mode outside 0 to 2";
    // Each click steps the state (from 3 to 1, then 2, then 0) and the row takes the state's mode.
    const std::int32_t modes[] = {2, 1, 0};
    // The way back from state to mode swaps 1 and 2 as well: state 1 stores mode 2, state 2 stores
    // mode 1 and state 0 stores mode 0. A further click goes from 0 to 1, so clicking doesn't lead
    // back to state 3.
    for (std::int32_t mode : modes) {
        Click(button);
        EXPECT_EQ(SkillList(0).localFlags[1], mode) << "state " << button.GetValue();
    }
    EXPECT_EQ(SkillList(0).serverFlags[1], 7) << "the server's mode stays until it answers";
}

TEST_F(SkillManagementTest, ValuesShowInTenthsWithTheirTotal) {
    // With 21 rows left at 1000, one at 123 and one at 0, the sum is 21123 tenths, which the total
    // shows as 2112.3.
    for (const Skills::Row& row : Skills::kRows) SkillList(row.group).values[row.index] = 1000;
    SkillList(0).values[3] = 123;
    SkillList(2).values[5] = 0;
    Skills& page = OpenSkills();
    EXPECT_EQ(Text(page, Skills::kRows[0].label), u"100.0");
    // A row's place in kRows isn't its value index: kRows[2] stands for index 3. Labels and
    // buttons are therefore looked up through the table and not computed from the index.
    EXPECT_EQ(Text(page, Skills::kRows[2].label), u"12.3") << "group 0, index 3";
    EXPECT_EQ(Text(page, Skills::kRows[22].label), u"0.0") << "group 2, index 5";
    EXPECT_EQ(Text(page, Skills::kTotal), u"2112.3");
    for (const Skills::Row& row : Skills::kRows) SkillList(row.group).values[row.index] = 1000;
    // ShowValues sums afresh from the session: 23 times 1000 gives 23000 tenths, with nothing
    // carried over from the earlier 21123.
    page.ShowValues();
    EXPECT_EQ(Text(page, Skills::kTotal), u"2300.0") << "23 values of 1000";
}

TEST_F(SkillManagementTest, ResetAndReloadChangeTheButtonsAndOnlySendSends) {
    // Server mode 2 shows as button state 1, so the states after a reset (0) and after a reload
    // (1) can be told apart.
    for (const Skills::Row& row : Skills::kRows) SkillList(row.group).serverFlags[row.index] = 2;
    Skills& page = OpenSkills();
    Click(*page.FindChild(Skills::kReset));
    for (const Skills::Row& row : Skills::kRows) {
        EXPECT_EQ(Button(page, row.button).GetValue(), 0) << row.button;
        EXPECT_EQ(SkillList(row.group).localFlags[row.index], 0) << row.button;
    }
    EXPECT_TRUE(Requests().empty()) << "reset sends nothing";
    // Reload gets mode 2 back from serverFlags, which also proves that the reset cleared the local
    // modes and left the server's alone.
    Click(*page.FindChild(Skills::kReload));
    for (const Skills::Row& row : Skills::kRows)
        EXPECT_EQ(Button(page, row.button).GetValue(), 1) << row.button;
    EXPECT_TRUE(Requests().empty()) << "reload sends nothing";
    // After the reload the local modes equal the server's, yet both requests are queued, skills
    // before status. The request tests below rely on that order when they read the frames.
    Click(*page.FindChild(Skills::kSend));
    EXPECT_EQ(Requests(), (std::vector<std::u16string>{u"ChangeSkillManagement", u"ChangeStatusManagement"}));
    EXPECT_FALSE(page.IsShown());
}

TEST_F(SkillManagementTest, TheStatusPageShowsTheStatsAndSwitchesToTheSkillPageInItsPlace) {
    // Stats are whole signed numbers, not tenths: 12 - 3 + 40 gives the total 49.
    StatusList().values = {12, -3, 40};
    // Modes 1, 2 and 0 show as states 2, 1 and 0, the same swap as on the skill page.
    StatusList().serverFlags = {1, 2, 0};
    // The skill page is opened and hidden again, so finding it shown later can only come from the
    // switch button.
    Skills& skills = Open<Skills>();
    skills.Hide();
    Status& status = Open<Status>();
    status.ShowValues();
    EXPECT_EQ(Text(status, 209), u"12");
    EXPECT_EQ(Text(status, 212), u"-3");
    EXPECT_EQ(Text(status, Status::kTotal), u"49");
    EXPECT_EQ(Button(status, 210).GetValue(), 2);
    EXPECT_EQ(Button(status, 213).GetValue(), 1);

    // A non-zero local skill mode is put in place before the reset; had the status page's reset
    // reached the skills too, it would read 0 afterwards.
    SkillList(0).serverFlags[0] = 1;
    skills.ReloadFromServer();
    Click(*status.FindChild(Status::kReset));
    for (std::uint32_t id : {210u, 213u, 216u}) EXPECT_EQ(Button(status, id).GetValue(), 0) << id;
    EXPECT_EQ(StatusList().localFlags, (std::vector<std::int32_t>{0, 0, 0}));
    EXPECT_EQ(SkillList(0).localFlags[0], 1) << "the status page's reset leaves the skills";
    EXPECT_TRUE(Requests().empty());

    // The page is moved to a chosen place, so that finding the skill page at (120, 80) shows that
    // the switch hands the position over. The front window and the height are checked the same
    // way.
    status.SetPosition(120, 80);
    Click(*status.FindChild(Status::kSkillPageButton));
    EXPECT_FALSE(status.IsShown());
    EXPECT_TRUE(skills.IsShown());
    EXPECT_EQ(skills.GetScreenRect().x, 120);
    EXPECT_EQ(skills.GetScreenRect().y, 80);
    EXPECT_EQ(skills.GetScreenRect().height, status.GetScreenRect().height);
    EXPECT_EQ(Registry().ActiveWindow(), &skills);
    Click(*skills.FindChild(Skills::kStatusPageButton));
    EXPECT_TRUE(status.IsShown());
    EXPECT_FALSE(skills.IsShown());
}

// The panel's session connected to the game server on loopback.
class SkillManagementRequestTest : public SkillManagementTest {
  protected:
    static constexpr std::uint32_t kChangeSkillManagement = 0x0b, kChangeStatusManagement = 0x0c;

    // The client starts the connection, the peer accepts it, and the session's status may turn to
    // connected a little later, hence the polling. The key and the player are set before any
    // traffic can flow.
    SkillManagementRequestTest() {
        ClientSession& session = Session();
        session.SetProtocolKey(sessiontest::kTestKey, sessiontest::TestTable());
        session.SetPlayer(0x11, 1);
        // A port above 32767 becomes negative in the signed 16-bit argument but keeps its bits;
        // 50000, for instance, is passed as -15536.
        EXPECT_TRUE(session.ReadyToConnectServer(kqc_Freedom::kGameServer, "127.0.0.1",
                                                 static_cast<std::int16_t>(peer.Port())));
        EXPECT_TRUE(peer.Accept());
        EXPECT_TRUE(sessiontest::Eventually(
            [&] { return session.GetServerStatus(kqc_Freedom::kGameServer) == kServerConnected; }));
    }
    // This body runs before the member peer is destroyed, so the client side closes while the
    // server side still exists.
    ~SkillManagementRequestTest() override { Session().AllCloseServer(); }

    // Runs at most three frames and stops as soon as the queue is empty, so a request that never
    // leaves fails the test instead of hanging it.
    void RunRequests() {
        for (int frame = 0; frame < 3 && !Requests().empty(); ++frame) QN::g_pGlobal->pTask->ExecuteAllTask();
        EXPECT_TRUE(Requests().empty()) << "a request is still waiting";
    }

    // Members are initialised before the constructor's body, so the peer has its port by the time
    // the body connects to it, although it is declared further down.
    testpeers::GameServerPeer peer{sessiontest::TestKeys()};
};

TEST_F(SkillManagementRequestTest, TheChangedModesLeaveAsTheRecordLayoutsSay) {
    Skills& page = OpenSkills();
    Click(Button(page, Skills::kRows[2].button));   // group 0, index 3: state 1, mode 2
    Click(Button(page, Skills::kRows[22].button));  // group 2, index 5
    Click(Button(page, Skills::kRows[22].button));  // state 2, mode 1
    // The status mode is written straight into the local list, without opening the status page;
    // the send button of the skill page still sends it.
    StatusList().localFlags[1] = 2;
    Click(*page.FindChild(Skills::kSend));
    RunRequests();

    // Only the entries whose local mode differs from the server's are in the frames: two skills of
    // 23 and one stat of three. The lists run in parallel, so entry 0 reads type 0, index 3, mode
    // 2 and entry 1 reads type 2, index 5, mode 1.
    const std::optional<testpeers::Frame> skills = peer.ReceiveRequest();
    ASSERT_TRUE(skills);
    EXPECT_EQ(skills->code, kChangeSkillManagement);
    // No player id; then the types, the indexes and the modes, each a counted list of bytes.
    EXPECT_EQ(skills->body, testpeers::BodyWriter()
                                .U32(0xFFFFFFFF)
                                .Count(2)
                                .U8(0)
                                .U8(2)
                                .Count(2)
                                .U8(3)
                                .U8(5)
                                .Count(2)
                                .U8(2)
                                .U8(1)
                                .Bytes());
    const std::optional<testpeers::Frame> status = peer.ReceiveRequest();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, kChangeStatusManagement);
    // Stats have no type, so this body holds just two lists of one entry: index 1 and mode 2.
    EXPECT_EQ(status->body, testpeers::BodyWriter().U32(0xFFFFFFFF).Count(1).U8(1).Count(1).U8(2).Bytes());
}

TEST_F(SkillManagementRequestTest, ResetAndReloadSendNothing) {
    Skills& page = OpenSkills();
    // The click makes a local change first, so there is something that a reset or reload could
    // wrongly send.
    Click(Button(page, Skills::kRows[0].button));
    Click(*page.FindChild(Skills::kReset));
    Click(*page.FindChild(Skills::kReload));
    RunRequests();
    // Nothing may arrive within 100 ms; the empty request queue alone wouldn't show that the
    // connection stayed silent.
    EXPECT_EQ(peer.WaitForData(std::chrono::milliseconds(100)), testpeers::LoopbackTcpPeer::Readiness::kIdle);
}

}  // namespace
