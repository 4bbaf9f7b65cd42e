#include "platform/net/Datagram.h"

#include <ifaddrs.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "platform/net/NetError.h"

namespace platform::net {

StopSignal::StopSignal() : event_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

StopSignal::~StopSignal() {
    if (event_ >= 0) ::close(event_);
}

void StopSignal::Raise() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(event_, &one, sizeof one);
}

bool StopSignal::IsRaised() const {
    pollfd raised{event_, POLLIN, 0};
    return ::poll(&raised, 1, 0) > 0;
}

DatagramWait WaitForDatagram(int socket, const StopSignal& stop) {
    pollfd watched[2] = {{stop.Handle(), POLLIN, 0}, {socket, POLLIN, 0}};
    for (;;) {
        const int ready = ::poll(watched, 2, -1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) {
            SetLastErrorFromErrno();
            return DatagramWait::kFailed;
        }
        if (watched[0].revents != 0) return DatagramWait::kStopped;
        if (watched[1].revents & POLLNVAL) {
            SetLastError(kWsaNotSocket);
            return DatagramWait::kFailed;
        }
        // A pending error (an unreachable port) wakes the socket as well: the read reports it.
        return DatagramWait::kReadable;
    }
}

DatagramRead ReceiveDatagram(int socket, void* buffer, int size, Endpoint* from) {
    if (size < 0) size = 0;
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ssize_t n;
    do {
        // MSG_TRUNC: the result is the datagram's own length even when the buffer kept less.
        n = ::recvfrom(socket, buffer, static_cast<std::size_t>(size), MSG_DONTWAIT | MSG_TRUNC,
                       reinterpret_cast<sockaddr*>(&address), &length);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        SetLastErrorFromErrno();
        return {};
    }
    if (from) *from = {address.sin_addr.s_addr, ntohs(address.sin_port)};
    return {static_cast<int>(n), n > size};
}

bool ListLocalAddresses(std::vector<std::uint32_t>& addresses) {
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0) {
        SetLastErrorFromErrno();
        return false;
    }
    for (const ifaddrs* at = interfaces; at != nullptr; at = at->ifa_next) {
        if (at->ifa_addr == nullptr || at->ifa_addr->sa_family != AF_INET) continue;
        addresses.push_back(reinterpret_cast<const sockaddr_in*>(at->ifa_addr)->sin_addr.s_addr);
    }
    ::freeifaddrs(interfaces);
    return true;
}

}  // namespace platform::net
