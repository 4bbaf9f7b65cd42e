// The update plan, the file update and the self-update: the machine run against the FTP peer over a
// server tree the tests make with the list writer and OpenSSL's digests, in temporary folders.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "patch_lib/commonUtilFunc.h"
#include "patch_lib/fileUpdater.h"
#include "patch_lib/patchList.h"
#include "platform/process/ProcessStart.h"
#include "platform/text/Utf8.h"
#include "tests/peers/FtpPeer.h"
#include "tests/support/ListPaths.h"
#include "tests/support/ListSigningKey.h"
#include "tests/support/Md5ListFiles.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Umask.h"
#include "tests/support/WalkByNames.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ListPath;
using testsupport::Md5ListBytes;
using testsupport::OpenSslMd5;
using testsupport::TempFolder;

constexpr auto kGenerous = std::chrono::seconds(20);

std::vector<std::uint8_t> AsDigest(const std::string& bytes) { return {bytes.begin(), bytes.end()}; }

fileRecord Record(const std::u16string& path, const std::string& bytes) {
    fileRecord record(path);
    record.size = static_cast<std::uint32_t>(bytes.size());
    record.digest = AsDigest(OpenSslMd5(bytes));
    return record;
}

std::string Disk(const std::u16string& listPath) {
    std::string path = platform::Utf16ToUtf8(listPath);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Every file below the folder with its bytes, by path relative to it.
std::map<std::string, std::string> Tree(const fs::path& folder) {
    std::map<std::string, std::string> files;
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), folder).string()] = {std::istreambuf_iterator<char>(in), {}};
    }
    return files;
}

// The update server's folder: the set's files under bin/, its list and MD5 list under list/, the
// self-update's file and MD5 list under self/.
class ServerTree {
  public:
    void File(const std::u16string& path, const std::string& bytes) {
        Put("bin/" + Disk(path), bytes);
        list.records.push_back(Record(path, bytes));
    }
    // The list written by the list writer, and its MD5 list.
    void Publish() {
        fs::create_directories(root.Path() / "list");
        ASSERT_TRUE(WriteWholeFile(list, ListPath(root.Path() / "list/patch.lst")));
        Put("list/patch_list.md5", Md5ListBytes(OpenSslMd5(root.Read("list/patch.lst"))));
    }
    void Put(const std::string& path, const std::string& bytes) {
        fs::create_directories((root.Path() / path).parent_path());
        root.Write(path, bytes);
    }
    std::string ListBytes() const { return root.Read("list/patch.lst"); }

    TempFolder root;
    patchList list;
};

// The states, progress events ("e<n>") and error codes ("c<n>") of the runs, and the end of each run.
class RunTrace {
  public:
    explicit RunTrace(UpdateMachine& machine) {
        machine.stateCallback = [this](UpdateMachine& m) {
            std::lock_guard guard(lock_);
            states_.push_back(m.state);
            if (m.state >= UpdateMachine::kFinished) {
                ++ends_;
                ended_.notify_all();
            }
        };
        machine.progressCallback = [this](UpdateMachine& m, std::int32_t event) {
            {
                std::lock_guard guard(lock_);
                if (event != 6) lines_.push_back("e" + std::to_string(event));
            }
            if (onEvent) onEvent(m, event);
        };
        machine.errorCallback = [this](UpdateMachine&, std::int32_t code, std::int32_t) {
            std::lock_guard guard(lock_);
            lines_.push_back("c" + std::to_string(code));
            codes_.push_back(code);
        };
    }
    // The states of the run once it ended and the worker is idle again.
    std::vector<std::int32_t> Wait(UpdateMachine& machine) {
        std::unique_lock guard(lock_);
        EXPECT_TRUE(ended_.wait_for(guard, kGenerous, [&] { return ends_ > 0; }));
        guard.unlock();
        const auto deadline = std::chrono::steady_clock::now() + kGenerous;
        while (machine.BusyCount() != 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        guard.lock();
        return states_;
    }
    void Clear() {
        std::lock_guard guard(lock_);
        states_.clear();
        lines_.clear();
        codes_.clear();
        ends_ = 0;
    }
    std::vector<std::int32_t> Codes() {
        std::lock_guard guard(lock_);
        return codes_;
    }
    std::vector<std::string> Lines() {
        std::lock_guard guard(lock_);
        return lines_;
    }
    int Count(const std::string& line) {
        const auto lines = Lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    std::function<void(UpdateMachine&, std::int32_t)> onEvent;

  private:
    std::mutex lock_;
    std::condition_variable ended_;
    std::vector<std::int32_t> states_, codes_;
    std::vector<std::string> lines_;
    int ends_ = 0;
};

using States = std::vector<std::int32_t>;
using Paths = std::vector<std::u16string>;

// The client's side: the install folder and the temporary folder, with the machine that updates them.
class UpdateRun : public ::testing::Test {
  protected:
    UpdateRun() {
        fs::create_directories(Install());
        fs::create_directories(Temp());
        machine.tempRoot = Folder(Temp());
        machine.freeSpace = [this](const std::string& folder) {
            askedFolders.push_back(folder);
            return freeBytes;
        };
    }
    fs::path Install() const { return client.Path() / "install"; }
    fs::path Temp() const { return client.Path() / "temp"; }
    std::u16string Folder(const fs::path& path) const { return ListPath(path) + u"\\"; }

    // The installed list, written by the list writer.
    void InstallList(const patchList& list) {
        ASSERT_TRUE(WriteWholeFile(list, Folder(Install()) + u"patch.lst"));
    }
    std::string InstalledListBytes() const { return client.Read("install/patch.lst"); }

    void Connect(testpeers::FtpPeer& peer) {
        ASSERT_NE(peer.Port(), 0);
        ASSERT_TRUE(machine.Init(u"127.0.0.1", peer.Port(), u"anonymous", u"kq@example.invalid"));
    }
    States RunFileUpdate(bool installAfterDownload = true) {
        trace.Clear();
        EXPECT_TRUE(machine.StartFileUpdate(Folder(Install()), Folder(Temp() / "kqta"), u"bin\\",
                                            u"patch.lst", u"patch_list.md5", Folder(Install()),
                                            Folder(Temp()), u"list\\", true, installAfterDownload));
        return trace.Wait(machine);
    }
    States RunSelfUpdate(bool installAfterDownload = false, const std::u16string& file = u"u.dll") {
        trace.Clear();
        EXPECT_TRUE(machine.StartSelfUpdate(Folder(Install()), Folder(Temp()), u"self\\", file, u"u.md5",
                                            false, installAfterDownload));
        return trace.Wait(machine);
    }

    // A folder beside the install folder, and a link to it inside the install folder ("link", relative
    // like one a user would make), which no update may write or delete through.
    void LinkOutside() {
        fs::create_directories(client.Path() / "outside");
        client.Write("outside/gone.txt", "mine");
        fs::create_directory_symlink("../outside", Install() / "link");
    }
    std::map<std::string, std::string> Outside() const { return Tree(client.Path() / "outside"); }

    TempFolder client;
    ServerTree server;
    UpdateMachine machine;
    RunTrace trace{machine};
    std::optional<std::uint64_t> freeBytes = std::uint64_t{1} << 40;
    std::vector<std::string> askedFolders;
};

// The plan alone: state 5 over lists written into the folders, then the fields it leaves.
class Plan : public UpdateRun {
  protected:
    void MakePlan(const patchList& installed, const patchList& fetched) {
        InstallList(installed);
        ASSERT_TRUE(WriteWholeFile(fetched, Folder(Temp()) + u"patch.lst"));
        machine.installRoot = Folder(Install());
        machine.listInstallFolder = Folder(Install());
        machine.listTempFolder = Folder(Temp());
        machine.listName = u"patch.lst";
        machine.SetState(UpdateMachine::kCompareLists);
        machine.StepCompareLists();
    }
    static std::vector<std::u16string> PathsOf(const fileRecordList& records) {
        std::vector<std::u16string> paths;
        for (const fileRecord& record : records) paths.push_back(record.path);
        return paths;
    }
};

TEST_F(Plan, ComparesTheListsAndSparesOnlyObsoleteFilesThatAKeepPatternFindsOnDisk) {
    struct Case {
        const char* name;
        std::vector<fileRecord> installed, fetched;
        std::vector<std::u16string> patterns;
        std::vector<std::string> onDisk;
        Paths changed, added, deleted;
        std::uint32_t total;
    };
    const fileRecord a = Record(u"a.bin", "aaa"), a2 = Record(u"A.BIN", "aaaa"), b = Record(u"b.bin", "bb");
    const fileRecord saved = Record(u"SAVE\\a.dat", "s"), gone = Record(u"SAVE\\b.dat", "t");
    const fileRecord folder = Record(u"save", "f");
    const Case kCases[] = {
        {"identical lists", {a, b}, {a, b}, {}, {}, {}, {}, {}, 0},
        {"no installed records", {}, {a, b}, {}, {}, {}, {u"a.bin", u"b.bin"}, {}, 5},
        {"changed digest, path in another case", {a}, {a2, b}, {}, {}, {u"A.BIN"}, {u"b.bin"}, {}, 6},
        {"obsolete files",
         {a, saved, gone},
         {a},
         {},
         {"SAVE/a.dat"},
         {},
         {},
         {u"SAVE\\a.dat", u"SAVE\\b.dat"},
         0},
        {"a keep pattern spares the file on disk, ignoring case",
         {a, saved, gone},
         {a},
         {u"save\\*.dat"},
         {"SAVE/a.dat"},
         {},
         {},
         {u"SAVE\\b.dat"},
         0},
        {"a pattern naming a folder spares nothing",
         {a, folder},
         {a},
         {u"save"},
         {"save/x.dat"},
         {},
         {},
         {u"save"},
         0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Install());
        fs::create_directories(Install());
        for (const std::string& file : c.onDisk) {
            fs::create_directories((Install() / file).parent_path());
            client.Write("install/" + file, "x");
        }
        patchList installed, fetched;
        for (const fileRecord& record : c.installed) installed.records.push_back(record);
        for (const fileRecord& record : c.fetched) fetched.records.push_back(record);
        for (const std::u16string& pattern : c.patterns) fetched.patterns.push_back(pattern);
        machine.downloadedBytes = 1234;  // as an earlier run left it
        MakePlan(installed, fetched);
        EXPECT_EQ(machine.state, UpdateMachine::kCheckDiskSpace);
        EXPECT_EQ(PathsOf(machine.changedFiles), c.changed);
        EXPECT_EQ(PathsOf(machine.addedFiles), c.added);
        EXPECT_EQ(PathsOf(machine.deleteFiles), c.deleted);
        EXPECT_EQ(machine.downloadTotal, c.total);
        EXPECT_EQ(machine.downloadedBytes, 0u);
    }
}

TEST_F(Plan, AListThatCannotBeReadStopsWithItsCode) {
    patchList good, otherTag;
    otherTag.tag = u"KQPX";
    MakePlan(good, otherTag);
    EXPECT_EQ(machine.state, UpdateMachine::kError);
    EXPECT_EQ(trace.Codes(), std::vector<std::int32_t>{12});
    trace.Clear();
    // The failed read leaves no tag behind that the next list would have to carry.
    MakePlan(otherTag, good);
    EXPECT_EQ(machine.state, UpdateMachine::kError);
    EXPECT_EQ(trace.Codes(), std::vector<std::int32_t>{13});
    trace.Clear();
    MakePlan(good, good);
    EXPECT_EQ(machine.state, UpdateMachine::kCheckDiskSpace);
}

// A record to install or delete whose way passes a link inside the install folder is refused with its
// list, as one that steps out of the folder is; one in a folder not made yet, or whose last name is a
// link, is not.
TEST_F(Plan, ARecordWhoseWayPassesALinkRefusesItsList) {
    LinkOutside();
    client.Write("install/file-link-target", "t");
    fs::create_symlink("file-link-target", Install() / "linked.txt");
    struct Case {
        const char* name;
        std::vector<fileRecord> installed, fetched;
        std::vector<std::int32_t> codes;
    };
    const fileRecord via = Record(u"link\\via.txt", "via"), gone = Record(u"link\\gone.txt", "mine");
    const fileRecord fresh = Record(u"new\\deep\\a.txt", "a"), linked = Record(u"linked.txt", "l");
    const Case kCases[] = {
        {"an added file", {}, {via}, {12}},
        {"an added file, the link spelt in another case", {}, {Record(u"LINK\\sub\\via.txt", "v")}, {12}},
        {"a changed file", {gone}, {Record(u"link\\gone.txt", "new")}, {12}},
        {"an obsolete file", {gone}, {}, {13}},
        {"folders to be made and a link as the last name", {linked}, {fresh}, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        trace.Clear();
        patchList installed, fetched;
        for (const fileRecord& record : c.installed) installed.records.push_back(record);
        for (const fileRecord& record : c.fetched) fetched.records.push_back(record);
        MakePlan(installed, fetched);
        EXPECT_EQ(trace.Codes(), c.codes);
        EXPECT_EQ(machine.state, c.codes.empty() ? UpdateMachine::kCheckDiskSpace : UpdateMachine::kError);
    }
    EXPECT_EQ(Outside(), (std::map<std::string, std::string>{{"gone.txt", "mine"}}));
}

const States kFullRun = {2, 3, 4, 5, 6, 7, 8, 9, 15};

TEST_F(UpdateRun, AFreshInstallFetchesTheServersTreeAndItsList) {
    server.File(u"data\\map\\a.bin", std::string(70000, 'a'));
    server.File(u"b.dat", "bee");
    server.Publish();
    InstallList(patchList());
    testpeers::FtpPeer peer(server.root.Path().string());
    Connect(peer);
    EXPECT_EQ(RunFileUpdate(), kFullRun);
    EXPECT_EQ(trace.Codes(), std::vector<std::int32_t>{});
    auto installed = Tree(Install());
    EXPECT_EQ(installed["patch.lst"], server.ListBytes());
    installed.erase("patch.lst");
    EXPECT_EQ(installed, Tree(server.root.Path() / "bin"));
    // The folders stay under the temporary root; the copies and the lists are gone.
    EXPECT_TRUE(fs::is_directory(Temp() / "kqta/data/map"));
    EXPECT_EQ(Tree(Temp()), (std::map<std::string, std::string>{}));
    // The space was asked on the volume of each root, the one not made yet through the folder above it.
    EXPECT_EQ(askedFolders, (std::vector<std::string>{Install().string() + "/", Temp().string()}));
    EXPECT_EQ(peer.Count("retr list/patch_list.md5"), 1);
    EXPECT_EQ(peer.Count("retr bin/data/map/a.bin"), 1);
    EXPECT_FALSE(machine.connected);  // closed after the download
}

// What a run killed in mid-transfer left under the gets' temporary names goes when the next run starts;
// other files of the temporary folders and the install folder's files stay.
TEST_F(UpdateRun, PartialFilesOfAKilledRunAreRemovedWhenTheNextRunStarts) {
    server.File(u"a.bin", "aaa");
    server.Publish();
    InstallList(patchList());
    fs::create_directories(Temp() / "kqta/data");
    for (const char* left : {"temp/kqta/data/a.bin.part0", "temp/patch.lst.part1"})
        client.Write(left, "half");
    const std::map<std::string, std::string> kept = {{"install/b.bin.part0", "mine"},
                                                     {"temp/notes.part", "n"},
                                                     {"temp/kqta/x.part123", "x"},
                                                     {"temp/kqta/y.partz", "y"}};
    for (const auto& [path, bytes] : kept) client.Write(path, bytes);
    ASSERT_TRUE(client.Exists("temp/kqta/data/a.bin.part0"));
    testpeers::FtpPeer peer(server.root.Path().string());
    Connect(peer);
    EXPECT_EQ(RunFileUpdate(), kFullRun);
    EXPECT_FALSE(client.Exists("temp/kqta/data/a.bin.part0"));
    EXPECT_FALSE(client.Exists("temp/patch.lst.part1"));
    for (const auto& [path, bytes] : kept) EXPECT_EQ(client.Read(path), bytes) << path;
    EXPECT_EQ(client.Read("install/a.bin"), "aaa");

    client.Write("temp/u.dll.part12", "half");
    server.Put("self/u.dll", "updater 2");
    server.Put("self/u.md5", Md5ListBytes(OpenSslMd5("updater 2")));
    EXPECT_EQ(RunSelfUpdate(), (States{10, 11, 12, 15}));
    EXPECT_FALSE(client.Exists("temp/u.dll.part12"));
    EXPECT_EQ(client.Read("temp/u.dll"), "updater 2");
}

// The lists come from a file system that ignores case: an installed file spelt in another case on the
// disk is the record's, and an update of it replaces it in place rather than beside it.
TEST_F(UpdateRun, ARecordInAnotherCaseThanTheInstalledFileReplacesIt) {
    fs::create_directories(Install() / "Data");
    client.Write("install/Data/Map.DAT", "old map");
    patchList installed;
    installed.records.push_back(Record(u"data\\map.dat", "old map"));
    InstallList(installed);
    server.File(u"DATA\\MAP.dat", "new map");
    server.Publish();
    testpeers::FtpPeer peer(server.root.Path().string());
    Connect(peer);
    EXPECT_EQ(RunFileUpdate(), kFullRun);
    auto tree = Tree(Install());
    tree.erase("patch.lst");
    EXPECT_EQ(tree, (std::map<std::string, std::string>{{"Data/Map.DAT", "new map"}}));
}

TEST_F(UpdateRun, AnUpdateReplacesChangedFilesAndDeletesObsoleteOnesButTheKeptOnes) {
    patchList old;
    for (const auto& [path, bytes] : std::vector<std::pair<std::u16string, std::string>>{
             {u"a.bin", "old a"}, {u"gone.bin", "gone"}, {u"save\\x.dat", "mine"}, {u"keep.bin", "same"}}) {
        old.records.push_back(Record(path, bytes));
        fs::create_directories((Install() / Disk(path)).parent_path());
        client.Write("install/" + Disk(path), bytes);
    }
    InstallList(old);
    server.File(u"a.bin", "new a");
    server.File(u"keep.bin", "same");
    server.list.patterns.push_back(u"SAVE\\*.dat");
    server.Publish();
    testpeers::FtpPeer peer(server.root.Path().string());
    Connect(peer);
    EXPECT_EQ(RunFileUpdate(), kFullRun);
    EXPECT_EQ(Tree(Install()), (std::map<std::string, std::string>{{"a.bin", "new a"},
                                                                   {"keep.bin", "same"},
                                                                   {"save/x.dat", "mine"},
                                                                   {"patch.lst", server.ListBytes()}}));
    EXPECT_EQ(peer.Count("retr bin/keep.bin"), 0);
    EXPECT_EQ(machine.downloadTotal, 5u);
    EXPECT_EQ(machine.downloadedBytes, 5u);
}

TEST_F(UpdateRun, IdenticalRecordsStillGoThroughTheInstallOfTheListAlone) {
    server.File(u"a.bin", "aaa");
    server.list.patterns.push_back(u"*.sav");  // the lists differ in their bytes only
    server.Publish();
    patchList installed;
    installed.records.push_back(Record(u"a.bin", "aaa"));
    InstallList(installed);
    client.Write("install/a.bin", "aaa");
    testpeers::FtpPeer peer(server.root.Path().string());
    Connect(peer);
    EXPECT_EQ(RunFileUpdate(), kFullRun);
    EXPECT_EQ(trace.Count("e12"), 1);
    EXPECT_EQ(trace.Count("e13"), 1);
    EXPECT_EQ(InstalledListBytes(), server.ListBytes());
    EXPECT_EQ(peer.Count("retr bin/a.bin"), 0);
}

TEST_F(UpdateRun, ACurrentSetFetchesOnlyTheMd5List) {
    server.File(u"a.bin", "aaa");
    server.Publish();
    InstallList(server.list);
    testpeers::FtpPeer peer(server.root.Path().string());
    Connect(peer);
    EXPECT_EQ(RunFileUpdate(), (States{2, 3, 9, 15}));
    const auto events = peer.Events();
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](auto& e) { return e.rfind("retr", 0) == 0; }),
              1);
    EXPECT_EQ(peer.Count("retr list/patch_list.md5"), 1);
    EXPECT_FALSE(client.Exists("temp/patch_list.md5"));
}

TEST_F(UpdateRun, AServerFileThatIsNotItsRecordIsNeverInstalled) {
    struct Case {
        const char* name;
        std::string served;
        testpeers::FtpPeerFaults faults;
    };
    const Case kCases[] = {
        {"another size", "bee and more", {}},
        {"the right size with other bytes", "bee", {.otherBytes = "b.dat"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ServerTree tree;
        tree.File(u"b.dat", "bee");
        tree.Publish();
        tree.Put("bin/b.dat", c.served);
        InstallList(patchList());
        const std::string before = InstalledListBytes();
        testpeers::FtpPeer peer(tree.root.Path().string(), c.faults);
        Connect(peer);
        EXPECT_EQ(RunFileUpdate(), (States{2, 3, 4, 5, 6, 7, 17}));
        EXPECT_EQ(trace.Codes(), (std::vector<std::int32_t>{3, 9}));
        EXPECT_FALSE(client.Exists("install/b.dat"));
        EXPECT_EQ(InstalledListBytes(), before);
    }
}

TEST_F(UpdateRun, EachVolumeMustHoldMoreThanTwiceTheDownload) {
    struct Case {
        const char* name;
        std::optional<std::uint64_t> install, temp;
        States states;
        std::vector<std::int32_t> codes;
    };
    const std::uint64_t twice = 2 * 5;
    const Case kCases[] = {
        {"one byte more on each", twice + 1, twice + 1, kFullRun, {}},
        {"exactly twice on the install volume", twice, twice + 1, {2, 3, 4, 5, 6, 17}, {14}},
        {"exactly twice on the temporary volume", twice + 1, twice, {2, 3, 4, 5, 6, 17}, {15}},
        {"a failed query", std::nullopt, twice + 1, {2, 3, 4, 5, 6, 17}, {14}},
    };
    server.File(u"a.bin", "aaaaa");
    server.Publish();
    testpeers::FtpPeer peer(server.root.Path().string());
    Connect(peer);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        InstallList(patchList());
        const std::string install = Disk(ListPath(Install()));
        machine.freeSpace = [&](const std::string& folder) {
            return folder.rfind(install, 0) == 0 ? c.install : c.temp;
        };
        EXPECT_EQ(RunFileUpdate(), c.states);
        EXPECT_EQ(trace.Codes(), c.codes);
    }
}

TEST_F(UpdateRun, WithoutInstallTheFilesStayInTheTemporaryFolder) {
    server.File(u"data\\map\\a.bin", "map");
    server.Publish();
    InstallList(patchList());
    const std::string before = InstalledListBytes();
    testpeers::FtpPeer peer(server.root.Path().string());
    Connect(peer);
    EXPECT_EQ(RunFileUpdate(false), (States{2, 3, 4, 5, 6, 7, 15}));
    EXPECT_EQ(client.Read("temp/kqta/data/map/a.bin"), "map");
    EXPECT_FALSE(client.Exists("install/data"));
    EXPECT_EQ(InstalledListBytes(), before);
}

TEST_F(UpdateRun, ACancelBetweenTwoInstalledFilesKeepsTheOldListAndTheNextRunPlansFromIt) {
    patchList old;
    old.records.push_back(Record(u"gone.bin", "gone"));
    client.Write("install/gone.bin", "gone");
    InstallList(old);
    const std::string before = InstalledListBytes();
    server.File(u"a.bin", "aaa");
    server.File(u"b.bin", "bbb");
    server.Publish();
    testpeers::FtpPeer peer(server.root.Path().string());
    Connect(peer);
    trace.onEvent = [](UpdateMachine& m, std::int32_t event) {
        if (event == 13 && m.currentFile == u"a.bin") m.Cancel();
    };
    EXPECT_EQ(RunFileUpdate(), (States{2, 3, 4, 5, 6, 7, 8, 16}));
    EXPECT_EQ(client.Read("install/a.bin"), "aaa");
    EXPECT_FALSE(client.Exists("install/b.bin"));
    EXPECT_TRUE(client.Exists("install/gone.bin"));
    EXPECT_EQ(InstalledListBytes(), before);

    trace.onEvent = nullptr;
    Connect(peer);  // clears the cancel
    EXPECT_EQ(RunFileUpdate(), kFullRun);
    EXPECT_EQ(machine.changedFiles.size() + machine.addedFiles.size(), 2u);
    EXPECT_EQ(trace.Count("e11"), 3);  // the list and both copies were still in the temporary folder
    EXPECT_EQ(peer.Count("retr bin/a.bin"), 1);
    EXPECT_EQ(Tree(Install()), (std::map<std::string, std::string>{
                                   {"a.bin", "aaa"}, {"b.bin", "bbb"}, {"patch.lst", server.ListBytes()}}));
}

// The server's list names a file through the link and the installed list one that it no longer has: the
// run stops at the plan with the box for a bad list, nothing fetched, installed or deleted.
TEST_F(UpdateRun, ALinkedFolderInTheInstallFolderStopsTheRunBeforeAnythingIsWritten) {
    LinkOutside();
    patchList installed;
    installed.records.push_back(Record(u"link\\gone.txt", "mine"));
    InstallList(installed);
    const std::string installedList = InstalledListBytes();
    server.File(u"a.bin", "aaa");
    server.File(u"link\\via.txt", "via");
    server.Publish();
    testpeers::FtpPeer peer(server.root.Path().string());
    Connect(peer);
    EXPECT_EQ(RunFileUpdate(), (States{2, 3, 4, 5, 17}));
    EXPECT_EQ(trace.Codes(), std::vector<std::int32_t>{12});
    EXPECT_EQ(Outside(), (std::map<std::string, std::string>{{"gone.txt", "mine"}}));
    EXPECT_EQ(InstalledListBytes(), installedList);
    EXPECT_FALSE(client.Exists("install/a.bin"));
    EXPECT_EQ(peer.Count("retr bin/a.bin"), 0);

    // Without the new record the obsolete one alone refuses the installed list.
    server.list.records.RemoveByPath(u"link\\via.txt");
    server.Publish();
    EXPECT_EQ(RunFileUpdate(), (States{2, 3, 4, 5, 17}));
    EXPECT_EQ(trace.Codes(), std::vector<std::int32_t>{13});
    EXPECT_EQ(Outside(), (std::map<std::string, std::string>{{"gone.txt", "mine"}}));
    EXPECT_EQ(InstalledListBytes(), installedList);
}

// A folder turned into a link after the plan, while the first file is copied, still leads neither the
// copy of a file below it nor the deletion of one out of the install folder.
TEST_F(UpdateRun, AFolderTurnedIntoALinkDuringTheInstallLeadsNothingOutOfTheFolder) {
    struct Case {
        const char* name;
        bool addThroughTheFolder;
        States states;
        std::vector<std::int32_t> codes;
    };
    const Case kCases[] = {
        {"a copy below it fails the install", true, {2, 3, 4, 5, 6, 7, 8, 17}, {4}},
        {"a deletion below it is left", false, kFullRun, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Install());
        fs::remove_all(client.Path() / "outside");
        fs::create_directories(Install() / "sub");
        fs::create_directories(client.Path() / "outside");
        client.Write("outside/gone.txt", "mine");
        client.Write("install/sub/gone.txt", "mine");
        patchList installed;
        installed.records.push_back(Record(u"sub\\gone.txt", "mine"));
        InstallList(installed);
        ServerTree tree;
        tree.File(u"a.bin", "aaa");
        if (c.addThroughTheFolder) tree.File(u"sub\\via.txt", "via");
        tree.Publish();
        testpeers::FtpPeer peer(tree.root.Path().string());
        Connect(peer);
        trace.onEvent = [this](UpdateMachine& m, std::int32_t event) {
            if (event != 12 || m.currentFile != u"a.bin") return;
            fs::remove_all(Install() / "sub");
            fs::create_directory_symlink("../outside", Install() / "sub");
        };
        EXPECT_EQ(RunFileUpdate(), c.states);
        EXPECT_EQ(trace.Codes(), c.codes);
        EXPECT_EQ(Outside(), (std::map<std::string, std::string>{{"gone.txt", "mine"}}));
        EXPECT_EQ(client.Read("install/a.bin"), "aaa");
        trace.onEvent = nullptr;
    }
}

TEST_F(UpdateRun, ATemporaryCopyChangedAfterItsDownloadIsNotInstalled) {
    server.File(u"a.bin", "aaa");
    server.Publish();
    InstallList(patchList());
    testpeers::FtpPeer peer(server.root.Path().string());
    Connect(peer);
    trace.onEvent = [this](UpdateMachine& m, std::int32_t event) {
        if (event == 12 && m.currentFile == u"a.bin") client.Write("temp/kqta/a.bin", "abc");
    };
    EXPECT_EQ(RunFileUpdate(), (States{2, 3, 4, 5, 6, 7, 8, 17}));
    EXPECT_EQ(trace.Codes(), std::vector<std::int32_t>{4});
    EXPECT_FALSE(client.Exists("install/a.bin"));
    EXPECT_EQ(fs::directory_iterator(Install())->path().filename(), "patch.lst");  // no copy left beside it
}

mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Whether the program at the path starts (as the launcher starts the client) and runs: it leaves a mark.
bool StartsAndRuns(const fs::path& program) {
    const fs::path mark = program.string() + ".started";
    fs::remove(mark);
    if (!platform::process::StartProgram(program.string())) return false;
    const auto deadline = std::chrono::steady_clock::now() + kGenerous;
    while (!fs::exists(mark) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return fs::exists(mark);
}

// The downloads are made with the temporary folder's bits (0666 less the umask), which are not the
// install's: a replaced program stays one and a replaced data file stays as it was, and a program new to
// the install, restored by a repair whose list lacks it, is made one by its first bytes.
TEST_F(UpdateRun, AnUpdateKeepsTheInstalledModesAndARestoredProgramStarts) {
    const testsupport::ScopedUmask umask(022);  // a user who shares only reading
    const std::string client1 = "#!/bin/sh\necho 1 > \"$0.started\"\n";
    const std::string client2 = "#!/bin/sh\necho 2 > \"$0.started\"\n";
    fs::create_directories(Install() / "data");
    client.Write("install/KQClient", client1);
    client.Write("install/data/map.dat", "old map");
    ASSERT_EQ(::chmod((Install() / "KQClient").c_str(), 0755), 0);
    ASSERT_EQ(::chmod((Install() / "data/map.dat").c_str(), 0644), 0);
    patchList installed;
    installed.records.push_back(Record(u"KQClient", client1));
    installed.records.push_back(Record(u"data\\map.dat", "old map"));
    InstallList(installed);
    server.File(u"KQClient", client2);
    server.File(u"data\\map.dat", "new map");
    server.Publish();
    // The server's files carry bits of their own, which reach nobody.
    ASSERT_EQ(::chmod((server.root.Path() / "bin/KQClient").c_str(), 0600), 0);
    ASSERT_EQ(::chmod((server.root.Path() / "bin/data/map.dat").c_str(), 0755), 0);
    testpeers::FtpPeer peer(server.root.Path().string());
    Connect(peer);
    EXPECT_EQ(RunFileUpdate(), kFullRun);
    EXPECT_EQ(client.Read("install/KQClient"), client2);
    EXPECT_EQ(ModeOf(Install() / "KQClient"), 0755u);
    EXPECT_EQ(ModeOf(Install() / "data/map.dat"), 0644u);
    EXPECT_TRUE(StartsAndRuns(Install() / "KQClient"));
    EXPECT_EQ(client.Read("install/KQClient.started"), "2\n");
    fs::remove(Install() / "KQClient.started");

    // The repair: the program deleted, the list rebuilt from what is left.
    fs::remove(Install() / "KQClient");
    patchList left;
    left.records.push_back(Record(u"data\\map.dat", "new map"));
    InstallList(left);
    EXPECT_EQ(RunFileUpdate(), kFullRun);
    EXPECT_EQ(client.Read("install/KQClient"), client2);
    EXPECT_EQ(ModeOf(Install() / "KQClient"), 0755u);
    EXPECT_TRUE(StartsAndRuns(Install() / "KQClient"));
    EXPECT_EQ(ModeOf(Install() / "data/map.dat"), 0644u);
}

// A link inside the temporary folder leads no download anywhere: a folder of the set, the set's own
// folder or a get's temporary name. The transfer fails as a failed write (the folder that cannot be made,
// a get that fails), nothing outside is written or deleted, nothing is installed, and the next run's
// sweep of stale parts passes over the link. The same whether the kernel walks the names or the walk
// goes name by name.
TEST_F(UpdateRun, ALinkInTheTemporaryFolderLeadsNoDownloadOutOfIt) {
    struct Case {
        const char* name;
        const char* link;    // below the temporary folder
        const char* target;  // relative to the link
        States states;
        std::vector<std::int32_t> codes;
    };
    const Case kCases[] = {
        {"a folder of the set", "kqta/data", "../../outside/data", {2, 3, 4, 5, 6, 7, 17}, {6}},
        {"the set's own folder", "kqta", "../outside", {2, 3, 4, 5, 6, 7, 17}, {6}},
        {"a get's temporary name",
         "kqta/data/a.bin.part0",
         "../../../outside/a.bin.part0",
         {2, 3, 4, 5, 6, 7, 17},
         {2, 8}},
    };
    const std::map<std::string, std::string> outside = {
        {"a.bin.part0", "mine"}, {"data/a.bin.part1", "mine"}, {"data/a.bin", "mine"}};
    for (const bool byNames : testsupport::kBothWalks) {
        const testsupport::WalkByNames walk(byNames);
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + (byNames ? ", walked name by name" : ""));
            fs::remove_all(Temp());
            fs::remove_all(Install());
            fs::remove_all(client.Path() / "outside");
            fs::create_directories(Install());
            fs::create_directories(Temp() / "kqta/data");
            fs::create_directories(client.Path() / "outside/data");
            for (const auto& [path, bytes] : outside) client.Write("outside/" + path, bytes);
            fs::remove_all(Temp() / c.link);
            fs::create_symlink(c.target, Temp() / c.link);
            InstallList(patchList());
            ServerTree tree;
            tree.File(u"data\\a.bin", "aaa");
            tree.Publish();
            testpeers::FtpPeer peer(tree.root.Path().string());
            Connect(peer);
            EXPECT_EQ(RunFileUpdate(), c.states);
            EXPECT_EQ(trace.Codes(), c.codes);
            EXPECT_EQ(Tree(client.Path() / "outside"), outside);
            EXPECT_FALSE(client.Exists("install/data/a.bin"));
            EXPECT_TRUE(fs::is_symlink(fs::symlink_status(Temp() / c.link)));
        }
    }
}

// The self-update of u.dll from self/ on the server.
class SelfUpdate : public UpdateRun {
  protected:
    void Publish(const std::string& bytes) {
        server.Put("self/u.dll", bytes);
        server.Put("self/u.md5", Md5ListBytes(OpenSslMd5(bytes)));
    }
};

TEST_F(SelfUpdate, ACurrentFileRemovesTheTemporaryCopy) {
    struct Case {
        const char* name;
        bool staleCopy;
        std::vector<std::string> deleteEvents;
    };
    const Case kCases[] = {
        {"a stale copy", true, {"e14", "e15", "e14", "e15"}},
        {"no copy", false, {"e14", "e5", "e14", "e15"}},
    };
    Publish("updater 2");
    client.Write("install/u.dll", "updater 2");
    testpeers::FtpPeer peer(server.root.Path().string());
    Connect(peer);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        if (c.staleCopy) client.Write("temp/u.dll", "updater 1");
        EXPECT_EQ(RunSelfUpdate(), (States{10, 11, 14, 15}));
        auto lines = trace.Lines();
        lines.erase(lines.begin(), std::find(lines.begin(), lines.end(), "e14"));
        EXPECT_EQ(lines, c.deleteEvents);
        EXPECT_FALSE(client.Exists("temp/u.dll"));
        EXPECT_FALSE(client.Exists("temp/u.md5"));
    }
    EXPECT_EQ(peer.Count("retr self/u.dll"), 0);
}

TEST_F(SelfUpdate, AMissingFileIsFetchedAndLeftVerifiedInTheTemporaryFolder) {
    Publish("updater 2");
    testpeers::FtpPeer peer(server.root.Path().string());
    Connect(peer);
    EXPECT_EQ(RunSelfUpdate(), (States{10, 11, 12, 15}));
    EXPECT_EQ(trace.Codes(), std::vector<std::int32_t>{});
    EXPECT_EQ(client.Read("temp/u.dll"), "updater 2");
    EXPECT_FALSE(client.Exists("install/u.dll"));
    EXPECT_TRUE(machine.connected);  // open for the patch set that follows
    // A copy with the digest is not fetched again.
    EXPECT_EQ(RunSelfUpdate(), (States{10, 11, 12, 15}));
    EXPECT_EQ(trace.Count("e11"), 1);
    EXPECT_EQ(peer.Count("retr self/u.dll"), 1);
}

TEST_F(SelfUpdate, WithInstallTheNewFileTakesTheInstalledOnesPlaceAndItsMode) {
    const testsupport::ScopedUmask umask(022);  // a user who shares only reading
    Publish("updater 2");
    client.Write("install/u.dll", "updater 1");
    ASSERT_EQ(::chmod((Install() / "u.dll").c_str(), 0755), 0);
    testpeers::FtpPeer peer(server.root.Path().string());
    Connect(peer);
    EXPECT_EQ(RunSelfUpdate(true), (States{10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(client.Read("install/u.dll"), "updater 2");
    EXPECT_EQ(ModeOf(Install() / "u.dll"), 0755u);
    EXPECT_EQ(Tree(Temp()), (std::map<std::string, std::string>{}));
}

// The installed file's way passes a link inside the install folder: the verified copy stays in the
// temporary folder and the install fails, the file the link leads to untouched.
TEST_F(SelfUpdate, AFileBehindALinkedFolderIsNotInstalledThroughIt) {
    LinkOutside();
    client.Write("outside/u.dll", "updater 1");
    server.Put("self/link/u.dll", "updater 2");
    server.Put("self/u.md5", Md5ListBytes(OpenSslMd5("updater 2")));
    testpeers::FtpPeer peer(server.root.Path().string());
    Connect(peer);
    EXPECT_EQ(RunSelfUpdate(true, u"link\\u.dll"), (States{10, 11, 12, 13, 17}));
    EXPECT_EQ(trace.Codes(), std::vector<std::int32_t>{4});
    EXPECT_EQ(Outside(), (std::map<std::string, std::string>{{"gone.txt", "mine"}, {"u.dll", "updater 1"}}));
    EXPECT_EQ(client.Read("temp/link/u.dll"), "updater 2");
}

TEST_F(SelfUpdate, AnMd5ListThatIsNoByteSequenceGivesSixteenInElevenWithoutADownload) {
    server.Put("self/u.dll", "updater 2");
    server.Put("self/u.md5", "\x10\x10");
    testpeers::FtpPeer peer(server.root.Path().string());
    Connect(peer);
    EXPECT_EQ(RunSelfUpdate(), (States{10, 11, 17}));
    EXPECT_EQ(trace.Codes(), std::vector<std::int32_t>{16});
    EXPECT_EQ(peer.Count("retr self/u.dll"), 0);
}

// With the edition's key shipped, against a peer that signs its MD5 lists with the key, with another
// key, or not at all.
TEST_F(SelfUpdate, WithTheKeyShippedEveryMd5ListNeedsItsSignature) {
    enum class Signer { kOurs, kOther, kNone };
    struct Case {
        const char* name;
        Signer signer;
        States file, self;
    };
    const Case kCases[] = {
        {"signed with the key", Signer::kOurs, kFullRun, {10, 11, 12, 15}},
        {"signed with another key", Signer::kOther, {2, 3, 17}, {10, 11, 17}},
        {"not signed", Signer::kNone, {2, 3, 17}, {10, 11, 17}},
    };
    const testsupport::ListSigningKey ours, other;
    client.Write("ours.pem", ours.PrivatePem());
    client.Write("other.pem", other.PrivatePem());
    machine.listKey = ListSignatureKey::FromPem(ours.PublicPem());
    ASSERT_TRUE(machine.listKey);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ServerTree tree;
        tree.File(u"a.bin", "aaa");
        tree.Publish();
        tree.Put("self/u.dll", "updater 2");
        tree.Put("self/u.md5", Md5ListBytes(OpenSslMd5("updater 2")));
        fs::remove_all(Temp());
        fs::create_directories(Temp());
        InstallList(patchList());
        testpeers::FtpPeerFaults faults;
        if (c.signer != Signer::kNone)
            faults.signingKey = client / (c.signer == Signer::kOurs ? "ours.pem" : "other.pem");
        testpeers::FtpPeer peer(tree.root.Path().string(), faults);
        Connect(peer);
        machine.listSet = ListSet::kPatch;
        EXPECT_EQ(RunFileUpdate(), c.file);
        if (c.file.back() == UpdateMachine::kError) {
            EXPECT_EQ(trace.Codes().back(), 10);
        }
        // A signature is removed with its list.
        if (c.file.back() == UpdateMachine::kFinished) {
            EXPECT_FALSE(client.Exists("temp/patch_list.md5.sig"));
        }
        machine.listSet = ListSet::kUpdaterLibrary;
        EXPECT_EQ(RunSelfUpdate(), c.self);
        if (c.self.back() == UpdateMachine::kError) {
            EXPECT_EQ(trace.Codes().back(), 16);
            EXPECT_EQ(peer.Count("retr self/u.dll"), 0);
        }
    }
}

TEST_F(UpdateRun, WithoutAKeyASignedTreeUpdatesAsAnUnsignedOne) {
    const testsupport::ListSigningKey key;
    client.Write("key.pem", key.PrivatePem());
    server.File(u"a.bin", "aaa");
    server.Publish();
    InstallList(patchList());
    testpeers::FtpPeer peer(server.root.Path().string(), {.signingKey = client / "key.pem"});
    Connect(peer);
    EXPECT_EQ(RunFileUpdate(), kFullRun);
    EXPECT_EQ(peer.Count("retr list/patch_list.md5.sig"), 0);
}

}  // namespace
