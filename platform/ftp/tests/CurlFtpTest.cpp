// The FTP library against the FTP peer on loopback: login, gets of the files a pattern matches, names of
// the listing checked before they are written, and what a dropped connection leaves behind.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>
#include <set>
#include <string>

#include "platform/ftp/FtpConnection.h"
#include "platform/ftp/ListingName.h"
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
    platform::ftp::GetRequest request{"*.lst", local.Path().string(), {}};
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
    platform::ftp::GetRequest request{"a folder#1\\file 100%.dat", local.Path().string(), {}};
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
    platform::ftp::GetRequest request{"*", (local.Path() / "into").string(), [](std::string_view name) {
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
    platform::ftp::GetRequest request{"a", local.Path().string(), {}};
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
    platform::ftp::GetRequest request{"big.bin", local.Path().string(), {}};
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
    platform::ftp::GetRequest request{"big.bin", local.Path().string(), {}};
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

}  // namespace
