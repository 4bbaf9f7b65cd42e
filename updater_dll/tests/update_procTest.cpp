// Whole update passes on the recording dialog: the start button against the loopback DNS responder, the
// game-server peer as the info server and the FTP peer as the update server, in an install folder, a
// temporary folder and a program folder of the test's own.
#include "updater_dll/update_proc.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "chrCommon/chrClock.h"
#include "chrCommon/chrPath.h"
#include "patch_lib/commonUtilFunc.h"
#include "patch_lib/patchList.h"
#include "platform/dialog/RecordingBackEnd.h"
#include "platform/dns/DnsQuery.h"
#include "platform/process/ProcessStart.h"
#include "platform/text/Utf8.h"
#include "tests/peers/DnsResponder.h"
#include "tests/peers/FtpPeer.h"
#include "tests/peers/GameServerPeer.h"
#include "tests/support/ListPaths.h"
#include "tests/support/ListSigningKey.h"
#include "tests/support/Md5ListFiles.h"
#include "tests/support/ProbeDialog.h"
#include "tests/support/RecordingSteps.h"
#include "tests/support/ShippedFiles.h"
#include "tests/support/TempFolder.h"
#include "updater_dll/EditionTable.h"
#include "updater_dll/const_str.h"
#include "updater_dll/dialog_resources.h"
#include "updater_dll/global_data.h"
#include "updater_dll/module.h"
#include "updater_dll/patch_ini.h"
#include "updater_dll/update_callbacks.h"

namespace updater {
namespace {

namespace fs = std::filesystem;
using platform::dialog::RecordingDialog;
using testsupport::OpenSslMd5;
using Messages = std::vector<std::uint32_t>;

constexpr const char* kUpdateService = "_ftp._tcp.update.kq.test";
constexpr const char* kInfoService = "_info._tcp.kq.test";
constexpr const char* kInfoHost = "info.kq.test";
const std::string kServerFolder = "KQTA_Updater_TC/";
const std::string kLibrary = "libKQUPDATER_TC.so";

struct RecordingStarter final : platform::process::Starter {
    bool StartProgram(const std::string& path) override {
        programs.push_back(path);
        return true;
    }
    bool OpenAddress(const std::string&) override { return false; }
    std::vector<std::string> programs;
};

fileRecord Record(const std::u16string& path, const std::string& bytes) {
    fileRecord record(path);
    record.size = static_cast<std::uint32_t>(bytes.size());
    const std::string digest = OpenSslMd5(bytes);
    record.digest.assign(digest.begin(), digest.end());
    return record;
}

// The update server's folder for the test-centre edition: the information set, the patch set and the
// updater library, each with its lists.
class UpdateServer {
  public:
    void Set(const std::string& list, const std::string& folder, const std::string& name,
             const std::string& bytes) {
        Put(folder + name, bytes);
        patchList published;
        published.records.push_back(Record(platform::Utf8ToUtf16(name), bytes));
        fs::create_directories(root.Path() / (kServerFolder + "list"));
        ASSERT_TRUE(
            WriteWholeFile(published, testsupport::ListPath(root.Path() / (kServerFolder + "list/" + list))));
        const std::string md5 = list == "info.lst" ? "info_list.md5" : "patch_list.md5";
        Put("list/" + md5, testsupport::Md5ListBytes(OpenSslMd5(root.Read(kServerFolder + "list/" + list))));
    }
    void Library(const std::string& bytes) {
        Put(kLibrary, bytes);
        Put("KQUPDATER_TC_DLL.md5", testsupport::Md5ListBytes(OpenSslMd5(bytes)));
    }
    void Put(const std::string& path, const std::string& bytes) {
        fs::create_directories((root.Path() / (kServerFolder + path)).parent_path());
        root.Write(kServerFolder + path, bytes);
    }
    testsupport::TempFolder root;
};

testpeers::Frame OpenStatus() {
    return testpeers::Frame{.code = 0x8009, .body = testpeers::BodyWriter().U32(0).U32(0).Bytes()};
}

class UpdatePass : public ::testing::Test {
  protected:
    UpdatePass() {
        fs::create_directory(program.Path() / "data");
        program.Write("data/gameclient.cfg", "ProtocolKey = " + testsupport::ShippedProtocolKey() + "\n");
        fs::copy_file(testsupport::ShippedDataPath("scramble.tbl"), program.Path() / "data/scramble.tbl");
        devUZI::chrSetProgramPath((program.Path() / "KQTA_TC").c_str());
        if (const char* previous = std::getenv("TMPDIR")) previousTemp = previous;
        ::setenv("TMPDIR", temp.Path().c_str(), 1);
        platform::dns::SetServerPort(dns.Port());
        dns.Answer(kInfoService, platform::dns::kTypeSrv,
                   {testpeers::SrvRecord(kInfoService, 0, 0, infoServer.Port(), kInfoHost)});
        dns.Answer(kInfoHost, platform::dns::kTypeA, {testpeers::ARecord(kInfoHost, "127.0.0.1")});
        UpdaterSettings& settings = GetUpdaterSettings();
        settings.dnsServerName = "127.0.0.1";
        settings.infoServerQueryName = kInfoService;
        settings.patchServerQueryName = kUpdateService;
        clock.OnSleep([] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); });
        platform::dialog::InstallBackEnd(&backEnd);
        platform::process::SetStarter(&starter);
        backEnd.stallWait = std::chrono::seconds(30);
        GlobalData.startEnabled = true;
        GlobalData.mode = 0;
        patchList none;
        EXPECT_TRUE(WriteWholeFile(none, u".\\patch.lst"));
    }
    ~UpdatePass() override {
        if (infoThread.joinable()) infoThread.join();
        DiscardMachine();
        GlobalData.dialog = nullptr;
        platform::process::SetStarter(nullptr);
        platform::dialog::InstallBackEnd(nullptr);
        platform::dns::SetServerPort(53);
        devUZI::chrSetProgramPath(nullptr);
        GetUpdaterSettings() = UpdaterSettings();
        if (previousTemp.empty())
            ::unsetenv("TMPDIR");
        else
            ::setenv("TMPDIR", previousTemp.c_str(), 1);
    }

    // The update service at the FTP peer (behind a first record when given a decoy port).
    void Publish(const testpeers::FtpPeerFaults& faults = {}, std::optional<std::uint16_t> secondPort = {}) {
        ftp.emplace(server.root.Path().string(), faults);
        ASSERT_NE(ftp->Port(), 0);
        std::vector<testpeers::DnsRecord> records = {
            testpeers::SrvRecord(kUpdateService, 0, 0, ftp->Port(), "127.0.0.1")};
        if (secondPort)
            records.push_back(testpeers::SrvRecord(kUpdateService, 0, 0, *secondPort, "127.0.0.1"));
        dns.Answer(kUpdateService, platform::dns::kTypeSrv, records);
    }
    // The info server answers one status request: the service is open.
    void ServeStatus() {
        infoServer.Script(1, {OpenStatus()});
        infoThread = std::thread([this] {
            if (infoServer.Accept()) {
                infoServer.Serve(1);
                infoServer.WaitForClientClose();
            }
        });
    }
    // The dialog's messages of the UM_ range, in the order the procedure got them.
    std::int32_t Run() {
        return ShowUpdaterDialog(UpdateDialogTemplate(),
                                 [this](platform::dialog::Dialog& dialog, std::uint32_t message,
                                        std::uintptr_t w, std::intptr_t l) {
                                     if (message > platform::WM_USER && message <= UM_FOLDER_CHECK_FAILED)
                                         messages.push_back(message);
                                     return UpdateDialogProc(dialog, message, w, l);
                                 });
    }
    std::string Launcher() const {
        return platform::process::ModuleFolderOf(reinterpret_cast<const void*>(&UpdateDialogProc)) +
               "Lodestar";
    }

    testsupport::TempFolder program, temp, install;
    testsupport::InFolder inInstall{install.Path()};
    std::string previousTemp;
    UpdateServer server;
    std::optional<testpeers::FtpPeer> ftp;
    testpeers::DnsResponder dns;
    testpeers::GameServerPeer infoServer{
        {testsupport::ShippedProtocolKey(), testsupport::ShippedScrambleTable()}};
    std::thread infoThread;
    devUZI::chrManualClock clock{5000};
    devUZI::chrScopedClock scopedClock{clock};
    platform::dialog::RecordingBackEnd backEnd;
    RecordingStarter starter;
    Messages messages;
};

// The test-centre edition's folder in the user's private temporary folder.
std::string PrivateTemp(const testsupport::TempFolder& temp) {
    return (temp.Path() / ("kq-" + std::to_string(::getuid())) / "KQTA_Updater_TC").string() + "/";
}

TEST_F(UpdatePass, AStartRunsTheThreeSetsInOrderAndStartsTheLauncher) {
    server.Set("info.lst", "info/", "news.txt", "news of the day");
    server.Set("patch.lst", "bin/", "game.dat", "the game's data");
    server.Library("the library as installed");
    install.Write(kLibrary, "the library as installed");
    // The first record is used: the second names a port nothing listens on.
    Publish({}, std::uint16_t{1});
    ServeStatus();
    backEnd.script.push_back([](RecordingDialog& dialog) { EXPECT_TRUE(dialog.Press(IDC_START)); });
    EXPECT_EQ(Run(), kLauncherStarted);
    EXPECT_EQ(messages, (Messages{UM_START_SELF_UPDATE, UM_START_PATCH_UPDATE, UM_UPDATE_COMPLETE}));
    EXPECT_EQ(starter.programs, std::vector<std::string>{Launcher()});
    EXPECT_TRUE(backEnd.boxes.empty());
    EXPECT_EQ(install.Read("INFO/news.txt"), "news of the day");
    EXPECT_EQ(install.Read("game.dat"), "the game's data");
    EXPECT_EQ(install.Read("patch.lst"), server.root.Read(kServerFolder + "list/patch.lst"));
    EXPECT_FALSE(fs::exists(PrivateTemp(temp) + kLibrary)) << "the library was current";
    EXPECT_FALSE(GlobalData.machine);
}

TEST_F(UpdatePass, ANewerLibraryEndsThePassWithFourAndLeavesItVerifiedInTheTemporaryFolder) {
    server.Set("info.lst", "info/", "news.txt", "news");
    server.Set("patch.lst", "bin/", "game.dat", "data");
    server.Library("a newer library");
    install.Write(kLibrary, "the library as installed");
    Publish();
    ServeStatus();
    backEnd.script.push_back([](RecordingDialog& dialog) { EXPECT_TRUE(dialog.Press(IDC_START)); });
    EXPECT_EQ(Run(), kNewUpdaterReady);
    EXPECT_EQ(messages, (Messages{UM_START_SELF_UPDATE, UM_NEW_UPDATER_READY}));
    std::ifstream left(PrivateTemp(temp) + kLibrary, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(left), {}), "a newer library");
    EXPECT_EQ(install.Read(kLibrary), "the library as installed");
    EXPECT_FALSE(install.Exists("game.dat")) << "the patch set waits for the new library";
    EXPECT_TRUE(starter.programs.empty());
}

// A pass whose self-update fetched a library and then failed leaves no trace: the next pass, with the
// library current, goes on to the patch set.
TEST_F(UpdatePass, AFetchOfAnEarlierPassDoesNotEndALaterOneWithFour) {
    server.Set("info.lst", "info/", "news.txt", "news");
    server.Set("patch.lst", "bin/", "game.dat", "data");
    server.Library("the library as installed");
    install.Write(kLibrary, "the library as installed");
    Publish();
    GlobalData.machine = std::make_unique<UpdateMachine>();
    GlobalData.machine->state = UpdateMachine::kSelfDownload;
    updater_update_state_cb_func(*GlobalData.machine);
    GlobalData.machine.reset();
    ServeStatus();
    backEnd.script.push_back([](RecordingDialog& dialog) { EXPECT_TRUE(dialog.Press(IDC_START)); });
    EXPECT_EQ(Run(), kLauncherStarted);
    EXPECT_EQ(messages, (Messages{UM_START_SELF_UPDATE, UM_START_PATCH_UPDATE, UM_UPDATE_COMPLETE}));
}

TEST_F(UpdatePass, ModeOneGoesStraightToThePatchSet) {
    server.Set("patch.lst", "bin/", "game.dat", "data");
    Publish();
    GlobalData.mode = 1;
    GlobalData.startEnabled = false;
    EXPECT_EQ(Run(), kLauncherStarted);
    EXPECT_EQ(messages, Messages{UM_UPDATE_COMPLETE});
    EXPECT_EQ(install.Read("game.dat"), "data");
    EXPECT_FALSE(install.Exists("INFO")) << "no information set";
    EXPECT_EQ(ftp->Count("retr " + kServerFolder + kLibrary), 0);
}

TEST_F(UpdatePass, AShippedListKeyMakesTheRunDemandSignedLists) {
    server.Set("patch.lst", "bin/", "game.dat", "data");
    const testsupport::ListSigningKey key;
    program.Write("data/update_list_key.pem", key.PublicPem());
    program.Write("signing.pem", key.PrivatePem());
    Publish({.signingKey = (program.Path() / "signing.pem").string()});
    GlobalData.mode = 1;
    EXPECT_EQ(Run(), kLauncherStarted);
    EXPECT_EQ(install.Read("game.dat"), "data");
    EXPECT_GE(ftp->Count("retr " + kServerFolder + "list/patch_list.md5.sig"), 1);

    // Another key: the signed lists no longer read, and the run fails with the patch set's code.
    fs::remove(install.Path() / "game.dat");
    program.Write("data/update_list_key.pem", testsupport::ListSigningKey().PublicPem());
    messages.clear();
    backEnd.answers = {platform::IDOK};
    backEnd.script.push_back(testsupport::WaitingStep(
        backEnd, [this] { return !messages.empty(); }, [](RecordingDialog& dialog) { dialog.End(7); }));
    EXPECT_EQ(Run(), 7);
    EXPECT_EQ(messages, Messages{UM_UPDATE_FAILED});
    ASSERT_EQ(backEnd.boxes.size(), 1u);
    EXPECT_EQ(backEnd.boxes[0].text, FindUpdaterError(u"U60")->text);
    EXPECT_FALSE(install.Exists("game.dat"));

    // A key file that holds no key, or that others may write, stops the preparation rather than running
    // unsigned or on a key someone else chose.
    for (const bool othersWrite : {false, true}) {
        program.Write("data/update_list_key.pem", othersWrite ? key.PublicPem() : "no key");
        fs::permissions(program.Path() / "data/update_list_key.pem",
                        othersWrite ? fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_write
                                    : fs::perms::owner_read | fs::perms::owner_write);
        backEnd.boxes.clear();
        backEnd.answers = {platform::IDOK};
        backEnd.script.push_back([](RecordingDialog& dialog) { dialog.End(7); });
        EXPECT_EQ(Run(), 7) << othersWrite;
        ASSERT_EQ(backEnd.boxes.size(), 1u) << othersWrite;
        EXPECT_EQ(backEnd.boxes[0].text, kServerInfoUnavailable);
        EXPECT_FALSE(GlobalData.machine);
        EXPECT_FALSE(install.Exists("game.dat"));
    }
}

// A server whose certificate fails verification ends the run at its first attempt, with its own text in
// place of the one of twenty failed connects.
TEST_F(UpdatePass, AServerCertificateThatFailsVerificationEndsTheRunAtOnce) {
    server.Set("patch.lst", "bin/", "game.dat", "data");
    Publish({.selfSignedTls = true});
    GlobalData.mode = 1;
    backEnd.answers = {platform::IDOK};
    backEnd.script.push_back(testsupport::WaitingStep(
        backEnd, [this] { return !messages.empty(); }, [](RecordingDialog& dialog) { dialog.End(7); }));
    EXPECT_EQ(Run(), 7);
    EXPECT_EQ(messages, Messages{UM_UPDATE_FAILED});
    ASSERT_EQ(backEnd.boxes.size(), 1u);
    EXPECT_EQ(backEnd.boxes[0].text, FindUpdaterError(u"U82")->text);
    EXPECT_EQ(ftp->Count("connect"), 1);
    EXPECT_TRUE(clock.Sleeps().empty());
    EXPECT_FALSE(install.Exists("game.dat"));
}

// Every file of the folder and its bytes.
std::map<std::string, std::string> FilesOf(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), folder).string()] = {std::istreambuf_iterator<char>(in), {}};
    }
    return files;
}

// ".\\INFO\\" as a link to a folder outside the install folder: its list is refused as unwritable and
// the run stops there, nothing outside written, installed or deleted.
TEST_F(UpdatePass, ALinkedInformationFolderIsRefusedAndNothingOutsideIsTouched) {
    server.Set("info.lst", "info/", "news.txt", "news of the day");
    server.Set("patch.lst", "bin/", "game.dat", "the game's data");
    server.Library("the library as installed");
    install.Write(kLibrary, "the library as installed");
    testsupport::TempFolder outside;
    outside.Write("mine.txt", "the user's own");
    fs::create_directory(outside.Path() / "empty");
    fs::create_directory_symlink(outside.Path(), install.Path() / "INFO");
    Publish();
    ServeStatus();
    backEnd.answers = {platform::IDOK};
    backEnd.script.push_back([](RecordingDialog& dialog) { EXPECT_TRUE(dialog.Press(IDC_START)); });
    backEnd.script.push_back(testsupport::WaitingStep(
        backEnd, [this] { return !backEnd.boxes.empty(); }, [](RecordingDialog& dialog) { dialog.End(7); }));
    EXPECT_EQ(Run(), 7);
    ASSERT_EQ(backEnd.boxes.size(), 1u);
    EXPECT_EQ(backEnd.boxes[0].text, FindUpdaterError(u"U05")->text);
    EXPECT_EQ(FilesOf(outside.Path()), (std::map<std::string, std::string>{{"mine.txt", "the user's own"}}));
    EXPECT_TRUE(fs::is_directory(outside.Path() / "empty"));
    EXPECT_TRUE(starter.programs.empty());
}

// Release 5 of the patch set is installed, its stamp beside its list; the server's signed lists name a
// set and a release of their own.
TEST_F(UpdatePass, SignedListsOfAnotherSetOrAnOlderReleaseAreRefusedWithTheirOwnTexts) {
    const testsupport::ListSigningKey key;
    program.Write("data/update_list_key.pem", key.PublicPem());
    program.Write("signing.pem", key.PrivatePem());
    struct Case {
        const char* name;
        bool signs;
        int set;  // 0: the list's own
        int serial;
        const char* served;
        const char16_t* code;  // nullptr: the run ends current
    };
    const Case kCases[] = {
        {"the patch set's release 6", true, 0, 6, "release 6", nullptr},
        {"the information set's list", true, 2, 6, "release 6", u"U80"},
        {"the updater library's list", true, 3, 6, "release 6", u"U80"},
        {"release 4", true, 0, 4, "release 4", u"U81"},
        {"release 5 again", true, 0, 5, "release 5", nullptr},
        {"no signature", false, 0, 6, "release 6", u"U60"},
    };
    // The stamp as the server wrote release 5's: the patch set, serial 5 (its signature is not read).
    const std::string installedStamp = std::string("KQLS\x01\0\0\0\x05\0\0\0", 12) + std::string(64, '\x33');
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        server.Set("patch.lst", "bin/", "game.dat", "release 5");
        fs::copy_file(server.root.Path() / (kServerFolder + "list/patch.lst"), install.Path() / "patch.lst",
                      fs::copy_options::overwrite_existing);
        install.Write("game.dat", "release 5");
        install.Write("patch_list.md5.sig", installedStamp);
        server.Set("patch.lst", "bin/", "game.dat", c.served);
        fs::remove(server.root.Path() / (kServerFolder + "list/patch_list.md5.sig"));
        testpeers::FtpPeerFaults faults;
        if (c.signs) {
            faults.signingKey = (program.Path() / "signing.pem").string();
            faults.signedSet = c.set;
            faults.signedSerial = c.serial;
        }
        Publish(faults);
        const auto before = FilesOf(install.Path());
        GlobalData.mode = 1;
        messages.clear();
        backEnd.boxes.clear();
        if (c.code) {
            // A signature that is not there is a failed download first.
            backEnd.answers = {platform::IDOK, platform::IDOK};
            backEnd.script.push_back(testsupport::WaitingStep(
                backEnd, [this] { return !messages.empty(); },
                [](RecordingDialog& dialog) { dialog.End(7); }));
            EXPECT_EQ(Run(), 7);
            EXPECT_EQ(messages, Messages{UM_UPDATE_FAILED});
            ASSERT_EQ(backEnd.boxes.size(), c.signs ? 1u : 2u);
            EXPECT_EQ(backEnd.boxes.back().text, FindUpdaterError(c.code)->text);
            EXPECT_EQ(FilesOf(install.Path()), before);
            EXPECT_EQ(ftp->Count("retr " + kServerFolder + "bin/game.dat"), 0);
        } else {
            EXPECT_EQ(Run(), kLauncherStarted);
            EXPECT_EQ(messages, Messages{UM_UPDATE_COMPLETE});
            EXPECT_TRUE(backEnd.boxes.empty());
            EXPECT_EQ(install.Read("game.dat"), c.served);
            // The release installed again finds the set current: nothing but the lists is fetched.
            if (c.serial == 5) {
                EXPECT_EQ(ftp->Count("retr " + kServerFolder + "bin/game.dat"), 0);
            }
            // The stamp of the release now installed is kept for the next run.
            const std::string kept = install.Read("patch_list.md5.sig");
            EXPECT_EQ(kept, server.root.Read(kServerFolder + "list/patch_list.md5.sig"));
            EXPECT_EQ(kept.substr(0, 12),
                      std::string("KQLS\x01\0\0\0", 8) + char(c.serial) + std::string(3, '\0'));
        }
        ftp.reset();
    }
}

// A dialog that its procedure ends while the patch set runs cancels the run and stops its worker while
// the dialog is still there.
TEST_F(UpdatePass, ADialogEndedDuringARunStopsTheRun) {
    constexpr std::uint32_t kEndNow = platform::WM_USER + 99;
    server.Set("patch.lst", "bin/", "game.dat", "data");
    // The run keeps trying to log in, twenty times, until it is cancelled.
    Publish({.refuseLogins = true});
    GlobalData.mode = 1;
    backEnd.script.push_back([](RecordingDialog& dialog) {
        ASSERT_TRUE(GlobalData.machine);
        dialog.Post(kEndNow);
    });
    const auto procedure = [](platform::dialog::Dialog& dialog, std::uint32_t message, std::uintptr_t w,
                              std::intptr_t l) {
        if (message == kEndNow) dialog.End(7);
        return UpdateDialogProc(dialog, message, w, l);
    };
    EXPECT_EQ(ShowUpdaterDialog(UpdateDialogTemplate(), procedure), 7);
    EXPECT_FALSE(GlobalData.machine);
    EXPECT_EQ(GlobalData.dialog, nullptr);
    EXPECT_TRUE(starter.programs.empty());
}

// One edition's patch set as its run starts it: an install folder of its own, its server folder, and the
// edition's folder in the user's temporary folder.
struct EditionRun {
    explicit EditionRun(const UpdaterEdition& edition) : edition(edition) {
        machine.stateCallback = [this](UpdateMachine& m) {
            std::lock_guard guard(lock);
            states.push_back(m.state);
            ended.notify_all();
        };
        machine.errorCallback = [this](UpdateMachine&, std::int32_t code, std::int32_t) {
            std::lock_guard guard(lock);
            codes.push_back(code);
        };
        patchList none;
        EXPECT_TRUE(WriteWholeFile(none, Folder() + u"patch.lst"));
    }
    std::u16string Folder() const { return testsupport::ListPath(install.Path()) + u"\\"; }
    bool Start(std::uint16_t port) {
        const std::optional<std::u16string> temp = RunTempFolder(edition.table);
        if (!temp || !machine.Init(u"127.0.0.1", port, u"anonymous", u"kq@example.invalid")) return false;
        const std::u16string server(edition.editionServerFolder);
        return machine.StartFileUpdate(Folder(), *temp + u"kqta\\", server + u"bin\\", u"patch.lst",
                                       u"patch_list.md5", Folder(), *temp, server + u"list\\", true, true);
    }
    std::vector<std::int32_t> Wait() {
        std::unique_lock guard(lock);
        ended.wait_for(guard, std::chrono::seconds(30),
                       [this] { return !states.empty() && states.back() >= UpdateMachine::kFinished; });
        return states;
    }

    const UpdaterEdition& edition;
    testsupport::TempFolder install;
    UpdateMachine machine;
    std::mutex lock;
    std::condition_variable ended;
    std::vector<std::int32_t> states, codes;
};

// KQTA and KQTA_TC of one user update side by side: the test-centre run is held in the middle of its
// download while the normal edition's run starts (clearing partial files), fetches lists and a file of
// the same names and ends; then the held run goes on. Each keeps to its own temporary folder, so both end
// with their own files.
class EditionsSideBySide : public ::testing::Test {
  protected:
    EditionsSideBySide() {
        if (const char* previous = std::getenv("TMPDIR")) previousTemp_ = previous;
        ::setenv("TMPDIR", temp_.Path().c_str(), 1);
    }
    ~EditionsSideBySide() override {
        previousTemp_.empty() ? ::unsetenv("TMPDIR") : ::setenv("TMPDIR", previousTemp_.c_str(), 1);
    }

    // The hold of the test-centre run; it outlives the runs, whose workers may still wait on it.
    std::mutex lock;
    std::condition_variable changed;
    bool held = false, released = false;

  private:
    testsupport::TempFolder temp_;
    std::string previousTemp_;
};

TEST_F(EditionsSideBySide, BothRunsCompleteEachInItsOwnTemporaryFolder) {
    testsupport::TempFolder served;
    EditionRun normal(kNormalEdition), testCentre(kTestCentreEdition);
    std::map<const EditionRun*, std::string> bytes;
    for (EditionRun* run : {&normal, &testCentre}) {
        std::string folder = platform::Utf16ToUtf8(run->edition.editionServerFolder);
        folder.back() = '/';
        bytes[run] = std::string(std::size_t{3} << 20, run == &normal ? 'n' : 't');
        fs::create_directories(served.Path() / (folder + "bin"));
        fs::create_directories(served.Path() / (folder + "list"));
        served.Write(folder + "bin/big.dat", bytes[run]);
        patchList published;
        published.records.push_back(Record(u"big.dat", bytes[run]));
        ASSERT_TRUE(
            WriteWholeFile(published, testsupport::ListPath(served.Path() / (folder + "list/patch.lst"))));
        served.Write(folder + "list/patch_list.md5",
                     testsupport::Md5ListBytes(OpenSslMd5(served.Read(folder + "list/patch.lst"))));
    }
    testpeers::FtpPeer peer(served.Path().string());
    ASSERT_NE(peer.Port(), 0);

    testCentre.machine.progressCallback = [&](UpdateMachine& m, std::int32_t event) {
        if (event != 6 || m.currentFile != u"big.dat") return;
        std::unique_lock guard(lock);
        if (held) return;
        held = true;
        changed.notify_all();
        changed.wait_for(guard, std::chrono::seconds(30), [&] { return released; });
    };
    ASSERT_TRUE(testCentre.Start(peer.Port()));
    {
        std::unique_lock guard(lock);
        ASSERT_TRUE(changed.wait_for(guard, std::chrono::seconds(30), [&] { return held; }));
    }
    ASSERT_TRUE(normal.Start(peer.Port()));
    const std::vector<std::int32_t> kFullRun = {2, 3, 4, 5, 6, 7, 8, 9, 15};
    EXPECT_EQ(normal.Wait(), kFullRun);
    {
        std::lock_guard guard(lock);
        released = true;
        changed.notify_all();
    }
    EXPECT_EQ(testCentre.Wait(), kFullRun);
    for (EditionRun* run : {&normal, &testCentre}) {
        EXPECT_EQ(run->codes, std::vector<std::int32_t>{})
            << platform::Utf16ToUtf8(run->edition.table.mutexName);
        EXPECT_TRUE(run->install.Read("big.dat") == bytes[run])
            << platform::Utf16ToUtf8(run->edition.table.mutexName);
    }
}

// The information set's start on a machine that was never connected: ".\INFO\" is made and an empty
// "info.lst" written first; the start that answers false then posts UM_UPDATE_FAILED.
TEST(InfoSetStart, MakesTheFolderAndItsEmptyListAndAFailedStartPostsUpdateFailed) {
    testsupport::TempFolder install;
    testsupport::InFolder inInstall(install.Path());
    testsupport::ProbeDialog dialog(UpdateDialogTemplate());
    GlobalData.dialog = &dialog;
    GlobalData.machine = std::make_unique<UpdateMachine>();
    StartInfoUpdateRun();
    EXPECT_EQ(dialog.TakeMessages(), Messages{UM_UPDATE_FAILED});
    EXPECT_TRUE(dialog.Control(std::uint16_t(IDC_FIRST_STEP_MARK + 2))->visible);
    patchList list;
    ASSERT_TRUE(ReadFileList(list, u".\\INFO\\info.lst"));
    EXPECT_TRUE(list.records.empty());

    // A list that cannot be written: U05, the machine discarded, no run.
    fs::remove(install.Path() / "INFO/info.lst");
    fs::create_directory(install.Path() / "INFO/info.lst");
    StartInfoUpdateRun();
    ASSERT_EQ(dialog.boxes.size(), 1u);
    EXPECT_EQ(dialog.boxes[0], FindUpdaterError(u"U05")->text);
    EXPECT_FALSE(GlobalData.machine);
    EXPECT_EQ(dialog.TakeMessages(), Messages{});
    GlobalData.dialog = nullptr;
}

}  // namespace
}  // namespace updater
