#pragma once
// Datagram reads that a closing owner can end, and that say when a datagram did not fit; the host's
// own IPv4 addresses. Failures set the calling thread's last network error (NetError.h).
#include <cstdint>
#include <vector>

#include "platform/net/Socket.h"

namespace platform::net {

// Raised once, it ends every wait that watches it, now and later.
class StopSignal {
  public:
    StopSignal();
    ~StopSignal();
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    void Raise();
    bool IsRaised() const;
    // What a wait watches: readable once raised.
    int Handle() const { return event_; }

  private:
    int event_ = -1;
};

enum class DatagramWait { kReadable, kStopped, kFailed };

// Waits without a time-out until the socket has something to read or the signal is raised; a raised
// signal wins over a readable socket.
DatagramWait WaitForDatagram(int socket, const StopSignal& stop);

struct DatagramRead {
    // The whole datagram's length, or -1 on failure (kWsaWouldBlock: nothing was waiting).
    int length = -1;
    // The datagram was longer than the buffer, which holds only its first bytes.
    bool truncated = false;
};

// Reads one waiting datagram without blocking.
DatagramRead ReceiveDatagram(int socket, void* buffer, int size, Endpoint* from);

// The IPv4 addresses of the host's interfaces, in the system's order (network byte order).
bool ListLocalAddresses(std::vector<std::uint32_t>& addresses);

}  // namespace platform::net
