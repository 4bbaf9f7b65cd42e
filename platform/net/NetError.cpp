#include "platform/net/NetError.h"

#include <cerrno>
#include <cstring>

namespace platform::net {

namespace {

thread_local int lastError = kNoError;

struct NamedCode {
    int code;
    const char* text;
};

constexpr NamedCode kTexts[] = {
    {kNoError, "The operation completed successfully."},
    {kErrorInvalidHandle, "The handle is invalid."},
    {kErrorNotEnoughMemory, "Not enough memory resources are available to process this command."},
    {kErrorNetnameDeleted, "The specified network name is no longer available."},
    {kWaitTimeout, "The wait operation timed out."},
    {kErrorAbandonedWait, "The wait was abandoned because the completion port was closed."},
    {kErrorOperationAborted, "The I/O operation has been aborted."},
    {kErrorIoPending, "Overlapped I/O operation is in progress."},
    {kErrorInvalidUserBuffer, "The supplied user buffer is not valid for the requested operation."},
    {kErrorNotEnoughQuota, "Not enough quota is available to process this command."},
    {kWsaInvalidArgument, "An invalid argument was supplied."},
    {kWsaWouldBlock, "A non-blocking socket operation could not be completed immediately."},
    {kWsaNotSocket, "An operation was attempted on something that is not a socket."},
    {kWsaConnectionRefused, "No connection could be made because the target machine actively refused it."},
};

}  // namespace

int FromErrno(int err) {
    switch (err) {
        case 0:
            return kNoError;
        case EBADF:
            return kWsaNotSocket;
        case ENOTSOCK:
            return kWsaNotSocket;
        case ENOMEM:
            return kErrorNotEnoughMemory;
        case ENOBUFS:
            return kErrorNotEnoughQuota;
        case EFAULT:
            return kErrorInvalidUserBuffer;
        case EINVAL:
            return kWsaInvalidArgument;
        case ECONNREFUSED:
            return kWsaConnectionRefused;
        case ECONNRESET:
        case ECONNABORTED:
        case EPIPE:
        case ENOTCONN:
        case ETIMEDOUT:
            return kErrorNetnameDeleted;
        case ECANCELED:
            return kErrorOperationAborted;
        case EAGAIN:
            return kWsaWouldBlock;
        default:
            return kErrnoBase + err;
    }
}

int GetLastError() { return lastError; }

void SetLastError(int code) { lastError = code; }

int SetLastErrorFromErrno() {
    lastError = FromErrno(errno);
    return lastError;
}

std::string ErrorText(int code) {
    if (code >= kErrnoBase) return std::string(std::strerror(code - kErrnoBase)) + "\n";
    for (const auto& named : kTexts) {
        if (named.code == code) return std::string(named.text) + "\n";
    }
    return "Unknown error " + std::to_string(code) + ".\n";
}

}  // namespace platform::net
