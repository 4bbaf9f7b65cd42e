/*
 * Checks the UDP socket class on its own: binding to an adapter, connecting, receiving on a
 * thread, closing, and opening again. A recording subclass notes the length of each receive the
 * base class reports, and the tests wait for a number of receives before they look at the list.
 * Status codes, open descriptors and running threads are compared before and after, so a socket or
 * thread left behind shows up. The binding test also reads the library's log file, for which its
 * fixture sets up the program path and puts the library's global settings back.
 */
#include "client/comms/cmh/cmhUdpSocket.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "chrCommon/chrOutput.h"
#include "chrCommon/chrPath.h"
#include "platform/net/Datagram.h"
#include "tests/peers/LoopbackTcpPeer.h"
#include "tests/support/Loopback.h"
#include "tests/support/OutputCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The receive thread writes the list and the test reads it, so both go through the mutex. The
// second constructor argument is the receive buffer's size, which the test with the 1300-byte
// datagram relies on.
class RecordingSocket : public CmhUdpSocket {
  public:
    RecordingSocket() : CmhUdpSocket(1, 1240) {}
    // Closing here joins the receive thread while this class is still whole. Left to the base
    // destructor, the thread could call OnReceive after the mutex and the list are gone.
    ~RecordingSocket() override { Close(); }

    std::vector<std::int32_t> Lengths() {
        std::lock_guard lock(mutex_);
        // Returns a copy made under the lock, so the caller can compare it while more datagrams
        // come in.
        return lengths_;
    }
    bool WaitForReceives(std::size_t n) {
        std::unique_lock lock(mutex_);
        // Counts from construction, not from the call, so receives that came earlier are included.
        // Returns false at the deadline.
        return changed_.wait_for(lock, testpeers::kGenerousDeadline, [&] { return lengths_.size() >= n; });
    }

  protected:
    void OnReceive(const std::uint8_t*, const devUZI::chrSocketAddress&, std::int32_t length,
                   std::int32_t) override {
        std::lock_guard lock(mutex_);
        lengths_.push_back(length);
        changed_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::int32_t> lengths_;
};

// The directory being read has a descriptor of its own in the count, the same in each call, so
// that differences between calls stay exact.
std::size_t OpenDescriptors() {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                                  std::filesystem::directory_iterator()));
}

std::vector<std::string> ListedAddresses() {
    std::vector<std::uint32_t> addresses;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one. The order of the list is kept, since an address's position is its
    // adapter index.
    EXPECT_TRUE(platform::net::ListLocalAddresses(addresses));
    std::vector<std::string> texts;
    for (std::uint32_t a : addresses) texts.push_back(platform::net::FormatAddress(a));
    return texts;
}

// The library log lives beside the program: the test puts the program into its own folder.
class CmhUdpSocketLog : public ::testing::Test {
  protected:
    void SetUp() override {
        // The path has to be set before the log is started, because the log's place and name come
        // from it: log/KQClient0000.log in the test's folder.
        devUZI::chrSetProgramPath((folder / "KQClient").c_str());
        devUZI::chrInitLogFile(1);
    }
    void TearDown() override {
        // The log is ended first and the globals reset after it, so later tests in the same
        // process do not write into a folder that is about to go.
        devUZI::chrTerminateLogFile();
        devUZI::LibraryLogFile.Reset();
        devUZI::LogFileActive = 1;
        devUZI::LogOutput = 0;
        devUZI::chrSetProgramPath(nullptr);
    }
    std::string LogText() {
        // Ends the log before reading, so that the file holds all that was written. Call it last
        // in a test.
        devUZI::chrTerminateLogFile();
        return folder.Read("log/KQClient0000.log");
    }
    testsupport::TempFolder folder;
};

TEST_F(CmhUdpSocketLog, AnAdapterIndexPastTheListGivesStatus4AndAnyAdapterNeverChecksTheList) {
    const std::vector<std::string> listed = ListedAddresses();
    ASSERT_FALSE(listed.empty());
    testsupport::OutputCapture output;
    const std::size_t descriptors = OpenDescriptors();
    RecordingSocket missing;
    // Indexes start at 0, so the list's size is the first one past the end: with two addresses, 0
    // and 1 are valid and 2 gives status 4.
    EXPECT_EQ(missing.BindSocket(0, static_cast<std::int32_t>(listed.size())), 4);
    EXPECT_EQ(missing.GetSocketStatus(), 4);
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_EQ(OpenDescriptors(), descriptors) << "the refused socket is closed";
    EXPECT_EQ(output.Take(), "[ CmhUdpSocket::BindSocket ] " + std::to_string(listed.size()) + "\n");

    RecordingSocket any;
    EXPECT_EQ(any.BindSocket(0, CmhUdpSocket::kAnyAdapter), 0);
    EXPECT_EQ(any.GetSocketStatus(), 0);
    EXPECT_EQ(any.GetLocalAddressText(), listed.front()) << "only remembered as text";
    EXPECT_EQ(output.Take(), "[ CmhUdpSocket::BindSocket ] -1\n");

    const auto last = static_cast<std::int32_t>(listed.size() - 1);
    RecordingSocket chosen;
    EXPECT_EQ(chosen.BindSocket(0, last), 0);
    EXPECT_EQ(chosen.GetLocalAddressText(), listed.back());
    EXPECT_EQ(output.Take(),
              "[ CmhUdpSocket::BindSocket ] " + std::to_string(last) + "\n" + listed.back() + "\n");

    std::string expectedLog =
        "\x8e\x77\x92\xe8\x82\xb3\x82\xea\x82\xbd\x83\x4a\x81\x5b\x83\x68\x82\xaa\x96\xb3\x82\xa2\x82"
        "\xc5\x82\xb7\n";
    for (std::size_t i = 0; i < listed.size(); ++i)
        expectedLog += std::to_string(i) + "   " + listed[i] + "\n";
    // One heading and one list for three binds: the refused index alone writes to the log, and the
    // other two add nothing.
    EXPECT_EQ(LogText(), expectedLog);
}

// A server on loopback and a socket connected to it; the server learns the socket's address from a first
// datagram.
struct Connected {
    // Declared before the socket, so the server outlives it and its port stays open until the
    // socket is closed.
    testsupport::LoopbackSocket server{testsupport::LoopbackSocket::kDatagram};
    RecordingSocket socket;
    sockaddr_in client{};

    Connected() {
        testsupport::OutputCapture quiet;
        EXPECT_EQ(socket.OpenConnect("127.0.0.1", server.Port(), 0, CmhUdpSocket::kAnyAdapter), 0);
        const std::uint8_t hello = 1;
        // The socket was bound to port 0, so the system picked its port. The server reads the
        // sender's address from this datagram and later sends there.
        EXPECT_EQ(socket.Send(&hello, 1, 0), 1);
        std::uint8_t buffer[16];
        // Must hold the buffer's size beforehand, as recvfrom reads it and then overwrites it with
        // the size of the address.
        socklen_t length = sizeof client;
        EXPECT_EQ(::recvfrom(server.Handle(), buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&client),
                             &length),
                  1);
    }
    void ServerSends(std::size_t n) {
        const Bytes bytes(n, 0x42);
        // Sent from the server's own handle, because a connected UDP socket takes datagrams from
        // its peer's address and port alone.
        ASSERT_EQ(::sendto(server.Handle(), bytes.data(), n, 0, reinterpret_cast<const sockaddr*>(&client),
                           sizeof client),
                  static_cast<ssize_t>(n));
    }
};

TEST(CmhUdpSocket, ADatagramLongerThanTheBufferIsSkippedAndReadingGoesOn) {
    Connected c;
    EXPECT_EQ(c.socket.GetSocketStatus(), 0);
    EXPECT_TRUE(c.socket.IsConnected());
    // One datagram over the buffer's 1240 bytes, one that fills it exactly and one short one. The
    // expected list {1240, 10} shows that the first is left out, not cut to 1240, and does not end
    // the reading.
    c.ServerSends(1300);
    c.ServerSends(1240);
    c.ServerSends(10);
    ASSERT_TRUE(c.socket.WaitForReceives(2));
    EXPECT_EQ(c.socket.Lengths(), (std::vector<std::int32_t>{1240, 10}));
}

TEST(CmhUdpSocket, AClosedServerPortIsReportedAsALengthOfZero) {
    testsupport::OutputCapture quiet;
    RecordingSocket socket;
    ASSERT_EQ(socket.OpenConnect("127.0.0.1", testsupport::UnusedUdpPort(), 0, CmhUdpSocket::kAnyAdapter), 0);
    const std::uint8_t byte = 1;
    ASSERT_EQ(socket.Send(&byte, 1, 0), 1);
    ASSERT_TRUE(socket.WaitForReceives(1));
    EXPECT_EQ(socket.Lengths().front(), 0);
    // The refusal reaches OnReceive as a length of 0 and leaves the status alone; the socket
    // itself stays open.
    EXPECT_EQ(socket.GetSocketStatus(), 0);
}

std::size_t RunningThreads() {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                                  std::filesystem::directory_iterator()));
}

TEST(CmhUdpSocket, CloseEndsTheBlockedReadWithinASecondAndReportsNothing) {
    // Repeated because the close races with the thread's return to its read, and one round might
    // miss a bad moment.
    for (int round = 0; round < 3; ++round) {
        Connected c;
        const std::size_t threads = RunningThreads();
        c.ServerSends(20);
        // A receive proves that the thread is up and on its way back to the blocking read that
        // Close must end.
        ASSERT_TRUE(c.socket.WaitForReceives(1));
        const auto started = std::chrono::steady_clock::now();
        c.socket.Close();
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
        EXPECT_EQ(RunningThreads(), threads - 1) << "the receive thread is joined";
        EXPECT_EQ(c.socket.GetSocketStatus(), 1);
        EXPECT_FALSE(c.socket.IsOpen());
        EXPECT_FALSE(c.socket.IsConnected());
        EXPECT_EQ(c.socket.Lengths(), (std::vector<std::int32_t>{20})) << "no read of 0 bytes from the close";
        // A second Close has to do no harm, and the destructor adds a third.
        c.socket.Close();
    }
}

TEST(CmhUdpSocket, ASocketOpensAgainAfterClose) {
    testsupport::LoopbackSocket server{testsupport::LoopbackSocket::kDatagram};
    testsupport::OutputCapture quiet;
    RecordingSocket socket;
    for (int round = 0; round < 2; ++round) {
        // The same object is used for both rounds, so Close must leave nothing behind that stops a
        // new bind, connect and thread.
        ASSERT_EQ(socket.OpenConnect("127.0.0.1", server.Port(), 0, CmhUdpSocket::kAnyAdapter), 0) << round;
        const std::uint8_t byte = 1;
        EXPECT_EQ(socket.Send(&byte, 1, 0), 1);
        socket.Close();
    }
}

TEST(CmhUdpSocket, FailedOpensLeaveNoSocketOpen) {
    testsupport::LoopbackSocket taken{testsupport::LoopbackSocket::kDatagram};
    struct FailCase {
        const char* name;
        const char* server;
        std::uint16_t clientPort;
        std::int32_t adapter;
        // Result and status are listed apart because they can differ: the address that is not
        // dotted returns -1 but leaves status 6, while the other two return the status itself.
        std::int32_t result;
        std::int32_t status;
    };
    const FailCase cases[] = {
        {"no such adapter", "127.0.0.1", 0, 1000, 4, 4},
        {"server address not dotted", "chat.example", 0, CmhUdpSocket::kAnyAdapter, -1, 6},
        {"client port taken", "127.0.0.1", taken.Port(), CmhUdpSocket::kAnyAdapter, 3, 3},
    };
    testsupport::OutputCapture quiet;
    for (const FailCase& c : cases) {
        // Counted before the socket is constructed, so a descriptor opened anywhere in its life
        // and left open would show.
        const std::size_t descriptors = OpenDescriptors();
        RecordingSocket socket;
        EXPECT_EQ(socket.OpenConnect(c.server, 9, c.clientPort, c.adapter), c.result) << c.name;
        EXPECT_EQ(socket.GetSocketStatus(), c.status) << c.name;
        EXPECT_FALSE(socket.IsOpen()) << c.name;
        EXPECT_EQ(OpenDescriptors(), descriptors) << c.name;
        EXPECT_FALSE(socket.IsConnected()) << c.name;
    }
}

}  // namespace
