// The runs' callbacks against a probe dialog: the messages each state posts, the download and install
// display on the manual clock, and the coded error boxes.
#include "updater_dll/update_callbacks.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "chrCommon/chrClock.h"
#include "patch_lib/UpdateEvents.h"
#include "tests/support/ProbeDialog.h"
#include "updater_dll/calc_dl_speed.h"
#include "updater_dll/const_str.h"
#include "updater_dll/dialog_resources.h"
#include "updater_dll/global_data.h"
#include "updater_dll/module.h"
#include "updater_dll/update_display.h"
#include "updater_dll/worker_box.h"

namespace updater {
namespace {

using Messages = std::vector<std::uint32_t>;

// Each test plays the update machine by hand: it sets the fields a callback reads, calls the
// callback on the test's own thread, and reads the result back from the probe dialog. No run is
// started, so nothing changes the machine between two calls.
class RunCallbacks : public ::testing::Test {
  protected:
    RunCallbacks() {
        GlobalData.dialog = &dialog;
        GlobalData.startEnabled = true;
        ResetUpdateDialog(dialog);
        // Names the test's thread as the dialog's, so an error callback called from a test shows
        // its box directly, while a box asked for on another thread has to come over as a posted
        // message.
        AcceptWorkerBoxes(std::this_thread::get_id());
        // The speed sample is shared by the whole process, so transfer time left by an earlier
        // test would bring up an estimate too early.
        GetDownloadSpeed() = DownloadSpeed();
        // Far from every earlier redraw of the process, whichever test made it.
        static std::uint32_t base = 0;
        // The redraw limiter remembers its last time across tests, while each fixture's clock
        // starts again at 0. The first fixture therefore starts at 1000000 ms and the second at
        // 2000000 ms, and the first redraw of a test is not held back by the five-second limit.
        base += 1000000;
        clock.AdvanceMs(base);
    }
    ~RunCallbacks() override {
        // Ends the box exchange while the dialog still exists, and the global pointer is cleared
        // next, because the dialog member is destroyed right after this body.
        AbandonWorkerBoxes();
        GlobalData.dialog = nullptr;
    }

    // The callback gets its state from the machine, so the state has to be stored before the call.
    void EnterState(std::int32_t state, void (*callback)(UpdateMachine&)) {
        machine.state = state;
        callback(machine);
    }
    static void AddFiles(fileRecordList& list, int count) {
        for (int i = 0; i < count; ++i)
            list.push_back(fileRecord(u"f" + std::u16string(1, char16_t(u'a' + i))));
    }
    std::u16string Percent() const { return dialog.Text(IDC_PERCENT); }
    std::u16string Remaining() const { return dialog.Text(IDC_REMAINING_TIME); }
    std::int32_t Bar() const { return dialog.Control(IDC_PROGRESS)->position; }

    testsupport::ProbeDialog dialog{UpdateDialogTemplate()};
    UpdateMachine machine;
    // Declared before scopedClock, which refers to it: members are destroyed in reverse order, so
    // the scope ends while the clock is still alive.
    devUZI::chrManualClock clock{0};
    devUZI::chrScopedClock scopedClock{clock};
};

TEST_F(RunCallbacks, EachRunsEndStatesPostTheMessageThatChainsThePass) {
    struct Case {
        void (*callback)(UpdateMachine&);
        std::int32_t state;
        Messages posted;
    };
    // The finished rows form the chain: the information set asks for the self-update, the
    // self-update for the patch set, and the patch set reports the whole update complete. Cancel
    // and error give the same message for all three runs, and the last two rows show that a state
    // in the middle of a run posts nothing.
    const Case cases[] = {
        {file_update_state_cb_func, UpdateMachine::kFinished, {UM_UPDATE_COMPLETE}},
        {info_update_state_cb_func, UpdateMachine::kFinished, {UM_START_SELF_UPDATE}},
        {updater_update_state_cb_func, UpdateMachine::kFinished, {UM_START_PATCH_UPDATE}},
        {file_update_state_cb_func, UpdateMachine::kCancelled, {UM_UPDATE_CANCELLED}},
        {info_update_state_cb_func, UpdateMachine::kCancelled, {UM_UPDATE_CANCELLED}},
        {updater_update_state_cb_func, UpdateMachine::kCancelled, {UM_UPDATE_CANCELLED}},
        {file_update_state_cb_func, UpdateMachine::kError, {UM_UPDATE_FAILED}},
        {info_update_state_cb_func, UpdateMachine::kError, {UM_UPDATE_FAILED}},
        {updater_update_state_cb_func, UpdateMachine::kError, {UM_UPDATE_FAILED}},
        {info_update_state_cb_func, UpdateMachine::kDownloadFiles, {}},
        {updater_update_state_cb_func, UpdateMachine::kSelfCheckMd5, {}},
    };
    // The fetched mark is kept outside the machine. Left set by an earlier test, it would turn the
    // self-update's finished row into UM_NEW_UPDATER_READY.
    ClearNewUpdaterFetched();  // as a self-update's start does
    for (const Case& c : cases) {
        EnterState(c.state, c.callback);
        EXPECT_EQ(dialog.TakeMessages(), c.posted) << c.state;
    }
    // Once the self-update has fetched a library, its end asks for the new one although it reaches 15.
    EnterState(UpdateMachine::kSelfDownload, updater_update_state_cb_func);
    EXPECT_EQ(dialog.TakeMessages(), Messages{});
    // Same state and callback as the third row above; only the kSelfDownload entered in between
    // changes the message.
    EnterState(UpdateMachine::kFinished, updater_update_state_cb_func);
    EXPECT_EQ(dialog.TakeMessages(), Messages{UM_NEW_UPDATER_READY});
}

TEST_F(RunCallbacks, RemainingTimeTextsUseSecondsMinutesOrHours) {
    // Below a minute the seconds are padded to two places, but not once minutes are shown. Hours
    // do not roll over into days: 90061 = 25 * 3600 + 60 + 1 reads as 25 hours, 1 minute, 1
    // second.
    const std::pair<std::uint32_t, std::u16string> cases[] = {
        {0, u"残り約  0秒"},       {59, u"残り約 59秒"},         {60, u"残り約1分0秒"},
        {3599, u"残り約59分59秒"}, {3600, u"残り約1時間0分0秒"}, {90061, u"残り約25時間1分1秒"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(RemainingTimeText(seconds), text) << seconds;
}

TEST_F(RunCallbacks, PercentIsTheDoubleProductCutTowardZero) {
    // In doubles 29 / 100 * 100 comes out just under 29, so the cut gives 28, where integer
    // arithmetic would give 29. A bound of 0 gives 0% instead of a division by zero, and the
    // largest 32-bit pair shows that the multiplication by 100 does not wrap.
    const std::tuple<std::uint32_t, std::uint32_t, std::u16string> cases[] = {
        {29, 100, u"28%"}, {0, 0, u"0%"},       {7, 0, u"0%"},
        {1, 3, u"33%"},    {100, 100, u"100%"}, {0xFFFFFFFFu, 0xFFFFFFFFu, u"100%"},
    };
    for (const auto& [position, bound, text] : cases) EXPECT_EQ(PercentText(position, bound), text);
}

TEST_F(RunCallbacks, TheRemainingTimeIsRedrawnOnlyMoreThanFiveSecondsAfterTheLastRedraw) {
    ShowRemainingTime(dialog, 10);
    EXPECT_EQ(Remaining(), u"残り約 10秒");
    // Exactly 5000 ms is still too soon: the 9 is dropped, not kept for later. One millisecond
    // more lets the 8 through.
    clock.AdvanceMs(5000);
    ShowRemainingTime(dialog, 9);
    EXPECT_EQ(Remaining(), u"残り約 10秒");
    clock.AdvanceMs(1);
    ShowRemainingTime(dialog, 8);
    EXPECT_EQ(Remaining(), u"残り約  8秒");
}

TEST_F(RunCallbacks, TheDownloadShowsItsBytesAndAnEstimateOnlyAfterFiveSecondsOfTransfers) {
    // Set before the state is entered, because entering it takes the total as the bar's upper end.
    machine.downloadTotal = 100;
    EnterState(UpdateMachine::kDownloadFiles, file_update_state_cb_func);
    EXPECT_EQ(dialog.Control(IDC_PROGRESS)->upper, 100);
    EXPECT_TRUE(dialog.Control(std::uint16_t(IDC_FIRST_STEP_MARK + 5))->visible);

    // Two transfers of 2.5 s each, timed on the manual clock; no connection, so each adds no bytes.
    for (int transfer = 0; transfer < 2; ++transfer) {
        file_update_event_cb_func(machine, updateEvent::kTransferBegins);
        // The clock moves only here, between a transfer's begin and its end, so the two rounds add
        // up to exactly 2 * 2500 = 5000 ms.
        clock.AdvanceMs(2500);
        machine.downloadedBytes = 29;
        file_update_event_cb_func(machine, updateEvent::kTransferAdvances);
        EXPECT_EQ(Bar(), 29);
        EXPECT_EQ(Percent(), u"28%");
        file_update_event_cb_func(machine, updateEvent::kTransferEnds);
    }
    EXPECT_EQ(GetDownloadSpeed().transferTime, 5000u);
    EXPECT_EQ(Remaining(), u"") << "the bytes of finished transfers are none yet";

    // A sample of 4999 ms shows nothing; 5000 ms at 10 bytes per second shows (100 - 29) / 10 + 1.
    GetDownloadSpeed().transferBytes = 50;
    GetDownloadSpeed().transferTime = 4999;
    file_update_event_cb_func(machine, updateEvent::kTransferAdvances);
    EXPECT_EQ(Remaining(), u"");
    // The clock has not moved since the blank result at 4999, so the length of the sample alone
    // decides here, not the redraw limit.
    GetDownloadSpeed().transferTime = 5000;
    file_update_event_cb_func(machine, updateEvent::kTransferAdvances);
    EXPECT_EQ(Remaining(), u"残り約  8秒");
}

// The bar drawn with the bytes of a file then refused goes back to the files kept before the box.
TEST_F(RunCallbacks, ARefusedFileOrFailedGetTakesItsBytesOffTheBar) {
    machine.downloadTotal = 100;
    EnterState(UpdateMachine::kDownloadFiles, file_update_state_cb_func);
    for (const std::int32_t code : {updateCode::kWrongDigest, updateCode::kGetAttemptFailed}) {
        // Put back to 100 for each code, so each one has to bring the bar down to 40 by itself.
        dialog.SetProgress(IDC_PROGRESS, 100);
        dialog.SetText(IDC_PERCENT, u"100%");
        machine.downloadedBytes = 40;
        file_update_error_cb_func(machine, code, 0);
        EXPECT_EQ(Bar(), 40) << code;
        EXPECT_EQ(Percent(), u"40%") << code;
    }
}

TEST_F(RunCallbacks, AServerFileLongerThanItsRecordKeepsThePercentAtAHundredAndTheTimeFinite) {
    machine.downloadTotal = 100;
    EnterState(UpdateMachine::kDownloadFiles, file_update_state_cb_func);
    GetDownloadSpeed() = {0, 6000, 6000, 0};
    // 150 of 100 bytes leaves nothing to fetch, so the remainder has to stop at 0 and the estimate
    // is only the added second. An unsigned 100 - 150 would wrap to a huge time.
    machine.downloadedBytes = 150;
    file_update_event_cb_func(machine, updateEvent::kTransferAdvances);
    EXPECT_EQ(Percent(), u"100%");
    EXPECT_EQ(Bar(), 100);
    EXPECT_EQ(Remaining(), u"残り約  1秒");
    file_update_event_cb_func(machine, updateEvent::kAlreadyCurrent);
    EXPECT_EQ(Percent(), u"100%");
}

TEST_F(RunCallbacks, TheInstallPercentTrailsTheBarByOneFileAndReachesAHundredAtTheListsCopy) {
    for (const int files : {0, 1, 4}) {
        SCOPED_TRACE(files);
        // The machine is reused and AddFiles appends, so files of the previous round would raise
        // the total.
        machine.changedFiles.Clear();
        machine.addedFiles.Clear();
        machine.deleteFiles.Clear();
        // Four files split into two changed, one added and one deleted, so the total must count
        // all three lists. One file goes to the added list alone.
        AddFiles(machine.changedFiles, files / 2);
        AddFiles(machine.addedFiles, files - files / 2 - (files > 1 ? 1 : 0));
        AddFiles(machine.deleteFiles, files > 1 ? 1 : 0);
        EnterState(UpdateMachine::kInstallFiles, file_update_state_cb_func);
        EXPECT_EQ(Percent(), u"0%");
        EXPECT_EQ(dialog.Text(IDC_STATUS), kStatusUpdatingFiles);
        std::vector<std::u16string> percents;
        std::vector<std::int32_t> bars;
        // Runs one event more than there are files; the last stands for the copy of the list
        // itself. The percent is taken before the bar steps, so with four files the first event
        // shows 0% with the bar at 1, and the fifth shows 100% with the bar held at 4.
        for (int event = 0; event <= files; ++event) {
            machine.currentFile = u"dir\\file" + std::u16string(1, char16_t(u'0' + event));
            file_update_event_cb_func(machine, event % 2 ? updateEvent::kDeleting : updateEvent::kCopying);
            percents.push_back(Percent());
            bars.push_back(Bar());
            // Cutting four characters removes "dir\", since the dialog shows the file name without
            // its folder.
            EXPECT_EQ(dialog.Text(IDC_CURRENT_FILE), machine.currentFile.substr(4));
        }
        if (files == 0) {
            EXPECT_EQ(percents, std::vector<std::u16string>{u"0%"});
        } else if (files == 4) {
            EXPECT_EQ(percents, (std::vector<std::u16string>{u"0%", u"25%", u"50%", u"75%", u"100%"}));
            EXPECT_EQ(bars, (std::vector<std::int32_t>{1, 2, 3, 4, 4}));
        } else {
            EXPECT_EQ(percents, (std::vector<std::u16string>{u"0%", u"100%"}));
        }
    }
}

TEST_F(RunCallbacks, TheInformationSetAndTheSelfUpdateMoveNeitherBarNorPercentNorTime) {
    // Values no callback would produce from 50 of 100 bytes, so any redraw of the three would
    // show.
    dialog.SetProgress(IDC_PROGRESS, 7);
    dialog.SetText(IDC_PERCENT, u"7%");
    dialog.SetText(IDC_REMAINING_TIME, u"t");
    machine.downloadTotal = 100;
    machine.downloadedBytes = 50;
    GetDownloadSpeed() = {0, 6000, 6000, 0};
    for (const std::int32_t state : {UpdateMachine::kDownloadFiles, UpdateMachine::kInstallFiles}) {
        EnterState(state, info_update_state_cb_func);
        EnterState(state, updater_update_state_cb_func);
        for (std::int32_t event = updateEvent::kOpening; event <= updateEvent::kEmptyFoldersRemoved;
             ++event) {
            machine.currentFile = u"info\\news.txt";
            info_update_event_cb_func(machine, event);
        }
    }
    EXPECT_EQ(Bar(), 7);
    EXPECT_EQ(Percent(), u"7%");
    EXPECT_EQ(Remaining(), u"t");
    // The last state entered was kInstallFiles, yet the status still says downloading; only the
    // patch set's run switches to kStatusUpdatingFiles.
    EXPECT_EQ(dialog.Text(IDC_STATUS), kStatusDownloading);
    EXPECT_EQ(dialog.Text(IDC_CURRENT_FILE), u"news.txt");
    EXPECT_EQ(dialog.TakeMessages(), Messages{});
}

TEST_F(RunCallbacks, ErrorsShowTheRunsCodedTextUnlessACancelIsPending) {
    struct Case {
        void (*callback)(UpdateMachine&, std::int32_t, std::int32_t);
        std::int32_t machineError;
        const char16_t* code;  // null: no box
        bool clearsStartEnabled;
    };
    // The same machine error maps to a different code in each run: 11 is U61 for the patch set,
    // U71 for the information set, and no box for the self-update.
    const Case cases[] = {
        {file_update_error_cb_func, 11, u"U61", true},      {file_update_error_cb_func, 13, u"U63", true},
        {file_update_error_cb_func, 12, u"U62", false},     {info_update_error_cb_func, 11, u"U71", true},
        {info_update_error_cb_func, 7, u"U10", false},      {updater_update_error_cb_func, 16, u"U50", false},
        {updater_update_error_cb_func, 11, nullptr, false}, {file_update_error_cb_func, 0, nullptr, false},
        {file_update_error_cb_func, 1, nullptr, false},     {info_update_error_cb_func, 2, nullptr, false},
        {updater_update_error_cb_func, 3, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.machineError);
        GlobalData.startEnabled = true;
        dialog.boxes.clear();
        // The identical call is made twice, first with a cancel pending, so the cancel alone
        // accounts for the missing box and the untouched start flag.
        machine.cancelRequested = true;
        c.callback(machine, c.machineError, 0);
        EXPECT_TRUE(dialog.boxes.empty()) << "a cancel is pending";
        EXPECT_TRUE(GlobalData.startEnabled);
        machine.cancelRequested = false;
        c.callback(machine, c.machineError, 0);
        if (c.code) {
            ASSERT_EQ(dialog.boxes.size(), 1u);
            EXPECT_EQ(dialog.boxes[0], FindUpdaterError(c.code)->text);
        } else {
            EXPECT_TRUE(dialog.boxes.empty());
        }
        EXPECT_EQ(GlobalData.startEnabled, !c.clearsStartEnabled);
    }
}

TEST_F(RunCallbacks, AWorkersBoxIsShownOnTheDialogsThreadAndItsAnswerReturned) {
    std::int32_t answer = 0;
    std::thread worker([&] { answer = ShowWorkerBox(dialog, u"from the worker", platform::MB_ICONWARNING); });
    // The request arrives as a posted message; the dialog's side shows it and wakes the worker.
    std::vector<platform::WindowMessage> posted;
    while (posted.empty()) {
        posted = dialog.TakePostedMessages();
        std::this_thread::yield();
    }
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].message, UM_SHOW_WORKER_BOX);
    EXPECT_TRUE(dialog.boxes.empty()) << "not shown on the worker";
    // Has to come before the join: the worker sleeps in ShowWorkerBox until its request is
    // answered. The join then also makes it legal to read the answer here.
    HandleWorkerBox(dialog, posted[0].lParam);
    worker.join();
    EXPECT_EQ(answer, platform::IDOK);
    EXPECT_EQ(dialog.boxes, std::vector<std::u16string>{u"from the worker"});

    // Once the dialog has ended, a waiting worker and later ones get IDCANCEL.
    std::thread waiting([&] { answer = ShowWorkerBox(dialog, u"never shown", platform::MB_OK); });
    while (dialog.TakePostedMessages().empty()) std::this_thread::yield();
    AbandonWorkerBoxes();
    waiting.join();
    EXPECT_EQ(answer, platform::IDCANCEL);
    // Asked on the dialog's own thread, where a box was shown directly before; after the abandon
    // it returns at once and shows nothing.
    EXPECT_EQ(ShowWorkerBox(dialog, u"after the end", platform::MB_OK), platform::IDCANCEL);
    EXPECT_EQ(dialog.boxes.size(), 1u);
}

}  // namespace
}  // namespace updater
