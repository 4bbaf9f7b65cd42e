#pragma once
// The system error codes that the network code branches on, and the calling thread's last
// network error. errno values are mapped onto these codes where the socket layer sets them.
#include <cstdint>
#include <string>

namespace platform::net {

constexpr int kNoError = 0;
constexpr int kErrorInvalidHandle = 6;
constexpr int kErrorNotEnoughMemory = 8;
constexpr int kErrorNetnameDeleted = 64;
constexpr int kWaitTimeout = 258;
constexpr int kErrorAbandonedWait = 735;
constexpr int kErrorOperationAborted = 995;
constexpr int kErrorIoPending = 997;
constexpr int kErrorInvalidUserBuffer = 1784;
constexpr int kErrorNotEnoughQuota = 1816;
constexpr int kWsaInvalidArgument = 10022;
constexpr int kWsaWouldBlock = 10035;
constexpr int kWsaNotSocket = 10038;
constexpr int kWsaConnectionRefused = 10061;
// Codes for errno values that have no named counterpart: kErrnoBase + errno.
constexpr int kErrnoBase = 20000;

// Milliseconds argument meaning "wait without a time-out".
constexpr std::uint32_t kInfinite = 0xFFFFFFFF;

int FromErrno(int err);

int GetLastError();
void SetLastError(int code);
// Sets the last error from errno and returns the mapped code.
int SetLastErrorFromErrno();

// A readable text for a code, ending with a line break, as system message texts do.
std::string ErrorText(int code);

}  // namespace platform::net
