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

// The DNS servers' port: the one SetServerPort gave, else the environment's KQ_DNS_PORT (so a client in
// its own process can be pointed at a test's loopback responder), else 53. SetServerPort(0) goes back to
// the environment's or 53.
std::uint16_t ServerPort();
void SetServerPort(std::uint16_t port);
// A port written as decimal digits alone, 1 to 65535; 53 for anything else (no text among them).
std::uint16_t PortOverride(const char* text);

}  // namespace platform::dns
