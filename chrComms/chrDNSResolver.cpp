#include "chrComms/chrDNSResolver.h"

#include "chrCommon/chrOutput.h"
#include "platform/dns/DnsQuery.h"
#include "platform/net/Socket.h"

namespace devUZI {

namespace {

// Builds the one-address server list and sends the query; prints the failure lines.
bool Query(const char* dnsServer, const char* name, std::uint16_t type, platform::dns::QueryResult& result) {
    DnsServerList list(1);
    if (!chrDNSResolver::SetServerList(dnsServer, &list)) {
        chrDbgPrint("**error SetServerList()\n");
        return false;
    }
    result = platform::dns::Query(list.addresses[0], name == nullptr ? "" : name, type);
    if (result.error != platform::dns::kSuccess) {
        chrDbgPrint("Failed to query the host record for %s and the error is %d \n",
                    name == nullptr ? "" : name, result.error);
        return false;
    }
    return true;
}

}  // namespace

bool chrDNSResolver::SetServerList(const char* server, DnsServerList* list) {
    if (list == nullptr || list->count >= list->addresses.size() || server == nullptr) return false;
    std::uint32_t address = 0;
    // The parser takes "255.255.255.255" for no address, so it is looked up as a name.
    if (!platform::net::ParseDottedAddress(server, address)) {
        chrDbgPrint("gethostbyname() : %s\n", server);
        if (!platform::net::LookUpHost(server, address)) {
            chrDbgPrint("error AddrArray\n");
            return false;
        }
    }
    list->addresses[list->count++] = address;
    return true;
}

bool chrDNSResolver::QueryHostAddress(const char* dnsServer, const char* host, chrMString& result) {
    platform::dns::QueryResult answer;
    if (!Query(dnsServer, host, platform::dns::kTypeA, answer)) return false;
    result.Assign(platform::net::FormatAddress(answer.addresses.front()).c_str());
    return true;
}

bool chrDNSResolver::QueryService(const char* dnsServer, const char* service, DnsServiceRecord& result) {
    platform::dns::QueryResult answer;
    if (!Query(dnsServer, service, platform::dns::kTypeSrv, answer)) return false;
    const auto& first = answer.services.front();
    result.target.Assign(first.target.c_str());
    result.priority = first.priority;
    result.weight = first.weight;
    result.port = first.port;
    return true;
}

}  // namespace devUZI
