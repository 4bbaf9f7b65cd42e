/*
 * Drives the update dialog's procedure with scripted steps and checks how buttons, posted messages
 * and the global flags decide its state and its end code. A test queues its steps and then calls
 * Run, which returns when something ends the dialog; typically one step acts and the next checks
 * the outcome. The dialog and the tests share GlobalData, where BeginRun puts a machine to make a
 * run look under way, and the steps post that machine's messages themselves. Boxes, dialogs and
 * started programs are read from the recorders. These hooks are process-wide, so the fixture sets
 * and clears them around each test.
 */
#include "updater_dll/module.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "chrCommon/chrInitialize.h"
#include "platform/dialog/RecordingBackEnd.h"
#include "platform/dns/DnsQuery.h"
#include "platform/process/ProcessStart.h"
#include "platform/text/Utf8.h"
#include "tests/peers/DnsResponder.h"
#include "tests/support/RecordingSteps.h"
#include "tests/support/TempFolder.h"
#include "updater_dll/EditionTable.h"
#include "updater_dll/const_str.h"
#include "updater_dll/dialog_resources.h"
#include "updater_dll/global_data.h"
#include "updater_dll/local_list_creator.h"
#include "updater_dll/patch_ini.h"

namespace updater {
namespace {

using platform::IDCANCEL;
using platform::IDOK;
using platform::dialog::RecordedDialog;
using platform::dialog::RecordingBackEnd;
using platform::dialog::RecordingDialog;

// Takes the place of the real process starter, so that no launcher or browser is opened. Starting
// a program succeeds every time, while opens decides the answer for an address; a refused address
// is recorded too.
struct RecordingStarter final : platform::process::Starter {
    bool StartProgram(const std::string& path) override {
        programs.push_back(path);
        return true;
    }
    bool OpenAddress(const std::string& address) override {
        addresses.push_back(address);
        return opens;
    }
    bool opens = true;
    std::vector<std::string> programs, addresses;
};

// The update dialog on the recording back end, with a recording starter; the library's record as a
// fresh load leaves it, the mode and start-enabled as each test sets them.
class UpdateDialog : public ::testing::Test {
  protected:
    UpdateDialog() {
        platform::dialog::InstallBackEnd(&backEnd);
        platform::process::SetStarter(&starter);
        // GlobalData lives as long as the test program, so whatever an earlier test left in the
        // mode and the flag must be overwritten.
        GlobalData.mode = 0;
        GlobalData.startEnabled = true;
        backEnd.stallWait = std::chrono::seconds(5);
    }
    ~UpdateDialog() override {
        // The machine and a running check go first, while the dialog pointer and the hooks they
        // may still use are in place. The hooks hold addresses of members, so they are cleared
        // before those members are destroyed.
        DiscardMachine();
        EndFolderCheck();
        GlobalData.dialog = nullptr;
        platform::process::SetStarter(nullptr);
        platform::dialog::InstallBackEnd(nullptr);
    }

    // A machine as the run preparation leaves it: the system library stays initialised until the discard.
    static void BeginRun() {
        devUZI::chrInitialize(0, 1);
        // GlobalData owns the machine, so a null pointer is how the tests recognise that the
        // dialog has discarded it.
        GlobalData.machine = std::make_unique<UpdateMachine>();
    }

    void Step(RecordingBackEnd::Step step) { backEnd.script.push_back(std::move(step)); }
    // For outcomes that arrive from another thread, such as the folder check's worker: the step is
    // held back until the condition is true.
    void StepWhen(std::function<bool()> condition, RecordingBackEnd::Step then) {
        Step(testsupport::WaitingStep(backEnd, std::move(condition), std::move(then)));
    }
    // Blocks until the dialog ends and returns its result, so the steps, and the answers for boxes
    // that no step supplies, must be set up beforehand.
    std::int32_t Run() { return ShowUpdaterDialog(UpdateDialogTemplate(), UpdateDialogProc); }
    const RecordedDialog& Shown() const { return backEnd.dialogs.back(); }
    static std::u16string Status(RecordingDialog& dialog) { return dialog.Control(IDC_STATUS)->text; }

    RecordingBackEnd backEnd;
    RecordingStarter starter;
    // Publishes nothing: every look-up fails at once.
    testpeers::DnsResponder dns;
};

TEST_F(UpdateDialog, CancelOrTheCloseBoxWhileIdleEndWithTwo) {
    for (const bool closeBox : {false, true}) {
        // The flag is captured by value because the step runs later, inside Run.
        Step([closeBox](RecordingDialog& dialog) {
            EXPECT_EQ(Status(dialog), kStatusPressStart);
            EXPECT_EQ(dialog.Caption(), GetUpdaterSettings().mainWindowCaption);
            EXPECT_EQ(dialog.FocusedControl(), IDC_START);
            if (closeBox) {
                dialog.CloseBox();
            } else {
                EXPECT_TRUE(dialog.Press(IDC_CANCEL));
            }
        });
        EXPECT_EQ(Run(), kUserCancelled) << closeBox;
    }
    EXPECT_TRUE(backEnd.boxes.empty()) << "no question while nothing runs";
}

TEST_F(UpdateDialog, CancelInARunAnsweredOkAsksTheMachineToStopAndItsCancelledMessageMakesItIdle) {
    BeginRun();
    // The answer that the abort question will receive when the step below presses cancel.
    backEnd.answers = {IDOK};
    Step([](RecordingDialog& dialog) { EXPECT_TRUE(dialog.Press(IDC_CANCEL)); });
    Step([](RecordingDialog& dialog) {
        // Cancel is disabled while the stop is pending, so the question cannot be asked a second
        // time.
        EXPECT_EQ(dialog.Control(IDC_CANCEL)->enabled, false);
        EXPECT_EQ(Status(dialog), kStatusCancelling);
        ASSERT_TRUE(GlobalData.machine);
        EXPECT_TRUE(GlobalData.machine->cancelRequested);
        EXPECT_FALSE(dialog.Press(IDC_CANCEL)) << "disabled";
        // Posted by the test in the machine's place. Only this message discards the machine; the
        // OK answer merely sets cancelRequested.
        dialog.Post(UM_UPDATE_CANCELLED);
    });
    Step([](RecordingDialog& dialog) {
        EXPECT_FALSE(GlobalData.machine);
        EXPECT_EQ(Status(dialog), kStatusCancelled);
        EXPECT_TRUE(dialog.Control(IDC_CANCEL)->enabled);
        EXPECT_TRUE(dialog.Control(IDC_START)->enabled);
        // With the machine gone, the same button ends the dialog at once. That is why only one box
        // is recorded although cancel was pressed successfully twice.
        EXPECT_TRUE(dialog.Press(IDC_CANCEL));
    });
    EXPECT_EQ(Run(), kUserCancelled);
    ASSERT_EQ(backEnd.boxes.size(), 1u);
    EXPECT_EQ(backEnd.boxes[0].text, kAbortQuestion);
    EXPECT_EQ(backEnd.boxes[0].caption, kMessageCaption);
    // MB_DEFBUTTON2 makes Cancel the default button, so pressing Enter does not abort the update.
    EXPECT_EQ(backEnd.boxes[0].type, platform::MB_OKCANCEL | platform::MB_DEFBUTTON2);
    EXPECT_TRUE(backEnd.boxes[0].owned);
}

TEST_F(UpdateDialog, CancelInARunAnsweredCancelChangesNothing) {
    BeginRun();
    backEnd.answers = {IDCANCEL};
    Step([](RecordingDialog& dialog) {
        // A known text, so that the next step can tell whether the refused abort touched the
        // status.
        dialog.SetText(IDC_STATUS, kStatusDownloading);
        EXPECT_TRUE(dialog.Press(IDC_CANCEL));
    });
    Step([](RecordingDialog& dialog) {
        EXPECT_EQ(Status(dialog), kStatusDownloading);
        EXPECT_TRUE(dialog.Control(IDC_CANCEL)->enabled);
        ASSERT_TRUE(GlobalData.machine);
        EXPECT_FALSE(GlobalData.machine->cancelRequested);
        // The value 9 is none of the end codes 1, 2 and 4 that the dialog gives itself, so getting
        // it back shows that nothing ended the dialog earlier.
        dialog.End(9);
    });
    EXPECT_EQ(Run(), 9);
}

// The patch set finishes while the abort question is open: the box is closed, the dialog ends with 1
// and the launcher beside the library (here the test program) is started.
TEST_F(UpdateDialog, UpdateCompleteClosesTheOpenBoxEndsWithOneAndStartsTheLauncher) {
    BeginRun();
    // No answer is queued for the question, so the box is still open when the next step runs; that
    // step confirms it before posting.
    Step([](RecordingDialog& dialog) { EXPECT_TRUE(dialog.Press(IDC_CANCEL)); });
    Step([](RecordingDialog& dialog) {
        ASSERT_NE(dialog.OpenBox(), nullptr);
        dialog.Post(UM_UPDATE_COMPLETE);
    });
    EXPECT_EQ(Run(), kLauncherStarted);
    EXPECT_FALSE(Shown().stalled);
    ASSERT_EQ(backEnd.boxes.size(), 1u);
    // The box closed by the dialog reports IDCANCEL, the same as a refusal.
    EXPECT_EQ(backEnd.boxes[0].result, IDCANCEL);
    EXPECT_FALSE(GlobalData.machine);
    // The folder is found from the address of a function in the module. Here the dialog procedure
    // is linked into the test program, so this is the test program's own folder.
    const std::string folder =
        platform::process::ModuleFolderOf(reinterpret_cast<const void*>(&UpdateDialogProc));
    EXPECT_EQ(starter.programs, std::vector<std::string>{folder + "Lodestar"});
}

TEST_F(UpdateDialog, ANewUpdaterEndsWithFourAndDiscardsTheMachine) {
    BeginRun();
    Step([](RecordingDialog& dialog) { dialog.Post(UM_NEW_UPDATER_READY); });
    EXPECT_EQ(Run(), kNewUpdaterReady);
    EXPECT_FALSE(GlobalData.machine);
    EXPECT_TRUE(starter.programs.empty());
}

// Mode 1 prepares the run at once; with no update server published the look-up's box shows over the
// dialog, which is reset with start still disabled.
TEST_F(UpdateDialog, ModeOnePreparesTheRunAtOnceAndLeavesStartDisabled) {
    GlobalData.mode = 1;
    GlobalData.startEnabled = false;
    // Both the server name and the port must point at the responder before Run, because mode 1
    // starts its look-up without waiting for a button.
    GetUpdaterSettings().dnsServerName = "127.0.0.1";
    platform::dns::SetServerPort(dns.Port());
    backEnd.answers = {IDOK};
    Step([](RecordingDialog& dialog) {
        EXPECT_FALSE(dialog.Control(IDC_START)->enabled);
        EXPECT_FALSE(dialog.Press(IDC_START));
        EXPECT_EQ(Status(dialog), u"") << "no request to press start";
        EXPECT_FALSE(GlobalData.machine);
        EXPECT_TRUE(dialog.Press(IDC_CANCEL));
    });
    EXPECT_EQ(Run(), kUserCancelled);
    // The fixture's destructor does not restore the DNS port or the settings. This is done ahead
    // of the ASSERT below, which would leave the test early if it failed.
    platform::dns::SetServerPort(53);
    GetUpdaterSettings() = UpdaterSettings();
    ASSERT_EQ(backEnd.boxes.size(), 1u);
    EXPECT_EQ(backEnd.boxes[0].text, kServerInfoUnavailable);
}

TEST_F(UpdateDialog, StepMarksShowTheFinishedAndCurrentStepsAndAResetHidesThemAll) {
    Step([](RecordingDialog& dialog) {
        // With step 2 as the current one, marks 0 and 1 show the finished icon, mark 2 the current
        // icon, and the later marks stay hidden.
        ShowStepMarks(dialog, 2);
        for (int step = 0; step < kStepCount; ++step) {
            const auto mark = dialog.Control(std::uint16_t(IDC_FIRST_STEP_MARK + step));
            EXPECT_EQ(mark->visible, step <= 2) << step;
            if (step <= 2) {
                // Icons are compared by address, which relies on StepIcon returning a reference to
                // the same object for the same id.
                EXPECT_EQ(mark->icon, &StepIcon(step < 2 ? IDI_FINISHED_STEP : IDI_CURRENT_STEP)) << step;
            }
        }
        ShowStepMarks(dialog, 6);
        // The literal id checks the mark of step 6 without the sum of first mark and step used in
        // the loop above.
        EXPECT_TRUE(dialog.Control(1022)->visible);
        EXPECT_EQ(dialog.Control(1022)->icon, &StepIcon(IDI_CURRENT_STEP));
        // The bar and the percentage get values other than their reset ones, so that the next step
        // can see that the failure message cleared them.
        dialog.SetProgress(IDC_PROGRESS, 35);
        dialog.SetText(IDC_PERCENT, u"35％");
        dialog.Post(UM_UPDATE_FAILED);
    });
    Step([](RecordingDialog& dialog) {
        for (int step = 0; step < kStepCount; ++step)
            EXPECT_FALSE(dialog.Control(std::uint16_t(IDC_FIRST_STEP_MARK + step))->visible) << step;
        EXPECT_EQ(dialog.Control(IDC_PROGRESS)->position, 0);
        for (const std::uint16_t text : {IDC_REMAINING_TIME, IDC_PERCENT, IDC_CURRENT_FILE, IDC_STATUS})
            EXPECT_EQ(dialog.Control(text)->text, u"") << text;
        dialog.End(7);
    });
    EXPECT_EQ(Run(), 7);
}

TEST_F(UpdateDialog, RepairAnsweredCancelIsIdleWithCancelled) {
    backEnd.answers = {IDCANCEL};
    Step([](RecordingDialog& dialog) { EXPECT_TRUE(dialog.Press(IDC_REPAIR)); });
    Step([](RecordingDialog& dialog) {
        EXPECT_EQ(Status(dialog), kStatusCancelled);
        EXPECT_TRUE(dialog.Control(IDC_START)->enabled);
        EXPECT_TRUE(dialog.Control(IDC_REPAIR)->enabled);
        // A check would show the first step's mark, so a hidden mark tells that the refusal came
        // before any work.
        EXPECT_FALSE(dialog.Control(IDC_FIRST_STEP_MARK)->visible) << "no check was started";
        dialog.End(7);
    });
    EXPECT_EQ(Run(), 7);
    ASSERT_EQ(backEnd.boxes.size(), 1u);
    EXPECT_EQ(backEnd.boxes[0].text, kRepairQuestion);
    EXPECT_EQ(backEnd.boxes[0].type, platform::MB_OKCANCEL | platform::MB_DEFBUTTON2);
}

// A failed check, however it comes, leaves start disabled and repair available: posted, or from a check
// of an install folder holding a file that cannot be opened.
TEST_F(UpdateDialog, AFailedFolderCheckDisablesStartAndKeepsRepair) {
    testsupport::TempFolder install;
    testsupport::InFolder inInstall(install.Path());
    std::filesystem::create_symlink(install.Path() / "gone", install.Path() / "dangling");
    // The two ways a failure can reach the dialog: the bare message with no check behind it, and a
    // real check started by repair that meets the dangling link. Both must leave the same state.
    const std::vector<std::function<void(RecordingDialog&)>> failures = {
        [](RecordingDialog& dialog) { dialog.Post(UM_FOLDER_CHECK_FAILED); },
        [this](RecordingDialog& dialog) {
            backEnd.answers = {IDOK};
            EXPECT_TRUE(dialog.Press(IDC_REPAIR));
        }};
    for (const auto& failure : failures) {
        // The first round clears the flag. Without setting it again, the condition of the second
        // round would hold at once and its step would run before the check had failed.
        GlobalData.startEnabled = true;
        Step(failure);
        // The cleared flag is the sign that the dialog has handled the failure, which in the
        // second round comes from the worker thread at no fixed time.
        StepWhen([] { return !GlobalData.startEnabled; },
                 [](RecordingDialog& dialog) {
                     EXPECT_FALSE(dialog.Control(IDC_START)->enabled);
                     EXPECT_TRUE(dialog.Control(IDC_REPAIR)->enabled);
                     EXPECT_FALSE(IsFolderCheckRunning()) << "ended by the dialog";
                     dialog.End(7);
                 });
        EXPECT_EQ(Run(), 7);
    }
    EXPECT_FALSE(install.Exists("patch.lst"));
}

TEST_F(UpdateDialog, TheSupportButtonOpensThePageAndAFailingOpenerShowsU06) {
    // One answer is enough: the first round opens the page and shows no box, and only the failing
    // second round uses it.
    backEnd.answers = {IDOK};
    for (const bool opens : {true, false}) {
        starter.opens = opens;
        Step([](RecordingDialog& dialog) {
            EXPECT_TRUE(dialog.Press(IDC_SUPPORT));
            // Posted and not pressed, so the dialog closes after the support button has been
            // handled. With nothing running, the close asks no question.
            dialog.Post(platform::WM_CLOSE);
        });
        EXPECT_EQ(Run(), kUserCancelled);
    }
    const std::string page = platform::Utf16ToUtf8(kSupportPageAddress);
    // The page appears twice because the starter records an address before it answers, also when
    // it refuses.
    EXPECT_EQ(starter.addresses, (std::vector<std::string>{page, page}));
    ASSERT_EQ(backEnd.boxes.size(), 1u);
    EXPECT_EQ(backEnd.boxes[0].text, FindUpdaterError(u"U06")->text);
    EXPECT_EQ(backEnd.boxes[0].type, platform::MB_ICONWARNING);
}

}  // namespace
}  // namespace updater
