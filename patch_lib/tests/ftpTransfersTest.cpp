// The update machine's FTP transfers: connect attempts and their waits on the manual clock, gets and
// digests over a scripted library, and real gets from the FTP peer on loopback.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "chrCommon/chrClock.h"
#include "patch_lib/fileUpdater.h"
#include "patch_lib/patchMd5.h"
#include "platform/text/Utf8.h"
#include "tests/peers/FtpPeer.h"
#include "tests/peers/ScriptedFtp.h"
#include "tests/support/ListPaths.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ListPath;
using testsupport::TempFolder;

// Progress events as "e<n>" and error codes as "c<n>", in the order they came.
class Trace {
  public:
    // Assigning both callbacks replaces whatever an earlier Trace put on the same machine, so only
    // the newest Trace goes on recording. Several tests rely on this to start with an empty record
    // in mid-test.
    explicit Trace(UpdateMachine& machine) {
        machine.progressCallback = [this](UpdateMachine&, std::int32_t event) {
            Add("e" + std::to_string(event));
        };
        machine.errorCallback = [this](UpdateMachine&, std::int32_t code, std::int32_t detail) {
            // Add takes lock_ itself and std::mutex is not recursive, so the guard for the detail
            // is taken only after Add returns.
            Add("c" + std::to_string(code));
            std::lock_guard guard(lock_);
            details_.push_back(detail);
        };
    }
    // Returns a copy made under the lock, because a transfer may report from another thread while
    // a test reads.
    std::vector<std::string> Lines() {
        std::lock_guard guard(lock_);
        return lines_;
    }
    // Without the transfer's advance events, whose number depends on how the bytes arrived.
    std::vector<std::string> Steps() {
        auto lines = Lines();
        // The predicate holds for two neighbouring e6 lines alone: e5 e6 e6 e6 e7 becomes e5 e6
        // e7, while a repeat of another line stays visible.
        lines.erase(
            std::unique(lines.begin(), lines.end(), [](auto& a, auto& b) { return a == "e6" && b == "e6"; }),
            lines.end());
        return lines;
    }
    int Count(const std::string& line) {
        const auto lines = Lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    std::vector<std::int32_t> Details() {
        std::lock_guard guard(lock_);
        return details_;
    }
    // Runs on the thread that reported the event, so a handler that blocks holds up the transfer
    // itself. The cancel test uses this to stop a get at a known point.
    std::function<void(const std::string&)> onLine;

  private:
    void Add(const std::string& line) {
        {
            std::lock_guard guard(lock_);
            lines_.push_back(line);
        }
        // Called with lock_ released, so a handler may call Lines or Count, or wait, without
        // deadlock.
        if (onLine) onLine(line);
    }
    std::mutex lock_;
    std::vector<std::string> lines_;
    std::vector<std::int32_t> details_;
};

// A failed hash is recorded as a test failure but does not stop the caller, which then gets an
// empty digest.
std::vector<std::uint8_t> DigestOf(const std::string& path) {
    std::vector<std::uint8_t> digest;
    EXPECT_TRUE(HashFileMd5(ListPath(path), digest));
    return digest;
}

// The order of the members matters: machine is built on library, scopedClock on clock and trace on
// machine, and destruction runs the other way round.
class ScriptedTransfers : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(machine.FtpSetup(u"update.example", 21, u"anonymous", u"kq@example.invalid"));
    }

    testpeers::ScriptedFtpLibrary library;
    UpdateMachine machine{library};
    devUZI::chrManualClock clock{5000};
    devUZI::chrScopedClock scopedClock{clock};
    Trace trace{machine};
    TempFolder local;
};

TEST_F(ScriptedTransfers, OneConnectAttemptFailsWithCodesZeroAndSevenAndNoWait) {
    // A single scripted result is enough, because connectAttempts is left at its default and the
    // machine opens only once.
    library.openResults = {-67};
    EXPECT_EQ(machine.FtpConnect(), UpdateMachine::kConnectFailed);
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{"e0", "c0", "c7"}));
    // The details pair with the codes in order: c0 carries the library's own result, -67, and the
    // closing c7 carries 0.
    EXPECT_EQ(trace.Details(), (std::vector<std::int32_t>{-67, 0}));
    EXPECT_TRUE(clock.Sleeps().empty());
    EXPECT_FALSE(machine.connected);
}

TEST_F(ScriptedTransfers, ACancelDuringAWaitIsSeenAfterIt) {
    machine.connectAttempts = 5;
    library.openResults = {-1, -1, -1, -1, -1};
    // The flag is raised inside the first wait. The machine still makes the attempt that follows
    // it, hence the second e0 and c0, and then returns the cancelled result instead of waiting
    // again. Three of the five scripted results stay unused and no c7 is reported.
    clock.OnSleep([&] { machine.cancelRequested = true; });
    EXPECT_EQ(machine.FtpConnect(), UpdateMachine::kCancelledResult);
    EXPECT_EQ(clock.Sleeps().size(), 1u);
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{"e0", "c0", "e2", "e0", "c0"}));
    EXPECT_EQ(library.hosts.size(), 2u);
}

TEST_F(ScriptedTransfers, HostUserAndPasswordReachTheLibraryCutTo63Bytes) {
    struct Case {
        std::size_t length, reaches;
    };
    // The lengths lie on both sides of the limit: 63 passes whole, 64 loses one character, 100
    // loses 37, and 10 shows that short texts are not padded.
    for (const Case c : {Case{63, 63}, Case{64, 63}, Case{100, 63}, Case{10, 10}}) {
        const std::u16string text(c.length, u'h');
        ASSERT_TRUE(machine.FtpSetup(text, 2121, text, text));
        library.hosts.clear();
        library.passwords.clear();
        machine.connectAttempts = 3;
        // Two failures and a success make three opens within one connect, which is why three
        // passwords are expected.
        library.openResults = {-1, -1, 0};
        EXPECT_EQ(machine.FtpConnect(), 0);
        // Reset by hand so that the next case starts unconnected and its FtpConnect has to open
        // again.
        machine.connected = false;
        // Every open finds the password whole, though the library wrote over its field each time.
        EXPECT_EQ(library.passwords, std::vector<std::string>(3, std::string(c.reaches, 'h'))) << c.length;
        EXPECT_EQ(library.hosts.back(), std::string(c.reaches, 'h')) << c.length;
        EXPECT_EQ(library.users.back(), std::string(c.reaches, 'h')) << c.length;
        EXPECT_EQ(library.ports.back(), 2121u);
    }
}

TEST_F(ScriptedTransfers, TextsReachTheLibraryInTheAnsiCodePage) {
    // Each of the host's first two characters becomes two bytes, U+66F4 giving 8D 58 and U+65B0
    // giving 90 56. The user's first letter, U+0100, has no place in the code page and arrives as
    // a question mark.
    ASSERT_TRUE(machine.FtpSetup(u"\u66f4\u65b0.example", 21, u"\u0100nonymous", u"pass"));
    EXPECT_EQ(machine.FtpConnect(), 0);
    EXPECT_EQ(library.hosts.back(), "\x8d\x58\x90\x56.example");  // code page 932
    EXPECT_EQ(library.users.back(), "?nonymous");                 // a character it lacks
}

TEST_F(ScriptedTransfers, ALocalFileWithTheDigestIsKeptWithoutAConnection) {
    local.Write("a.dat", "current bytes");
    // The digest passed is that of the file already in the folder, so the call ends after e10 and
    // e11. The empty host list proves that no open was tried.
    EXPECT_EQ(
        machine.FtpFetchFiles(u"a.dat", DigestOf(local / "a.dat"), u"bin\\", ListPath(local.Path()) + u"\\"),
        0);
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{"e10", "e11"}));
    EXPECT_TRUE(library.hosts.empty());
}

TEST_F(ScriptedTransfers, AFolderThatCannotBeMadeFailsBeforeAnyConnection) {
    local.Write("blocker", "a file where a folder would go");
    const std::u16string folder = ListPath(local.Path()) + u"\\";
    // Three ways for the folder to fail: a plain file stands where a folder is needed, the name
    // steps out of the folder, or the name starts at the root.
    for (const std::u16string_view name : {u"blocker\\sub\\a.dat", u"..\\outside.dat", u"\\etc\\a.dat"}) {
        // A new Trace for each name, so that the comparison sees this call's lines alone.
        Trace fresh(machine);
        EXPECT_EQ(machine.FtpFetchFile(name, u"bin\\", folder), UpdateMachine::kFolderFailed);
        EXPECT_EQ(fresh.Lines(), (std::vector<std::string>{"e16", "c6"}));
    }
    EXPECT_TRUE(library.hosts.empty());
}

TEST_F(ScriptedTransfers, AFailedGetCostsTheConnectionAndTheRetryOpensAFreshOne) {
    machine.fetchAttempts = 2;
    // The first get returns -18 and the second succeeds, which uses up exactly the two attempts
    // allowed.
    library.getResults = {-18, 0};
    library.served = {{"a.dat", "fetched"}};
    const std::u16string folder = ListPath(local.Path()) + u"\\";
    EXPECT_EQ(machine.FtpFetchFile(u"sub\\a.dat", u"remote\\bin\\", folder), 0);
    // The first attempt runs to c2, the failed get, and e4 goes with the closed connection. The
    // second e0 and e1 are the reconnect, and the get then runs through to e9. The folder step e16
    // is not repeated.
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{"e16", "e17", "e0", "e1", "e8", "c2", "e3", "e4", "e0",
                                                       "e1", "e8", "e5", "e6", "e7", "e9"}));
    EXPECT_EQ(library.closes, 1);
    // The remote name is the remote folder and the file's name joined as they stand, backslashes
    // included, and is the same on the retry.
    EXPECT_EQ(library.patterns, std::vector<std::string>(2, "remote\\bin\\sub\\a.dat"));
    // The backslash in the name separates folders on the local side; the test never makes "sub",
    // so the fetch has to.
    EXPECT_EQ(local.Read("sub/a.dat"), "fetched");
    EXPECT_EQ(machine.TransferredBytes(), 7u);
}

TEST_F(ScriptedTransfers, DeletesReportTheirOutcome) {
    local.Write("old.dat", "old");
    EXPECT_TRUE(machine.DeleteLocalFile(ListPath(local / "old.dat")));
    EXPECT_FALSE(local.Exists("old.dat"));
    // The file went with the first call, so deleting it again must report failure rather than pass
    // as already done.
    EXPECT_FALSE(machine.DeleteLocalFile(ListPath(local / "old.dat")));
    local.Write("slashed.dat", "old");  // a path of the disk's, spelt with slashes
    EXPECT_TRUE(machine.DeleteLocalFile(platform::Utf8ToUtf16(local / "slashed.dat")));
    EXPECT_FALSE(local.Exists("slashed.dat"));
    // Two lines for each call: e14 e15 for a delete that worked, e14 e5 for the missing file. A
    // get reports e5 too, so e5 means a failed delete only after e14.
    EXPECT_EQ(trace.Lines(), (std::vector<std::string>{"e14", "e15", "e14", "e5", "e14", "e15"}));
}

// Against the FTP peer on loopback.
class PeerTransfers : public ::testing::Test {
  protected:
    // Makes the parent folders first, so a name may contain slashes.
    void Serve(const std::string& name, const std::string& bytes) {
        fs::create_directories((served.Path() / name).parent_path());
        served.Write(name, bytes);
    }
    // An ASSERT that fails here leaves only this helper; the test that called it runs on with the
    // failure recorded.
    void Connect(testpeers::FtpPeer& peer) {
        ASSERT_NE(peer.Port(), 0);
        ASSERT_TRUE(machine.FtpSetup(u"127.0.0.1", peer.Port(), u"anonymous", u"kq@example.invalid"));
    }
    // Ends in a backslash, like the other folder texts handed to the machine in these tests.
    std::u16string LocalFolder() const { return ListPath(local.Path()) + u"\\"; }

    TempFolder served, local;
    UpdateMachine machine;
    Trace trace{machine};
};

// The content depends on the size alone, so two calls with the same size give equal bytes and a
// test can rebuild what it served. Byte 1 is 7919 >> 3 = 989, cut to 0xDD; byte 2 is 15838 >> 3 =
// 1979, cut to 0xBB.
std::string Bytes(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7919) >> 3);
    return bytes;
}

TEST_F(PeerTransfers, TwentyAttemptsAgainstARefusingServerWaitTenToElevenSecondsBetween) {
    // The manual clock records the waits instead of sleeping; nineteen real ones would take over
    // three minutes.
    devUZI::chrManualClock clock;
    devUZI::chrScopedClock scopedClock(clock);
    testpeers::FtpPeer peer(served.Path().string(), {.refuseLogins = true});
    Connect(peer);
    machine.connectAttempts = 20;
    EXPECT_EQ(machine.FtpConnect(), UpdateMachine::kConnectFailed);
    EXPECT_EQ(trace.Count("c0"), 20);
    // One wait fewer than attempts: nothing is waited for after the last failure, which goes
    // straight to c7.
    EXPECT_EQ(trace.Count("e2"), 19);
    EXPECT_EQ(trace.Lines().back(), "c7");
    const auto sleeps = clock.Sleeps();
    ASSERT_EQ(sleeps.size(), 19u);
    // Each wait is ten seconds plus up to 999 milliseconds, so the bounds are checked one by one
    // and no exact value is expected.
    for (const std::uint32_t ms : sleeps) {
        EXPECT_GE(ms, 10000u);
        EXPECT_LE(ms, 10999u);
    }
    EXPECT_EQ(peer.Count("connect"), 20);
}

// A certificate that fails verification is no passing fault: one attempt, code 19, and none of the
// "every attempt failed" that would follow twenty.
TEST_F(PeerTransfers, AServerWhoseCertificateFailsVerificationIsTriedOnce) {
    devUZI::chrManualClock clock;
    devUZI::chrScopedClock scopedClock(clock);
    testpeers::FtpPeer peer(served.Path().string(), {.selfSignedTls = true});
    Connect(peer);
    machine.connectAttempts = 20;
    EXPECT_EQ(machine.FtpConnect(), UpdateMachine::kConnectFailed);
    EXPECT_EQ(trace.Steps(), (std::vector<std::string>{"e0", "c19"}));
    EXPECT_TRUE(clock.Sleeps().empty());
    EXPECT_EQ(peer.Count("connect"), 1);
    EXPECT_EQ(peer.Count("handshake failed"), 1);
    // A get needs the connection: it ends as the connect did.
    EXPECT_EQ(machine.FtpFetchFile(u"x.dll", u"kqta\\", LocalFolder()), UpdateMachine::kConnectFailed);
    // One connection more than before, although twenty attempts are still allowed: the get's own
    // connect also gives up at the first bad certificate.
    EXPECT_EQ(peer.Count("connect"), 2);
}

TEST_F(PeerTransfers, ARealGetOfARecordPathWithBackslashesGivesTheFileAndItsProgress) {
    const std::string bytes = Bytes(300000);
    Serve("kqta/bin/x.dll", bytes);
    testpeers::FtpPeer peer(served.Path().string());
    Connect(peer);
    // With an empty digest the get itself completes, up to e9, and the check after it then fails
    // with c3 and c9. The received file stays in the folder all the same.
    EXPECT_EQ(machine.FtpFetchFiles(u"bin\\x.dll", {}, u"kqta\\", LocalFolder()),
              UpdateMachine::kVerifyFailed);
    EXPECT_EQ(local.Read("bin/x.dll"), bytes);
    EXPECT_EQ(trace.Steps(), (std::vector<std::string>{"e10", "e16", "e17", "e0", "e1", "e8", "e5", "e6",
                                                       "e7", "e9", "c3", "c9"}));
    // Now with the digest it has: already current.
    Trace again(machine);
    // The same call with the digest of the file left above succeeds from the disk, and the peer's
    // count of one retrieval shows that nothing was sent again.
    EXPECT_EQ(machine.FtpFetchFiles(u"bin\\x.dll", DigestOf(local / "bin/x.dll"), u"kqta\\", LocalFolder()),
              0);
    EXPECT_EQ(again.Lines(), (std::vector<std::string>{"e10", "e11"}));
    EXPECT_EQ(peer.Count("retr kqta/bin/x.dll"), 1);
    EXPECT_EQ(fs::directory_iterator(local.Path() / "bin")->path().filename(), "x.dll");  // no temporary left
    // The first get's file had no digest to match: its bytes were refused and left the count.
    EXPECT_EQ(machine.TransferredBytes(), 0u);
}

TEST_F(PeerTransfers, AConnectionDroppedInMidFileIsRetriedOnAFreshConnection) {
    const std::string bytes = Bytes(400000);
    Serve("bin/big.dat", bytes);
    testpeers::FtpPeer peer(served.Path().string(), {.closeMidFile = 1});
    Connect(peer);
    machine.fetchAttempts = 2;
    // A local file with other bytes must not count as current; the finished get has to replace it.
    local.Write("big.dat", "stale");
    std::vector<std::uint8_t> digest;
    {
        // The digest is taken from a copy in a folder of its own, so the reference never lies
        // where the machine looks.
        TempFolder reference;
        reference.Write("big.dat", bytes);
        digest = DigestOf(reference / "big.dat");
    }
    EXPECT_EQ(machine.FtpFetchFiles(u"big.dat", digest, u"bin\\", LocalFolder()), 0);
    const auto steps = trace.Steps();
    // Only this stretch is searched for, because the number of advance events before the
    // connection drops is not fixed. It starts at the failed get and runs through the reconnect to
    // the finished file.
    const std::vector<std::string> retried = {"c2", "e3", "e4", "e0", "e1", "e8", "e5", "e6", "e7", "e9"};
    EXPECT_TRUE(std::search(steps.begin(), steps.end(), retried.begin(), retried.end()) != steps.end())
        << ::testing::PrintToString(steps);
    EXPECT_EQ(local.Read("big.dat"), bytes);
    EXPECT_EQ(peer.Count("connect"), 2);
}

// A server that keeps the data connection open and sends nothing more: each stalled get fails within the
// stall bound and costs its connection like a dropped one, so the next attempt fetches the file, and a
// file that stalls at every attempt ends with code 8 (the box of a failed download).
TEST_F(PeerTransfers, AStalledDownloadFailsWithinTheBoundAndIsRetriedUntilTheAttemptsRunOut) {
    const std::string bytes = Bytes(400000);
    Serve("bin/big.dat", bytes);
    struct Case {
        int stalls;
        std::int32_t result;
        std::string last;
    };
    // The failing case first: it ends without a connection, so the next case opens its own.
    for (const Case& c : {Case{2, UpdateMachine::kGetFailed, "c8"}, Case{1, 0, "e9"}}) {
        // A fresh folder for each case, so the emptiness check after a failure sees nothing from
        // the other case.
        TempFolder into;
        testpeers::FtpPeer peer(served.Path().string(), {.stallMidFile = c.stalls});
        Trace cases(machine);
        Connect(peer);
        // Two seconds: a healthy get, even in a loaded sanitizer build, is never that long without a byte.
        machine.ftp.info.stallSeconds = 2;
        // With two attempts, two stalls use up both and end in c8, while one stall leaves the
        // second attempt to fetch the file.
        machine.fetchAttempts = 2;
        // The get runs on a thread of its own so that the test can stop waiting for it after 30
        // seconds.
        auto fetch = std::async(std::launch::async, [&] {
            return machine.FtpFetchFile(u"big.dat", u"bin\\", ListPath(into.Path()) + u"\\");
        });
        // Without the bound each attempt would wait for ever: the test cancels, and fails.
        const bool ended = fetch.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
        if (!ended) machine.Cancel();
        // Collected before the assertion below, and after the cancel if there was one: the future
        // of std::async also blocks in its destructor, so a get still running would hang the test
        // on the way out.
        const std::int32_t result = fetch.get();
        ASSERT_TRUE(ended) << c.stalls << " stalls: still fetching after 30 s";
        EXPECT_EQ(result, c.result) << c.stalls;
        EXPECT_EQ(cases.Count("c2"), c.stalls);
        EXPECT_EQ(cases.Count("e4"), c.stalls) << "each stalled get costs its connection";
        EXPECT_EQ(cases.Lines().back(), c.last);
        // Two in both cases: the first connection and the one opened after the first stall. A
        // second stall closes its connection without opening a third.
        EXPECT_EQ(peer.Count("connect"), 2);
        if (c.result == 0)
            EXPECT_TRUE(into.Read("big.dat") == bytes);
        else
            EXPECT_TRUE(fs::is_empty(into.Path()));
    }
}

TEST_F(PeerTransfers, RefusedDownloadsCostAConnectionEachUntilTheAttemptsRunOut) {
    Serve("bin/x.dll", Bytes(1000));
    // The peer refuses as many downloads as the machine has attempts, so no attempt can succeed.
    testpeers::FtpPeer peer(served.Path().string(), {.failRetr = 3});
    Connect(peer);
    machine.fetchAttempts = 3;
    EXPECT_EQ(machine.FtpFetchFile(u"x.dll", u"bin\\", LocalFolder()), UpdateMachine::kGetFailed);
    EXPECT_EQ(trace.Count("c2"), 3);
    EXPECT_EQ(trace.Count("e4"), 3);
    EXPECT_EQ(trace.Lines().back(), "c8");
    // The last refusal closes its connection too, but nothing is opened after it: three connects
    // against three closes.
    EXPECT_EQ(peer.Count("connect"), 3);
    EXPECT_FALSE(fs::exists(local.Path() / "x.dll"));
}

TEST_F(PeerTransfers, OtherBytesThanTheDigestFailWithCodesThreeAndNine) {
    Serve("bin/x.dll", Bytes(1000));
    testpeers::FtpPeer peer(served.Path().string(), {.otherBytes = "x.dll"});
    Connect(peer);
    // Bytes gives the same content for the same size, so this file has the digest of what was
    // served before the peer alters it.
    local.Write("reference", Bytes(1000));
    EXPECT_EQ(machine.FtpFetchFiles(u"x.dll", DigestOf(local / "reference"), u"bin\\", LocalFolder()),
              UpdateMachine::kVerifyFailed);
    const auto lines = trace.Lines();
    // Fatal, because the next check steps back two entries from the end.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()), (std::vector<std::string>{"c3", "c9"}));
    EXPECT_EQ(machine.TransferredBytes(), 0u) << "the refused bytes leave the count";
}

TEST_F(PeerTransfers, TheTransferCountIsTheCurrentTransfersBytesAlone) {
    Serve("bin/a.dat", Bytes(3000));
    Serve("bin/b.dat", Bytes(1000));
    testpeers::FtpPeer peer(served.Path().string());
    Connect(peer);
    // The second fetch starts its count again: 3000 and then 1000, not 4000.
    EXPECT_EQ(machine.FtpFetchFile(u"a.dat", u"bin\\", LocalFolder()), 0);
    EXPECT_EQ(machine.TransferredBytes(), 3000u);
    EXPECT_EQ(machine.FtpFetchFile(u"b.dat", u"bin\\", LocalFolder()), 0);
    EXPECT_EQ(machine.TransferredBytes(), 1000u);
}

TEST_F(PeerTransfers, ACancelDuringATransferFailsItWithinASecond) {
    // 8388608 bytes, large enough that the get is still under way when its first advance event
    // arrives.
    Serve("bin/big.dat", Bytes(8 << 20));
    testpeers::FtpPeer peer(served.Path().string());
    Connect(peer);
    machine.fetchAttempts = 2;
    std::mutex lock;
    std::condition_variable changed;
    bool advancing = false, cancelled = false;
    std::chrono::steady_clock::time_point cancelAt, failedAt;
    // Holds the transfer's thread at its first e6 until the other thread has cancelled, so the
    // cancel falls in the middle of a get and not before or after it.
    trace.onLine = [&](const std::string& line) {
        std::unique_lock guard(lock);
        if (line == "e6" && !advancing) {
            advancing = true;
            changed.notify_all();
            // The wait gives up the lock, which lets the other thread in. Both waits are limited
            // to ten seconds, so a missed signal ends in a failed check and not in a hang.
            changed.wait_for(guard, std::chrono::seconds(10), [&] { return cancelled; });
        }
        if (line == "c2") failedAt = std::chrono::steady_clock::now();
    };
    std::thread dialog([&] {
        std::unique_lock guard(lock);
        changed.wait_for(guard, std::chrono::seconds(10), [&] { return advancing; });
        // Taken before Cancel, so the measured time includes the call itself.
        cancelAt = std::chrono::steady_clock::now();
        machine.Cancel();
        // Set only after Cancel returns: the transfer resumes with the request already in place.
        cancelled = true;
        changed.notify_all();
    });
    EXPECT_EQ(machine.FtpFetchFile(u"big.dat", u"bin\\", LocalFolder()), UpdateMachine::kCancelledResult);
    // Joined before cancelAt is read, since the other thread writes it.
    dialog.join();
    const auto steps = trace.Steps();
    const std::vector<std::string> failed = {"e5", "e6", "c2", "e3", "e4"};
    EXPECT_TRUE(std::search(steps.begin(), steps.end(), failed.begin(), failed.end()) != steps.end())
        << ::testing::PrintToString(steps);
    // No e9 means that no get completed, although a second attempt was allowed.
    EXPECT_EQ(trace.Count("e9"), 0);
    EXPECT_LT(failedAt - cancelAt, std::chrono::seconds(1));
    EXPECT_FALSE(machine.connected);
    EXPECT_FALSE(fs::exists(local.Path() / "big.dat"));
    EXPECT_TRUE(fs::is_empty(local.Path()));
}

}  // namespace
