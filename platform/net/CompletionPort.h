#pragma once
// A completion queue on epoll: sockets are associated with a key, reads are started into the
// caller's buffer and finish as completion packets that any number of threads wait for.
// A read completes with the bytes received (at most the size asked for), 0 bytes on an
// orderly close, or a failure carrying an error code; a socket closed with a read
// outstanding completes that read as aborted. Packets can also be posted directly, which
// makes the port a thread-safe work queue. Of the threads waiting for packets, one at a time
// watches the sockets with outstanding reads, so that a single worker wakes straight from the
// socket's readiness. Like a system that fills overlapped reads in the background, the port
// also takes each socket's bytes ahead of its reads: its reader thread, started with the first
// socket, receives into a socket's staging buffer as soon as a read has emptied it, so a worker
// handling one read's bytes finds the next read's already taken from the socket.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace platform::net {

// Identifies one outstanding operation; the caller keeps it alive until it completes.
struct Overlapped {};

struct Completion {
    bool succeeded = false;
    std::uint32_t bytes = 0;
    std::uintptr_t key = 0;
    Overlapped* overlapped = nullptr;
    int error = 0;
};

class CompletionPort : public std::enable_shared_from_this<CompletionPort> {
  public:
    // concurrency is accepted for the caller's bookkeeping; every waiting thread may run.
    static std::shared_ptr<CompletionPort> Create(std::uint32_t concurrency);
    ~CompletionPort();
    CompletionPort(const CompletionPort&) = delete;
    CompletionPort& operator=(const CompletionPort&) = delete;

    bool Associate(int socket, std::uintptr_t key);

    // Returns kErrorIoPending when the read was started (its completion follows), otherwise
    // the error that kept it from starting. With completedAtOnce given, a read that bytes already
    // waiting can fill completes at once instead: kNoError, the count in *completedAtOnce (0
    // otherwise), and no packet is queued for it. An orderly close or a failure is always a packet, and so is
    // a read of 0 bytes: it completes at once with 0 bytes (or with the socket's end once it has ended),
    // leaving the bytes waiting where they are.
    int StartRead(int socket, std::uint8_t* buffer, std::size_t size, Overlapped* overlapped,
                  std::uint32_t* completedAtOnce = nullptr);

    bool Post(std::uintptr_t key, std::uint32_t bytes, Overlapped* overlapped);

    // Dequeues one packet. False for a failed operation (overlapped set, error given), a
    // time-out (no overlapped, kWaitTimeout) or a closed port (no overlapped, kErrorAbandonedWait).
    bool Wait(Completion& out, std::uint32_t timeoutMs);

    // Stops the port: waiters return at once, associated sockets are released (not closed).
    void Close();

    // Forgets the socket; an outstanding read completes as aborted.
    void Release(int socket);

  private:
    struct PendingRead {
        std::uint8_t* buffer = nullptr;
        std::size_t size = 0;
        Overlapped* overlapped = nullptr;
    };
    struct Binding {
        std::uintptr_t key = 0;
        bool reading = false;
        PendingRead read;
        // Bytes taken from the socket in one call and not yet handed to a read: small reads are
        // served from here, so a stream costs one system call per staging buffer, not per read.
        std::vector<std::uint8_t> staged;
        std::size_t stagedAt = 0;
        std::size_t stagedEnd = 0;
        // Bytes received straight into the pending read's buffer, not yet completed.
        std::size_t received = 0;
        // The socket has ended (an orderly close, or a failure with its error): the reads after the
        // staged bytes complete with it.
        bool ended = false;
        int endError = 0;
    };
    static constexpr std::size_t kStagingBytes = 64 * 1024;

    CompletionPort() = default;
    bool Start();
    // One turn at watching the sockets with outstanding reads, the lock released meanwhile: the reads that
    // became ready complete. False when the watch itself failed.
    bool Poll(std::unique_lock<std::mutex>& lock, int timeoutMs);
    // The reader thread's loop: the sockets whose staging buffers are empty take their bytes ahead of their
    // reads.
    void ReadAhead();
    // Receives what the socket holds into its empty staging buffer (or, for a pending read as large, into the
    // read's buffer), or notes that it has ended; false, nothing done, when the socket has nothing yet.
    bool Fill(int socket, Binding& binding);
    // Completes the pending read from the staged bytes or the socket's end, queueing its packet (or, for
    // bytes and completedAtOnce given, storing the count there); false when there is nothing for it yet.
    bool Serve(Binding& binding, std::uint32_t* completedAtOnce = nullptr);
    // Has the watch (epoll_ for an outstanding read, ahead_ for the reader) report the socket once it has
    // bytes or has ended.
    bool Arm(int watch, int socket);
    // A turn at one ready socket: its staging buffer filled when empty, its pending read served, and the
    // reader set to watch it once the buffer is empty again.
    void Refill(int socket, Binding& binding);
    void Push(const Completion& completion);

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Completion> queue_;
    std::unordered_map<int, Binding> bindings_;
    bool closed_ = false;
    // A thread is in epoll_wait; the others waiting for packets wait on ready_.
    bool polling_ = false;
    int followers_ = 0;
    int epoll_ = -1;
    // Breaks the watching thread out of epoll_wait, for a packet no follower can take or a close.
    int wake_ = -1;
    // The reader's watch, and what breaks it out of epoll_wait for a close.
    int ahead_ = -1;
    int stop_ = -1;
    std::thread reader_;
};

// Closes a socket, first releasing it from the port it is associated with.
int CloseSocket(int socket);

}  // namespace platform::net
