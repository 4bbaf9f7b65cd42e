#include <gtest/gtest.h>

#include <utility>

#include "client/logon/CharacterSelectPanel.h"
#include "client/logon/DeleteConfirmPanel.h"
#include "client/logon/DeleteCountdownPanel.h"
#include "client/logon/ErrorPanel.h"
#include "client/logon/LogonPanels.h"
#include "client/logon/tests/LogonFixture.h"
#include "client/session/ClientSession.h"
#include "client/session/ComLoginServer.h"
#include "client/session/ComTask.h"
#include "client/session/RequestTcbs.h"
#include "client/session/SessionMessages.h"
#include "client/ui/widgets/UiCheckButton.h"

namespace {

using namespace logontest;

constexpr std::int32_t kFirst = 501;
constexpr std::int32_t kCharacter = 502;

// The two deletion panels in their scene, with the "Com" task, its "Receiver" and the request task, and
// an account whose two slots hold the characters 501 "Aki" and 502 "Ben", the second selected (so that
// the selection, reopened with no id, is seen to choose the first).
class DeletionPanelsTest : public LogonTest {
  protected:
    DeletionPanelsTest() {
        StartComAndRequestTasks();
        ListAccount({kFirst, kCharacter}, {Character(kFirst, u"Aki"), Character(kCharacter, u"Ben")});
        GetGameState()->skipGuideline = 1;
        scene_ = &StartLogon();
        scene_->selectedPlayerId = kCharacter;
    }
    ~DeletionPanelsTest() override { DestroyClientSession(); }

    LogonScene& Scene() { return *scene_; }
    DeleteConfirmPanel& Confirm() { return *Registry().Find<DeleteConfirmPanel>(DeleteConfirmPanel::kId); }
    DeleteCountdownPanel& Countdown() {
        return *Registry().Find<DeleteCountdownPanel>(DeleteCountdownPanel::kId);
    }
    // The code made current and its panel run until it has slid in.
    void Enter(std::int32_t code, std::int32_t forward = 1) {
        Scene().SetDirection(forward);
        SlideIn(Scene(), code);
    }
    // The slide-out set up, run through, and the taking step.
    void Leave() {
        UiFrame();
        UiFrame(300);
        UiFrame();
        UiFrame();
    }
    // The request is sent in the frame it is made; the Com task then waits for its reply.
    bool DeletionRequested() const {
        return GetComTaskData()->receiverTcb->routine == &ComWaitDeletePlayerReply;
    }

  private:
    LogonScene* scene_ = nullptr;
};

TEST_F(DeletionPanelsTest, AcceptFollowsTheTickInTheNextFrameAndBackUntickesTheBox) {
    Enter(logon_code::kDeletion);
    DeleteConfirmPanel& panel = Confirm();
    EXPECT_EQ(panel.NameLabel()->GetText(), u"Ben");
    EXPECT_EQ(panel.Accept().GetState(), LoginButton::Hidden) << "untouched, accept is the twin";
    EXPECT_FALSE(panel.CanDelete());

    panel.Confirmation()->SetCheck(true, false);
    EXPECT_TRUE(panel.CanDelete());
    UiFrame();
    EXPECT_EQ(panel.Accept().GetState(), LoginButton::Default);
    EXPECT_EQ(panel.AcceptTwin().GetState(), LoginButton::Hidden);
    panel.Confirmation()->SetCheck(false, false);
    UiFrame();
    EXPECT_EQ(panel.Accept().GetState(), LoginButton::Hidden) << "unticked: the twin again the next frame";
    EXPECT_EQ(panel.AcceptTwin().GetState(), LoginButton::Default);

    // A ticked box does not allow deleting a character the account no longer lists.
    panel.Confirmation()->SetCheck(true, false);
    Scene().selectedPlayerId = 999;
    EXPECT_FALSE(panel.CanDelete());
    Scene().selectedPlayerId = kCharacter;

    Press(false);
    EXPECT_EQ(Scene().GetRequest(), logon_code::kSelection);
    EXPECT_EQ(Scene().GetDirection(), 0);
    Leave();
    EXPECT_EQ(Scene().GetCurrent(), logon_code::kSelection);
    EXPECT_FALSE(panel.Confirmation()->GetCheck()) << "the next deletion starts unticked";
    EXPECT_FALSE(panel.IsBusy());
    EXPECT_FALSE(DeletionRequested());
    auto* selection = Registry().Find<CharacterSelectPanel>(CharacterSelectPanel::kId);
    EXPECT_EQ(selection->GetPhase(), SequencePanel::Opening);
}

TEST_F(DeletionPanelsTest, AcceptStartsTheCountdownWhichRequestsTheDeletionWhenElevenSecondsHavePassed) {
    Enter(logon_code::kDeletion);
    Confirm().Confirmation()->SetCheck(true, false);
    UiFrame();
    Press(true);
    EXPECT_EQ(Scene().GetRequest(), logon_code::kDeletionCountdown);
    Leave();
    EXPECT_EQ(Scene().GetCurrent(), logon_code::kDeletionCountdown);
    EXPECT_FALSE(Confirm().Confirmation()->GetCheck());

    DeleteCountdownPanel& countdown = Countdown();
    UiFrame();
    UiFrame();
    UiFrame(150);
    UiFrame();
    ASSERT_TRUE(countdown.IsBusy());
    EXPECT_EQ(countdown.ElapsedSeconds(), 0u);
    // Whole seconds: 10.999 still waits.
    UiFrame(10999);
    EXPECT_EQ(countdown.ElapsedSeconds(), 10u);
    EXPECT_FALSE(DeletionRequested());
    EXPECT_EQ(Scene().GetRequest(), 0);
    Frame(1);
    EXPECT_TRUE(DeletionRequested()) << "sent when elapsed reaches 11";
    EXPECT_EQ(Scene().GetRequest(), logon_code::kDeletionCountdown);
    Leave();
    EXPECT_TRUE(countdown.IsBusy()) << "its own 13 keeps it waiting for the Com task";

    // The Com task has the list again after the deletion.
    ShowLogonError(nullptr);
    UiFrame();
    EXPECT_FALSE(countdown.IsBusy());
    EXPECT_EQ(Scene().selectedPlayerId, kFirst) << "the id cleared, the reopened selection takes slot 0";
    EXPECT_EQ(Scene().GetCurrent(), logon_code::kSelection);
    EXPECT_EQ(Scene().GetRequest(), logon_code::kSelection);
    EXPECT_EQ(Registry().Find<CharacterSelectPanel>(CharacterSelectPanel::kId)->GetPhase(),
              SequencePanel::Opening);
}

TEST_F(DeletionPanelsTest, BackInTheTenthSecondCancelsWithoutARequest) {
    Enter(logon_code::kDeletionCountdown);
    DeleteCountdownPanel& countdown = Countdown();
    UiFrame(10000);
    ASSERT_EQ(countdown.ElapsedSeconds(), 10u);
    Press(false);
    EXPECT_EQ(Scene().GetRequest(), logon_code::kSelection);
    EXPECT_EQ(Scene().GetDirection(), 0);
    Leave();
    EXPECT_FALSE(DeletionRequested());
    EXPECT_EQ(Scene().selectedPlayerId, kFirst) << "the id cleared, the reopened selection takes slot 0";
    EXPECT_EQ(Scene().GetCurrent(), logon_code::kSelection);
    EXPECT_FALSE(countdown.IsBusy());
}

TEST_F(DeletionPanelsTest, AnErrorShowsTheErrorPanelWhichThenReturnsToTheSelection) {
    struct Case {
        const char* panel;
        std::int32_t code;
    };
    for (const Case& c :
         {Case{"confirmation", logon_code::kDeletion}, Case{"countdown", logon_code::kDeletionCountdown}}) {
        SCOPED_TRACE(c.panel);
        Enter(c.code);
        Press(false);
        // The panel is sliding out when the error arrives: its taking step sees 6, not 7.
        Scene().SetRequest(logon_code::kError);
        Leave();
        EXPECT_EQ(Scene().GetCurrent(), logon_code::kError);
        EXPECT_EQ(Scene().GetRequest(), logon_code::kSelection) << "the error panel leads to the selection";
        auto* error = Registry().Find<ErrorPanel>(ErrorPanel::kId);
        EXPECT_NE(error->GetPhase(), SequencePanel::Idle);
        // Its back leaves for the selection, which leaves the scene at rest for the next case.
        UiFrame(150);
        UiFrame();
        Press(false);
        Leave();
        EXPECT_EQ(error->GetPhase(), SequencePanel::Idle);
        EXPECT_EQ(Scene().GetCurrent(), logon_code::kSelection);
    }
}

}  // namespace
