// The DNS servers' port: set by a test in its own process, or named by the environment for a client
// started as a program of its own.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/dns/DnsQuery.h"

namespace platform::dns {
namespace {

TEST(ServerPort, OnlyAPlainDecimalPortOverridesTheStandardOne) {
    const struct {
        const char* text;
        std::uint16_t port;
    } cases[] = {
        {nullptr, 53},    {"", 53},      {"5353", 5353}, {"1", 1},
        {"65535", 65535}, {"0", 53},     {"65536", 53},  {"99999999999999999999", 53},
        {"-1", 53},       {" 5353", 53}, {"5353 ", 53},  {"0x15", 53},
        {"+80", 53},      {"53a", 53},
    };
    for (const auto& c : cases) EXPECT_EQ(PortOverride(c.text), c.port) << (c.text ? c.text : "(none)");
}

TEST(ServerPort, ASetPortWinsUntilItIsClearedAgain) {
    const std::uint16_t unset = PortOverride(std::getenv("KQ_DNS_PORT"));
    EXPECT_EQ(ServerPort(), unset);
    SetServerPort(5353);
    EXPECT_EQ(ServerPort(), 5353);
    SetServerPort(0);
    EXPECT_EQ(ServerPort(), unset);
}

}  // namespace
}  // namespace platform::dns
