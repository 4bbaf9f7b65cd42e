#pragma once
// A socket's outgoing bytes, written on a thread of their own in the order they were queued. A sender
// hands its bytes over and goes on while the socket takes them; bytes queued meanwhile go out together
// in one write. Bytes queued to be enciphered are enciphered by the writer as it takes them, the run of
// them queued one after another in one call of the cipher; a message of a middling length queued while the
// writer is enciphering, or a short one queued behind a long run still to be enciphered, is enciphered by
// its sender instead, so that the two share the cipher's work.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "chrMisc/chrBlowfish.h"
#include "chrThread/chrSocket.h"

namespace devUZI {

class chrSendQueue {
  public:
    // Past this, a sender waits for the writer to take what is queued (a longer message still goes
    // whole into an empty queue).
    static constexpr std::size_t kMaxQueuedBytes = 256 * 1024;
    // A sender that finds room looks at the writer's deadline once per this many bytes queued: past the
    // deadline, a stuck writer takes at most this much more before every sender answers false.
    static constexpr std::size_t kStuckLookBytes = 64 * 1024;
    // A message to be enciphered of this many bytes or more, up to the most, queued while the writer
    // enciphers, is enciphered by its sender. A shorter one costs its sender more in a call of its own
    // than the writer in the run it joins; a longer one is best queued in pieces.
    static constexpr std::size_t kSenderEnciphersFrom = 512;
    static constexpr std::size_t kSenderEnciphersMost = 64 * 1024;
    // A shorter message to be enciphered, queued behind this many bytes that wait for the writer to
    // encipher them, is enciphered by its sender: a burst of short messages then shares the cipher's work
    // too, while the writer's run stays long enough to cost little per byte.
    static constexpr std::size_t kSenderEnciphersBehind = 64 * 1024;

    // socket: connected and blocking. The queue writes to it and, when a write fails, shuts it down both
    // ways, so that its reads end too. sendTimeoutMs (0: none) bounds the time the writer may go without
    // progress, read on the library clock: past it the writer is stuck, and once a sender has seen so (one
    // that waits for room at once, one that finds room within kStuckLookBytes) every sender answers false
    // at once and the socket is shut down. Progress is the start of a write and what the socket counts as
    // progress (see chrSocket::Send): a peer that has stopped reading still takes a little now and then,
    // which does not restart the deadline. With the same time-out as the socket's own, the write itself fails
    // at the deadline, and with it every later send.
    chrSendQueue(chrSocket& socket, std::uint32_t sendTimeoutMs);
    ~chrSendQueue();
    chrSendQueue(const chrSendQueue&) = delete;
    chrSendQueue& operator=(const chrSendQueue&) = delete;

    // Queues a copy of the bytes; false, with the error in the last network error, once a write has
    // failed, the writer is stuck or the queue has stopped. A sender that waits for room waits no longer
    // than the writer's deadline, its last progress plus the send time-out. With a cipher the bytes go out
    // enciphered with it: they must then be whole cipher blocks (false otherwise), and the cipher must stay
    // until the queue has stopped.
    bool Push(const std::uint8_t* bytes, std::size_t length, const chrBlowfish* cipher = nullptr);
    // Waits, at most for the grace, until every byte queued so far has gone to the socket.
    void Finish(std::chrono::milliseconds grace);
    // Ends the writer; bytes not yet written are dropped. A write in progress ends only when the socket
    // is shut down, which the caller does first.
    void Stop();

  private:
    // Queued bytes up to an end, after the stretch before, with the cipher they go out with (or none).
    struct Stretch {
        std::size_t end;
        const chrBlowfish* cipher;
    };

    // Push's queueing, the bytes going out as they are or enciphered with the cipher.
    bool Queue(const std::uint8_t* bytes, std::size_t length, const chrBlowfish* cipher);
    void Run();
    static void Encipher(std::vector<std::uint8_t>& bytes, const std::vector<Stretch>& stretches);
    // Waits for queued bytes; false when the queue stops.
    bool AwaitBytes(std::unique_lock<std::mutex>& lock);
    // Under the lock: the writer has gone the send time-out without progress. Marks it failed and shuts
    // the socket down, so that its write ends.
    bool WriterStuck();

    chrSocket& socket_;
    const std::uint32_t sendTimeoutMs_;
    // Library-clock time of the writer's last progress: the start of a write, or the socket's progress.
    std::atomic<std::uint32_t> progressMs_{0};
    std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable room_;
    std::vector<std::uint8_t> waiting_;
    std::vector<Stretch> waitingStretches_;
    // Set with the bytes queued, so that the writer can look for them without the lock.
    std::atomic<bool> anyWaiting_{false};
    // Set while the writer enciphers the bytes it took, so that senders can look without the lock.
    std::atomic<bool> writerEnciphering_{false};
    // Bytes queued since a sender last looked at the writer's deadline.
    std::size_t queuedSinceLook_ = 0;
    // The queued bytes the writer is to encipher; written under the lock, read by senders without it.
    std::atomic<std::size_t> waitingToEncipher_{0};
    bool writerAsleep_ = false;
    bool writing_ = false;
    bool stopping_ = false;
    int error_ = 0;
    std::thread writer_;
};

}  // namespace devUZI
