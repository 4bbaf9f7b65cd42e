/*
 * Tests the creation of a character from the name and looks to the record the login server
 * receives. The tests drive the panels as a user would: they set radios and sliders, press next
 * (true) or back (false) and let frames pass so that slides end and request codes are taken. One
 * fixture holds the logon scene and a login; two others derived from it add a model to preview and
 * a login server peer. The choices live partly in the panels and partly in the scene's creation
 * record, and many tests check that the two agree after a change of panel.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "client/core/HudPort.h"
#include "client/gamewindow/GameWindow.h"
#include "client/logon/CharacterCreatePanel.h"
#include "client/logon/CreateConfirmPanel.h"
#include "client/logon/CreationChoices.h"
#include "client/logon/CreationPreview.h"
#include "client/logon/ErrorPanel.h"
#include "client/logon/LogonPanels.h"
#include "client/logon/ParameterPanel.h"
#include "client/logon/StartPointPanel.h"
#include "client/logon/tests/LogonFixture.h"
#include "client/render/Cameras.h"
#include "client/render/ViewState.h"
#include "client/session/ClientSession.h"
#include "client/session/ComLoginServer.h"
#include "client/session/ComTask.h"
#include "client/session/RequestTcbs.h"
#include "client/session/SessionMessages.h"
#include "client/session/tests/SessionTestSupport.h"
#include "client/ui/UiImage.h"
#include "client/ui/widgets/UiEditBox.h"
#include "client/ui/widgets/UiRadioButton.h"
#include "client/ui/widgets/UiRadioGroup.h"
#include "client/ui/widgets/UiScrollBar.h"
#include "client/xm/XmHumanObject.h"
#include "client/xm/tests/XmSceneFixture.h"
#include "qn/formats/AnimationFile.h"
#include "qn/formats/BitSetFile.h"
#include "qn/hierarchy/QnAnimElement.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "tests/peers/GameServerPeer.h"
#include "tests/support/AssetLibraryFiles.h"
#include "tests/support/SampleTableFiles.h"
#include "tests/support/WordListFiles.h"

namespace {

using namespace logontest;

// Has to equal the code StartPointPanel::OnNotify compares with, which is private to its own
// source file.
constexpr std::uint32_t kCommand = 4;
constexpr std::uint32_t kUser = 77;

// The creation's four panels in their scene, with the Com task, the word lists (list 0 forbids "foo",
// list 1 "bar"), a login whose account type the tests choose and the colours of templates 10000 and
// 10001: 10000 gives 100, 101 and 102 for the indexes 0 to 2; 10001 gives 200, 200 and 202.
class CreationPanelsTest : public LogonTest {
  protected:
    // The order matters: the word list files exist before LoadWordFilters reads them, the tasks
    // and the colours are ready before the login, and the logon scene starts last.
    CreationPanelsTest() {
        files.AddFile("DICTIONARY/cnn.dat", std::string_view(testsupport::WordListFile({u"foo"})));
        files.AddFile("DICTIONARY/cnd.dat", std::string_view(testsupport::WordListFile({u"bar"})));
        // No name checked in these tests contains "ng", so these two lists refuse none of them.
        for (const char* name : {"tn.dat", "ct.dat"})
            files.AddFile(std::string("DICTIONARY/") + name,
                          std::string_view(testsupport::WordListFile({u"ng"})));
        // EXPECT is used here because a constructor cannot hold an ASSERT, which returns from the
        // function it stands in.
        EXPECT_TRUE(HudPort::Get().LoadWordFilters());
        StartComAndRequestTasks();
        std::vector<TemplateColorInfo> colours(2);
        colours[0].templateId = 10000;
        colours[1].templateId = 10001;
        colours[0].colours = std::vector<IdNameRecord>{Colour(100), Colour(101), Colour(102)};
        // Indexes 0 and 1 share the value 200, so a test can change the index without changing the
        // colour.
        colours[1].colours = std::vector<IdNameRecord>{Colour(200), Colour(200), Colour(202)};
        EXPECT_TRUE(
            LoadRows(&TemplateRegistry::ReadTemplateColorInfo, GetClientSession()->Registry(), colours));
        LogIn(1);
        GetGameState()->skipGuideline = 1;
        scene_ = &StartLogon();
    }
    ~CreationPanelsTest() override { DestroyClientSession(); }

    static IdNameRecord Colour(std::int32_t value) {
        IdNameRecord record;
        record.id = static_cast<std::uint32_t>(value);
        return record;
    }
    // Puts a serialised login reply into the login connection's queue and has the session read it
    // back, so no server is needed. A test may call it again to change the account type.
    void LogIn(std::uint32_t accountType) {
        LS_SysTicketPacket reply;
        reply._result = 1;
        reply._user_id = kUser;
        reply._account_status = accountType;
        serialbuffer body;
        reply.Serialize(body);
        GetClientSession()
            ->Connection(kqc_Freedom::kLoginServer)
            .Queue()
            .Push(msg::NotifySystemLogin::id, body);
        LS_SysTicketPacket into;
        ASSERT_TRUE(GetClientSession()->NotifySystemLogin(into));
    }

    LogonScene& Scene() { return *scene_; }
    // The result of Find is dereferenced unchecked, here and in the accessors below, so the logon
    // started by the constructor must have registered the panels.
    CharacterCreatePanel& Creation() {
        return *Registry().Find<CharacterCreatePanel>(CharacterCreatePanel::kId);
    }
    ParameterPanel& Parameters() { return *Registry().Find<ParameterPanel>(ParameterPanel::kId); }
    StartPointPanel& StartPoint() { return *Registry().Find<StartPointPanel>(StartPointPanel::kId); }
    CreateConfirmPanel& Confirm() { return *Registry().Find<CreateConfirmPanel>(CreateConfirmPanel::kId); }
    ErrorPanel& Error() { return *Registry().Find<ErrorPanel>(ErrorPanel::kId); }

    // The code made current and its sequence panel opened forward and slid in.
    void Open(std::int32_t code, SequencePanel& panel) {
        // Posting and taking the code at once makes it current without a panel before it. The
        // frames then let the slide run to its end; the check of the phase shows whether they were
        // enough.
        Scene().SetRequest(code);
        Scene().TakeRequest();
        panel.OpenForward();
        UiFrame();
        UiFrame(150);
        UiFrame();
        ASSERT_EQ(panel.GetPhase(), SequencePanel::Active);
    }
    // After a way out of a sequence panel: slid out and the pending code taken, the next panel slid in.
    void Leave() {
        // The long frame ends the slide out, the next ones let the pending code be taken and the
        // next panel start, and the last two bring that one in. Nothing is asserted here, so a
        // test checks the phase or the current code afterwards.
        UiFrame(300);
        UiFrame();
        UiFrame();
        UiFrame(150);
        UiFrame();
    }
    // A click on a radio of the creation panel: checked, then its window told.
    void Choose(std::uint32_t radio) {
        auto* button = dynamic_cast<CUiRadioButton*>(Creation().FindChild(radio));
        ASSERT_NE(button, nullptr);
        // Looks for the group that has the radio as a member, since a radio is selected through
        // its group, which then holds the single checked one.
        for (std::uint32_t group : {202u, 205u, 208u, 213u, 217u, 226u}) {
            for (const CreationChoice& member : CreationGroupMembers(group))
                if (member.radio == radio)
                    dynamic_cast<CUiRadioGroup*>(Creation().FindChild(group))->Select(radio, false, false);
        }
        // Select alone only checks the radio; the panel acts on the choice when it gets this
        // notification.
        Creation().OnNotify(radio, kCommand, 0);
    }
    bool IsChecked(const GameWindow& panel, std::uint32_t radio) const {
        const auto* button = dynamic_cast<const CUiRadioButton*>(panel.FindChild(radio));
        return button && button->GetCheck();
    }
    // A slot that is not in the looks gives a default part, so a comparison fails instead of
    // reading past the end.
    LooksPart Slot(std::int32_t slot) const {
        for (const LooksPart& part : scene_->looks)
            if (part.partNumber == slot) return part;
        return {};
    }
    void Name(std::u16string_view name) { Creation().NameBox()->SetText(name); }
    // Every choice of the creation made: the last radio of each group, the name "Aki", nationality 2,
    // the fourth start point (Brisbane) and the parameters 60, 60 and 50.
    void MakeEveryChoice() {
        Open(logon_code::kCreation, Creation());
        for (std::uint32_t radio : {204u, 207u, 211u, 215u, 220u, 229u}) Choose(radio);
        Name(u"Aki");
        // Written straight into the record, as the creation panel is not left by next here.
        Scene().creation.nationality = 2;
        // Refresh has to come before the Select: it clears the checks and checks the city of the
        // record's LocationID, so run afterwards it would undo the choice of Brisbane.
        StartPoint().Refresh();
        dynamic_cast<CUiRadioGroup*>(StartPoint().FindChild(200))->Select(203, false, false);
        // 60 + 60 + 50 = 170 uses up the budget, so the assignment counts as complete.
        Parameters().Slider(0)->SetPos(60, true);
        Parameters().Slider(1)->SetPos(60, true);
        Parameters().Slider(2)->SetPos(50, true);
    }
    // The confirmation slid in, busy, and its finish pressed.
    void Finish() {
        SlideIn(Scene(), logon_code::kCreateConfirm);
        // The finish is pressed only on a panel that is busy; otherwise the helper ends here and
        // the test has to notice it.
        ASSERT_TRUE(Confirm().IsBusy());
        Press(true);
    }

  private:
    LogonScene* scene_ = nullptr;
};

// The creation with a preview to show: the asset library's object manager knowing a human of either sex
// (a skeleton with one square of skin), the two walks told apart by their lengths (30 and 40 frames), the
// engine's hierarchy and the texture camera the preview renders through.
class CreationPreviewTest : public CreationPanelsTest {
  protected:
    static constexpr float kMaleWalk = 30.0f, kFemaleWalk = 40.0f;

    CreationPreviewTest() {
        // The hierarchy and the root manager are set up before the object manager loads the human
        // data. The hierarchy is a member of the fixture, so it outlives the release done in the
        // destructor.
        QN::g_pGlobal->pHierarchy = &hierarchy_;
        CXmRootManager::Start();
        CXmObjectManager& objects = *CXmRootManager::GetInstance().GetObjectManager();
        objects.Initialize();
        // Both sexes use the same file names; only the folder, given below as the male or the
        // female path, tells the two bodies apart.
        for (const std::string sex : {"male", "female"})
            files.AddFile("OBJECT/" + sex + "/skel.DET",
                          WriteModelFile({xmtest::SquareFrame("skel", -1),
                                          xmtest::SquareFrame("skin", 0, "Mtr_SKN_BODY_pSkin01")}));
        testsupport::HumanDataFixture data;
        data.structures = {{0, u"skel.DET", u"skel.DET"}};
        data.malePath = u"OBJECT/male";
        data.femalePath = u"OBJECT/female";
        files.AddFile("DATA/HumanData.XOHD", testsupport::WriteHumanDataFile(data));
        EXPECT_TRUE(objects.HumanDataManager()->LoadData(u"DATA/HumanData.XOHD", 1));
        for (const auto& [file, length] :
             {std::pair{"resource/MOTION/MOT_0002/P_M10_WALK_F_A01.AET", kMaleWalk},
              {"resource/MOTION/MOT_0003/P_F10_WALK_F_A01.AET", kFemaleWalk}}) {
            // One track with a key at either end is enough for a walk: the tests tell the two
            // apart by length alone.
            const QnAnimationTrack step{.frame = "skin", .keys = {{.time = 0}, {.time = length}}};
            files.AddFile(file, WriteAnimationFile({.length = length, .tracks = {step}}));
        }
        GetViewState(*GetGameState()).cameras[kCameraTexture].viewport =
            graphics->CreateViewport(u"KQCAMERA_TEXTURE", 0, {0, 0, 1024, 1024}, 0);
    }
    ~CreationPreviewTest() override {
        // The preview's model goes before the root manager that made it. The scene is still there,
        // because this destructor runs ahead of the base fixture's.
        creation_preview::Release(Scene());
        GetViewState(*GetGameState()).cameras[kCameraTexture].viewport = nullptr;
        CXmRootManager::Destroy();
    }

    const CXmHumanObject* Human() { return dynamic_cast<const CXmHumanObject*>(Scene().previewModel.get()); }
    // -1 stands for no walk loaded and cannot be mistaken for 30 or 40.
    float WalkLength() { return Scene().previewMotion ? Scene().previewMotion->length : -1.0f; }

  private:
    CQnfHierarchy hierarchy_{*graphics};
};

// The creation with the login server on loopback: the peer receives what the finish sends.
class CreationFinishTest : public CreationPanelsTest {
  protected:
    // The session gets its key before it connects to the peer's port on loopback. The connection
    // comes up on its own time, so its status is polled until it reads connected, and the login
    // follows.
    CreationFinishTest() {
        ClientSession& session = *GetClientSession();
        session.SetProtocolKey(sessiontest::kTestKey, sessiontest::TestTable());
        EXPECT_TRUE(session.ReadyToConnectServer(kqc_Freedom::kLoginServer, "127.0.0.1",
                                                 static_cast<std::int16_t>(peer.Port())));
        EXPECT_TRUE(peer.Accept());
        EXPECT_TRUE(sessiontest::Eventually(
            [&] { return session.GetServerStatus(kqc_Freedom::kLoginServer) == kServerConnected; }));
        LogIn(1);
    }
    // Closes the connections while the peer still exists and before the base fixture destroys the
    // session.
    ~CreationFinishTest() override { GetClientSession()->AllCloseServer(); }

    testpeers::GameServerPeer peer{sessiontest::TestKeys()};
};

TEST_F(CreationPanelsTest, TheNameIsTrimmedOfBothBlanksAndHasOneToSixteenCharacters) {
    struct Case {
        std::u16string name;
        bool proceeds;
    };
    // The limit counts what is left after trimming: sixteen letters with two blanks on either side
    // are twenty characters and pass, seventeen letters do not. U+3000 is the full-width space,
    // trimmed like the ordinary one.
    const std::u16string sixteen(16, u'a');
    const Case cases[] = {
        {u"", false},
        {u"  \u3000 ", false},
        {u"\u3000Aki ", true},
        {u" \u3000" + sixteen + u"\u3000 ", true},
        {sixteen + u"a", false},
        {u"A i", true},
    };
    for (const Case& c : cases) {
        Name(c.name);
        EXPECT_EQ(Creation().CanProceed(), c.proceeds) << std::string(c.name.begin(), c.name.end());
    }
    // Blanks inside the name stay; only the ends are trimmed.
    EXPECT_EQ(TrimName(u"\u3000 A i \u3000"), u"A i");
}

TEST_F(CreationPanelsTest, TheModelTypeFollowsFactionAndSex) {
    struct Case {
        std::int32_t faction, sex;
        std::uint16_t type;
    };
    // For factions 1 and 2 and sexes 1 and 2 the type is (faction - 1) * 2 + (sex - 1), so faction
    // 2 with sex 2 gives 2 + 1 = 3. A faction outside that range gives 6.
    for (const Case& c :
         {Case{1, 1, 0}, Case{1, 2, 1}, Case{2, 1, 2}, Case{2, 2, 3}, Case{0, 1, 6}, Case{3, 2, 6}})
        EXPECT_EQ(CreationModelType(c.faction, c.sex), c.type) << c.faction << "/" << c.sex;
}

TEST_F(CreationPanelsTest, AccountTypesFourAndNineCheckTheirNamesAgainstTheSecondList) {
    struct Case {
        std::uint32_t account;
        std::u16string name;
        bool allowed;
    };
    // The forbidden word stands between two x, so it has to be found inside a name and not just as
    // the whole of it. Types 0 and 1 let "bar" through and 4 and 9 refuse it, while 4 lets "foo"
    // through. The empty name is refused although it matches no word.
    const Case cases[] = {
        {1, u"xfoox", false}, {1, u"xbarx", true}, {4, u"xfoox", true}, {4, u"xbarx", false},
        {9, u"xbarx", false}, {0, u"xbarx", true}, {1, u"", false},
    };
    for (const Case& c : cases) {
        LogIn(c.account);
        EXPECT_EQ(CheckCharacterName(c.name), c.allowed)
            << c.account << " " << std::string(c.name.begin(), c.name.end());
    }
}

TEST_F(CreationPanelsTest, ANameTheNameFilterChangesOrEmptiesIsRefused) {
    tagQN_BITSET bits;
    bits.Resize(tagQN_BITSET::kMaxBits);
    // Only a, b, x and y are allowed, so "abba" comes out of the filter unchanged, "abc" would
    // lose its c, and "zz" would have nothing left.
    for (const char16_t c : std::u16string_view(u"abxy")) bits.Set(c, true);
    files.AddFile("DATA/names.lst", bits.WriteFile());
    CharacterFilter& filter = GameWindowRegistry::GetInstance().NameFilter();
    ASSERT_EQ(filter.Load(u"DATA/names.lst"), 1);
    LogIn(1);
    struct Case {
        std::u16string name;
        bool allowed;
    };
    const Case cases[] = {{u"abba", true}, {u"abc", false}, {u"zz", false}, {u"\u3042", false}, {u"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(CheckCharacterName(c.name), c.allowed) << std::string(c.name.begin(), c.name.end());
    // The reference is the registry's own filter, so this assignment clears the one
    // CheckCharacterName uses.
    filter = CharacterFilter{};
    EXPECT_TRUE(CheckCharacterName(u"abc")) << "a filter without bits lets every name through";
}

TEST_F(CreationPanelsTest, ARefusedNameShowsTheErrorPanelWhichReturnsToTheCreation) {
    Open(logon_code::kCreation, Creation());
    EXPECT_EQ(Creation().NextTwin().GetState() != LoginButton::Hidden, true) << "no name yet";
    Name(u" xfoox ");
    // The panel needs a frame to see the new name before next becomes usable.
    UiFrame();
    EXPECT_EQ(Creation().Next().GetState(), LoginButton::Default);
    Press(true);
    EXPECT_EQ(Scene().GetRequest(), logon_code::kError);
    // The slide out ends in the long frame; the next one takes the error code, after which the way
    // back is already posted.
    UiFrame(300);
    UiFrame();
    EXPECT_EQ(Scene().GetCurrent(), logon_code::kError);
    EXPECT_EQ(Scene().GetRequest(), logon_code::kCreation) << "back here after the error";
    EXPECT_EQ(Error().FindChild(200)->GetText(), u"Nameに使用できない文字が含まれています。");
    EXPECT_EQ(Creation().GetPhase(), SequencePanel::Idle);
    // The refused name is kept in the record, without its blanks.
    EXPECT_EQ(Scene().creation.name, u"xfoox") << "stored trimmed";
}

TEST_F(CreationPanelsTest, ChoicesWriteTheirSlotsAndAColourOfTheSameValueChangesNothing) {
    Open(logon_code::kCreation, Creation());
    // Shown, the default looks of the groups' first members: faction 206, C 218 with D 227, A 209 with
    // C's colour, B 214.
    EXPECT_EQ(Scene().looks.size(), 20u);
    EXPECT_EQ(Slot(0), LooksPart(0, 240006, 0, 0));
    EXPECT_EQ(Slot(10), LooksPart(0, 10001, 10, 200));
    EXPECT_EQ(Slot(9), LooksPart(0, 10002, 9, 200));
    EXPECT_EQ(Slot(8), LooksPart(0, 10000, 8, 101));
    // Opening the panel built the looks and set the change flag. It is cleared here, and again
    // after each case, so that LooksChanged answers for one choice at a time.
    Creation().TakeLooksChange();

    struct Case {
        std::uint32_t radio;
        std::int32_t slot;
        LooksPart after;
        bool changes;
    };
    // The cases build on one another, so their order matters. 228 takes slot 10 from 200 to 202,
    // 229 brings it back to 200, and 227 then finds 200 already there and reports no change
    // although another radio is checked.
    const Case cases[] = {
        {207, 0, LooksPart(0, 240022, 0, 0), true},
        {211, 9, LooksPart(2, 10002, 9, 200), true},
        {216, 8, LooksPart(0, 10000, 8, 100), true},
        {220, 10, LooksPart(2, 10001, 10, 200), true},
        {228, 10, LooksPart(2, 10001, 10, 202), true},
        {229, 10, LooksPart(2, 10001, 10, 200), true},
        // Index 0 of template 10001 is 200 as well.
        {227, 10, LooksPart(2, 10001, 10, 200), false},
        {214, 8, LooksPart(0, 10000, 8, 101), true},
    };
    for (const Case& c : cases) {
        Choose(c.radio);
        EXPECT_EQ(Slot(c.slot), c.after) << c.radio;
        EXPECT_EQ(Creation().LooksChanged(), c.changes) << c.radio;
        Creation().TakeLooksChange();
    }
    // The sex has no colour or slot of its own in the table above, so it is checked through the
    // panel and the record; it counts as a change of looks too.
    Choose(204);
    EXPECT_EQ(Creation().CurrentSex(), 2);
    EXPECT_EQ(Scene().creation.sex, 2);
    EXPECT_TRUE(Creation().LooksChanged());
}

TEST_F(CreationPanelsTest, BackFromTheParametersKeepsEveryChoiceAndTheSelectionResetsThem) {
    Open(logon_code::kCreation, Creation());
    // None of these radios is the first of its group, so a choice that was kept cannot be mistaken
    // for a default that was set again.
    for (std::uint32_t radio : {204u, 207u, 211u, 216u, 220u, 229u}) Choose(radio);
    Name(u"Aki");
    UiFrame();
    Press(true);
    EXPECT_EQ(Scene().GetRequest(), logon_code::kParameters);
    EXPECT_EQ(Scene().creation.sex, 2);
    EXPECT_EQ(Scene().creation.nationality, 2);
    // Model type 3 belongs to faction 2 with sex 2, the choices of radios 207 and 204.
    EXPECT_EQ(Scene().creation.initialItemType, 3);
    Leave();
    ASSERT_EQ(Parameters().GetPhase(), SequencePanel::Active);
    Press(false);
    EXPECT_EQ(Scene().GetRequest(), logon_code::kCreation);
    Leave();
    ASSERT_EQ(Creation().GetPhase(), SequencePanel::Active);
    for (std::uint32_t radio : {204u, 207u, 211u, 216u, 220u, 229u})
        EXPECT_TRUE(IsChecked(Creation(), radio)) << radio << " kept";
    EXPECT_EQ(Creation().NameBox()->GetText(), u"Aki");

    // Opened from the selection with the record reset: the groups' first members.
    Press(false);
    Leave();
    // The test opens the creation directly from here, so it resets the record itself; the panel
    // then has to follow the record and not the radios it still holds from before.
    Scene().ResetCreation();
    Open(logon_code::kCreation, Creation());
    for (std::uint32_t radio : {203u, 206u, 209u, 214u, 218u, 227u})
        EXPECT_TRUE(IsChecked(Creation(), radio)) << radio << " reset";
}

TEST_F(CreationPanelsTest, TheAssignmentIsCompleteWhenEveryPointIsGivenAndNoneAboveTheBudget) {
    struct Case {
        std::array<std::int32_t, 3> values;
        bool complete;
    };
    // The sum alone does not decide: 171, -1 and 0 add up to 170 but one value is above the
    // budget. 169 leaves one point over, and 100 with 100 overshoots by 30.
    for (const Case& c : {Case{{170, 0, 0}, true}, Case{{0, 0, 170}, true}, Case{{169, 0, 0}, false},
                          Case{{60, 60, 50}, true}, Case{{171, -1, 0}, false}, Case{{100, 100, 0}, false}}) {
        ParameterAssignment assignment{c.values};
        EXPECT_EQ(assignment.IsComplete(), c.complete)
            << c.values[0] << "/" << c.values[1] << "/" << c.values[2];
    }
}

TEST_F(CreationPanelsTest, AFreshRecordStartsCompleteAndASliderStopsAtWhatIsLeft) {
    Open(logon_code::kParameters, Parameters());
    ParameterPanel& panel = Parameters();
    EXPECT_EQ(panel.Assignment().values, (std::array<std::int32_t, 3>{170, 0, 0}));
    EXPECT_EQ(panel.Next().GetState(), LoginButton::Default) << "next usable at once";
    // The first slider down frees 70 points; the second dragged to 100 stops at 70.
    panel.Slider(0)->SetPos(100, true);
    panel.OnNotify(201, CUiScrollBar::kPositionChanged, 0);
    EXPECT_EQ(panel.Assignment().Remaining(), 70);
    UiFrame();
    EXPECT_EQ(panel.NextTwin().GetState(), LoginButton::Default) << "points left: next replaced";
    // With 100 already on the first slider, 100 more would make 200, 30 above the budget. The
    // panel pulls the moved slider back to 70 and leaves the first one as it is.
    panel.Slider(1)->SetPos(100, true);
    panel.OnNotify(203, CUiScrollBar::kPositionChanged, 0);
    EXPECT_EQ(panel.Slider(1)->GetPos(), 70);
    EXPECT_EQ(panel.FindChild(202)->GetText(), u"70");
    EXPECT_EQ(panel.Assignment().Remaining(), 0);
    UiFrame();
    EXPECT_EQ(panel.Next().GetState(), LoginButton::Default);
    Press(true);
    EXPECT_EQ(Scene().GetRequest(), logon_code::kStartPoint);
    // The values reach the record when the panel is left, here as 100, 70 and 0.
    EXPECT_EQ(Scene().creation.Status.StatusArray, (std::vector<std::int32_t>{100, 70, 0}));
}

TEST_F(CreationPanelsTest, TheStartPointOpensOnTheFactionsDefaultAndKeepsTheCityChosenBefore) {
    Scene().creation.nationality = 2;
    // 8 belongs to no city, so the opening has to fall back to the faction's default instead of
    // finding a city in the record.
    ASSERT_EQ(Scene().creation.LocationID, kNoStartLocation);
    Open(logon_code::kStartPoint, StartPoint());
    EXPECT_TRUE(IsChecked(StartPoint(), 201)) << "Melbourne";
    EXPECT_EQ(Scene().creation.LocationID, 4);
    ASSERT_NE(StartPoint().ShownCity(), nullptr);
    EXPECT_EQ(std::u16string(StartPoint().ShownCity()->name), u"Melbourne");
    // Next untouched stores the checked default.
    Scene().creation.LocationID = 99;
    // 99 is no city's LocationID either, so the 4 read after the press proves that next wrote the
    // record again.
    Press(true);
    EXPECT_EQ(Scene().creation.LocationID, 4);
    EXPECT_EQ(Scene().GetRequest(), logon_code::kCreateConfirm);
    Leave();
    // The confirmation is started by the scene once its code is current, so it gets its own frames
    // to slide in and is checked through IsBusy and not through a phase.
    ASSERT_EQ(Scene().GetCurrent(), logon_code::kCreateConfirm);
    UiFrame(150);
    UiFrame();
    ASSERT_TRUE(Confirm().IsBusy());

    // Back from the confirmation to a city chosen before.
    Scene().creation.LocationID = 6;
    // LocationID 6 replaces the 4 stored by next. When the start point opens again, its Refresh
    // has to check radio 203 from the record, although 201 was the one checked when the panel was
    // left.
    Press(false);
    EXPECT_EQ(Scene().GetRequest(), logon_code::kStartPoint);
    UiFrame();
    UiFrame(300);
    UiFrame();
    EXPECT_EQ(Scene().GetCurrent(), logon_code::kStartPoint);
    EXPECT_FALSE(Confirm().IsBusy());
    EXPECT_EQ(Scene().GetRequest(), logon_code::kStartPoint) << "the confirmation posts its own way back";
    UiFrame();
    UiFrame(150);
    UiFrame();
    EXPECT_EQ(StartPoint().GetPhase(), SequencePanel::Active);
    EXPECT_TRUE(IsChecked(StartPoint(), 203)) << "Brisbane kept";
    EXPECT_FALSE(IsChecked(StartPoint(), 201));
    EXPECT_EQ(std::u16string(StartPoint().ShownCity()->name), u"Brisbane");
}

TEST_F(CreationPanelsTest, AnErrorPostedWhileTheConfirmationWaitsReturnsToTheStartPoint) {
    MakeEveryChoice();
    // An ASSERT that fails inside a helper ends only the helper; this wrapper ends the test as
    // well, so it does not go on with a confirmation that never came up.
    ASSERT_NO_FATAL_FAILURE(Finish());
    Leave();
    ASSERT_EQ(Scene().GetCurrent(), logon_code::kCreateConfirm) << "waiting for the creation reply";

    // Posted by hand, so the test needs no reply from a server to bring up the error.
    Scene().SetRequest(logon_code::kError);
    Leave();
    ASSERT_EQ(Scene().GetCurrent(), logon_code::kError);
    ASSERT_EQ(Error().GetPhase(), SequencePanel::Active);
    // The way back is pending as soon as the error panel is active, before the user presses
    // anything.
    EXPECT_EQ(Scene().GetRequest(), logon_code::kStartPoint) << "where the confirmation sends the user";
    Press(false);
    Leave();
    EXPECT_EQ(Scene().GetCurrent(), logon_code::kStartPoint);
    EXPECT_EQ(StartPoint().GetPhase(), SequencePanel::Active);
    EXPECT_EQ(Error().GetPhase(), SequencePanel::Idle);
}

TEST_F(CreationPanelsTest, TheCheckedLocationComesFromTheCreationPanelsFaction) {
    Scene().creation.nationality = 1;
    Open(logon_code::kStartPoint, StartPoint());
    struct Case {
        std::uint32_t faction;
        std::uint16_t location;
    };
    // Radio 201 is checked: Sydney for the first faction, Melbourne for the second, none for another.
    for (const Case& c : {Case{206, 0}, Case{207, 4}, Case{0, 8}}) {
        // The record's nationality stays 1 throughout, so the 4 expected for radio 207 shows that
        // the location follows the checked faction and not the record. No radio has the id 0,
        // which leaves the group without a faction and gives 8.
        auto& group = *dynamic_cast<CUiRadioGroup*>(Creation().FindChild(205));
        group.Select(c.faction, false, false);
        EXPECT_EQ(StartPoint().GetCheckedLocation(), c.location) << c.faction;
    }
}

TEST_F(CreationPanelsTest, TheConfirmationsLabelsComeFromTheRecordsValues) {
    struct Case {
        std::int32_t value;
        std::u16string_view (*text)(std::int32_t);
        std::u16string_view expected;
    };
    // The three functions share one signature, so a single table covers them. Each has a value
    // outside its range, which must give an empty text; for the cities it is 8, the value for no
    // start location.
    const Case cases[] = {
        {1, NationalityText, u"TS"}, {2, NationalityText, u"Vorn"},   {3, NationalityText, u""},
        {1, SexText, u"Male"},       {2, SexText, u"Female"},         {0, SexText, u""},
        {1, CityText, u"Perth"},     {7, CityText, u"SouthernCross"}, {8, CityText, u""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text(c.value), c.expected) << c.value;
    // A name with format specifiers has to reach the label unchanged; used as a format string it
    // would come out differently.
    Scene().creation.name = u"%s%n";
    Scene().creation.nationality = 2;
    // Perth is a city of nationality 1 while the record says 2: the label goes by the LocationID
    // alone.
    Scene().creation.LocationID = 1;
    Scene().creation.Status.StatusArray = {60, 60, 50};
    Confirm().FillLabels();
    EXPECT_EQ(Confirm().Label(201)->GetText(), u"%s%n") << "the name as it stands";
    EXPECT_EQ(Confirm().Label(203)->GetText(), u"Vorn");
    EXPECT_EQ(Confirm().Label(202)->GetText(), u"Male");
    // 50 occurs just once among the three values, so this label must show the third of them.
    EXPECT_EQ(Confirm().Label(206)->GetText(), u"50");
    EXPECT_EQ(Confirm().Label(207)->GetText(), u"Perth");
}

TEST_F(CreationPanelsTest, FinishBuildsTheWholeRecordAndAwaitsTheCreationReply) {
    MakeEveryChoice();

    KQ_CreatePlayerInfo info;
    // Built straight from the scene first, so that a wrong field shows up here and not only in the
    // bytes sent.
    ASSERT_TRUE(BuildCreateInfo(Scene(), info));
    EXPECT_EQ(info.userID, kUser);
    EXPECT_EQ(info.initialItemType, 3);
    EXPECT_EQ(info.sex, 2);
    EXPECT_EQ(info.nationality, 2);
    EXPECT_EQ(info.name, u"Aki");
    EXPECT_EQ(info.LocationID, 6) << "Brisbane";
    EXPECT_EQ(info.Status.StatusArray, (std::vector<std::int32_t>{60, 60, 50}));
    // Fifteen words: the looks indexes two a word (8 and 9 in word 4, 10 in word 5's high half), the
    // colour indexes four a word (8 to 11 in word 12): figure 10 (C 2, D 1), 9 (A 2, 0), 8 (0, B 2).
    std::vector<std::uint32_t> figures(15);
    // Two slots share a word, the even one in the high half: slot 8 has index 0 and slot 9 index
    // 2, which gives 0x00000002. Slot 10 with index 2 fills the high half of the next word.
    figures[4] = 0x00000002;
    figures[5] = 0x00020000;
    // The twenty slots take ten words for the looks, so the colours start at word 10 and slot 8
    // falls into word 10 + 8 / 4 = 12. The lowest slot has the highest byte: 02, 00, 01 and 00 for
    // slots 8 to 11.
    figures[12] = 0x02000100;
    EXPECT_EQ(info.FIGURE, figures);

    // The confirmation's finish: the record sent and its reply awaited.
    ASSERT_NO_FATAL_FAILURE(Finish());
    // The receiver's routine shows which reply the Com task is waiting for, without a server to
    // send one.
    EXPECT_EQ(GetComTaskData()->receiverTcb->routine, &ComWaitCreatePlayerReply);
    EXPECT_EQ(Scene().creation.userID, kUser);
}

TEST_F(CreationPanelsTest, ADragOnThePictureTurnsThePreviewUntilItEndsOrTheCursorLeavesTheScreen) {
    Open(logon_code::kCreation, Creation());
    CharacterCreatePanel& panel = Creation();
    struct Case {
        const char* end;
        bool offScreen;
    };
    const Case cases[] = {{"button released", false}, {"cursor off the screen", true}};
    for (const Case& c : cases) {
        // Names the case in the message of a failure inside the loop.
        SCOPED_TRACE(c.end);
        Mouse(500, 200, true);
        panel.OnNotify(200, ui_notify::kDragBegun, 0);
        EXPECT_TRUE(panel.IsRotating());
        EXPECT_TRUE(panel.Preview().dragging);
        // The cast checks the payload's type, so the drag has to carry the preview's own payload
        // and not just some object.
        const auto* payload = dynamic_cast<const PreviewDragPayload*>(Manager().GetDragObject());
        ASSERT_NE(payload, nullptr);
        EXPECT_EQ(std::string(payload->kindTag.data()), "PREV");
        EXPECT_EQ(payload->sourceWindowId, CharacterCreatePanel::kId);
        EXPECT_EQ(payload->labelFont, 5);
        UiFrame();
        EXPECT_TRUE(panel.IsRotating()) << "still on the screen";
        if (c.offScreen) {
            // Five pixels past the right edge, with the button still held, so leaving the screen
            // is the one thing that can end the turning.
            Mouse(kScreenWidth + 5, 100, true);
            UiFrame();
        } else {
            Manager().OnDragEnd(0, 0);
        }
        EXPECT_FALSE(panel.IsRotating());
        EXPECT_FALSE(panel.Preview().dragging);
        // Releases the mouse and ends the drag in the manager, so the next case starts without
        // one.
        Mouse(0, 0, false);
        Manager().OnDragEnd(0, 0);
    }
}

TEST_F(CreationPreviewTest, ShowingLoadsTheCheckedSexsHumanAndWalkAndHidingReleasesThem) {
    Open(logon_code::kCreation, Creation());
    ASSERT_NE(Human(), nullptr);
    // SexType counts from 0 while the creation's sex counts from 1: male is 0 here and 1 in the
    // record, female 1 and 2.
    EXPECT_EQ(Human()->SexType(), 0) << "203 checked: the male body";
    EXPECT_EQ(WalkLength(), kMaleWalk);
    EXPECT_EQ(Scene().looks.size(), 20u) << "the default looks built with it";
    EXPECT_NE(Creation().Preview().SpriteHandle(), -1);
    auto* picture = dynamic_cast<const CUiImage*>(Creation().FindChild(200));
    ASSERT_NE(picture, nullptr);
    // The window's picture has to use the very sprite the preview renders into.
    EXPECT_EQ(picture->sprite, Creation().Preview().SpriteHandle()) << "the picture shows the preview";
    EXPECT_EQ(picture->spriteWidth, 512);

    Creation().Hide();
    EXPECT_EQ(Scene().previewModel, nullptr);
    EXPECT_EQ(Scene().previewMotion, nullptr);
    // A step on the hidden panel must not bring back the model that hiding has just released.
    Creation().PreviewStep(true);
    EXPECT_EQ(Scene().previewModel, nullptr) << "a hidden panel's step loads nothing";
}

TEST_F(CreationPreviewTest, ASexChangeKeepsTheLoadedWalkUntilThePanelIsShownAgain) {
    Open(logon_code::kCreation, Creation());
    ASSERT_NE(Human(), nullptr);
    Choose(204);
    ASSERT_NE(Human(), nullptr) << "the same model, rebuilt";
    EXPECT_EQ(Human()->SexType(), 1) << "her body";
    // The length of 30 belongs to his walk; hers would give 40.
    EXPECT_EQ(WalkLength(), kMaleWalk) << "still his walk";
    UiFrame();
    EXPECT_EQ(WalkLength(), kMaleWalk) << "a frame's step keeps it";

    // Hiding releases the model and the walk, so showing the panel loads both anew for the sex now
    // checked.
    Creation().Hide();
    Creation().Show();
    ASSERT_NE(Human(), nullptr);
    EXPECT_EQ(Human()->SexType(), 1);
    EXPECT_EQ(WalkLength(), kFemaleWalk) << "shown again: her walk";
}

TEST_F(CreationPreviewTest, AnOpeningFromTheSelectionResetsTheTurnedCameraAndOneFromTheParametersKeepsIt) {
    Open(logon_code::kCreation, Creation());
    const ModelPreview& preview = Creation().Preview();
    // A drag with the mouse moving to the right turns the camera about the model each frame.
    Mouse(500, 200, true);
    Creation().OnNotify(200, ui_notify::kDragBegun, 0);
    // The movement is set for a single frame and then cleared, so the camera turns once and the
    // value stored below stays comparable. The preview is held by reference and shows the live
    // camera.
    input.mouseX = 20;
    UiFrame();
    input.mouseX = 0;
    const float turned = preview.orbit.z;
    EXPECT_NE(turned, ModelPreview::kDefaultOrbit.z) << "the drag turned the model";
    Mouse(0, 0, false);
    Manager().OnDragEnd(0, 0);
    EXPECT_FALSE(Creation().IsRotating());
    // The same movement as before, this time without a drag, must leave the camera exactly where
    // it was.
    input.mouseX = 20;
    UiFrame();
    input.mouseX = 0;
    EXPECT_EQ(preview.orbit.z, turned) << "no turning once the drag ended";

    // To the parameters and back: the camera stays turned.
    Name(u"Aki");
    // Without this frame next would not yet be usable for the new name.
    UiFrame();
    Press(true);
    Leave();
    ASSERT_EQ(Parameters().GetPhase(), SequencePanel::Active);
    Press(false);
    Leave();
    ASSERT_EQ(Creation().GetPhase(), SequencePanel::Active);
    EXPECT_EQ(preview.orbit.z, turned);

    // Back to the selection and opened from it: the default camera.
    Press(false);
    // After this the creation is opened forward, the way that restores the default camera; the
    // return from the parameters opened it back.
    Leave();
    Open(logon_code::kCreation, Creation());
    EXPECT_EQ(preview.orbit.z, ModelPreview::kDefaultOrbit.z);
    EXPECT_EQ(preview.orbit.x, ModelPreview::kDefaultOrbit.x);
    EXPECT_EQ(preview.distance, -8.0f);
}

TEST_F(CreationPreviewTest, TheFrameHookTurnsThePreviewInTheWindowTaskNotInsideTheHook) {
    Open(logon_code::kCreation, Creation());
    tagQN_TASK* windows = GetGameState()->tasks[GameState::SlotRendWin];
    const ModelPreview& preview = Creation().Preview();
    Mouse(500, 200, true);
    Creation().OnNotify(200, ui_notify::kDragBegun, 0);
    input.mouseX = 20;
    // Empties the window task first, so that the TCB found after the notification can only be the
    // one the hook created.
    windows->DeleteAllTcb();
    const float before = preview.orbit.z;
    // The hook merely queues a TCB, so the orbit has to be unchanged right after it.
    Creation().OnNotify(0, ui_notify::kFrame, 0);
    ASSERT_EQ(windows->Tcbs().size(), 1u);
    EXPECT_EQ(std::u16string(windows->Tcbs()[0]->name), u"ReloadPictureCharaTcbTcb");
    EXPECT_EQ(preview.orbit.z, before) << "nothing turns inside the hook";
    // Running the frame lets the queued step turn the camera. The task is empty afterwards, so the
    // step runs once for each notification and does not pile up.
    Frame();
    EXPECT_NE(preview.orbit.z, before) << "the window task's step turned it";
    EXPECT_TRUE(windows->Tcbs().empty());
    input.mouseX = 0;
    Mouse(0, 0, false);
    Manager().OnDragEnd(0, 0);
}

TEST_F(CreationFinishTest, TheLoginServerReceivesTheWholeFinishedRecord) {
    MakeEveryChoice();
    ASSERT_NO_FATAL_FAILURE(Finish());
    UiFrame();

    const std::optional<testpeers::Frame> request = peer.ReceiveRequest();
    // Stops here when no request has arrived, since the lines below read the optional.
    ASSERT_TRUE(request);
    EXPECT_EQ(request->code, msg::RequestCreatePlayer::id);
    // The record as the archive lays it out, written by the peer's own rules: user id, no created player
    // nor instance, model type 3 (faction 2, sex 2), sex 2, nationality 2, the fifteen FIGURE words (figure
    // 10 C 2 D 1, 9 A 2, 8 B 2), the name, Brisbane (6), the status (no player, 60 60 50, total 170) and no
    // skills.
    testpeers::BodyWriter expected;
    expected.U32(kUser).U32(0xFFFFFFFF).U64(0).U16(3).U8(2).U16(2).Count(15);
    // The same three words as in the test of the built record; the other twelve are zero.
    for (std::uint32_t word = 0; word < 15; ++word)
        expected.U32(word == 4 ? 0x00000002 : word == 5 ? 0x00020000 : word == 12 ? 0x02000100 : 0);
    expected.WideText(u"Aki").U16(6).U32(0xFFFFFFFF).Count(3).U32(60).U32(60).U32(50).U32(170).Count(0);
    // Comparing the whole body also catches a field that is missing, added or out of order. As the
    // expected bytes are not made by the client's own Serialize, an error in its layout cannot
    // cancel itself out.
    EXPECT_EQ(request->body, expected.Bytes());
}

}  // namespace
