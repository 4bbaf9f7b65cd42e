#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "chrComms/chrDNSResolver.h"
#include "platform/dns/DnsQuery.h"
#include "tests/peers/DnsResponder.h"
#include "tests/support/Loopback.h"
#include "tests/support/OutputCapture.h"

namespace devUZI {
namespace {

using testpeers::ARecord;
using testpeers::CnameRecord;
using testpeers::SrvRecord;

class DnsResolverTest : public testing::Test {
  protected:
    void SetUp() override { platform::dns::SetServerPort(responder.Port()); }
    void TearDown() override { platform::dns::SetServerPort(53); }

    testpeers::DnsResponder responder;
    chrDNSResolver resolver;
};

struct HostCase {
    const char* name;
    std::vector<testpeers::DnsRecord> answer;
    const char* expected;
};

TEST_F(DnsResolverTest, AddressAnswersGiveTheFirstMatchingRecord) {
    const HostCase cases[] = {
        {"game.test", {ARecord("game.test", "127.0.0.42"), ARecord("game.test", "127.0.0.43")}, "127.0.0.42"},
        {"alias.test",
         {CnameRecord("alias.test", "real.test"), ARecord("real.test", "127.0.0.7")},
         "127.0.0.7"},
        {"MiXed.Test", {ARecord("mixed.test", "127.1.2.3")}, "127.1.2.3"},
    };
    for (const auto& c : cases) {
        responder.Answer(c.name, platform::dns::kTypeA, c.answer);
        chrMString result;
        EXPECT_TRUE(resolver.QueryHostAddress("127.0.0.1", c.name, result)) << c.name;
        EXPECT_STREQ(result.GetText(), c.expected) << c.name;
    }
}

TEST_F(DnsResolverTest, ServiceAnswerGivesTheFirstRecordWhateverThePriorities) {
    responder.Answer("_game._tcp.test", platform::dns::kTypeSrv,
                     {SrvRecord("_game._tcp.test", 20, 5, 7001, "second.test"),
                      SrvRecord("_game._tcp.test", 10, 9, 7002, "first.test")});
    DnsServiceRecord record;
    ASSERT_TRUE(resolver.QueryService("127.0.0.1", "_game._tcp.test", record));
    EXPECT_STREQ(record.target.GetText(), "second.test");
    EXPECT_EQ(record.priority, 20);
    EXPECT_EQ(record.weight, 5);
    EXPECT_EQ(record.port, 7001);
}

TEST_F(DnsResolverTest, ServerGivenByNameIsLookedUpFirst) {
    responder.Answer("game.test", platform::dns::kTypeA, {ARecord("game.test", "127.0.0.5")});
    chrMString result;
    testsupport::OutputCapture capture;
    EXPECT_TRUE(resolver.QueryHostAddress("localhost", "game.test", result));
    EXPECT_EQ(capture.Take(), "gethostbyname() : localhost\n");
    EXPECT_STREQ(result.GetText(), "127.0.0.5");
}

// A label longer than 63 bytes is refused by the system's resolver before it asks any server.
const std::string kUnresolvableServer = std::string(64, 'x') + ".test";

struct FailureCase {
    std::string server;
    const char* name;
    std::vector<testpeers::DnsRecord> answer;
    std::uint8_t rcode;
    std::string output;
};

TEST_F(DnsResolverTest, FailuresLeaveTheResultUntouched) {
    const FailureCase cases[] = {
        {"127.0.0.1",
         "missing.test",
         {},
         3,
         "Failed to query the host record for missing.test and the error is 9003 \n"},
        {"127.0.0.1",
         "broken.test",
         {},
         2,
         "Failed to query the host record for broken.test and the error is 9002 \n"},
        // Only records of the queried name count; a stray address for another name is skipped.
        {"127.0.0.1",
         "stray.test",
         {ARecord("other.test", "127.0.0.8")},
         0,
         "Failed to query the host record for stray.test and the error is 9501 \n"},
        {kUnresolvableServer,
         "game.test",
         {},
         0,
         "gethostbyname() : " + kUnresolvableServer + "\nerror AddrArray\n**error SetServerList()\n"},
    };
    for (const auto& c : cases) {
        responder.Answer(c.name, platform::dns::kTypeA, c.answer, c.rcode);
        chrMString result("untouched");
        DnsServiceRecord record;
        record.port = 99;
        testsupport::OutputCapture capture;
        EXPECT_FALSE(resolver.QueryHostAddress(c.server.c_str(), c.name, result)) << c.name;
        EXPECT_EQ(capture.Take(), c.output) << c.name;
        EXPECT_STREQ(result.GetText(), "untouched") << c.name;
        EXPECT_FALSE(resolver.QueryService(c.server.c_str(), c.name, record)) << c.name;
        capture.Take();
        EXPECT_EQ(record.port, 99) << c.name;
    }
}

TEST_F(DnsResolverTest, UnreachableServerFails) {
    // A port that was just free: nothing answers there, and the refusal comes back at once.
    platform::dns::SetServerPort(testsupport::UnusedUdpPort());

    chrMString result("untouched");
    testsupport::OutputCapture capture;
    EXPECT_FALSE(resolver.QueryHostAddress("127.0.0.1", "game.test", result));
    EXPECT_EQ(capture.Take(), "Failed to query the host record for game.test and the error is 10061 \n");
    EXPECT_STREQ(result.GetText(), "untouched");
}

TEST(chrDNSResolver, ServerListTakesDottedAddressesAndNamesWithinItsRoom) {
    EXPECT_FALSE(chrDNSResolver::SetServerList("127.0.0.1", nullptr));
    DnsServerList list(1);
    ASSERT_TRUE(chrDNSResolver::SetServerList("127.0.0.1", &list));
    EXPECT_EQ(list.count, 1u);
    const std::uint8_t loopback[] = {127, 0, 0, 1};  // network byte order, as the bytes lie in memory
    EXPECT_EQ(std::memcmp(&list.addresses[0], loopback, 4), 0);
    EXPECT_FALSE(chrDNSResolver::SetServerList("127.0.0.1", &list));

    // The all-ones address cannot be told from the parser's no-address answer.
    DnsServerList broadcast(1);
    testsupport::OutputCapture capture;
    EXPECT_TRUE(chrDNSResolver::SetServerList("255.255.255.255", &broadcast));
    EXPECT_EQ(capture.Take(), "gethostbyname() : 255.255.255.255\n");
    EXPECT_EQ(broadcast.addresses[0], 0xFFFFFFFFu);
}

}  // namespace
}  // namespace devUZI
