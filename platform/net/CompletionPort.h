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
// handling one read's bytes finds the next read's already taken from the socket. A socket may also have
// its bytes transformed where they are taken (deciphered, say), whole blocks at a time, so that the reader
// thread does that work while a worker handles the read before, and the worker shares the rest of it once
// its next read waits for those bytes.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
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

// Rewrites a socket's bytes in place, a whole number of blocks at a time, in the order they arrived.
using ReadTransform = std::function<void(std::uint8_t* bytes, std::size_t length)>;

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

    // From now on every byte taken from the socket goes through the transform before a read is handed it;
    // only the reader thread takes them, ahead of the reads. The reads are then handed whole
    // blocks only: the bytes of a block not yet complete wait for the rest, and the reads' sizes must be
    // whole blocks. Bytes of a block the socket's end cut short are handed over as they came. Set before
    // the first read. The transform runs outside the port's lock, on the reader thread while workers handle
    // the reads before, and, a piece at a time beside it, on a worker whose read waits for those bytes; a
    // release of the socket waits for it to end.
    bool SetReadTransform(int socket, std::size_t blockSize, ReadTransform transform);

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
    // The bytes of one fill to transform; each thread working on it copies it under the lock.
    struct TransformJob {
        const ReadTransform* transform = nullptr;
        std::uint8_t* at = nullptr;
        std::size_t length = 0;
        std::size_t pieceBytes = 0;
        std::size_t pieces = 0;
        std::uint32_t generation = 0;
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
        ReadTransform transform;
        std::size_t blockSize = 1;
        // The start of a block taken last time, ahead of the next bytes taken.
        std::vector<std::uint8_t> partialBlock;
        // The bytes just taken (the job's) are being transformed, a piece at a time, by the reader and by a
        // worker whose read waits for them: no read is handed them yet.
        bool transforming = false;
        TransformJob job;
        std::size_t pieceBytes = 0;
        // The job's generation (high half) and its next piece to take (low half): a thread still on the job
        // before takes nothing of the next one.
        std::atomic<std::uint64_t> claims{0};
        std::atomic<std::size_t> piecesDone{0};
        // Workers transforming pieces outside the lock.
        int helpers = 0;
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
    // Of the bytes just taken into buffer (the partial block before them first), marks the whole blocks to
    // be transformed and keeps the rest for the next time; the count of the whole blocks' bytes.
    std::size_t KeepWholeBlocks(Binding& binding, std::uint8_t* buffer, std::size_t taken);
    // The reader's transform of the bytes Fill marked, the lock released meanwhile, a worker perhaps taking
    // some of the pieces; then the pending read is served and the reader set to watch the socket again.
    void Transform(std::unique_lock<std::mutex>& lock, int socket, Binding& binding);
    // Transforms pieces of the job's bytes until none is left to take.
    static void TransformPieces(Binding& binding, const TransformJob& job);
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
    // Signalled as a thread stops transforming outside the lock, which a release or a close waits for.
    std::condition_variable transformed_;
    // Threads transforming outside the lock.
    int transforming_ = 0;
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
