#pragma once
// The client side of the chat transport: login, heartbeats, the send pool that delivers one packet at
// a time with acknowledgement and resends, and the server's data packets acknowledged, de-duplicated
// and handed to the user handler. Three threads meet here: the owner's (Connect, SendMsg, Disconnect),
// the send thread (heartbeats and resends) and the socket's receive thread (everything received).
// A derived class calls Disconnect in its own destructor, before its user handler goes.
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "chrMisc/chrScrambleTable.h"
#include "chrMisc/chrXorCrypt.h"
#include "chrThread/chrCrtSection.h"
#include "chrThread/chrIocpBase.h"
#include "client/comms/cmh/cmhUdpCommon.h"
#include "client/comms/cmh/cmhUdpSocket.h"

class CmhUdpClient : public CmhUdpSocket {
  public:
    enum State : std::int32_t {
        STATE_INITIAL = 0,
        STATE_CONNECTED = 1,
        STATE_LOGIN = 2,
        CONNECTING = 3,
        STATE_UNREACHABLE = 4,
        STATE_RESEND_ERROR = 5,
        STATE_SEND_STOPPED = 6,
        STATE_VERSION_ERROR = 8,
    };
    // Events, posted as completion key and byte count alike.
    enum Event : std::uint32_t {
        PROCESS_END_MSG = 1,  // both ports: stop
        LOGIN_MSG = 2,        // control: the login result was taken
        SEND_POOL_MSG = 3,    // control: a packet went into the empty pool
        RECV_MSG = 4,         // acknowledgement: the outstanding pool packet was acknowledged
    };
    // The send thread's waits in milliseconds: idle before a heartbeat, and between resends (the
    // last resend is not waited for).
    struct Waits {
        std::uint32_t idle = 3000;
        std::uint32_t resend = 2000;
    };
    static constexpr std::int32_t kMaxServerAddress = 255;

    explicit CmhUdpClient(std::int32_t historySize, std::shared_ptr<const devUZI::chrScrambleTable> table =
                                                        devUZI::chrScrambleTable::Default());
    ~CmhUdpClient() override;

    // Takes effect at the next Connect.
    void SetWaits(const Waits& waits) { waits_ = waits; }
    // 0; or, for an address text of 256 characters or more, its length, nothing stored.
    std::int32_t SetConnectInfo(const char* serverAddress, std::uint16_t serverPort, std::uint16_t clientPort,
                                std::int32_t adapter);
    // 0, or -1 with no socket open and no thread running.
    std::int32_t Connect(bool sendLogin);
    std::int32_t SendLogin();
    // 0 when queued, -1 when not connected. Virtual so that a test can take the payloads instead.
    virtual std::int32_t SendMsg(const void* payload, std::int32_t length, std::uint32_t userCode);
    std::int32_t SendLogout();
    void Disconnect();

    std::uint32_t GetDataKey() const { return dataKey_; }
    std::int32_t GetState() const { return state_; }
    std::uint32_t GetSessionId() const { return sessionId_; }
    std::uint32_t GetSendCount() const { return sendCount_; }
    std::int32_t GetSendPoolCount();

  protected:
    void OnReceive(const std::uint8_t* buffer, const devUZI::chrSocketAddress& from, std::int32_t length,
                   std::int32_t threadIndex) override;
    // Each new server data packet, unscrambled, on the receive thread.
    virtual void OnRecvUserData(const CmhRecvDataBase& record) = 0;

  private:
    enum class Wait { kEvent, kTimeout, kClosed };

    void CallUserProcess(CmhRecvDataBase& record);
    void RecvLoginResult(const CmhRecvDataBase& record);
    void RecvHeartBeatResult(const CmhRecvDataBase& record);
    void RecvDataResult(const CmhRecvDataBase& record);
    std::int32_t SendDataResult(std::uint32_t sendSlot, std::uint32_t sendCount);

    std::int32_t SetSendPoolData(std::unique_ptr<CmhRecvDataBase> record);
    std::int32_t SendPoolRecord(CmhRecvDataBase& record);
    std::int32_t SendHeartBeat();
    std::int32_t CheckReSendLoop();
    std::int32_t ReSendDataLoop(CmhRecvDataBase& record);
    std::int32_t StartThreads();
    void SendThread();
    // One turn of the send loop: false to stop.
    bool SendLoopStep();
    bool OnControlEvent(std::uint32_t event);
    Wait WaitEvent(devUZI::chrIocpBase& port, std::uint32_t timeoutMs, std::uint32_t& event);
    void PostEvent(devUZI::chrIocpBase& port, std::uint32_t event);
    // Ends what a session left running: the socket and its receive thread, the send thread, the ports, the
    // pool.
    void StopSession();
    void ClearSendPool();

    devUZI::chrXorCrypt crypt_;
    Waits waits_;
    // The send thread's copy, taken by Connect before the thread starts.
    Waits sessionWaits_;

    std::deque<std::unique_ptr<CmhRecvDataBase>> sendPool_;
    std::int32_t sendPoolCount_ = 0;
    devUZI::chrCrtSection poolLock_{4000};
    std::thread sendThread_;
    devUZI::chrIocpBase controlPort_;
    devUZI::chrIocpBase ackPort_;

    std::string serverAddress_;
    std::uint16_t serverPort_ = 0;
    std::uint16_t clientPort_ = 0;
    std::int32_t adapter_ = kAnyAdapter;

    std::atomic<std::int32_t> state_{STATE_INITIAL};
    std::atomic<std::uint32_t> dataKey_{0};
    devUZI::chrCrtSection keyLock_{4000};
    std::atomic<std::uint32_t> sendCount_{0};
    std::atomic<std::uint32_t> sessionId_{0};

    // (send slot, send count) of the last server packets accepted; touched by the receive thread, and by
    // Connect before that thread starts.
    std::vector<std::pair<std::int32_t, std::int32_t>> history_;
    std::size_t historyPosition_ = 0;
};
