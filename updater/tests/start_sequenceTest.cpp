/*
 * Runs RunStartProgram of the test-centre edition against real folders and a scripted library. A
 * test judges a run by its return value, by the message box that the recording back end kept, and
 * by calls.txt, the library's own log in the install folder. The StartProgram fixture supplies
 * install, download and lock folders, which Run packs into a StartContext. Answers for the library
 * go into runs.txt, one a line, before Run is called. A successful run leaves the install folder
 * as the current folder, so the fixture puts the earlier one back.
 */
#include "updater/start_sequence.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/dialog/RecordingBackEnd.h"
#include "platform/instance/InstanceLock.h"
#include "platform/text/Utf8.h"
#include "platform/window/WindowMessages.h"
#include "tests/support/Md5ListFiles.h"
#include "tests/support/TempFolder.h"
#include "updater/err_msg.h"

namespace updater {
namespace {

using testsupport::TempFolder;

// Narrow spellings of updaterLibraryFile and selfUpdateListName in kTestCentreEdition. They have
// to change together with the edition, or the tests would place files that the run does not look
// for.
constexpr const char* kLibrary = "libKQUPDATER_TC.so";
constexpr const char* kList = "KQUPDATER_TC_DLL.md5";

// Ends each entry with a newline, the last included: {"1", "3"} becomes "1\n3\n". Scripted answers
// and expected call logs share this form.
std::string Lines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\n";
    return text;
}

// gtest constructs a new fixture for each test, so boxes, scripts and lock files do not carry
// over. The installed back end and the current folder outlive a fixture, which is why both are
// reset in the destructor.
class StartProgram : public ::testing::Test {
  protected:
    StartProgram() : previous_(std::filesystem::current_path()) {
        platform::dialog::InstallBackEnd(&backEnd);
        // copy_file refuses to overwrite, so a test that copies another library to this place has
        // to remove this one first.
        std::filesystem::copy_file(KQ_SCRIPTED_UPDATER, install / kLibrary);
    }
    ~StartProgram() override {
        // The back end was handed over by address and dies with the fixture, so it is unhooked
        // first.
        platform::dialog::InstallBackEnd(nullptr);
        // Members are destroyed after this body, so the process has left the install folder before
        // its TempFolder goes.
        std::filesystem::current_path(previous_);
    }

    std::int32_t Run(const std::string& arguments = "") {
        StartContext context;
        context.programFolder = install.Path().string();
        // Unset means the fixture's temp folder. An empty string counts as set and reaches the
        // program as "".
        context.temporaryFolder = temporaryFolder.value_or(temp.Path().string());
        context.arguments = arguments;
        context.lockDirectory = locks.Path().string();
        return RunStartProgram(kTestCentreEdition, context);
    }

    // A newer library waiting in the temporary folder with the MD5 list of its bytes.
    void Download(const std::string& listedBytes) const {
        std::filesystem::copy_file(KQ_SCRIPTED_UPDATER, temp / kLibrary);
        // The list is made from listedBytes, not from the file copied above, so a caller can make
        // the two agree or disagree.
        temp.Write(kList, testsupport::Md5ListBytes(testsupport::OpenSslMd5(listedBytes)));
    }

    // The one box shown, with the start program's caption and the warning icon.
    std::u16string OnlyBox() const {
        EXPECT_EQ(backEnd.boxes.size(), 1u);
        // An ASSERT cannot be used in a function that returns a value, so after the failed EXPECT
        // this check keeps boxes[0] from being read.
        if (backEnd.boxes.empty()) return {};
        const platform::dialog::RecordedBox& box = backEnd.boxes[0];
        EXPECT_EQ(box.caption, u"KQTA Updater -TestCenter-");
        EXPECT_EQ(box.type, platform::MB_OK | platform::MB_ICONWARNING);
        EXPECT_FALSE(box.owned);
        return box.text;
    }

    platform::dialog::RecordingBackEnd backEnd;
    TempFolder install, temp, locks;
    std::optional<std::string> temporaryFolder;

  private:
    std::filesystem::path previous_;
};

TEST_F(StartProgram, StartedFromTheTemporaryFolderSaysSoAndTakesNoLock) {
    // The added slash makes this path differ as text from programFolder while naming the same
    // folder, so a plain string comparison would not be enough to pass.
    temporaryFolder = install.Path().string() + "/";
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(OnlyBox(), StartErrorText(StartError::kRunFromTemporaryFolder));
    EXPECT_TRUE(std::filesystem::is_empty(locks.Path()));
    EXPECT_FALSE(install.Exists("calls.txt"));
}

TEST_F(StartProgram, StartedFromTheSystemsTemporaryFolderOrWithoutAPrivateOneNothingStarts) {
    const char* saved = std::getenv("TMPDIR");
    // Copied before setenv, which may invalidate the pointer that getenv returned. Afterwards
    // saved is tested for null only, to tell an unset variable from an empty one.
    const std::string previous = saved ? saved : "";
    ::setenv("TMPDIR", install.Path().c_str(), 1);
    EXPECT_EQ(Run(), -1) << "the system's temporary folder, though the download folder is elsewhere";
    // Put back before the second run, so that the empty temporaryFolder alone accounts for that
    // refusal.
    saved ? ::setenv("TMPDIR", previous.c_str(), 1) : ::unsetenv("TMPDIR");
    temporaryFolder = "";
    EXPECT_EQ(Run(), -1) << "no private folder to take a new library from";
    EXPECT_EQ(backEnd.boxes.size(), 2u);
    EXPECT_FALSE(install.Exists("calls.txt"));
}

TEST_F(StartProgram, ASecondInstanceStopsAtTheLock) {
    // Takes the edition's mutexName in the folder that Run passes on, and holds it until the test
    // ends, so the run finds the lock already there.
    platform::InstanceLock first(u"KQTA_TC", locks.Path().string());
    ASSERT_FALSE(first.AlreadyExists());
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(OnlyBox(), StartErrorText(StartError::kAlreadyRunning));
    EXPECT_FALSE(install.Exists("calls.txt"));
}

TEST_F(StartProgram, AMissingLibraryNamesTheFolderAndTheFile) {
    std::filesystem::remove(install / kLibrary);
    EXPECT_EQ(Run(), -1);
    // The message shows the folder with its links resolved, so the raw path would not match where
    // the temporary path goes through a link.
    const std::u16string folder = platform::Utf8ToUtf16(std::filesystem::canonical(install.Path()).string());
    EXPECT_EQ(OnlyBox(),
              u"\"" + folder + u"\"にlibKQUPDATER_TC.soが見つかりませんでした。\r\n処理を中断します。");
}

TEST_F(StartProgram, AFileThatIsNoLibrarySaysItCannotBeLoaded) {
    std::filesystem::remove(install / kLibrary);
    install.Write(kLibrary, "not a library");
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(OnlyBox(), u"libKQUPDATER_TC.soを読み込めませんでした。\r\n処理を中断します。");
}

TEST_F(StartProgram, ALibraryWithoutTheEntrySaysItIsNotTheRightOne) {
    std::filesystem::remove(install / kLibrary);
    std::filesystem::copy_file(KQ_ENTRYLESS_LIBRARY, install / kLibrary);
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(OnlyBox(), u"libKQUPDATER_TC.soが正しいものではありませんでした。\r\n処理を中断します。");
}

TEST_F(StartProgram, AProgramFolderThatCannotBeToldOpensNoLibrary) {
    // The library of the current folder is not taken for the program's.
    testsupport::InFolder inInstall(install.Path());
    StartContext context;
    // This child does not exist, so the folder cannot be resolved and the text quotes an empty
    // name, although a library that loads lies in the current folder.
    context.programFolder = (install / "gone").c_str();
    context.temporaryFolder = temp.Path().string();
    context.lockDirectory = locks.Path().string();
    EXPECT_EQ(RunStartProgram(kTestCentreEdition, context), -1);
    EXPECT_EQ(OnlyBox(), u"\"\"にlibKQUPDATER_TC.soが見つかりませんでした。\r\n処理を中断します。");
}

TEST_F(StartProgram, TheLibraryWorksInTheProgramsFolder) {
    // A single 3 is kRunFinished and ends the run after one call with mode 0.
    install.Write("runs.txt", "3\n");
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(backEnd.boxes.empty());
    EXPECT_EQ(install.Read("calls.txt"), "run 0\n");
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(install.Path()));
}

TEST_F(StartProgram, AnswersOtherThanOneTwoOrThreeMeanAWrongLibrary) {
    // Takes the neighbours of the accepted range 1 to 3 on both sides, and a negative number.
    for (const char* answer : {"0", "4", "-1"}) {
        SCOPED_TRACE(answer);
        // All passes share one fixture. Without clearing, OnlyBox would count two boxes on the
        // second pass and the log would hold earlier calls.
        backEnd.boxes.clear();
        install.Write("calls.txt", "");
        install.Write("runs.txt", std::string(answer) + "\n");
        EXPECT_EQ(Run(), -1);
        EXPECT_EQ(OnlyBox(), u"正しいlibKQUPDATER_TC.soではありませんでした。\r\n処理を中断します。");
        EXPECT_EQ(install.Read("calls.txt"), "run 0\n");
    }
}

TEST_F(StartProgram, SixAnswersOfTwoEndTheCallsWithText10) {
    // The seventh line would finish the run if it were reached. Six logged calls show that the
    // limit ends the run right after the sixth 2.
    install.Write("runs.txt", Lines({"2", "2", "2", "2", "2", "2", "3"}));
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(OnlyBox(),
              u"libKQUPDATER_TC.soが正常な動作をしていない可能性があります。\r\n処理を中断します。");
    EXPECT_EQ(install.Read("calls.txt"), Lines({"run 0", "run 0", "run 0", "run 0", "run 0", "run 0"}));
}

TEST_F(StartProgram, FiveAnswersOfTwoThenThreeFinish) {
    // The longest series that still succeeds: five calls answer 2 and the sixth answers 3.
    install.Write("runs.txt", Lines({"2", "2", "2", "2", "2", "3"}));
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(backEnd.boxes.empty());
}

// The copy keeps the installed library's bits, not those the download was made with.
TEST_F(StartProgram, ANewerLibraryIsCopiedInWithTheInstalledModeAndRunWithModeOne) {
    // The first call, with mode 0, answers 1 and has the new library copied in; the second, with
    // mode 1, answers 3 and finishes.
    install.Write("runs.txt", Lines({"1", "3"}));
    // The installed file differs from the new one in its last byte, still a library that loads.
    std::ifstream in(KQ_SCRIPTED_UPDATER, std::ios::binary);
    const std::string library{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    install.Write(kLibrary, library + "old");
    ASSERT_EQ(::chmod((install / kLibrary).c_str(), 0755), 0);
    Download(library);
    ASSERT_EQ(::chmod((temp / kLibrary).c_str(), 0600), 0);
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(backEnd.boxes.empty());
    EXPECT_EQ(install.Read("calls.txt"), Lines({"run 0", "run 1"}));
    EXPECT_EQ(install.Read(kLibrary), library);
    struct stat info {};
    ASSERT_EQ(::stat((install / kLibrary).c_str(), &info), 0);
    // The mask drops the file type bits of st_mode and keeps the permission and special bits.
    EXPECT_EQ(info.st_mode & 07777, 0755u);
}

TEST_F(StartProgram, AMissingDownloadedLibraryGivesText8) {
    // Download is not called, so the answer 1 finds nothing to copy and the 3 is not reached.
    install.Write("runs.txt", Lines({"1", "3"}));
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(OnlyBox(), u"更新対象ファイルlibKQUPDATER_TC.soが見つかりませんでした。\r\n処理を中断します。");
    EXPECT_EQ(install.Read("calls.txt"), "run 0\n");
}

TEST_F(StartProgram, ADownloadedLibraryThatFailsItsListIsNotCopied) {
    install.Write("runs.txt", Lines({"1", "3"}));
    const std::string before = install.Read(kLibrary);
    // The list carries the MD5 of this text instead of the library's, so the check fails although
    // both files are present.
    Download("other bytes");
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(OnlyBox(),
              u"更新対象ファイルlibKQUPDATER_TC.soをコピーできませんでした。\r\n処理を中断します。");
    EXPECT_EQ(install.Read(kLibrary), before);
    EXPECT_EQ(install.Read("calls.txt"), "run 0\n");
}

TEST_F(StartProgram, TheSwitchesChooseTheOperation) {
    struct Case {
        const char* arguments;
        const char* calls;
    };
    // A switch counts wherever it stands in the arguments, and in lower case only: "x/dfy" holds
    // "/df", "/versions" holds "/version", and "/DF" leads to a plain run. With both present,
    // deletion wins in either order.
    for (const Case& c :
         {Case{"/df /version", "delete\n"}, Case{"/version /df", "delete\n"}, Case{"x/dfy", "delete\n"},
          Case{"/versions", "version libKQUPDATER_TC.so\n"}, Case{"/DF", "run 0\n"}, Case{"", "run 0\n"}}) {
        SCOPED_TRACE(c.arguments);
        install.Write("calls.txt", "");
        // No runs.txt exists here, yet the plain runs return 0 after one call, so the scripted
        // library finishes at once without a script.
        EXPECT_EQ(Run(c.arguments), 0);
        EXPECT_EQ(install.Read("calls.txt"), c.calls);
    }
    EXPECT_TRUE(backEnd.boxes.empty());
}

TEST_F(StartProgram, WithDeleteTheLibrarysFailuresAreSilent) {
    // Goes through a missing file, a file that does not load and a library without the entry,
    // which each show a box in a run without the switch.
    std::filesystem::remove(install / kLibrary);
    EXPECT_EQ(Run("/df"), -1);
    install.Write(kLibrary, "not a library");
    EXPECT_EQ(Run("/df"), -1);
    std::filesystem::remove(install / kLibrary);
    std::filesystem::copy_file(KQ_ENTRYLESS_LIBRARY, install / kLibrary);
    EXPECT_EQ(Run("/df"), -1);
    // Boxes pile up over the three runs, so one check at the end covers them all.
    EXPECT_TRUE(backEnd.boxes.empty());
}

}  // namespace
}  // namespace updater
