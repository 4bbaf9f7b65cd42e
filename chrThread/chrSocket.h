#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/net/Datagram.h"
#include "platform/net/Socket.h"

namespace devUZI {

// An IPv4 address (network byte order) and port (host order).
using chrSocketAddress = platform::net::Endpoint;

// Raised once, it ends every datagram wait that watches it.
using chrStopSignal = platform::net::StopSignal;

// What one datagram read found.
enum class chrDatagramResult {
    kDatagram,     // a datagram that fit the buffer
    kTruncated,    // a datagram longer than the buffer, of which only the first bytes were kept
    kUnreachable,  // the connected peer's port answered unreachable
    kNothing,      // nothing was waiting after all
    kStopped,      // the stop signal was raised, before or during the read
    kFailed,       // any other error (the last network error says which)
};

// A dotted IPv4 address, as the system's parser reads it.
bool chrParseDottedAddress(const char* text, std::uint32_t& address);
std::string chrFormatAddress(std::uint32_t address);
// The IPv4 addresses of the host's interfaces, in the system's order.
bool chrListLocalAddresses(std::vector<std::uint32_t>& addresses);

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

    // Sends until every byte is sent: the length, or -1 as soon as one send fails or the send time-out
    // passes without progress. onProgress, when given, runs at each progress (see net::SendAll).
    int Send(const void* data, int length, int flags, const std::function<void()>& onProgress = {});
    int SendTo(const void* data, int length, const chrSocketAddress& destination, int flags);
    int RecvFrom(void* buffer, int size, chrSocketAddress* source, int flags);
    // Waits until a datagram can be read or stop is raised, then reads it: its length (the whole
    // datagram's when truncated), or -1. A raised signal is checked again after the read, so a read
    // that a close ended is reported as kStopped, never as the peer's.
    int RecvDatagram(void* buffer, int size, chrSocketAddress* source, const chrStopSignal& stop,
                     chrDatagramResult& result);

    bool Shutdown(int direction);
    // The system's result, or -1 when no socket was open.
    int Close();
    bool SetRecvBufferSize(std::int32_t size);
    bool SetSendBufferSize(std::int32_t size);
    bool SetLinger(bool on, int seconds);
    bool SetSendTimeout(std::uint32_t milliseconds);
    // 0 when the socket has no send time-out (or is not open).
    std::uint32_t GetSendTimeout() const;

    int GetHandle() const { return socket_; }
    bool IsOpen() const { return socket_ != kInvalidSocket; }

  private:
    // Read by threads that may race a close, which then see no socket rather than a stale handle.
    std::atomic<int> socket_{kInvalidSocket};
};

}  // namespace devUZI
