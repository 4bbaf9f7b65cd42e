#pragma once
// The chat transport's client for the tests: records every packet its user handler is given, lets a
// test feed datagrams straight into its receive operation, and waits, within the peers' deadline, for
// deliveries and states.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "client/comms/cmh/cmhUdpClient.h"
#include "tests/peers/LoopbackTcpPeer.h"
#include "tests/support/ShippedFiles.h"

// The waits scaled to a twentieth: 150 ms idle, 100 ms between resends.
constexpr CmhUdpClient::Waits kScaledWaits{150, 100};

class RecordingChatClient : public CmhUdpClient {
  public:
    RecordingChatClient() : CmhUdpClient(50, testsupport::ShippedScrambleTable()) {}
    ~RecordingChatClient() override { Disconnect(); }

    void Feed(const std::vector<std::uint8_t>& bytes) {
        OnReceive(bytes.data(), {}, static_cast<std::int32_t>(bytes.size()), 0);
    }
    std::vector<CmhRecvDataBase> Delivered() {
        std::lock_guard lock(mutex_);
        return delivered_;
    }
    bool WaitForDelivered(std::size_t n) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, testpeers::kGenerousDeadline, [&] { return delivered_.size() >= n; });
    }
    // The state is polled, as the owner polls it.
    bool WaitForState(std::int32_t state) {
        const auto deadline = std::chrono::steady_clock::now() + testpeers::kGenerousDeadline;
        while (GetState() != state) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

  protected:
    void OnRecvUserData(const CmhRecvDataBase& record) override {
        std::lock_guard lock(mutex_);
        delivered_.push_back(record);
        changed_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<CmhRecvDataBase> delivered_;
};
