#include "chrComms/chrSendQueue.h"

#include "chrCommon/chrClock.h"
#include "platform/net/NetError.h"

namespace devUZI {

namespace {

// A sender waiting for room looks at the library clock this often (it may be a test's manual clock).
constexpr auto kDeadlineLook = std::chrono::milliseconds(20);

}  // namespace

chrSendQueue::chrSendQueue(chrSocket& socket, std::uint32_t sendTimeoutMs)
    : socket_(socket), sendTimeoutMs_(sendTimeoutMs), writer_([this] { Run(); }) {}

chrSendQueue::~chrSendQueue() { Stop(); }

bool chrSendQueue::Push(const std::uint8_t* bytes, std::size_t length, const chrBlowfish* cipher) {
    if (cipher != nullptr && length % 8 != 0) {
        platform::net::SetLastError(platform::net::kWsaInvalidArgument);
        return false;
    }
    // While the writer enciphers what it took, a sender would only wait for it: a message of a middling
    // length is then enciphered here, beside the writer, and queued as it goes out.
    if (cipher != nullptr && cipher->HasKey() && length >= kSenderEnciphersFrom &&
        length <= kSenderEnciphersMost && writerEnciphering_.load(std::memory_order_relaxed)) {
        std::vector<std::uint8_t> enciphered(length);
        cipher->Encrypt(enciphered.data(), bytes, length);
        return Queue(enciphered.data(), length, nullptr);
    }
    // Behind a long run still to be enciphered a short message would only lengthen the writer's run; its
    // sender enciphers it instead, on the stack, in one short call.
    if (cipher != nullptr && cipher->HasKey() && length < kSenderEnciphersFrom &&
        waitingToEncipher_.load(std::memory_order_relaxed) >= kSenderEnciphersBehind) {
        std::uint8_t enciphered[kSenderEnciphersFrom];
        cipher->Encrypt(enciphered, bytes, length);
        return Queue(enciphered, length, nullptr);
    }
    return Queue(bytes, length, cipher);
}

bool chrSendQueue::Queue(const std::uint8_t* bytes, std::size_t length, const chrBlowfish* cipher) {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (stopping_ || error_ != 0) break;
        const bool room = waiting_.empty() || waiting_.size() + length <= kMaxQueuedBytes;
        // Reading the clock costs about as much as queueing a small message.
        if ((!room || queuedSinceLook_ >= kStuckLookBytes) && WriterStuck()) break;
        if (room) break;
        room_.wait_for(lock, kDeadlineLook);
    }
    if (stopping_ || error_ != 0) {
        platform::net::SetLastError(error_ != 0 ? error_ : platform::net::kWsaNotSocket);
        return false;
    }
    waiting_.insert(waiting_.end(), bytes, bytes + length);
    queuedSinceLook_ += length;
    if (cipher != nullptr)
        waitingToEncipher_.store(waitingToEncipher_.load(std::memory_order_relaxed) + length,
                                 std::memory_order_relaxed);
    if (!waitingStretches_.empty() && waitingStretches_.back().cipher == cipher) {
        waitingStretches_.back().end = waiting_.size();
    } else {
        waitingStretches_.push_back({waiting_.size(), cipher});
    }
    // Written only when it changes: the writer reads it while it looks out for bytes.
    if (!anyWaiting_.load(std::memory_order_relaxed)) anyWaiting_.store(true, std::memory_order_release);
    if (writerAsleep_) queued_.notify_one();
    return true;
}

bool chrSendQueue::WriterStuck() {
    queuedSinceLook_ = 0;
    if (!writing_ || sendTimeoutMs_ == 0) return false;
    // The progress first: the writer records progress without the lock, and a time read before progress
    // recorded after it would wrap round to a time-out long past.
    const std::uint32_t progress = progressMs_.load();
    if (chrGetClock().NowMs() - progress < sendTimeoutMs_) return false;
    error_ = platform::net::kWsaWouldBlock;  // what a send reports at its time-out
    socket_.Shutdown(chrSocket::kShutdownBoth);
    room_.notify_all();
    return true;
}

void chrSendQueue::Finish(std::chrono::milliseconds grace) {
    std::unique_lock lock(mutex_);
    room_.wait_for(lock, grace, [&] { return stopping_ || error_ != 0 || (waiting_.empty() && !writing_); });
}

void chrSendQueue::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_one();
    room_.notify_all();
    if (writer_.joinable()) writer_.join();
}

// Sends in a burst follow one another within microseconds: the writer looks for the next for a moment
// before it sleeps, so that the burst costs no wake-up per send.
bool chrSendQueue::AwaitBytes(std::unique_lock<std::mutex>& lock) {
    constexpr auto kLookOut = std::chrono::microseconds(50);
    if (waiting_.empty() && !stopping_) {
        lock.unlock();
        const auto until = std::chrono::steady_clock::now() + kLookOut;
        while (!anyWaiting_.load(std::memory_order_acquire) && std::chrono::steady_clock::now() < until) {
            std::this_thread::yield();
        }
        lock.lock();
    }
    writerAsleep_ = true;
    queued_.wait(lock, [&] { return stopping_ || !waiting_.empty(); });
    writerAsleep_ = false;
    return !stopping_;
}

// Each stretch of bytes to be enciphered in one call: the cipher's cost per call is then paid once for
// all the frames queued together, and each block still goes through the cipher alone.
void chrSendQueue::Encipher(std::vector<std::uint8_t>& bytes, const std::vector<Stretch>& stretches) {
    std::size_t begin = 0;
    for (const Stretch& stretch : stretches) {
        if (stretch.cipher != nullptr)
            stretch.cipher->Encrypt(bytes.data() + begin, bytes.data() + begin, stretch.end - begin);
        begin = stretch.end;
    }
}

void chrSendQueue::Run() {
    std::vector<std::uint8_t> writing;
    std::vector<Stretch> stretches;
    std::unique_lock lock(mutex_);
    while (AwaitBytes(lock)) {
        writing.swap(waiting_);
        stretches.swap(waitingStretches_);
        waitingToEncipher_.store(0, std::memory_order_relaxed);
        writing_ = true;
        progressMs_ = chrGetClock().NowMs();
        anyWaiting_.store(false, std::memory_order_relaxed);
        lock.unlock();
        // Senders fill the other buffer while this one is enciphered and written.
        room_.notify_all();
        writerEnciphering_.store(true, std::memory_order_relaxed);
        Encipher(writing, stretches);
        writerEnciphering_.store(false, std::memory_order_relaxed);
        stretches.clear();
        const auto progressed = [this] { progressMs_ = chrGetClock().NowMs(); };
        const bool sent = socket_.Send(writing.data(), static_cast<int>(writing.size()), 0, progressed) ==
                          static_cast<int>(writing.size());
        const int error = sent ? 0 : platform::net::GetLastError();
        writing.clear();
        if (!sent) socket_.Shutdown(chrSocket::kShutdownBoth);
        lock.lock();
        writing_ = false;
        if (!sent && error_ == 0) error_ = error != 0 ? error : platform::net::kErrorNetnameDeleted;
        room_.notify_all();
        if (!sent) return;
    }
}

}  // namespace devUZI
