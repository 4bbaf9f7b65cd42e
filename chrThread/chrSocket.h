#pragma once

#include <atomic>
#include <cstdint>

#include "platform/net/Socket.h"

namespace devUZI {

// An IPv4 address (network byte order) and port (host order).
using chrSocketAddress = platform::net::Endpoint;

// Owner of one socket handle; the destructor closes an open socket. Failures leave their code
// in the calling thread's last network error (chrErrorText reads it).
class chrSocket {
  public:
    static constexpr int kInvalidSocket = platform::net::kInvalidSocket;
    static constexpr int kStream = platform::net::kSocketStream;
    static constexpr int kDatagram = platform::net::kSocketDatagram;
    static constexpr int kFamilyInet = platform::net::kFamilyIpv4;
    static constexpr int kShutdownSend = 1;
    static constexpr int kShutdownBoth = 2;

    chrSocket() = default;
    virtual ~chrSocket();
    chrSocket(const chrSocket&) = delete;
    chrSocket& operator=(const chrSocket&) = delete;

    // False when a socket is already open or the system refuses.
    bool Create(int type, int protocol, int family);
    // The host as a dotted address, else its first address from the host look-up.
    bool Connect(const char* host, std::uint16_t port, std::uint32_t timeoutMs = platform::net::kInfinite);
    bool ConnectAddress(const chrSocketAddress& address, std::uint32_t timeoutMs = platform::net::kInfinite);
    // A null address binds to any local address; a text is taken only as a dotted address.
    bool Bind(std::uint16_t port, const char* address = nullptr);
    bool BindAddress(const chrSocketAddress& address);
    bool GetLocalAddress(chrSocketAddress& address) const;

    // Sends until every byte is sent: the length, or -1 as soon as one send fails.
    int Send(const void* data, int length, int flags);
    int SendTo(const void* data, int length, const chrSocketAddress& destination, int flags);
    int RecvFrom(void* buffer, int size, chrSocketAddress* source, int flags);

    bool Shutdown(int direction);
    // The system's result, or -1 when no socket was open.
    int Close();
    bool SetRecvBufferSize(std::int32_t size);
    bool SetSendBufferSize(std::int32_t size);
    bool SetLinger(bool on, int seconds);
    bool SetSendTimeout(std::uint32_t milliseconds);

    int GetHandle() const { return socket_; }
    bool IsOpen() const { return socket_ != kInvalidSocket; }

  private:
    // Read by threads that may race a close, which then see no socket rather than a stale handle.
    std::atomic<int> socket_{kInvalidSocket};
};

}  // namespace devUZI
