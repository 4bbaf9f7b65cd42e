#include <gtest/gtest.h>

#include <string>

#include "client/core/SupportTexts.h"
#include "client/logon/AuthorisationPanel.h"
#include "client/logon/CharacterSelectPanel.h"
#include "client/logon/ClientVersion.h"
#include "client/logon/ConnectingPanel.h"
#include "client/logon/ErrorPanel.h"
#include "client/logon/QueueWaitPanel.h"
#include "client/logon/tests/LogonFixture.h"
#include "client/session/ClientSession.h"
#include "client/session/ComGameServer.h"
#include "client/session/ComLoginServer.h"
#include "client/session/ComTask.h"
#include "client/session/RequestTcbs.h"
#include "client/session/SessionMessages.h"
#include "client/ui/widgets/UiAnimEditBox.h"
#include "client/ui/widgets/UiEditBox.h"
#include "client/ui/widgets/UiGauge.h"
#include "client/ui/widgets/UiRadioButton.h"
#include "platform/window/WindowMessages.h"
#include "tests/support/WordListFiles.h"

namespace {

using namespace logontest;

constexpr uint8_t kReturn = 0x1C;
constexpr uint8_t kLeftAlt = 0x38;

// Coming in or shown (a button without sequences finishes its frame-in at once); not framed out or hidden.
bool IsUp(const LoginButton& button) {
    const int32_t state = button.GetState();
    return state == LoginButton::FrameIn || state == LoginButton::Default || state == LoginButton::Over;
}

// The logon panels in their scene, with the word lists, the "Com" task and its "Receiver", and the
// session's player list as the login server would send it.
class LogonPanelsTest : public LogonTest {
  protected:
    LogonPanelsTest() {
        for (const char* name : {"cnn.dat", "cnd.dat", "tn.dat", "ct.dat"})
            files.AddFile(std::string("DICTIONARY/") + name,
                          std::string_view(testsupport::WordListFile({u"ng"})));
        StartComAndRequestTasks();
    }
    ~LogonPanelsTest() override {
        GetClientSession()->loginServerState = -1;
        DestroyClientSession();
    }

    void Key(uint8_t key, bool down) {
        input.keyboard[CQnInput::kHeld][key] = down ? CQnInput::kActive : 0;
        input.keyboard[CQnInput::kWentDown][key] = down ? CQnInput::kActive : 0;
    }
    // The scene started at the authorisation panel, slid in and open.
    AuthorisationPanel& OpenAuthorisation() {
        GetGameState()->skipGuideline = 1;
        StartLogon();
        UiFrame();
        UiFrame();
        UiFrame(150);
        UiFrame();
        return *Registry().Find<AuthorisationPanel>(AuthorisationPanel::kId);
    }
    // The account lists one character (or none) in the first of its two slots.
    void ListCharacters(bool one) {
        if (one)
            ListAccount({501, 0xFFFFFFFF}, {Character(501, u"Aki")});
        else
            ListAccount({0xFFFFFFFF, 0xFFFFFFFF}, {});
    }
    CharacterSelectPanel& Selection() {
        return *Registry().Find<CharacterSelectPanel>(CharacterSelectPanel::kId);
    }
    ErrorPanel& Error() { return *Registry().Find<ErrorPanel>(ErrorPanel::kId); }
    std::u16string ErrorText() { return Error().FindChild(200)->GetText(); }
    // The selection panel opened from the right and active.
    CharacterSelectPanel& OpenSelection(LogonScene& scene) {
        scene.SetRequest(7);
        scene.TakeRequest();
        Selection().OpenForward();
        UiFrame();
        UiFrame(150);
        UiFrame();
        EXPECT_EQ(Selection().GetPhase(), SequencePanel::Active);
        return Selection();
    }
};

TEST_F(LogonPanelsTest, TheBoxesTakeOnlyLettersAndDigits) {
    AuthorisationPanel& panel = OpenAuthorisation();
    for (CUiEditBox* box : {panel.AccountBox(), panel.PasswordBox()}) {
        ASSERT_NE(box, nullptr);
        Manager().SetFocus(box);
        for (char16_t c : {u' ', u',', u'\u3042', u'a', u'Z', u'7'}) panel.MsgProc(platform::WM_CHAR, c, 0);
        EXPECT_EQ(box->GetText(), u"aZ7");
    }
    EXPECT_TRUE(panel.PasswordBox()->GetStyle() & CUiEditBox::kPassword) << "the password is shown masked";
}

// The boxes hide their caret glyph: without the caret animation in its place nothing would show where
// typing goes.
TEST_F(LogonPanelsTest, BothBoxesPlayTheCaretAnimation) {
    AuthorisationPanel& panel = OpenAuthorisation();
    for (CUiEditBox* box : {panel.AccountBox(), panel.PasswordBox()}) {
        ASSERT_NE(box, nullptr);
        EXPECT_NE(dynamic_cast<CUiAnimEditBox*>(box), nullptr) << box->GetId();
    }
}

TEST_F(LogonPanelsTest, TheLoginButtonAndEnterWorkOnlyWhileTheServerIsOpen) {
    AuthorisationPanel& panel = OpenAuthorisation();
    LogonScene& scene = *GetLogonScene();
    struct Case {
        int32_t state;
        uint32_t gauge;
    };
    for (const Case& c : {Case{-1, 4}, Case{1, 2}, Case{2, 3}, Case{9, 5}, Case{0, 1}}) {
        GetClientSession()->loginServerState = c.state;
        UiFrame();
        EXPECT_EQ(AuthorisationPanel::LastStateShown(), c.state);
        EXPECT_EQ(panel.GaugeValue(), c.gauge) << c.state;
        EXPECT_EQ(IsUp(panel.Login()), c.state == 0) << c.state;
        EXPECT_EQ(IsUp(panel.LoginTwin()), c.state != 0) << c.state;
    }
    GetClientSession()->loginServerState = -1;
    UiFrame();
    panel.AccountBox()->SetText(u"name");
    panel.PasswordBox()->SetText(u"secret");
    Key(kReturn, true);
    UiFrame();
    UiFrame();
    EXPECT_EQ(scene.GetRequest(), 0) << "Enter is ignored while the server is not open";
    EXPECT_EQ(panel.AccountBox()->GetText(), u"name");
}

// The panel is shown before it slides in, and a state that has not changed since is not shown again: the
// slide-in itself brings login or its twin as the state shown says.
TEST_F(LogonPanelsTest, TheSlideInBringsTheTwinUnlessTheServerIsOpen) {
    AuthorisationPanel& panel = OpenAuthorisation();
    for (const int32_t state : {-1, 1, 0, 2}) {
        GetClientSession()->loginServerState = state;
        UiFrame();
        for (const bool forward : {true, false}) {
            if (forward)
                panel.SlideInForward();
            else
                panel.SlideInBack();
            EXPECT_EQ(IsUp(panel.Login()), state == 0) << state << (forward ? " forward" : " back");
            EXPECT_EQ(IsUp(panel.LoginTwin()), state != 0) << state << (forward ? " forward" : " back");
            UiFrame();
            EXPECT_EQ(IsUp(panel.Login()), state == 0) << state << " a frame on";
            EXPECT_EQ(IsUp(panel.LoginTwin()), state != 0) << state << " a frame on";
        }
    }
}

TEST_F(LogonPanelsTest, LoginStartChecksTheListsAndBothTextsAndWipesWhatWasTyped) {
    struct Case {
        const char* name;
        std::u16string account;
        std::u16string password;
        bool lists;
        int32_t request;
        std::u16string error;
    };
    const std::u16string wrong = ResourceText(17);
    const Case cases[] = {
        {"32 characters", std::u16string(32, u'a'), u"pass", true, 0, u""},
        {"33 characters", std::u16string(33, u'a'), u"pass", true, 6, wrong},
        {"a 33-character password", u"name", std::u16string(33, u'p'), true, 6, wrong},
        {"no password", u"name", u"", true, 6, wrong},
        {"no word lists", u"name", u"pass", false, 6, u"System file is not found."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.lists) files.AddFile("DICTIONARY/tn.dat", std::string_view("no header\r\n"));
        AuthorisationPanel& panel = OpenAuthorisation();
        LogonScene& scene = *GetLogonScene();
        GetClientSession()->loginServerState = 0;
        UiFrame();
        panel.AccountBox()->SetText(c.account);
        panel.PasswordBox()->SetText(c.password);
        Key(kReturn, true);
        Frame();
        Key(kReturn, false);
        EXPECT_EQ(scene.GetRequest(), c.request);
        EXPECT_EQ(ErrorText(), c.error);
        if (c.lists) {
            EXPECT_TRUE(panel.PasswordBox()->GetText().empty()) << "the box is wiped";
            EXPECT_TRUE(scene.password.empty()) << "and so is the scene's copy";
        }
        EXPECT_EQ(GetClientSession()->HasPassword(), c.request == 0) << "only a login started hands it over";
        EXPECT_EQ(c.request == 0, GetComTaskData()->receiverTcb->routine == &ComWaitLoginServerConnect)
            << "the Receiver waits for the login server";
        GetComTaskData()->receiverTcb->routine = ComIdle;
        tasks.DeleteTask(GetGameState()->tasks[GameState::SlotLogon]);
        GetGameState()->tasks[GameState::SlotLogon] = nullptr;
        Manager().RemoveAllWindows();
        GetRequestTask()->DeleteAllTcb();
        files.AddFile("DICTIONARY/tn.dat", std::string_view(testsupport::WordListFile({u"ng"})));
        DestroyClientSession();
    }
}

TEST_F(LogonPanelsTest, TheVersionIsCutBeforeItsThirdComma) {
    for (const auto& [version, shown] : std::vector<std::pair<std::u16string, std::u16string>>{
             {u"1,2,3,4", u"1,2,3"}, {u"7", u"7"}, {u"1,2", u"1,2"}, {u"1,2,3,", u"1,2,3"}, {u"", u""}})
        EXPECT_EQ(ShownVersion(version), shown);
    AuthorisationPanel& panel = OpenAuthorisation();
    EXPECT_EQ(panel.VersionLabel()->GetText(), u"1.0.0") << "the client's own version, dotted and whole";
}

TEST_F(LogonPanelsTest, HoveringNewsThenHistorySwapsTheTooltipAndLeavingBothHidesIt) {
    AuthorisationPanel& panel = OpenAuthorisation();
    LogonScene& scene = *GetLogonScene();
    InfoEntry entry;
    entry.date = tagQN_STRING(u"2026/12/31");
    entry.title = tagQN_STRING(u"New year");
    scene.newsTitles = {entry, entry};
    scene.releaseTitles = {entry};
    UiFrame();
    Mouse(80, 80, false);
    UiFrame();
    UiFrame();
    ASSERT_NE(panel.Tooltip(), nullptr);
    EXPECT_EQ(panel.Tooltip()->GetKindNumber(), InfoTooltip::News);
    EXPECT_EQ(panel.Tooltip()->Rows().size(), 2u);
    EXPECT_EQ(Manager().toolTip, panel.Tooltip());
    const InfoTooltip& tip = *panel.Tooltip();
    ASSERT_GT(tip.Rows()[0].widths[1], 40) << "a date wider than the column's minimum";
    EXPECT_EQ(tip.ColumnWidth(1), tip.Rows()[0].widths[1] + InfoTooltip::kGap / 2)
        << "the date, drawn half a gap in, ends inside its column";
    Mouse(80, 176, false);
    UiFrame();
    UiFrame();
    ASSERT_NE(panel.Tooltip(), nullptr);
    EXPECT_EQ(panel.Tooltip()->GetKindNumber(), InfoTooltip::ReleaseHistory);
    EXPECT_EQ(Manager().toolTip, panel.Tooltip());
    Mouse(400, 400, false);
    UiFrame();
    UiFrame();
    EXPECT_EQ(Manager().toolTip, nullptr) << "leaving both buttons hides it at once";
}

TEST_F(LogonPanelsTest, WithoutACharacterTheEmptySlotIsChosenAndEnterCreates) {
    ListCharacters(false);
    GetGameState()->skipGuideline = 1;
    LogonScene& scene = StartLogon();
    CharacterSelectPanel& panel = OpenSelection(scene);
    EXPECT_EQ(panel.GetSlot(0).playerId, -1);
    EXPECT_TRUE(panel.GetSlot(0).radio->IsEnabled()) << "the empty slot can be chosen for a creation";
    EXPECT_FALSE(panel.GetSlot(1).radio->IsEnabled());
    EXPECT_EQ(scene.selectedPlayerId, -1);
    EXPECT_NE(panel.CreateButton().GetState(), LoginButton::Hidden);
    EXPECT_EQ(panel.CreateTwin().GetState(), LoginButton::Hidden);
    Key(kReturn, true);
    UiFrame();
    EXPECT_EQ(scene.GetRequest(), 8);
    EXPECT_EQ(panel.GetPhase(), SequencePanel::Closing);
}

TEST_F(LogonPanelsTest, EnterWithACharacterReservesAGameServerForIt) {
    ListCharacters(true);
    GetGameState()->skipGuideline = 1;
    LogonScene& scene = StartLogon();
    CharacterSelectPanel& panel = OpenSelection(scene);
    EXPECT_EQ(panel.GetSlot(0).label->GetText(), u"Aki");
    EXPECT_EQ(scene.selectedPlayerId, 501);
    EXPECT_TRUE(IsUp(panel.CreateTwin())) << "create shows its inactive twin";
    EXPECT_FALSE(IsUp(panel.CreateButton()));
    Key(kReturn, true);
    UiFrame();
    Key(kReturn, false);
    EXPECT_EQ(scene.GetRequest(), 14);
    UiFrame(300);
    UiFrame();
    EXPECT_EQ(panel.GetPhase(), SequencePanel::Idle);
    EXPECT_EQ(scene.GetCurrent(), 14);
    EXPECT_EQ(GetClientSession()->PlayerId(), 501u) << "the session selects the character";
    EXPECT_EQ(GetComTaskData()->receiverTcb->routine, &ComWaitReserveGameServerReply)
        << "the reservation is asked for and its reply awaited";
}

TEST_F(LogonPanelsTest, BackClearsTheSelectionAndAnErrorLeavesTheSelectionPending) {
    ListCharacters(true);
    GetGameState()->skipGuideline = 1;
    LogonScene& scene = StartLogon();
    CharacterSelectPanel& panel = OpenSelection(scene);
    Mouse(80, kScreenHeight - 80, true);
    UiFrame();
    Mouse(0, 0, false);
    UiFrame();
    EXPECT_EQ(scene.GetRequest(), 5);
    EXPECT_EQ(scene.selectedPlayerId, -1) << "the next opening selects slot 0 again";
    // A code the panel does not know keeps it waiting in its taking phase.
    scene.SetRequest(99);
    UiFrame(300);
    UiFrame();
    ASSERT_EQ(panel.GetPhase(), SequencePanel::Taking);

    scene.SetRequest(6);
    UiFrame();
    EXPECT_EQ(panel.GetPhase(), SequencePanel::Idle);
    EXPECT_EQ(scene.GetCurrent(), 6);
    EXPECT_EQ(scene.GetRequest(), 7) << "closing the error panel reopens the selection";
    EXPECT_EQ(Error().GetPhase(), SequencePanel::Opening);
}

TEST_F(LogonPanelsTest, TheErrorPanelShowsItsTextAsItStandsAndClosesOnEnterWithoutAlt) {
    GetGameState()->skipGuideline = 1;
    LogonScene& scene = StartLogon();
    const std::u16string reply = u"%s%n%d refused";
    ShowLogonError(&reply);
    EXPECT_EQ(ErrorText(), reply) << "a reply's text is never a format";
    EXPECT_EQ(scene.GetRequest(), 6);
    scene.TakeRequest();
    ErrorPanel& panel = Error();
    panel.OpenForward();
    UiFrame();
    UiFrame(150);
    UiFrame();
    ASSERT_EQ(panel.GetPhase(), SequencePanel::Active);
    Key(kLeftAlt, true);
    Key(kReturn, true);
    UiFrame();
    EXPECT_EQ(panel.GetPhase(), SequencePanel::Active) << "Alt+Enter is the full-screen switch";
    Key(kLeftAlt, false);
    UiFrame();
    EXPECT_EQ(panel.GetPhase(), SequencePanel::Closing);
    EXPECT_EQ(panel.Back().GetState(), LoginButton::Click);
    Key(kReturn, false);
    UiFrame(300);
    UiFrame();
    ASSERT_EQ(panel.GetPhase(), SequencePanel::Taking);
    scene.SetRequest(9);
    UiFrame();
    EXPECT_EQ(panel.GetPhase(), SequencePanel::Taking) << "a code the panel does not know waits";
    scene.SetDirection(1);
    GameServerConnection& login = GetClientSession()->Connection(kqc_Freedom::kLoginServer);
    login.SetState(kServerConnected);
    scene.SetRequest(5);
    UiFrame();
    EXPECT_EQ(panel.GetPhase(), SequencePanel::Idle);
    EXPECT_EQ(login.State(), kServerIdle) << "the login server's connection is closed";
    EXPECT_EQ(scene.GetCurrent(), 5);
    EXPECT_EQ(scene.GetDirection(), 0) << "the authorisation comes back from the left";
}

TEST_F(LogonPanelsTest, AQueueAtZeroGoesOnToTheConnectingPanelAndBackReturnsToTheSelection) {
    GetGameState()->skipGuideline = 1;
    LogonScene& scene = StartLogon();
    GetComTaskData()->queueCount = 0;
    scene.SetRequest(15);
    scene.TakeRequest();
    auto& queue = *Registry().Find<QueueWaitPanel>(QueueWaitPanel::kId);
    UiFrame();
    UiFrame();
    EXPECT_EQ(scene.GetRequest(), 0);
    UiFrame(150);
    UiFrame();
    EXPECT_EQ(scene.GetRequest(), 16) << "already 0 when the slide has ended";
    UiFrame();
    UiFrame(300);
    UiFrame();
    EXPECT_EQ(scene.GetCurrent(), 16);
    EXPECT_EQ(Registry().Find<ConnectingPanel>(ConnectingPanel::kId)->GetPhase(), SequencePanel::Opening);
    EXPECT_EQ(GetComTaskData()->receiverTcb->routine, &ComWaitGameServerConnect)
        << "connecting to the game server";
    EXPECT_FALSE(queue.IsBusy());

    GetComTaskData()->queueCount = 3;
    GetComTaskData()->receiverTcb->routine = ComWaitReserveGameServerReply;
    scene.SetRequest(15);
    scene.TakeRequest();
    UiFrame();
    UiFrame();
    UiFrame(150);
    UiFrame();
    EXPECT_EQ(queue.PositionLabel()->GetText(), u"3");
    EXPECT_EQ(scene.GetRequest(), 0) << "waiting while the position is above 0";
    Mouse(80, kScreenHeight - 80, true);
    UiFrame();
    Mouse(0, 0, false);
    UiFrame();
    EXPECT_EQ(scene.GetRequest(), 7);
    EXPECT_EQ(scene.GetDirection(), 0);
    EXPECT_EQ(GetComTaskData()->receiverTcb->routine, &ComIdle) << "the Com task stops waiting";
    UiFrame();
    UiFrame(300);
    UiFrame();
    EXPECT_EQ(scene.GetCurrent(), 7);
    EXPECT_EQ(Selection().GetPhase(), SequencePanel::Opening) << "the selection comes in from the left";
}

}  // namespace
