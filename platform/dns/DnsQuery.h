#pragma once
// One DNS query sent to one named server only, never answered from a cache. The answer is
// reduced to the records of the queried type that belong to the queried name, following
// aliases from that name; anything else in the answer is skipped.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::dns {

constexpr std::uint16_t kTypeA = 1;
constexpr std::uint16_t kTypeCname = 5;
constexpr std::uint16_t kTypeSrv = 33;

// Failure codes, as the system's DNS query reports them.
constexpr int kSuccess = 0;
constexpr int kErrorNotEnoughMemory = 8;
constexpr int kErrorInvalidName = 123;
constexpr int kErrorTimeout = 1460;
constexpr int kErrorFormat = 9001;
constexpr int kErrorServerFailure = 9002;
constexpr int kErrorNameError = 9003;
constexpr int kErrorNotImplemented = 9004;
constexpr int kErrorRefused = 9005;
constexpr int kInfoNoRecords = 9501;
constexpr int kErrorBadPacket = 9502;
constexpr int kErrorConnectionRefused = 10061;

struct ServiceRecord {
    std::string target;
    std::uint16_t priority = 0;
    std::uint16_t weight = 0;
    std::uint16_t port = 0;
};

struct QueryResult {
    int error = kSuccess;
    std::vector<std::uint32_t> addresses;  // A answers, network byte order, in answer order
    std::vector<ServiceRecord> services;   // SRV answers, in answer order
};

// server: IPv4 address in network byte order. Sent to the port given by ServerPort().
QueryResult Query(std::uint32_t server, std::string_view name, std::uint16_t type);

// Reduces a raw answer message as Query does; exposed so bad answers can be tested directly.
QueryResult ParseAnswer(const std::uint8_t* message, std::size_t length, std::string_view name,
                        std::uint16_t type);

// The DNS servers' port, 53 unless overridden (tests point it at a loopback responder).
std::uint16_t ServerPort();
void SetServerPort(std::uint16_t port);

}  // namespace platform::dns
