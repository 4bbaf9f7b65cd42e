#pragma once
// The chat transport's datagram socket: bound to a client port on any local address or on one
// chosen local address, connected to the server, with receive threads that hand every datagram to
// the owner. Close ends the threads through a stop signal, so a read that a close interrupts is never
// taken for the server's.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "chrThread/chrSocket.h"

class CmhUdpSocket {
  public:
    enum SocketStatus : std::int32_t {
        ACTIVE_SOCKET = 0,
        CLOSED_SOCKET = 1,
        CREATE_ERROR = 2,
        BIND_ERROR = 3,
        NO_ADAPTER = 4,
        CONNECT_ERROR = 6,
        RECV_ERROR = 8,
        SEND_ERROR = 9,
        THREAD_ERROR = 12,
    };
    static constexpr std::int32_t kAnyAdapter = -1;
    // The system's highest normal thread level.
    static constexpr int kThreadPriorityHighest = 2;

    CmhUdpSocket(std::int32_t threadCount, std::int32_t bufferSize);
    virtual ~CmhUdpSocket();
    CmhUdpSocket(const CmhUdpSocket&) = delete;
    CmhUdpSocket& operator=(const CmhUdpSocket&) = delete;

    // 0, or the status that tells why not (CREATE_ERROR, BIND_ERROR, NO_ADAPTER); a failure leaves no
    // socket open.
    std::int32_t BindSocket(std::uint16_t clientPort, std::int32_t adapter);
    // 0, a BindSocket failure as it is, or -1; a failure leaves no socket open and no thread running.
    std::int32_t OpenConnect(const char* serverAddress, std::uint16_t serverPort, std::uint16_t clientPort,
                             std::int32_t adapter);
    // The bytes sent, or -1 (status SEND_ERROR).
    std::int32_t Send(const void* bytes, std::int32_t length, std::int32_t flags);
    bool SetRecvBuffer(std::int32_t size);
    bool SetSendBuffer(std::int32_t size);
    // Stops and joins the receive threads, then closes the socket; status CLOSED_SOCKET.
    void Close();
    // Appends the dotted text of every local address.
    void ListLocalAddresses(std::vector<std::string>& list);

    std::int32_t GetSocketStatus() const { return status_; }
    bool IsConnected() const { return connected_; }
    bool IsOpen() const { return socket_.IsOpen(); }
    std::uint16_t GetClientPort() const { return clientPort_; }
    // The local address the socket is bound to as text: the chosen adapter's, or the first listed.
    const std::string& GetLocalAddressText() const { return localAddress_; }

  protected:
    // Called on receive thread threadIndex for every datagram that fit the buffer; length 0 when the
    // server's port answered unreachable.
    virtual void OnReceive(const std::uint8_t* buffer, const devUZI::chrSocketAddress& from,
                           std::int32_t length, std::int32_t threadIndex) = 0;

  private:
    struct RecvThreadData {
        std::thread thread;
        std::int32_t index = 0;
        std::vector<std::uint8_t> buffer;
        devUZI::chrSocketAddress from;
        std::int32_t length = 0;
    };

    void RecvThread(RecvThreadData& record);
    void FailBind(std::int32_t status);

    std::int32_t bufferSize_;
    std::vector<RecvThreadData> records_;
    std::atomic<std::int32_t> status_{CLOSED_SOCKET};
    std::atomic<bool> connected_{false};
    devUZI::chrSocket socket_;
    std::unique_ptr<devUZI::chrStopSignal> stop_;
    std::uint16_t clientPort_ = 0;
    std::string localAddress_;
};
