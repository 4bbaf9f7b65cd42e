#pragma once
// Sockets, IPv4 addresses and the host look-up. Failures set the calling thread's last network error
// (GetLastError) to one of the codes of NetError.h.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/net/NetError.h"

namespace platform::net {

// The socket kinds, families and protocols the callers name, with the numbers the system's code uses.
constexpr int kSocketStream = 1;
constexpr int kSocketDatagram = 2;
constexpr int kFamilyIpv4 = 2;
constexpr int kProtocolDefault = 0;

constexpr int kInvalidSocket = -1;

// An IPv4 address in network byte order and a port in host order.
struct Endpoint {
    std::uint32_t address = 0;
    std::uint16_t port = 0;
};

// Process-wide start-up: a write to a peer that has closed becomes an error result, never a signal.
void Startup();

// A dotted IPv4 address as the system's parser reads it; "255.255.255.255" counts as none.
bool ParseDottedAddress(const char* text, std::uint32_t& address);
// The host's address: the dotted address it is, else the first IPv4 address the system's resolver gives.
bool LookUpHost(const char* host, std::uint32_t& address);
std::string FormatAddress(std::uint32_t address);

// A new socket, or kInvalidSocket.
int OpenSocket(int type, int protocol, int family);
// A connect that has not completed within timeoutMs fails (kInfinite: waits as long as the system does).
bool Connect(int socket, const Endpoint& to, std::uint32_t timeoutMs = kInfinite);
bool Bind(int socket, const Endpoint& local);
// The socket's own address, after a bind or connect.
bool LocalEndpoint(int socket, Endpoint& out);
// Sends until every byte is sent: the length, or -1 as soon as one send fails or, when the socket has a
// send time-out, it has made no progress for that long. Progress is the last bytes going, or a quarter of
// the socket's send buffer gone since the progress before: a peer that has stopped reading still lets a
// little go now and then. A wait for room fails when the time-out passes without the system letting the
// sender on, which it does only once about a third of the buffer is free, so a peer must drain that much
// within one time-out. onProgress, when given, runs at each progress.
int SendAll(int socket, const void* data, int length, int flags,
            const std::function<void()>& onProgress = {});
int SendTo(int socket, const void* data, int length, const Endpoint& to, int flags);
// The datagram's bytes, and its sender where from is given; -1 on failure.
int ReceiveFrom(int socket, void* buffer, int size, Endpoint* from, int flags);
// direction: 0 receive, 1 send, 2 both.
bool Shutdown(int socket, int direction);
bool SetBufferSize(int socket, bool receive, std::int32_t size);
bool SetLinger(int socket, bool on, int seconds);
// A send that makes no progress for this long fails (0: waits without limit).
bool SetSendTimeout(int socket, std::uint32_t milliseconds);
// The socket's send time-out in milliseconds; 0 when it has none.
std::uint32_t GetSendTimeout(int socket);

}  // namespace platform::net
