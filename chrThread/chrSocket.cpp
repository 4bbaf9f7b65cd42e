/*
 * Wraps one socket handle and forwards to the platform's network functions, which do the system
 * work. The handle is an atomic that Create fills and Close empties, so the same object can be
 * opened again after a close. Connect and Bind turn their text into an address first and then
 * share the path of ConnectAddress and BindAddress. The datagram read is the one method with logic
 * of its own: it waits, reads, and sorts the outcome into a result code.
 */
#include "chrThread/chrSocket.h"

#include "platform/net/CompletionPort.h"
#include "platform/net/NetError.h"

namespace devUZI {

namespace net = platform::net;

bool chrParseDottedAddress(const char* text, std::uint32_t& address) {
    return net::ParseDottedAddress(text, address);
}

std::string chrFormatAddress(std::uint32_t address) { return net::FormatAddress(address); }

bool chrListLocalAddresses(std::vector<std::uint32_t>& addresses) {
    return net::ListLocalAddresses(addresses);
}

chrSocket::~chrSocket() { Close(); }

bool chrSocket::Create(int type, int protocol, int family) {
    // Refusing here keeps an open handle from being overwritten, after which nothing could close
    // it.
    if (IsOpen()) return false;
    socket_ = net::OpenSocket(type, protocol, family);
    return IsOpen();
}

bool chrSocket::Connect(const char* host, std::uint16_t port, std::uint32_t timeoutMs) {
    chrSocketAddress address{0, port};
    if (!net::LookUpHost(host, address.address)) {
        // Whatever made the look-up fail, the caller sees this one code, and no connection is
        // tried.
        net::SetLastError(net::kWsaInvalidArgument);
        return false;
    }
    return ConnectAddress(address, timeoutMs);
}

bool chrSocket::ConnectAddress(const chrSocketAddress& address, std::uint32_t timeoutMs) {
    return net::Connect(socket_, address, timeoutMs);
}

bool chrSocket::Bind(std::uint16_t port, const char* address) {
    chrSocketAddress local{0, port};  // 0: any local address
    if (address != nullptr && !net::ParseDottedAddress(address, local.address)) {
        net::SetLastError(net::kWsaInvalidArgument);
        return false;
    }
    return BindAddress(local);
}

bool chrSocket::BindAddress(const chrSocketAddress& address) { return net::Bind(socket_, address); }

bool chrSocket::GetLocalAddress(chrSocketAddress& address) const {
    return net::LocalEndpoint(socket_, address);
}

int chrSocket::Send(const void* data, int length, int flags, const std::function<void()>& onProgress) {
    return net::SendAll(socket_, data, length, flags, onProgress);
}

int chrSocket::SendTo(const void* data, int length, const chrSocketAddress& destination, int flags) {
    return net::SendTo(socket_, data, length, destination, flags);
}

int chrSocket::RecvFrom(void* buffer, int size, chrSocketAddress* source, int flags) {
    return net::ReceiveFrom(socket_, buffer, size, source, flags);
}

int chrSocket::RecvDatagram(void* buffer, int size, chrSocketAddress* source, const chrStopSignal& stop,
                            chrDatagramResult& result) {
    const int handle = socket_;
    const net::DatagramWait wait = net::WaitForDatagram(handle, stop);
    // Anything but a readable socket ends the call before the read, so the buffer and source are
    // left untouched.
    if (wait != net::DatagramWait::kReadable) {
        result =
            wait == net::DatagramWait::kStopped ? chrDatagramResult::kStopped : chrDatagramResult::kFailed;
        return -1;
    }
    const net::DatagramRead read = net::ReceiveDatagram(handle, buffer, size, source);
    if (stop.IsRaised()) {
        result = chrDatagramResult::kStopped;
    } else if (read.length >= 0) {
        // The length can exceed the buffer: a 17-byte datagram read into 8 bytes gives 17 with
        // kTruncated, so a caller must look at the result before using the length as a count of
        // bytes in the buffer.
        result = read.truncated ? chrDatagramResult::kTruncated : chrDatagramResult::kDatagram;
    } else {
        const int error = net::GetLastError();
        if (error == net::kWsaConnectionRefused || error == net::kErrorNetnameDeleted) {
            result = chrDatagramResult::kUnreachable;
        } else if (error == net::kWsaWouldBlock || error == net::kErrorIoPending) {
            // Being readable is no promise that the read finds something, so an empty read is kept
            // apart from a real failure and the caller can simply wait again.
            result = chrDatagramResult::kNothing;
        } else {
            result = chrDatagramResult::kFailed;
        }
    }
    return read.length;
}

bool chrSocket::Shutdown(int direction) { return IsOpen() && net::Shutdown(socket_, direction); }

int chrSocket::Close() {
    // The exchange hands the handle to exactly one caller. Two threads closing together cannot
    // both close the same number, which the system may already have given to another socket; the
    // loser gets -1.
    const int handle = socket_.exchange(kInvalidSocket);
    if (handle == kInvalidSocket) return -1;
    return net::CloseSocket(handle);
}

bool chrSocket::SetRecvBufferSize(std::int32_t size) {
    return IsOpen() && net::SetBufferSize(socket_, true, size);
}

bool chrSocket::SetSendBufferSize(std::int32_t size) {
    return IsOpen() && net::SetBufferSize(socket_, false, size);
}

bool chrSocket::SetLinger(bool on, int seconds) { return IsOpen() && net::SetLinger(socket_, on, seconds); }

std::uint32_t chrSocket::GetSendTimeout() const { return IsOpen() ? net::GetSendTimeout(socket_) : 0; }

bool chrSocket::SetSendTimeout(std::uint32_t milliseconds) {
    return IsOpen() && net::SetSendTimeout(socket_, milliseconds);
}

}  // namespace devUZI
