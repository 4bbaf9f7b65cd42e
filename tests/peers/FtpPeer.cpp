/*
 * Starts a Python FTP server as a child process and collects the events it prints. Two pipes join
 * them: commands go to the child's standard input, and a reader thread takes its standard output
 * line by line. The constructor waits until the port line arrives or the output ends. Events and
 * Count first call Sync, which sends a marker and waits for its echo. One mutex and one condition
 * variable cover the events, the sync count and the end flag.
 */
#include "tests/peers/FtpPeer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace testpeers {

namespace {

// Debian's interpreter, which has python3-pyftpdlib, whatever python3 comes first on the path.
constexpr const char* kPython = "/usr/bin/python3";

}  // namespace

// The programs that get files from the peer run libcurl 7.88's wildcard gets, whose list of the files a
// listing offered is never freed (a record and its name per listed file): the library's leak, not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libcurl.so\n"; }

FtpPeer::FtpPeer(const std::string& root, const FtpPeerFaults& faults) {
    std::vector<std::string> args = {kPython, KQ_FTP_PEER, "--root", root};
    if (faults.refuseLogins) args.push_back("--refuse-logins");
    args.insert(args.end(), {"--fail-retr", std::to_string(faults.failRetr), "--close-mid-file",
                             std::to_string(faults.closeMidFile), "--stall-mid-file",
                             std::to_string(faults.stallMidFile)});
    if (faults.selfSignedTls) args.push_back("--tls-self-signed");
    if (!faults.otherBytes.empty()) args.insert(args.end(), {"--other-bytes", faults.otherBytes});
    if (!faults.signingKey.empty())
        args.insert(args.end(),
                    {"--sign", faults.signingKey, "--sign-serial", std::to_string(faults.signedSerial),
                     "--sign-set", std::to_string(faults.signedSet)});
    // The pointers refer into the strings of args, which must not change from here on. The array
    // is built before the fork, so the child has nothing to allocate before execv.
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    int in[2], out[2];
    // Close-on-exec keeps the pipe ends out of other programs; the copies dup2 makes on 0 and 1
    // lose that flag and survive execv. If a pipe fails, the port stays 0 and the destructor finds
    // nothing to stop.
    if (::pipe2(in, O_CLOEXEC) != 0) return;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return;
    }
    // When fork fails, the parent still goes on: with the write end closed the reader sees the end
    // of output at once, and the wait below finishes with port 0.
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::execv(kPython, argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    toPeer_ = in[1];
    fromPeer_ = out[0];
    reader_ = std::thread([this] { ReadEvents(); });
    std::unique_lock lock(lock_);
    // The end flag is part of the condition so that a child that dies early does not cost the full
    // 20 seconds.
    started_.wait_for(lock, std::chrono::seconds(20), [this] { return port_ != 0 || ended_; });
}

FtpPeer::~FtpPeer() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    if (toPeer_ >= 0) ::close(toPeer_);
    // The reader stops once the terminated child's end of the pipe is closed, and its descriptor
    // may be closed only after the join.
    if (reader_.joinable()) reader_.join();
    if (fromPeer_ >= 0) ::close(fromPeer_);
}

void FtpPeer::ReadEvents() {
    std::string pending;
    char buffer[512];
    for (;;) {
        const ssize_t n = ::read(fromPeer_, buffer, sizeof buffer);
        if (n <= 0) break;
        pending.append(buffer, static_cast<std::size_t>(n));
        std::size_t end;
        // One read may bring several lines or part of one. From "port 2121\nconn" the first line
        // is handled and "conn" waits for the next read.
        while ((end = pending.find('\n')) != std::string::npos) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            std::lock_guard lock(lock_);
            if (port_ == 0 && line.rfind("port ", 0) == 0) {
                port_ = static_cast<std::uint16_t>(std::stoi(line.substr(5)));
                started_.notify_all();
            } else if (line == "synced") {
                ++syncsAnswered_;
                started_.notify_all();
            } else {
                events_.push_back(line);
            }
        }
    }
    std::lock_guard lock(lock_);
    ended_ = true;
    started_.notify_all();
}

// The caller holds the lock, and the wait releases it so that ReadEvents can store lines. A pipe
// keeps its order, so once "synced" is read, all lines written before it are in events_. If the
// peer has ended or 20 seconds pass, the caller gets what has arrived.
void FtpPeer::Sync(std::unique_lock<std::mutex>& lock) {
    if (ended_ || toPeer_ < 0) return;
    const int awaited = syncsAnswered_ + 1;
    static constexpr char kSync[] = "sync\n";
    // The size minus one leaves out the string's closing zero byte.
    if (::write(toPeer_, kSync, sizeof kSync - 1) != static_cast<ssize_t>(sizeof kSync - 1)) return;
    started_.wait_for(lock, std::chrono::seconds(20), [&] { return syncsAnswered_ >= awaited || ended_; });
}

std::vector<std::string> FtpPeer::Events() {
    std::unique_lock lock(lock_);
    Sync(lock);
    return events_;
}

int FtpPeer::Count(const std::string& event) {
    std::unique_lock lock(lock_);
    Sync(lock);
    return static_cast<int>(std::count(events_.begin(), events_.end(), event));
}

}  // namespace testpeers
