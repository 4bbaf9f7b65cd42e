/*
 * Runs a small three-control dialog through a recording back end and checks what it kept. Script
 * steps stand in for the user, pressing buttons or answering boxes, while a procedure passed to
 * Run receives the messages and may end the dialog. Outcomes are read from Run's return value,
 * from the back end's lists of dialogs and boxes, and from locals that the lambdas capture by
 * reference.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/dialog/BackEnd.h"
#include "platform/dialog/RecordingBackEnd.h"

namespace platform::dialog {
namespace {

constexpr std::uint16_t kButton = 10;
constexpr std::uint16_t kBar = 11;
constexpr std::uint16_t kLabel = 12;
// Numerically below the WM_USER + 5 that is posted before it, so the order check cannot pass by
// sorting on message number.
constexpr std::uint32_t kWorkerDone = WM_USER + 1;

DialogTemplate SmallTemplate() {
    DialogTemplate dialogTemplate;
    dialogTemplate.id = 7;
    dialogTemplate.caption = u"caption";
    dialogTemplate.width = 100;
    dialogTemplate.height = 50;
    // The last member is the starting visibility: the label begins hidden, which the tests for
    // Show and for a refused press rely on.
    dialogTemplate.controls = {{kButton, ControlKind::DefaultPushButton, u"OK", {10, 30, 40, 14}, true},
                               {kBar, ControlKind::ProgressBar, u"", {10, 10, 80, 8}, true},
                               {kLabel, ControlKind::Text, u"label", {10, 20, 80, 8}, false}};
    return dialogTemplate;
}

TEST(DialogTest, ControlOperationsChangeOnlyTemplateControlsAndKeepProgressInRange) {
    RecordingBackEnd backEnd;
    backEnd.script.push_back([](RecordingDialog& dialog) {
        dialog.SetProgressRange(kBar, 0, 100);
        dialog.SetProgress(kBar, 135);
        EXPECT_EQ(dialog.Control(kBar)->position, 100);
        dialog.SetProgress(kBar, -4);
        EXPECT_EQ(dialog.Control(kBar)->position, 0);
        // 35 fits 0 to 100 but lies above the coming upper limit of 20, so the next range call has
        // to move the position by itself.
        dialog.SetProgress(kBar, 35);
        // A narrower range pulls the position in.
        dialog.SetProgressRange(kBar, 0, 20);
        EXPECT_EQ(dialog.Control(kBar)->position, 20);

        // Id 99 is not in the template: these three calls must neither create a control nor move
        // the focus, and 0 means that nothing has it.
        dialog.SetText(99, u"nowhere");
        dialog.Enable(99, false);
        dialog.Focus(99);
        EXPECT_FALSE(dialog.Control(99).has_value());
        EXPECT_EQ(dialog.FocusedControl(), 0);

        EXPECT_FALSE(dialog.Control(kLabel)->visible);
        dialog.Show(kLabel, true);
        dialog.SetText(kLabel, u"changed");
        dialog.Focus(kButton);
        dialog.SetCaption(u"new caption");
        dialog.End(3);
        // A second end keeps the first result.
        dialog.End(5);
    });
    // The procedure declines every message and ends nothing, so the 3 can only come from the
    // script's first End.
    EXPECT_EQ(backEnd.Run(SmallTemplate(),
                          [](Dialog&, std::uint32_t, std::uintptr_t, std::intptr_t) { return false; }),
              3);
    // ASSERT stops the test here on a mismatch, because indexing an empty list below would be
    // undefined behaviour.
    ASSERT_EQ(backEnd.dialogs.size(), 1u);
    const RecordedDialog& recorded = backEnd.dialogs[0];
    EXPECT_EQ(recorded.id, 7);
    EXPECT_EQ(recorded.result, 3);
    EXPECT_FALSE(recorded.stalled);
    EXPECT_EQ(recorded.caption, u"new caption");
    EXPECT_TRUE(recorded.controls.at(kLabel).visible);
    EXPECT_EQ(recorded.controls.at(kLabel).text, u"changed");
    EXPECT_EQ(recorded.controls.at(kButton).kind, ControlKind::DefaultPushButton);
}

TEST(DialogTest, PressReachesTheProcedureOnlyForAShownEnabledControl) {
    RecordingBackEnd backEnd;
    std::vector<std::uintptr_t> commands;
    // Refused and accepted presses share one step, so a refused press that leaked through would
    // show up as an extra entry in commands.
    backEnd.script.push_back([](RecordingDialog& dialog) {
        EXPECT_FALSE(dialog.Press(kLabel));  // hidden
        EXPECT_FALSE(dialog.Press(99));      // not in the template
        dialog.Enable(kButton, false);
        EXPECT_FALSE(dialog.Press(kButton));
        dialog.Enable(kButton, true);
        EXPECT_TRUE(dialog.Press(kButton));
    });
    const auto procedure = [&](Dialog& dialog, std::uint32_t message, std::uintptr_t wParam, std::intptr_t) {
        // Other messages, such as WM_INITDIALOG, are declined here so that commands holds presses
        // alone.
        if (message != WM_COMMAND) return false;
        // For a click the high word of wParam is BN_CLICKED, which is 0, so the whole value equals
        // the control id, 10.
        commands.push_back(wParam);
        dialog.End(1);
        return true;
    };
    EXPECT_EQ(backEnd.Run(SmallTemplate(), procedure), 1);
    EXPECT_EQ(commands, std::vector<std::uintptr_t>{kButton});
}

// Posted messages keep their order and reach the procedure on the dialog's thread, also while a box
// owned by the dialog is open; the handler can close that box.
TEST(DialogTest, PostedMessagesArriveInOrderWhileAnOwnedBoxIsOpen) {
    RecordingBackEnd backEnd;
    std::vector<std::uint32_t> seen;
    std::int32_t boxAnswer = 0;
    std::thread worker;
    // Taken before Run, which has to call the procedure on the thread that called it.
    const std::thread::id dialogThread = std::this_thread::get_id();
    const auto procedure = [&](Dialog& dialog, std::uint32_t message, std::uintptr_t wParam, std::intptr_t) {
        EXPECT_EQ(std::this_thread::get_id(), dialogThread);
        seen.push_back(message);
        if (message == WM_INITDIALOG) {
            // Started from inside the procedure, so the posts can arrive while the MessageBox
            // below is still waiting. The done message is posted last: once it is seen, all three
            // progress steps have been made.
            worker = std::thread([&dialog] {
                for (std::int32_t step = 1; step <= 3; ++step) dialog.SetProgress(kBar, step * 10);
                dialog.Post(WM_USER + 5, 1);
                dialog.Post(kWorkerDone, 2);
            });
            // This call does not return until the box closes, so the procedure is entered again on
            // the same thread for the two posted messages before boxAnswer is set.
            boxAnswer = dialog.MessageBox(u"question", u"caption", MB_OKCANCEL);
            return true;
        }
        if (message == kWorkerDone) {
            EXPECT_EQ(wParam, 2u);
            EXPECT_TRUE(dialog.HasOwnedBox());
            // The first close hands IDCANCEL to the waiting MessageBox; the second finds no open
            // box and must report false.
            EXPECT_TRUE(dialog.CloseOwnedBox(IDCANCEL));
            EXPECT_FALSE(dialog.CloseOwnedBox(IDCANCEL));
            dialog.End(4);
        }
        return true;
    };
    EXPECT_EQ(backEnd.Run(SmallTemplate(), procedure), 4);
    // A std::thread that is still joinable when destroyed terminates the program, so the join has
    // to come before the end of the test.
    worker.join();
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{WM_INITDIALOG, WM_USER + 5, kWorkerDone}));
    EXPECT_EQ(boxAnswer, IDCANCEL);
    ASSERT_EQ(backEnd.boxes.size(), 1u);
    EXPECT_TRUE(backEnd.boxes[0].owned);
    EXPECT_EQ(backEnd.boxes[0].result, IDCANCEL);
    EXPECT_EQ(backEnd.dialogs[0].controls.at(kBar).position, 30);
}

TEST(DialogTest, BoxesTakeTheQueuedAnswersAndTheScriptAnswersTheRest) {
    RecordingBackEnd backEnd;
    backEnd.answers = {IDCANCEL};
    EXPECT_EQ(backEnd.MessageBox(u"ownerless", u"caption", MB_ICONWARNING), IDCANCEL);
    // The single queued answer went to the first box; with none left and no dialog to run a
    // script, the box reports IDOK.
    EXPECT_EQ(backEnd.MessageBox(u"second", u"caption", MB_OK), IDOK);

    std::int32_t scripted = 0;
    // This step runs while the owned box is open. A failing ASSERT_NE leaves only this lambda, not
    // the test body.
    backEnd.script.push_back([](RecordingDialog& dialog) {
        ASSERT_NE(dialog.OpenBox(), nullptr);
        EXPECT_EQ(dialog.OpenBox()->text, u"owned");
        EXPECT_TRUE(dialog.AnswerBox(IDOK));
    });
    const auto procedure = [&](Dialog& dialog, std::uint32_t message, std::uintptr_t, std::intptr_t) {
        if (message != WM_INITDIALOG) return false;
        scripted = dialog.MessageBox(u"owned", u"caption", MB_OKCANCEL);
        dialog.End(1);
        return true;
    };
    EXPECT_EQ(backEnd.Run(SmallTemplate(), procedure), 1);
    EXPECT_EQ(scripted, IDOK);
    // Boxes are listed in the order they were opened: two without an owner, then the dialog's own
    // at index 2.
    ASSERT_EQ(backEnd.boxes.size(), 3u);
    EXPECT_FALSE(backEnd.boxes[0].owned);
    EXPECT_EQ(backEnd.boxes[0].type, MB_ICONWARNING);
    EXPECT_TRUE(backEnd.boxes[2].owned);
}

TEST(DialogTest, ADialogLeftWithoutScriptOrMessagesEndsStalled) {
    RecordingBackEnd backEnd;
    // Nothing will ever answer this dialog, so the wait is cut to one millisecond to keep the test
    // quick.
    backEnd.stallWait = std::chrono::milliseconds(1);
    std::int32_t boxAnswer = 0;
    const auto procedure = [&](Dialog& dialog, std::uint32_t message, std::uintptr_t, std::intptr_t) {
        // The stalled box gives IDCANCEL although MB_OK offers no cancel button, which sets it
        // apart from a real answer.
        if (message == WM_INITDIALOG) boxAnswer = dialog.MessageBox(u"never answered", u"caption", MB_OK);
        return true;
    };
    EXPECT_EQ(backEnd.Run(SmallTemplate(), procedure), -1);
    EXPECT_TRUE(backEnd.dialogs[0].stalled);
    EXPECT_EQ(boxAnswer, IDCANCEL);
}

TEST(DialogTest, TheInstalledBackEndIsChosenAndTheHeadlessOneShowsNoDialog) {
    RecordingBackEnd recording;
    InstallBackEnd(&recording);
    EXPECT_EQ(ChosenBackEnd(), &recording);
    // The installed pointer refers to a local of this test, so it is withdrawn before that object
    // is destroyed and later tests cannot reach it.
    InstallBackEnd(nullptr);
    // This test program offers no back end of its own.
    EXPECT_EQ(ChosenBackEnd(), nullptr);

    const auto procedure = [](Dialog&, std::uint32_t, std::uintptr_t, std::intptr_t) { return true; };
    EXPECT_EQ(HeadlessBackEnd().Run(SmallTemplate(), procedure), -1);
    EXPECT_EQ(HeadlessBackEnd().MessageBox(u"text", u"caption", MB_OKCANCEL), IDOK);
    // A refused dialog returns -1 like a stalled one, but leaves no record behind.
    recording.refuseDialogs = true;
    EXPECT_EQ(recording.Run(SmallTemplate(), procedure), -1);
    EXPECT_TRUE(recording.dialogs.empty());
}

}  // namespace
}  // namespace platform::dialog
