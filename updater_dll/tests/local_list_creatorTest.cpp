// The install-folder check in a folder of the test's own, on a probe dialog: its worker rebuilds
// "patch.lst", and a stop or an unreadable file ends it with their messages.
#include "updater_dll/local_list_creator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "patch_lib/patchList.h"
#include "tests/support/ProbeDialog.h"
#include "tests/support/TempFolder.h"
#include "updater_dll/dialog_resources.h"
#include "updater_dll/global_data.h"
#include "updater_dll/module.h"

namespace updater {
namespace {

namespace fs = std::filesystem;
using Messages = std::vector<std::uint32_t>;

// The members are built in the order folder, working directory, dialog, and the constructor body
// runs after them, so the address it stores is that of a finished dialog. Relative names such as
// "sub" and ".\\patch.lst" resolve inside the temporary folder.
class FolderCheckTest : public ::testing::Test {
  protected:
    FolderCheckTest() { GlobalData.dialog = &dialog; }
    ~FolderCheckTest() override {
        // A failed expectation can leave a check running. It is ended here because the members are
        // destroyed only after this body, so its worker still has a dialog to post to.
        EndFolderCheck();
        GlobalData.dialog = nullptr;
    }

    // The check run to its end on its own thread; the messages it posted.
    Messages RunCheck() {
        EXPECT_TRUE(StartFolderCheck());
        EXPECT_TRUE(IsFolderCheckRunning());
        EXPECT_FALSE(StartFolderCheck()) << "one check at a time";
        Messages posted;
        // The deadline turns a worker that posts nothing into an empty result, which fails the
        // caller's comparison instead of spinning for ever in the loop.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (posted.empty() && std::chrono::steady_clock::now() < deadline) {
            posted = dialog.TakeMessages();
            std::this_thread::yield();
        }
        // The final message has been posted by now, yet the check still counts as running: it is
        // EndFolderCheck that clears that state, not the end of the work.
        EXPECT_TRUE(IsFolderCheckRunning()) << "until the dialog ends it";
        EXPECT_TRUE(EndFolderCheck());
        EXPECT_FALSE(IsFolderCheckRunning());
        return posted;
    }
    // The check's work item run here, with a stop requested when the current file shows stopAt.
    Messages RunHere(const std::u16string& stopAt) {
        FolderCheck check;
        // The work item is called directly, so the stop falls exactly on the chosen file and not
        // at some moment that depends on thread timing. The callback refers to locals of this
        // method, which is why it is removed before the return.
        dialog.onChange = [&] {
            if (dialog.Text(IDC_CURRENT_FILE) == stopAt) check.stopRequested = true;
        };
        RunFolderCheck(reinterpret_cast<std::uintptr_t>(&check), 0);
        dialog.onChange = nullptr;
        return dialog.TakeMessages();
    }

    testsupport::TempFolder install;
    testsupport::InFolder inInstall{install.Path()};
    testsupport::ProbeDialog dialog{UpdateDialogTemplate()};
};

TEST_F(FolderCheckTest, AnEmptyInstallFolderWritesTheFifteenByteListAndIsDone) {
    EXPECT_EQ(RunCheck(), Messages{UM_FOLDER_CHECK_DONE});
    EXPECT_EQ(install.Read("patch.lst").size(), 15u);
    patchList list;
    ASSERT_TRUE(ReadFileList(list, u".\\patch.lst"));
    EXPECT_TRUE(list.records.empty());
}

TEST_F(FolderCheckTest, EveryFileIsListedWithItsSizeAndTheBarEndsFull) {
    fs::create_directory("sub");
    install.Write("a.dat", "12345");
    install.Write("sub/b.dat", "xy");
    EXPECT_EQ(RunCheck(), Messages{UM_FOLDER_CHECK_DONE});
    patchList list;
    ASSERT_TRUE(ReadFileList(list, u".\\patch.lst"));
    ASSERT_EQ(list.records.size(), 2u);
    // The order of a folder listing is not fixed, so the expected size is picked by path: "12345"
    // gives 5 and "xy" gives 2. The folder "sub" gets no record of its own.
    for (const fileRecord& record : list.records) {
        EXPECT_EQ(record.size, record.path == u"a.dat" ? 5u : 2u);
        EXPECT_EQ(record.digest.size(), 16u);
    }
    EXPECT_EQ(dialog.Control(IDC_PROGRESS)->position, 2);
    EXPECT_EQ(dialog.Text(IDC_PERCENT), u"100%");
}

TEST_F(FolderCheckTest, AStopBeforeTheLastFileCancelsAndOneDuringItLetsTheCheckFinish) {
    install.Write("a.dat", "1");
    install.Write("b.dat", "2");
    install.Write("c.dat", "3");
    patchList built;
    // Built with the same lister to learn the order of the three files. A stop at the second
    // leaves a file to go and cancels; a stop at the third finds none left and the check finishes.
    // The cancelled run comes first because the finished one leaves a "patch.lst" behind.
    built.BuildFromFolder(u".\\", false);
    ASSERT_EQ(built.records.size(), 3u);
    EXPECT_EQ(RunHere(built.records[1].path), Messages{UM_FOLDER_CHECK_CANCELLED});
    EXPECT_FALSE(install.Exists("patch.lst"));
    EXPECT_EQ(RunHere(built.records[2].path), Messages{UM_FOLDER_CHECK_DONE});
    EXPECT_TRUE(install.Exists("patch.lst"));
}

TEST_F(FolderCheckTest, AFileThatCannotBeOpenedFailsTheCheck) {
    install.Write("a.dat", "1");
    // A link whose target does not exist appears in the listing but cannot be opened, whatever
    // rights the user running the test has.
    fs::create_symlink(install.Path() / "gone", install.Path() / "dangling");
    EXPECT_EQ(RunCheck(), Messages{UM_FOLDER_CHECK_FAILED});
    EXPECT_FALSE(install.Exists("patch.lst"));
}

TEST_F(FolderCheckTest, StopAndEndWithoutACheckAnswerFalse) {
    // The fixture's destructor depends on this too: it calls EndFolderCheck again after tests
    // whose check has already ended.
    EXPECT_FALSE(StopFolderCheck());
    EXPECT_FALSE(EndFolderCheck());
    EXPECT_FALSE(IsFolderCheckRunning());
}

}  // namespace
}  // namespace updater
