// The developer tools: the position (307), teleport (303, 306), facility position (308) and debug
// information (304) windows and the debug console's commands, each offered only to an account whose
// type carries the developer attribute.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/core/GameWindowIds.h"
#include "client/core/HudPort.h"
#include "client/core/OptionSettings.h"
#include "client/gamewindow/MessageLog.h"
#include "client/gamewindow/TownInfoList.h"
#include "client/masterdata/records/AccountTemplates.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/player/PlayerObject.h"
#include "client/protocol/LoginRecords.h"
#include "client/session/SessionMessages.h"
#include "client/sheetwindows/CoordinateBoxes.h"
#include "client/sheetwindows/DebugConsoleCommands.h"
#include "client/sheetwindows/DebugInfoWindow.h"
#include "client/sheetwindows/FacilityPositionWindow.h"
#include "client/sheetwindows/PositionWindow.h"
#include "client/sheetwindows/TeleportWindows.h"
#include "client/sheetwindows/WindowsManager.h"
#include "client/sheetwindows/tests/TravelWindowFixture.h"
#include "client/ui/widgets/UiCell.h"
#include "client/ui/widgets/UiEditBox.h"
#include "client/ui/widgets/UiListBox.h"
#include "client/ui/widgets/UiListView.h"
#include "platform/text/Utf8.h"
#include "platform/window/WindowMessages.h"
#include "tests/support/Bytes.h"
#include "tests/support/DestinationListFiles.h"
#include "tests/support/GameWindows.h"
#include "tests/support/JournalTexts.h"
#include "tests/support/ListedPlayer.h"
#include "tests/support/ObjectDataFiles.h"
#include "tests/support/ScopedPort.h"

namespace {

using traveltest::AddNode;
using traveltest::Layout;

// Account type 6 carries the developer attribute, type 2 does not.
constexpr std::uint32_t kDeveloperType = 6, kPlayerType = 2;
// The ids come back in the row texts padded to six digits, 9 as 000009 and 40 as 000040, and as
// plain numbers in the move request.
constexpr std::uint32_t kOwnId = 9, kOtherId = 40;
// The two players' rows, their debug labels: the own player of nation 1, the other of none, both of
// class 1 and at no distance.
constexpr char16_t kOwnRow[] = u"Tester<Ada(t)>[uid:-00001][pid:000009](  0.00m)";
constexpr char16_t kOtherRow[] = u"Tester<Ren(?)>[uid:-00001][pid:000040](  0.00m)";

// The ids follow the position window's numbering. The controls overlap on screen, which does no
// harm as the tests reach them by id and not by mouse position.
std::unique_ptr<CUiLayout> PositionLayout() {
    auto layout = Layout(PositionWindow::kId, 400, 300);
    for (std::uint32_t id : {201u, 204u, 207u, 210u, 213u, 216u, 222u, 230u})
        AddNode<CUiEditBoxNode>(*layout, id, 10, int16_t(20 + (id - 200) * 2), 80, 16);
    for (std::uint32_t id : {202u, 205u, 208u, 211u, 214u, 217u, 218u})
        AddNode<CUiLabelNode>(*layout, id, 100, int16_t(20 + (id - 200) * 2), 80, 16);
    // 222 and 230 lie inside the button range but are edit boxes placed above, so they are skipped
    // to keep each id unique.
    for (std::uint32_t id = 219; id <= 236; ++id)
        if (id != 222 && id != 230)
            AddNode<CUiButtonNode>(*layout, id, 200, int16_t(20 + (id - 219) * 14), 40, 12);
    return layout;
}

std::unique_ptr<CUiLayout> TeleportCoordinateLayout() {
    auto layout = Layout(TeleportCoordinateWindow::kId, 300, 300);
    AddNode<CUiListBoxNode>(*layout, 200, 10, 30, 200, 120);
    AddNode<CUiLabelNode>(*layout, 201, 10, 160, 100, 16);
    AddNode<CUiCheckButtonNode>(*layout, 203, 10, 180, 40, 16);
    AddNode<CUiCheckButtonNode>(*layout, 204, 60, 180, 40, 16);
    // The boxes count from 205, which puts them side by side at x 10, 70 and 130.
    for (std::uint32_t id : TeleportCoordinateWindow::kBoxes)
        AddNode<CUiEditBoxNode>(*layout, id, int16_t(10 + (id - 205) * 60), 200, 56, 16);
    AddNode<CUiButtonNode>(*layout, 208, 10, 240, 60, 20);
    AddNode<CUiButtonNode>(*layout, 209, 100, 240, 60, 20);
    return layout;
}

std::unique_ptr<CUiLayout> TeleportLayout() {
    auto layout = Layout(TeleportWindow::kId, 400, 300);
    AddNode<CUiListBoxNode>(*layout, TeleportWindow::kPlayers, 10, 30, 150, 120);
    AddNode<CUiButtonNode>(*layout, TeleportWindow::kRefreshPlayers, 10, 160, 60, 20);
    AddNode<CUiListBoxNode>(*layout, TeleportWindow::kDestinations, 200, 30, 150, 120);
    AddNode<CUiRadioGroupNode>(*layout, TeleportWindow::kSource, 0, 0, 0, 0);
    // Both radio buttons name the source group, which makes them alternatives of one choice: file
    // or bookmarks.
    for (std::uint32_t id : {TeleportWindow::kFileButton, TeleportWindow::kBookmarkButton})
        AddNode<CUiRadioButtonNode>(*layout, id, int16_t(200 + (id - 205) * 60), 160, 56, 16).groupId =
            TeleportWindow::kSource;
    for (std::uint32_t id : TeleportWindow::kBoxes)
        AddNode<CUiEditBoxNode>(*layout, id, int16_t(10 + (id - 208) * 60), 200, 56, 16);
    AddNode<CUiButtonNode>(*layout, TeleportWindow::kMove, 10, 240, 60, 20);
    AddNode<CUiButtonNode>(*layout, TeleportWindow::kClose, 100, 240, 60, 20);
    return layout;
}

std::unique_ptr<CUiLayout> FacilityLayout() {
    auto layout = Layout(FacilityPositionWindow::kId, 400, 300);
    AddNode<CUiListViewNode>(*layout, FacilityPositionWindow::kTowns, 10, 30, 180, 120);
    AddNode<CUiListViewNode>(*layout, FacilityPositionWindow::kFacilities, 200, 30, 180, 120);
    // The same ids serve as the window's x, y and z fields, in that order, so the first box
    // receives a facility's x.
    for (std::uint32_t id : FacilityPositionWindow::kFields)
        AddNode<CUiEditBoxNode>(*layout, id, int16_t(10 + (id - 205) * 60), 200, 56, 16);
    AddNode<CUiButtonNode>(*layout, FacilityPositionWindow::kMove, 10, 240, 60, 20);
    AddNode<CUiButtonNode>(*layout, FacilityPositionWindow::kClose, 100, 240, 60, 20);
    return layout;
}

// The list can be left out to check how the window behaves with a layout that lacks one of its
// controls.
std::unique_ptr<CUiLayout> DebugInfoLayout(bool withList) {
    auto layout = Layout(DebugInfoWindow::kId, 300, 300);
    for (std::uint32_t id : {200u, 201u, 202u, 203u, 204u, 205u, 206u, 209u})
        AddNode<CUiLabelNode>(*layout, id, 10, int16_t(20 + (id - 200) * 18), 80, 16);
    if (withList) AddNode<CUiListBoxNode>(*layout, DebugInfoWindow::kPlayers, 100, 20, 180, 200);
    AddNode<CUiButtonNode>(*layout, DebugInfoWindow::kRefresh, 100, 240, 60, 20);
    return layout;
}

// What the anim command asks of the HUD.
class RecordingHud : public HudPort {
  public:
    // Plays and stops go into separate lists, so a test sees the order within each kind but not
    // between the two.
    void PlayAnimMessage(std::uint32_t sequence, std::uint32_t message, std::int32_t) override {
        played.push_back({sequence, message});
    }
    void StopAnimMessage(std::uint32_t message) override { stopped.push_back(message); }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> played;
    std::vector<std::uint32_t> stopped;
};

// The developer windows from hand-written layouts; the own player (9, faction "TS") on the ground at
// (1200 m, -300 m, 40 m) from the origin (3 km, 4 km, 0), another player (40) beside it, the teleport
// file of the ground; a developer's account unless a test logs in with another type.
class DeveloperWindowsTest : public traveltest::TravelWindowTest {
  protected:
    // The debug information window's layout leaves its list out unless asked.
    explicit DeveloperWindowsTest(bool debugList = true) {
        // The debug window's layout depends on the argument, and layouts are loaded once in this
        // constructor. That is why a test without the list needs a fixture of its own.
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        layouts.push_back(PositionLayout());
        layouts.push_back(TeleportCoordinateLayout());
        layouts.push_back(TeleportLayout());
        layouts.push_back(FacilityLayout());
        layouts.push_back(DebugInfoLayout(debugList));
        LoadWithBoxes(std::move(layouts));
        testsupport::AddEmptyLinkFiles(files);
        objects.Load();
        // Plain pointers to members go into the global state here and below; the destructor clears
        // them.
        GetGameState()->objectDataManager = &objects;
        own.playerId = kOwnId;
        own.name = u"Ada";
        own.SetFlags(0xFF000000, 0x01000000);
        // Metres from the world origin, which is itself in kilometres. The own player is thus at
        // 4.2, 3.7 and 0.04 km in the world, the values the read-outs must show.
        own.pose.translation = {1200.0f, -300.0f, 40.0f};
        GetGameState()->SetOwnPlayer(&own);
        GetGameState()->worldOrigin = {3, 4, 0};
        GetGameState()->areaNumber = 3;
        // In the world this is 3000 - 500 and 4000 + 250 metres, so the other player reads as
        // 2.500 and 4.250 km.
        other.player.pose.translation = {-500.0f, 250.0f, 10.0f};
        // Gate belongs to faction 2 and the own player to faction 1, so finding it listed shows
        // that these tools ignore the faction. Orbit is of kind 2 and has to stay hidden on the
        // ground.
        files.AddFile("resource/DATA/DAT_0002/TELEPORT_EARTH.LST",
                      testsupport::WriteDestinationListFile(
                          {{1, u"Gate", {5.0f, 6.0f, 0.25f}, 2}, {2, u"Orbit", {7, 8, 9}, 1}}));
        files.AddFile("ex_kqcoordinate.tll",
                      testsupport::WriteDestinationListFile({{1, u"Ridge", {1.5f, 2.5f, 0.0f}, 1}}));
        // The rows are indexed by account type. Eight of them cover type 6, and the others, type 2
        // among them, keep their default flags and so lack the attribute.
        std::vector<AccountAttribute> types(8);
        types[kDeveloperType].flags = {0, 1};
        // EXPECT and not ASSERT, because a fatal assertion returns from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(LoadRows(&TemplateRegistry::ReadAccountAttribute, Session().Registry(), types));
        LogIn(kDeveloperType);
        // Cleared after the login so that a test comparing the journal finds its own lines and no
        // others.
        GetMessageLog().Clear();
        testsupport::AddGameWindow(std::make_unique<GameWindow>(window_id::kJournal));
    }
    // The game state, the town list and the message log outlive the fixture. Whatever a test put
    // there is taken out again, or the next test would start with its origin, towns or messages.
    ~DeveloperWindowsTest() override {
        GetGameState()->objectDataManager = nullptr;
        GetGameState()->SetOwnPlayer(nullptr);
        GetGameState()->worldOrigin = {};
        TownInfoList::DeleteInstance();
        GetMessageLog().Clear();
    }

    // Logs in the way a server reply would: the packet is serialised, put in the queue of the
    // login message's connection and then read back by the session. It can be called again within
    // a test to change the account type.
    void LogIn(std::uint32_t accountType) {
        LS_SysTicketPacket reply;
        reply._result = 1;
        reply._account_status = accountType;
        const testsupport::Bytes body = testsupport::SerializedBytes(reply);
        Session()
            .Connection(msg::NotifySystemLogin::connection)
            .Queue()
            .Push(msg::NotifySystemLogin::id, serialbuffer(body.data(), body.size()));
        // A second packet receives what was read, so the result comes from the bytes and not from
        // the object filled in above.
        LS_SysTicketPacket into;
        ASSERT_TRUE(Session().NotifySystemLogin(into));
    }
    // Sets the text and then sends the change notification by hand. The position window takes over
    // its step values on that notification, so setting the text alone would leave a step at its
    // old value.
    static void Type(GameWindow& window, std::uint32_t box, const std::u16string& text) {
        window.FindChild(box)->SetText(text);
        window.OnNotify(box, CUiEditBox::kTextChanged, 0);
    }
    static std::u16string Text(const GameWindow& window, std::uint32_t id) {
        return window.FindChild(id)->GetText();
    }
    // The own player's world position, metres.
    tagQN_3DVECTOR OwnWorldMetres() const {
        // The origin is in kilometres and the translation in metres, hence the factor: 3 km and
        // 1200 m make 4200 m.
        const tagQN_L3DVECTOR& origin = GetGameState()->worldOrigin;
        return {own.pose.translation.x + origin.x * 1000.0f, own.pose.translation.y + origin.y * 1000.0f,
                own.pose.translation.z + origin.z * 1000.0f};
    }
    // The tolerance is one centimetre, wide enough for float rounding at world distances of
    // several kilometres.
    static void ExpectNear(const tagQN_3DVECTOR& got, const tagQN_3DVECTOR& want, const char* what) {
        EXPECT_NEAR(got.x, want.x, 0.01f) << what;
        EXPECT_NEAR(got.y, want.y, 0.01f) << what;
        EXPECT_NEAR(got.z, want.z, 0.01f) << what;
    }

    ObjectDataManager objects;
    PlayerObject own;
    testsupport::ListedPlayer other{kOtherId, u"Ren"};
};

TEST_F(DeveloperWindowsTest, WithoutTheAttributeNoToolWindowStaysShownAndNoCommandRuns) {
    auto& position = Open<PositionWindow>();
    auto& coordinates = Open<TeleportCoordinateWindow>();
    auto& teleport = Open<TeleportWindow>();
    auto& facilities = Open<FacilityPositionWindow>();
    // The developer type comes first and the player type last, so the account is still without the
    // attribute when the buttons are tried after the loop.
    for (const std::uint32_t type : {kDeveloperType, kPlayerType}) {
        LogIn(type);
        const bool developer = type == kDeveloperType;
        for (GameWindow* window :
             std::initializer_list<GameWindow*>{&position, &coordinates, &teleport, &facilities}) {
            // Hidden first, so that the shown state is decided by this login and not left over
            // from the one before.
            window->Hide();
            window->Show();
            EXPECT_EQ(window->IsShown(), developer) << window->Id() << " for type " << type;
        }
        std::u16string output;
        // A return of 1 means the command was taken and 0 that it was not offered. Called without
        // words it prints its usage, so the output is filled for the developer and empty for the
        // other account.
        EXPECT_EQ(RunGestureCommand({}, output), developer ? 1 : 0);
        EXPECT_EQ(RunAnimCommand({}, output), developer ? 1 : 0);
        EXPECT_EQ(output.empty(), !developer) << type;
    }
    // Their buttons move nobody either.
    const tagQN_3DVECTOR before = own.pose.translation;
    // A step of 1.5 and filled coordinate boxes give both buttons something to do. If the position
    // is unchanged, the account has stopped them and not a zero step or an empty box.
    Type(position, PositionWindow::kMoveStepBox, u"1.5");
    Command(position, 233);
    for (std::uint32_t box : TeleportCoordinateWindow::kBoxes) coordinates.FindChild(box)->SetText(u"1");
    Command(coordinates, 208);
    ExpectNear(own.pose.translation, before, "no move");
}

TEST_F(DeveloperWindowsTest, TheMoveStepGoesAlongThePlayersOwnAxesAndZeroStepsLeaveItAlone) {
    auto& position = Open<PositionWindow>();
    // Turned a quarter about the vertical axis: its own x is the world's y.
    own.pose.rotation = tagQN_QUATERNION::FromEuler({0.0f, 0.0f, 1.5707963f});
    const tagQN_3DVECTOR start = own.pose.translation;
    const tagQN_QUATERNION turn = own.pose.rotation;
    // The move and turn buttons are pressed before any step is typed, so each of them works with
    // 0.
    for (std::uint32_t button : {233u, 231u, 232u, 234u, 235u, 236u, 226u, 224u, 225u})
        Command(position, button);
    ExpectNear(own.pose.translation, start, "steps of 0");
    // Compared exactly: nine presses with a step of 0 must not let even a rounding error into the
    // rotation.
    EXPECT_EQ(own.pose.rotation, turn);

    Type(position, PositionWindow::kMoveStepBox, u"1.5");
    EXPECT_FLOAT_EQ(position.moveStep, 1.5f);
    Command(position, 233);
    // The box is in kilometres and the pose in metres, so 1.5 adds 1500 to y.
    ExpectNear(own.pose.translation, {start.x, start.y + 1500.0f, start.z}, "1.5 km along its own x");
    // The step goes into the player's translation alone. An origin that moved as well would shift
    // everything placed relative to it.
    EXPECT_EQ(GetGameState()->worldOrigin, (tagQN_L3DVECTOR{3, 4, 0})) << "the origin is kept";
    Command(position, 231);
    ExpectNear(own.pose.translation, start, "and back");

    Type(position, PositionWindow::kTurnStepBox, u"90");
    // The turn box is in degrees. This button turns the negative way about z, so the quarter turn
    // set at the start goes back to 0.
    Command(position, 227);
    EXPECT_NEAR(own.pose.rotation.ToEuler().z, 0.0f, 1e-4f) << "a quarter back about its own z";
}

TEST_F(DeveloperWindowsTest, TheReadOutsApplyAndTheSlopeWithoutGround) {
    auto& position = Open<PositionWindow>();
    // 3 km of origin and 1200 m make 4.2; 4 km and -300 m make 3.7 on the next line. The labels
    // show five decimals, the edit boxes three.
    EXPECT_EQ(Text(position, 202), u"4.20000");
    EXPECT_EQ(Text(position, 205), u"3.70000");
    EXPECT_EQ(Text(position, 201), u"4.200");
    EXPECT_EQ(Text(position, PositionWindow::kSlope), u"---") << "no ground under the player";
    // Kilometres for the place and degrees for the turn: 10 becomes 10000 m, the empty box 0, 0.5
    // becomes 500 m and 90 a quarter of a circle.
    Type(position, 201, u"10");
    Type(position, 204, u"");
    Type(position, 207, u"0.5");
    Type(position, 216, u"90");
    Command(position, PositionWindow::kApply);
    // World metres are compared and not the pose, so the check holds however the place is divided
    // between origin and translation.
    ExpectNear(OwnWorldMetres(), {10000.0f, 0.0f, 500.0f}, "typed, an empty box 0");
    EXPECT_NEAR(own.pose.rotation.ToEuler().z, 1.5707963f, 1e-4f);
}

TEST_F(DeveloperWindowsTest, TeleportByCoordinateOffersBothFilesOfEveryFactionAndPlacesThePlayer) {
    auto& window = Open<TeleportCoordinateWindow>();
    EXPECT_EQ(RowTexts(*static_cast<CUiListBox*>(window.FindChild(200))),
              (std::vector<std::u16string>{u"Gate", u"Ridge"}));
    EXPECT_EQ(Text(window, 205), u"4.200") << "the own position";
    // No change notification is sent: this window reads its boxes when the button is pressed.
    window.FindChild(205)->SetText(u"10");
    window.FindChild(206)->SetText(u"20");
    window.FindChild(207)->SetText(u"0.5");
    Command(window, 208);
    ExpectNear(OwnWorldMetres(), {10000.0f, 20000.0f, 500.0f}, "the typed place");
    EXPECT_TRUE(Requests().empty()) << "no request of its own";

    const tagQN_3DVECTOR placed = own.pose.translation;
    // "inf" parses as a number, so a check for unreadable text alone would let it through and
    // place the player at infinity. The other two boxes still hold good values, and one bad box is
    // enough to refuse.
    window.FindChild(205)->SetText(u"inf");
    Command(window, 208);
    ExpectNear(own.pose.translation, placed, "a value that is not finite moves nobody");
}

TEST_F(DeveloperWindowsTest, TheTeleportWindowSendsOneMoveToThePlayersPlaceAndPostsWhoMovedWhom) {
    auto& window = Open<TeleportWindow>();
    auto& players = *static_cast<CUiListBox*>(window.FindChild(TeleportWindow::kPlayers));
    EXPECT_EQ(RowTexts(players), (std::vector<std::u16string>{kOwnRow, kOtherRow}));
    // Pressed before a selection is made: without a target the move must not go out to some
    // default player.
    Command(window, TeleportWindow::kMove);
    EXPECT_TRUE(Requests().empty()) << "no player selected";
    players.SetCurSel(1);
    // The notification is sent by hand after the selection, and the window fills its boxes from
    // the chosen player on it.
    window.OnNotify(TeleportWindow::kPlayers, CUiListBox::kSelectionChanged, 0);
    EXPECT_EQ(Text(window, 208), u"2.500");
    EXPECT_EQ(Text(window, 209), u"4.250");
    Command(window, TeleportWindow::kMove);
    ASSERT_EQ(Requests(), std::vector<std::u16string>{u"RequestCompulsionMoveTcb"});
    // Laid over the request's work memory, so the fields must keep this order and these sizes.
    struct MoveWork {
        std::uint32_t playerId;
        tagQN_3DVECTOR position;
    };
    EXPECT_EQ(RequestWork<MoveWork>(0).playerId, kOtherId);
    // The request carries metres relative to the origin, equal to the other player's translation,
    // although the boxes show world kilometres.
    ExpectNear(RequestWork<MoveWork>(0).position, other.player.pose.translation, "where the player stands");
    EXPECT_EQ(testsupport::JournalTexts(), std::vector<std::u16string>{u"[Ada] moved [Ren]."});
    EXPECT_FALSE(window.IsShown());
}

TEST_F(DeveloperWindowsTest, TheTeleportWindowKeepsTheDestinationRowOrTheOneBeforeWhenTheListShrinks) {
    auto& window = Open<TeleportWindow>();
    Command(window, TeleportWindow::kFileButton);
    auto& list = *static_cast<CUiListBox*>(window.FindChild(TeleportWindow::kDestinations));
    // The file has two rows; Orbit is left out by its kind, so Gate is the one row that can be
    // selected.
    ASSERT_EQ(list.GetCount(), 1);
    list.SetCurSel(0);
    window.OnNotify(TeleportWindow::kDestinations, CUiListBox::kSelectionChanged, 0);
    EXPECT_EQ(Text(window, 208), u"5.000");
    EXPECT_EQ(Text(window, 210), u"0.250");
    // The change of source empties the list while row 0 is selected. The boxes have to fall back
    // to 0, or a press of move would still use Gate's place.
    Command(window, TeleportWindow::kBookmarkButton);
    EXPECT_EQ(list.GetCount(), 0) << "no bookmarks";
    EXPECT_EQ(Text(window, 208), u"0.000");
}

TEST_F(DeveloperWindowsTest, TheCompulsionMoveLeavesAsARelayOfTheTargetAndTheServerPlace) {
    // The peer is local to this test, so the session's connections are closed in the last line,
    // before it goes out of scope.
    testpeers::GameServerPeer peer{sessiontest::TestKeys()};
    ConnectTo(peer);
    KQ_PlayerCoordDataList list;
    KQ_PlayerCoordData record;
    record._player_id = kOtherId;
    list.List.push_back(record);
    Session().PlayerCache().UpdateCoordData(list, {}, 0);
    auto& window = Open<TeleportWindow>();
    auto& players = *static_cast<CUiListBox*>(window.FindChild(TeleportWindow::kPlayers));
    players.SetCurSel(1);
    window.OnNotify(TeleportWindow::kPlayers, CUiListBox::kSelectionChanged, 0);
    Command(window, TeleportWindow::kMove);
    const std::optional<testpeers::Frame> frame = SentTo(peer);
    ASSERT_TRUE(frame);
    // The outer code is that of the relay. The move's own id is the first word inside the body,
    // followed by the list of targets.
    EXPECT_EQ(frame->code, msg::RelayToPlayerList::id);
    // The peer message, one target, then the mover and the place in quarter metres of the world:
    // (3000 - 500, 4000 + 250, 10) x 4.
    std::vector<std::uint8_t> body =
        testpeers::BodyWriter().U32(msg::NotifyCompulsionMove::id).Count(1).U32(kOtherId).Bytes();
    // The mover comes first, then the place in whole quarter metres, so 10 m of height becomes 40.
    const std::vector<std::uint8_t> move = testpeers::Words({kOwnId, 10000, 17000, 40});
    body.insert(body.end(), move.begin(), move.end());
    EXPECT_EQ(frame->body, body);
    Session().AllCloseServer();
}

TEST_F(DeveloperWindowsTest, FacilityListModeZeroShowsOnlyTheFiveTownsAndMovesToTheFields) {
    // The towns on both sides of the wanted range, 47 and 52, test its edges, and 57 tests the one
    // outside the run. The third column is the nation: 2 is listed as VORN and 0 as None. The
    // files must exist before the window is opened.
    files.AddFile("resource/DATA/DAT_0010/towninfo.lst",
                  std::string("47,Before,1,0,0\n48,Harbour,1,0,0\n49,Mill,2,0,0\n50,Quarry,0,0,0\n"
                              "51,Pass,1,0,0\n52,After,2,0,0\n57,Outpost,2,0,0\n"));
    // The town's id is part of the file name. The fourth column is the facility's id, shown as
    // [12], and the last three are its place in kilometres.
    files.AddFile("resource/DATA/DAT_0010/facilityinfo48.lst",
                  std::string("48,Dock,3,12,1.25,2.5,0.125\n48,Store,4,7,3,4,0\n"));
    auto& window = Open<FacilityPositionWindow>();
    const auto& towns = *static_cast<CUiListView*>(window.FindChild(FacilityPositionWindow::kTowns));
    std::vector<std::u16string> listed;
    for (std::int32_t i = 0; i < towns.GetCount(); ++i)
        listed.push_back(towns.GetRowCells(i)->GetCellAt(0)->text);
    EXPECT_EQ(listed, (std::vector<std::u16string>{u"[48]", u"[49]", u"[50]", u"[51]", u"[57]"}));
    EXPECT_EQ(towns.GetRowCells(1)->GetCellAt(2)->text, u"VORN");
    EXPECT_EQ(towns.GetRowCells(2)->GetCellAt(2)->text, u"None");
    const auto& facilities =
        *static_cast<CUiListView*>(window.FindChild(FacilityPositionWindow::kFacilities));
    // No town was selected by the test, so the window must choose the first, 48, by itself, and
    // the first facility fills the fields below.
    ASSERT_EQ(facilities.GetCount(), 2);
    EXPECT_EQ(facilities.GetRowCells(0)->GetCellAt(1)->text, u"[12]");
    EXPECT_EQ(facilities.GetRowCells(0)->GetCellAt(2)->text, u"Dock");
    EXPECT_EQ(Text(window, 205), u"1.250");
    EXPECT_EQ(Text(window, 207), u"0.125");
    Command(window, FacilityPositionWindow::kMove);
    // 1.25, 2.5 and 0.125 km give 1250, 2500 and 125 m in the world.
    ExpectNear(OwnWorldMetres(), {1250.0f, 2500.0f, 125.0f}, "the facility's place");
    EXPECT_FALSE(window.IsShown());

    // The mode takes effect with the refresh, after which 47 and 52 remain.
    window.listMode = 1;
    window.Refresh();
    EXPECT_EQ(towns.GetCount(), 2) << "the other towns";
    // A completed move hides the window, so it is shown again before the next one.
    window.Show();
    for (std::uint32_t field : FacilityPositionWindow::kFields) window.FindChild(field)->SetText(u"");
    Command(window, FacilityPositionWindow::kMove);
    ExpectNear(OwnWorldMetres(), {0.0f, 0.0f, 0.0f}, "empty fields are the world's origin");
    window.Show();
    // Empty and unreadable are told apart: an empty field counts as 0, while text that is no
    // number cancels the whole move and leaves the player where the last one put it.
    window.FindChild(205)->SetText(u"north");
    Command(window, FacilityPositionWindow::kMove);
    ExpectNear(OwnWorldMetres(), {0.0f, 0.0f, 0.0f}, "a field that is no number moves nobody");
}

TEST_F(DeveloperWindowsTest, TheDebugListJumpsWithCtrlJOnlyToASelectedPlayer) {
    // An application window that keeps the keys' state and does nothing else.
    OpenWindow(u"DeveloperWindowsTest", [](platform::AppWindow*, std::uint32_t, std::uintptr_t,
                                           std::intptr_t) { return std::intptr_t{0}; });
    auto& debug = Open<DebugInfoWindow>();
    auto& list = *static_cast<CUiListBox*>(debug.FindChild(DebugInfoWindow::kPlayers));
    // The count is 0 until a refresh, which also queues the request for the login numbers.
    EXPECT_EQ(Text(debug, DebugInfoWindow::kPlayerCount), u"0");
    Command(debug, DebugInfoWindow::kRefresh);
    EXPECT_EQ(RowTexts(list), (std::vector<std::u16string>{kOwnRow, kOtherRow}));
    EXPECT_EQ(Text(debug, DebugInfoWindow::kPlayerCount), u"1");
    EXPECT_EQ(Requests(), std::vector<std::u16string>{u"LoginPlayerNumInfo"});
    list.SetFocus();
    const tagQN_3DVECTOR start = own.pose.translation;
    // -1 takes the selection away, so that Ctrl and J are pressed with no player to jump to.
    list.SetCurSel(-1);
    // Ctrl goes through the application window, which keeps the state of the keys, while J is
    // handed straight to the debug window. Both are needed for the jump.
    window.Send(platform::WM_KEYDOWN, platform::VK_CONTROL, 1);
    debug.MsgProc(platform::WM_KEYDOWN, 'J', 0);
    ExpectNear(own.pose.translation, start, "no row selected");
    list.SetCurSel(1);
    // Ctrl is still down here, so the letter alone makes the difference.
    debug.MsgProc(platform::WM_KEYDOWN, 'K', 0);
    ExpectNear(own.pose.translation, start, "another key");
    // With Ctrl released and a row selected, J by itself must do nothing.
    window.Send(platform::WM_KEYUP, platform::VK_CONTROL, 1);
    debug.MsgProc(platform::WM_KEYDOWN, 'J', 0);
    ExpectNear(own.pose.translation, start, "J without Ctrl");
    // The list's own key handling may have moved the selection meanwhile.
    list.SetCurSel(1);
    window.Send(platform::WM_KEYDOWN, platform::VK_CONTROL, 1);
    debug.MsgProc(platform::WM_KEYDOWN, 'J', 0);
    window.Send(platform::WM_KEYUP, platform::VK_CONTROL, 1);
    // Both translations are relative to the same origin, so the jump can be checked without going
    // through world coordinates.
    ExpectNear(own.pose.translation, other.player.pose.translation, "at the selected player");
}

TEST_F(DeveloperWindowsTest, TheLoginNumbersFillTheLabels) {
    auto& debug = Open<DebugInfoWindow>();
    // Seven different numbers, so two labels filled in the wrong order cannot pass unnoticed. They
    // go to labels 200 to 206 in the order of the arguments.
    WindowsManager::GetInstance().ShowLoginPlayerNumbers(2, 10, 100, 3, 40, 400, 7);
    std::vector<std::u16string> labels;
    for (std::uint32_t id = 200; id <= 206; ++id) labels.push_back(Text(debug, id));
    EXPECT_EQ(labels, (std::vector<std::u16string>{u"2", u"10", u"100", u"3", u"40", u"400", u"7"}));
}

// Exists to pass false to the base constructor, since the layouts are already loaded by the time a
// test body runs.
class DebugInfoWithoutListTest : public DeveloperWindowsTest {
  protected:
    DebugInfoWithoutListTest() : DeveloperWindowsTest(false) {}
};

TEST_F(DebugInfoWithoutListTest, ARefreshChangesNothingAndSendsNoRequest) {
    auto& unbound = Open<DebugInfoWindow>();
    Command(unbound, DebugInfoWindow::kRefresh);
    // The label for the cluster is present in this layout, yet it stays empty: without the list
    // the window takes over none of its controls, and the counts have nowhere to go.
    unbound.SetClusterCounts(5, 5, 5, 5);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(Text(unbound, DebugInfoWindow::kClusterId), u"");
}

TEST_F(DeveloperWindowsTest, TheConsoleCommandsListTheirIndexesShowOptionsPlayAnimationsAndIgnoreOthers) {
    // Declared before the port, so that it outlives the port that points at it.
    RecordingHud hud;
    ScopedPort<HudPort> port(&hud);
    // The option settings are global. The party chat option is set back to 0 at the end of the
    // test.
    GetOptionSettings()->enablePartyChat = 1;
    GetOptionSettings()->fullScreenResolution = 3;
    struct Case {
        std::vector<std::u16string> words;
        std::u16string output;
    };
    // 5 and 8 are valid indexes, 12 is one past the last and x is no number. The last two print
    // nothing but still return 1, since the command was recognised.
    const Case gestures[] = {
        {{u"5"}, u"PartyChat:TURE"},
        {{u"8"}, u"FullscreenResolution:3"},
        {{u"12"}, u""},
        {{u"x"}, u""},
    };
    for (const Case& c : gestures) {
        std::u16string output;
        EXPECT_EQ(RunGestureCommand(c.words, output), 1);
        // The message gives the length of the word, as a UTF-16 string cannot be written to the
        // test's output stream directly.
        EXPECT_EQ(output, c.output) << c.words[0].size();
    }
    std::u16string usage;
    RunGestureCommand({}, usage);
    // Searching backwards from position 0 can match at the very start alone, so this tests what
    // the usage text begins with.
    EXPECT_EQ(usage.rfind(u"\nusage : gesture [index]\nindex 0 : Town Quality\n", 0), 0u);
    EXPECT_TRUE(usage.ends_with(u"index 11 : Utterance Display Time\n"));

    std::u16string output;
    // The three calls share one output string, so a word printed by any of them would fail the
    // check below. Between them they have to give one stop and two plays, the plays in the order
    // of the calls.
    EXPECT_EQ(RunAnimCommand({u"8"}, output), 1);
    EXPECT_EQ(RunAnimCommand({u"1"}, output), 1);
    EXPECT_EQ(RunAnimCommand({u"7"}, output), 1);
    EXPECT_TRUE(output.empty());
    EXPECT_EQ(hud.stopped, std::vector<std::uint32_t>{5121});
    EXPECT_EQ(hud.played, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{4103, 5122}, {4100, 4613}}));
    GetOptionSettings()->enablePartyChat = 0;
}

}  // namespace

namespace {

TEST(CoordinateBoxes, EmptyIsZeroAndOnlyAWholeNumberReadsAsOne) {
    struct Case {
        const char16_t* text;
        // Not a number is the reader's answer to unreadable text, which keeps it apart from the 0
        // of an empty box.
        float value;  // NaN: not a number
    };
    const float nan = std::nanf("");
    // Spaces around a number are accepted. The number must fill the rest of the text, so "1.5km"
    // is refused and not read as 1.5; a decimal comma and a full-width digit are refused too.
    const Case cases[] = {
        {u"", 0.0f},     {u"1.5", 1.5f},  {u" -2.25  ", -2.25f}, {u"10", 10.0f},
        {u"north", nan}, {u"1.5km", nan}, {u"1,5", nan},         {u"１", nan},
    };
    for (const Case& c : cases) {
        const float read = ReadNumberText(c.text);
        // NaN is unequal to itself, so a plain comparison would fail for the very cases that are
        // right. They need a test of their own.
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(read)) << platform::Utf16ToUtf8(c.text);
        else
            EXPECT_FLOAT_EQ(read, c.value) << platform::Utf16ToUtf8(c.text);
    }
    // Infinity gets through the reader as a number and is caught here instead. One such component
    // makes the whole place not finite, even with zeros in the other two.
    EXPECT_FALSE(IsFinite({ReadNumberText(u"inf"), 0.0f, 0.0f}));
}

}  // namespace
