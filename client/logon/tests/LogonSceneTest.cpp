/*
 * Runs the logon scene frame by frame on a controlled clock and checks which code is current,
 * which is pending, which panel shows and which result ends the scene. SetRequest posts a code and
 * TakeRequest makes it current; a panel normally takes the pending code in the step after it has
 * slid out. Most tests start the scene, often put a test panel in the authorisation panel's place,
 * and then count frames and milliseconds through the slides. Files and the skip flag must be set
 * before StartLogon, because the scene uses them as it starts.
 */
#include <gtest/gtest.h>

#include "client/logon/GuidelinePanel.h"
#include "client/logon/InfoTextPanel.h"
#include "client/logon/LoginPanel.h"
#include "client/logon/tests/LogonFixture.h"
#include "client/render/RenderChains.h"
#include "client/ui/widgets/UiEditBox.h"
#include "tests/support/GameWindows.h"

namespace {

using namespace logontest;

// A login panel in the authorisation panel's place whose Update leaves when told to and whose Take knows
// only the selection code 7.
class TestPanel : public LoginPanel {
  public:
    // Must equal the id of the panel it replaces, since windows are looked up by id.
    static constexpr int32_t kId = 101;
    explicit TestPanel(LogonScene& scene) : LoginPanel(kId, scene) {}

    // The base class's own answer is dropped, so the panel leaves exactly when a test sets the
    // flag, whatever the mouse does.
    bool Update() override {
        LoginPanel::Update();
        return leave;
    }
    bool Take() override {
        // Returning false leaves the request pending and the panel busy, so the scene asks again
        // on later frames. Only code 7 is taken and clears the busy mark.
        if (Scene().GetRequest() != 7) return false;
        Scene().TakeRequest();
        ClearBusy();
        return true;
    }
    using LoginPanel::x_;
    bool leave = false;
};

class LogonSceneTest : public LogonTest {
  protected:
    // In place of the scene's own authorisation panel.
    TestPanel& AddTestPanel(LogonScene& scene) {
        // Close alone does not free the id; the window is gone after the DrawAll that follows.
        // Without that pass two windows would claim the same id.
        if (GameWindow* own = Registry().GetWindow(TestPanel::kId)) {
            own->Close();
            Manager().DrawAll();
        }
        return *static_cast<TestPanel*>(testsupport::AddGameWindow(std::make_unique<TestPanel>(scene)));
    }
    GuidelinePanel& Guideline() { return *Registry().Find<GuidelinePanel>(GuidelinePanel::kId); }
    // The guideline slid in and open: start, slide set-up, then the opening steps until the slide ends.
    void OpenGuideline() {
        Frames(2);
        Frame(150);
        Frame();
    }
};

TEST_F(LogonSceneTest, TheSceneStartsWithItsRecordAndTheGuidelineBuiltAndShown) {
    files.AddFile("INFO/guideline.dat", std::string_view("First line\r\nSecond line\r\n"));
    files.AddFile("INFO/infomation.dat", std::string_view("Notice\r\n"));
    files.AddFile("INFO/release.dat", std::string_view("1.0.2\r\n"));
    files.AddFile("INFO/news_t.dat", std::string_view("2026/01/01\tNew year\r\n"));
    LogonScene& scene = StartLogon();
    EXPECT_EQ(scene.GetCurrent(), 2);
    EXPECT_EQ(scene.GetRequest(), 0);
    EXPECT_EQ(scene.creation.name, u"");
    EXPECT_EQ(scene.creation.sex, 1);
    EXPECT_EQ(scene.creation.nationality, 1);
    EXPECT_EQ(scene.creation.Status.StatusArray, (std::vector<int32_t>{170, 0, 0}));
    EXPECT_EQ(scene.creation.LocationID, 8);
    EXPECT_EQ(scene.selectedPlayerId, -1);
    EXPECT_EQ(scene.GetDirection(), 1);
    EXPECT_EQ(WindowIds().size(), 14u) << "the fourteen logon windows";
    EXPECT_TRUE(Guideline().IsShown());
    ASSERT_NE(Guideline().GuidelineBox(), nullptr);
    EXPECT_EQ(Guideline().GuidelineBox()->GetText(), u"First line\nSecond line\n");
    EXPECT_EQ(Guideline().GuidelineBox()->GetCaretPos(), 0u) << "the guideline opens at its first line";
    EXPECT_EQ(Guideline().InformationBox()->GetText(), u"Notice\n");
    EXPECT_EQ(Registry().Find<InfoTextPanel>(ReleaseHistoryPanel::kId)->TextBox()->GetText(), u"1.0.2\n");
    EXPECT_EQ(Registry().Find<InfoTextPanel>(NewsPanel::kId)->TextBox()->GetText(), u"") << "no news file";
    ASSERT_EQ(scene.newsTitles.size(), 1u);
    EXPECT_EQ(scene.newsTitles[0].title.str(), u"New year");
    EXPECT_EQ(Manager().GetTopWindow(), &Guideline());
    EXPECT_TRUE(HasTcb(Task(GameState::SlotLogon), u"Animation TCB"));
    const CUiImeCandidateList* candidates = Manager().GetImeListener().FindCandidateList();
    ASSERT_NE(candidates, nullptr);
}

TEST_F(LogonSceneTest, AMissingLayoutFileLeavesTheSceneWithoutWindowsAndItsCodesFindNone) {
    // A file that cannot be parsed as a layout stands in the place of the real one, so the scene
    // builds no windows and code 2 finds no panel to start.
    files.AddFile("resource/DATA/DAT_0003/LOGON_LAYOUT.LBD", std::string_view("not a layout file"));
    LogonScene& scene = StartLogon();
    EXPECT_TRUE(WindowIds().empty());
    Frames(3, 100);
    EXPECT_EQ(scene.GetCurrent(), 2);
    EXPECT_EQ(Task(GameState::SlotLogon)->Tcbs().size(), 1u) << "no LoginMain TCB";
}

TEST_F(LogonSceneTest, TwoPostsInAFrameKeepTheSecondAndAPostDuringTheSlideInWaitsForTheTakingStep) {
    GetGameState()->skipGuideline = 1;
    LogonScene& scene = StartLogon();
    TestPanel& panel = AddTestPanel(scene);
    Frames(2);
    EXPECT_TRUE(panel.IsBusy());
    // There is one place for a pending code, so 7 replaces 3 before anything has seen it.
    scene.SetRequest(3);
    scene.SetRequest(7);
    // The slide in lasts 150 ms: 50 pass here and 100 in the next step, so the code is posted and
    // checked while the panel is still moving.
    Frame(50);
    EXPECT_EQ(scene.GetCurrent(), 5) << "still sliding in";
    EXPECT_EQ(scene.GetRequest(), 7) << "only the second post is kept";
    Frame(100);
    Frame();
    panel.leave = true;
    Frames(2);
    // 300 ms end the slide out, but the code is still pending after this frame; the taking step is
    // a frame of its own.
    Frame(300);
    EXPECT_EQ(scene.GetRequest(), 7);
    Frame();
    EXPECT_EQ(scene.GetCurrent(), 7) << "taken by the taking step";
    EXPECT_FALSE(panel.IsBusy());
    EXPECT_EQ(panel.RecordedTcb(), nullptr);
}

TEST_F(LogonSceneTest, APendingCodeNoPanelKnowsKeepsItBusyInItsTakingState) {
    GetGameState()->skipGuideline = 1;
    LogonScene& scene = StartLogon();
    TestPanel& panel = AddTestPanel(scene);
    Frames(2);
    Frame(150);
    panel.leave = true;
    // Take refuses 42, so the panel never finishes: it is hidden, yet it keeps its busy mark and
    // its TCB, and the current code stays 5.
    scene.SetRequest(42);
    Frames(3);
    Frame(300);
    Frames(5, 100);
    EXPECT_TRUE(panel.IsBusy());
    ASSERT_NE(panel.RecordedTcb(), nullptr);
    EXPECT_FALSE(panel.RecordedTcb()->IsDeleted());
    EXPECT_FALSE(panel.IsShown());
    EXPECT_EQ(scene.GetCurrent(), 5);
    EXPECT_EQ(scene.GetRequest(), 42);
}

TEST_F(LogonSceneTest, TheSkipFlagStartsAtTheAuthorisationPanelAndTheGuidelineNeverShows) {
    GetGameState()->skipGuideline = 1;
    LogonScene& scene = StartLogon();
    TestPanel& panel = AddTestPanel(scene);
    EXPECT_EQ(scene.GetCurrent(), 5);
    // Eight frames of 50 ms are well beyond the 150 ms slide, long enough for a wrongly started
    // guideline to show itself.
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(Guideline().IsShown()) << "frame " << i;
        Frame(50);
    }
    EXPECT_FALSE(Guideline().IsBusy());
    EXPECT_TRUE(panel.IsShown());
}

TEST_F(LogonSceneTest, ModeThreeInAnyPanelEndsTheSceneNextFrameWithResultTwo) {
    for (int32_t code : {2, 3, 5, 7, 0}) {
        LogonScene& scene = StartLogon();
        CreateLoginBackgroundTcb();
        // Posting and taking at once makes the code current without any panel having to slide out
        // first.
        scene.SetRequest(code);
        scene.TakeRequest();
        Frames(2, 60);
        GetGameState()->GameSessionPhase = 3;
        Frame();
        GameState& state = *GetGameState();
        EXPECT_EQ(state.sceneResult, 2) << code;
        EXPECT_EQ(tasks.SearchTask(u"Logon"), nullptr) << code;
        EXPECT_EQ(state.tasks[GameState::SlotLogon], nullptr);
        EXPECT_EQ(tasks.SearchTask(u"RendWin"), nullptr) << code;
        EXPECT_FALSE(HasTcb(Task(GameState::SlotRend2D), u"RendLoginBackGroundTcb")) << code;
        EXPECT_TRUE(WindowIds().empty()) << code;
        // The teardown also removed the RendWin task, so the next round needs a new one, together
        // with a cleared result and phase; otherwise it would end at once or draw without its
        // task.
        state.sceneResult = 0;
        state.GameSessionPhase = 0;
        state.tasks[GameState::SlotRendWin] = tasks.CreateTask(u"RendWin", 0, 0x500, 0, 0, nullptr, nullptr);
    }
}

TEST_F(LogonSceneTest, CodeOneQuitsWhileAPanelStillSlides) {
    LogonScene& scene = StartLogon();
    Frames(2);
    // Only 20 of the 150 ms have passed, so the guideline is in the middle of its slide when code
    // 1 becomes current.
    Frame(20);
    ASSERT_TRUE(Guideline().IsBusy());
    scene.SetRequest(1);
    scene.TakeRequest();
    Frame();
    EXPECT_EQ(GetGameState()->sceneResult, 9);
    EXPECT_FALSE(HasTcb(Task(GameState::SlotLogon), u"Animation TCB"));
    EXPECT_TRUE(Guideline().IsBusy()) << "the guideline is still on its way";
}

TEST_F(LogonSceneTest, DenyingTheGuidelineQuitsWithoutTheAuthorisationPanel) {
    LogonScene& scene = StartLogon();
    TestPanel& authorisation = AddTestPanel(scene);
    OpenGuideline();
    // The left corner holds the refusing button. The press needs one frame to be noticed and
    // another to be acted on, and it then posts code 1 with direction 0, which means back.
    Mouse(80, kScreenHeight - 80, true);
    Frame();  // the draw TCBs see the press
    Mouse(0, 0, false);
    Frame();  // Update acts on it
    EXPECT_EQ(scene.GetRequest(), 1);
    EXPECT_EQ(scene.GetDirection(), 0);
    // 600 ms are more than the 300 of the slide out and would give the authorisation panel time to
    // appear if the scene wrongly went on to it.
    for (int i = 0; i < 6; ++i) Frame(100);
    EXPECT_EQ(GetGameState()->sceneResult, 9);
    EXPECT_EQ(scene.GetCurrent(), 1);
    EXPECT_FALSE(authorisation.IsShown());
    EXPECT_FALSE(authorisation.IsBusy());
}

TEST_F(LogonSceneTest, AcceptingTheGuidelineStartsTheAuthorisationPanelForward) {
    LogonScene& scene = StartLogon();
    TestPanel& authorisation = AddTestPanel(scene);
    OpenGuideline();
    // The right corner holds the accepting button, which posts code 5 and keeps the direction
    // forward.
    Mouse(kScreenWidth - 80, kScreenHeight - 80, true);
    Frames(2);
    EXPECT_EQ(scene.GetRequest(), 5);
    Mouse(0, 0, false);
    Frame();
    Frame(300);
    Frame();
    EXPECT_EQ(scene.GetCurrent(), 5);
    EXPECT_FALSE(Guideline().IsShown());
    // Taking the code and starting the next panel are separate frames: code 5 is current already,
    // but the panel becomes busy only now.
    Frame();
    EXPECT_TRUE(authorisation.IsBusy());
    EXPECT_EQ(scene.GetDirection(), 1);
}

TEST_F(LogonSceneTest, SlidesInFromTheEdgeAndOutAfterHoldingStill) {
    LogonScene& scene = StartLogon();
    TestPanel& panel = AddTestPanel(scene);
    // An arbitrary marker. At zero elapsed time the computed place is the right edge itself, which
    // is not stored, so the marker survives the first step.
    panel.x_ = 123;
    panel.SlideInForward();
    EXPECT_FALSE(Manager().IsInputEnabled());
    EXPECT_FALSE(panel.OpeningStep());
    EXPECT_EQ(panel.X(), 123) << "exactly the right edge keeps the previous place";
    clock.AdvanceMs(75);
    panel.OpeningStep();
    EXPECT_GT(panel.X(), kOpenX);
    EXPECT_LT(panel.X(), kScreenWidth);
    clock.AdvanceMs(75);
    EXPECT_TRUE(panel.OpeningStep());
    EXPECT_EQ(panel.X(), kOpenX);
    EXPECT_EQ(panel.Y(), kOpenY);

    struct Step {
        uint64_t advance;
        bool below;  // x left of the open place
        // Added up, the steps stand at 0, 100, 150, 225 and 300 ms. The panel holds still for the
        // first 150, is on its way left at 225 and has ended at 300.
        bool ended;
    } steps[] = {
        {0, false, false}, {100, false, false}, {50, false, false}, {75, true, false}, {75, true, true}};
    panel.SlideOutForward();
    EXPECT_FALSE(Manager().IsInputEnabled());
    for (const Step& step : steps) {
        clock.AdvanceMs(step.advance);
        EXPECT_EQ(panel.ClosingStep(), step.ended);
        // SlideOutForward switches the input off, and the very first closing step switches it on
        // again.
        EXPECT_TRUE(Manager().IsInputEnabled()) << "input reaches the UI while the panel slides out";
        EXPECT_EQ(panel.X() < kOpenX, step.below);
    }
    EXPECT_EQ(panel.X(), -800);
    (void)scene;
}

TEST_F(LogonSceneTest, AnInformationPanelOverwritesWhatIsPostedWhileItSlidesOut) {
    GetGameState()->skipGuideline = 1;
    LogonScene& scene = StartLogon();
    scene.SetRequest(3);
    scene.TakeRequest();
    auto& news = *Registry().Find<InfoTextPanel>(NewsPanel::kId);
    CUiEditBox* box = news.TextBox();
    ASSERT_NE(box, nullptr);
    box->SetCaretPos(static_cast<uint32_t>(box->GetText().size()));
    Frames(2);
    EXPECT_EQ(box->GetCaretPos(), 0u) << "the text opens at its start each time";
    Frame(150);
    Frame();
    Mouse(80, kScreenHeight - 80, true);
    Frames(2);
    Mouse(0, 0, false);
    EXPECT_EQ(scene.GetRequest(), 5);
    Frame();
    // The panel posts its own code 5 again while it slides out, so this 7 is gone after the next
    // frame. A code meant to survive must not be posted during this slide.
    scene.SetRequest(7);
    Frame(100);
    EXPECT_EQ(scene.GetRequest(), 5);
    Frame(200);
    Frame();
    EXPECT_EQ(scene.GetCurrent(), 5);
    EXPECT_EQ(scene.GetDirection(), 0);
}

TEST_F(LogonSceneTest, APanelDeletedAfterQueueingItsDrawsTakesThemWithIt) {
    LogonScene& scene = StartLogon();
    TestPanel& panel = AddTestPanel(scene);
    const std::size_t before = Task(GameState::SlotRend2D)->Tcbs().size();
    panel.CreateDrawTcbs();
    // Counts the queued draws whose work pointer is this panel; such a draw would reach into freed
    // memory if it outlived the panel.
    auto own = [&] {
        std::size_t count = 0;
        for (const tagQN_TCB* tcb : Task(GameState::SlotRend2D)->Tcbs())
            if (static_cast<void*>(tcb->pWork) == &panel) ++count;
        return count;
    };
    ASSERT_EQ(own(), 3u);
    // Kept before the panel is deleted, and afterwards only compared, never followed.
    const void* gone = &panel;
    panel.Close();
    Manager().DrawAll();
    ASSERT_EQ(Registry().GetWindow(TestPanel::kId), nullptr);
    for (const tagQN_TCB* tcb : Task(GameState::SlotRend2D)->Tcbs())
        EXPECT_NE(static_cast<void*>(tcb->pWork), gone) << "a draw of the deleted panel is left";
    EXPECT_EQ(Task(GameState::SlotRend2D)->Tcbs().size(), before);
}

// A window that, when the teardown deletes every window (the scene still alive then), notes what the
// password's buffer holds.
class PasswordWitness : public GameWindow {
  public:
    static constexpr int32_t kId = 150;
    // The buffer's address and length are noted at construction, so the password must already be
    // set when the witness is made. The string it writes to must outlive the window.
    PasswordWitness(const LogonScene& scene, std::u16string& seen)
        : GameWindow(kId),
          scene_(scene),
          buffer_(scene.password.data()),
          length_(scene.password.size()),
          seen_(seen) {}
    ~PasswordWitness() override {
        // The buffer is read only while the password still owns it, since a released one must not
        // be touched. The length noted earlier is used because a wipe may also have shortened the
        // string.
        if (scene_.password.data() == buffer_) seen_.assign(buffer_, length_);
    }

  private:
    const LogonScene& scene_;
    const char16_t* buffer_;
    std::size_t length_;
    std::u16string& seen_;
};

TEST_F(LogonSceneTest, TheSceneWipesThePasswordOnTeardown) {
    LogonScene& scene = StartLogon();
    scene.password = u"secret-password";
    // If the witness never reads the buffer, this text stays and the comparison with 15 zero
    // characters, the password's length, fails.
    std::u16string seen = u"not looked at";
    testsupport::AddGameWindow(std::make_unique<PasswordWitness>(scene, seen));
    GetGameState()->GameSessionPhase = 3;
    Frame();
    EXPECT_EQ(seen, std::u16string(15, u'\0')) << "the whole buffer, before the windows and the scene go";
    EXPECT_EQ(GetLogonScene(), nullptr) << "the scene is deleted with its task";
    EXPECT_EQ(Task(GameState::SlotLogon), nullptr);
}

}  // namespace
