#pragma once
// Name look-ups through one explicitly named DNS server, never through the resolver cache.
#include <cstdint>
#include <vector>

#include "chrCommon/chrMString.h"

namespace devUZI {

struct DnsServiceRecord {
    chrMString target;
    std::uint16_t priority = 0;
    std::uint16_t weight = 0;
    std::uint16_t port = 0;
};

// IPv4 addresses in network byte order, with room for a fixed number of them.
struct DnsServerList {
    explicit DnsServerList(std::size_t room) : addresses(room, 0) {}
    std::uint32_t count = 0;
    std::vector<std::uint32_t> addresses;
};

class chrDNSResolver {
  public:
    // Appends the server (a dotted address, else a host name looked up by the system) to the
    // list; false without a list, without room, or when the name does not resolve.
    static bool SetServerList(const char* server, DnsServerList* list);
    // The answer's first address record, as dotted-decimal text.
    bool QueryHostAddress(const char* dnsServer, const char* host, chrMString& result);
    // The answer's first service record; no ordering by priority or weight.
    bool QueryService(const char* dnsServer, const char* service, DnsServiceRecord& result);
};

}  // namespace devUZI
