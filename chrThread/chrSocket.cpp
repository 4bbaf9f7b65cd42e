#include "chrThread/chrSocket.h"

#include "platform/net/CompletionPort.h"
#include "platform/net/NetError.h"

namespace devUZI {

namespace net = platform::net;

chrSocket::~chrSocket() { Close(); }

bool chrSocket::Create(int type, int protocol, int family) {
    if (IsOpen()) return false;
    socket_ = net::OpenSocket(type, protocol, family);
    return IsOpen();
}

bool chrSocket::Connect(const char* host, std::uint16_t port, std::uint32_t timeoutMs) {
    chrSocketAddress address{0, port};
    if (!net::LookUpHost(host, address.address)) {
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

int chrSocket::Send(const void* data, int length, int flags) {
    return net::SendAll(socket_, data, length, flags);
}

int chrSocket::SendTo(const void* data, int length, const chrSocketAddress& destination, int flags) {
    return net::SendTo(socket_, data, length, destination, flags);
}

int chrSocket::RecvFrom(void* buffer, int size, chrSocketAddress* source, int flags) {
    return net::ReceiveFrom(socket_, buffer, size, source, flags);
}

bool chrSocket::Shutdown(int direction) { return IsOpen() && net::Shutdown(socket_, direction); }

int chrSocket::Close() {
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

bool chrSocket::SetSendTimeout(std::uint32_t milliseconds) {
    return IsOpen() && net::SetSendTimeout(socket_, milliseconds);
}

}  // namespace devUZI
