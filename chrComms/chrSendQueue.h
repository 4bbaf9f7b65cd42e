#pragma once
// A socket's outgoing bytes, written on a thread of their own in the order they were queued. A sender
// hands its bytes over and goes on while the socket takes them; bytes queued meanwhile go out together
// in one write. Bytes queued to be enciphered are enciphered by the writer as it takes them, the run of
// them queued one after another in one call of the cipher.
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

    // socket: connected and blocking; its send time-out bounds a write that makes no progress. The
    // queue writes to it and, when a write fails, shuts it down both ways, so that its reads end too.
    explicit chrSendQueue(chrSocket& socket);
    ~chrSendQueue();
    chrSendQueue(const chrSendQueue&) = delete;
    chrSendQueue& operator=(const chrSendQueue&) = delete;

    // Queues a copy of the bytes; false, with the error in the last network error, once a write has
    // failed or the queue has stopped. With a cipher the bytes go out enciphered with it: they must then be
    // whole cipher blocks (false otherwise), and the cipher must stay until the queue has stopped.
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

    void Run();
    static void Encipher(std::vector<std::uint8_t>& bytes, const std::vector<Stretch>& stretches);
    // Waits for queued bytes; false when the queue stops.
    bool AwaitBytes(std::unique_lock<std::mutex>& lock);

    chrSocket& socket_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable room_;
    std::vector<std::uint8_t> waiting_;
    std::vector<Stretch> waitingStretches_;
    // Set with the bytes queued, so that the writer can look for them without the lock.
    std::atomic<bool> anyWaiting_{false};
    bool writerAsleep_ = false;
    bool writing_ = false;
    bool stopping_ = false;
    int error_ = 0;
    std::thread writer_;
};

}  // namespace devUZI
