#pragma once
#include <sys/socket.h>

#include <cstdint>

namespace devUZI {

// Owner of one socket handle; the destructor closes an open socket. Failures leave their code
// in the calling thread's last network error (platform::net::GetLastError).
class chrSocket {
  public:
    static constexpr int kInvalidSocket = -1;
    static constexpr int kShutdownSend = 1;
    static constexpr int kShutdownBoth = 2;

    // Process-wide socket start-up: a write to a peer that has closed becomes an error result, never a
    // signal. Always true.
    static bool Startup();
    static void Cleanup();

    chrSocket() = default;
    virtual ~chrSocket();
    chrSocket(const chrSocket&) = delete;
    chrSocket& operator=(const chrSocket&) = delete;

    // False when a socket is already open or the system refuses.
    bool Create(int type, int protocol, int family);
    // The host as a dotted address, else its first address from the host look-up.
    bool Connect(const char* host, std::uint16_t port);
    bool ConnectAddress(const sockaddr* address, socklen_t length);
    // A null address binds to any local address; a text is taken only as a dotted address.
    bool Bind(std::uint16_t port, const char* address = nullptr);
    bool BindAddress(const sockaddr* address, socklen_t length);

    // Sends until every byte is sent: the length, or -1 as soon as one send fails.
    int Send(const void* data, int length, int flags);
    int SendTo(const void* data, int length, const sockaddr* destination, socklen_t destinationLength,
               int flags);
    int RecvFrom(void* buffer, int size, sockaddr* source, socklen_t* sourceLength, int flags);

    bool Shutdown(int direction);
    // The system's result, or -1 when no socket was open.
    int Close();
    bool SetRecvBufferSize(std::int32_t size);
    bool SetSendBufferSize(std::int32_t size);
    bool SetLinger(bool on, int seconds);

    int GetHandle() const { return socket_; }
    bool IsOpen() const { return socket_ != kInvalidSocket; }

  private:
    bool SetBufferSize(int option, std::int32_t size);

    int socket_ = kInvalidSocket;
};

}  // namespace devUZI
