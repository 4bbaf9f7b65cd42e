// The FTP library against the FTP peer on loopback: login, gets of the files a pattern matches, names of
// the listing checked before they are written, and what a dropped connection leaves behind.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>
#include <set>
#include <string>

#include "platform/file/ReadBeneath.h"
#include "platform/ftp/FtpConnection.h"
#include "platform/ftp/ListingName.h"
#include "platform/ftp/PartialFiles.h"
#include "tests/peers/FtpPeer.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TempFolder;

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

platform::ftp::ConnectionInfo Login(std::uint16_t port, const char* user, const char* password) {
    platform::ftp::ConnectionInfo info;
    std::strcpy(info.host, "127.0.0.1");
    std::strcpy(info.user, user);
    std::strcpy(info.password, password);
    info.port = port;
    return info;
}

class CurlFtp : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(platform::ftp::CurlLibrary().Init(), 0); }

    std::unique_ptr<platform::ftp::Connection> connection = platform::ftp::CurlLibrary().NewConnection(32768);
    TempFolder served, local;
};

TEST(IsPlainListingName, PassesOnlyOneNameThatStaysInItsFolder) {
    struct Case {
        std::string_view name;
        bool plain;
    };
    const Case kCases[] = {
        {"patch.lst", true}, {"..a", true},
        {"\x83\x83", true},  // bytes above 0x7F are no separator
        {"", false},         {".", false},
        {"..", false},       {"a/b", false},
        {"a\\b", false},     {"/etc", false},
        {"c:x", false},      {"a\nb", false},
        {"a\x7f", false},    {std::string_view("a\0b", 3), false},
    };
    for (const Case& c : kCases) EXPECT_EQ(platform::ftp::IsPlainListingName(c.name), c.plain) << c.name;
}

TEST_F(CurlFtp, GetsTheMatchingFilesWholeAndBinaryWithoutFolders) {
    const std::string binary("\r\n\0\x1a\xff line\r\n", 12);
    served.Write("a.lst", binary);
    served.Write("B.Lst", "second");  // matched ignoring case, kept in the server's spelling
    served.Write("c.txt", "not matched");
    fs::create_directories(served.Path() / "sub.lst");  // a folder is never fetched or entered
    served.Write("sub.lst/inner.lst", "inside");
    testpeers::FtpPeer peer(served.Path().string());
    ASSERT_NE(peer.Port(), 0);
    auto info = Login(peer.Port(), "kq", "secret");
    ASSERT_EQ(connection->Open(info), 0);
    const auto into = platform::file::OpenFolder(local.Path().c_str());
    platform::ftp::GetRequest request{"*.lst", into.Get(), {}};
    EXPECT_GE(connection->GetFiles(info, request), 0);
    EXPECT_EQ(Names(local.Path()), (std::set<std::string>{"B.Lst", "a.lst"}));
    EXPECT_EQ(local.Read("a.lst"), binary);
    EXPECT_EQ(local.Read("B.Lst"), "second");
    EXPECT_EQ(connection->BytesTransferred(), binary.size() + 6);
    EXPECT_EQ(peer.Count("connect"), 1);  // the gets reuse the connection of the open
}

TEST_F(CurlFtp, FoldersAndNamesThatTheUrlMustEscapeAreServed) {
    fs::create_directories(served.Path() / "a folder#1");
    served.Write("a folder#1/file 100%.dat", "escaped");
    served.Write("a folder#1/other.dat", "not asked for");
    testpeers::FtpPeer peer(served.Path().string());
    auto info = Login(peer.Port(), "anonymous", "kq@example.invalid");
    ASSERT_EQ(connection->Open(info), 0);
    const auto into = platform::file::OpenFolder(local.Path().c_str());
    platform::ftp::GetRequest request{"a folder#1\\file 100%.dat", into.Get(), {}};
    EXPECT_GE(connection->GetFiles(info, request), 0);
    EXPECT_EQ(Names(local.Path()), std::set<std::string>{"file 100%.dat"});
}

TEST_F(CurlFtp, NamesOfTheListingThatAreNotPlainAreNotWritten) {
    served.Write("ok", "fine");
    served.Write("evil\\name", "a backslash is a separator where the lists come from");
    served.Write("x:y", "a stream where the lists come from");
    served.Write("up", "renamed to a step out by the caller's mapping");
    testpeers::FtpPeer peer(served.Path().string());
    auto info = Login(peer.Port(), "anonymous", "kq@example.invalid");
    ASSERT_EQ(connection->Open(info), 0);
    fs::create_directories(local.Path() / "into");
    const auto into = platform::file::OpenFolder((local.Path() / "into").c_str());
    platform::ftp::GetRequest request{"*", into.Get(), [](std::string_view name) {
                                          return name == "up" ? std::string("../up") : std::string(name);
                                      }};
    EXPECT_GE(connection->GetFiles(info, request), 0);
    EXPECT_EQ(Names(local.Path() / "into"), std::set<std::string>{"ok"});
    EXPECT_EQ(Names(local.Path()), std::set<std::string>{"into"});
}

TEST_F(CurlFtp, ARefusedLoginFailsAndClosingTwiceIsHarmless) {
    served.Write("a", "a");
    testpeers::FtpPeer peer(served.Path().string(), {.refuseLogins = true});
    auto info = Login(peer.Port(), "anonymous", "kq@example.invalid");
    EXPECT_LT(connection->Open(info), 0);
    const auto into = platform::file::OpenFolder(local.Path().c_str());
    platform::ftp::GetRequest request{"a", into.Get(), {}};
    EXPECT_LT(connection->GetFiles(info, request), 0);
    EXPECT_EQ(connection->Close(), 0);
    EXPECT_EQ(connection->Close(), 0);
    EXPECT_TRUE(Names(local.Path()).empty());
}

TEST_F(CurlFtp, AConnectionDroppedInMidFileLeavesNoFile) {
    served.Write("big.bin", std::string(200000, 'b'));
    testpeers::FtpPeer peer(served.Path().string(), {.closeMidFile = 1});
    auto info = Login(peer.Port(), "anonymous", "kq@example.invalid");
    ASSERT_EQ(connection->Open(info), 0);
    const auto into = platform::file::OpenFolder(local.Path().c_str());
    platform::ftp::GetRequest request{"big.bin", into.Get(), {}};
    EXPECT_LT(connection->GetFiles(info, request), 0);
    EXPECT_TRUE(Names(local.Path()).empty());
    EXPECT_EQ(connection->Close(), 0);
}

// A data connection that the server keeps open without sending a byte more fails the get within the
// record's stall bound, leaving no file; the next get on a fresh connection is whole.
TEST_F(CurlFtp, AStalledDataConnectionFailsTheGetWithinItsBound) {
    const std::string bytes(200000, 's');
    served.Write("big.bin", bytes);
    testpeers::FtpPeer peer(served.Path().string(), {.stallMidFile = 1});
    auto info = Login(peer.Port(), "anonymous", "kq@example.invalid");
    info.stallSeconds = 2;
    ASSERT_EQ(connection->Open(info), 0);
    const auto into = platform::file::OpenFolder(local.Path().c_str());
    platform::ftp::GetRequest request{"big.bin", into.Get(), {}};
    const auto started = std::chrono::steady_clock::now();
    auto get = std::async(std::launch::async, [&] { return connection->GetFiles(info, request); });
    // Without the bound the get would wait for ever: the test ends it itself, and fails.
    const bool ended = get.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    if (!ended) connection->Interrupt();
    const int result = get.get();
    ASSERT_TRUE(ended) << "the stalled get still ran after 20 s";
    EXPECT_LT(result, 0);
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::seconds(2))
        << "ended before the bound";
    EXPECT_GE(connection->BytesTransferred(), bytes.size() / 2) << "the first half did arrive";
    EXPECT_TRUE(Names(local.Path()).empty());
    ASSERT_EQ(connection->Open(info), 0);
    EXPECT_GE(connection->GetFiles(info, request), 0);
    EXPECT_TRUE(local.Read("big.bin") == bytes);
}

TEST_F(CurlFtp, AHostThatIsNoHostIsRefusedBeforeAnyConnection) {
    testpeers::FtpPeer peer(served.Path().string());
    for (const char* host : {"127.0.0.1/elsewhere", "user@127.0.0.1", "127.0.0.1?x", ""}) {
        auto info = Login(peer.Port(), "anonymous", "kq@example.invalid");
        std::strcpy(info.host, host);
        EXPECT_LT(connection->Open(info), 0) << host;
    }
    EXPECT_EQ(peer.Count("connect"), 0);
}

// A link in the folder at a get's temporary name fails the get and leads nothing anywhere: its target is
// neither written nor removed, and the link stays. A link at the file's own name is replaced by the whole
// file, not written through.
TEST_F(CurlFtp, ALinkAtATemporaryNameFailsTheGetAndOneAtTheNameIsReplaced) {
    served.Write("a.bin", "server bytes");
    fs::create_directories(local.Path() / "into");
    local.Write("target", "mine");
    testpeers::FtpPeer peer(served.Path().string());
    auto info = Login(peer.Port(), "anonymous", "kq@example.invalid");
    ASSERT_EQ(connection->Open(info), 0);
    const auto into = platform::file::OpenFolder((local.Path() / "into").c_str());
    platform::ftp::GetRequest request{"a.bin", into.Get(), {}};
    for (const char* target : {"../target", "../nothing"}) {
        fs::remove(local.Path() / "into/a.bin.part0");
        fs::create_symlink(target, local.Path() / "into/a.bin.part0");
        EXPECT_LT(connection->GetFiles(info, request), 0) << target;
        EXPECT_EQ(local.Read("target"), "mine") << target;
        EXPECT_FALSE(local.Exists("nothing")) << target;
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(local.Path() / "into/a.bin.part0"))) << target;
        EXPECT_EQ(Names(local.Path() / "into"), std::set<std::string>{"a.bin.part0"}) << target;
        ASSERT_EQ(connection->Open(info), 0);
    }

    fs::remove(local.Path() / "into/a.bin.part0");
    fs::create_symlink("../target", local.Path() / "into/a.bin");
    EXPECT_GE(connection->GetFiles(info, request), 0);
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(local.Path() / "into/a.bin")));
    EXPECT_EQ(local.Read("into/a.bin"), "server bytes");
    EXPECT_EQ(local.Read("target"), "mine");
}

// The sweep walks the folder's own tree: a folder behind a link and a link at a temporary name are passed
// over, so nothing outside the tree goes, whatever its name.
TEST(RemovePartialFiles, RemovesTheTreesOwnPartsAndPassesOverEveryLink) {
    const TempFolder folder;
    for (const char* made : {"root/data/deep", "outside"}) fs::create_directories(folder.Path() / made);
    const std::set<std::string> removed = {"root/a.bin.part0", "root/data/deep/b.dat.part12"};
    const std::set<std::string> kept = {"root/notes.part",      "root/x.part123",      "root/y.partz",
                                        "root/data/deep/c.dat", "outside/o.bin.part0", "outside/p.bin.part1"};
    for (const std::string& path : removed) folder.Write(path, "half");
    for (const std::string& path : kept) folder.Write(path, "kept");
    fs::create_directory_symlink("../outside", folder.Path() / "root/linked");
    fs::create_symlink("../../outside/p.bin.part1", folder.Path() / "root/data/link.bin.part1");
    // The link leads to the file outside, which a sweep following it would take.
    ASSERT_EQ(folder.Read("root/data/link.bin.part1"), "kept");
    fs::create_directory(folder.Path() / "root/folder.part3");  // a folder of that name stays
    platform::ftp::RemovePartialFiles(platform::file::OpenFolder((folder / "root").c_str()));
    for (const std::string& path : removed) EXPECT_FALSE(folder.Exists(path)) << path;
    for (const std::string& path : kept) EXPECT_EQ(folder.Read(path), "kept") << path;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder.Path() / "root/data/link.bin.part1")));
    EXPECT_TRUE(fs::is_directory(folder.Path() / "root/folder.part3"));

    // A root that is itself reached through a link is swept as the folder it leads to, and no further.
    fs::create_directory_symlink("outside", folder.Path() / "linked root");
    platform::ftp::RemovePartialFiles(platform::file::OpenFolder((folder / "linked root").c_str()));
    EXPECT_FALSE(folder.Exists("outside/o.bin.part0"));
}

}  // namespace
